#include "monitoring/dashboard_store.h"

#include "shared_store/order_lines.h"

Rows buyer_po_numbers(const QString& buyer)
{
    return db_select("SELECT party_no FROM po_master WHERE party_key = UPPER(TRIM(?)) ORDER BY party_no", {buyer});
}

Rows buyer_job_cards(const QString& buyer, const std::optional<QString>& po)
{
    QString condition = "m.party_key = UPPER(TRIM(?))";
    QVariantList values = {buyer};
    if (po) {
        condition += " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))";
        values << *po;
    }
    return order_job_cards(condition, values);
}

RowSet dashboard_lines(const DashboardFilter& filter)
{
    QString sql = "SELECT d.id, d.sku, d.color, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, d.xxs, "
                  "d.track_code, m.party_comp FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                  "WHERE m.party_key = UPPER(TRIM(?)) AND d.track_code <> ''";
    QVariantList values = {filter.buyer};
    if (filter.po) {
        sql += " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))";
        values << *filter.po;
    }
    if (filter.job_card) {
        sql += " AND d.track_key = UPPER(TRIM(?))";
        values << *filter.job_card;
    }
    if (filter.month > 0) {
        // A completion date that is no calendar date written dd/mm/yyyy (empty,
        // 31/02/2026) gives NULL and never matches: the server reads such a text
        // leniently, and the day arithmetic refuses what it read.
        sql += " AND MONTH(DATE_ADD(STR_TO_DATE(m.party_comp, '%d/%m/%Y'), INTERVAL 0 DAY)) = ?";
        values << filter.month;
    }
    return db_rows(sql + " ORDER BY d.track_code, d.id", values);
}
