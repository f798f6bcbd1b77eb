#include "billing/invoice_import.h"

#include "billing/invoice_import_store.h"
#include "billing/place_of_supply.h"
#include "core/data/doc_number.h"
#include "core/kit/dialogs.h"
#include "shared_store/order_lines.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// The answer of the input box as an invoice number; 0 when it is none.
int invoice_number_of(const QString& answer)
{
    static const QRegularExpression digits("^\\s*(\\d{1,5})\\s*$");
    const auto m = digits.match(answer);
    if (!m.hasMatch())
        return 0;
    const int n = m.captured(1).toInt();
    return n <= max_doc_number ? n : 0;
}

bool has_pieces(const Rows& groups)
{
    return std::any_of(groups.begin(), groups.end(), group_has_pieces);
}

// The rate of each group, in order: the order line of its job card and colour
// on the group's own buyer PO. A group without one rate is told (naming the
// order and the colour), and nothing is returned.
std::optional<QStringList> order_rates_of(const Rows& groups)
{
    QStringList jobs;
    for (const Row& g : groups)
        jobs << g.text("track_code");
    const OrderRates order_rates(jobs);
    QStringList rates;
    for (const Row& g : groups) {
        if (!group_has_pieces(g)) {  // invoices no line
            rates << QString();
            continue;
        }
        const OrderRate rate = order_rates.of(g.text("track_code"), g.text("color"), g.text("po"));
        if (const auto problem = rate_problem(rate, g.text("track_code"), g.text("color"), g.text("po"))) {
            message_box(problem->text, problem->title, Icon::Information);
            return std::nullopt;
        }
        rates << rate.rate;
    }
    return rates;
}

// Why the lists cannot make one invoice, or nullopt: an invoice has one
// consignee, so one place of supply. Every list must ship to the first
// list's ship-to party, and that party or the bill-to must have a State code.
std::optional<QString> lists_problem(int invoice_no, const Rows& lists)
{
    const Row& first = lists.front();
    for (const Row& list : lists)
        if (list.integer("ship_id") != first.integer("ship_id"))
            return QString("Packing List No. %1 ships to %2, the other Packing Lists of Invoice No. %3 ship to %4. "
                           "An Invoice has one Ship To Party. Nothing is saved.")
                .arg(list.text("tran_no"), list.text("ship_name").trimmed(), QString::number(invoice_no),
                     first.text("ship_name").trimmed());
    const PlaceOfSupply place = place_of_supply(first.integer("ship_id"), first.integer("party_id"));
    if (place.code.isEmpty())
        return QString("No State Code for %1: the Place of Supply is not known. Nothing is saved.")
            .arg(place.lacking.isEmpty() ? QString("the Ship To and Bill To Party") : place.lacking);
    return std::nullopt;
}

void tell_goods_received()
{
    message_box("Goods received quantities are recorded for this invoice", "Import", Icon::Information);
}

void refuse_no_packing_list()
{
    message_box("Please Contact Service Provide", "Zevovu ZIZ Error", Icon::Error);
}

} // namespace

bool import_invoice_from_packing_lists()
{
    const auto answer = input_box("Please Enter the Invoice No to Import from Packing List", "Load Invoice From Packing List");
    const int invoice_no = invoice_number_of(answer.value_or(QString()));
    if (invoice_no <= 0) {
        message_box("Nothing to Import", "Load Invoice From Packing List", Icon::Information);
        return false;
    }
    // The user is told of a refusal and asked whether to replace before the
    // number lock is taken; under it the import goes ahead only when the
    // invoice and its packing lists are still what the user saw, and asks
    // again otherwise.
    StoredInvoice agreed = stored_invoice(invoice_no);
    for (;;) {
        const Rows groups = packed_groups(invoice_no);
        if (!has_pieces(groups)) {
            refuse_no_packing_list();
            return false;
        }
        const auto rates = order_rates_of(groups);
        if (!rates)
            return false;
        const Rows lists = invoice_lists(invoice_no);
        if (const auto problem = lists_problem(invoice_no, lists)) {
            message_box(*problem, "Place of Supply", Icon::Information);
            return false;
        }
        const QString seen = packing_text(invoice_no, groups);
        if (agreed.received) {
            tell_goods_received();
            return false;
        }
        if (agreed.exists() &&
            !ask_yes_no(QString("Invoice No. %1 already exists. Replace it?").arg(invoice_no), "Import"))
            return false;
        const PackingImport done = replace_invoice_from_packing(invoice_no, agreed, seen, groups, *rates, lists);
        agreed = done.now;
        if (done.beyond) {
            message_box(done.beyond->text, done.beyond->title, Icon::Information);
            return false;
        }
        if (done.imported)
            break;
    }
    message_box("Invoice Prepared", "Invoice Prepared", Icon::Information);
    return true;
}
