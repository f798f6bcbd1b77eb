/*
 * Database reads and writes behind the material issue screens: job workers, job cards from order
 * lines, a job card's bill of material items, what was issued so far, issue lines and headers, and
 * the stored balance of bill of material lines. The screen's header and line table names are
 * resolved with table_name and quoted before being placed into the SQL. Job cards and items are
 * matched after trimming, and items are also matched without regard to case. Balance writes
 * recompute bal_qty from the pieces passed in and from every issue line in the line table.
 */
#include "stores/material_issue_store.h"

#include "core/data/doc_save.h"
#include "core/data/identifier.h"
#include "shared_store/order_lines.h"

namespace {

// The item name and the consumption of a bill of material line: its fabric
// when it names one, else its trim.
const QString BOM_ITEM = "IF(CHAR_LENGTH(TRIM(b.grey)) > 0, b.grey, b.`trim`)";
// Both expressions use the same blank-fabric test, so an item is always paired with the
// consumption from the same side of the line.
const QString BOM_CONSUMPTION = "IF(CHAR_LENGTH(TRIM(b.grey)) > 0, b.grey_qty, b.trim_qty)";

// The columns every issue line listing reads.
const QString LINE_COLUMNS = "d.id, d.tran_no, d.sku, d.track_code, d.item, d.unit, d.qty, d.rate, d.amt, "
                             "d.date, d.remark, h.tran_date, h.party_id";

// One SET for both balance writes: the need less everything issued of the
// line's item for its job card.
QString balance_update(const QString& lines)
{
    // Pieces arrive as text and are cast to DECIMAL(24,4), and COALESCE turns "nothing issued"
    // into 0. For example, consumption 1.5 with 200 pieces and 120 issued stores 300 - 120 = 180.
    // The caller adds the WHERE clause after the trailing space.
    return "UPDATE bomm b SET b.bal_qty = " + BOM_CONSUMPTION +
           " * CAST(? AS DECIMAL(24,4)) - COALESCE((SELECT SUM(d.qty) FROM " + quoted_identifier(table_name(lines)) +
           " d WHERE d.track_key = b.track_key AND UPPER(TRIM(d.item)) = UPPER(TRIM(" + BOM_ITEM + "))), 0) ";
}

} // namespace

MasterSource issue_workers(int group)
{
    // The supplier master, limited to the given group, with the two middle members left empty.
    return {"supplier", {}, {}, group};
}

Rows issue_order_lines()
{
    return order_job_cards();
}

// When po_det has no non-blank track_key, MIN is NULL and the result is empty.
Rows issue_first_order_line()
{
    // `> ''` reads the first entry of the index; `<> ''` would read all of it.
    return order_job_cards("d.track_key = (SELECT MIN(track_key) FROM po_det WHERE track_key > '')");
}

Rows issue_order_line(const QString& job_card)
{
    // The argument is trimmed and upper-cased before the comparison, so " jc12 " finds a stored
    // "JC12" but never a lower-case key.
    return order_job_cards("d.track_key = UPPER(TRIM(?))", {job_card});
}

Rows issue_bom_items(const QString& job_card, bool trims)
{
    // Lines whose chosen column is blank are left out, and rows come sorted by item and then by
    // id.
    const QString item = trims ? "b.`trim`" : "b.grey";
    const QString consumption = trims ? "b.trim_qty" : "b.grey_qty";
    return db_select("SELECT b.id, " + item + " AS item, " + consumption + " AS consumption, b.uom FROM bomm b "
                     "WHERE b.track_key = UPPER(TRIM(?)) AND CHAR_LENGTH(TRIM(" + item + ")) > 0 "
                     "ORDER BY " + item + ", b.id",
                     {job_card});
}

Decimal issued_so_far(const QString& lines, const QString& job_card, const QString& item)
{
    // Gives 0 when nothing was issued, and " Thread" and "THREAD" count as the same item.
    return Decimal::from_stored(db_value("SELECT COALESCE(SUM(qty), 0) FROM " + quoted_identifier(table_name(lines)) +
                                             " WHERE track_key = UPPER(TRIM(?)) AND UPPER(TRIM(item)) = UPPER(TRIM(?))",
                                         {job_card, item})
                                    .toString());
}

Rows issue_lines_of_job_card(const QString& header, const QString& lines, const QString& job_card)
{
    // The inner join adds each line's issue date and worker, and drops any line without a header
    // row.
    return db_select("SELECT " + LINE_COLUMNS + " FROM " + quoted_identifier(table_name(lines)) + " d JOIN " + quoted_identifier(table_name(header)) +
                         " h ON h.tran_no = d.tran_no WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id",
                     {job_card});
}

Rows issue_lines_of_number(const QString& header, const QString& lines, int number)
{
    return db_select("SELECT " + LINE_COLUMNS + " FROM " + quoted_identifier(table_name(lines)) + " d JOIN " + quoted_identifier(table_name(header)) +
                         " h ON h.tran_no = d.tran_no WHERE d.tran_no = ? ORDER BY d.id",
                     {number});
}

int write_item_balance(const QString& lines, int bom_id, const Decimal& pieces)
{
    // Recomputes the single bill of material line with this id and returns db_exec's result
    // unchanged.
    return db_exec(balance_update(lines) + "WHERE b.id = ?", {pieces.text(), bom_id});
}

int write_item_balance_of(const QString& lines, const QString& job_card, const QString& item,
                          const Decimal& pieces)
{
    // Every bill of material line of the job card whose fabric-else-trim item matches is
    // recomputed, so duplicate lines for one item all get the same balance.
    return db_exec(balance_update(lines) + "WHERE b.track_key = UPPER(TRIM(?)) AND UPPER(TRIM(" + BOM_ITEM +
                       ")) = UPPER(TRIM(?))",
                   {pieces.text(), job_card, item});
}

std::optional<Row> issue_header(const QString& header, int number)
{
    return read_doc_header(header, number);
}

std::optional<Row> issue_line(const QString& lines, int id)
{
    // Reads only the line's issue number, track code and item.
    return db_first("SELECT tran_no, track_code, item FROM " + quoted_identifier(table_name(lines)) + " WHERE id = ?",
                    {id});
}

