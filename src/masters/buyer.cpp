#include "masters/buyer.h"

#include "core/data/db.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"

#include <QLineEdit>
#include <QPushButton>

buyer::buyer() : party_master("buyer", "Buyer", "buyer", "CUST_LIST")
{
    loc_name = new_box("loc_name");
    keep_in_column("loc_name", loc_name);

    add_field(0, "NAME*", {column_boxes[0]});
    add_field(0, "Location Short Name", {loc_name});
    add_field(0, "Mailing Address", {column_boxes[1], column_boxes[2], column_boxes[3]});
    add_field(0, "City*", {column_boxes[4]});
    add_field(0, "PIN  ", {column_boxes[5]});
    add_field(0, "State*", {column_boxes[6]});
    add_field(0, "State Code*", {column_boxes[7]});
    add_field(0, "Contact Nos", {column_boxes[8]});
    add_field(0, "Mobile No", {column_boxes[9]});
    add_field(0, "Email_id", {column_boxes[10]});
    add_field(0, "Contact Person", {column_boxes[11]});
    add_field(1, "WhatsApp No", {column_boxes[12]});
    add_field(1, "Other Details", {column_boxes[13], column_boxes[14]});
    add_field(1, "DC Code", {column_boxes[15]});
    add_field(1, "DC Name", {column_boxes[16]});
    add_field(1, "Vendor Code", {column_boxes[17]});
    add_field(1, "Job Card Prefix", {column_boxes[18]});
    add_field(1, "PAN NO", {column_boxes[19]});
    add_field(1, "GST NO", {column_boxes[20]});
    add_field(1, "CIN NO", {column_boxes[21]});
    add_field(1, "Group Main Party", {cmb_type});
    finish_layout({save_button, view_all_button, exit_button});
}

// "<Main>" (0) and the main buyers with a name; never the buyer being edited,
// which would otherwise become a despatch location of itself.
bool buyer::fill_type_list(int editing_id)
{
    const Rows mains = db_select("SELECT id, name FROM buyer WHERE LENGTH(name) > 0 AND type = 0 AND id <> ? "
                                 "ORDER BY name, id",
                                 {editing_id});
    fill_combo(cmb_type, mains, "name", "id", ComboEntry{"<Main>", 0});
    return true;
}
