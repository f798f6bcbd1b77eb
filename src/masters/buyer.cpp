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

    add_field(0, "NAME*", {Text1[0]});
    add_field(0, "Location Short Name", {loc_name});
    add_field(0, "Mailing Address", {Text1[1], Text1[2], Text1[3]});
    add_field(0, "City*", {Text1[4]});
    add_field(0, "PIN  ", {Text1[5]});
    add_field(0, "State*", {Text1[6]});
    add_field(0, "State Code*", {Text1[7]});
    add_field(0, "Contact Nos", {Text1[8]});
    add_field(0, "Mobile No", {Text1[9]});
    add_field(0, "Email_id", {Text1[10]});
    add_field(0, "Contact Person", {Text1[11]});
    add_field(1, "WhatsApp No", {Text1[12]});
    add_field(1, "Other Details", {Text1[13], Text1[14]});
    add_field(1, "DC Code", {Text1[15]});
    add_field(1, "DC Name", {Text1[16]});
    add_field(1, "Vendor Code", {Text1[17]});
    add_field(1, "Job Card Prefix", {Text1[18]});
    add_field(1, "PAN NO", {Text1[19]});
    add_field(1, "GST NO", {Text1[20]});
    add_field(1, "CIN NO", {Text1[21]});
    add_field(1, "Group Main Party", {cmb_type});
    finish_layout({Command1, Command3, Command2});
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
