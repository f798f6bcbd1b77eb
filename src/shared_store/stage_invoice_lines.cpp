/*
 * Copies every line of one invoice into bill with a single INSERT ... SELECT. It then reads the
 * party of the invoice's first header and stamps the style details (with product code) and the
 * company and buyer blocks on the staged rows.
 */
#include "shared_store/stage_invoice_lines.h"

#include "core/data/db.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"

int stage_invoice_lines(const QString& company_code, int invoice_no)
{
    const QString bill = ensure_private_staging("bill");
    // Invoice lines count garments: their unit of quantity is pieces.
    const int staged = db_exec(
        "INSERT INTO " + bill +
            " (tran_no, tran_date, sku, track_code, item, size, qty, unit, color, rate, amt, disc_p, cgst_p,"
            " sgst_p, igst_p, disc_amt, cgst_amt, sgst_amt, igst_amt, total_amt, party_po_no)"
            " SELECT h.tran_no, h.tran_date, d.sku, d.track_code, d.detail, d.size, d.tot_pc, 'PCS', d.color,"
            " d.rate, d.amt, d.disc_p, d.cgst_p, d.sgst_p, d.igst_p, d.disc_amt, d.cgst_amt, d.sgst_amt, d.igst_amt,"
            " d.total_amt, TRIM(d.party_no)"
            " FROM inv_det d JOIN inv_master h ON h.id = (SELECT MIN(id) FROM inv_master WHERE tran_no = ?)"
            " WHERE d.tran_no = ? ORDER BY d.id",
        {invoice_no, invoice_no});
    // No lines, or no header for the number (the MIN(id) join then matches nothing), means nothing
    // is staged and no block is stamped.
    if (staged == 0)
        return 0;

    // The first header by id, the same one the lines were joined to.
    const QVariant party = db_value("SELECT party_id FROM inv_master WHERE tran_no = ? ORDER BY id LIMIT 1",
                                    {invoice_no});
    stage_sku_details(true);
    stage_document_blocks(company_code, DocumentParty::Buyer, party.toInt());
    return staged;
}
