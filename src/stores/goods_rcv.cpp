#include "stores/goods_rcv.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/data/order_family.h"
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
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/print/report.h"
#include "core/print/stage_order_lines.h"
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
// The grid is laid out with 1000 rows when a receipt has no line yet.
constexpr int EMPTY_GRID_ROWS = 999;

// Two empty rows follow the lines.
GridFillOptions lines_grid_options()
{
    GridFillOptions options;
    options.empty_rows = 2;
    options.empty_rows_when_none = EMPTY_GRID_ROWS;
    return options;
}

QString number_text(const QString& typed)
{
    return plain_number_text(typed_number(typed));
}

// A combo box that opens its list as soon as it gets the focus. The focus
// coming back from the list itself is no new focus (focus_events.h), so the
// list does not open again.
void drop_down_on_focus(ItemCombo* combo)
{
    on_focus_in(combo, [combo] {
        if (combo->isVisible() && combo->count() > 0)
            combo->showPopup();
    });
}

} // namespace

double net_receipt_qty(double received, double lshort, double shrinkage)
{
    double m = received;
    if (shrinkage != 0)
        m = m - (shrinkage * m) / 100;
    if (lshort == 0 || lshort == 100)
        return m;
    return m - ((100 - lshort) * m) / 100;
}

goods_rcv::goods_rcv() : Screen("goods_rcv")
{
    // The mode of the command that opened the screen, kept while it is open.
    doc_mode_ = g_doc_mode;
    master_ = g_master_table.trimmed();
    detail_ = g_detail_table.trimmed();
    misc_ = g_misc_inward && mode_letter() == 'T';

    setWindowTitle("Goods Receive Module");
    auto* main = new QVBoxLayout(this);

    toplabel = make_label("toplabel", "Goods Receive Module");
    QFont big = toplabel->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    toplabel->setFont(big);
    toplabel->setAlignment(Qt::AlignCenter);
    main->addWidget(toplabel);

    // Header: number, date, supplier, type
    auto* header = named(new QFrame, "Frame1");
    header->setFrameShape(QFrame::StyledPanel);
    auto* h = new QGridLayout(header);
    Label1 = make_label("Label1", "Inward Entry No  Date");
    tno = make_text_box("tno", 6, 80);
    tno->setText("1");
    tdate = named(new DateBox, "tdate");
    tdate->setFixedWidth(120);
    tdate->calendar()->setObjectName("MonthView1");
    Label2 = make_label("Label2", "Supplier");
    Combo1 = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(Combo1, 30);
    Label3 = make_label("Label3", "Type");
    cmb_order = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    size_combo_by_length(cmb_order, 20);
    auto* number_date = new QHBoxLayout;
    number_date->addWidget(tno);
    number_date->addWidget(tdate);
    h->addWidget(Label1, 0, 0);
    h->addLayout(number_date, 1, 0);
    h->addWidget(Label2, 0, 1);
    h->addWidget(Combo1, 1, 1);
    h->addWidget(Label3, 0, 2);
    h->addWidget(cmb_order, 1, 2);
    h->setColumnStretch(3, 1);
    main->addWidget(header);

    // Line: job card, item, unit, the received-quantity frame, net quantity, rate, amount, remark
    auto* line = named(new QFrame, "Frame2");
    line->setFrameShape(QFrame::StyledPanel);
    auto* l = new QGridLayout(line);
    Label4 = make_label("Label4", "PO/Job  Ref No");
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(cmb_style, 14);
    Label5 = make_label("Label5", "Item Name");
    cmb_item = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
    size_combo_by_length(cmb_item, 30);
    lorder = make_label("lorder", {});
    Label6 = make_label("Label6", "Unit");
    txt_unit = make_text_box("txt_unit", 0, 70);

    lframe = named(new QFrame, "lframe");
    lframe->setFrameShape(QFrame::Box);
    auto* lf = new QGridLayout(lframe);
    lf->setContentsMargins(4, 2, 4, 2);
    Label7 = make_label("Label7", "Qty Received");
    mqty = make_text_box("mqty", 0, 80);
    Label8 = make_label("Label8", "L-short");
    lno = make_text_box("lno", 0, 60);
    Label9 = make_label("Label9", "Shrinkage % (If Any)");
    sperc = make_text_box("sperc", 0, 60);
    lf->addWidget(Label7, 0, 0);
    lf->addWidget(mqty, 1, 0);
    lf->addWidget(Label8, 0, 1);
    lf->addWidget(lno, 1, 1);
    lf->addWidget(Label9, 0, 2);
    lf->addWidget(sperc, 1, 2);

    Label10 = make_label("Label10", "Net Qty");
    qty = make_text_box("qty", 0, 90);
    Label11 = make_label("Label11", "Rate");
    rate = make_text_box("rate", 0, 70);
    Label12 = make_label("Label12", "Amount");
    txt_amt = make_text_box("txt_amt", 0, 100);
    txt_amt->setReadOnly(true);
    txt_amt->setFocusPolicy(Qt::NoFocus);
    Label13 = make_label("Label13", "Remark (If Any)");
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
    column(Label4, cmb_style);
    column(Label5, cmb_item, lorder);
    column(Label6, txt_unit);
    l->addWidget(lframe, 0, c++, 3, 1);
    const int columns = c;
    c = 0;
    top = 3;
    column(Label10, qty);
    column(Label11, rate);
    column(Label12, txt_amt);
    column(Label13, txt_remark);
    l->addWidget(okk, top + 1, c++);
    l->setColumnStretch(qMax(c, columns), 1);
    main->addWidget(line);

    g = named(new Grid, "g");
    main->addWidget(g, 1);

    // Correction panel and buttons
    auto* bottom = new QHBoxLayout;
    Label14 = make_label("Label14", "Remark");
    new_remark = make_text_box("new_remark", 255, 200);
    Label15 = make_label("Label15", "Rate");
    new_Rate = make_text_box("new_Rate", 0, 70);
    Label16 = make_label("Label16", "Bill Details");
    txt_bill = make_text_box("txt_bill", 255, 160);
    Command3 = make_button("Command3", "Update Remark");
    Command1 = make_button("Command1", "&Save");
    Command4 = make_button("Command4", "&Print");
    Command2 = make_button("Command2", "E&xit");
    for (QWidget* w : std::initializer_list<QWidget*>{Label14, new_remark, Label15, new_Rate, Label16, txt_bill,
                                                     Command3})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command4, Command2})
        bottom->addWidget(w);
    main->addLayout(bottom);

    // Enter moves along the entry; the shrinkage box is reached with the mouse.
    auto* chain = new EnterChain(this);
    chain->add(tno).add(tdate).add(Combo1).add(cmb_style).add(cmb_item).add(mqty).add(lno).add(qty).add(rate)
        .add(txt_remark).add(okk);

    // Events
    // A number the user typed, or this screen's own receipt, is opened; a
    // proposed number stays a new receipt.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, *doc_))
            fill_receipt_lines();
    });
    connect(tdate, &DateBox::date_picked, this, [this] { Combo1->setFocus(Qt::OtherFocusReason); });
    for (ItemCombo* combo : {Combo1, cmb_style, cmb_item})
        drop_down_on_focus(combo);
    on_focus_out(Combo1, [this] { supplier_chosen(); });
    on_focus_out(cmb_style, [this] { job_card_chosen(); });
    connect(cmb_item, &ItemCombo::picked, this, [this] { show_item(); });
    for (QLineEdit* e : {mqty, lno, sperc})
        connect(e, &QLineEdit::textChanged, this, [this] { recalc_net_qty(); });
    for (QLineEdit* e : {qty, rate})
        connect(e, &QLineEdit::textChanged, this, [this] { recalc_receipt_amount(); });
    connect(okk, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(Command1, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(Command4, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(Command3, &QPushButton::clicked, this, guarded([this] { update_remark(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { copy_row_to_panel(current.row()); });
}

// ---------------------------------------------------------------- mode

QChar goods_rcv::mode_letter() const
{
    return master_.isEmpty() ? QChar() : master_.at(0).toUpper();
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

bool goods_rcv::load()
{
    const FamilyMember* member = family_member(master_);
    if (!member || member->group != FamilyGroup::Receipt || family_member(detail_) != member)
        return false;
    doc_.emplace(master_);
    load_lists();
    return true;
}

// Each step that finds its source empty tells the user and ends the loading,
// leaving the later lists, the date and the number as they were.
void goods_rcv::load_lists()
{
    g->clear_cells();
    if (!fill_suppliers() || !fill_job_cards() || !fill_items() || !fill_process_types())
        return;
    tdate->setText(today_text());
    tno->setText(QString::number(doc_->propose()));
}

bool goods_rcv::fill_suppliers()
{
    if (fill_combo_from(Combo1, "SELECT id, name FROM supplier WHERE name <> '' ORDER BY name") == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }
    return true;
}

bool goods_rcv::fill_job_cards()
{
    return fill_job_card_list(cmb_style);
}

// The whole item master of the mode, with each item's unit and no ordered quantity.
bool goods_rcv::fill_items()
{
    const QString master = mode_letter() == 'T' ? "trim" : "fabric";
    const Rows rows = db_select("SELECT id, name, unit FROM `" + table_name(master) + "` ORDER BY name");
    fill_combo(cmb_item, rows);
    item_units_.clear();
    item_ordered_.clear();
    for (const Row& r : rows) {
        item_units_ << r.text("unit");
        item_ordered_ << 0;
    }
    if (rows.empty()) {
        message_box("item not Found", "Item Not Defined", Icon::Information);
        return false;
    }
    show_item();
    return true;
}

bool goods_rcv::fill_process_types()
{
    const QString header = master_.toUpper();
    if (header != "DYE_REC_MASTER" && header != "PRINT_REC_MASTER")
        return true;
    if (fill_combo_from(cmb_order, "SELECT id, name FROM print_type ORDER BY id") == 0) {
        message_box("Please Define Process", "Process Not Defined", Icon::Information);
        return false;
    }
    return true;
}

void goods_rcv::activate()
{
    if (mode_letter() == 'P' && cmb_order->count() >= 2)
        cmb_order->setCurrentIndex(1);
    else if (mode_letter() == 'D' && cmb_order->count() >= 1)
        cmb_order->setCurrentIndex(0);
    setWindowTitle(mode_caption());
    toplabel->setText(mode_caption());
    tno->setFocus(Qt::OtherFocusReason);
    g->clear_cells();
}

// ---------------------------------------------------------------- the selection road

// The job cards of the chosen supplier's order lines, repeated ones included.
void goods_rcv::supplier_chosen()
{
    const int supplier = Combo1->current_id();
    const FamilyMember* orders = family_member(order_stem());
    Rows lines;
    if (supplier > 0 && orders) {
        FamilyFilter filter;
        filter.party_id = supplier;
        lines = read_family_joined(*orders, filter);
    }
    cmb_style->clear_items();
    if (lines.empty()) {
        message_box("No Po found", "Po not found", Icon::Information);
        return;
    }
    for (const Row& r : lines)
        cmb_style->add_item(r.text("track_code"));
    cmb_style->setCurrentIndex(0);
}

// The items ordered for the chosen job card, from every supplier's orders.
void goods_rcv::job_card_chosen()
{
    if (misc_)
        return;
    const QString job = cmb_style->current_text().trimmed();
    const FamilyMember* orders = family_member(order_stem());
    Rows lines;
    if (!job.isEmpty() && orders) {
        FamilyFilter filter;
        filter.track_code = job;
        lines = read_family_joined(*orders, filter);
    }
    cmb_item->clear_items();
    item_units_.clear();
    item_ordered_.clear();
    if (lines.empty()) {
        message_box("No item found", "item not found", Icon::Information);
        return;
    }
    for (const Row& r : lines) {
        cmb_item->add_item(r.text("item"), int(r.integer("item_id")));
        item_units_ << r.text("unit");
        item_ordered_ << r.number("tot_qty");
    }
    cmb_item->setCurrentIndex(-1);
}

void goods_rcv::show_item()
{
    const int i = cmb_item->chosen_index();
    if (i < 0 || i >= item_units_.size())
        return;
    txt_unit->setText(item_units_.at(i));
    lorder->setText(plain_number_text(item_ordered_.at(i)));
}

// ---------------------------------------------------------------- entry

void goods_rcv::recalc_net_qty()
{
    qty->setText(plain_number_text(
        net_receipt_qty(typed_number(mqty->text()), typed_number(lno->text()), typed_number(sperc->text()))));
}

void goods_rcv::recalc_receipt_amount()
{
    txt_amt->setText(plain_number_text(typed_number(qty->text()) * typed_number(rate->text())));
}

int goods_rcv::number() const
{
    return int(val(tno->text()));
}

// A header needs a real date and a supplier of the list.
bool goods_rcv::header_valid()
{
    if (!date_accepted(tdate))
        return false;
    if (Combo1->current_id() <= 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }
    return true;
}

// Saves the header from the boxes and, when given, one line with it in the
// same transaction. Returns the number saved under (shown in the number box),
// or 0 when nothing was written.
int goods_rcv::save_receipt_header(const Columns& line)
{
    if (!header_valid())
        return 0;
    const QString type = cmb_order->current_text();
    const Columns header = {
        {"tran_date", tdate->text()}, {"party_no", number_text(type)},       {"party", Combo1->current_text()},
        {"party_id", Combo1->current_id()}, {"user_time", type},
    };
    const int saved = save_document(*doc_, number(), header, detail_, line);
    if (saved > 0)
        tno->setText(QString::number(saved));
    return saved;
}

void goods_rcv::add_line()
{
    if (typed_number(qty->text()) == 0) {
        if (save_receipt_header() > 0)
            message_box("Please Enter Qty", "Qty is Blank", Icon::Information);
        return;
    }
    const auto impossible =
        first_refusal({refuse_negative(mqty, "Qty Received"), refuse_outside_percent(lno, "L-short"),
                       refuse_outside_percent(sperc, "Shrinkage %"), refuse_negative(qty, "Net Qty"),
                       refuse_negative(rate, "Rate")});
    if (refused(impossible))
        return;
    const Columns line = {
        {"sku", cmb_style->current_text()},
        {"track_code", cmb_style->current_text()},
        {"item", cmb_item->current_text()},
        {"unit", txt_unit->text()},
        {"qty", number_text(qty->text())},
        {"lshort", number_text(lno->text())},
        {"shrinkage", number_text(sperc->text())},
        {"net_qty", number_text(mqty->text())},
        {"rate", number_text(rate->text())},
        {"amt", number_text(txt_amt->text())},
        {"remark", txt_remark->text()},
    };
    if (save_receipt_header(line) == 0)
        return;
    txt_remark->clear();
    rate->clear();
    qty->clear();
    txt_unit->clear();
    fill_receipt_lines();
}

// Saves the header and starts a new receipt, whatever the save said.
void goods_rcv::save()
{
    save_receipt_header();
    load_lists();
}

// Date and supplier of the stored receipt of the number box; the screen owns
// that receipt from now on.
void goods_rcv::load_receipt_header()
{
    const auto header = read_doc_header(master_, number());
    if (!header)
        return;
    doc_->opened(number());
    tdate->setText(header->text("tran_date"));
    Combo1->select_id(int(header->integer("party_id")));
}

void goods_rcv::fill_receipt_lines()
{
    load_receipt_header();
    const Rows lines = read_doc_lines(detail_, number());
    fill_grid(g, LINE_COLUMNS, lines, lines_grid_options());
    if (!lines.empty())
        g->setFocus(Qt::OtherFocusReason);
}

void goods_rcv::delete_line(int row)
{
    ask_delete_line(detail_, g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation");
    fill_receipt_lines();
    g->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- correction panel

void goods_rcv::copy_row_to_panel(int row)
{
    if (row < 1)
        return;
    new_remark->setText(g->text(row, REMARK_COL));
    new_Rate->setText(g->text(row, RATE_COL));
}

// Rewrites the remark, rate and bill details of the line of the current row;
// the amount follows the new rate.
void goods_rcv::update_remark()
{
    const int row = g->currentRow();
    const int id = row >= 1 ? g->id_at(row) : 0;
    if (id <= 0 || refused(refuse_negative(new_Rate, "Rate")))
        return;
    const QString line_table = table_name(detail_);
    const int rows = db_exec("UPDATE `" + line_table + "` SET remark = ?, rate = ?, color = ?, amt = qty * ? "
                             "WHERE id = ?",
                             {new_remark->text(), number_text(new_Rate->text()), txt_bill->text(),
                              number_text(new_Rate->text()), id});
    g->set_text(row, REMARK_COL, new_remark->text());
    g->set_text(row, BILL_COL, txt_bill->text());
    g->set_text(row, RATE_COL, format_cell(new_Rate->text(), CellFormat::Number));
    g->set_text(row, AMT_COL, format_cell(db_value("SELECT amt FROM `" + line_table + "` WHERE id = ?", {id}).toString(),
                                          CellFormat::Amount));
    tell_if_affected(rows, "Updated", "Confirm Updation");
    g->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- print

// Saves the receipt (the screen moves on to a new one) and prints its challan.
void goods_rcv::print()
{
    const int printed = save_receipt_header();
    load_lists();
    if (printed > 0) {
        // The unit and width of the fabrics on this receipt, refreshed on the bill of material.
        // Names compare trimmed and upper-cased through the indexed keys.
        db_exec("UPDATE bomm b JOIN fabric f ON f.name_key = b.grey_key "
                "SET b.uom = f.unit, b.width = f.width "
                "WHERE b.grey_key IN (SELECT UPPER(TRIM(item)) FROM `" +
                    table_name(detail_) + "` WHERE tran_no = ?)",
                {printed});
        clear_staging();
    }
    if (printed == 0 || stage_order_lines(printed, master_, detail_) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    stage_doc_name("Goods Receipt challan");
    run_report(report_template_path(doc_mode_));
}
