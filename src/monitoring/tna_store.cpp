#include "monitoring/tna_store.h"

Rows tna_steps(int buyer_id)
{
    return db_select("SELECT id, name, duration FROM tna WHERE buyer_id = ? ORDER BY seq, id", {buyer_id});
}

Rows tna_due_lines(int buyer_id, const QDate& today, int days)
{
    if (days <= 0)
        return {};
    return db_select(
        "SELECT s.id AS step_id, d.track_code, d.po_date, DATEDIFF(d.po_day, ?) + s.duration AS day, "
        "CASE WHEN TRIM(s.type) = '' THEN 'N/A' ELSE COALESCE((SELECT doc.status FROM doc_master doc "
        "WHERE doc.track_key = d.track_key AND UPPER(TRIM(doc.grp_code)) = UPPER(TRIM(s.type)) "
        "ORDER BY doc.id DESC LIMIT 1), 'N/A') END AS status "
        "FROM tna s STRAIGHT_JOIN po_det d FORCE INDEX (po_det_po_day) "
        "ON d.po_day BETWEEN DATE_SUB(?, INTERVAL s.duration DAY) "
        "AND DATE_ADD(DATE_SUB(?, INTERVAL s.duration DAY), INTERVAL ? DAY) "
        // (the order by its number only: the buyer's index would read every order of the buyer)
        "STRAIGHT_JOIN po_master m FORCE INDEX (po_master_tran_no) ON m.tran_no = d.tran_no "
        "WHERE s.buyer_id = ? AND m.party_id = s.buyer_id AND d.track_key > '' "
        // (asked once the order is the buyer's, along the order's own lines)
        "AND d.id = (SELECT MIN(f.id) FROM po_det f FORCE INDEX (po_det_tran_no) "
        "WHERE f.tran_no = m.tran_no AND f.track_key = d.track_key) "
        "ORDER BY day, d.id",
        {today, today, today, days - 1, buyer_id});
}
