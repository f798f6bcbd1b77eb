#include "stock/stock_register_store.h"

#include "core/data/db.h"
#include "core/print/staging.h"
#include "stock/stock_movement_store.h"

#include <QStringList>

namespace {

using Source = StockSource;
using MovementType = StockMovement;
constexpr MovementType Opening = StockMovement::Opening;
constexpr MovementType Inward = StockMovement::Inward;
constexpr MovementType Issue = StockMovement::Issue;

// The line's quantity goes into the column of its movement type; the others get 0.
QString quantities(const Source& s)
{
    auto q = [&s](MovementType t) { return s.type == t ? "b." + s.quantity : QString("0"); };
    return q(Opening) + " AS q_open, " + q(Inward) + " AS q_pur, " + q(Issue) + " AS q_issue";
}

// Lines of the item: their stored key equals the item text trimmed and upper-cased.
const QString ITEM_MATCH = " WHERE b.item_key = UPPER(TRIM(?))";

// The movements of one source whose item matches the item text (one bound value).
QString fabric_select(const Source& s, int order)
{
    return "SELECT a.tran_date AS d, CAST(b.tran_no AS CHAR) AS sno, a.party AS name, " +
           quantities(s) + ", " + QString::number(int(s.type)) + " AS kind, b.track_code, b.remark, " +
           QString::number(order) + " AS src, b.id AS line_id FROM " + table_name(s.lines) + " b JOIN " +
           table_name(s.header) + " a ON a.tran_no = b.tran_no" + ITEM_MATCH;
}

QString trim_select(const Source& s, int order)
{
    if (s.header.isEmpty())
        return "SELECT b.`date` AS d, '' AS sno, 'OPENING BALANCE' AS name, " + quantities(s) + ", " +
               QString::number(int(s.type)) + " AS kind, '' AS track_code, '' AS remark, " +
               QString::number(order) + " AS src, b.id AS line_id FROM " + table_name(s.lines) +
               " b" + ITEM_MATCH;
    return "SELECT a.tran_date AS d, CAST(b.tran_no AS CHAR) AS sno, CONCAT(a.party, b.track_code) AS name, " +
           quantities(s) + ", " + QString::number(int(s.type)) +
           " AS kind, '' AS track_code, '' AS remark, " + QString::number(order) +
           " AS src, b.id AS line_id FROM " + table_name(s.lines) + " b JOIN " + table_name(s.header) +
           " a ON a.tran_no = b.tran_no" + ITEM_MATCH;
}

void fill_stock_table(const std::vector<Source>& sources, bool fabric, const QString& item)
{
    const QString table = ensure_private_staging("stock_register");
    QStringList parts;
    for (int k = 0; k < int(sources.size()); ++k)
        parts << (fabric ? fabric_select(sources[k], k + 1) : trim_select(sources[k], k + 1));

    // The running balance is worked from the stored quantities; only the
    // display rounds it.
    const QString order = "day, kind, src, line_id";
    const QString insert =
        "INSERT INTO " + table +
        " (`date`, sno, name, `open`, pur, dept_in, balance, `type`, track_code, remark, item) "
        "SELECT d, sno, name, q_open, q_pur, q_issue, "
        "SUM(q_open + q_pur - q_issue) OVER (ORDER BY " + order + " ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), "
        "kind, track_code, remark, ? FROM (SELECT u.*, " + day_key("u.d") + " AS day FROM (" +
        parts.join(" UNION ALL ") + ") u) v ORDER BY " + order;

    QVariantList values{item};  // the item column comes first in the text, then one key per source
    for (std::size_t k = 0; k < sources.size(); ++k)
        values << item;

    Transaction t;
    db_exec("DELETE FROM " + table);
    db_exec(insert, values);
    t.commit();
}

} // namespace

void fill_fabric_stock_table(const QString& item)
{
    fill_stock_table(fabric_stock_sources(), true, item);
}

void fill_trim_stock_table(const QString& item)
{
    fill_stock_table(trim_stock_sources(), false, item);
}

StockRegisterView read_stock_register()
{
    const QString table = ensure_private_staging("stock_register");
    // Every movement with a quantity, negative ones included (a negative
    // issue is material coming back).
    const QString moved =
        " FROM " + table + " WHERE id > 0 AND (`open` <> 0 OR pur <> 0 OR dept_in <> 0 OR dept_out <> 0 OR "
        "job_in <> 0 OR job_out <> 0)";
    StockRegisterView view;
    view.lines = db_select("SELECT `date`, sno, name, `open`, pur, dept_in, balance, track_code, remark" + moved +
                           " ORDER BY " + day_key("`date`") + ", `type`, id");

    // The totals as stored, so that opening + inward - issue is the closing.
    const Rows sums = db_select("SELECT COALESCE(SUM(`open`), 0) AS opening, COALESCE(SUM(pur), 0) AS inward, "
                                "COALESCE(SUM(dept_in), 0) AS issue, COALESCE(SUM(`open` + pur - dept_in), 0) AS balance" +
                                moved);
    view.opening_total = sums[0].decimal("opening");
    view.inward_total = sums[0].decimal("inward");
    view.issue_total = sums[0].decimal("issue");
    view.closing_balance = sums[0].decimal("balance");
    return view;
}
