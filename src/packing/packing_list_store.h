#pragma once
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "shared_store/order_lines.h"
#include "core/data/sizes.h"

#include <QString>
#include <functional>
#include <optional>

// The statements of the two packing list screens: the cartons a list holds,
// its saves held to the buyer orders, the invoice prefix, the staging of its
// prints and the staged slip of the Excel export. Nothing here shows anything: the
// screens tell the user what a save returns.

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

// The header of packing list `number`; nothing when there is none.
std::optional<Row> packing_list_header(int number);

// Whether packing list `number` holds a line of carton label `label` (as stored).
bool carton_on_list(int number, const QString& label);
// Whether packing list `number` holds a line whose cartons overlap `first` .. `last`.
bool cartons_on_list(int number, int first, int last);
// The carton after the last one of packing list `number`; 1 for a list of no line.
int next_carton_of_list(int number);
// Writes `cartons` as the carton count (tot_no) of every line of packing list
// `number`. Part of the caller's transaction (a header save's `also`).
void write_list_carton_count(int number, int cartons);

// The company's invoice number prefix (company.ser_Tax_no of its first row);
// empty without a company.
QString invoice_prefix();

// Whether saving the header under `number` moves a stored list to another
// ship-to party or buyer PO (PO compared trimmed, in any letter case). Read
// before the save.
bool list_moves(int number, int ship_id, const QString& po_no);

// The outcome of a packing list save: the number claim (doc_number.h), or,
// when the save would pack a size beyond what its order leaves, that refusal
// (nothing stored, no claim).
struct PackingSave {
    NumberClaim claim;
    std::optional<BeyondOrderLine> over;
};

// Saves the header of packing list `number` (store_document, under the
// number lock); with `moves`, the list's lines are held to what the order of
// `ship_id` and `po_no` leaves (hold_list_to_order); `also` runs in the same
// transaction.
PackingSave store_list_header(DocNumber& doc, int number, const Columns& header, bool moves, int ship_id,
                              const QString& po_no, const std::function<void(const NumberClaim&)>& also = {});

// Saves the header and `line` (pack_det) of packing list `number` in one
// transaction: a list moved is held whole first, then the line to its order
// line (`packs`: its pieces of each size), and the list's carton counts are
// rewritten (rewrite_list_counts).
PackingSave store_list_line(DocNumber& doc, int number, const Columns& header, const Columns& line, bool moves,
                            const OrderLineOf& order, const SizePieces& packs);

// The rows staged in this connection's `bill` for a packing slip, in order.
Rows staged_slip_rows();

// The staging of a stored packing list for its prints, shared by both packing
// screens; each screen first runs its own Save, then calls this and runs its
// template (pack2.rpt, paddress.rpt, p_detail.rpt or pack1.rpt).
//
// In this order: empties this connection's `bill`; one row per carton of list
// `tran_no` with the company, bill-to and style blocks (stage_carton_lines);
// the ship-to block of `ship_id` (stage_consignee_header); the order
// quantities and PO reference of `po_no` (stage_po_distribution); the title
// "Packing List"; and, when asked, the article codes XS .. XXL of each row's
// job card from its bill of material. Returns the rows staged.
int stage_packing_rows(int tran_no, int ship_id, const QString& po_no, bool with_article_codes);

// The article codes art_xs .. art_xxl of every staged row from the bomm_sku
// row of its job card; rows whose job card has none keep theirs.
void stage_article_codes();
