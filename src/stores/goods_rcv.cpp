#include "stores/goods_rcv.h"

#include "core/data/identifier.h"
#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/db.h"
#include "shared_store/order_family.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lines grid: 15 columns, the line id in column 1.
const QList<GridColumn> LINE_COLUMNS = {
    {"Sno", 800, {}, CellFormat::Serial},
    {"ID", 800, "id"},
    {"job No", 1500, "sku"},
    {"Item", 3500, "item"},
    {"Unit", GridColumn::KEEP_WIDTH, "unit"},
    {"Qty Rec", GridColumn::KEEP_WIDTH, "net_qty", CellFormat::Number},
    {"l_short", GridColumn::KEEP_WIDTH, "lshort", CellFormat::Number},
    {"Shrinkage", GridColumn::KEEP_WIDTH, "shrinkage", CellFormat::Number},
    {"Net Qty", GridColumn::KEEP_WIDTH, "qty", CellFormat::Number},
    {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Number},
    {"Amt", GridColumn::KEEP_WIDTH, "amt", CellFormat::Amount},
    {"Del Date", 0, "date"},
    {"Remark", 4500, "remark"},
    {"Bill", GridColumn::KEEP_WIDTH, "color"},
    {"", GridColumn::KEEP_WIDTH, {}},
};
constexpr int RATE_COL = 9;
constexpr int AMT_COL = 10;
constexpr int REMARK_COL = 12;
constexpr int BILL_COL = 13;

StockEntry::Setup receipt_setup()
{
    StockEntry::Setup s;
    s.name = "goods_rcv";
    s.design_caption = "Goods Receive Module";
    s.number_caption = "Inward Entry No  Date";
    s.party_caption = "Supplier";
    s.party_from_list = true;  // the header stores the supplier's id
    s.item_missing_text = "item not Found";
    s.item_missing_title = "Item Not Defined";
    s.grid_columns = LINE_COLUMNS;
    return s;
}

} // namespace

Decimal net_receipt_qty(const Decimal& received, const Decimal& lshort, const Decimal& shrinkage)
{
    const Decimal hundredth = *Decimal::from_text("0.01");
    Decimal m = received;
    if (!shrinkage.is_zero())
        m = m - shrinkage * m * hundredth;
    if (lshort.is_zero() || lshort == Decimal(100))
        return m;
    return m - (Decimal(100) - lshort) * m * hundredth;
}

goods_rcv::goods_rcv() : StockEntry(receipt_setup(), OwnForm{})
{
    // The mode of the command that opened the screen, kept while it is open.
    doc_mode_ = g_doc_mode;
    misc_ = g_misc_inward && mode_letter() == 'T';

    QVBoxLayout* form = start_form();
    // Header: number, date, supplier, type
    QGridLayout* header = add_header(form, 1);
    type_label = make_label("Label3", "Type");
    cmb_order = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    size_combo_by_length(cmb_order, 20);
    cmb_order->set_master("Type");
    header->addWidget(type_label, 0, 2);
    header->addWidget(cmb_order, 1, 2);

    form->addWidget(build_line_frame());
    add_grid(form);
    form->addLayout(build_correction_panel());
    connect_events();
}

// Job card, item, unit, the received-quantity frame, net quantity, rate, amount, remark.
QWidget* goods_rcv::build_line_frame()
{
    auto* line = named(new QFrame, "Frame2");
    line->setFrameShape(QFrame::StyledPanel);
    auto* l = new QGridLayout(line);
    job_card_label = make_label("Label4", "PO/Job  Ref No");
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(cmb_style, 14);
    item_label = make_label("Label5", "Item Name");
    cmb_item = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
    size_combo_by_length(cmb_item, 30);
    lorder = make_label("lorder", {});
    item_note = lorder;
    unit_label = make_label("Label6", "Unit");
    txt_unit = make_text_box("txt_unit", 0, 70);

    received_frame = named(new QFrame, "lframe");
    received_frame->setFrameShape(QFrame::Box);
    auto* lf = new QGridLayout(received_frame);
    lf->setContentsMargins(4, 2, 4, 2);
    received_label = make_label("Label7", "Qty Received");
    mqty = make_text_box("mqty", 0, 80);
    lshort_label = make_label("Label8", "L-short");
    lno = make_text_box("lno", 0, 60);
    shrinkage_label = make_label("Label9", "Shrinkage % (If Any)");
    sperc = make_text_box("sperc", 0, 60);
    lf->addWidget(received_label, 0, 0);
    lf->addWidget(mqty, 1, 0);
    lf->addWidget(lshort_label, 0, 1);
    lf->addWidget(lno, 1, 1);
    lf->addWidget(shrinkage_label, 0, 2);
    lf->addWidget(sperc, 1, 2);

    net_qty_label = make_label("Label10", "Net Qty");
    qty = make_text_box("qty", 0, 90);
    rate_label = make_label("Label11", "Rate");
    rate = make_text_box("rate", 0, 70);
    amount_label = make_label("Label12", "Amount");
    txt_amt = make_text_box("txt_amt", 0, 100);
    txt_amt->setReadOnly(true);
    txt_amt->setFocusPolicy(Qt::NoFocus);
    remark_label = make_label("Label13", "Remark (If Any)");
    txt_remark = make_text_box("txt_remark", 255, 200);
    okk = make_button("okk", "&Add");

    // Two bands, so that the line fits the width of the desktop: what is
    // received, then what it comes to.
    int c = 0;
    int top = 0;
    auto column = [&](QLabel* caption, QWidget* box, QWidget* under = nullptr) {
        l->addWidget(caption, top, c);
        l->addWidget(box, top + 1, c);
        if (under)
            l->addWidget(under, top + 2, c);
        ++c;
    };
    column(job_card_label, cmb_style);
    column(item_label, cmb_item, lorder);
    column(unit_label, txt_unit);
    l->addWidget(received_frame, 0, c++, 3, 1);
    const int columns = c;
    c = 0;
    top = 3;
    column(net_qty_label, qty);
    column(rate_label, rate);
    column(amount_label, txt_amt);
    column(remark_label, txt_remark);
    l->addWidget(okk, top + 1, c++);
    l->setColumnStretch(qMax(c, columns), 1);
    return line;
}

// The correction of a stored line, then Save, Print and Exit.
QHBoxLayout* goods_rcv::build_correction_panel()
{
    auto* bottom = new QHBoxLayout;
    new_remark_label = make_label("Label14", "Remark");
    new_remark = make_text_box("new_remark", 255, 200);
    new_rate_label = make_label("Label15", "Rate");
    new_Rate = make_text_box("new_Rate", 0, 70);
    bill_label = make_label("Label16", "Bill Details");
    txt_bill = make_text_box("txt_bill", 255, 160);
    update_remark_button = make_button("Command3", "Update Remark");
    for (QWidget* w : std::initializer_list<QWidget*>{new_remark_label, new_remark, new_rate_label, new_Rate,
                                                     bill_label, txt_bill, update_remark_button})
        bottom->addWidget(w);
    bottom->addLayout(save_print_exit_bar());
    return bottom;
}

void goods_rcv::connect_events()
{
    connect_entry_events();
    // Enter moves along the entry; the shrinkage box is reached with the mouse.
    chain->add(tno).add(tdate).add(party_list).add(cmb_style).add(cmb_item).add(mqty).add(lno).add(qty).add(rate)
        .add(txt_remark).add(okk);

    // The lists open on a key (F4, Alt+Down) or a click, never on getting the
    // focus: the keys then go to the list's text.
    on_focus_out(party_list, [this] { supplier_chosen(); });
    on_focus_out(cmb_style, [this] { job_card_chosen(); });
    for (QLineEdit* e : {mqty, lno, sperc})
        connect(e, &QLineEdit::textChanged, this, [this] { recalc_net_qty(); });
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    // The quantity received is kept in net_qty and the net quantity in qty.
    const QString lines = detail_table() + ".";
    received_field_ = &declare_number(mqty, NumberKind::Quantity, "Qty Received", lines + "net_qty", {okk});
    lshort_field_ = &declare_number(lno, NumberKind::Percentage, "L-short", lines + "lshort", {okk});
    shrinkage_field_ = &declare_number(sperc, NumberKind::Percentage, "Shrinkage %", lines + "shrinkage", {okk});
    declare_number(qty, NumberKind::Quantity, "Net Qty", lines + "qty", {okk});
    declare_text(new_remark, lines + "remark", "Remark", {update_remark_button});
    new_rate_field_ = &declare_number(new_Rate, NumberKind::Rate, "Rate", lines + "rate", {update_remark_button});
    declare_text(txt_bill, lines + "color", "Bill Details", {update_remark_button});
    connect(update_remark_button, &QPushButton::clicked, this, guarded([this] { update_remark(); }));
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { copy_row_to_panel(current.row()); });
}

// ---------------------------------------------------------------- mode

bool goods_rcv::tables_fit() const
{
    const FamilyMember* member = family_member(master_table());
    return member && member->group == FamilyGroup::Receipt && family_member(detail_table()) == member;
}

QString goods_rcv::mode_caption() const
{
    switch (mode_letter().unicode()) {
    case 'G': return "Fabric Inward Module";
    case 'T': return "Trims and Accessories Inward Module";
    case 'D': return "Dyed Cloth Inward Module";
    case 'P': return "Printed Cloth Inward Module";
    default: return "Goods Receive Module";
    }
}

// The orders a receipt of this mode is received against.
QString goods_rcv::order_stem() const
{
    switch (mode_letter().unicode()) {
    case 'G': return "grey_po";
    case 'T': return misc_ ? "grey_iss" : "trim_po";
    case 'D': return "dye_po";
    case 'P': return "print_po";
    default: return {};
    }
}

// ---------------------------------------------------------------- loading

// The process types of the dyeing and printing receipts.
bool goods_rcv::fill_more_lists()
{
    // The job card and item lists were filled afresh: every job card, the item master.
    jobs_supplier_ = 0;
    items_job_.clear();
    const QString header = master_table().toUpper();
    if (header != "DYE_REC_MASTER" && header != "PRINT_REC_MASTER") {
        cmb_order->clearEditText();  // a type typed for the last receipt
        return true;
    }
    if (fill_combo_from(cmb_order, "SELECT id, name FROM print_type ORDER BY id") == 0) {
        message_box("Please Define Process", "Process Not Defined", Icon::Information);
        return false;
    }
    return true;
}

// The whole item master of the mode: no ordered quantity until a job card is chosen.
QString goods_rcv::item_note_column() const
{
    return "0";
}

bool goods_rcv::process_listed() const
{
    return cmb_order->count() > 0;
}

// A stored receipt shows the type (process) it was saved with and the job
// cards of its supplier; a new receipt under a typed number starts with
// neither chosen.
void goods_rcv::header_shown(const std::optional<Row>& header)
{
    const QString type = header ? header->text("user_time") : QString();
    const int stored = cmb_order->find_entry(type);
    cmb_order->setCurrentIndex(stored);
    if (stored < 0)
        cmb_order->setEditText(type);
    supplier_chosen(false);
}

// ---------------------------------------------------------------- the selection road

// The job cards of the chosen supplier's order lines, repeated ones included,
// in job card order: the first ones, then those beginning with what the user
// types. The box never holds every job card of the supplier's year: the lines
// carry their order's supplier, and are read along (party_id, track_key) from
// the typed prefix, stopping at the last entry the drop-down shows.
void goods_rcv::supplier_chosen(bool tell)
{
    const int supplier = party_list->current_id();
    if (supplier == jobs_supplier_)
        return;  // the job card the user chose stays chosen
    jobs_supplier_ = supplier;
    if (supplier <= 0) {
        // No supplier: every job card again, as the screen opens.
        fill_job_card_box(cmb_style);
        job_card_chosen();
        return;
    }
    const FamilyMember* orders = family_member(order_stem());
    const auto matches = [supplier, orders](const QString& typed) {
        if (supplier <= 0 || !orders)
            return Rows{};
        const QString lines = table_name(orders->lines);
        const QString prefix = like_escaped(typed.trimmed().toUpper());
        Rows rows = db_select("SELECT track_code FROM " + quoted_identifier(lines) + " FORCE INDEX (" + lines +
                                  "_party_job) WHERE party_id = ? AND track_key LIKE CONCAT(?, '%') AND tran_no > 0 "
                                  "ORDER BY track_key, id LIMIT " + QString::number(JOB_CARD_MATCHES),
                              {supplier, prefix});
        const int more = JOB_CARD_MATCHES - int(rows.size());
        if (prefix.isEmpty() || more <= 0)
            return rows;
        // Then the job cards that contain the text but do not begin with it.
        for (Row& r : db_select("SELECT track_code FROM " + quoted_identifier(lines) + " FORCE INDEX (" + lines +
                                    "_party_job) WHERE party_id = ? AND track_key LIKE CONCAT('%', ?, '%') AND "
                                    "track_key NOT LIKE CONCAT(?, '%') AND tran_no > 0 ORDER BY track_key, id LIMIT " +
                                    QString::number(more),
                                {supplier, prefix, prefix}))
            rows.push_back(std::move(r));
        return rows;
    };
    const int listed = fill_combo(cmb_style, matches({}), "track_code", {});
    refill_as_typed(cmb_style, [this, matches](const QString& typed) {
        fill_combo(cmb_style, matches(typed), "track_code", {});
    });
    if (listed == 0 && tell)
        message_box("No Po found", "Po not found", Icon::Information);
    job_card_chosen();  // the job card left the list: its items go too
}

// The items ordered for the chosen job card, from every supplier's orders;
// with no job card, the item master as the screen opens with.
void goods_rcv::job_card_chosen()
{
    const QString job = cmb_style->current_text().trimmed();
    // Leaving the box on the job card whose items are listed changes nothing:
    // the item the user chose stays chosen (after Add, for the next line).
    if (job.compare(items_job_, Qt::CaseInsensitive) == 0)
        return;
    // In the misc inward mode the item list stays the whole trim master.
    if (misc_)
        return;
    items_job_ = job;
    txt_unit->clear();
    item_note->clear();
    if (job.isEmpty()) {
        fill_items();
        return;
    }
    const FamilyMember* orders = family_member(order_stem());
    Rows lines;
    if (orders) {
        FamilyFilter filter;
        filter.track_code = job;
        lines = read_family_joined(*orders, filter);
    }
    clear_items();
    if (lines.empty()) {
        message_box("No item found", "item not found", Icon::Information);
        return;
    }
    for (const Row& r : lines)
        add_item(r.text("item"), int(r.integer("item_id")), r.text("unit"), format_quantity(r.decimal("tot_qty")));
    cmb_item->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- entry

void goods_rcv::recalc_net_qty()
{
    // Worked out exactly and shown as the line stores it.
    qty->setText(worked_out_text(
        [this] {
            return net_receipt_qty(received_field_->number(), lshort_field_->number(), shrinkage_field_->number());
        },
        qty_field->column()));
}

// Qty Received, L-short and Shrinkage % stay for the next line, never for the
// next receipt; nor does the correction panel. The job card and item lists
// are the supplier's and the job card's again.
void goods_rcv::blank_line_entry()
{
    for (QLineEdit* e : {mqty, lno, sperc, new_remark, new_Rate, txt_bill})
        e->clear();
    StockEntry::blank_line_entry();  // after the received quantity: the net quantity it worked out goes too
    job_card_chosen();
}

// The supplier, and in the dyeing and printing receipts the process, are the
// user's choice.
std::optional<Refusal> goods_rcv::header_refusal() const
{
    if (auto r = refuse_unlisted_among({party_list, cmb_order}))
        return r;
    if (auto r = refuse_blank(party_list))
        return r;
    return process_listed() ? refuse_blank(cmb_order) : std::nullopt;
}

// The header keeps the type twice: as a number and as typed.
Columns goods_rcv::header_columns() const
{
    const QString type = cmb_order->current_text();
    return {
        {"tran_date", tdate->text()},
        {"party_no", number_text(type)},
        {"party", party_list->current_text()},
        {"party_id", party_list->current_id()},
        {"user_time", type},
    };
}

// The quantity received, L-short and shrinkage are boxes Add stores.
Columns goods_rcv::more_line_columns()
{
    return {
        {"sku", cmb_style->current_text()},
        {"track_code", cmb_style->current_text()},
    };
}

// ---------------------------------------------------------------- correction panel

void goods_rcv::copy_row_to_panel(int row)
{
    if (row < 1)
        return;
    new_remark->setText(g->text(row, REMARK_COL));
    // A line's rate as stored; an empty row has none.
    new_Rate->setText(g->id_at(row) > 0 ? g->figure(row, RATE_COL).text() : QString());
}

// Rewrites the remark, rate and bill details of the line of the current row;
// the amount follows the new rate.
void goods_rcv::update_remark()
{
    const int row = g->currentRow();
    const int id = row >= 1 ? g->id_at(row) : 0;
    if (numbers_refused(update_remark_button) || id <= 0)
        return;
    const QString line_table = table_name(detail_table());
    // The rate bound as text goes through a DECIMAL, so the server works the
    // amount out exactly (a text in arithmetic would be a double).
    const QVariant new_rate = new_rate_field_->value();
    const int rows = db_exec("UPDATE " + quoted_identifier(line_table) + " SET remark = ?, rate = ?, color = ?, "
                             "amt = qty * CAST(? AS DECIMAL(38,10)) WHERE id = ?",
                             {new_remark->text(), new_rate, txt_bill->text(), new_rate, id});
    g->set_text(row, REMARK_COL, new_remark->text());
    g->set_text(row, BILL_COL, txt_bill->text());
    g->set_figure(row, RATE_COL, new_rate_field_->number(), CellFormat::Number);
    const Decimal amount =
        Decimal::from_stored(db_value("SELECT amt FROM " + quoted_identifier(line_table) + " WHERE id = ?", {id}).toString());
    g->set_figure(row, AMT_COL, amount, CellFormat::Amount);
    tell_if_affected(rows, "Updated", "Confirm Updation");
    g->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- print

// Saves the receipt (the screen moves on to a new one) and prints its
// challan. A receipt without a line is nothing to print: nothing is stored
// and the screen stays as it is.
void goods_rcv::print()
{
    if (!entry_has_lines()) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    if (refused(header_refusal()))
        return;
    const int printed = save_header();
    if (printed == 0)
        return;
    start_next_document();
    // The unit and width of the fabrics on this receipt, refreshed on the bill of material.
    // Names compare trimmed and upper-cased through the indexed keys.
    db_exec("UPDATE bomm b JOIN fabric f ON f.name_key = b.grey_key "
            "SET b.uom = f.unit, b.width = f.width "
            "WHERE b.grey_key IN (SELECT UPPER(TRIM(item)) FROM " +
                quoted_identifier(table_name(detail_table())) + " WHERE tran_no = ?)",
            {printed});
    clear_staging();
    if (stage_order_lines(g_company_code, printed, master_table(), detail_table()) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    stage_doc_name("Goods Receipt challan");
    run_report(report_template_path(g_report_dir, doc_mode_));
}
