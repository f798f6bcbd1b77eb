/*
 * Stages one despatch instruction line, by its po_distribution id, into an emptied bill. It takes
 * today's date as the document date and the style name from sku, blank where none matches. It then
 * stamps the style details, the buyer block of the line's party_id and the document name.
 */
#include "shared_store/stage_despatch_line.h"

#include "core/data/db.h"
#include "core/kit/numbers.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"

int stage_despatch_line(const QString& company_code, int distribution_id)
{
    const QString bill = ensure_private_staging("bill");
    clear_staging("bill");
    const int staged = db_exec(
        "INSERT INTO " + bill +
            " (tran_no, tran_date, sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, qty, remark, date, "
            "party_po_no, party_po_date, detail) "
            "SELECT d.id, ?, COALESCE(st.name, ''), d.track_code, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, "
            "d.tot_pc, d.remark, d.desp_date, d.po_no, d.desp_date, d.loc_name "
            "FROM po_distribution d LEFT JOIN sku st ON st.track_key = d.track_key WHERE d.id = ?",
        {today_text(), distribution_id});
    // A line id with no row stages nothing and stamps nothing.
    if (staged == 0)
        return 0;
    const int location = db_value("SELECT party_id FROM po_distribution WHERE id = ?", {distribution_id}).toInt();
    stage_sku_details(false);
    stage_document_blocks(company_code, DocumentParty::Buyer, location);
    stage_doc_name("Order Despatch Instructions");
    return staged;
}
