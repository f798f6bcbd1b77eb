#pragma once
#include <QString>

// Writes the buyer's order quantities and PO reference on the staged rows of a
// packing list (see stage_carton_lines.h).
//
// On every staged row, from the newest despatch row (highest id) of the
// PO number (compared trimmed and upper-cased) for that row's job card and the
// ship-to party `ship_id`: ord_xs .. ord_fs from its sizes, party_po_no = the
// PO number trimmed and upper-cased, party_po_date = its despatch date. Rows
// without such a despatch row keep what they hold.
void stage_po_distribution(const QString& po_no, int ship_id);
