#include "stock/stock_summary_store.h"

#include "stock/stock_movement_store.h"

#include <QStringList>

namespace {

// Every line of the sources of one store as (item key, movement, quantity,
// day as the number yyyymmdd), each line counting with its document. A line
// whose date is no date counts as before every day (day 0).
QString movement_lines(const std::vector<StockSource>& sources)
{
    QStringList parts;
    for (const StockSource& s : sources) {
        QString sql = "SELECT b.item_key, " + QString::number(int(s.type)) + " AS kind, b." + s.quantity +
                      " AS qty, COALESCE(CAST(" + day_key(movement_date(s)) + " AS UNSIGNED), 0) AS day FROM " +
                      table_name(s.lines) + " b";
        if (!s.header.isEmpty())
            sql += " JOIN " + table_name(s.header) + " a ON a.tran_no = b.tran_no";
        parts << sql;
    }
    return parts.join(" UNION ALL ");
}

// The movements of one kind on the days from r.d1 to r.d2.
QString movement_sum(StockMovement type)
{
    return "SUM(CASE WHEN kind = " + QString::number(int(type)) +
           " AND day >= r.d1 AND day <= r.d2 THEN qty ELSE 0 END)";
}

// The stock before the first day: opening stock entered up to the last day,
// and every receipt less every issue before the first day.
QString opening_sum()
{
    return "SUM(CASE WHEN kind = " + QString::number(int(StockMovement::Opening)) +
           " AND day <= r.d2 THEN qty WHEN kind = " + QString::number(int(StockMovement::Inward)) +
           " AND day < r.d1 THEN qty WHEN kind = " + QString::number(int(StockMovement::Issue)) +
           " AND day < r.d1 THEN -qty ELSE 0 END)";
}

// The items of one master with the sums of their store's movements, those
// with a name and any figure not zero, narrowed by the filter. The sources'
// lines are summed per item key once, in one grouped pass, and joined to the
// master along its stored key. Two bound values, the first and last day as
// numbers yyyymmdd, come before the filter's.
QString store_select(const QString& master, const std::vector<StockSource>& sources, const QString& filter)
{
    return "SELECT f.id, f.name, f.name AS code, TRIM(f.categ) AS hname, f.name AS description, "
           "TRIM(f.unit) AS unit, m.`open`, m.pur, 0 AS dept_in, 0 AS dept_out, 0 AS job_in, m.job_out, "
           "m.`open` + m.pur - m.job_out AS balance FROM " + table_name(master) + " f JOIN (SELECT item_key, " +
           opening_sum() + " AS `open`, " + movement_sum(StockMovement::Inward) + " AS pur, " +
           movement_sum(StockMovement::Issue) + " AS job_out FROM (" + movement_lines(sources) +
           ") u CROSS JOIN (SELECT CAST(? AS UNSIGNED) AS d1, CAST(? AS UNSIGNED) AS d2) r GROUP BY item_key) m "
           "ON m.item_key = f.name_key WHERE CHAR_LENGTH(f.name) > 0" + filter +
           " AND (m.`open` <> 0 OR m.pur <> 0 OR m.job_out <> 0)";
}

} // namespace

Rows stock_summary(const QString& item, const QString& group, const QDate& from, const QDate& to)
{
    // The days and filters go into both masters' parts, so each binds its own values.
    QString filter;
    QVariantList values{from.isValid() ? from.toString("yyyyMMdd").toInt() : 0,
                        to.isValid() ? to.toString("yyyyMMdd").toInt() : 99999999};
    if (!item.isEmpty()) {
        filter += " AND f.name_key = UPPER(TRIM(?))";
        values << item;
    }
    if (!group.isEmpty()) {
        filter += " AND UPPER(TRIM(f.categ)) = UPPER(TRIM(?))";
        values << group;
    }
    return db_select(store_select("fabric", fabric_stock_sources(), filter) + " UNION ALL " +
                         store_select("trim", trim_stock_sources(), filter) + " ORDER BY hname, description, id",
                     values + values);
}

Rows summary_items()
{
    return db_select("SELECT id, name FROM fabric WHERE CHAR_LENGTH(name) > 0 UNION ALL "
                     "SELECT id, name FROM trim WHERE CHAR_LENGTH(name) > 0 ORDER BY name");
}

Rows summary_groups()
{
    return db_select("SELECT MIN(id) AS id, name FROM (SELECT id, TRIM(name) AS name FROM fabric_group "
                     "UNION ALL SELECT id, TRIM(name) FROM trim_group) g WHERE CHAR_LENGTH(name) > 0 "
                     "GROUP BY name ORDER BY name");
}
