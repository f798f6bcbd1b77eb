#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"
#include "core/kit/master_box.h"
#include "masters/bomm_costing.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The reads and writes of the bill of material screen: the lines of a job
// card in bomm (fabric lines and trim lines), its cost roll-up stored on
// every line, its size plans in bomm_det and its article codes in bomm_sku.
// A job card is found as lookups compare it: trimmed and upper-cased
// (track_key).

// The bill of material of a job card as the screen read it when it showed
// it, each part stamped on its own (row_stamp.h): its lines in bomm, its size
// plan rows in bomm_det, its article code rows in bomm_sku. A save of a part
// locks that part's rows in its transaction and is refused when another
// workstation changed them since (RecordChanged: "The bill of material of job
// card <job card> was changed at another workstation after you opened it:
// open it again"), nothing stored; else it stores and takes the part's stamp
// again as it wrote it.
struct BomStamps {
    RowStamp lines, size_plan, codes;
};
BomStamps bom_stamps(const QString& job_card);

// The two kinds of line and the bomm columns each is stored in.
enum class BomLine { Fabric, Trim };
struct BomLineColumns {
    QString item;      // grey or trim: the item's name
    QString quantity;  // grey_qty or trim_qty
    QString rate;      // frate or trate
    QString amount;    // famt or tamt
};
const BomLineColumns& bom_line_columns(BomLine kind);
// The item master of a kind of line (fabric or trim), each entry with its unit.
MasterSource bom_items(BomLine kind);

// The style rows (id, name, track_code) of one job card that has a number.
Rows job_card_styles(const QString& job_card);

// The lines of one kind of a job card, those with a quantity, in entry
// order: id, item, qty, uom, rate, amt.
Rows bom_lines(BomLine kind, const QString& job_card);
// Adds a line: `values` are its bomm columns.
void add_bom_line(const Columns& values);
// Deletes line `id`; the rows deleted.
int delete_bom_line(int id);

// The roll-up percentages of a job card as its first line keeps them; none
// when it has no line.
struct CostPercentages {
    Decimal rejection, overhead, margin;
};
std::optional<CostPercentages> stored_percentages(const QString& job_card);
// Stores a roll-up with the percentages it was worked out from on every
// line of the job card, the lines as `lines` stamped them (BomStamps).
void store_roll_up(const QString& job_card, const CostRollUp& roll_up, const CostPercentages& percentages,
                   RowStamp& lines);

// The size plan rows of a job card (id, bomm_seq and the eight sizes), by
// kind and entry.
Rows size_plan_rows(const QString& job_card);
// Replaces the job card's row of plan kind `kind` (its bomm_seq) stored
// under the style and job card as given with one of `sizes` (the size
// columns of bomm_det with their values, as the screen's fields give them),
// in one transaction, the plan rows as `size_plan` stamped them (BomStamps);
// `kind_caption` names it in what a failure says.
void replace_size_plan(const QString& style, const QString& job_card, int kind, const QString& kind_caption,
                       const Columns& sizes, RowStamp& size_plan);

// The article codes and weights of a job card: its newest bomm_sku row
// (xs .. fs, avg_wt, carton_wt_empty, carton_wt_packed); none when it has none.
std::optional<Row> article_codes(const QString& job_card);
// Stores the codes and weights (columns of bomm_sku with their values, as
// the screen's fields give them) on the job card's row (found by the job
// card as lookups compare it), adding the row when there is none; the columns
// the packing screens fill stay as they are.
// The rows as `codes` stamped them (BomStamps).
void store_article_codes(const QString& style, const QString& job_card, const Columns& codes_and_weights,
                         RowStamp& codes);

// Stages the job card's lines for its print in this connection's bomm_bill
// (emptied first): a line with a fabric name as a fabric line (grey,
// grey_qty, frate, famt), every other line from its trim columns, each with
// the job card's roll-up as stored and as the screen shows it (the whole
// amounts and rounded total), dated `date` (dd/mm/yyyy). Returns the number
// of rows staged.
int stage_bomm_lines(const QString& job_card, const QString& date);
