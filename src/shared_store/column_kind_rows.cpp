#include "shared_store/column_kind_rows.h"

#include "core/data/column_kinds.h"

#include <QStringList>

void register_column_kinds()
{
    // clang-format off
    // The columns of codes and reference numbers in every table.
    register_column_kind({
        "code",       "track_code",  "party_no",   "party_po_no", "po_no",     "challan_no",  "bill_no",
        "inv_no",     "lr_no",       "doc_no",     "tran_no",     "carton_no", "dc_code",     "asn",
        "st_code",    "desp_st_code", "gstin",     "desp_gstin",  "pan",       "cin",         "tin",
        "pin",        "desp_pin",    "hsn",        "hsncode",     "pcode",     "eancode",     "vendor_code",
        "grp_code",   "bcode",       "article",    "art_xs",      "art_s",     "art_m",       "art_l",
        "art_xl",     "art_xxl",     "e_way",      "email",       "comp_email", "comp_gstin", "comp_pan",
        "comp_cin",   "comp_st_code"}, ColumnKind::Code);

    // The columns of names, and of masters' names kept on documents, in every
    // table (`name` itself is one, but in sku, where it is the style number).
    register_column_kind({
        "name",      "party",      "ship_name",  "buyer_name",  "loc_name",       "dc_name",    "buyer",
        "item",      "grey",       "trim",       "color",       "unit",           "uom",        "categ",
        "brand",     "grp_name",   "doc_name",   "issuer_name", "rec_name",       "rec_department",
        "created_by", "verified_by", "cont_pers", "city",       "state"}, ColumnKind::Name);

    // The columns of "dd/mm/yyyy" texts.
    register_column_kind({
        "date",      "tran_date", "party_date", "party_exp",     "party_comp", "po_date",   "party_po_date",
        "lr_date",   "inv_date",  "st_date",    "last_rev_date", "issue_date", "desp_date", "comp_date"}, ColumnKind::Date);
    // clang-format on

    // Where one table gives a column a kind of its own.
    register_table_column_kind("sku", "name", ColumnKind::Text);  // the style number, stored as typed
    register_table_column_kind("buyer", "detail_3", ColumnKind::Code);  // DC Code, copied onto packing lists
    register_table_column_kind("buyer", "detail_5", ColumnKind::Code);  // Vendor Code
    register_table_column_kind("buyer", "detail_6", ColumnKind::Code);  // Job Card Prefix
    register_table_column_kind("supplier", "detail_6", ColumnKind::Code);  // Vendor Code
    // The article codes of a job card's sizes (an EAN each) in its bill of material.
    for (const char* size : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"})
        register_table_column_kind("bomm_sku", size, ColumnKind::Code);
}
