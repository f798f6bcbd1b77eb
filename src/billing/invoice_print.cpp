#include "billing/invoice_print.h"

#include "billing/invoice_amounts.h"
#include "billing/invoice_import.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/amount_words.h"
#include "core/print/report.h"
#include "core/print/stage_invoice_lines.h"
#include "core/print/stagers.h"
#include "core/print/staging.h"

#include <vector>

namespace {

// The totals block as the screen shows it, from the stored lines.
void stage_totals(const QString& bill, int invoice_no, const QString& freight, const QString& packing_charges)
{
    std::vector<InvoiceLine> lines;
    for (const Row& r : db_select("SELECT tot_pc, rate, gst, cgst_p, sgst_p FROM " + table_name("inv_det") +
                                      " WHERE tran_no = ? ORDER BY id",
                                  {invoice_no}))
        lines.push_back(stored_invoice_line(r.text("tot_pc"), r.text("rate"), r.text("gst"), r.text("cgst_p"),
                                            r.text("sgst_p")));
    const InvoiceTotals t = invoice_totals(lines, freight, packing_charges);
    db_exec("UPDATE " + bill +
                " SET gst_cap = ?, net_cap = ?, taxable_amt = ?, gst_amt = ?, freight = ?, pack_charges = ?,"
                " net_amt = ?",
            {amount_in_words(t.total_gst / 100.0), amount_in_words(t.net / 100.0), paise_decimal(t.taxable),
             paise_decimal(t.total_gst), paise_decimal(t.freight), paise_decimal(t.packing),
             paise_decimal(t.net)});
}

// Cartons of all the invoice's packing lists; DC of the lowest-numbered one.
void stage_packing_lists(const QString& bill, int invoice_no)
{
    const Rows lists = db_select("SELECT h.no_cartons, h.dc_code, h.dc_name FROM " + table_name("pack_master") + " h WHERE " +
                                     packing_lists_of_invoice() + " ORDER BY h.tran_no",
                                 {invoice_no});
    if (lists.empty())
        return;
    qint64 cartons = 0;
    for (const Row& list : lists)
        cartons += read_fixed4(list.text("no_cartons"));
    db_exec("UPDATE " + bill + " SET no_cartons = ?, dc_code = ?, dc_name = ?",
            {fixed4_text(cartons), lists.front().text("dc_code"), lists.front().text("dc_name")});
}

// The buyer PO the invoice's lines come from, with its order's PO date; lines
// of several orders print "Several" and no date. Lines stored before they
// kept their PO take the invoice header's, else the lowest packing list's.
void stage_buyer_order(const QString& bill, int invoice_no)
{
    const Rows orders = db_select("SELECT DISTINCT UPPER(TRIM(party_no)) FROM " + table_name("inv_det") +
                                      " WHERE tran_no = ? AND TRIM(party_no) <> ''",
                                  {invoice_no});
    if (orders.size() > 1) {
        db_exec("UPDATE " + bill + " SET party_po_no = 'Several', party_po_date = ''");
        return;
    }
    QString po = orders.empty() ? QString() : orders.front().text(0);
    if (po.isEmpty())
        po = db_value("SELECT party_no FROM " + table_name("inv_master") + " WHERE tran_no = ? ORDER BY id LIMIT 1",
                      {invoice_no})
                 .toString()
                 .trimmed();
    if (po.isEmpty())
        po = db_value("SELECT h.party_no FROM " + table_name("pack_master") + " h WHERE " + packing_lists_of_invoice() +
                          " ORDER BY h.tran_no LIMIT 1",
                      {invoice_no})
                 .toString()
                 .trimmed();
    const QVariant date = db_value("SELECT party_date FROM " + table_name("po_master") +
                                       " WHERE UPPER(TRIM(party_no)) = UPPER(TRIM(?)) AND TRIM(party_no) <> ''"
                                       " ORDER BY tran_no LIMIT 1",
                                   {po});
    db_exec("UPDATE " + bill + " SET party_po_no = ?, party_po_date = ?", {po, date.toString()});
}

} // namespace

void print_invoice(int invoice_no, int ship_id, const QString& freight, const QString& packing_charges)
{
    const QString bill = ensure_private_staging("bill");
    clear_staging();
    if (stage_invoice_lines(invoice_no) == 0) {
        message_box("Nothing to print for this invoice", "Print", Icon::Information);
        return;
    }
    stage_consignee_header(ship_id);
    stage_doc_name("Tax Invoice");
    stage_totals(bill, invoice_no, freight, packing_charges);
    stage_packing_lists(bill, invoice_no);
    stage_buyer_order(bill, invoice_no);

    const auto header = db_first("SELECT transport, document, lr_no, lr_date, tmode, e_way, pack_format "
                                 "FROM " + table_name("inv_master") + " WHERE tran_no = ? ORDER BY id LIMIT 1",
                                 {invoice_no});
    if (header)
        db_exec("UPDATE " + bill + " SET transport_mode = ?, document = ?, lr_no = ?, lr_date = ?, tmode = ?,"
                " e_way = ?, pack_format = ?",
                {header->text("transport"), header->text("document"), header->text("lr_no"),
                 header->text("lr_date"), header->text("tmode"), header->text("e_way"),
                 header->text("pack_format")});

    // Each row describes its own line: the line's description, the style's when the line has none.
    db_exec("UPDATE " + bill + " SET detail = item, description = IF(CHAR_LENGTH(item) > 0, item, description)");

    // The article code of the row's size (stored "Xl" is XL).
    db_exec("UPDATE " + bill + " b JOIN " + table_name("bomm_sku") + " k ON k.id = "
            "(SELECT MIN(id) FROM " + table_name("bomm_sku") + " WHERE track_key = UPPER(TRIM(b.track_code))) "
            "SET b.bcode = CASE UPPER(TRIM(b.size)) WHEN 'XS' THEN k.xs WHEN 'S' THEN k.s WHEN 'M' THEN k.m "
            "WHEN 'L' THEN k.l WHEN 'XL' THEN k.xl WHEN 'XXL' THEN k.xxl WHEN 'XXXL' THEN k.xxxl "
            "WHEN 'FS' THEN k.fs ELSE b.bcode END");

    run_report(report_template_path("inv"));
}
