#pragma once
#include "billing/invoice_store.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"

#include <QString>
#include <QStringList>
#include <optional>

// The statements of "Load Invoice From Packing List": what the packing lists
// of an invoice number hold, what is stored under that number, and the
// replacing of the invoice from those lists. Nothing here shows anything:
// the caller asks the user and tells the outcome.

// The condition that picks the packing lists of an invoice from `pack_master h`:
// those whose invoice number is the bound value (or the SQL expression
// `number`) written in digits (blanks around it allowed); "12A" is no list of
// invoice 12.
QString packing_lists_of_invoice(const QString& number = "?");

// One row per buyer PO, job card and colour of the invoice's packing lists, in
// the order of their first packing line, with the pieces of each size (size x
// cartons, summed) and the style data (style_no, hsn, detail, gst). A piece
// keeps the PO of the list it was packed on (po, trimmed and upper-cased), so
// a job card repeated on two orders is billed per order.
Rows packed_groups(int invoice_no);

// Whether a packed group has pieces of any size.
bool group_has_pieces(const Row& group);

// The packing lists of the invoice, lowest number first, with their parties:
// tran_no, ship_id, ship_name, party_id.
Rows invoice_lists(int invoice_no);

// What is stored under an invoice number, as far as replacing it goes: the
// ids of its header and newest line change whenever it is written again.
struct StoredInvoice {
    qlonglong header_id = 0;
    qlonglong last_line_id = 0;
    bool received = false;  // goods received quantities are recorded on it
    bool exists() const { return header_id != 0 || last_line_id != 0; }
    bool operator==(const StoredInvoice&) const = default;
};
StoredInvoice stored_invoice(int invoice_no);

// The packed groups and the lists' parties of the invoice as one text, to see
// whether the packing lists changed since the user was told of them.
QString packing_text(int invoice_no, const Rows& groups);

// The outcome of replace_invoice_from_packing: whether the invoice was
// written, the refusal of a size beyond its orders (nothing written), and
// what was stored under the number when the lock was taken.
struct PackingImport {
    bool imported = false;
    std::optional<BeyondOrderLine> beyond;
    StoredInvoice now;
};

// Under the invoice number lock, in one transaction: when the invoice is
// still `agreed` and its packing lists still read as `seen` (packing_text),
// deletes invoice `invoice_no` and writes it again from `groups` at `rates`
// (one rate per group, '' for a group without pieces): a line per job card,
// colour and size with pieces, taxed by the place of supply of the first of
// `lists`, and one header copied from the lowest-numbered list with the
// cartons of all of them and the buyer PO (and PO date) of the lines, none
// when they come from several orders. Rolled back when a size goes beyond
// its order line or what the order sends the ship-to party. Nothing is
// written when the invoice or its lists changed: the caller asks again.
PackingImport replace_invoice_from_packing(int invoice_no, const StoredInvoice& agreed, const QString& seen,
                                           const Rows& groups, const QStringList& rates, const Rows& lists);

// At start-up: a packing list line (pack_det) is held by the invoice its list
// carries the number of, once that invoice is stored: the line cannot go
// while the invoice would then bill more of a size of its job card in its
// colour under its list's buyer PO than the invoice's packing lists pack,
// under the invoice number lock the import and every invoice save take:
//   "Size M of Job Card JC1 Color RED in Order PO-1 is held by later
//    documents: 250 invoiced on Invoice No. 41; without this line 200 would
//    be packed for that invoice. Nothing is deleted."
void register_packing_line_hold();
