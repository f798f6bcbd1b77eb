#include "masters/bomm_store.h"

#include "core/data/identifier.h"
#include "core/data/sizes.h"
#include "core/print/staging.h"

#include <functional>

namespace {

QString bom_record(const QString& job_card)
{
    return "The bill of material of job card " + job_card.trimmed();
}

// The job card as the tables' track_key holds it (UPPER(TRIM(track_code))).
QString bom_key(const QString& job_card)
{
    return job_card.trimmed().toUpper();
}

// The part of the bill of material kept in `table` as it is now. Of its lines
// only what this screen writes counts: other documents keep the unit, the
// width, the items' ids and the balance up to date in the same rows (a
// receipt, an order's print, a cutting issue), and that is no change to the bill.
RowStamp bom_part(const QString& table, const QString& job_card)
{
    static const QStringList OWN_LINE_COLUMNS = {
        "id",       "sku",  "track_code", "grey",     "grey_qty", "frate",         "famt",   "trim",
        "trim_qty", "trate", "tamt",      "prod_cost", "rej_perc", "overhead_perc", "margin", "total_cost"};
    return RowStamp::of_rows(table, "track_key", bom_key(job_card),
                             table == "bomm" ? OWN_LINE_COLUMNS : QStringList{});
}

// Inside a save's transaction: refuses the save when the part of the bill of
// material kept in `table`, as `loaded` stamped it, was changed elsewhere;
// else runs `write` and returns the part as written.
RowStamp compared_write(const QString& table, const QString& job_card, const RowStamp& loaded,
                        const std::function<void()>& write)
{
    refuse_if_changed(loaded, bom_record(job_card));
    write();
    return bom_part(table, job_card);
}

} // namespace

BomStamps bom_stamps(const QString& job_card)
{
    return {bom_part("bomm", job_card), bom_part("bomm_det", job_card), bom_part("bomm_sku", job_card)};
}

const BomLineColumns& bom_line_columns(BomLine kind)
{
    static const BomLineColumns fabric{"grey", "grey_qty", "frate", "famt"};
    static const BomLineColumns trim{"trim", "trim_qty", "trate", "tamt"};
    return kind == BomLine::Fabric ? fabric : trim;
}

MasterSource bom_items(BomLine kind)
{
    return {kind == BomLine::Fabric ? "fabric" : "trim", "unit"};
}

Rows job_card_styles(const QString& job_card)
{
    return db_select("SELECT id, name, track_code FROM sku WHERE CHAR_LENGTH(track_code) > 0 "
                     "AND track_key = UPPER(TRIM(?)) ORDER BY track_code",
                     {job_card});
}

Rows bom_lines(BomLine kind, const QString& job_card)
{
    const BomLineColumns& c = bom_line_columns(kind);
    return db_select("SELECT id, " + quoted_identifier(c.item) + " AS item, " + c.quantity + " AS qty, uom, " + c.rate +
                         " AS rate, " + c.amount + " AS amt FROM bomm WHERE id > 0 AND track_key = UPPER(TRIM(?)) AND " +
                         c.quantity + " <> 0 ORDER BY id",
                     {job_card});
}

void add_bom_line(const Columns& values)
{
    insert_row("bomm", values);
}

int delete_bom_line(int id)
{
    return db_exec("DELETE FROM bomm WHERE id = ?", {id});
}

std::optional<CostPercentages> stored_percentages(const QString& job_card)
{
    const auto first = db_first("SELECT rej_perc, overhead_perc, margin FROM bomm "
                                "WHERE track_key = UPPER(TRIM(?)) ORDER BY id LIMIT 1",
                                {job_card});
    if (!first)
        return std::nullopt;
    return CostPercentages{first->decimal("rej_perc"), first->decimal("overhead_perc"), first->decimal("margin")};
}

void store_roll_up(const QString& job_card, const CostRollUp& c, const CostPercentages& p, RowStamp& lines)
{
    Transaction roll_up;
    roll_up.names(bom_record(job_card));
    RowStamp stored = compared_write("bomm", job_card, lines, [&] {
        db_exec("UPDATE bomm SET prod_cost = ?, rej_perc = ?, overhead_perc = ?, margin = ?, total_cost = ? "
                "WHERE track_key = UPPER(TRIM(?))",
                {c.production_cost.text(), p.rejection.text(), p.overhead.text(), p.margin.text(), c.total.text(),
                 job_card});
    });
    roll_up.commit();
    lines = std::move(stored);
}

Rows size_plan_rows(const QString& job_card)
{
    return db_select("SELECT id, bomm_seq, " + size_column_list() + " FROM bomm_det "
                     "WHERE track_key = UPPER(TRIM(?)) ORDER BY bomm_seq, id",
                     {job_card});
}

void replace_size_plan(const QString& style, const QString& job_card, int kind, const QString& kind_caption,
                       const Columns& sizes, RowStamp& size_plan)
{
    // The row of this kind stored under the style and job card as the lists show
    // them is replaced. The lock keeps two workstations saving at once from
    // deadlocking on the rows' gap locks.
    NamedLock lock(company_lock_name("bomm_det"));
    Transaction plan;
    plan.names("The size plan \"" + kind_caption.trimmed() + "\" of job card " + job_card.trimmed());
    RowStamp stored = compared_write("bomm_det", job_card, size_plan, [&] {
        db_exec("DELETE FROM bomm_det WHERE sku = ? AND track_code = ? AND bomm_seq = ?", {style, job_card, kind});
        Columns row{{"sku", style}, {"track_code", job_card}, {"bomm_seq", kind}};
        row.insert(row.end(), sizes.begin(), sizes.end());
        insert_row("bomm_det", row);
    });
    plan.commit();
    size_plan = std::move(stored);
}

std::optional<Row> article_codes(const QString& job_card)
{
    const Rows rows = db_select("SELECT xs, s, m, l, xl, xxl, xxxl, fs, avg_wt, carton_wt_empty, carton_wt_packed "
                                "FROM bomm_sku WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                                {job_card});
    if (rows.empty())
        return std::nullopt;
    return rows.back();
}

void store_article_codes(const QString& style, const QString& job_card, const Columns& codes_and_weights,
                         RowStamp& codes_stamp)
{
    Columns row{{"sku", style}, {"track_code", job_card}};
    row.insert(row.end(), codes_and_weights.begin(), codes_and_weights.end());
    // The lock keeps two workstations from both adding the job card's first row.
    NamedLock lock(company_lock_name("bomm_sku"));
    Transaction codes;
    codes.names("The article codes of job card " + job_card.trimmed());
    RowStamp stored = compared_write("bomm_sku", job_card, codes_stamp, [&] {
        const QVariant key =
            db_value("SELECT track_key FROM bomm_sku WHERE track_key = UPPER(TRIM(?)) LIMIT 1", {job_card});
        if (key.isNull())
            insert_row("bomm_sku", row);
        else
            update_rows_where("bomm_sku", "track_key", key, row);
    });
    codes.commit();
    codes_stamp = std::move(stored);
}

namespace {

// The roll-up as the screen shows it: the production cost of the lines as
// shown (two decimals), the three whole amounts of the stored percentages and
// the total rounded, so the printed figures add up to the printed total.
void stage_roll_up(const QString& table, const QString& job_card)
{
    const auto r = db_first("SELECT SUM(IF(CHAR_LENGTH(TRIM(grey)) > 0, famt, tamt)) AS amount, "
                            "(SELECT rej_perc FROM bomm WHERE track_key = UPPER(TRIM(?)) ORDER BY id LIMIT 1) AS rej_p, "
                            "(SELECT overhead_perc FROM bomm WHERE track_key = UPPER(TRIM(?)) ORDER BY id LIMIT 1) AS over_p, "
                            "(SELECT margin FROM bomm WHERE track_key = UPPER(TRIM(?)) ORDER BY id LIMIT 1) AS margin_p "
                            "FROM bomm WHERE track_key = UPPER(TRIM(?))",
                            {job_card, job_card, job_card, job_card});
    const CostRollUp c =
        compute_roll_up(r->decimal("amount").rounded(2), r->decimal("rej_p"), r->decimal("over_p"),
                        r->decimal("margin_p"));
    db_exec("UPDATE " + table + " SET prod_cost = ?, rej_amt = ?, over_amt = ?, margin_amt = ?, shown_cost = ?",
            {c.production_cost.text(), c.rejection.text(), c.overhead.text(), c.margin.text(),
             c.rounded_total.text()});
}

} // namespace

int stage_bomm_lines(const QString& job_card, const QString& date)
{
    const QString table = ensure_private_staging("bomm_bill");
    Transaction staging;
    clear_staging(table);
    const int staged =
        db_exec("INSERT INTO " + table +
                    " (tran_no, tran_date, doc_name, sku, track_code, item, qty, rate, amt, unit, "
                    "rej_p, over_p, margin_p, tot_cost) "
                    "SELECT 0, ?, ?, sku, track_code, "
                    "IF(CHAR_LENGTH(TRIM(grey)) > 0, grey, `trim`), "
                    "IF(CHAR_LENGTH(TRIM(grey)) > 0, grey_qty, trim_qty), "
                    "IF(CHAR_LENGTH(TRIM(grey)) > 0, frate, trate), "
                    "IF(CHAR_LENGTH(TRIM(grey)) > 0, famt, tamt), "
                    "uom, rej_perc, overhead_perc, margin, total_cost "
                    "FROM bomm WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                {date, QString("Bill of Material(BOM)"), job_card});
    stage_roll_up(table, job_card);
    staging.commit();
    return staged;
}
