/*
 * Finds a job card's first buyer order line, joined to its order header, in one read.
 */
#include "core/data/first_order_line.h"

std::optional<Row> first_order_line(const QString& job_card)
{
    // A blank job card returns before any query runs.
    if (job_card.trimmed().isEmpty())
        return std::nullopt;
    return db_first("SELECT d.id, d.sku, d.tran_no, d.color, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, "
                    "d.xxxs, d.rate, d.tot_pc, d.amt, d.track_code, d.po_date, m.tran_date, m.party_no, "
                    "m.party_date, m.party_exp, m.party_comp, m.party, m.party_id "
                    "FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                    "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id LIMIT 1",
                    {job_card});
}
