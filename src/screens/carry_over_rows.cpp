/*
 * Lists the values that stay in a box or list after one document is done, so the next document
 * starts with them. Each row holds three strings: the screen's object name, the box's object name
 * and the reason the value stays. Rows follow the screen name and then the box name, compared
 * without case. A screen with several kept boxes has one row for each. The vector is built anew on
 * every call and returned by value, so nothing here keeps state between calls.
 */
#include "screens/carry_over_rows.h"

// A reason may tie the kept value to the button pressed last. tna's duration stays after an Add
// and is emptied by an Update, while tna's seq does the opposite, so those two rows read as a
// pair. Boxes with the same name on different screens, such as packing1's and packing2's ASN,
// cmb_border, Combo1 and shp_cmb, are separate rows, and each is changed on its own. Box names are
// written as the screens spell them, case included, as in Ledger, Combo1 and Image1.
std::vector<CarryOver> carry_over_rows()
{
    // clang-format off
    return {
        // screen, box, reason
        {"bomm", "frate",
         "the fabric rate stays for the next fabric line of the job card shown; another job card starts blank"},
        {"bomm", "trate",
         "the trim rate stays for the next trim line of the job card shown; another job card starts blank"},
        {"buyer", "cmb_type",
         "the main buyer stays chosen after a Save, so that a main buyer's despatch locations are entered one "
         "after another"},
        {"cut_iss", "tdate",
         "the date the clerk gave stays for the next issue of the day: a job card moved to another worker, or a "
         "number typed for a new issue, starts under it"},
        {"doc_issue", "txt_Date",
         "the document chosen goes to the next receiver at once: the issue date stays, only Received By is "
         "emptied"},
        {"doc_issue", "txt_department",
         "the document chosen goes to the next receiver at once, often of the same department: it stays, only "
         "Received By is emptied"},
        {"doc_issue", "txt_issue",
         "the document chosen goes to the next receiver at once from the same issuer: it stays, only Received "
         "By is emptied"},
        {"doc_master", "txt_app",
         "a job card's documents are registered in a run approved by the same person: Approved By stays for "
         "the next document"},
        {"doc_master", "txt_prep",
         "a job card's documents are registered in a run prepared by the same clerk: Prepared By stays for the "
         "next document"},
        {"emb_cut_iss", "tdate",
         "the date the clerk gave stays for the next issue of the day: a job card moved to another worker, or a "
         "number typed for a new issue, starts under it"},
        {"fabric", "cmb_ocp",
         "the costing-only flag stays for the next item, entered in runs of bought or costing-only items"},
        {"fabric", "txt_width",
         "after an Update the width stays for the next item of the same width; after an Add it is emptied"},
        {"invoice", "Combo1", "a run of invoices is billed to the same party"},
        {"invoice", "document", "a run of invoices goes through the same documents channel"},
        {"invoice", "shp_cmb", "a run of invoices is shipped to the same party"},
        {"invoice", "tdate", "a run of invoices is made on the same day"},
        {"invoice", "tmode", "a run of invoices goes by the same mode of transport"},
        {"invoice", "transport", "a run of invoices goes with the same transporter"},
        {"Ledger", "cmb_type",
         "the group stays chosen after a Save, so that the suppliers of one group are entered one after "
         "another"},
        {"packing1", "ASN", "a run of packing lists is shipped under the same advance shipping notice"},
        {"packing1", "cmb_border", "a run of packing lists packs the same buyer PO"},
        {"packing1", "Combo1", "a run of packing lists is billed to the same party"},
        {"packing1", "shp_cmb", "a run of packing lists is shipped to the same party"},
        {"packing2", "ASN", "a run of packing lists is shipped under the same advance shipping notice"},
        {"packing2", "cmb_border", "a run of packing lists packs the same buyer PO"},
        {"packing2", "Combo1", "a run of packing lists is billed to the same party"},
        {"packing2", "dc_code", "a run of packing lists goes to the same distribution centre"},
        {"packing2", "dc_name", "a run of packing lists goes to the same distribution centre"},
        {"packing2", "shp_cmb", "a run of packing lists is shipped to the same party"},
        {"skumaster", "GSTP", "the GST % stays for the next style (styles come in runs of one kind of garment)"},
        {"skumaster", "hsncode",
         "the HSN code stays for the next style added (styles come in runs of one kind of garment); an Update "
         "empties it"},
        {"skumaster", "Image1", "the picture shown stays with its file name for the next style"},
        {"skumaster", "path1",
         "the picture's file name stays for the next style, stored with it only when it is saved"},
        {"tna", "duration", "after an Add the duration stays for the next step of the plan; an Update empties it"},
        {"tna", "seq", "after an Update the sequence stays, to edit the steps around it; an Add empties it"},
    };
    // clang-format on
}
