#include "masters/Ledger.h"

#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"

#include <QLineEdit>
#include <QPushButton>

Ledger::Ledger() : party_master("Ledger", "Ledger", "supplier", "led_list")
{
    Command4 = new QPushButton("&New", cmb_type->parentWidget());
    Command4->setObjectName("Command4");
    Command4->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Desp_add1 = new_box("Desp_add1");
    Desp_add2 = new_box("Desp_add2");

    add_field(0, "NAME*", {Text1[0]});
    add_field(0, "Type", {cmb_type, Command4}, true);
    add_field(0, "Mailing Address", {Text1[1], Text1[2], Text1[3]});
    add_field(0, "Despatch Address", {Desp_add1, Desp_add2});
    add_field(0, "City*", {Text1[4]});
    add_field(0, "PIN  ", {Text1[5]});
    add_field(0, "State*", {Text1[6]});
    add_field(0, "State Code*", {Text1[7]});
    add_field(0, "Contact Nos", {Text1[8]});
    add_field(0, "Mobile No", {Text1[9]});
    add_field(1, "Email_id", {Text1[10]});
    add_field(1, "Contact Person", {Text1[11]});
    add_field(1, "WhatsApp No", {Text1[12]});
    add_field(1, "Other Details", {Text1[13], Text1[14], Text1[15], Text1[16], Text1[17]});
    add_field(1, "Vendor Code", {Text1[18]});
    add_field(1, "PAN NO", {Text1[19]});
    add_field(1, "GST NO", {Text1[20]});
    add_field(1, "CIN NO", {Text1[21]});
    finish_layout({Command1, Command3, Command2});

    connect(Command4, &QPushButton::clicked, this, guarded([] {
                g_name_table = "sup_group";
                g_name_caption = "Supplier Group";
                show_screen("sku_group", "sup_group");
            }));
}

// Every supplier group by name. Without a group no supplier can be saved:
// the user is told and the screen closes (the rest of the program stays).
bool Ledger::fill_type_list(int)
{
    const Rows groups = db_select("SELECT id, name FROM sup_group ORDER BY name, id");
    fill_combo(cmb_type, groups);
    if (groups.empty()) {
        message_box("No Group Defined", "");
        return false;
    }
    return true;
}
