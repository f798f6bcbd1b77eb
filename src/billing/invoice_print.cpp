#include "billing/invoice_print.h"

#include "billing/invoice_amounts.h"
#include "billing/invoice_print_store.h"
#include "core/app/globals.h"
#include "core/kit/columns.h"
#include "core/kit/dialogs.h"
#include "core/kit/numbers.h"
#include "core/print/amount_words.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "shared_store/stage_invoice_lines.h"
#include "shared_store/stagers.h"

#include <algorithm>
#include <vector>

namespace {

// The totals block as the screen shows it, from the stored lines.
InvoiceTotals stored_totals(int invoice_no, const Decimal& freight, const Decimal& packing_charges)
{
    std::vector<InvoiceLine> lines;
    for (const Row& r : invoice_line_figures(invoice_no))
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
    const Rows lists = invoice_packing_lists(invoice_no);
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

} // namespace

std::optional<ChargeRefused> charge_refused(const std::vector<InvoiceLine>& lines, const Decimal& freight,
                                            const Decimal& packing_charges)
{
    const auto largest_paise = [](const char* column) {
        return Decimal::from_stored(money_shape(column_shape(QString("bill.") + column)).max_text);
    };
    const InvoiceTotals t = invoice_totals(lines, freight, packing_charges);
    // The freight is taken first, the packing charges take what it leaves
    // (of an invoice without lines too, whose totals are all 0).
    const Decimal net_room = largest_paise("net_amt") - (t.taxable + t.total_gst);
    const Decimal freight_paise = to_paise(freight), packing_paise = to_paise(packing_charges);
    const struct {
        PrintedTotal charge;
        const char* column;
        Decimal typed;
        Decimal before;
    } charges[] = {{PrintedTotal::Freight, "freight", freight_paise, Decimal()},
                   {PrintedTotal::PackingCharges, "pack_charges", packing_paise, freight_paise}};
    for (const auto& c : charges) {
        Decimal largest = std::min(largest_paise(c.column), net_room - c.before);
        if (largest.is_negative())
            largest = Decimal();
        if (c.typed > largest)
            return ChargeRefused{c.charge, largest};
    }
    return std::nullopt;
}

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

    const auto header = invoice_transport(invoice_no);
    if (header)
        stamp({{"transport_mode", header->text("transport")},
               {"document", header->text("document")},
               {"lr_no", header->text("lr_no")},
               {"lr_date", header->text("lr_date")},
               {"tmode", header->text("tmode")},
               {"e_way", header->text("e_way")},
               {"pack_format", header->text("pack_format")}});

    stage_line_descriptions_and_codes();

    stamps.write();
    run_report(report_template_path(g_report_dir, "inv"), several_orders);
    return std::nullopt;
}
