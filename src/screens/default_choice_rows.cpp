/*
 * Lists the drop-down lists that open on a chosen entry rather than empty, one row per list. Each
 * row holds the screen's object name, the list's object name and the reason for that entry. The
 * entry itself appears only inside the reason, often quoted with the spacing the list shows, as in
 * "< All> "; the row has no separate field for it. Rows follow the screen name and then the list
 * name, compared without case. The vector is built anew on each call and returned by value.
 */
#include "screens/default_choice_rows.h"

// Two lists here also have carry-over rows: buyer's cmb_type and fabric's cmb_ocp. Buyer's list
// opens on "<Main>" and, by its carry-over reason, keeps the chosen buyer after a Save, so a
// freshly opened screen shows "<Main>" while a run of saves keeps the last pick. Most filter
// reasons name a whole entry, such as the All entries of inven_regi, pend_regi and Store_summary,
// which show every row until the user picks one. The two stock registers are the exception: their
// first entry shows no item's movements. pend_regi's cmb_job also gives way to a job card handed
// over by the order dashboard.
std::vector<DefaultChoice> default_choice_rows()
{
    // clang-format off
    return {
        // screen, list, reason
        {"bomm", "cmb_spec",
         "the kind of size row the size boxes are added as; \"Size Ratio\", the kind entered first, is a whole "
         "choice and each kind is stored only with its figures"},
        {"buyer", "cmb_type",
         "\"<Main>\" makes the party a main buyer, a whole choice of its own; no buyer is chosen by it"},
        {"buyer_po_regi", "cmb_party", "the register's buyer filter: \"< All> \" lists the lines of every buyer, a whole choice"},
        {"buyer_po_regi", "stk_sort", "the register's sort order: \"Entry No\" lists the lines in order number, a whole choice"},
        {"CUST_LIST", "Combo1",
         "the order of the list, \"name\" to begin with: a whole sort choice that stores nothing"},
        {"cut_iss", "cmb_item_type",
         "the kind of material issued, Fabric or Trims: the item list always lists one of the two kinds, and a "
         "cutting issue begins with its fabric"},
        {"doc_issue", "stk_type", "the category filter opens on its whole \"<All>\" entry: Show lists every category"},
        {"doc_master", "cmb_status", "a new document starts its round as \"Send\"; the status moves on when the buyer answers"},
        {"doc_master", "Combo2", "the document type is the kind of file Browse offers; a document is a PDF unless the user picks JPG"},
        {"doc_master", "stk_type", "the group of the dashboard column the user double-clicked, handed over with the job card"},
        {"emb_cut_iss", "cmb_item_type",
         "the kind of material issued, Fabric or Trims: the item list always lists one of the two kinds, and an "
         "embroidery issue begins with its fabric"},
        {"fabric", "cmb_ocp",
         "the costing-only flag: \"NO\" (an item bought and stored) is the whole ordinary choice"},
        {"frm_main", "cmb_company",
         "the login offers the active companies by priority: the workstation logs in to the first unless the "
         "user picks another"},
        {"frm_main", "cmb_fin", "the database holds one financial year, the list's only entry"},
        {"inven_regi", "cmb_job",
         "the filter's whole entry \"<Select Job>\": every job card, until the user picks one"},
        {"inven_regi", "cmb_party",
         "the filter's whole entry \"< All> \": every party, until the user picks one"},
        {"inven_regi", "stk_sort",
         "the register's order: \"Entry No\", the order the documents were numbered in, until the user picks "
         "another"},
        {"led_list", "Combo1",
         "the order of the list, \"name\" to begin with: a whole sort choice that stores nothing"},
        {"order_dashboard", "cmb_job", "the job card filter opens on its whole \"all job cards\" entry"},
        {"order_dashboard", "cmb_month", "the completion month filter opens on its whole \"<-Any->\" entry"},
        {"order_dashboard", "cmb_order", "the PO filter opens on its whole \"all orders\" entry"},
        {"order_dashboard", "cmb_status", "the status filter opens on \"Pending\", the orders still being worked"},
        {"pend_regi", "cmb_job", "the pending report's job card filter: \"< All> \" reports every job card, a whole choice "
                                 "(a job card handed over by the order dashboard is chosen instead)"},
        {"pend_regi", "cmb_party", "the pending report's supplier filter: \"< All> \" reports every supplier, a whole choice"},
        {"pend_regi", "Combo1", "the pending report's item filter: \"< All Items > \" reports every item, a whole choice"},
        {"pend_regi", "sort_type", "the pending report's sort order: \"ID\" lists the lines in the order they were entered, "
                                   "a whole choice"},
        {"prod_process", "cmb_rej",
         "the quality of an entry: \"OK\" until the checker marks pieces rejected"},
        {"prod_process", "Combo2",
         "the entry's mode: the stage's first step (Issue, or Receive where the stage only receives), with which "
         "every job card begins there"},
        {"prod_register", "cmb_mode",
         "the register's kind: \"Issued only\", the pieces sent out, until the user picks another"},
        {"prod_register", "cmb_style",
         "the filter's whole entry \"<Select Job Card>\": every job card, until the user picks one"},
        {"prod_register", "Combo1",
         "the filter's whole entry \"<Select Party>\": every job worker, until the user picks one"},
        {"skumaster", "cmb_sort",
         "the order of the style list, \"ID\" (newest first) to begin with: a whole sort choice that stores "
         "nothing"},
        {"skurate", "cmb_sort",
         "the order of the style list, \"ID\" (newest first) to begin with: a whole sort choice that stores "
         "nothing"},
        {"stock_register_fabric", "Combo1",
         "the list's own first entry \"< All Items > \": the register shows no item's movements until the user "
         "picks an item"},
        {"stock_register_trim", "Combo1",
         "the list's own first entry \"< All Items > \": the register shows no item's movements until the user "
         "picks an item"},
        {"Store_summary", "cmb_categ",
         "the filter's whole entry \"< All Category> \": every group, until the user picks one"},
        {"Store_summary", "Combo1",
         "the filter's whole entry \"< All Items > \": every item, until the user picks one"},
        {"tna", "cmb_group",
         "the blank first entry is a step of no document group (its status shows N/A), a whole choice"},
        {"tna_view", "cmb_days", "the look-ahead opens on four days, today and the next three"},
    };
    // clang-format on
}
