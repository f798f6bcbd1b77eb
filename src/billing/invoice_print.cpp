#include "billing/invoice_print.h"

#include "billing/invoice_amounts.h"
#include "billing/invoice_import.h"
#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/kit/columns.h"
#include "core/kit/dialogs.h"
#include "core/print/amount_words.h"
#include "core/print/report.h"
#include "shared_store/stage_invoice_lines.h"
#include "shared_store/stagers.h"
#include "core/print/staging.h"

#include <vector>

namespace {

// The totals block as the screen shows it, from the stored lines.
InvoiceTotals stored_totals(int invoice_no, const Decimal& freight, const Decimal& packing_charges)
{
    std::vector<InvoiceLine> lines;
    for (const Row& r : db_select("SELECT tot_pc, rate, gst, cgst_p, sgst_p FROM inv_det "
                                  "FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                                  {invoice_no}))
        lines.push_back(stored_invoice_line(r.decimal("tot_pc"), r.decimal("rate"), r.decimal("gst"),
                                            r.decimal("cgst_p"), r.decimal("sgst_p")));
    return invoice_totals(lines, freight, packing_charges);
}

// Each total, the column of bill it is staged in and the caption of its box.
struct TotalColumn {
    PrintedTotal total;
    const char* column;
    const char* caption;
    Decimal InvoiceTotals::*figure;
};
const TotalColumn TOTAL_COLUMNS[] = {
    {PrintedTotal::Freight, "freight", "Freight", &InvoiceTotals::freight},
    {PrintedTotal::PackingCharges, "pack_charges", "Packing Charges", &InvoiceTotals::packing},
    {PrintedTotal::TaxableAmount, "taxable_amt", "Total Taxable Amt", &InvoiceTotals::taxable},
    {PrintedTotal::TotalGst, "gst_amt", "Total GST", &InvoiceTotals::total_gst},
    {PrintedTotal::NetAmount, "net_amt", "Net Amount", &InvoiceTotals::net},
};

// The first total its column cannot hold.
std::optional<PrintedTotalRefused> total_refused(const InvoiceTotals& t)
{
    for (const TotalColumn& c : TOTAL_COLUMNS)
        if (const auto said = column_refuses_number((t.*c.figure).text(2), column_shape(QString("bill.") + c.column)))
            return PrintedTotalRefused{c.total, c.caption + *said, QString("Invalid ") + c.caption};
    return std::nullopt;
}

// The totals block, exactly, with the Total GST and the Net Amount in words.
void stage_totals(const InvoiceTotals& t)
{
    Stamp values = {{"gst_cap", amount_in_words(t.total_gst)}, {"net_cap", amount_in_words(t.net)}};
    for (const TotalColumn& c : TOTAL_COLUMNS)
        values.push_back({c.column, (t.*c.figure).text(2)});
    stamp(values);
}

// Cartons of all the invoice's packing lists; DC of the lowest-numbered one.
void stage_packing_lists(int invoice_no)
{
    const Rows lists = db_select("SELECT h.no_cartons, h.dc_code, h.dc_name FROM pack_master h WHERE " +
                                     packing_lists_of_invoice() + " ORDER BY h.tran_no",
                                 {invoice_no});
    if (lists.empty())
        return;
    // The cartons of a list are a text: its leading number counts.
    Decimal cartons;
    for (const Row& list : lists)
        cartons += leading_figure(list.text("no_cartons"));
    stamp({{"no_cartons", cartons.text()},
           {"dc_code", lists.front().text("dc_code")},
           {"dc_name", lists.front().text("dc_name")}});
}

// Each row's buyer order: the line's own PO number (lines stored before
// lines kept it take the lowest packing list's), never the invoice header's;
// its date that of the job card's line on that order, else the order's.
// Returns the heading that names the orders when the lines come from several
// ("PO-A (02/01/2027), PO-C (05/01/2027)"), else nothing.
QString stage_buyer_orders(int invoice_no)
{
    const QString bill = ensure_private_staging("bill");
    const QString list_po = db_value("SELECT TRIM(h.party_no) FROM pack_master h WHERE " +
                                         packing_lists_of_invoice() + " ORDER BY h.tran_no LIMIT 1",
                                     {invoice_no})
                                .toString();
    db_exec("UPDATE " + bill + " SET party_po_no = ? WHERE TRIM(party_po_no) = ''", {list_po});
    // A line's date is its job card's line on the order, else the order's
    // own: read once for each order the lines name (usually one), so the
    // order header is not searched again for every line.
    for (const Row& po : db_select("SELECT DISTINCT UPPER(TRIM(party_po_no)) FROM " + bill +
                                   " WHERE TRIM(party_po_no) <> ''")) {
        const QString order_date = db_value("SELECT party_date FROM po_master "
                                            "WHERE UPPER(TRIM(party_no)) = ? ORDER BY tran_no LIMIT 1",
                                            {po.text(0)})
                                       .toString();
        db_exec("UPDATE " + bill + " b SET b.party_po_date = COALESCE("
                "(SELECT IF(TRIM(d.po_date) <> '', d.po_date, m.party_date) FROM po_det d JOIN po_master "
                "m ON m.tran_no = d.tran_no WHERE d.track_key = UPPER(TRIM(b.track_code)) "
                "AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(b.party_po_no)) ORDER BY d.id LIMIT 1), ?) "
                "WHERE UPPER(TRIM(b.party_po_no)) = ?",
                {order_date, po.text(0)});
    }
    QStringList orders, seen;
    for (const Row& r : db_select("SELECT party_po_no, party_po_date FROM " + bill + " ORDER BY row_id")) {
        const QString key = r.text(0).trimmed().toUpper();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        orders << r.text(0).trimmed() + (r.text(1).isEmpty() ? QString() : " (" + r.text(1) + ")");
    }
    return orders.size() > 1 ? orders.join(", ") : QString();
}

} // namespace

std::optional<PrintedTotalRefused> print_invoice(int invoice_no, int ship_id, const Decimal& freight,
                                                 const Decimal& packing_charges)
{
    const InvoiceTotals totals = stored_totals(invoice_no, freight, packing_charges);
    if (auto refused = total_refused(totals))
        return refused;
    clear_staging();
    // Every line is staged before its blocks are stamped, and nothing in
    // between reads a stamped column: the stamps are written at once.
    HeldStamps stamps;
    if (stage_invoice_lines(g_company_code, invoice_no) == 0) {
        message_box("Nothing to print for this invoice", "Print", Icon::Information);
        return std::nullopt;
    }
    stage_consignee_header(ship_id);
    stage_doc_name("Tax Invoice");
    stage_totals(totals);
    stage_packing_lists(invoice_no);
    const QString several_orders = stage_buyer_orders(invoice_no);

    const auto header = db_first("SELECT transport, document, lr_no, lr_date, tmode, e_way, pack_format "
                                 "FROM inv_master WHERE tran_no = ? ORDER BY id LIMIT 1",
                                 {invoice_no});
    if (header)
        stamp({{"transport_mode", header->text("transport")},
               {"document", header->text("document")},
               {"lr_no", header->text("lr_no")},
               {"lr_date", header->text("lr_date")},
               {"tmode", header->text("tmode")},
               {"e_way", header->text("e_way")},
               {"pack_format", header->text("pack_format")}});

    // Each row describes its own line: the line's description, the style's
    // when the line has none; and the article code of the row's size (stored
    // "Xl" is XL), on the rows whose job card has codes.
    db_exec("UPDATE " + ensure_private_staging("bill") + " b LEFT JOIN bomm_sku k ON k.id = "
            "(SELECT MIN(id) FROM bomm_sku WHERE track_key = UPPER(TRIM(b.track_code))) "
            "SET b.detail = b.item, b.description = IF(CHAR_LENGTH(b.item) > 0, b.item, b.description), "
            "b.bcode = CASE WHEN k.id IS NULL THEN b.bcode ELSE CASE UPPER(TRIM(b.size)) WHEN 'XS' THEN k.xs "
            "WHEN 'S' THEN k.s WHEN 'M' THEN k.m WHEN 'L' THEN k.l WHEN 'XL' THEN k.xl WHEN 'XXL' THEN k.xxl "
            "WHEN 'XXXL' THEN k.xxxl WHEN 'FS' THEN k.fs ELSE b.bcode END END");

    stamps.write();
    run_report(report_template_path(g_report_dir, "inv"), several_orders);
    return std::nullopt;
}
