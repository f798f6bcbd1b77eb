/*
 * Runs the statements behind the goods receipt screen: job card lookups along a supplier's order
 * lines, reading and stamping a receipt line, correcting that line in one transaction, and copying
 * fabric unit and width onto bill of material lines. Table names go through table_name and
 * quoted_identifier before entering the SQL text, and values are bound as parameters. A correction
 * compares against the stamp taken when the line was read.
 */
#include "stores/goods_rcv_store.h"

#include "core/data/identifier.h"

Rows supplier_job_cards(const QString& lines, int supplier, const QString& typed, int limit)
{
    // Escaped for LIKE so a % or _ the user types matches itself.
    const QString prefix = like_escaped(typed.trimmed().toUpper());
    const QString table = table_name(lines);
    const QString from = "SELECT track_code FROM " + quoted_identifier(table) + " FORCE INDEX (" +
                         quoted_identifier(table + "_party_job") + ") WHERE party_id = ? AND tran_no > 0 AND ";
    Rows rows = db_select(from + "track_key LIKE CONCAT(?, '%') ORDER BY track_key, id LIMIT " +
                              QString::number(limit),
                          {supplier, prefix});
    // The second read only fills what the first left: with limit 20 and 15 prefix matches, at most
    // 5 more.
    const int more = limit - int(rows.size());
    // With an empty prefix, a contains-match would only repeat the first read.
    if (prefix.isEmpty() || more <= 0)
        return rows;
    // NOT LIKE on the prefix keeps the first read's rows out, so none comes twice.
    for (Row& r : db_select(from + "track_key LIKE CONCAT('%', ?, '%') AND track_key NOT LIKE CONCAT(?, '%') "
                                   "ORDER BY track_key, id LIMIT " + QString::number(more),
                            {supplier, prefix, prefix}))
        rows.push_back(std::move(r));
    return rows;
}

std::optional<Row> receipt_line(const QString& lines, int id)
{
    return db_first("SELECT remark, rate FROM " + quoted_identifier(table_name(lines)) + " WHERE id = ?", {id});
}

RowStamp receipt_line_stamp(const QString& lines, int id)
{
    return RowStamp::of(lines, "id", id);
}

LineCorrection correct_receipt_line(const QString& lines, int id, const QString& remark, const QVariant& rate,
                                    const QString& bill, const RowStamp& loaded)
{
    const QString table = quoted_identifier(table_name(lines));
    const QString line =
        loaded.empty() ? QString("The line") : document_line({}, loaded.text("item"), "Document No. " + loaded.text("tran_no"));
    Transaction transaction;
    transaction.names(line);
    // Checked before the UPDATE, so a line changed since `loaded` is refused with nothing written.
    refuse_if_changed(loaded, line);
    // The rate bound as text goes through a DECIMAL, so the server works the
    // amount out exactly (a text in arithmetic would be a double), rounded once
    // to the paisa.
    LineCorrection done;
    done.rows = db_exec("UPDATE " + table + " SET remark = ?, rate = ?, color = ?, "
                        "amt = ROUND(qty * CAST(? AS DECIMAL(38,10)), 2) WHERE id = ?",
                        {remark, rate, bill, rate, id});
    // Read back inside the transaction, so the amount returned is the server's rounded one.
    done.amount = Decimal::from_stored(db_value("SELECT amt FROM " + table + " WHERE id = ?", {id}).toString());
    done.stored = RowStamp::of(lines, "id", id);
    transaction.commit();
    return done;
}

int refresh_bom_fabrics(const QString& lines, int number)
{
    return db_exec("UPDATE bomm b JOIN fabric f ON f.name_key = b.grey_key "
                   "SET b.uom = f.unit, b.width = f.width "
                   "WHERE b.grey_key IN (SELECT UPPER(TRIM(item)) FROM " +
                       quoted_identifier(table_name(lines)) + " WHERE tran_no = ?)",
                   {number});
}
