/*
 * Builds and runs a single SELECT over a document register: header table a joined to its lines
 * table b by tran_no. The caller supplies the column list and raw conditions; item, party and job
 * card filters are added with bound values; and the ORDER BY is chosen by RegisterSort.
 */
#include "core/data/register_query.h"

#include <QMap>

namespace {

QString order_by(const RegisterQuery& q)
{
    switch (q.sort) {
    case RegisterSort::None: return {};
    case RegisterSort::EntryNo: return " ORDER BY a.tran_no, b.id";
    case RegisterSort::Id: return " ORDER BY a.id, b.id";
    // tran_date is text in day/month/year form, so STR_TO_DATE is needed for dates to sort in time
    // order rather than as text.
    case RegisterSort::Date: return " ORDER BY STR_TO_DATE(a.tran_date, '%d/%m/%Y'), a.tran_no, b.id";
    case RegisterSort::Party:
        // Ties within a party are broken by id or by tran_no, as party_by_id chooses, and then by
        // line id.
        return q.party_by_id ? " ORDER BY a.party, a.id, b.id" : " ORDER BY a.party, a.tran_no, b.id";
    case RegisterSort::Item: return " ORDER BY b.item, b.id";
    case RegisterSort::JobCard: return " ORDER BY b.track_code, b.id";
    case RegisterSort::Line: return " ORDER BY b.id";
    }
    return {};
}

} // namespace

RegisterSort register_sort_of(const QString& caption, RegisterSort other)
{
    // A caption not in the map gives `other`.
    static const QMap<QString, RegisterSort> sorts = {
        {"Entry No", RegisterSort::EntryNo}, {"ID", RegisterSort::Id},     {"Date", RegisterSort::Date},
        {"Party", RegisterSort::Party},      {"Item", RegisterSort::Item}, {"Job Card", RegisterSort::JobCard}};
    return sorts.value(caption, other);
}

Rows read_register(const RegisterQuery& q)
{
    // Table and column names are spliced into the text. The a.tran_no > 0 filter leaves out
    // entries numbered zero or less, and gives every later filter a WHERE to add its AND to.
    QString sql = "SELECT " + q.columns + " FROM `" + q.header + "` a JOIN `" + q.lines +
                  "` b ON a.tran_no = b.tran_no WHERE a.tran_no > 0";
    for (const QString& c : q.conditions)
        sql += " AND " + c;
    QVariantList values;
    if (q.item) {
        // Matching by name as well as by id also finds lines whose item_id does not hold the
        // item's id.
        sql += " AND (b.item_id = ? OR UPPER(TRIM(b.item)) = UPPER(TRIM(?)))";
        values << q.item->id << q.item->name;
    }
    if (q.party_id) {
        sql += " AND a.party_id = ?";
        values << *q.party_id;
    }
    if (q.job_card) {
        // Key compares the stored track_key; otherwise both sides of track_code are normalised.
        sql += q.job_match == JobCardMatch::Key ? " AND b.track_key = UPPER(TRIM(?))"
                                                : " AND UPPER(TRIM(b.track_code)) = UPPER(TRIM(?))";
        values << *q.job_card;
    }
    // Values are bound in the order their placeholders were added: item id, item name, party, job
    // card. The raw conditions carry no bound values.
    return db_select(sql + order_by(q), values);
}
