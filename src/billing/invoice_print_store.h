#pragma once
#include "core/data/db.h"

#include <QString>
#include <optional>

// The statements of the invoice's print: what it reads of the invoice and its
// packing lists, and what it writes to this connection's staging table `bill`
// (the lines staged before). Nothing here shows anything.

// The figures of the lines of invoice `number`, in the order they were
// stored: tot_pc, rate, gst, cgst_p, sgst_p.
Rows invoice_line_figures(int number);

// The packing lists of invoice `number` (packing_lists_of_invoice), lowest
// number first: no_cartons, dc_code, dc_name.
Rows invoice_packing_lists(int number);

// The transport data of invoice `number` (its first header): transport,
// document, lr_no, lr_date, tmode, e_way, pack_format; nothing without a header.
std::optional<Row> invoice_transport(int number);

// Stages each staged line's buyer order: the line's own PO number (a line
// without one takes the lowest packing list's of invoice `number`), its date
// that of the job card's line on that order, else the order's. Returns the
// heading that names the orders when the lines come from several
// ("PO-A (02/01/2027), PO-C (05/01/2027)"), else ''.
QString stage_buyer_orders(int number);

// Stages each line's own description (the style's when the line has none)
// and the article code of the line's size (stored "Xl" is XL) from the job
// card's first bomm_sku row, on the lines whose job card has one.
void stage_line_descriptions_and_codes();
