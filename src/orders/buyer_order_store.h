#pragma once
#include "core/data/db.h"

#include <QString>

#include <optional>

// The reads and the copy refresh of the buyer purchase order screen: an order
// is a po_master header and po_det lines; the saves themselves go through
// save_document (doc_tell.h). Nothing here tells the user anything.

// The styles of a buyer (compared trimmed and upper-cased) whose job card
// (on_job_card) or style name holds `typed`: first those beginning with it,
// then those that contain it elsewhere, at most `limit` in all, each part in
// the order of the key matched. id, name, track_code, detail, color. `typed`
// is the text as the user typed it: trimmed, compared upper-cased, LIKE's
// wildcards in it matching themselves; an empty one matches every style of
// the buyer. Read along the index of the buyer's styles on that key.
Rows buyer_styles_matching(const QString& buyer, const QString& typed, bool on_job_card, int limit);

// The lines of order `number`: id, sku, color, the sizes (sizes.h), tot_pc,
// rate, track_code, in entry order.
Rows buyer_order_lines(int number);

// The header of order `number` (the first should a number stand twice):
// tran_date, party, party_id, party_no, party_date, party_exp, party_comp.
std::optional<Row> buyer_order_header(int number);

// After an order is saved: its lines' copies of the header, and the despatch
// rows of their job cards (order_copies.h). Part of the caller's transaction.
void keep_order_copies(int number);

// At start-up: a buyer order line is held by what the despatch instructions,
// packing lists and invoices hold of it (held_by_later_documents), a despatch
// line by what the packing lists and invoices for its ship-to party hold
// (despatch_held_by_later_documents), each under the locks their saves take,
// so a line delete cannot take it from under them.
void register_buyer_order_line_holds();
