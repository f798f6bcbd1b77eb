#include "stock/fabric_stock_summary.h"

#include <QStringList>

namespace {

// Each source line table and the column its quantities go to.
struct Source {
    QString lines;
    QString column;  // open, pur or job_out
};

const std::vector<Source> SOURCES = {
    {"grey_open_det", "open"},  {"grey_rec_det", "pur"},   {"grey_iss_det", "job_out"},
    {"dye_po_det", "job_out"},  {"print_po_det", "job_out"}, {"cut_iss_det", "job_out"},
};

QString source_select(const Source& s)
{
    auto q = [&s](const QString& column) { return s.column == column ? QString("qty") : QString("0"); };
    return "SELECT UPPER(TRIM(item)) AS k, " + q("open") + " AS q_open, " + q("pur") + " AS q_pur, " +
           q("job_out") + " AS q_job_out FROM " + table_name(s.lines);
}

} // namespace

Rows fabric_stock_summary(const QString& item, const QString& group)
{
    QStringList parts;
    for (const Source& s : SOURCES)
        parts << source_select(s);

    QString sql =
        "SELECT * FROM (SELECT f.id, f.name, f.name AS code, TRIM(f.categ) AS hname, f.name AS description, "
        "COALESCE(m.q_open, 0) AS `open`, COALESCE(m.q_pur, 0) AS pur, 0 AS dept_in, 0 AS dept_out, "
        "0 AS job_in, COALESCE(m.q_job_out, 0) AS job_out, "
        "COALESCE(m.q_open, 0) + COALESCE(m.q_pur, 0) - COALESCE(m.q_job_out, 0) AS balance "
        "FROM " + table_name("fabric") + " f LEFT JOIN (SELECT k, SUM(q_open) AS q_open, SUM(q_pur) AS q_pur, "
        "SUM(q_job_out) AS q_job_out FROM (" + parts.join(" UNION ALL ") + ") u GROUP BY k) m "
        "ON m.k = UPPER(TRIM(f.name))) s "
        "WHERE CHAR_LENGTH(name) > 0 AND (`open` <> 0 OR pur <> 0 OR dept_in <> 0 OR dept_out <> 0 "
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
