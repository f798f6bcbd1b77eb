/*
 * Rewrites the copies that order lines and despatch rows keep of an order header: each po_det line
 * takes the PO number and PO date from its po_master header, and each despatch row then takes the
 * po_date of the order line its PO number names. Both functions run plain UPDATE joins through
 * db_exec and add up the affected-row counts.
 */
#include "shared_store/order_copies.h"

#include "core/data/db.h"
#include "shared_store/order_lines.h"

int refresh_order_copies(std::optional<int> tran_no)
{
    QVariantList values;
    if (tran_no)
        values << *tran_no;
    // The optional clause and its single bound value serve both po_det updates, and the third
    // statement binds the same tran_no inside its own subquery.
    const QString one_order = tran_no ? " AND d.tran_no = ?" : "";
    int rewritten = db_exec("UPDATE po_det d JOIN po_master m ON m.tran_no = d.tran_no"
                            " SET d.party_no = m.party_no"
                            " WHERE UPPER(TRIM(d.party_no)) <> UPPER(TRIM(m.party_no))" + one_order,
                            values);
    // This runs before the despatch update, so despatch rows copy the po_date that this statement
    // has just rewritten.
    rewritten += db_exec("UPDATE po_det d JOIN po_master m ON m.tran_no = d.tran_no"
                         " SET d.po_date = m.party_date WHERE BINARY d.po_date <> BINARY m.party_date" + one_order,
                         values);
    // The PO date of the order the despatch row names by its PO number.
    rewritten += db_exec("UPDATE po_distribution p JOIN po_det d ON d.id = " +
                         order_line_of_po("p.track_key", "p.po_no") +
                         " SET p.party_no = d.po_date WHERE BINARY p.party_no <> BINARY d.po_date" +
                         (tran_no ? " AND p.track_key IN (SELECT o.track_key FROM po_det o WHERE o.tran_no = ?)"
                                  : ""),
                         values);
    return rewritten;
}

int fill_despatch_copy(qlonglong despatch_id)
{
    return db_exec("UPDATE po_distribution p JOIN po_det d ON d.id = " +
                       order_line_of_po("p.track_key", "p.po_no") +
                       " SET p.party_no = d.po_date WHERE p.id = ? AND BINARY p.party_no <> BINARY d.po_date",
                   {despatch_id});
}
