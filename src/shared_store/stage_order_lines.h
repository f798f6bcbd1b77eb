#pragma once
#include <QString>

// The line stager of the order and challan documents (purchase and job
// orders, issue challans, goods receipts, material issues): one row in this
// connection's `bill` per line of document `tran_no`, in line id order, then
// the block of the company `company_code`, the supplier's party block and the style details on
// every row (stagers.h).
//
// Each row carries the header's tran_no and tran_date and the line's sku,
// track_code, item, unit, remark, date, qty, color, rate and amt, copied as
// stored. For the order line tables (the orders grey_po_det, trim_po_det,
// dye_po_det, print_po_det and the issue challans grey_iss_det,
// trim_iss_det, in any letter case) EXT_QTY takes the line's ext_perc and
// TTOT_QTY its tot_qty, the quantity ordered or sent (their qty is the bill
// of material's); for every other line table they stay 0.
// The party is the header's party_id; a missing company or party is told by
// its header step and the print goes on without that block.
//
// The caller empties `bill` first (clear_staging) and writes the title and
// runs the template afterwards. `master_table` and `detail_table` are the
// caller's configured tables (any letter case, surrounding blanks ignored).
// Returns the number of rows staged; a number with no header or no lines
// stages nothing and stamps nothing, and the caller tells the user.
int stage_order_lines(const QString& company_code, int tran_no, const QString& master_table, const QString& detail_table);

// True for the order line tables (orders and issue challans), whose lines
// carry ext_perc and tot_qty.
bool is_order_line_table(const QString& detail_table);
