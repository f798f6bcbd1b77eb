#include "stores/goods_rcv.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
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
#include "stores/goods_rcv_store.h"
#include "stores/stores_form.h"
#include "shared_store/master_lists.h"

#include <QCalendarWidget>
#include <QFrame>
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
    {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Rate},
    {"Amt", GridColumn::KEEP_WIDTH, "amt", CellFormat::Amount},
    {"Del Date", 0, "date"},
    {"Remark", 4500, "remark"},
    {"Bill", GridColumn::KEEP_WIDTH, "color"},
    {"", GridColumn::KEEP_WIDTH, {}},
};
// The grid column showing the line's `source` column.
int line_column(const QString& source)
{
    for (int c = 0; c < LINE_COLUMNS.size(); ++c)
        if (LINE_COLUMNS[c].source == source)
            return c;
    return -1;
}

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

goods_rcv::goods_rcv(const HandOver& set) : StockEntry(receipt_setup(), set, OwnForm{})
{
    // The mode of the command that opened the screen, kept while it is open.
    doc_mode_ = set.doc_mode;
    misc_ = set.misc_inward && mode_letter() == 'T';

    QVBoxLayout* form = start_form();
    // Header: number, date, supplier, type
    std::unique_ptr<FormBuilder> header = add_header(form);
    auto* type_box = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    size_combo_by_length(type_box, 20);
    header->add_over(make_label("Label3", "Type"), {type_box});
    header->close_bands();
    type_box->set_master("Type");
    // The header keeps the type as typed, and as a number in party_no.
    type_ = &declare_master(type_box);
    type_->set_column(master_table() + ".user_time");

    form->addWidget(build_line_frame());
    add_grid(form);
    form->addLayout(build_correction_panel());
    connect_events();
}

// Job card, item, unit, the received-quantity frame, net quantity, rate, amount, remark.
QWidget* goods_rcv::build_line_frame()
{
    make_line_boxes();
    // The net quantity is worked out, never negative.
    quantity_->set_caption("Net Qty");
    quantity_->set_number(NumberKind::Quantity, Negative::Refused);
    auto* amount_box = amount_->widget<QLineEdit>();
    amount_box->setReadOnly(true);
    amount_box->setFocusPolicy(Qt::NoFocus);
    item_note_ = make_label("lorder", {});  // the ordered quantity of the chosen item

    // The quantity received is kept in net_qty and the net quantity in qty.
    auto* received_frame = named(new QFrame, "lframe");
    received_frame->setFrameShape(QFrame::Box);
    FormBuilder received(received_frame);
    received.layout()->setContentsMargins(4, 2, 4, 2);
    const QString lines = detail_table() + ".";
    received_ = &declare_number(make_text_box("mqty", 0, 80), NumberKind::Quantity, "Qty Received",
                                lines + "net_qty", {});
    lshort_ = &declare_number(make_text_box("lno", 0, 60), NumberKind::Percentage, "L-short", lines + "lshort", {});
    shrinkage_ = &declare_number(make_text_box("sperc", 0, 60), NumberKind::Percentage, "Shrinkage %",
                                 lines + "shrinkage", {});
    received.add_over(make_label("Label7", "Qty Received"), {received_->box()});
    received.add_over(make_label("Label8", "L-short"), {lshort_->box()});
    received.add_over(make_label("Label9", "Shrinkage % (If Any)"), {shrinkage_->box()});

    // Two bands, so that the line fits the width of the desktop: what is
    // received, then what it comes to.
    auto* line = named(new QFrame, "Frame2");
    line->setFrameShape(QFrame::StyledPanel);
    FormBuilder band(line);
    band.add_over(make_label("Label4", "PO/Job  Ref No"), {job_card_->box()});
    band.add_over(make_label("Label5", "Item Name"), {item_->box()}, item_note_);
    band.add_over(make_label("Label6", "Unit"), {unit_->box()});
    band.add_over(nullptr, {received_frame});
    // Trims are received as counted: no L-short, no shrinkage.
    received_frame->setHidden(mode_letter() == 'T');
    const int second = 3;
    band.add_over(make_label("Label10", "Net Qty"), {quantity_->box()}, nullptr, second);
    band.add_over(make_label("Label11", "Rate"), {rate_->box()}, nullptr, second);
    band.add_over(make_label("Label12", "Amount"), {amount_->box()}, nullptr, second);
    band.add_over(make_label("Label13", "Remark (If Any)"), {remark_->box()}, nullptr, second);
    band.add_over(nullptr, {add_button_}, nullptr, second);
    band.close_bands();
    return line;
}

// The correction of a stored line, then Save, Print and Exit.
QHBoxLayout* goods_rcv::build_correction_panel()
{
    auto* bottom = new QHBoxLayout;
    auto* new_remark_box = make_text_box("new_remark", 255, 200);
    auto* new_rate_box = make_text_box("new_Rate", 0, 70);
    auto* bill_box = make_text_box("txt_bill", 255, 160);
    update_remark_button_ = make_button("Command3", "Update Remark");
    for (QWidget* w : std::initializer_list<QWidget*>{make_label("Label14", "Remark"), new_remark_box,
                                                     make_label("Label15", "Rate"), new_rate_box,
                                                     make_label("Label16", "Bill Details"), bill_box,
                                                     update_remark_button_})
        bottom->addWidget(w);
    bottom->addLayout(save_print_exit_bar());
    const QString lines = detail_table() + ".";
    new_remark_ = &declare_text(new_remark_box, lines + "remark", "Remark", {update_remark_button_});
    new_rate_ = &declare_number(new_rate_box, NumberKind::Rate, "Rate", lines + "rate", {update_remark_button_});
    bill_ = &declare_text(bill_box, lines + "color", "Bill Details", {update_remark_button_});
    return bottom;
}

void goods_rcv::connect_events()
{
    connect_entry_events();
    type_->add_buttons({add_button_, save_button_});
    for (Field* received : {received_, lshort_, shrinkage_})
        received->add_buttons({add_button_});
    // Enter moves along the entry; the shrinkage box is reached with the mouse.
    for (Field* f : {number_, date_, party_, job_card_, item_, received_, lshort_, quantity_, rate_, remark_})
        chain_->add(*f);
    chain_->add(add_button_);

    // The lists open on a key (F4, Alt+Down) or a click, never on getting the
    // focus: the keys then go to the list's text.
    on_focus_out(*party_, [this] { supplier_chosen(); });
    on_focus_out(*job_card_, [this] { job_card_chosen(); });
    for (Field* f : {received_, lshort_, shrinkage_})
        connect(f->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recalc_net_qty(); });
    connect(print_button_, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(update_remark_button_, &QPushButton::clicked, this, guarded([this] { update_remark(); }));
    connect(lines_grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { run_guarded([&] { copy_row_to_panel(current.row()); }); });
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
        type_->list()->clearEditText();  // a type typed for the last receipt
        return true;
    }
    if (fill_combo(*type_, process_types()) == 0) {
        message_box("Please Define Process", "Process Not Defined", Icon::Information);
        return false;
    }
    return true;
}

bool goods_rcv::process_listed() const
{
    return type_->list()->count() > 0;
}

// A stored receipt shows the type (process) it was saved with and the job
// cards of its supplier; a new receipt under a typed number starts with
// neither chosen.
void goods_rcv::header_shown(const std::optional<Row>& header)
{
    const QString type = header ? header->text("user_time") : QString();
    ItemCombo* types = type_->list();
    const int stored = types->find_entry(type);
    types->setCurrentIndex(stored);
    if (stored < 0)
        types->setEditText(type);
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
    const int supplier = party_->current_id();
    if (supplier == jobs_supplier_)
        return;  // the job card the user chose stays chosen
    jobs_supplier_ = supplier;
    if (supplier <= 0) {
        // No supplier: every job card again, as the screen opens.
        fill_job_card_box(*job_card_);
        job_card_chosen();
        return;
    }
    const FamilyMember* orders = family_member(order_stem());
    const auto matches = [supplier, orders](const QString& typed) {
        if (!orders)
            return Rows{};
        return supplier_job_cards(orders->lines, supplier, typed, JOB_CARD_MATCHES);
    };
    const int listed = fill_combo(*job_card_, matches({}), "track_code", {});
    refill_as_typed(*job_card_, [job_cards = job_card_, matches](const QString& typed) {
        fill_combo(*job_cards, matches(typed), "track_code", {});
    });
    if (listed == 0 && tell)
        message_box("No Po found", "Po not found", Icon::Information);
    job_card_chosen();  // the job card left the list: its items go too
}

// The items ordered for the chosen job card, from every supplier's orders;
// with no job card, the item master as the screen opens with.
void goods_rcv::job_card_chosen()
{
    const QString job = job_card_->text().trimmed();
    // Leaving the box on the job card whose items are listed changes nothing:
    // the item the user chose stays chosen (after Add, for the next line).
    if (job.compare(items_job_, Qt::CaseInsensitive) == 0)
        return;
    // In the misc inward mode the item list stays the whole trim master.
    if (misc_)
        return;
    items_job_ = job;
    unit_->clear();
    item_note_->clear();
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
    item_->clear();
}

// ---------------------------------------------------------------- entry

void goods_rcv::recalc_net_qty()
{
    // Worked out exactly and shown as the line stores it.
    quantity_->set_text(worked_out_text(
        [this] { return net_receipt_qty(received_->number(), lshort_->number(), shrinkage_->number()); },
        quantity_->column()));
}

// Qty Received, L-short and Shrinkage % stay for the next line, never for the
// next receipt; nor does the correction panel. The job card and item lists
// are the supplier's and the job card's again.
void goods_rcv::blank_line_entry()
{
    for (Field* box : {received_, lshort_, shrinkage_, new_remark_, new_rate_, bill_})
        box->clear();
    StockEntry::blank_line_entry();  // after the received quantity: the net quantity it worked out goes too
    job_card_chosen();
}

// The supplier, and in the dyeing and printing receipts the process, are the
// user's choice.
std::optional<Refusal> goods_rcv::header_refusal() const
{
    if (auto r = refuse_unlisted_among({party_, type_}))
        return r;
    if (auto r = refuse_blank(*party_))
        return r;
    return process_listed() ? refuse_blank(*type_) : std::nullopt;
}

// The header keeps the type twice: as typed (a box Save stores) and as a number.
Columns goods_rcv::header_columns() const
{
    Columns header = StockEntry::header_columns();
    set_column_value(header, "party_no", number_text(type_->text()));
    return header;
}


// ---------------------------------------------------------------- correction panel

// The remark and rate of the line of the row, as stored; an empty row has none.
void goods_rcv::copy_row_to_panel(int row)
{
    if (row < 1)
        return;
    const int id = lines_grid_->id_at(row);
    // Stamped before it is read: a change in between refuses the correction
    // rather than being overwritten.
    line_stamp_ = id > 0 ? receipt_line_stamp(detail_table(), id) : RowStamp();
    const std::optional<Row> line = id > 0 ? receipt_line(detail_table(), id) : std::nullopt;
    new_remark_->set_text(line ? line->text("remark") : QString());
    if (line)
        new_rate_->set_number(line->decimal("rate"));
    else
        new_rate_->clear();
}

// Rewrites the remark, rate and bill details of the line of the current row;
// the amount follows the new rate.
void goods_rcv::update_remark()
{
    const int row = lines_grid_->currentRow();
    const int id = row >= 1 ? lines_grid_->id_at(row) : 0;
    if (numbers_refused(update_remark_button_) || id <= 0)
        return;
    const LineCorrection done =
        correct_receipt_line(detail_table(), id, new_remark_->text(), new_rate_->value(), bill_->text(),
                             line_stamp_.key().toInt() == id ? line_stamp_ : RowStamp());
    line_stamp_ = done.stored;
    lines_grid_->set_text(row, line_column("remark"), new_remark_->text());
    lines_grid_->set_text(row, line_column("color"), bill_->text());
    lines_grid_->set_figure(row, line_column("rate"), new_rate_->number(), CellFormat::Rate);
    lines_grid_->set_figure(row, line_column("amt"), done.amount, CellFormat::Amount);
    tell_if_affected(done.rows, "Updated", "Confirm Updation");
    lines_grid_->setFocus(Qt::OtherFocusReason);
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
    refresh_bom_fabrics(detail_table(), printed);
    clear_staging();
    if (stage_order_lines(g_company_code, printed, master_table(), detail_table()) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    stage_doc_name("Goods Receipt challan");
    run_report(report_template_path(g_report_dir, doc_mode_));
}
