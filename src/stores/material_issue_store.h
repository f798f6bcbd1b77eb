#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/kit/master_box.h"

#include <QString>
#include <optional>

// The statements of the material issue screens (cutting and
// embroidery). `lines` is the screen's issue line table (cut_iss_det or
// emb_iss_det), `header` its header table; job cards and item names are
// compared trimmed and upper-cased.

// The job workers of a supplier group, as their list reads them: by name,
// along the group's index on the name.
MasterSource issue_workers(int group);

// The job cards of the order lines, each once (id, track_code, tot_pc: the
// pieces of all its lines), by job card.
Rows issue_order_lines();
// The same row for the first job card only, and for one job card (none when
// it has no order line): what a screen reads before the whole list is needed.
Rows issue_first_order_line();
Rows issue_order_line(const QString& job_card);

// The bill of material lines of a job card, fabric or trim: id, item (the
// fabric or trim name), consumption (per piece) and uom, by item name.
Rows issue_bom_items(const QString& job_card, bool trims);

// The quantity issued so far of an item for a job card: every issue line of
// `lines`, whatever its number or worker.
Decimal issued_so_far(const QString& lines, const QString& job_card, const QString& item);

// Issue lines joined to their header, in entry order: id, tran_no, sku,
// track_code, item, unit, qty, rate, amt, date, remark and the header's
// tran_date and party_id. Lines without a header are not read.
Rows issue_lines_of_job_card(const QString& header, const QString& lines, const QString& job_card);
Rows issue_lines_of_number(const QString& header, const QString& lines, int number);

// Writes the remaining balance of bill of material lines: consumption times
// `pieces` less every issue line of `lines` for the line's job card and item,
// recomputed from the tables. The first form writes the line `bom_id`, the
// second every line of the job card that names `item`. Part of the caller's
// transaction; returns the lines written.
int write_item_balance(const QString& lines, int bom_id, const Decimal& pieces);
int write_item_balance_of(const QString& lines, const QString& job_card, const QString& item,
                          const Decimal& pieces);

// The header of issue `number` of `header` (every column: its date, worker
// and worker's id); none when it is not stored.
std::optional<Row> issue_header(const QString& header, int number);

// The issue line `id` of `lines` as the delete question names it: tran_no,
// track_code and item; none when it is gone.
std::optional<Row> issue_line(const QString& lines, int id);

