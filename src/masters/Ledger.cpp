#include "masters/Ledger.h"

#include "core/kit/guarded.h"
#include "core/kit/fields.h"
#include "core/kit/dialogs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/party_store.h"

#include <QLineEdit>
#include <QPushButton>

Ledger::Ledger() : party_master("Ledger", "Ledger", "supplier", "led_list")
{
    new_group_button = new QPushButton("&New", type_->box()->parentWidget());
    new_group_button->setObjectName("Command4");
    new_group_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // No column of a supplier holds a despatch address: the two lines take
    // no typing, so nothing typed is lost, and say where it goes instead.
    QLineEdit* despatch_address1 = new_box("Desp_add1");
    QLineEdit* despatch_address2 = new_box("Desp_add2");
    despatch_address1->setPlaceholderText("Not kept for a supplier:");
    despatch_address2->setPlaceholderText("write it in Other Details");
    for (QLineEdit* box : {despatch_address1, despatch_address2}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip("A supplier's despatch address is kept nowhere; write it in Other Details");
    }

    add_field(0, "NAME*", {column_box(0)});
    add_field(0, "Type", {type_->box(), new_group_button}, true);
    add_field(0, "Mailing Address", {column_box(1), column_box(2), column_box(3)});
    add_field(0, "Despatch Address", {despatch_address1, despatch_address2});
    add_place_and_phones();
    add_field(1, "Email_id", {column_box(10)});
    add_field(1, "Contact Person", {column_box(11)});
    add_field(1, "WhatsApp No", {column_box(12)});
    add_field(1, "Other Details", {column_box(13), column_box(14), column_box(15), column_box(16), column_box(17)});
    add_field(1, "Vendor Code", {column_box(18)});
    add_field(1, "PAN NO", {column_box(19)});
    add_field(1, "GST NO", {column_box(20)});
    add_field(1, "CIN NO", {column_box(21)});
    finish_layout({save_button, view_all_button, exit_button});

    connect(new_group_button, &QPushButton::clicked, this, guarded([] {
                show_screen("sku_group", {.mode = "sup_group", .name_table = "sup_group",
                                          .name_caption = "Supplier Group"});
            }));
}

// Every supplier group by name. Without a group no supplier can be saved:
// the user is told and the screen closes (the rest of the program stays).
bool Ledger::fill_type_list(int)
{
    const Rows groups = supplier_groups();
    fill_combo(*type_, groups);
    if (groups.empty()) {
        message_box("No Group Defined", "Supplier Master");
        return false;
    }
    return true;
}
