#pragma once
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/data/sizes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A job card may stand on several buyer order lines (po_det): several colours
// of a style, or repeat orders. Every reader of the order lines follows one
// rule, kept here:
//   - the quantities of a job card are the sum of its lines, size by size
//     (ordered_sizes, ordered_sizes_table);
//   - price and colour come from the line with the same job card and colour,
//     of the buyer PO the document carries (OrderRates): a job card repeated
//     on another order is never priced or packed from that order;
//   - a job card repeated on several orders keeps each order's own PO number,
//     dates and quantities; only the style is the same on every line, so
//     first_order_line (the lowest po_det.id) serves the style and the buyer
//     alone, never an order number, date, quantity or price;
//   - a list of job cards shows each job card once (order_job_cards);
//   - every piece is held by its own order line (beyond_order_line).
// Job cards are compared trimmed and upper-cased (po_det.track_key).

// The first order line of a job card with its order header, for the data the
// same on every line (buyer, style). Never for an order's number, dates,
// quantities or price.
//
// Columns of the row, line first (the sizes at positions 4 to 11):
//   id, sku, tran_no, color, xs, s, m, l, xl, xxl, xxxl, fs, xxxs, rate, tot_pc,
//   amt, track_code, po_date, then the header's tran_date, party_no,
//   party_date, party_exp, party_comp, party, party_id.
// No such line (or a line whose order header is missing), or a blank job
// card: nullopt.
std::optional<Row> first_order_line(const QString& job_card);

// A scalar subquery for statements that join order lines to a document row:
// the id of the first order line of the job card `job_key` (an expression
// giving a trimmed, upper-cased job card) whose order's buyer PO number equals
// `po_no` (an expression; compared trimmed and upper-cased), or, when no
// order of the job card has that PO number, the job card's first line.
QString order_line_of_po(const QString& job_key, const QString& po_no);

// A derived table to join on track_key: one row per job card with the sums
// of its lines: track_key, xs, s, m, l, xl, xxl, xxxl, fs, xxxs, xxs, tot_pc,
// and line_count, the number of its lines. Lines without a job card are left out.
QString ordered_sizes_table();

// The sums of ordered_sizes_table() for one job card (the sizes at positions
// 1 to 8 and by name); nullopt for a job card without an order line.
std::optional<Row> ordered_sizes(const QString& job_card);

// The job cards of the order lines (d, joined to their header m) that pass
// `condition`, each once: id (of its first such line), track_code and sku (as
// that line has them) and tot_pc (the sum over those lines), ordered by job card.
// Lines without a job card are left out.
Rows order_job_cards(const QString& condition = {}, const QVariantList& values = {});

// A derived table of one column, id: the first order line of every job card,
// to join order lines to when a list must show each job card once; with
// `each_order`, the first line of every job card on each order (tran_no), for
// lists that show a repeated job card once per order with that order's dates.
QString first_order_lines_table(bool each_order = false);

// The colours of a job card's order lines, each once, in line order.
QStringList order_colours(const QString& job_card);

// The price of a job card in one colour, read from its order lines.
struct OrderRate {
    enum class Found { Rate, NoLine, RatesDiffer };
    Found found = Found::NoLine;
    QString rate;  // the rate as stored, when found
    bool ok() const { return found == Found::Rate; }
};

// The order lines of some job cards, read in one statement, to price
// documents line by line without a statement per line.
class OrderRates {
public:
    explicit OrderRates(const QStringList& job_cards);

    // The rate of the lines with this job card and colour. With a PO number,
    // only the lines of that buyer PO count: a job card repeated on another
    // order is never priced from it. Without one, the lines of every order
    // count and must agree. No line, or lines of more than one rate: nothing
    // is chosen.
    OrderRate of(const QString& job_card, const QString& colour, const QString& po_no = {}) const;

private:
    struct Line {
        QString colour;
        QString po;
        QString rate;
    };
    QHash<QString, std::vector<Line>> lines_;
};

// What the user is told when a document line cannot be priced: nullopt when
// the rate was found. The text names the job card, the colour and the buyer
// PO the line was priced under (when it has one).
struct RateProblem {
    QString text;
    QString title;
};
std::optional<RateProblem> rate_problem(const OrderRate& rate, const QString& job_card, const QString& colour,
                                        const QString& po_no = {});

// The colours of a job card's lines on the buyer order(s) of PO number
// `po_no` (compared trimmed and upper-cased), each once, in line order.
QStringList order_colours_of_po(const QString& job_card, const QString& po_no);

// ---- Every piece is held by its own order line
//
// Each stage of a job card's road takes its pieces from the order: the
// despatch instructions send them to the buyer's ship-to parties, the packing
// lists pack them, the invoices bill them. A stage's document line takes,
// size by size, from the order lines of its job card in its colour under its
// buyer PO (at that line's price, OrderRates) and, where the order's despatch
// instructions send the job card somewhere, from what they send the line's
// ship-to party. Every stage counts its own documents: what all of them hold
// of an order line, the new pieces among them, stays within what the line
// orders. Every path that stores a stage's pieces applies this one rule: new
// and reopened packing lists and a list moved to another party or order, the
// invoice import, a line added to an invoice by hand and an invoice moved to
// another ship-to party, a despatch line. PO numbers and colours are compared
// trimmed and upper-cased.

enum class OrderStage { Despatch, Pack, Invoice };

// The order line a document line takes its pieces from.
struct OrderLineOf {
    QString job_card;
    QString colour;   // empty: every colour of the job card (a despatch line names none)
    QString po_no;    // the buyer PO; empty: every order of the job card
    int ship_id = 0;  // the ship-to party; 0 for a despatch line, which is the instruction itself
};

// What the user is told of pieces beyond their order line, and under which title.
struct BeyondOrderLine {
    QString text;
    QString title;
};

// What the order line orders, size by size: the order lines of its job card
// in its colour under its PO (an empty colour or PO: every one), added up.
SizePieces ordered_by_order_line(const OrderLineOf& line);

// What is left of the order line for the stage, size by size: what it
// orders less what the stage's documents hold of it (below 0 where they hold
// more) and, for a line with a ship-to party the despatch instructions send
// the job card to, no more than what they send there less what the stage's
// documents for that party hold. A screen shows it; beyond_order_line holds a
// new line to the same two limits.
SizePieces left_of_order_line(OrderStage stage, const OrderLineOf& line);

// Run in the transaction that stores the pieces, after they are stored, under
// the lock every save of the stage takes (the packing lists' and the invoices'
// number locks, a job card's despatch lock): another workstation's pieces are
// then committed and counted, or not yet begun. Looks at the sizes `adding`
// brings (the pieces of each size the new line, or a moved document, adds):
// the first size that takes the stage's documents beyond what the order line
// orders, or beyond what the despatch instructions send the ship-to party,
// gives the refusal; nullopt when every size is within. The refusal names the
// size, the job card, the colour (for a despatch line, the colours ordering
// that size), the order, the ship-to party where it is its limit, the pieces
// ordered (or sent there), those the stage held before and what is left:
//   "Size XS of Job Card JC1 Color RED in Order PO-1: 300 ordered, 300 packed,
//    0 left. 60 cannot be packed. Nothing is saved."
std::optional<BeyondOrderLine> beyond_order_line(OrderStage stage, const OrderLineOf& line, const SizePieces& adding);

// The eight sums, XS first, of `of_size(size column)` as an SQL select list,
// 0 where nothing is summed.
QString size_sums(const std::function<QString(const QString&)>& of_size);

// The pieces of a size on an invoice line `i` (inv_det), as an SQL
// expression: an imported line holds them in tot_pc under its size's name, a
// line added by hand in the size columns.
QString invoice_line_pieces(const QString& size_column);

// ---- A line is held by what the later stages hold of it
//
// Each check runs in the transaction that deletes the line `gone` (its row as
// it was stored), after it is deleted, under the locks every later stage's
// save takes (register_line_hold, doc_save.h). The refusal names the size,
// the job card, the colour, the order and what each later stage holds.

// "Size M of Job Card JC1 Color RED in Order PO-1": a size of an order line,
// the colour and the order left out where empty.
QString size_of_order_line(int size, const QString& job_card, const QString& colour, const QString& po_no);

// A buyer order line (po_det): whether the despatch instructions, packing
// lists or invoices now hold more of a size the line ordered than the lines
// left order (of its job card in its colour under its buyer PO, then of every
// order of the job card):
//   "Size M of Job Card JC1 Color RED in Order PO-1 is held by later
//    documents: 0 despatched, 300 packed, 250 invoiced; without this line
//    0 would be ordered. Nothing is deleted."
// (what would be ordered where the first stage holding too much counts: a
// despatch counts every colour of the job card).
// nullopt when nothing holds the line.
std::optional<HeldLine> held_by_later_documents(const Row& gone);

// A despatch line (po_distribution): whether the packing lists or invoices
// for its ship-to party now hold more of a size it sent than the despatch
// instructions left send there (of its job card under its buyer PO, then
// under every order); where they send the job card nowhere any more, nothing
// is held to them:
//   "Size M of Job Card JC1 in Order PO-1 for Ship To ACME ( Chennai DC ) is
//    held by later documents: 300 packed, 0 invoiced; without this line 0
//    would be despatched there. Nothing is deleted."
std::optional<HeldLine> despatch_held_by_later_documents(const Row& gone);
