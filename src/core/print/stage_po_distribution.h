#pragma once
#include <QString>

// Writes the buyer's order quantities and PO reference on the staged rows of a
// packing list (see stage_carton_lines.h).
//
// First refreshes two copies kept for their readers, over the whole tables,
// writing only rows whose copy differs: each order line's po_date from its
// header's party_date, and each despatch row's party_no from the po_date of
// the order of its job card whose buyer PO number is the row's po_no (the
// job card's first order line when none is).
//
// Then, on every staged row, from the newest despatch row (highest id) of the
// PO number (compared trimmed and upper-cased) for that row's job card and the
// ship-to party `ship_id`: ord_xs .. ord_fs from its sizes, party_po_no = the
// PO number trimmed and upper-cased, party_po_date = its despatch date. Rows
// without such a despatch row keep what they hold.
void stage_po_distribution(const QString& po_no, int ship_id);
