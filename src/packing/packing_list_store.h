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
// its saves held to the buyer orders (packing_balance.h), the invoice prefix
// and the staged slip of the Excel export. Nothing here shows anything: the
// screens tell the user what a save returns.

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
