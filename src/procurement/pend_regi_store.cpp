/*
 * Checks the table names an opener hands over against the order and receipt family, then reads
 * either side's lines with one set of filters, and lists a job card's style-master rows.
 * pending_tables comes first: its result is the only input pending_lines takes for table names. A
 * pair that fails the check throws DbError before any statement is built.
 */
#include "procurement/pend_regi_store.h"

#include "shared_store/order_family.h"
#include "shared_store/register_query.h"

#include <QMap>

namespace {

// The family member whose header and line tables were named; both must
// belong to one member of the expected group, else nothing is read.
const FamilyMember& member_of(const QString& header, const QString& lines, FamilyGroup group)
{
    const FamilyMember& m = family_member_of(header);
    // Both names must match one member, ignoring case and surrounding blanks, and that member must
    // be in the expected group; a valid header paired with another member's line table is refused.
    if (m.header.compare(header.trimmed(), Qt::CaseInsensitive) != 0 ||
        m.lines.compare(lines.trimmed(), Qt::CaseInsensitive) != 0 || m.group != group)
        throw DbError(QString("Unknown table: %1 / %2").arg(header, lines));
    return m;
}

RegisterSort sort_of(const QString& caption)
{
    static const QMap<QString, RegisterSort> sorts = {{"ID", RegisterSort::Id},
                                                      {"Date", RegisterSort::Date},
                                                      {"Party", RegisterSort::Party},
                                                      {"Item", RegisterSort::Item},
                                                      {"Job Card", RegisterSort::JobCard}};
    // A caption outside the map, such as "Balance" or an empty string, maps to RegisterSort::None.
    return sorts.value(caption, RegisterSort::None);
}

} // namespace

PendingTables pending_tables(const QString& order_header, const QString& order_lines, const QString& receipt_header,
                             const QString& receipt_lines)
{
    const FamilyMember& orders = member_of(order_header, order_lines, FamilyGroup::Order);
    const FamilyMember& receipts = member_of(receipt_header, receipt_lines, FamilyGroup::Receipt);
    return {table_name(orders.header), table_name(orders.lines), table_name(receipts.header),
            table_name(receipts.lines)};
}

std::shared_ptr<const RowSet> pending_lines(const PendingTables& tables, PendingSide side, const PendingChoice& choice)
{
    const bool orders = side == PendingSide::Orders;
    RegisterQuery q{.header = orders ? tables.order_header : tables.receipt_header,
                    .lines = orders ? tables.order_lines : tables.receipt_lines,
                    .columns = "a.tran_date, a.tran_no, a.party, a.user_time, b.item, b.unit, b.qty, b.track_code, "
                               "b.remark"};
    // Only the order side reads these four extra columns, so receipt rows never carry them.
    if (orders)
        q.columns += ", b.ext_perc, b.tot_qty, b.balance, b.date";
    // The filter carries both the id and the name, so lines without an item id can still match.
    if (choice.item)
        q.item = RegisterQuery::Item{choice.item->id, choice.item->name};
    q.party_id = choice.party_id;
    q.job_card = choice.job_card;
    q.sort = sort_of(choice.sort);
    q.party_by_id = true;
    return read_register(q);
}

Rows pending_job_cards(const QString& track_code)
{
    // "track_code > ''" leaves out styles without a code; the key is compared trimmed and
    // upper-cased, so " ab12 " finds AB12.
    return db_select("SELECT id, track_code FROM sku WHERE track_code > '' AND track_key = UPPER(TRIM(?)) "
                     "ORDER BY track_code",
                     {track_code});
}
