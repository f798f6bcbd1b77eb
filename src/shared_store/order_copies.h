#pragma once
#include <QtGlobal>
#include <optional>

// The copies a buyer order's lines keep of their header, and a despatch row of
// its job card's newest order line: po_det.party_no (the buyer's PO number)
// and po_det.po_date (the PO date) from po_master; po_distribution.party_no
// from the po_date of the order its PO number names (order_line_of_po in
// order_lines.h: the job card's first line when none is). They are kept
// where an order is saved and by the maintenance commands; a screen that only
// reads or prints never rewrites them.
//
// `tran_no` limits the refresh to one order (its lines and the despatch rows
// of their job cards); without it every order is refreshed. Only rows whose
// copy differs are written: a PO number that differs trimmed and upper-cased
// (as every reader compares it), a date that differs at all. Lines without a
// header and despatch rows without an order line are left alone. Part of the
// caller's transaction. Returns the rows rewritten.
int refresh_order_copies(std::optional<int> tran_no = std::nullopt);

// The copy of one despatch row (po_distribution.party_no, the PO date of the
// order its PO number names), written when the row is stored. Part of the
// caller's transaction. Returns the rows rewritten (0 or 1).
int fill_despatch_copy(qlonglong despatch_id);
