#include "production/prod_process.h"

#include "core/app/globals.h"
#include "core/kit/fit.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/combo_fill.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "core/print/report.h"
#include "shared_store/stage_record_sizes.h"
#include "core/print/staging.h"
#include "production/cloth_issue.h"
#include "production/stage_store.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The job worker list: the first suppliers, then those beginning with what is typed.
const MasterSource WORKERS{"supplier"};

// Issue and receive grids: 20 columns; Sno and ID hidden, the sizes, total
// and remark narrow. The record rows come first; the label rows follow them.
QList<GridColumn> stage_columns(const std::function<QString(const Row&)>& quality, bool with_bill)
{
    const int keep = GridColumn::KEEP_WIDTH;
    QList<GridColumn> columns = {{"Sno", 0, {}, CellFormat::Serial}, {"ID", 0, "id"},
                                 {"Date", keep, "date"},           {"Party", keep, "party"},
                                 {"Type", keep, "mode"}};
    for (int k = 0; k < SIZE_COUNT; ++k)
        columns.append({size_captions()[k], 600, size_columns()[k], CellFormat::Number});
    columns.append({"Total", 600, "tot_pc", CellFormat::Number});
    columns.append({"Remark", 850, "remark"});
    columns.append({"Quality", keep, "rej", CellFormat::Text, quality});
    columns.append({"Challan", keep, "challan_no"});
    columns.append(with_bill ? GridColumn{"Bill no", keep, "bill_no"} : GridColumn{"", keep});
    columns.append({"", keep});
    columns.append({"", keep});
    return columns;
}

// The Remark column of a grid's totals row reads "0"; the other rows of no
// record (empty, "Total Rcv", "Pending") read nothing.
const QString TOTALS_REMARK = "0";

// A row of no record: its label in the Type column and the nine figures,
// XS..FS and the total, under their columns.
void write_figures_row(Grid* grid, const QList<GridColumn>& columns, int r, const StageFigures& figures)
{
    for (int f = 0; f < 9; ++f) {
        const QString source = f == FIGURE_TOTAL ? QString("tot_pc") : size_columns()[f];
        grid->set_figure(r, column_of(columns, source), figures[size_t(f)], CellFormat::Number);
    }
}

void write_label(Grid* grid, const QList<GridColumn>& columns, int r, const QString& label)
{
    grid->set_text(r, column_of(columns, "mode"), label);
}

// A grid's totals row: its label, the nine sums, and "0" as the remark and the quality.
void write_totals_row(Grid* grid, const QList<GridColumn>& columns, int r, const QString& label,
                      const StageFigures& totals)
{
    write_label(grid, columns, r, label);
    write_figures_row(grid, columns, r, totals);
    grid->set_text(r, column_of(columns, "remark"), TOTALS_REMARK);
    grid->set_text(r, column_of(columns, "rej"), "0");
}

QString totals_remark(int row, const Rows& rows)
{
    return !rows.empty() && row == static_cast<int>(rows.size()) + 2 ? TOTALS_REMARK : QString();
}

} // namespace

prod_process::prod_process() : Screen("prod_process")
{
    setWindowTitle("Production Process");
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(build_selection_panel(), 1);
    top->addWidget(build_entry_panel(), 2);
    outer->addLayout(top);
    outer->addWidget(build_grids(), 1);
    outer->addWidget(build_balance_panel());

    auto* job_card_list = job_card_->list();
    auto* date_box = date_->widget<DateBox>();
    auto* chain = new EnterChain(this);
    chain->add(*job_card_).add(*worker_);
    auto* date_keys = new EnterChain(this);
    date_keys->add(*date_).add(*worker_);

    on_focus_in(*job_card_, [this] { hide_panels(); });
    // Another job card typed or passed over: what the screen shows is the
    // last Show's, so it goes until the next Show, the style labels at once;
    // the entry starts blank for the other job card.
    connect(job_card_list, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (text.trimmed().compare(shown_job_card_->text().trimmed(), Qt::CaseInsensitive) == 0)
            return;
        for (QLabel* l : {style_name_label, style_color_label, style_detail_label})
            l->clear();
        hide_panels();
        blank_entry();
    });
    on_focus_in(*worker_, [date_box] { date_box->hide_calendar(); });
    on_focus_in(issues_grid, [date_box] { date_box->hide_calendar(); });
    // Leaving the job type box shows the job type chosen; with none chosen
    // there is nothing to show.
    on_focus_out(*job_type_, [this] {
        if (job_type_->list()->chosen_index() >= 0)
            show_job_card();
    });
    connect(date_box, &DateBox::date_picked, this, [this] { sizes->box(0)->setFocus(); });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_job_card(); }));
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_entry(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });

    connect(issues_grid, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_issue_row(row); }); });
    connect(receives_grid, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_receive_row(row); }); });
    issues_grid->installEventFilter(this);
    receives_grid->installEventFilter(this);
    // A click shows the remark of the row's record; the totals row's is "0".
    connect(issues_grid, &QAbstractItemView::clicked, this, [this] {
        const Row* r = issue_at(issues_grid->currentRow());
        remark_label->setText(r ? r->text("remark") : totals_remark(issues_grid->currentRow(), issue_rows_));
    });
    connect(receives_grid, &QAbstractItemView::clicked, this, [this] {
        const Row* r = receive_at(receives_grid->currentRow());
        remark_label->setText(r ? r->text("remark") : totals_remark(receives_grid->currentRow(), receive_rows_));
    });
    // Hovering the receive grid shows the bill number of its current row.
    connect(receives_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const Row* r = receive_at(receives_grid->currentRow());
        receives_grid->setToolTip(r ? r->text("bill_no") : QString());
    });
    connect(receives_grid, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { open_bill_details(row); }); });
    connect(update_bill_button, &QPushButton::clicked, this, guarded([this] { update_bill_details(); }));
    connect(export_issues_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(issues_grid); }));
    connect(export_receives_button, &QPushButton::clicked, this,
            guarded([this] { export_grid_to_excel(receives_grid); }));
    connect(export_cloth_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(cloth_grid); }));
}

QWidget* prod_process::build_selection_panel()
{
    auto* panel = new QFrame(this);
    auto* rows = new QVBoxLayout(panel);
    title_label = make_label("toplabel", "", panel);
    QFont big = title_label->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title_label->setFont(big);
    rows->addWidget(title_label);

    auto* job_card_list = new ItemCombo(ItemCombo::Mode::PickOnly, panel);
    job_card_list->setObjectName("cmb_Style");
    size_combo_by_length(job_card_list, 16);
    auto* worker_list = new ItemCombo(ItemCombo::Mode::Typing, panel);
    worker_list->setObjectName("Combo1");
    // A worker typed outside the list is refused by Add's own worker check.
    worker_list->set_master("Job Worker Name", "Please Select Worker Name Properly", "Invalid Job Worker Name");
    size_combo_by_length(worker_list, 24);
    show_button = make_button("Command3", "&Show", panel);
    auto* job_type_list = new ItemCombo(ItemCombo::Mode::PickOnly, panel);
    job_type_list->setObjectName("cmb_job_type");
    job_type_list->setVisible(false);
    previous_stage_check = new QCheckBox(panel);
    previous_stage_check->setObjectName("Check1");
    style_name_label = make_label("lbl_name", "", panel);
    style_color_label = make_label("lbl_color", "", panel);
    style_detail_label = make_label("lbl_detail", "", panel);
    auto* shown_job_card_box = new QLineEdit(panel);
    shown_job_card_box->setObjectName("bno");
    shown_job_card_box->setVisible(false);
    job_card_ = &declare_master(job_card_list);
    worker_ = &declare_master(worker_list);
    job_type_ = &declare_master(job_type_list);
    job_type_->set_caption("Job Type");
    shown_job_card_ = &declare_text(shown_job_card_box, {}, "Job Order Ref No");

    auto* boxes = new QWidget(panel);
    FormBuilder form(boxes);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    job_card_label = form.add("Job Order Ref No", job_card_list, 0, "Label1");
    worker_label = form.add("Job Worker Name", worker_list, 0, "Label2");
    form.add_box(job_type_list);
    form.add_beside(show_button, job_card_list);
    form.add_beside(previous_stage_check, worker_list);
    rows->addWidget(boxes);
    // The style labels take the width of the panel and never widen its
    // columns: a long style name must not move the boxes and Show.
    auto* style_labels = new QHBoxLayout;
    style_labels->addWidget(style_name_label, 1);
    style_labels->addWidget(style_color_label, 1);
    rows->addLayout(style_labels);
    rows->addWidget(style_detail_label);
    for (QLabel* l : {style_name_label, style_color_label, style_detail_label})
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    return panel;
}

QWidget* prod_process::build_entry_panel()
{
    entry_panel = new QFrame(this);
    entry_panel->setObjectName("style_frame");
    entry_panel->setFrameShape(QFrame::StyledPanel);

    auto* mode_list = new ItemCombo(ItemCombo::Mode::Typing, entry_panel);
    mode_list->setObjectName("Combo2");
    auto* challan_box = new QLineEdit(entry_panel);
    challan_box->setObjectName("txt_challan");
    auto* date_box = new DateBox(entry_panel);
    date_box->setObjectName("tdate");
    // XS .. FS and four more boxes ("MS", "OS", "x1", "x2") that are never shown.
    sizes = new SizeRow(SizeRow::standard_boxes({"s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7"},
                                                {{"s1_8", "MS", true},
                                                 {"s1_9", "OS", true},
                                                 {"s1_10", "x1", true},
                                                 {"s1_11", "x2", true}}),
                        "tqty", entry_panel);
    connect(sizes, &SizeRow::changed, this, [this] { update_total(); });
    auto* quality_list = new ItemCombo(ItemCombo::Mode::PickOnly, entry_panel);
    quality_list->setObjectName("cmb_rej");
    auto* remark_box = new QLineEdit(entry_panel);
    remark_box->setObjectName("txt_remark");
    add_button = make_button("okk", "&Add", entry_panel);
    auto* rate_box = new QLineEdit(entry_panel);
    rate_box->setObjectName("txt_avg");
    rate_box->setVisible(false);
    auto* amount_box = new QLineEdit(entry_panel);
    amount_box->setObjectName("txt_amt");
    amount_box->setVisible(false);

    bill_panel = new QFrame(entry_panel);
    bill_panel->setObjectName("bill_frame");
    auto* bill = new QHBoxLayout(bill_panel);
    auto* bill_box = new QLineEdit(bill_panel);
    bill_box->setObjectName("bill_no");
    update_bill_button = make_button("Command5", "&Update Bill Details", bill_panel);
    bill->addWidget(make_label({}, "Bill No and Date", bill_panel));
    bill->addWidget(bill_box, 1);
    bill->addWidget(update_bill_button);

    // The columns the boxes are stored in are the stage's, known at load.
    mode_ = &declare_fixed_list(mode_list, "Mode", {add_button});
    challan_ = &declare_text(challan_box, {}, "Challan No", {add_button});
    date_ = &declare_date(date_box, "Date", {add_button});
    quality_ = &declare_fixed_list(quality_list, "Quality", {add_button});
    remark_ = &declare_text(remark_box, {}, "Remark", {add_button});
    rate_ = &declare_number(rate_box, NumberKind::Rate, "Rate", {add_button});
    amount_ = &declare_number(amount_box, NumberKind::Money, "Amount", {add_button});
    bill_no_ = &declare_text(bill_box, {}, "Bill No and Date", {update_bill_button});
    connect(rate_box, &QLineEdit::textChanged, this, [this] {
        show_worked_out(*amount_, [this] { return typed_total() * rate_->number(); });
    });

    FormBuilder form(entry_panel);
    form.add("Mode", mode_list, 0);
    form.add("Challan No", challan_box, 1);
    form.add("Date", date_box, 2);
    form.add_below(sizes);
    form.add("Quality", quality_list, 0);
    form.add("Remark ", remark_box, 1);
    form.add_box(add_button, 2);
    form.add_below(bill_panel);
    entry_panel->setVisible(false);
    // Hidden until Show and while another job card is typed, the entry panel
    // keeps its room: the job card box and Show never move under the pointer.
    keep_room_when_hidden(entry_panel, true);
    return entry_panel;
}

QWidget* prod_process::build_grids()
{
    auto* area = new QWidget(this);
    auto* columns = new QVBoxLayout(area);
    issue_title = make_label("lissue", "Job Issue", area);
    receive_title = make_label("lreceive", "Job Receive", area);
    issues_grid = named(new Grid(area), "g");
    cloth_grid = named(new Grid(area), "cut_frame");
    receives_grid = named(new Grid(area), "g2");
    for (QWidget* w : std::initializer_list<QWidget*>{issues_grid, cloth_grid, receives_grid})
        w->setVisible(false);
    issue_title->setVisible(false);
    receive_title->setVisible(false);

    remark_label = make_label("cap_remark", "", area);
    export_issues_button = make_button("Command4", "&Export", area);
    export_cloth_button = make_button("cut_Exp", "&Export", area);
    export_receives_button = make_button("Command1", "Export", area);
    exit_button = make_button("Command2", "E&xit", area);
    // Each export button stands under the grid it exports. The cloth issue
    // grid's button takes the place of the issue grid's once that grid is
    // built, so the two never stand side by side.
    export_cloth_button->setVisible(false);

    auto* left = new QVBoxLayout;
    left->addWidget(issue_title);
    left->addWidget(cloth_grid, 1);
    left->addWidget(issues_grid, 1);
    left->addLayout(button_bar({export_issues_button, export_cloth_button}, BarSide::Left));
    auto* right = new QVBoxLayout;
    right->addWidget(receive_title);
    right->addWidget(receives_grid, 1);
    right->addLayout(button_bar({export_receives_button}));
    auto* both = new QHBoxLayout;
    both->addLayout(left, 1);
    both->addLayout(right, 1);
    columns->addLayout(both, 1);
    // A grid title with no grid shown under it stays at the top of its column.
    keep_free_space_below(left);
    keep_free_space_below(right);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(remark_label, 1);
    bottom->addWidget(exit_button);
    columns->addLayout(bottom);
    return area;
}

QWidget* prod_process::build_balance_panel()
{
    balance_panel = new QFrame(this);
    balance_panel->setObjectName("bframe");
    balance_panel->setFrameShape(QFrame::StyledPanel);
    // The figures stand under their size captions, "Balance" before the row.
    auto* row = new QHBoxLayout(balance_panel);
    row->addWidget(make_label({}, "Balance", balance_panel), 0, Qt::AlignBottom);
    QStringList captions = SizeRow::CAPTIONS;
    captions << "Tot Pc";
    for (int k = 0; k < 9; ++k) {
        auto* size = new QVBoxLayout;
        size->addWidget(make_label({}, captions[k], balance_panel));
        QLabel* box = make_label("b1_" + QString::number(k), {}, balance_panel);
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        size->addWidget(box);
        row->addLayout(size, 1);
        balance_labels.append(box);
    }
    balance_panel->setVisible(false);
    return balance_panel;
}

// ---------------------------------------------------------------- load and activation

bool prod_process::load()
{
    // The boxes are stored in the table of the screen's stage, known from its mode on.
    const QString table = stage_table(stage());
    // A negative issue or receive would move the balance the other way and get
    // round the over-balance check.
    sizes->declare(table, size_columns(), {add_button});
    declare_column(*rate_, table + ".rate");
    declare_column(*amount_, table + ".amt");
    declare_text(challan_->box(), table + ".challan_no", "Challan No");
    date_->set_column(table + ".date");
    declare_text(remark_->box(), table + ".remark", "Remark");
    declare_text(bill_no_->box(), table + ".bill_no", "Bill No and Date");
    declare_text(shown_job_card_->box(), table + ".track_code", "Job Order Ref No");  // the job card shown
    // The worker is stored by name (and by id, which Add names).
    worker_->set_column(table + ".party");
    worker_->add_buttons({add_button});
    // The balance panel keeps its room in the stages that show it, so Exit
    // stays where it is while the panel is hidden.
    keep_room_when_hidden(balance_panel, !shows_cutting_cloth(stage()) && !shows_embroidery_cloth(stage()));
    if (!fill_lists())
        return false;  // told why; the screen does not open half-filled
    // The modes the stage offers, Issue first where it issues, and the
    // quality: fixed lists that open on their first entry (default_choices).
    mode_->list()->addItems(stage_modes(stage()));
    mode_->list()->setCurrentIndex(0);
    quality_->list()->addItems({"OK", "REJ"});
    quality_->list()->setCurrentIndex(0);
    sizes->clear();
    date_->set_text(today_text());
    if (hand_over().drilldown) {
        // The job card the dashboard handed over is the one shown; job work
        // waits for the user's job type, shown on leaving its box.
        shown_job_card_->set_text(hand_over().track_code);
        if (!hand_over().track_code.trimmed().isEmpty())
            job_card_->list()->setCurrentIndex(0);  // the list holds that job card alone
        shown_job_card_->box()->setEnabled(false);
        if (is_job_stage(stage()))
            return true;
        show_job_card();
        return !closed_;
    }
    return true;
}

// The job types, the job workers and the job cards (only the handed-over one
// from the dashboard); an empty list is told and stops the load.
bool prod_process::fill_lists()
{
    // Job types are listed (and so written on the rows) trimmed and upper-cased.
    if (fill_combo(*job_type_, job_types(false)) == 0) {
        message_box("Please Enter Job work Master", "Job Work Not Defined", Icon::Information);
        return false;
    }
    // A save reads the job type chosen again by its id (the text stays as listed).
    job_type_->list()->set_entry_source({"job_type"});
    job_type_->box()->setVisible(is_job_stage(stage()));

    if (fill_master_box(*worker_, WORKERS) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }

    return fill_job_card_box(*job_card_, hand_over().track_code);
}

// Coming back to the screen keeps what the user set (mode, quality, worker);
// outside a drill-down the focus goes to the job card list.
void prod_process::activate()
{
    title_label->setText(hand_over().title);
    if (hand_over().drilldown && is_job_stage(stage()) && job_type_->list()->chosen_index() < 0)
        job_type_->box()->setFocus(Qt::OtherFocusReason);  // what the job card handed over waits for
    if (!hand_over().drilldown) {
        job_card_->box()->setFocus(Qt::OtherFocusReason);
        hide_panels();  // what the job card list does when it takes the focus
    }
    if (shows_cutting_cloth(stage())) {
        issues_grid->setVisible(false);
        balance_panel->setVisible(false);
        // The "Cloth Issue" title stays over the cloth issued (a job card shown
        // by the dashboard at load); without it there is no title to show.
        issue_title->setVisible(cloth_grid->isVisibleTo(this));
    }
}

// Another job card was chosen: no worker chosen, no pieces, challan, remark
// or bill details typed for it yet.
void prod_process::blank_entry()
{
    worker_->list()->setCurrentIndex(-1);
    worker_->list()->clearEditText();
    sizes->clear();
    for (Field* box : {challan_, remark_, rate_, amount_, bill_no_})
        box->clear();
    bill_row_id_ = 0;
}

// The job card list takes the focus: what the screen shows belongs to the
// last Show, so it is hidden until the next one. The grids and their titles
// keep their room while hidden, so the export buttons stay where they are.
void prod_process::hide_panels()
{
    for (QWidget* w : grid_panels())
        if (w->isVisibleTo(this)) {
            keep_room_when_hidden(w, true);
            w->setVisible(false);
        }
    entry_panel->setVisible(false);
    balance_panel->setVisible(false);
}

QList<QWidget*> prod_process::grid_panels() const
{
    return {cloth_grid, issues_grid, receives_grid, issue_title, receive_title};
}

// ---------------------------------------------------------------- Show

void prod_process::show_job_card()
{
    // Show works on the job card in the box, picked or typed; a job card
    // handed over by the dashboard stays the one shown.
    if (shown_job_card_->box()->isEnabled()) {
        job_card_->list()->settle();
        shown_job_card_->set_text(job_card_->text().trimmed());
    }
    const auto style = job_card_style(shown_job_card_->text());
    if (!style) {
        message_box("No Job Work code Found", "Job Work Code Not found", Icon::Information);
        job_card_->box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Job work is listed by job type: the user chooses it.
    if (is_job_stage(stage()) && refused(refuse_blank(*job_type_)))
        return;
    style_color_label->setText(style->text("color"));
    style_name_label->setText(style->text("name"));
    style_detail_label->setText(style->text("detail"));
    // Show lays the grids out for this job card.
    for (QWidget* w : grid_panels())
        keep_room_when_hidden(w, false);
    entry_panel->setVisible(true);
    balance_panel->setVisible(true);
    cloth_grid->setVisible(false);
    if (shows_cutting_cloth(stage()) && !show_cloth(false))
        return;
    if (shows_embroidery_cloth(stage()) && !show_cloth(true))
        return;
    issue_title->setVisible(true);
    receive_title->setVisible(true);
    refresh_process_grids();
}

// The cloth issued for the job card; without any the screen cannot go on and closes.
bool prod_process::show_cloth(bool embroidery)
{
    balance_panel->setVisible(false);
    issue_title->setText(embroidery ? "EMB Cloth Issue" : "Cloth Issue");
    const int lines = fill_cloth_issue_grid(cloth_grid, shown_job_card_->text(), embroidery);
    if (lines == 0) {
        if (embroidery)
            message_box("No EMB. Issued Found ", "Critical Process Error(Not EMB. Issue )", Icon::Error);
        else
            message_box("No Cutting Issue Found ", "Critical Process Error(Not Cutting Issue )", Icon::Error);
        closed_ = true;
        exit_screen();
        return false;
    }
    cloth_grid->setVisible(true);
    export_cloth_button->setVisible(true);
    export_issues_button->setVisible(false);
    return true;
}

// ---------------------------------------------------------------- grids

// Lists the job card's issue and receive rows with their totals (and the
// previous stage's delivered and pending pieces), then rewrites the job
// card's balance row. Reading and rewriting happen under the job card's lock,
// so the balance row matches the rows listed.
void prod_process::refresh_process_grids()
{
    const QString job_type = job_type_->text();
    const QString job_card = shown_job_card_->text();
    StageGuard guard(stage(), job_card);
    issues_grid->clear_cells();
    receives_grid->clear_cells();
    issue_rows_.clear();
    receive_rows_.clear();
    issue_totals_ = {};
    receive_totals_ = {};

    const Rows issues = stage_rows(stage(), job_card, 'I', job_type);
    entry_panel->setVisible(true);
    if (!issues.empty())
        fill_issue_grid(issues);

    receives_grid->setVisible(true);
    const Rows receives = stage_rows(stage(), job_card, 'R', job_type);
    fill_receive_grid(receives);

    // The balance row names the worker of the last receive listed, else of the
    // last issue listed, else the one in the worker box. The worker box is the
    // user's: no refresh fills or changes it, so the next Add stores under the
    // worker the user chose.
    BalanceRow balance_row;
    balance_row.stage = stage();
    balance_row.job_card = job_card;
    balance_row.date = date_->text();
    balance_row.party = worker_->text();
    balance_row.party_id = worker_->current_id();
    const Rows& last_listed = !receives.empty() ? receives : issues;
    if (!last_listed.empty()) {
        balance_row.party = last_listed.back().text("party");
        balance_row.party_id = static_cast<int>(last_listed.back().integer("party_id"));
    }
    balance_row.job_type = job_type;
    balance_row.job_type_id = job_type_->current_id();
    shown_balance_ = write_balance_row(balance_row, issues, receives);
    guard.commit();
    for (int k = 0; k < 9; ++k)
        balance_labels[k]->setText(shown_balance_[size_t(k)].text());
}

void prod_process::fill_issue_grid(const Rows& rows)
{
    const QString prev_stage = hand_over().prev_stage.trimmed();
    const bool with_previous = !prev_stage.isEmpty() && previous_stage_check->isChecked();
    const int k = static_cast<int>(rows.size());
    issues_grid->setVisible(true);
    issue_rows_ = rows;
    // k rows, an empty row, "Total Iss" [, "Total Rcv", "Pending", one empty row | two empty rows]
    auto quality = [this](const Row& r) { return quality_->list()->itemText(static_cast<int>(r.integer("rej"))); };
    const QList<GridColumn> columns = stage_columns(quality, false);
    fill_grid(issues_grid, columns, rows, {.empty_rows = with_previous ? 5 : 4});
    for (const Row& row : rows)
        add_figures(issue_totals_, row_figures(row));
    write_totals_row(issues_grid, columns, k + 2, "Total Iss", issue_totals_);
    if (!with_previous)
        return;
    write_label(issues_grid, columns, k + 3, "Total Rcv");
    write_label(issues_grid, columns, k + 4, "Pending");
    const auto delivered = received_in(prev_stage, shown_job_card_->text());
    if (!delivered)
        return;
    const PendingFigures p = pending_figures(*delivered, issue_totals_);
    write_figures_row(issues_grid, columns, k + 3, p.delivered);
    write_figures_row(issues_grid, columns, k + 4, p.pending);
}

// Without receive rows the grid shows its captions only.
void prod_process::fill_receive_grid(const Rows& rows)
{
    const int k = static_cast<int>(rows.size());
    auto quality = [](const Row& r) { return QString(r.integer("rej") == 0 ? "Ok" : "Rej"); };
    // k rows, an empty row, "Total", one empty row
    receive_rows_ = rows;
    const QList<GridColumn> columns = stage_columns(quality, true);
    fill_grid(receives_grid, columns, rows, {.empty_rows = 3, .empty_rows_when_none = 0});
    if (rows.empty())
        return;
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        // A row with its bill details shows its date on red.
        if (!row.text("bill_no").isEmpty())
            receives_grid->set_back_color(r, column_of(columns, "date"), Qt::red);
        add_figures(receive_totals_, row_figures(row));
    }
    write_totals_row(receives_grid, columns, k + 2, "Total", receive_totals_);
}

// ---------------------------------------------------------------- entry

Decimal prod_process::typed_total() const
{
    Decimal total;
    for (const Decimal& size : sizes->figures())
        total += size;
    return total;
}

const Row* prod_process::issue_at(int row) const
{
    return row >= 1 && row <= static_cast<int>(issue_rows_.size()) ? &issue_rows_[size_t(row - 1)] : nullptr;
}

const Row* prod_process::receive_at(int row) const
{
    return row >= 1 && row <= static_cast<int>(receive_rows_.size()) ? &receive_rows_[size_t(row - 1)] : nullptr;
}

void prod_process::update_total()
{
    date_->widget<DateBox>()->hide_calendar();
    sizes->total_box()->setText(worked_out_text([this] { return typed_total(); }, {}));
}

void prod_process::add_entry()
{
    if (numbers_refused(add_button))
        return;
    // Nothing is stored under a worker nobody picked.
    if (refused(refuse_blank(*worker_)))
        return;
    // The Mode box holds one of its entries or nothing (the kit refused other text).
    const QString mode_text = mode_->text().trimmed().toUpper();
    const bool receive = mode_text.startsWith("R");
    const QList<Decimal> typed = sizes->figures().mid(0, SIZE_COUNT);
    if (receive && stage_limits_receive(stage()) && over_balance_refused(typed))
        return;
    // Only a mode the stage offers makes a row ("Issue" is not offered in cutting and embroidery).
    const QChar mode = mode_text.isEmpty() ? QChar() : mode_text[0];
    bool offered = false;
    for (const QString& m : stage_modes(stage()))
        offered = offered || (!mode.isNull() && m[0] == mode);
    if (!offered) {
        message_box("Please Select Mode Properly: " + stage_modes(stage()).join(" or "), "Invalid Mode",
                    Icon::Information);
        mode_->box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (typed_total().is_zero()) {
        message_box("Please Enter Qty", "Invalid Qty", Icon::Information);
        return;
    }
    if (worker_->list()->chosen_index() < 0) {
        message_box(worker_->list()->refusal_text(), worker_->list()->refusal_title());
        return;
    }

    StageEntry e;
    e.stage = stage();
    e.job_card = shown_job_card_->text();
    e.mode = mode;
    if (is_job_stage(stage())) {
        e.job_type = job_type_->text();
        e.job_type_id = job_type_->chosen_id();
    }
    // The boxes Add stores, then what is no box: the chosen worker's id, the
    // pieces of all sizes and the quality as its flag (1 rejected).
    const QVariant worker_id = worker_->chosen_id();
    const int rejected = quality_->list()->currentIndex() == 1 ? 1 : 0;
    e.columns = stored_columns(add_button, stage_table(stage()));
    e.columns.insert(e.columns.end(), {{"party_id", worker_id}, {"tot_pc", typed_total().text()}, {"rej", rejected}});
    if (save_stage_entry(e) == EntryResult::OverBalance) {
        // Another workstation received against the same balance meanwhile:
        // the balance it left is shown and named.
        refresh_process_grids();
        over_balance_refused(typed);
        return;
    }
    sizes->clear();
    rate_->clear();
    amount_->clear();
    refresh_process_grids();
    add_button->setFocus(Qt::OtherFocusReason);
}

// A receive above the balance shown is refused naming the first size over it,
// the job card and what is left of that size. True when refused.
bool prod_process::over_balance_refused(const QList<Decimal>& typed)
{
    const int k = first_size_over_balance(typed, shown_balance_);
    if (k < 0)
        return false;
    refused(Refusal{QString("Over Balance Receive is being done: %1 %2 of job card %3, %4 left")
                        .arg(size_captions()[k], typed[k].text(), shown_job_card_->text().trimmed(),
                             shown_balance_[size_t(k)].text()),
                    "Balance Limit Crossed", sizes->box(k)});
    return true;
}

// ---------------------------------------------------------------- row commands

// P on a grid row prints its challan; the Delete key and clicks are signals of the grid.
bool prod_process::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == issues_grid || watched == receives_grid) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_P) {
        Grid* grid = static_cast<Grid*>(watched);
        run_guarded([=, this] { print_challan(grid, grid == receives_grid); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void prod_process::delete_issue_row(int row)
{
    const int id = issues_grid->id_at(row);
    if (id == 0)
        return;
    if (!ask_delete("Sure Want to Delete Entry", "Confirmation Delete"))
        return;
    const StageRowDelete done = delete_stage_row(stage(), id);
    if (!done.held.isEmpty())
        message_box(done.held, "Held by Later Documents", Icon::Information);
    else if (done.deleted)
        message_box("Deleted", "Deleted Sussesfully", Icon::Information);
    refresh_process_grids();
}

void prod_process::delete_receive_row(int row)
{
    const int id = receives_grid->id_at(row);
    if (id == 0)
        return;
    if (!ask_delete("Confirm Want to Delete this Entry", "Delete Confirmation"))
        return;
    delete_stage_row(stage(), id);
    refresh_process_grids();
}

// The challan of the current row: a work order or challan for an issue row, a
// receive confirmation for a receive row, on the report "job.rpt".
void prod_process::print_challan(Grid* grid, bool receive)
{
    const int id = grid->id_at(grid->current_data_row());
    if (id == 0)
        return;
    if (!ask_yes_no(receive ? "Sure Want to Print Receive Challan " : "Sure Want to Print Issue Challan ",
                    "Printing Confirmation"))
        return;
    clear_staging();
    if (!stage_record_sizes(g_company_code, id, stage_table(stage())))
        return;
    const QString title = challan_title(stage(), receive);
    if (!title.isEmpty())
        stage_doc_name(title);
    run_report(report_template_path(g_report_dir, "job"));
}

void prod_process::open_bill_details(int row)
{
    const Row* receive = receive_at(row);
    bill_row_id_ = receive ? receive->integer("id") : 0;
    if (bill_row_id_ == 0)
        return;
    // The row as it is now: its update compares with it.
    bill_row_stamp_ = stage_row_stamp(stage(), bill_row_id_);
    bill_panel->setVisible(true);
    bill_no_->set_text(bill_row_stamp_.empty() ? receive->text("bill_no") : bill_row_stamp_.text("bill_no"));
    bill_no_->box()->setFocus(Qt::OtherFocusReason);
}

void prod_process::update_bill_details()
{
    if (numbers_refused(update_bill_button) || bill_row_id_ == 0)
        return;
    const bool updated =
        set_bill_details(stage(), bill_row_id_, stored_columns(update_bill_button, stage_table(stage())), bill_row_stamp_);
    bill_panel->setVisible(false);
    if (!updated)
        return;
    message_box("Bill Detail Updated", "Updated", Icon::Information);
    refresh_process_grids();
}
