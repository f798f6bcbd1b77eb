/*
 * Writes the order quantities and PO reference onto staged packing rows with one UPDATE that joins
 * bill to the despatch rows of the PO and ship-to party, summed per job card.
 */
#include "shared_store/stage_po_distribution.h"

#include "core/data/db.h"
#include "core/data/sizes.h"
#include "core/print/staging.h"

#include <QStringList>

void stage_po_distribution(const QString& po_no, int ship_id)
{
    // For each size column, e.g. xs, this builds the sum "SUM(xs) AS xs" and the copy "b.ord_xs =
    // p.xs".
    QStringList sums, copies;
    for (const QString& size : size_columns()) {
        sums << "SUM(" + size + ") AS " + size;
        copies << "b.ord_" + size + " = p." + size;
    }
    // The PO is trimmed and upper-cased once, then bound for the filter, for the written
    // party_po_no and for the date lookup.
    const QString po = po_no.trimmed().toUpper();
    db_exec("UPDATE " + ensure_private_staging("bill") + " b JOIN (SELECT track_key, " + sums.join(", ") +
                " FROM po_distribution"
                " WHERE UPPER(TRIM(po_no)) = ? AND party_id = ? GROUP BY track_key) p"
                " ON p.track_key = UPPER(TRIM(b.track_code))"
                " SET " + copies.join(", ") + ", b.party_po_no = ?, b.party_po_date = COALESCE("
                "(SELECT m.party_date FROM po_master m JOIN po_det"
                " d ON d.tran_no = m.tran_no WHERE UPPER(TRIM(m.party_no)) = ? AND d.track_key = p.track_key"
                " ORDER BY m.tran_no LIMIT 1), '')",
            {po, ship_id, po, po});
}
