#include "billing/invoice_header.h"

#include "billing/invoice_store.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <climits>

namespace {

// The buyers with their despatch locations, "name (location)".
const MasterSource BUYERS = {"buyer", {}, "loc_name"};

// A list of the band: shown, never chosen here.
ItemCombo* shown_list(const QString& name, ItemCombo::Mode mode = ItemCombo::Mode::PickOnly)
{
    auto* list = named(new ItemCombo(mode), name);
    list->setEnabled(false);
    size_combo_by_length(list, 30);
    return list;
}

// A party list stored in its header column, the party's id stored beside it.
Field& declare_party(ItemCombo* list, const QString& column, const QList<QAbstractButton*>& stored_by)
{
    Field& f = declare_master(list);
    if (!stored_by.isEmpty()) {
        f.set_column(column);
        f.add_buttons(stored_by);
    }
    return f;
}

} // namespace

InvoiceHeader::InvoiceHeader(Use use, const QList<QAbstractButton*>& stored_by, QWidget* parent) : QWidget(parent)
{
    const bool invoice = use == Use::Invoice;
    number_label = make_label("LINV_NO", invoice ? "Invoice No && Date" : "GRN No && Date");
    QLineEdit* number_box = make_text_box("tno", 0, 90);
    auto* date_box = named(new DateBox, "tdate");
    number_label->setBuddy(number_box);  // a buddy label shows "&&" as one ampersand
    ItemCombo* bill_to_list = shown_list("Combo1");
    ItemCombo* ship_to_list = shown_list("shp_cmb");
    ItemCombo* po_list = shown_list("cmb_border", ItemCombo::Mode::Typing);
    QLineEdit* po_date_box = make_text_box("party_date", 0, 100);

    // Column by column: each caption above its box; the number and the date
    // share one caption.
    FormBuilder form(this);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    form.add_over(number_label, {number_box, date_box});
    form.add_over(make_label("Label3", "Bill To"), {bill_to_list});
    form.add_over(make_label("Label4", "Ship To"), {ship_to_list});
    form.add_over(make_label("Label5", "Buyer Ref (PO No)"), {po_list});
    form.add_over(make_label("Label6", "PO Date"), {po_date_box});
    form.close_bands();

    if (invoice) {
        invoice_no = &declare_number(number_box, NumberKind::DocumentNumber, "Invoice No", "inv_master.tran_no",
                                     stored_by);
        date = &declare_date(date_box, "Date", stored_by);
        date->set_column("inv_master.tran_date");
        buyer_po = &declare_text(po_list, "inv_master.party_no", "Buyer Ref (PO No)", stored_by);
        po_date = &declare_date(po_date_box, "PO Date", stored_by);
        po_date->set_column("inv_master.party_date");
    } else {
        // The number of the invoice whose lines the note records: the document
        // of the screen, opened when the box is left, stored by no button.
        invoice_no = &declare_number(number_box, NumberKind::DocumentNumber, "GRN No", QString(), {});
        date = &declare_filter(date_box);  // the invoice shown: the note stores only what was accepted
        buyer_po = &declare_filter(po_list);
        po_date = &declare_filter(po_date_box);
    }
    bill_to = &declare_party(bill_to_list, "inv_master.party", stored_by);
    ship_to = &declare_party(ship_to_list, "inv_master.ship_name", stored_by);
    bill_to->set_caption("Bill To");
    ship_to->set_caption("Ship To");
}

bool InvoiceHeader::fill_party_lists()
{
    if (fill_master_box(*bill_to, BUYERS) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return false;
    }
    fill_master_box(*ship_to, BUYERS);
    ship_to->list()->setCurrentIndex(-1);
    return true;
}

int InvoiceHeader::number() const
{
    // The whole part of the number typed, toward zero (12.7 is 12).
    const std::optional<QString> typed = invoice_no->number_text();
    if (!typed)
        return 0;
    const qlonglong whole = typed->section('.', 0, 0).toLongLong();
    return int(std::clamp<qlonglong>(whole, INT_MIN, INT_MAX));
}

std::optional<Row> InvoiceHeader::load(int number, bool with_po_date)
{
    const auto header = invoice_header(number);
    if (!header)
        return header;
    const QStringList orders = invoice_orders(number);
    ItemCombo* po_list = buyer_po->list();
    po_list->clear_items();
    for (const QString& order : orders)
        po_list->add_item(order);
    const QString po = header->text("party_no");
    po_list->setEditText(po.trimmed().isEmpty() && !orders.empty() ? orders.front() : po);
    date->set_text(header->text("tran_date"));
    if (with_po_date)
        po_date->set_text(header->text("party_date"));
    if (!choose_master_entry(*bill_to, BUYERS, static_cast<int>(header->integer("party_id"))))
        bill_to->list()->setCurrentIndex(-1);
    if (!choose_master_entry(*ship_to, BUYERS, static_cast<int>(header->integer("ship_id"))))
        ship_to->list()->setCurrentIndex(-1);
    return header;
}

bool InvoiceHeader::several_orders() const
{
    return buyer_po->list()->count() > 1;
}

QString InvoiceHeader::header_po() const
{
    return several_orders() ? QString() : buyer_po->text();
}

void InvoiceHeader::clear_fields()
{
    date->set_text(today_text());
    buyer_po->list()->clear_items();
    po_date->clear();
    bill_to->list()->setCurrentIndex(-1);
    ship_to->list()->setCurrentIndex(-1);
}
