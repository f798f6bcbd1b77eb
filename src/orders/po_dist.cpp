#include "orders/po_dist.h"

#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "shared_store/order_copies.h"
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

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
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
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    QStringList captions = size_captions();
    captions << "Tot Pc";
    for (int k = 0; k <= SIZE_COUNT; ++k) {
        grid->addWidget(new QLabel(captions[k]), 0, k);
        boxes << figure(QString("%1_%2").arg(array).arg(k));
        grid->addWidget(boxes.last(), 1, k);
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

// What a despatch line may send per size: what is left of the job card's
// orders and, with a buyer order chosen, of that order too (the less of the
// two). The balance panel shows it; Add holds the line to the same orders
// (beyond_order_line).
QList<Decimal> despatch_balance(const QString& job_card, const std::optional<QString>& po_no)
{
    SizePieces left = left_of_order_line(OrderStage::Despatch, {job_card, {}, {}});
    if (po_no) {
        const SizePieces of_order = left_of_order_line(OrderStage::Despatch, {job_card, {}, *po_no});
        for (int k = 0; k < SIZE_COUNT; ++k)
            left[size_t(k)] = std::min(left[size_t(k)], of_order[size_t(k)]);
    }
    return QList<Decimal>(left.begin(), left.end());
}

} // namespace

QString po_dist::lock_name(const QString& job_card)
{
    return company_lock_name("po_distribution", job_card.trimmed().toUpper());
}

po_dist::po_dist() : Screen("po_dist")
{
    setWindowTitle("Buyer Order Distribution Sheet");
    setStyleSheet("po_dist { background-color: white; }");

    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_panel());
    QWidget* entry = build_entry_row();
    main->addWidget(entry);
    g = named(new Grid, "g");
    g->hide();
    main->addWidget(g, 1);
    exit_button = named(new QPushButton("E&xit"), "Command2");
    // The balance panel at the left of Exit's line.
    QHBoxLayout* bottom = button_bar({exit_button});
    bottom->insertWidget(0, build_balance_panel());
    bottom->setAlignment(exit_button, Qt::AlignBottom);
    main->addLayout(bottom);

    connect(tdate, &DateBox::date_picked, this, [this] { s1->box(0)->setFocus(Qt::OtherFocusReason); });

    // Enter walks the entry row as it reads: location, sizes, PO number, date, remark, Add.
    auto* chain = new EnterChain(this);
    chain->add(location_list).add(s1).add(txt_pono).add(tdate).add(txt_remark).add(add_button);

    on_focus_in(cmb_Style, [this] { hide_entry(); });
    // Another job card in the box: nothing of the one shown stays beside it.
    connect(cmb_Style, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text != shown_job_)
            clear_shown();
    });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_order(); }));
    // The balance shown is the one Add holds the line to: of the buyer order chosen.
    connect(txt_pono, &ItemCombo::picked, this, [this] { run_guarded([this] { show_balance(); }); });
    s1->declare("po_distribution", {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"}, {add_button});
    for (QLineEdit* box : s1->boxes())
        size_fields_ << field_of(box);
    declare_master(cmb_Style);
    declare_filter(order_buyer);  // shows the job card's buyer
    declare_master(location_list);
    declare_text(txt_pono, "po_distribution.po_no", "PO NO");
    date_ = &declare_date(tdate, "Date", {add_button});
    declare_text(txt_remark, "po_distribution.remark", "Remark", {add_button});
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    g->installEventFilter(this);
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

QWidget* po_dist::build_top_panel()
{
    auto* panel = new QFrame;
    auto* layout = new QVBoxLayout(panel);
    toplabel = make_title_band("toplabel", "Order Despatch Instructions");
    layout->addWidget(toplabel);

    cmb_Style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_Style");
    size_combo_by_length(cmb_Style, 20);
    cmb_Style->lineEdit()->setMaxLength(100);
    show_button = named(new QPushButton("&Show"), "Command3");
    order_buyer = named(new QComboBox, "Combo2");
    order_buyer->setEnabled(false);
    size_combo_by_length(order_buyer, 30);

    auto* row = new QGridLayout;
    row->addWidget(new QLabel("Job Order Ref No"), 0, 0);
    row->addWidget(cmb_Style, 1, 0);
    row->addWidget(show_button, 1, 1);
    row->addWidget(new QLabel("Buyer Name"), 0, 2);
    row->addWidget(order_buyer, 1, 2);
    row->addWidget(size_figures("ord", ord), 0, 3, 2, 1);
    row->setColumnStretch(4, 1);
    layout->addLayout(row);
    ord_8 = ord[SIZE_COUNT];
    return panel;
}

QWidget* po_dist::build_entry_row()
{
    style_frame = named(new QFrame, "style_frame");
    style_frame->setFrameShape(QFrame::StyledPanel);
    location_list = named(new ItemCombo, "Combo1");
    size_combo_by_length(location_list, 36);
    QStringList names;
    for (int k = 0; k < SIZE_COUNT; ++k)
        names << QString("s1_%1").arg(k);
    s1 = new SizeRow(names, "tqty");
    tqty = s1->total_box();
    tqty->setEnabled(false);
    txt_pono = named(new ItemCombo, "txt_pono");
    size_combo_by_length(txt_pono, 16);
    tdate = named(new DateBox, "tdate");
    tdate->setMaxLength(20);
    tdate->setFixedWidth(100);
    txt_remark = named(new QLineEdit, "txt_remark");
    txt_remark->setMaxLength(255);
    txt_remark->setMinimumWidth(200);
    add_button = named(new QPushButton("&Add"), "okk");

    auto* row = new QGridLayout(style_frame);
    row->addWidget(new QLabel("Despatch Party"), 0, 0);
    row->addWidget(location_list, 1, 0);
    row->addWidget(s1, 0, 1, 2, 1);
    row->addWidget(new QLabel("PO NO"), 0, 2);
    row->addWidget(txt_pono, 1, 2);
    row->addWidget(new QLabel("Date"), 0, 3);
    row->addWidget(tdate, 1, 3);
    row->addWidget(new QLabel("Remark "), 0, 4);
    row->addWidget(txt_remark, 1, 4);
    row->addWidget(add_button, 1, 5);
    style_frame->hide();
    return style_frame;
}

QWidget* po_dist::build_balance_panel()
{
    bframe = named(new QFrame, "bframe");
    bframe->setFrameShape(QFrame::StyledPanel);
    balance_label = named(new QLabel("Balance"), "Label7");
    balance_label->setStyleSheet("QLabel { font-size: 16pt; font-weight: bold; }");
    auto* layout = new QHBoxLayout(bframe);
    layout->addWidget(balance_label);
    layout->addWidget(size_figures("b1", b1));
    b1_0 = b1[0];
    bframe->hide();
    return bframe;
}

void po_dist::hide_entry()
{
    style_frame->hide();
    bframe->hide();
    g->hide();
}

// No job card shown: the buyer, the order, the balance, the lists of the
// entry row and the despatch lines are empty and hidden.
void po_dist::clear_shown()
{
    shown_job_.clear();
    hide_entry();
    order_buyer->clear();
    for (QLineEdit* box : ord + b1)
        box->clear();
    location_list->clear_items();
    txt_pono->clear_items();
    s1->clear();
    g->clear_cells();
    g->clear_rows();
}

// ---------------------------------------------------------------- opening

// The job cards, none chosen; a drill-down of the order dashboard hands one
// over, which is chosen and shown at once.
bool po_dist::load()
{
    if (!fill_job_cards())
        return true;
    s1->clear();
    tdate->setText(today_text());
    if (g_drilldown && !g_track_code.trimmed().isEmpty()) {
        cmb_Style->setCurrentIndex(0);
        show_order();
    }
    return true;
}

void po_dist::activate()
{
    if (!g_drilldown)
        cmb_Style->setFocus(Qt::OtherFocusReason);
}

// The job card box (the job cards as typed); only the handed-over one when there is one.
bool po_dist::fill_job_cards()
{
    return fill_job_card_box(cmb_Style, g_track_code);
}

// ---------------------------------------------------------------- show

// The order of the job card typed or chosen: its buyer (of its first order
// line), the pieces ordered on all its lines and the balance, then the entry
// row (its buyer orders and locations, none chosen), the balance panel and
// the despatch lines.
void po_dist::show_order()
{
    const auto line = first_order_line(cmb_Style->current_text());
    const auto sizes = ordered_sizes(cmb_Style->current_text());
    if (!line || !sizes) {
        refused(Refusal{"No Job Work code Found", "Job Work Code Not found", cmb_Style});
        return;
    }
    clear_shown();
    shown_job_ = cmb_Style->current_text();
    order_buyer->clear();
    order_buyer->addItem(line->text("party"));
    buyer_id_ = static_cast<int>(line->integer("party_id"));
    Decimal total;
    for (int k = 0; k < SIZE_COUNT; ++k) {
        const Decimal ordered = sizes->decimal(size_columns()[k]);
        total += ordered;
        ord[k]->setText(ordered.text());
        b1[k]->setText(ord[k]->text());
    }
    ord[SIZE_COUNT]->setText(total.text());
    b1[SIZE_COUNT]->setText(ord[SIZE_COUNT]->text());
    fill_buyer_orders();
    style_frame->show();
    bframe->show();
    if (fill_locations())
        fill_distribution_lines();
}

// The buyer orders the job card stands on, by their PO numbers, the first
// order first; a despatch line goes out under one of them.
void po_dist::fill_buyer_orders()
{
    const Rows orders = db_select("SELECT MIN(m.tran_no) AS id, TRIM(m.party_no) AS po FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                                  "WHERE d.track_key = UPPER(TRIM(?)) AND TRIM(m.party_no) <> '' "
                                  "GROUP BY UPPER(TRIM(m.party_no)) ORDER BY MIN(m.tran_no)",
                                  {shown_job_});
    fill_combo_with(txt_pono, orders, [](const Row& r) { return r.text("po"); });
}

// The despatch locations of the order's buyer, none chosen. None at all is
// told (false).
bool po_dist::fill_locations()
{
    const Rows locations =
        db_select("SELECT id, name, loc_name FROM buyer WHERE type = ? ORDER BY name", {buyer_id_});
    fill_combo_with(location_list, locations, [](const Row& r) { return r.text("name") + " ( " + r.text("loc_name") + " ) "; });
    location_names_.clear();
    location_codes_.clear();
    for (const Row& r : locations) {
        location_names_ << r.text("name");
        location_codes_ << r.text("loc_name");
    }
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
    const Rows lines = db_select("SELECT id, desp_date, party, loc_name, " + size_column_list() +
                                     ", tot_pc, remark, po_no FROM po_distribution "
                                     "WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                                 {shown_job_});
    style_frame->show();
    QList<int> summed;
    for (int c = FIRST_SIZE_COL; c <= TOTAL_COL; ++c)
        summed << c;
    const int total_row = fill_grid(g, distribution_columns(), lines,
                                    {.empty_rows = 1, .empty_rows_when_none = 0,
                                     .totals = GridTotals{.after_empty_rows = 1, .summed_columns = summed,
                                                          .sum_format = CellFormat::Number}});
    show_balance();
    if (lines.empty())
        return;
    g->show();
    // The totals row keeps each size's sum; the Total cell shows their sum.
    Decimal pieces;
    for (int k = 0; k < SIZE_COUNT; ++k)
        pieces += g->figure(total_row, FIRST_SIZE_COL + k);
    g->set_figure(total_row, TOTAL_COL, pieces, CellFormat::Number);
}

// The balance per size and its sum: what is left of the job card, and of the
// buyer order when one is chosen (the figure Add checks a line against).
void po_dist::show_balance()
{
    if (shown_job_.isEmpty())
        return;
    std::optional<QString> po;
    if (txt_pono->chosen_index() >= 0)
        po = txt_pono->current_text();
    const QList<Decimal> left = despatch_balance(shown_job_, po);
    Decimal total;
    for (int k = 0; k < SIZE_COUNT; ++k) {
        b1[k]->setText(left[k].text());
        total += left[k];
    }
    b1[SIZE_COUNT]->setText(total.text());
}

// ---------------------------------------------------------------- lines

// Adds the entry row as a despatch line. The line is held by its order
// (beyond_order_line) with the line stored, under the job card's lock, so two
// workstations never send more than the order between them.
void po_dist::add_line()
{
    if (numbers_refused(add_button))
        return;
    QString text, title;
    QWidget* box = nullptr;
    {
        NamedLock lock(lock_name(shown_job_));
        Transaction t;
        t.names("The despatch instructions of job card " + shown_job_.trimmed());
        const QString po = txt_pono->current_text();
        SizePieces typed;
        for (int k = 0; k < SIZE_COUNT; ++k)
            typed[size_t(k)] = size_fields_[k]->number();
        const int location = location_list->chosen_index();
        const bool po_chosen = txt_pono->chosen_index() >= 0;
        if (location_list->count() == 0) {
            text = "Please Enter Buyer Master";
            title = "Buyer Not Defined";
        } else if (location < 0) {
            text = "Please Choose the Despatch Party";
            title = "Despatch Party not Chosen";
            box = location_list;
        } else if (!po_chosen) {
            text = "Please Choose the Buyer PO No";
            title = "PO No not Chosen";
            box = txt_pono;
        } else if (Decimal::from_stored(s1->total_text()).is_zero()) {
            text = "Please Enter Qty";
            title = "Invalid Qty";
        } else if (!is_valid_date(date_->text())) {
            text = "Invalid Date in format DD/MM/YYYY";
            title = "Date not valid";
            box = tdate;
        } else {
            Columns line = {{"track_code", shown_job_},
                            {"desp_date", date_->value()},
                            {"party", location_names_[location]},
                            {"loc_name", location_codes_[location]},
                            {"party_id", location_list->id_at(location)}};
            const Columns boxes = stored_columns(add_button, "po_distribution");  // the sizes and the remark
            line.insert(line.end(), boxes.begin(), boxes.end());
            line.insert(line.end(), {{"tot_pc", s1->total_text()}, {"po_no", po}});
            fill_despatch_copy(insert_row("po_distribution", line));
            // The line is held by its buyer order's lines, then by all the job
            // card's orders (despatch lines of a PO no order holds count there).
            auto over = beyond_order_line(OrderStage::Despatch, {shown_job_, {}, po}, typed);
            if (!over)
                over = beyond_order_line(OrderStage::Despatch, {shown_job_, {}, {}}, typed);
            if (over) {
                text = over->text;
                title = over->title;
            } else {
                t.commit();
            }
        }
    }
    if (!text.isEmpty()) {
        refused(Refusal{text, title, box});
        return;
    }
    s1->clear();
    fill_distribution_lines();
}

// The Delete key: a row without a line (the empty and totals rows) does nothing.
void po_dist::delete_line(int row)
{
    const int deleted =
        ask_delete_line("po_distribution", g->id_at(row), "Sure Want to Delete Entry", "Confirmation Delete");
    if (tell_if_affected(deleted, "Deleted", "Deleted Sussesfully"))
        fill_distribution_lines();
}

// The P key: prints the despatch of the row's line.
void po_dist::print_line(int row)
{
    const int id = g->id_at(row);
    if (id <= 0)
        return;
    if (!ask_yes_no("Sure Want to Print Issue Challan ", "Printing Confirmation"))
        return;
    if (stage_despatch_line(g_company_code, id) > 0)
        run_report(PRINT_TEMPLATE);
}

bool po_dist::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == g && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_P) {
        const int row = g->current_data_row();
        if (row >= 1)
            run_guarded([=, this] { print_line(row); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}
