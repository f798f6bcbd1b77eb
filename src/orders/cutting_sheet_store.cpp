/*
 * Reads what the cutting sheet shows of one job card: its orders, order lines, size plan, bill of
 * material and picture name. Each query compares track_key with the card trimmed and upper-cased
 * by the server, so " jc1 " and "JC1" find the same rows.
 */
#include "orders/cutting_sheet_store.h"

#include "core/data/sizes.h"

Rows sheet_orders(const QString& job_card)
{
    return db_select("SELECT m.tran_no, m.party_date, m.party_comp FROM po_master m "
                     "WHERE m.tran_no IN (SELECT tran_no FROM po_det WHERE track_key = UPPER(TRIM(?))) "
                     "ORDER BY m.tran_no",
                     {job_card});
}

Rows sheet_order_lines(const QString& job_card)
{
    // The LEFT JOIN keeps lines whose order header is missing, and COALESCE then gives them an
    // empty po instead of null.
    return db_select("SELECT d.tran_no, COALESCE(m.party_no, '') AS po, d.color, " + size_column_list("d.") +
                         " FROM po_det d LEFT JOIN po_master m ON m.tran_no = d.tran_no "
                         "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id",
                     {job_card});
}

Rows sheet_size_plan(const QString& job_card)
{
    return db_select("SELECT bomm_seq, " + size_column_list() +
                         ", tot FROM bomm_det WHERE track_key = UPPER(TRIM(?)) ORDER BY bomm_seq, id",
                     {job_card});
}

Rows sheet_bom_lines(const QString& job_card)
{
    return db_select("SELECT grey, grey_qty, `trim`, trim_qty, uom FROM bomm "
                     "WHERE track_key = UPPER(TRIM(?)) AND ocp = 0 ORDER BY id",
                     {job_card});
}

QString sheet_picture_name(const QString& job_card)
{
    const QVariant name = db_value("SELECT path1 FROM sku WHERE track_key = UPPER(TRIM(?))", {job_card});
    // An invalid value gives an empty name, and a valid one is trimmed.
    return name.isValid() ? name.toString().trimmed() : QString();
}
