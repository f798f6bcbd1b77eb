#pragma once
#include "packing/packing_lookups.h"

#include <QString>

// What a packing line may take of its buyer order, and the carton count a
// packing list's header and lines carry. Both run inside the transaction of
// the Add or Delete that changes the list's lines, under the number lock every
// save of a packing list holds (store_document), so what one workstation
// reads there is what the others have committed, and two workstations never
// pack more of an order between them than it leaves.

// The pieces of each size still to pack of job card `job_card` under buyer PO
// `po_no` for ship-to party `ship_id`: the sizes of the job card's despatch
// rows to that party under that PO (po_distribution), less size x cartons of
// the job card's lines on every packing list of that PO and ship-to party.
// Job cards and PO numbers are compared trimmed and upper-cased.
SizePieces left_to_pack(const QString& job_card, int ship_id, const QString& po_no);

// A packing line refused for taking a size beyond what its order leaves for
// its ship-to party: thrown out of the save's transaction, so that it rolls
// back and nothing of the Add is stored.
struct OverOrder {
    QString job_card;
    QString po_no;
    int size = 0;       // 0 = XS
    Decimal left;       // pieces of the size left to pack before this line (or list)
    Decimal packs;      // pieces of the size this line (or list) packs
    bool whole_list = false;  // the list's lines, moved to another ship-to party or order
};

// Run after the line is inserted, in its transaction: throws OverOrder for
// the first size the line packs (`packs`: its pieces of each size, size x
// cartons) beyond what its order leaves to pack for the ship-to party. A size
// the line does not pack is not looked at.
void hold_line_to_order(const QString& job_card, int ship_id, const QString& po_no, const SizePieces& packs);

// Run after a header save that moves packing list `tran_no` (with its lines)
// to ship-to party `ship_id` or buyer PO `po_no`, in its transaction: throws
// OverOrder (whole_list) for the first job card and size the list's lines
// pack beyond what that order leaves to pack for that party.
void hold_list_to_order(int tran_no, int ship_id, const QString& po_no);

// What the user is told of a refused line: the size, the order and what is left.
QString over_order_text(const OverOrder& over);
extern const char* const OVER_ORDER_TITLE;

// The cartons of packing list `tran_no` (the cartons its lines stand for,
// total_cartoon) written as its header's "No of Cartons" (no_cartons) and on
// each of its lines (tot_no). Part of the caller's transaction. Returns the count.
int rewrite_list_counts(int tran_no);
