/*
 * Copies order sizes, PO number and despatch date from the newest matching despatch row onto each
 * staged bill row.
 */
#include "core/print/stage_po_distribution.h"

#include "core/data/db.h"
#include "core/print/staging.h"

void stage_po_distribution(const QString& po_no, int ship_id)
{
    const QString despatch = table_name("po_distribution");
    // Normalised here to match UPPER(TRIM(n.po_no)) and to be stored as written.
    const QString po = po_no.trimmed().toUpper();
    // The join keeps only staged rows whose subquery finds a despatch id, so the others stay
    // unchanged.
    db_exec("UPDATE " + ensure_private_staging("bill") + " b JOIN " + despatch +
                " p ON p.id = (SELECT MAX(n.id) FROM " + despatch +
                " n WHERE UPPER(TRIM(n.po_no)) = ? AND n.party_id = ?"
                " AND n.track_key = UPPER(TRIM(b.track_code)))"
                " SET b.ord_xs = p.xs, b.ord_s = p.s, b.ord_m = p.m, b.ord_l = p.l, b.ord_xl = p.xl,"
                " b.ord_xxl = p.xxl, b.ord_xxxl = p.xxxl, b.ord_fs = p.fs,"
                " b.party_po_no = ?, b.party_po_date = p.desp_date",
            {po, ship_id, po});
}
