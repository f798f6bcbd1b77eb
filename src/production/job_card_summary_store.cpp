#include "production/job_card_summary_store.h"

#include "production/stage_store.h"

namespace {

// The nine sums of a summary row, named as the stage tables name the sizes.
const char* const SIZE_SUMS = "SUM(xs) AS xs, SUM(s) AS s, SUM(m) AS m, SUM(l) AS l, SUM(xl) AS xl, "
                              "SUM(xxl) AS xxl, SUM(xxxl) AS xxxl, SUM(fs) AS fs, SUM(tot_pc) AS tot_pc";
const char* const CARTON_SUMS =
    "SUM(xs * total_cartoon) AS xs, SUM(s * total_cartoon) AS s, SUM(m * total_cartoon) AS m, "
    "SUM(l * total_cartoon) AS l, SUM(xl * total_cartoon) AS xl, SUM(xxl * total_cartoon) AS xxl, "
    "SUM(xxxl * total_cartoon) AS xxxl, SUM(fs * total_cartoon) AS fs, SUM(tot_pc * total_cartoon) AS tot_pc";

} // namespace

bool job_card_known(const QString& job_card)
{
    return db_first("SELECT id FROM sku WHERE track_key = UPPER(TRIM(?)) AND track_code <> ''", {job_card})
        .has_value();
}

Rows summary_order_lines(const QString& job_card)
{
    // Each order line names its buyer PO and colour: a job card repeated on
    // several orders has a row per order.
    return db_select("SELECT CONCAT_WS(' ', 'Buyer Po', NULLIF(TRIM(m.party_no), ''), "
                     "NULLIF(TRIM(d.color), '')) AS kind, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, "
                     "d.tot_pc FROM po_det d LEFT JOIN po_master m ON m.tran_no = d.tran_no "
                     "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id",
                     {job_card});
}

Rows summary_received(const QString& stage, const QString& job_card, int rej, bool per_job_type)
{
    QString sql = "SELECT " + QString(per_job_type ? "UPPER(TRIM(type))" : "''") + " AS kind, " + SIZE_SUMS +
                  " FROM " + stage_table(stage) + " WHERE track_key = UPPER(TRIM(?)) AND mode = 'R'";
    QVariantList values = {job_card};
    if (rej >= 0) {
        sql += " AND rej = ?";
        values << rej;
    }
    sql += per_job_type ? " GROUP BY track_key, kind ORDER BY kind" : " GROUP BY track_key";
    return db_select(sql, values);
}

Rows summary_packed(const QString& job_card)
{
    return db_select("SELECT " + QString(CARTON_SUMS) + " FROM pack_det WHERE track_key = UPPER(TRIM(?)) GROUP BY track_key",
                     {job_card});
}

Rows summary_invoiced_per_size(const QString& job_card)
{
    // A size without lines has no row; a line of no known size is the
    // caller's to leave out.
    return db_select("SELECT UPPER(TRIM(size)) AS size_name, SUM(tot_pc) AS invoiced, "
                     "SUM(xxxs) AS accepted FROM inv_det "
                     "WHERE track_key = UPPER(TRIM(?)) GROUP BY size_name",
                     {job_card});
}
