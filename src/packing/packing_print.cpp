/*
 * Stages a stored packing list into this connection's `bill` table for its print templates, the
 * carton lines first and then the ship-to, PO, title and, when asked, article-code steps.
 */
#include "packing/packing_print.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "shared_store/stage_carton_lines.h"
#include "shared_store/stage_po_distribution.h"
#include "shared_store/stagers.h"
#include "core/print/staging.h"

int stage_packing_rows(int tran_no, int ship_id, const QString& po_no, bool with_article_codes)
{
    // Emptied first, so no row of an earlier staging is printed with this list.
    clear_staging();
    const int rows = stage_carton_lines(g_company_code, tran_no, "pack_master", "pack_det");
    stage_consignee_header(ship_id);
    stage_po_distribution(po_no, ship_id);
    stage_doc_name("Packing List");
    if (with_article_codes)
        stage_article_codes();
    return rows;
}

void stage_article_codes()
{
    // The inner join on the trimmed, upper-cased job card leaves rows without a matching bomm_sku
    // row untouched.
    db_exec("UPDATE " + ensure_private_staging("bill") +
            " b JOIN bomm_sku a ON a.track_key = UPPER(TRIM(b.track_code))"
            " SET b.art_xs = a.xs, b.art_s = a.s, b.art_m = a.m, b.art_l = a.l, b.art_xl = a.xl,"
            " b.art_xxl = a.xxl");
}
