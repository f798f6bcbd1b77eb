#include "stock/fabric_stock_summary.h"

#include "stock/stock_movements.h"

#include <QStringList>

namespace {

// The movements of one source as (item key, opening, inward, issue): the
// line's qty in the column of its movement type, 0 in the others.
QString source_select(const StockSource& s)
{
    auto q = [&s](StockMovement t) { return s.type == t ? QString("b.qty") : QString("0"); };
    QString sql = "SELECT UPPER(TRIM(b.item)) AS k, " + q(StockMovement::Opening) + " AS q_open, " +
                  q(StockMovement::Inward) + " AS q_pur, " + q(StockMovement::Issue) + " AS q_job_out FROM " +
                  table_name(s.lines) + " b";
    if (!s.header.isEmpty())
        sql += " JOIN " + table_name(s.header) + " a ON a.tran_no = b.tran_no";
    return sql;
}

// The items of one master with the sums of their store's movements.
QString store_select(const QString& master, const std::vector<StockSource>& sources)
{
    QStringList parts;
    for (const StockSource& s : sources)
        parts << source_select(s);
    return "SELECT f.id, f.name, f.name AS code, TRIM(f.categ) AS hname, f.name AS description, TRIM(f.unit) AS unit, "
           "COALESCE(m.q_open, 0) AS `open`, COALESCE(m.q_pur, 0) AS pur, 0 AS dept_in, 0 AS dept_out, "
           "0 AS job_in, COALESCE(m.q_job_out, 0) AS job_out, "
           "COALESCE(m.q_open, 0) + COALESCE(m.q_pur, 0) - COALESCE(m.q_job_out, 0) AS balance "
           "FROM " + table_name(master) + " f LEFT JOIN (SELECT k, SUM(q_open) AS q_open, SUM(q_pur) AS q_pur, "
           "SUM(q_job_out) AS q_job_out FROM (" + parts.join(" UNION ALL ") + ") u GROUP BY k) m "
           "ON m.k = UPPER(TRIM(f.name))";
}

} // namespace

Rows stock_summary(const QString& item, const QString& group)
{
    QString sql = "SELECT * FROM (" + store_select("fabric", fabric_stock_sources()) + " UNION ALL " +
                  store_select("trim", trim_stock_sources()) +
                  ") s WHERE CHAR_LENGTH(name) > 0 AND (`open` <> 0 OR pur <> 0 OR dept_in <> 0 OR dept_out <> 0 "
                  "OR job_in <> 0 OR job_out <> 0 OR balance <> 0)";
    QVariantList values;
    if (!item.isEmpty()) {
        sql += " AND UPPER(TRIM(name)) = UPPER(TRIM(?))";
        values << item;
    }
    if (!group.isEmpty()) {
        sql += " AND UPPER(hname) = UPPER(TRIM(?))";
        values << group;
    }
    return db_select(sql + " ORDER BY hname, description, id", values);
}
