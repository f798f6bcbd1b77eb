/*
 * Turns a RegisterQuery into one SELECT over the header joined to its lines. It adds each chosen
 * filter with its value bound in the order of its placeholder, and sorts by the chosen
 * RegisterSort. For a register of documents, the same statement is wrapped so the server keeps
 * only the last line of each run.
 */
#include "shared_store/register_query.h"

#include "core/data/identifier.h"


namespace {

QString order_by(const RegisterQuery& q)
{
    switch (q.sort) {
    case RegisterSort::None: return {};
    case RegisterSort::EntryNo: return " ORDER BY a.tran_no, b.id";
    case RegisterSort::Id: return " ORDER BY a.id, b.id";
    case RegisterSort::Date: return " ORDER BY STR_TO_DATE(a.tran_date, '%d/%m/%Y'), a.tran_no, b.id";
    case RegisterSort::Party:
        return q.party_by_id ? " ORDER BY a.party, a.id, b.id" : " ORDER BY a.party, a.tran_no, b.id";
    case RegisterSort::Item: return " ORDER BY b.item, b.id";
    case RegisterSort::JobCard: return " ORDER BY b.track_code, b.id";
    case RegisterSort::Line: return " ORDER BY b.id";
    }
    return {};
}

} // namespace

std::shared_ptr<const RowSet> read_register(const RegisterQuery& q)
{
    QString from = " FROM " + quoted_identifier(q.header) + " a JOIN " + quoted_identifier(q.lines) +
                   " b ON a.tran_no = b.tran_no WHERE a.tran_no > 0";
    for (const QString& c : q.conditions)
        from += " AND " + c;
    // Filled in the order the placeholders are appended; the item filter binds two values, its id
    // and its name.
    QVariantList values;
    if (q.item) {
        from += " AND (b.item_id = ? OR UPPER(TRIM(b.item)) = UPPER(TRIM(?)))";
        values << q.item->id << q.item->name;
    }
    if (q.party_id) {
        from += " AND a.party_id = ?";
        values << *q.party_id;
    }
    if (q.job_card) {
        from += " AND b.track_key = UPPER(TRIM(?))";
        values << *q.job_card;
    }
    if (!q.last_line_of_each_run)
        return std::make_shared<const RowSet>(db_rows("SELECT " + q.columns + from + order_by(q), values));

    // The runs are found on the server: a line ends its run when the next
    // line in the same order belongs to another document.
    const QString window = order_by(q).trimmed();
    return std::make_shared<const RowSet>(
        db_rows("SELECT * FROM (SELECT " + q.columns + ", a.tran_no AS run_no, LEAD(a.tran_no) OVER (" + window +
                    ") AS next_no, ROW_NUMBER() OVER (" + window + ") AS run_pos" + from +
                    ") r WHERE next_no IS NULL OR next_no <> run_no ORDER BY run_pos",
                values));
}
