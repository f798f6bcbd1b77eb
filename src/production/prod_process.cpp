#include "production/prod_process.h"

#include "core/app/globals.h"
#include "core/kit/fit.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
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
#include "production/stage_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Issue and receive grids: 20 columns; Sno and ID hidden, the sizes, total
// and remark narrow. The record rows come first; the label rows follow them.
const int FIRST_FIGURE_COLUMN = 5;  // XS; the total is column 13
const int BILL_COLUMN = 17;

// The job worker list: the first suppliers, then those beginning with what is typed.
const MasterSource WORKERS{"supplier"};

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
    columns.append({"Quality", keep, {}, CellFormat::Text, quality});
    columns.append({"Challan", keep, "challan_no"});
    columns.append(with_bill ? GridColumn{"Bill no", keep, "bill_no"} : GridColumn{"", keep});
    columns.append({"", keep});
    columns.append({"", keep});
    return columns;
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

    auto* chain = new EnterChain(this);
    chain->add(cmb_Style).add(worker_list);
    auto* date_keys = new EnterChain(this);
    date_keys->add(tdate).add(worker_list);

    on_focus_in(cmb_Style, [this] { hide_panels(); });
    // Another job card typed or passed over: what the screen shows is the
    // last Show's, so it goes until the next Show, the style labels at once;
    // the entry starts blank for the other job card.
    connect(cmb_Style, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (text.trimmed().compare(bno->text().trimmed(), Qt::CaseInsensitive) == 0)
            return;
        for (QLabel* l : {lbl_name, lbl_color, lbl_detail})
            l->clear();
        hide_panels();
        blank_entry();
    });
    on_focus_in(worker_list, [this] { tdate->hide_calendar(); });
    on_focus_in(g, [this] { tdate->hide_calendar(); });
    // Leaving the job type box shows the job type chosen; with none chosen
    // there is nothing to show.
    on_focus_out(cmb_job_type, [this] {
        if (cmb_job_type->chosen_index() >= 0)
            show_job_card();
    });
    connect(tdate, &DateBox::date_picked, this, [this] { size_boxes[0]->setFocus(); });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_job_card(); }));
    declare_master(cmb_Style);
    declare_master(cmb_job_type).set_caption("Job Type");
    declare_fixed_list(mode_list, "Mode", {add_button});
    declare_fixed_list(cmb_rej, "Quality", {add_button});
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_entry(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });

    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_issue_row(row); }); });
    connect(g2, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_receive_row(row); }); });
    g->installEventFilter(this);
    g2->installEventFilter(this);
    connect(g, &QAbstractItemView::clicked, this,
            [this] { cap_remark->setText(g->text(g->currentRow(), 14)); });
    connect(g2, &QAbstractItemView::clicked, this,
            [this] { cap_remark->setText(g2->text(g2->currentRow(), 14)); });
    // Hovering the receive grid shows the bill number of its current row.
    connect(g2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { g2->setToolTip(g2->text(g2->currentRow(), BILL_COLUMN)); });
    connect(g2, &Grid::double_clicked_row, this, [this](int row) { open_bill_details(row); });
    connect(update_bill_button, &QPushButton::clicked, this, guarded([this] { update_bill_details(); }));
    connect(export_issues_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(export_receives_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g2); }));
    connect(export_cloth_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(cut_frame); }));
}

QWidget* prod_process::build_selection_panel()
{
    auto* panel = new QFrame(this);
    auto* grid = new QGridLayout(panel);
    toplabel = make_label("toplabel", "", panel);
    QFont big = toplabel->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    toplabel->setFont(big);
    grid->addWidget(toplabel, 0, 0, 1, 3);

    job_card_label = make_label("Label1", "Job Order Ref No", panel);
    cmb_Style = new ItemCombo(ItemCombo::Mode::PickOnly, panel);
    cmb_Style->setObjectName("cmb_Style");
    size_combo_by_length(cmb_Style, 16);
    worker_label = make_label("Label2", "Job Worker Name", panel);
    worker_list = new ItemCombo(ItemCombo::Mode::Typing, panel);
    worker_list->setObjectName("Combo1");
    // A worker typed outside the list is refused by Add's own worker check.
    worker_list->set_master("Job Worker Name", "Please Select Worker Name Properly", "Invalid Job Worker Name");
    size_combo_by_length(worker_list, 24);
    show_button = make_button("Command3", "&Show", panel);
    cmb_job_type = new ItemCombo(ItemCombo::Mode::PickOnly, panel);
    cmb_job_type->setObjectName("cmb_job_type");
    cmb_job_type->setVisible(false);
    previous_stage_check = new QCheckBox(panel);
    previous_stage_check->setObjectName("Check1");
    lbl_name = make_label("lbl_name", "", panel);
    lbl_color = make_label("lbl_color", "", panel);
    lbl_detail = make_label("lbl_detail", "", panel);
    bno = new QLineEdit(panel);
    bno->setObjectName("bno");
    bno->setVisible(false);

    grid->addWidget(job_card_label, 1, 0);
    grid->addWidget(cmb_Style, 1, 1);
    grid->addWidget(show_button, 1, 2);
    grid->addWidget(worker_label, 2, 0);
    grid->addWidget(worker_list, 2, 1);
    grid->addWidget(previous_stage_check, 2, 2);
    grid->addWidget(cmb_job_type, 3, 1);
    // The style labels take the width of the panel and never widen its
    // columns: a long style name must not move the boxes and Show.
    auto* style_labels = new QHBoxLayout;
    style_labels->addWidget(lbl_name, 1);
    style_labels->addWidget(lbl_color, 1);
    grid->addLayout(style_labels, 4, 0, 1, 3);
    grid->addWidget(lbl_detail, 5, 0, 1, 3);
    for (QLabel* l : {lbl_name, lbl_color, lbl_detail})
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    return panel;
}

QWidget* prod_process::build_entry_panel()
{
    style_frame = new QFrame(this);
    style_frame->setObjectName("style_frame");
    style_frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(style_frame);

    mode_list = new ItemCombo(ItemCombo::Mode::Typing, style_frame);
    mode_list->setObjectName("Combo2");
    txt_challan = new QLineEdit(style_frame);
    txt_challan->setObjectName("txt_challan");
    tdate = new DateBox(style_frame);
    tdate->setObjectName("tdate");
    grid->addWidget(make_label({}, "Mode", style_frame), 0, 0);
    grid->addWidget(mode_list, 0, 1);
    grid->addWidget(make_label({}, "Challan No", style_frame), 0, 2);
    grid->addWidget(txt_challan, 0, 3);
    grid->addWidget(make_label({}, "Date", style_frame), 0, 4);
    grid->addWidget(tdate, 0, 5);

    // XS .. FS and four more boxes ("MS", "OS", "x1", "x2") that are never shown.
    sizes = new SizeRow(SizeRow::standard_boxes({"s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7"},
                                                {{"s1_8", "MS", true},
                                                 {"s1_9", "OS", true},
                                                 {"s1_10", "x1", true},
                                                 {"s1_11", "x2", true}}),
                        "tqty", style_frame);
    size_boxes = sizes->boxes();
    tqty = sizes->total_box();
    connect(sizes, &SizeRow::changed, this, [this] { update_total(); });
    grid->addWidget(sizes, 1, 0, 1, 6);

    cmb_rej = new ItemCombo(ItemCombo::Mode::PickOnly, style_frame);
    cmb_rej->setObjectName("cmb_rej");
    txt_remark = new QLineEdit(style_frame);
    txt_remark->setObjectName("txt_remark");
    add_button = make_button("okk", "&Add", style_frame);
    grid->addWidget(make_label({}, "Quality", style_frame), 2, 0);
    grid->addWidget(cmb_rej, 2, 1);
    grid->addWidget(make_label({}, "Remark ", style_frame), 2, 2);
    grid->addWidget(txt_remark, 2, 3, 1, 2);
    grid->addWidget(add_button, 2, 5);

    txt_avg = new QLineEdit(style_frame);
    txt_avg->setObjectName("txt_avg");
    txt_avg->setVisible(false);
    txt_amt = new QLineEdit(style_frame);
    txt_amt->setObjectName("txt_amt");
    txt_amt->setVisible(false);

    bill_frame = new QFrame(style_frame);
    bill_frame->setObjectName("bill_frame");
    auto* bill = new QHBoxLayout(bill_frame);
    bill_no = new QLineEdit(bill_frame);
    bill_no->setObjectName("bill_no");
    update_bill_button = make_button("Command5", "&Update Bill Details", bill_frame);
    bill->addWidget(make_label({}, "Bill No and Date", bill_frame));
    bill->addWidget(bill_no, 1);
    bill->addWidget(update_bill_button);
    grid->addWidget(bill_frame, 3, 0, 1, 6);
    style_frame->setVisible(false);
    // Hidden until Show and while another job card is typed, the entry panel
    // keeps its room: the job card box and Show never move under the pointer.
    keep_room_when_hidden(style_frame, true);
    return style_frame;
}

QWidget* prod_process::build_grids()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    lissue = make_label("lissue", "Job Issue", area);
    lreceive = make_label("lreceive", "Job Receive", area);
    g = new Grid(area);
    g->setObjectName("g");
    cut_frame = new Grid(area);
    cut_frame->setObjectName("cut_frame");
    g2 = new Grid(area);
    g2->setObjectName("g2");
    for (QWidget* w : {static_cast<QWidget*>(g), static_cast<QWidget*>(cut_frame), static_cast<QWidget*>(g2)})
        w->setVisible(false);
    lissue->setVisible(false);
    lreceive->setVisible(false);

    cap_remark = make_label("cap_remark", "", area);
    export_issues_button = make_button("Command4", "&Export", area);
    export_cloth_button = make_button("cut_Exp", "&Export", area);
    export_receives_button = make_button("Command1", "Export", area);
    exit_button = make_button("Command2", "E&xit", area);
    // Each export button stands under the grid it exports. The cloth issue
    // grid's button takes the place of the issue grid's once that grid is
    // built, so the two never stand side by side.
    export_cloth_button->setVisible(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lissue);
    left->addWidget(cut_frame, 1);
    left->addWidget(g, 1);
    left->addLayout(button_bar({export_issues_button, export_cloth_button}, BarSide::Left));
    auto* right = new QVBoxLayout;
    right->addWidget(lreceive);
    right->addWidget(g2, 1);
    right->addLayout(button_bar({export_receives_button}));
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // A grid title with no grid shown under it stays at the top of its column.
    keep_free_space_below(left);
    keep_free_space_below(right);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cap_remark, 1);
    bottom->addWidget(exit_button);
    grid->addLayout(bottom, 1, 0, 1, 2);
    return area;
}

QWidget* prod_process::build_balance_panel()
{
    bframe = new QFrame(this);
    bframe->setObjectName("bframe");
    bframe->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(bframe);
    grid->addWidget(make_label({}, "Balance", bframe), 1, 0);
    QStringList captions = SizeRow::CAPTIONS;
    captions << "Tot Pc";
    for (int k = 0; k < 9; ++k) {
        grid->addWidget(make_label({}, captions[k], bframe), 0, k + 1);
        QLabel* box = make_label("b1_" + QString::number(k), {}, bframe);
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        grid->addWidget(box, 1, k + 1);
        balance_labels.append(box);
    }
    bframe->setVisible(false);
    return bframe;
}

// ---------------------------------------------------------------- load and activation

bool prod_process::load()
{
    // The boxes are stored in the table of the screen's stage, known from its mode on.
    const QString table = stage_table(stage());
    // A negative issue or receive would move the balance the other way and get
    // round the over-balance check.
    sizes->declare(table, size_columns(), {add_button});
    for (QLineEdit* box : size_boxes)
        size_fields_ << field_of(box);
    rate_field_ = &declare_number(txt_avg, NumberKind::Rate, "Rate", table + ".rate", {add_button});
    amount_field_ = &declare_number(txt_amt, NumberKind::Money, "Amount", table + ".amt", {add_button});
    connect(txt_avg, &QLineEdit::textChanged, this, [this] {
        txt_amt->setText(
            worked_out_text([this] { return typed_total() * rate_field_->number(); }, amount_field_->column()));
    });
    declare_text(txt_challan, table + ".challan_no", "Challan No", {add_button});
    declare_date(tdate, "Date", {add_button});
    declare_text(txt_remark, table + ".remark", "Remark", {add_button});
    declare_text(bill_no, table + ".bill_no", "Bill No and Date", {update_bill_button});
    declare_text(bno, table + ".track_code", "Job Order Ref No");  // the job card shown
    // The balance panel keeps its room in the stages that show it, so Exit
    // stays where it is while the panel is hidden.
    keep_room_when_hidden(bframe, !shows_cutting_cloth(stage()) && !shows_embroidery_cloth(stage()));
    if (!fill_lists())
        return false;  // told why; the screen does not open half-filled
    // The modes the stage offers, Issue first where it issues, and the
    // quality: fixed lists that open on their first entry (default_choices).
    mode_list->addItems(stage_modes(stage()));
    mode_list->setCurrentIndex(0);
    cmb_rej->addItems({"OK", "REJ"});
    cmb_rej->setCurrentIndex(0);
    for (QLineEdit* box : size_boxes)
        box->clear();
    tdate->setText(today_text());
    if (g_drilldown) {
        // The job card the dashboard handed over is the one shown; job work
        // waits for the user's job type, shown on leaving its box.
        bno->setText(g_track_code);
        if (!g_track_code.trimmed().isEmpty())
            cmb_Style->setCurrentIndex(0);  // the list holds that job card alone
        bno->setEnabled(false);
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
    if (fill_combo_from(cmb_job_type, "SELECT id, UPPER(TRIM(name)) AS name FROM job_type ORDER BY name") == 0) {
        message_box("Please Enter Job work Master", "Job Work Not Defined", Icon::Information);
        return false;
    }
    cmb_job_type->setVisible(is_job_stage(stage()));

    if (fill_master_box(worker_list, WORKERS) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }

    return fill_job_card_box(cmb_Style, g_track_code);
}

// Coming back to the screen keeps what the user set (mode, quality, worker);
// outside a drill-down the focus goes to the job card list.
void prod_process::activate()
{
    if (g_drilldown && is_job_stage(stage()) && cmb_job_type->chosen_index() < 0)
        cmb_job_type->setFocus(Qt::OtherFocusReason);  // what the job card handed over waits for
    if (!g_drilldown) {
        cmb_Style->setFocus(Qt::OtherFocusReason);
        hide_panels();  // what the job card list does when it takes the focus
    }
    if (shows_cutting_cloth(stage())) {
        g->setVisible(false);
        bframe->setVisible(false);
        // The "Cloth Issue" title stays over the cloth issued (a job card shown
        // by the dashboard at load); without it there is no title to show.
        lissue->setVisible(cut_frame->isVisibleTo(this));
    }
}

// Another job card was chosen: no worker chosen, no pieces, challan, remark
// or bill details typed for it yet.
void prod_process::blank_entry()
{
    worker_list->setCurrentIndex(-1);
    worker_list->clearEditText();
    for (QLineEdit* box : size_boxes)
        box->clear();
    for (QLineEdit* box : {txt_challan, txt_remark, txt_avg, txt_amt, tqty, bill_no})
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
    style_frame->setVisible(false);
    bframe->setVisible(false);
}

QList<QWidget*> prod_process::grid_panels() const
{
    return {cut_frame, g, g2, lissue, lreceive};
}

// ---------------------------------------------------------------- Show

void prod_process::show_job_card()
{
    // Show works on the job card in the box, picked or typed; a job card
    // handed over by the dashboard stays the one shown.
    if (bno->isEnabled()) {
        cmb_Style->settle();
        bno->setText(cmb_Style->current_text().trimmed());
    }
    const auto style = db_first("SELECT name, color, detail FROM sku WHERE track_key = UPPER(TRIM(?))",
                                {bno->text()});
    if (!style) {
        message_box("No Job Work code Found", "Job Work Code Not found", Icon::Information);
        cmb_Style->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Job work is listed by job type: the user chooses it.
    if (is_job_stage(stage()) && refused(refuse_blank(cmb_job_type)))
        return;
    lbl_color->setText(style->text("color"));
    lbl_name->setText(style->text("name"));
    lbl_detail->setText(style->text("detail"));
    // Show lays the grids out for this job card.
    for (QWidget* w : grid_panels())
        keep_room_when_hidden(w, false);
    style_frame->setVisible(true);
    bframe->setVisible(true);
    cut_frame->setVisible(false);
    if (shows_cutting_cloth(stage()) && !show_cloth(false))
        return;
    if (shows_embroidery_cloth(stage()) && !show_cloth(true))
        return;
    lissue->setVisible(true);
    lreceive->setVisible(true);
    refresh_process_grids();
}

// The cloth issued for the job card; without any the screen cannot go on and closes.
bool prod_process::show_cloth(bool embroidery)
{
    bframe->setVisible(false);
    lissue->setText(embroidery ? "EMB Cloth Issue" : "Cloth Issue");
    const int lines = embroidery
        ? fill_cloth_issue_grid(cut_frame, "emb_iss_master", "emb_iss_det", bno->text())
        : fill_cloth_issue_grid(cut_frame, "cut_iss_master", "cut_iss_det", bno->text());
    if (lines == 0) {
        if (embroidery)
            message_box("No EMB. Issued Found ", "Critical Process Error(Not EMB. Issue )", Icon::Error);
        else
            message_box("No Cutting Issue Found ", "Critical Process Error(Not Cutting Issue )", Icon::Error);
        closed_ = true;
        exit_screen();
        return false;
    }
    cut_frame->setVisible(true);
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
    const QString job_type = cmb_job_type->current_text();
    StageGuard guard(stage(), bno->text());
    g->clear_cells();
    g2->clear_cells();
    issue_totals_ = {};
    receive_totals_ = {};

    const Rows issues = stage_rows(stage(), bno->text(), 'I', job_type);
    style_frame->setVisible(true);
    if (!issues.empty())
        fill_issue_grid(issues);

    g2->setVisible(true);
    const Rows receives = stage_rows(stage(), bno->text(), 'R', job_type);
    fill_receive_grid(receives);

    // The balance row names the worker of the last receive listed, else of the
    // last issue listed, else the one in the worker box. The worker box is the
    // user's: no refresh fills or changes it, so the next Add stores under the
    // worker the user chose.
    BalanceRow balance_row;
    balance_row.stage = stage();
    balance_row.job_card = bno->text();
    balance_row.date = tdate->text();
    balance_row.party = worker_list->current_text();
    balance_row.party_id = worker_list->current_id();
    const Rows& last_listed = !receives.empty() ? receives : issues;
    if (!last_listed.empty()) {
        balance_row.party = last_listed.back().text("party");
        balance_row.party_id = static_cast<int>(last_listed.back().integer("party_id"));
    }
    balance_row.job_type = job_type;
    balance_row.job_type_id = cmb_job_type->current_id();
    shown_balance_ = write_balance_row(balance_row, issues, receives);
    guard.commit();
    for (int k = 0; k < 9; ++k)
        balance_labels[k]->setText(shown_balance_[size_t(k)].text());
}

void prod_process::fill_issue_grid(const Rows& rows)
{
    const QString prev_stage = g_prev_stage.trimmed();
    const bool with_previous = !prev_stage.isEmpty() && previous_stage_check->isChecked();
    const int k = static_cast<int>(rows.size());
    g->setVisible(true);
    // k rows, an empty row, "Total Iss" [, "Total Rcv", "Pending", one empty row | two empty rows]
    auto quality = [this](const Row& r) { return cmb_rej->itemText(static_cast<int>(r.integer("rej"))); };
    fill_grid(g, stage_columns(quality, false), rows, {.empty_rows = with_previous ? 5 : 4});
    for (const Row& row : rows)
        add_figures(issue_totals_, row_figures(row));
    write_totals_row(g, k + 2, "Total Iss", issue_totals_);
    if (!with_previous)
        return;
    g->set_text(k + 3, 4, "Total Rcv");
    g->set_text(k + 4, 4, "Pending");
    const auto delivered = received_in(prev_stage, bno->text());
    if (!delivered)
        return;
    const PendingFigures p = pending_figures(*delivered, issue_totals_);
    for (int f = 0; f < 9; ++f) {
        g->set_figure(k + 3, FIRST_FIGURE_COLUMN + f, p.delivered[f], CellFormat::Number);
        g->set_figure(k + 4, FIRST_FIGURE_COLUMN + f, p.pending[f], CellFormat::Number);
    }
}

// Without receive rows the grid shows its captions only.
void prod_process::fill_receive_grid(const Rows& rows)
{
    const int k = static_cast<int>(rows.size());
    auto quality = [](const Row& r) { return QString(r.integer("rej") == 0 ? "Ok" : "Rej"); };
    // k rows, an empty row, "Total", one empty row
    fill_grid(g2, stage_columns(quality, true), rows, {.empty_rows = 3, .empty_rows_when_none = 0});
    if (rows.empty())
        return;
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        if (!row.text("bill_no").isEmpty())
            g2->set_back_color(r, 2, Qt::red);
        add_figures(receive_totals_, row_figures(row));
    }
    write_totals_row(g2, k + 2, "Total", receive_totals_);
}

void prod_process::write_totals_row(Grid* grid, int r, const QString& text, const StageFigures& totals)
{
    grid->set_text(r, 4, text);
    for (int c = 0; c < 9; ++c)
        grid->set_figure(r, FIRST_FIGURE_COLUMN + c, totals[c], CellFormat::Number);
    grid->set_text(r, 14, "0");
    grid->set_text(r, 15, "0");
}

// ---------------------------------------------------------------- entry

Decimal prod_process::typed_total() const
{
    Decimal total;
    for (const Field* size : size_fields_)
        total += size->number();
    return total;
}

void prod_process::update_total()
{
    tdate->hide_calendar();
    tqty->setText(worked_out_text([this] { return typed_total(); }, {}));
}

void prod_process::add_entry()
{
    if (numbers_refused(add_button))
        return;
    // Nothing is stored under a worker nobody picked.
    if (refused(refuse_blank(worker_list)))
        return;
    // The Mode box holds one of its entries or nothing (the kit refused other text).
    const QString mode_text = mode_list->currentText().trimmed().toUpper();
    const bool receive = mode_text.startsWith("R");
    QList<Decimal> typed;
    for (int k = 0; k < 8; ++k)
        typed << size_fields_[k]->number();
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
        mode_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (typed_total().is_zero()) {
        message_box("Please Enter Qty", "Invalid Qty", Icon::Information);
        return;
    }
    if (worker_list->chosen_index() < 0) {
        message_box(worker_list->refusal_text(), worker_list->refusal_title());
        return;
    }

    StageEntry e;
    e.stage = stage();
    e.job_card = bno->text();
    e.date = tdate->text();
    e.challan_no = txt_challan->text();
    e.party = worker_list->current_text();
    e.party_id = worker_list->current_id();
    e.mode = mode;
    e.sizes = typed;
    e.rate = rate_field_->number();
    e.tot_pc = typed_total();
    e.amt = amount_field_->number();
    e.remark = txt_remark->text();
    e.rej = cmb_rej->currentIndex() == 1 ? 1 : 0;
    if (is_job_stage(stage())) {
        e.job_type = cmb_job_type->current_text();
        e.job_type_id = cmb_job_type->current_id();
    }
    if (save_stage_entry(e) == EntryResult::OverBalance) {
        // Another workstation received against the same balance meanwhile:
        // the balance it left is shown and named.
        refresh_process_grids();
        over_balance_refused(typed);
        return;
    }
    for (QLineEdit* box : size_boxes)
        box->clear();
    txt_avg->clear();
    txt_amt->clear();
    tqty->clear();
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
                        .arg(size_captions()[k], typed[k].text(), bno->text().trimmed(),
                             shown_balance_[size_t(k)].text()),
                    "Balance Limit Crossed", size_boxes[k]});
    return true;
}

// ---------------------------------------------------------------- row commands

// P on a grid row prints its challan; the Delete key and clicks are signals of the grid.
bool prod_process::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == g || watched == g2) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_P) {
        Grid* grid = static_cast<Grid*>(watched);
        run_guarded([=, this] { print_challan(grid, grid == g2); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void prod_process::delete_issue_row(int row)
{
    const int id = g->id_at(row);
    if (id == 0)
        return;
    if (!ask_delete("Sure Want to Delete Entry", "Confirmation Delete"))
        return;
    if (delete_stage_row(stage(), id))
        message_box("Deleted", "Deleted Sussesfully", Icon::Information);
    refresh_process_grids();
}

void prod_process::delete_receive_row(int row)
{
    const int id = g2->id_at(row);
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
    const QString title = challan_title(stage(), toplabel->text(), receive);
    if (!title.isEmpty())
        stage_doc_name(title);
    run_report(report_template_path(g_report_dir, "job"));
}

void prod_process::open_bill_details(int row)
{
    bill_row_id_ = g2->id_at(row);
    if (bill_row_id_ == 0)
        return;
    bill_frame->setVisible(true);
    bill_no->setText(g2->text(row, BILL_COLUMN));
    bill_no->setFocus(Qt::OtherFocusReason);
}

void prod_process::update_bill_details()
{
    if (numbers_refused(update_bill_button) || bill_row_id_ == 0)
        return;
    const bool updated = set_bill_no(stage(), bill_row_id_, bill_no->text());
    bill_frame->setVisible(false);
    if (!updated)
        return;
    message_box("Bill Detail Updated", "Updated", Icon::Information);
    refresh_process_grids();
}
