#include "orders/po_dist.h"

#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/doc_save.h"
#include "shared_store/order_lines.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/date_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "core/print/report.h"
#include "shared_store/stage_despatch_line.h"
#include "orders/despatch_store.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// A box that shows a figure of the order or the balance.
QLineEdit* figure(const QString& name)
{
    QLineEdit* e = named(new QLineEdit, name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(60);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Eight size captions and "Tot Pc" over a row of boxes named <array>_0 .. <array>_8.
QWidget* size_figures(const QString& array, QList<QLineEdit*>& boxes)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    QStringList captions = size_captions();
    captions << "Tot Pc";
    for (int k = 0; k <= SIZE_COUNT; ++k) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(captions[k]));
        boxes << figure(QString("%1_%2").arg(array).arg(k));
        column->addWidget(boxes.last());
        row->addLayout(column);
    }
    return w;
}

const char* const PRINT_TEMPLATE = "c:\\zalvo\\bill\\job.rpt";

// The despatch lines of a job card: the lines, an empty row, the totals, an empty row.
QList<GridColumn> distribution_columns()
{
    QList<GridColumn> columns = {
        {"Sno", 0, {}, CellFormat::Serial},
        {"ID", 0, "id"},
        {"Date", GridColumn::KEEP_WIDTH, "desp_date"},
        {"Party", 5065, {}, CellFormat::Text,
         [](const Row& r) { return r.text("party") + "  ( " + r.text("loc_name") + "  ) "; }},
    };
    for (int k = 0; k < SIZE_COUNT; ++k)
        columns.append({size_captions()[k], 855, size_columns()[k], CellFormat::Number});
    columns.append({"Total", 855, "tot_pc", CellFormat::Number});
    columns.append({""});
    columns.append({"Remark", GridColumn::KEEP_WIDTH, "remark"});
    columns.append({"", GridColumn::KEEP_WIDTH, "loc_name"});
    columns.append({"", 1800, "po_no"});  // a buyer order number shows whole
    for (int k = 0; k < 3; ++k)
        columns.append({""});
    return columns;
}

constexpr int FIRST_SIZE_COL = 4;
constexpr int TOTAL_COL = 12;

} // namespace

QString po_dist::lock_name(const QString& job_card)
{
    return despatch_lock_name(job_card);
}

po_dist::po_dist() : Screen("po_dist")
{
    setWindowTitle("Buyer Order Distribution Sheet");
    setStyleSheet("po_dist { background-color: white; }");
    add_button = named(new QPushButton("&Add"), "okk");

    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_panel());
    main->addWidget(build_entry_row());
    lines_grid = named(new Grid, "g");
    lines_grid->hide();
    main->addWidget(lines_grid, 1);
    exit_button = named(new QPushButton("E&xit"), "Command2");
    // The balance panel at the left of Exit's line.
    QHBoxLayout* bottom = button_bar({exit_button});
    bottom->insertWidget(0, build_balance_panel());
    bottom->setAlignment(exit_button, Qt::AlignBottom);
    main->addLayout(bottom);

    connect(date_->widget<DateBox>(), &DateBox::date_picked, this,
            [this] { sizes->box(0)->setFocus(Qt::OtherFocusReason); });

    // Enter walks the entry row as it reads: location, sizes, PO number, date, remark, Add.
    auto* chain = new EnterChain(this);
    chain->add(*location_).add(sizes).add(*po_no_).add(*date_).add(*remark_).add(add_button);

    on_focus_in(*job_card_, [this] { hide_entry(); });
    // Another job card in the box: nothing of the one shown stays beside it.
    connect(job_card_->list(), &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text != shown_job_)
            clear_shown();
    });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_order(); }));
    // The balance shown is the one Add holds the line to: of the buyer order chosen.
    connect(po_no_->list(), &ItemCombo::picked, this, [this] { run_guarded([this] { show_balance(); }); });
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(lines_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    lines_grid->installEventFilter(this);
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

QWidget* po_dist::build_top_panel()
{
    auto* panel = new QFrame;
    auto* layout = new QVBoxLayout(panel);
    title = make_title_band("toplabel", "Order Despatch Instructions");
    layout->addWidget(title);

    auto* job_card = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_Style");
    size_combo_by_length(job_card, 20);
    job_card->lineEdit()->setMaxLength(100);
    job_card_ = &declare_master(job_card);
    show_button = named(new QPushButton("&Show"), "Command3");
    auto* buyer = named(new QComboBox, "Combo2");
    buyer->setEnabled(false);
    size_combo_by_length(buyer, 30);
    buyer_ = &declare_filter(buyer);

    auto* row = new QWidget;
    FormBuilder form(row);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    form.add_over(new QLabel("Job Order Ref No"), {job_card});
    form.add_over(nullptr, {show_button});
    form.add_over(new QLabel("Buyer Name"), {buyer});
    form.add_over(size_figures("ord", ordered_figures));
    form.close_bands();
    layout->addWidget(row);
    return panel;
}

// The entry row, stored in po_distribution by Add: the sizes, the date, the remark.
QWidget* po_dist::build_entry_row()
{
    const QList<QAbstractButton*> add = {add_button};
    style_frame = named(new QFrame, "style_frame");
    style_frame->setFrameShape(QFrame::StyledPanel);
    auto* location = named(new ItemCombo, "Combo1");
    size_combo_by_length(location, 36);
    location_ = &declare_master(location);
    QStringList names;
    for (int k = 0; k < SIZE_COUNT; ++k)
        names << QString("s1_%1").arg(k);
    sizes = new SizeRow(names, "tqty");
    sizes->total_box()->setEnabled(false);
    sizes->declare("po_distribution", {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"}, add);
    auto* po_no = named(new ItemCombo, "txt_pono");
    size_combo_by_length(po_no, 16);
    po_no_ = &declare_text(po_no, "po_distribution.po_no", "PO NO");
    auto* date = named(new DateBox, "tdate");
    date->setMaxLength(20);
    date->setFixedWidth(100);
    date_ = &declare_date(date, "Date", add);
    date_->set_column("po_distribution.desp_date");
    auto* remark = named(new QLineEdit, "txt_remark");
    remark->setMaxLength(255);
    remark->setMinimumWidth(200);
    remark_ = &declare_text(remark, "po_distribution.remark", "Remark", add);

    FormBuilder form(style_frame);
    // The caption names the list where a refusal does.
    auto* party_caption = new QLabel("Despatch Party");
    party_caption->setBuddy(location);
    form.add_over(party_caption, {location});
    form.add_over(sizes);
    form.add_over(new QLabel("PO NO"), {po_no});
    form.add_over(new QLabel("Date"), {date});
    form.add_over(new QLabel("Remark "), {remark});
    form.add_over(nullptr, {add_button});
    style_frame->hide();
    return style_frame;
}

QWidget* po_dist::build_balance_panel()
{
    balance_frame = named(new QFrame, "bframe");
    balance_frame->setFrameShape(QFrame::StyledPanel);
    balance_label = named(new QLabel("Balance"), "Label7");
    balance_label->setStyleSheet("QLabel { font-size: 16pt; font-weight: bold; }");
    auto* layout = new QHBoxLayout(balance_frame);
    layout->addWidget(balance_label);
    layout->addWidget(size_figures("b1", balance_figures));
    balance_frame->hide();
    return balance_frame;
}

void po_dist::hide_entry()
{
    style_frame->hide();
    balance_frame->hide();
    lines_grid->hide();
}

// No job card shown: the buyer, the order, the balance, the lists of the
// entry row and the despatch lines are empty and hidden.
void po_dist::clear_shown()
{
    shown_job_.clear();
    hide_entry();
    buyer_->widget<QComboBox>()->clear();
    for (QLineEdit* box : ordered_figures + balance_figures)
        box->clear();
    location_->list()->clear_items();
    po_no_->list()->clear_items();
    sizes->clear();
    lines_grid->clear_cells();
    lines_grid->clear_rows();
}

// ---------------------------------------------------------------- opening

// The job cards, none chosen; a drill-down of the order dashboard hands one
// over, which is chosen and shown at once.
bool po_dist::load()
{
    if (!fill_job_cards())
        return true;
    sizes->clear();
    date_->set_text(today_text());
    if (g_drilldown && !g_track_code.trimmed().isEmpty()) {
        job_card_->list()->setCurrentIndex(0);
        show_order();
    }
    return true;
}

void po_dist::activate()
{
    if (!g_drilldown)
        job_card_->box()->setFocus(Qt::OtherFocusReason);
}

// The job card box (the job cards as typed); only the handed-over one when there is one.
bool po_dist::fill_job_cards()
{
    return fill_job_card_box(*job_card_, g_track_code);
}

// ---------------------------------------------------------------- show

// The order of the job card typed or chosen: its buyer (of its first order
// line), the pieces ordered on all its lines and the balance, then the entry
// row (its buyer orders and locations, none chosen), the balance panel and
// the despatch lines.
void po_dist::show_order()
{
    const QString job = job_card_->text();
    const auto line = first_order_line(job);
    const auto ordered = ordered_sizes(job);
    if (!line || !ordered) {
        refused(Refusal{"No Job Work code Found", "Job Work Code Not found", job_card_->box()});
        return;
    }
    clear_shown();
    shown_job_ = job;
    buyer_->widget<QComboBox>()->clear();
    buyer_->widget<QComboBox>()->addItem(line->text("party"));
    buyer_id_ = static_cast<int>(line->integer("party_id"));
    Decimal total;
    for (int k = 0; k < SIZE_COUNT; ++k) {
        const Decimal pieces = ordered->decimal(size_columns()[k]);
        total += pieces;
        ordered_figures[k]->setText(pieces.text());
        balance_figures[k]->setText(pieces.text());
    }
    ordered_figures[SIZE_COUNT]->setText(total.text());
    balance_figures[SIZE_COUNT]->setText(total.text());
    fill_buyer_orders();
    style_frame->show();
    balance_frame->show();
    if (fill_locations())
        fill_distribution_lines();
}

// The buyer orders the job card stands on, by their PO numbers, the first
// order first; a despatch line goes out under one of them.
void po_dist::fill_buyer_orders()
{
    const Rows orders = despatch_buyer_orders(shown_job_);
    fill_combo_with(*po_no_, orders, [](const Row& r) { return r.text("po"); });
}

// The despatch locations of the order's buyer, none chosen. None at all is
// told (false).
bool po_dist::fill_locations()
{
    const Rows locations = despatch_locations(buyer_id_);
    const MasterSource source = despatch_location_source(buyer_id_);
    fill_combo_with(*location_, locations,
                    [&source](const Row& r) { return master_entry_text(source, r.text("name"), r.text("loc_name")); });
    location_->list()->set_entry_source(source);  // Add reads the party chosen again
    if (locations.empty()) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return false;
    }
    return true;
}

// The job card's despatch lines with their totals row, and the balance. The
// entry row keeps what the user chose (location, buyer order, date, remark).
void po_dist::fill_distribution_lines()
{
    const Rows lines = despatch_lines(shown_job_);
    style_frame->show();
    QList<int> summed;
    for (int c = FIRST_SIZE_COL; c <= TOTAL_COL; ++c)
        summed << c;
    const int total_row = fill_grid(lines_grid, distribution_columns(), lines,
                                    {.empty_rows = 1, .empty_rows_when_none = 0,
                                     .totals = GridTotals{.after_empty_rows = 1, .summed_columns = summed,
                                                          .sum_format = CellFormat::Number}});
    show_balance();
    if (lines.empty())
        return;
    lines_grid->show();
    // The Total cell of the totals row shows the sum of every line's sizes.
    Decimal pieces;
    for (const Row& line : lines)
        for (const QString& size : size_columns())
            pieces += line.decimal(size);
    lines_grid->set_figure(total_row, TOTAL_COL, pieces, CellFormat::Number);
}

// The balance per size and its sum: what is left of the job card, and of the
// buyer order when one is chosen (the figure Add checks a line against).
void po_dist::show_balance()
{
    if (shown_job_.isEmpty())
        return;
    std::optional<QString> po;
    if (po_no_->list()->chosen_index() >= 0)
        po = po_no_->text();
    const QList<Decimal> left = despatch_balance(shown_job_, po);
    Decimal total;
    for (int k = 0; k < SIZE_COUNT; ++k) {
        balance_figures[k]->setText(left[k].text());
        total += left[k];
    }
    balance_figures[SIZE_COUNT]->setText(total.text());
}

// ---------------------------------------------------------------- lines

// Adds the entry row as a despatch line. The line is held by its order
// (beyond_order_line) with the line stored, under the job card's lock, so two
// workstations never send more than the order between them.
void po_dist::add_line()
{
    if (numbers_refused(add_button))
        return;
    const std::optional<ChosenEntry> party = location_->chosen_entry();
    std::optional<Refusal> refusal;
    if (location_->list()->count() == 0)
        refusal = Refusal{"Please Enter Buyer Master", "Buyer Not Defined", nullptr};
    else if (!party)
        refusal = Refusal{"Please Choose the Despatch Party", "Despatch Party not Chosen", location_->box()};
    else if (po_no_->list()->chosen_index() < 0)
        refusal = Refusal{"Please Choose the Buyer PO No", "PO No not Chosen", po_no_->box()};
    else if (sizes->total().value_or(Decimal()).is_zero())
        refusal = Refusal{"Please Enter Qty", "Invalid Qty", nullptr};
    else if (!is_valid_date(date_->text()))
        refusal = Refusal{"Invalid Date in format DD/MM/YYYY", "Date not valid", date_->box()};
    if (refused(refusal))
        return;
    // The sizes, the date and the remark, then the location chosen, each of
    // its parts as the buyer master holds it when the line is stored, and
    // the pieces.
    Columns line = stored_columns(add_button, "po_distribution");
    line.insert(line.end(), {{"party", chosen_value(*party, EntryPart::Name)},
                             {"loc_name", chosen_value(*party, EntryPart::Place)},
                             {"party_id", chosen_value(*party, EntryPart::Id)},
                             {"tot_pc", sizes->total_text()}});
    const QList<Decimal> figures = sizes->figures();
    SizePieces typed;
    for (int k = 0; k < SIZE_COUNT; ++k)
        typed[size_t(k)] = figures.value(k);
    if (const auto over = add_despatch_line(shown_job_, po_no_->text(), line, typed)) {
        refused(Refusal{over->text, over->title, nullptr});
        return;
    }
    sizes->clear();
    fill_distribution_lines();
}

// The Delete key: a row without a line (the empty and totals rows) does nothing.
void po_dist::delete_line(int row)
{
    const int deleted =
        ask_delete_line({}, "po_distribution", lines_grid->id_at(row), "Sure Want to Delete Entry", "Confirmation Delete")
            .rows;
    if (tell_if_affected(deleted, "Deleted", "Deleted Sussesfully"))
        fill_distribution_lines();
}

// The P key: prints the despatch of the row's line.
void po_dist::print_line(int row)
{
    const int id = lines_grid->id_at(row);
    if (id <= 0)
        return;
    if (!ask_yes_no("Sure Want to Print Issue Challan ", "Printing Confirmation"))
        return;
    if (stage_despatch_line(g_company_code, id) > 0)
        run_report(PRINT_TEMPLATE);
}

bool po_dist::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lines_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_P) {
        const int row = lines_grid->current_data_row();
        if (row >= 1)
            run_guarded([=, this] { print_line(row); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}
