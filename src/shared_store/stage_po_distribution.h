#pragma once
#include <QString>

// Writes the buyer's order quantities and PO reference on the staged rows of a
// packing list (see stage_carton_lines.h).
//
// On every staged row whose job card has despatch rows of the PO number
// (compared trimmed and upper-cased) for the ship-to party `ship_id`:
// ord_xs .. ord_fs = the sizes of all those rows added up, party_po_no = the
// PO number trimmed and upper-cased, party_po_date = the PO date of the buyer
// order of that PO number with a line of the job card (the lowest order
// number; '' when there is no such order). Rows without such a despatch row
// keep what they hold.
void stage_po_distribution(const QString& po_no, int ship_id);
