/*
 * Builds the buyer form on the shared party master: the name, location, address and contact fields
 * are added under 0, and the codes, tax numbers and main-party choice under 1, with the save,
 * view-all and exit buttons last.
 */
#include "masters/buyer.h"

#include "core/kit/fields.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "masters/party_store.h"

#include <QLineEdit>
#include <QPushButton>

buyer::buyer() : party_master("buyer", "Buyer", "buyer", "CUST_LIST")
{
    // The location box is tied to loc_name by name, apart from the numbered column boxes the other
    // fields use.
    location_ = keep_in_column("loc_name", new_box("loc_name"));

    add_field(0, "NAME*", {column_box(0)});
    add_field(0, "Location Short Name", {location_->box()});
    add_field(0, "Mailing Address", {column_box(1), column_box(2), column_box(3)});
    add_place_and_phones();
    add_field(0, "Email_id", {column_box(10)});
    add_field(0, "Contact Person", {column_box(11)});
    add_field(1, "WhatsApp No", {column_box(12)});
    add_field(1, "Other Details", {column_box(13), column_box(14)});
    add_field(1, "DC Code", {column_box(15)});
    add_field(1, "DC Name", {column_box(16)});
    add_field(1, "Vendor Code", {column_box(17)});
    add_field(1, "Job Card Prefix", {column_box(18)});
    add_field(1, "PAN NO", {column_box(19)});
    add_field(1, "GST NO", {column_box(20)});
    add_field(1, "CIN NO", {column_box(21)});
    add_field(1, "Group Main Party", {type_->box()});
    finish_layout({save_button, view_all_button, exit_button});
}

// "<Main>" (0) and the main buyers with a name; never the buyer being edited,
// which would otherwise become a despatch location of itself.
bool buyer::fill_type_list(int editing_id)
{
    // Id 0 is what a main buyer stores as its type.
    fill_combo(*type_, main_buyers(editing_id), "name", "id", ComboEntry{"<Main>", 0});
    return true;
}
