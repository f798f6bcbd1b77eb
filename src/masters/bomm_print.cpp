#include "masters/bomm_print.h"

#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"
#include "masters/bomm_costing.h"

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

int stage_bomm_lines(const QString& job_card)
{
    const QString table = ensure_private_staging("bomm_bill");
    Transaction t;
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
                {today_text(), QString("Bill of Material(BOM)"), job_card});
    stage_roll_up(table, job_card);
    t.commit();
    return staged;
}

void print_bill_of_material(const QString& job_card)
{
    if (stage_bomm_lines(job_card) == 0) {
        message_box("Nothing to print for this job card", "Print", Icon::Information);
        return;
    }
    stage_company_header(g_company_code, "bomm_bill");
    run_report(report_template_path(g_report_dir, "bomm"));
}
