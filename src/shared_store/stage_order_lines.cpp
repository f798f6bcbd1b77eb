#include "shared_store/stage_order_lines.h"

#include "core/data/db.h"
#include "shared_store/stagers.h"
#include "core/print/staging.h"

#include <QStringList>

bool is_order_line_table(const QString& detail_table)
{
    // The orders and the issue challans share one line layout: the line's
    // qty is the bill of material's, tot_qty what is ordered or sent.
    static const QStringList order_tables = {"GREY_PO_DET", "TRIM_PO_DET",  "DYE_PO_DET",
                                             "PRINT_PO_DET", "GREY_ISS_DET", "TRIM_ISS_DET"};
    return order_tables.contains(detail_table.trimmed().toUpper());
}

int stage_order_lines(const QString& company_code, int tran_no, const QString& master_table, const QString& detail_table)
{
    const QString master = table_name(master_table.trimmed());
    const QString detail = table_name(detail_table.trimmed());
    const bool order_table = is_order_line_table(detail_table);
    const QString bill = ensure_private_staging("bill");

    // The header by number (the first one, should a number stand twice) joined
    // to its lines, in line id order: one statement for the whole document.
    const QString header = "(SELECT tran_no, tran_date, party_id FROM " + master +
                           " WHERE tran_no = ? ORDER BY id LIMIT 1)";
    const int staged = db_exec(
        "INSERT INTO " + bill +
            " (tran_no, tran_date, sku, track_code, item, unit, remark, date, qty, color, rate, amt" +
            QString(order_table ? ", EXT_QTY, TTOT_QTY" : "") +
            ") SELECT a.tran_no, a.tran_date, b.sku, b.track_code, b.item, b.unit, b.remark, b.date, "
            "b.qty, b.color, b.rate, b.amt" +
            QString(order_table ? ", b.ext_perc, b.tot_qty" : "") + " FROM " + header + " a JOIN " + detail +
            " b ON b.tran_no = a.tran_no ORDER BY b.id",
        {tran_no});
    if (staged == 0)
        return 0;

    const int party_id =
        db_value("SELECT party_id FROM " + master + " WHERE tran_no = ? ORDER BY id LIMIT 1", {tran_no}).toInt();
    stage_sku_details(false);
    stage_document_blocks(company_code, DocumentParty::Supplier, party_id);
    return staged;
}
