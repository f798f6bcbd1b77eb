#pragma once
#include "shared_store/order_lines.h"
#include "core/data/sizes.h"

#include <QString>

// What a packing line may take of its buyer order, and the carton count a
// packing list's header and lines carry. Both run inside the transaction of
// the Add or Save that changes the list, under the number lock every save of
// a packing list holds (store_document), so what one workstation reads there
// is what the others have committed, and two workstations never pack more of
// an order line between them than it orders.

// Pieces packed beyond their order line (or beyond what the despatch
// instructions send the ship-to party): thrown out of the save's
// transaction, so that it rolls back and nothing of the Add or Save is stored.
struct OverOrder {
    BeyondOrderLine refusal;
};

// Run after the line is inserted, in its transaction: throws OverOrder for
// the first size the line packs (`packs`: its pieces of each size, size x
// cartons) beyond its order line (job card, colour, PO) or beyond what the
// order sends its ship-to party (beyond_order_line).
void hold_line_to_order(const OrderLineOf& line, const SizePieces& packs);

// Run after a header save that moves packing list `tran_no` (with its lines)
// to ship-to party `ship_id` or buyer PO `po_no`, in its transaction: throws
// OverOrder for the first job card, colour and size the list's lines pack
// beyond that order.
void hold_list_to_order(int tran_no, int ship_id, const QString& po_no);

// The cartons of packing list `tran_no` (the cartons its lines stand for,
// total_cartoon) written as its header's "No of Cartons" (no_cartons) and on
// each of its lines (tot_no). Part of the caller's transaction. Returns the count.
int rewrite_list_counts(int tran_no);
