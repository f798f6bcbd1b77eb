/*
 * Stages a packing list into bill with a single INSERT that expands each line into one row per
 * carton through a recursive count. Then, only when rows were staged, it stamps the style details
 * and the company and buyer blocks. The header and line names pass through table_name before they
 * enter the statement.
 */
#include "shared_store/stage_carton_lines.h"

#include "core/data/db.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"

int stage_carton_lines(const QString& company_code, int tran_no, const QString& header_table, const QString& line_table)
{
    const QString bill = ensure_private_staging("bill");
    const QString h = table_name(header_table);
    const QString d = table_name(line_table);

    // The carton numbers of each line come from a recursive count from st_no
    // up to fin_no; the insert keeps line id order and carton order, which is
    // the order the report prints.
    const int staged = db_exec(
        "INSERT INTO " + bill +
            " (tran_no, tran_date, sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, tot_qty, color, rate,"
            " gross_wt, net_wt, avg_wt, carton_size, size, article, detail, source, destination, asn,"
            " dc_code, dc_name, pack_format, party_po_date, inv_no, inv_date, no_cartons, total_cartoon,"
            " st_no, fin_no, tot_no, carton_no)"
            " SELECT h.tran_no, h.tran_date, d.sku, d.track_code, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl,"
            " d.fs, d.tot_pc, d.color, d.rate, d.gross_wt, d.net_wt, d.avg_wt, h.carton_size, d.size,"
            " d.article, d.detail, h.source, h.destination, h.asn, h.dc_code, h.dc_name, h.pack_format,"
            " h.party_date, h.inv_no, h.inv_date, h.no_cartons, CAST(d.total_cartoon AS CHAR), d.st_no,"
            " d.fin_no, d.tot_no,"
            " CASE WHEN d.st_no = 0 AND d.fin_no = 0 THEN d.carton_no ELSE CAST(c.carton AS CHAR) END"
            " FROM (WITH RECURSIVE cartons (line_id, carton, last_carton) AS ("
            "   SELECT id, st_no, fin_no FROM " + d +
            "   WHERE tran_no = ? AND tot_pc > 0 AND fin_no >= st_no"
            "   UNION ALL"
            "   SELECT line_id, carton + 1, last_carton FROM cartons WHERE carton < last_carton)"
            " SELECT line_id, carton FROM cartons) c"
            " JOIN " + d + " d ON d.id = c.line_id"
            " JOIN " + h + " h ON h.tran_no = d.tran_no"
            " ORDER BY d.id, c.carton",
        {tran_no});
    // staged counts carton rows, not lines. A line with st_no 3 and fin_no 5 gives cartons 3, 4
    // and 5, three rows, while st_no and fin_no both 0 give one row labelled with the line's
    // carton_no.
    if (staged == 0)
        return 0;

    // The party of the lowest-id header row with this number; 0 when no header row is found.
    const auto header = db_first("SELECT party_id FROM " + h + " WHERE tran_no = ? ORDER BY id LIMIT 1", {tran_no});
    stage_sku_details(false);
    stage_document_blocks(company_code, DocumentParty::Buyer, header ? static_cast<int>(header->integer(0)) : 0);
    return staged;
}
