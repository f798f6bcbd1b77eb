#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"

#include <QString>

#include <optional>

// The reads and writes of the order and challan screen (fabric and
// accessories purchase orders, dyeing and printing job orders, issue
// challans). Every document is a header table and a line table of the order
// family (order_family.h), named by the caller as the opener gave them; the
// saves themselves go through save_document (doc_tell.h). Nothing here tells
// the user anything: the caller says what an empty read means.

// The items of the fabric master (trims false) or the trim master: id, name
// (trimmed) and unit, by name; entries without a name are left out. What a
// "BULK" order lists.
Rows order_master_items(bool trims);

// The bill of material lines of a job card that an order can carry: its trim
// lines (trims) or its fabric lines, as grey_id, name, consumption (per
// piece) and uom, in the order of their fabric ids and then of entry. The job
// card is compared trimmed and upper-cased.
Rows order_bom_items(const QString& job_card, bool trims);

// The pieces ordered for a job card over all its order lines; 0 when it has none.
Decimal order_job_card_pieces(const QString& job_card);

// The stored header of document `number` of `header_table` (every column);
// nothing for a number without one.
std::optional<Row> order_header(const QString& header_table, int number);

// The lines of document `number` of `line_table` (every column), in entry order.
Rows order_lines(const QString& line_table, int number);

// Whether document `number` has a line stored.
bool order_has_lines(const QString& line_table, int number);

// Every line that documents of `header_table`'s kind carry for the job card,
// of every supplier: header columns (tran_date, party, ...) and line columns
// (item, unit, tot_qty, ...), by header id and then line id.
Rows previous_order_lines(const QString& header_table, const QString& job_card);

// Gives the bill of material lines of the fabrics named on document `number`
// of `line_table` the fabric master's current unit and width; only lines
// whose unit or width differ are written. Returns the lines changed.
int refresh_bom_fabric_units(const QString& line_table, int number);

// At start-up: a purchase or job order line (grey_po, trim_po, dye_po,
// print_po) is held by what its supplier's receipts of the same kind
// (grey_rec, trim_rec, dye_rec, print_rec) hold of its job card and item: a
// line delete is refused while they would then hold more than the
// supplier's order lines left order of them, under the receipts' number lock.
void register_order_line_holds();
