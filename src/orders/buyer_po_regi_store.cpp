/*
 * Builds the buyer order register's line query. The table names pass through table_name, and the
 * party filter and sort caption come from the caller. read_register runs the query.
 */
#include "orders/buyer_po_regi_store.h"

#include "shared_store/register_query.h"

#include <QMap>

namespace {

RegisterSort sort_of(const QString& caption)
{
    static const QMap<QString, RegisterSort> sorts = {
        {"Entry No", RegisterSort::EntryNo}, {"Date", RegisterSort::Date}, {"Job Card", RegisterSort::JobCard}};
    // A caption not in the map, the empty one too, sorts by line: "Party" gives
    // RegisterSort::Line.
    return sorts.value(caption, RegisterSort::Line);
}

} // namespace

std::shared_ptr<const RowSet> buyer_order_lines(const QString& header, const QString& lines,
                                                std::optional<int> party_id, const QString& sort)
{
    RegisterQuery q{.header = table_name(header), .lines = table_name(lines),
                    .columns = "a.tran_date, a.tran_no, a.party, b.sku, b.tot_pc, b.rate, b.amt, b.track_code"};
    q.party_id = party_id;
    q.sort = sort_of(sort);
    return read_register(q);
}
