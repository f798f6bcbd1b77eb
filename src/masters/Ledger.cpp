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
    new_group_button = new QPushButton("&New", cmb_type->parentWidget());
    new_group_button->setObjectName("Command4");
    new_group_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // No column of a supplier holds a despatch address: the two lines take
    // no typing, so nothing typed is lost, and say where it goes instead.
    despatch_address1 = new_box("Desp_add1");
    despatch_address2 = new_box("Desp_add2");
    despatch_address1->setPlaceholderText("Not kept for a supplier:");
    despatch_address2->setPlaceholderText("write it in Other Details");
    for (QLineEdit* box : {despatch_address1, despatch_address2}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip("A supplier's despatch address is kept nowhere; write it in Other Details");
    }

    add_field(0, "NAME*", {column_boxes[0]});
    add_field(0, "Type", {cmb_type, new_group_button}, true);
    add_field(0, "Mailing Address", {column_boxes[1], column_boxes[2], column_boxes[3]});
    add_field(0, "Despatch Address", {despatch_address1, despatch_address2});
    add_field(0, "City*", {column_boxes[4]});
    add_field(0, "PIN  ", {column_boxes[5]});
    add_field(0, "State*", {column_boxes[6]});
    add_field(0, "State Code*", {column_boxes[7]});
    add_field(0, "Contact Nos", {column_boxes[8]});
    add_field(0, "Mobile No", {column_boxes[9]});
    add_field(1, "Email_id", {column_boxes[10]});
    add_field(1, "Contact Person", {column_boxes[11]});
    add_field(1, "WhatsApp No", {column_boxes[12]});
    add_field(1, "Other Details", {column_boxes[13], column_boxes[14], column_boxes[15], column_boxes[16], column_boxes[17]});
    add_field(1, "Vendor Code", {column_boxes[18]});
    add_field(1, "PAN NO", {column_boxes[19]});
    add_field(1, "GST NO", {column_boxes[20]});
    add_field(1, "CIN NO", {column_boxes[21]});
    finish_layout({save_button, view_all_button, exit_button});

    connect(new_group_button, &QPushButton::clicked, this, guarded([] {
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
