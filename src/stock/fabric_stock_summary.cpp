#include "stock/fabric_stock_summary.h"

#include "stock/stock_movements.h"

#include <QStringList>

namespace {

// The quantity of one kind of movement that the sources of that kind record
// against the item of master row f: one indexed look-up per source on the
// lines' stored item key, each line counting with its document.
QString moved(const std::vector<StockSource>& sources, StockMovement type)
{
    QStringList sums;
    for (const StockSource& s : sources) {
        if (s.type != type)
            continue;
        QString sql = "(SELECT COALESCE(SUM(b." + s.quantity + "), 0) FROM " + table_name(s.lines) + " b";
        if (!s.header.isEmpty())
            sql += " JOIN " + table_name(s.header) + " a ON a.tran_no = b.tran_no";
        sums << sql + " WHERE b.item_key = f.name_key)";
    }
    return sums.isEmpty() ? QString("0") : sums.join(" + ");
}

// The items of one master with the sums of their store's movements, those
// with a name and any figure not zero, narrowed by the filter.
QString store_select(const QString& master, const std::vector<StockSource>& sources, const QString& filter)
{
    return "SELECT s.*, s.`open` + s.pur + s.dept_in - s.dept_out - s.job_out + s.job_in AS balance FROM ("
           "SELECT f.id, f.name, f.name AS code, TRIM(f.categ) AS hname, f.name AS description, "
           "TRIM(f.unit) AS unit, " + moved(sources, StockMovement::Opening) + " AS `open`, " +
           moved(sources, StockMovement::Inward) + " AS pur, 0 AS dept_in, 0 AS dept_out, 0 AS job_in, " +
           moved(sources, StockMovement::Issue) + " AS job_out FROM " + table_name(master) +
           " f WHERE CHAR_LENGTH(f.name) > 0" + filter + ") s "
           "WHERE s.`open` <> 0 OR s.pur <> 0 OR s.job_out <> 0";
}

} // namespace

Rows stock_summary(const QString& item, const QString& group)
{
    // The filters go into both masters' parts, so each binds its own values.
    QString filter;
    QVariantList values;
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
