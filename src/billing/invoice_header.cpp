#include "billing/invoice_header.h"

#include "core/data/db.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <climits>

InvoiceHeader::InvoiceHeader(const QString& number_caption, QWidget* parent) : QWidget(parent)
{
    number_label = make_label("LINV_NO", number_caption);
    tno = make_text_box("tno", 0, 90);
    tdate = named(new DateBox, "tdate");
    number_label->setBuddy(tno);  // a buddy label shows "&&" as one ampersand
    bill_to_label = make_label("Label3", "Bill To");
    bill_to_list = named(new ItemCombo, "Combo1");
    ship_to_label = make_label("Label4", "Ship To");
    shp_cmb = named(new ItemCombo, "shp_cmb");
    po_label = make_label("Label5", "Buyer Ref (PO No)");
    cmb_border = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_border");
    po_date_label = make_label("Label6", "PO Date");
    party_date = make_text_box("party_date", 0, 100);
    for (QComboBox* c : {static_cast<QComboBox*>(bill_to_list), static_cast<QComboBox*>(shp_cmb), static_cast<QComboBox*>(cmb_border)}) {
        c->setEnabled(false);
        size_combo_by_length(c, 30);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(number_label, 0, 0, 1, 2);
    grid->addWidget(tno, 1, 0);
    grid->addWidget(tdate, 1, 1);
    grid->addWidget(bill_to_label, 0, 2);
    grid->addWidget(bill_to_list, 1, 2);
    grid->addWidget(ship_to_label, 0, 3);
    grid->addWidget(shp_cmb, 1, 3);
    grid->addWidget(po_label, 0, 4);
    grid->addWidget(cmb_border, 1, 4);
    grid->addWidget(po_date_label, 0, 5);
    grid->addWidget(party_date, 1, 5);
    grid->setColumnStretch(6, 1);
}

namespace {

// The buyers with their despatch locations, "name (location)".
const MasterSource BUYERS = {"buyer", {}, "loc_name"};

} // namespace

bool InvoiceHeader::fill_party_lists()
{
    if (fill_master_box(bill_to_list, BUYERS) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return false;
    }
    fill_master_box(shp_cmb, BUYERS);
    shp_cmb->setCurrentIndex(-1);
    return true;
}

int InvoiceHeader::number() const
{
    // The whole part of the number typed, toward zero (12.7 is 12).
    const std::optional<Decimal> typed = typed_decimal(tno->text());
    if (!typed)
        return 0;
    const qlonglong whole = typed->text().section('.', 0, 0).toLongLong();
    return int(std::clamp<qlonglong>(whole, INT_MIN, INT_MAX));
}

std::optional<Row> InvoiceHeader::load(int number, bool with_po_date)
{
    const auto header = db_first("SELECT * FROM inv_master WHERE tran_no = ?", {number});
    if (!header)
        return header;
    const Rows orders = db_select("SELECT UPPER(TRIM(party_no)) AS po FROM inv_det "
                                  "WHERE tran_no = ? AND TRIM(party_no) <> '' "
                                      "GROUP BY UPPER(TRIM(party_no)) ORDER BY MIN(id)",
                                  {number});
    cmb_border->clear_items();
    for (const Row& order : orders)
        cmb_border->add_item(order.text("po"));
    const QString po = header->text("party_no");
    cmb_border->setEditText(po.trimmed().isEmpty() && !orders.empty() ? orders.front().text("po") : po);
    tdate->setText(header->text("tran_date"));
    if (with_po_date)
        party_date->setText(header->text("party_date"));
    if (!choose_master_entry(bill_to_list, BUYERS, static_cast<int>(header->integer("party_id"))))
        bill_to_list->setCurrentIndex(-1);
    if (!choose_master_entry(shp_cmb, BUYERS, static_cast<int>(header->integer("ship_id"))))
        shp_cmb->setCurrentIndex(-1);
    return header;
}

bool InvoiceHeader::several_orders() const
{
    return cmb_border->count() > 1;
}

QString InvoiceHeader::header_po() const
{
    return several_orders() ? QString() : cmb_border->currentText();
}

void InvoiceHeader::clear_fields()
{
    tdate->setText(today_text());
    cmb_border->clear_items();
    party_date->clear();
    bill_to_list->setCurrentIndex(-1);
    shp_cmb->setCurrentIndex(-1);
}
