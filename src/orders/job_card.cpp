#include "orders/job_card.h"

#include "core/app/globals.h"
#include "shared_store/order_lines.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/kit/inputs.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/app/pictures.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "orders/cutting_sheet_store.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int SHEET_ROWS = 100;
const int SHEET_COLUMNS = 12;
const QColor TITLE_BACK(255, 0, 0);

// Sheet rows of the fixed parts.
const int ORDER_TITLE_ROW = 4;
const int ORDER_CAPTION_ROW = 5;
const int ORDER_ROW = 6;
const int PLAN_TITLE_ROW = 8;
const int SIZE_RATIO_ROW = 9;
const int PLAN_CAPTION_ROW = 10;
const int FIRST_PLAN_ROW = 11;
const int LOWEST_PLAN_END = 15;  // section 3 starts two rows below this at the earliest

// Size columns 2 to 9, then the total in column 10.
const int FIRST_SIZE_COLUMN = 2;
const int TOTAL_COLUMN = 10;

QString key(const QString& job) { return job.trimmed().toUpper(); }

// A value of every order for a header box: "1, 2" for two orders, the first
// and "+N more" for more.
QString each_order(const Rows& orders, const QString& column)
{
    if (orders.empty())
        return {};
    if (orders.size() > 2)
        return orders.front().text(column) + QString(" +%1 more").arg(orders.size() - 1);
    QStringList values;
    for (const Row& o : orders)
        values << o.text(column);
    return values.join("").trimmed().isEmpty() ? QString() : values.join(", ");
}

} // namespace

job_card::job_card() : Screen("job_card")
{
    setWindowTitle("Cutting Issue Sheet");
    setStyleSheet("job_card { background-color: white; }");

    title = make_label("toplabel", "Cutting Sheet ");
    title->setStyleSheet("QLabel { font-weight: bold; }");
    QLineEdit* job = make_text_box("bno", 100);
    job_card_ = &declare_filter(job);
    show_button = make_button("Command3", "&Show");
    auto* top_panel = new QFrame;
    top_panel->setFrameShape(QFrame::Box);
    FormBuilder top(top_panel);
    top.add_below(title);
    job_card_caption = top.add("Job Order Ref No", job, 0, "LBILL_NO");
    top.add_box(show_button, 1);

    // The header values under their captions, in a ruled box of five columns.
    auto* header_box = new QFrame;
    header_box->setFrameShape(QFrame::Box);
    auto* header = new QHBoxLayout(header_box);
    header->setSpacing(0);
    QList<QLabel*> values;
    for (auto [caption, value_name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Buyer Name", "buyer"}, {"Order No", "ord_no"}, {"Order Data", "ord_date"},
             {"Comp Date", "comp_date"}, {"Order Qty", "ord_qty"}}) {
        QLabel* c = new QLabel(caption);
        QLabel* v = make_label(value_name, {});
        for (QLabel* l : {c, v}) {
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(110);
        }
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(c);
        column->addWidget(v);
        header->addLayout(column);
        values << v;
    }
    buyer_label_ = values[0];
    order_number_label_ = values[1];
    order_date_label_ = values[2];
    completion_date_label_ = values[3];
    ordered_qty_label_ = values[4];

    sheet_caption = make_label("lissue", "Job Order Cutting Sheet Details");
    sheet_caption->setStyleSheet("QLabel { color: white; background-color: rgb(0, 0, 128); padding: 3px; }");
    sheet_grid_ = named(new Grid, "tgrid");
    sheet_grid_->setColumnCount(SHEET_COLUMNS);
    style_picture = make_label("Image1", {});
    style_picture->setScaledContents(true);
    style_picture->setFrameShape(QFrame::Box);
    style_picture->setFixedSize(260, 320);
    auto* plan_kinds = named(new QComboBox, "cmb_spec");
    plan_kinds->hide();
    plan_kinds_ = &declare_filter(plan_kinds);
    export_button = make_button("Command1", "&Export");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    auto* heads = new QHBoxLayout;
    heads->addWidget(top_panel);
    heads->addWidget(header_box);
    heads->addStretch(1);
    main->addLayout(heads);
    main->addWidget(sheet_caption);
    auto* body = new QHBoxLayout;
    body->addWidget(sheet_grid_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(style_picture);
    side->addStretch(1);
    side->addWidget(plan_kinds);
    body->addLayout(side);
    main->addLayout(body, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_sheet(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(sheet_grid_); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// The size plan kinds by their number, the job card handed over, and its sheet at once.
bool job_card::load()
{
    plan_kinds_->widget<QComboBox>()->addItems({"Size Ratio", "Carton Pack", "PPK", "Add.Qty"});
    job_card_->set_text(g_track_code);
    run_guarded([this] { show_sheet(); });
    return true;
}

// Nothing of an earlier job card stays: empty 100 x 12 sheet, header values and picture.
void job_card::clear_sheet()
{
    sheet_grid_->clear_cells();
    sheet_grid_->set_data_rows(SHEET_ROWS - 1);
    sheet_grid_->setColumnCount(SHEET_COLUMNS);
    for (QLabel* l : {buyer_label_, order_number_label_, order_date_label_, completion_date_label_, ordered_qty_label_})
        l->clear();
    style_picture->clear();
}

// Writes a cell, growing the sheet when a long bill of material runs past its last row.
void job_card::put(int row, int col, const QString& text)
{
    if (row >= sheet_grid_->rowCount())
        sheet_grid_->set_data_rows(row);
    sheet_grid_->set_text(row, col, text);
}

// Writes a quantity, kept exactly beside the text it shows ("12.5000" -> "12.5").
void job_card::put_figure(int row, int col, const Decimal& figure)
{
    if (row >= sheet_grid_->rowCount())
        sheet_grid_->set_data_rows(row);
    sheet_grid_->set_figure(row, col, figure, CellFormat::Number);
}

void job_card::put_title(int row, const QString& text)
{
    put(row, 0, text);
    sheet_grid_->set_back_color(row, 0, TITLE_BACK);
    sheet_grid_->set_fore_color(row, 0, Qt::white);
}

void job_card::show_sheet()
{
    clear_sheet();
    const QString job = job_card_->text().trimmed();
    if (job.isEmpty()) {
        message_box("NO Job Card Defined", "No Job Card Entered", Icon::Information);
        return;
    }
    const std::optional<Row> order = first_order_line(job);
    if (!order) {
        message_box("No PO Received ", "PO not Defined", Icon::Error);
        return;
    }

    const std::optional<Row> ordered = ordered_sizes(job);
    ordered_pieces_ = ordered ? ordered->decimal("tot_pc") : Decimal();
    ordered_qty_label_->setText(format_quantity(ordered_pieces_));
    buyer_label_->setText(order->text("party"));
    // The quantity covers every order of the job card: the header names them all.
    const Rows orders = sheet_orders(job);
    order_number_label_->setText(each_order(orders, "tran_no"));
    order_date_label_->setText(each_order(orders, "party_date"));
    completion_date_label_->setText(each_order(orders, "party_comp"));

    put(0, 0, "Buyer");
    put(0, 1, "Style No");
    put(0, 4, "Cutting");
    put(0, 5, "Sheet");
    put(1, 0, order->text("party"));
    put(1, 1, order->text("sku"));
    put(2, 0, job_card_->text());
    put(2, 1, order_colours(job).join(", "));

    // Lines kept only for costing are no part of the sheet.
    const Rows lines = sheet_bom_lines(job);
    if (lines.empty()) {
        message_box("No BOM (Bill of meterial Defined", "BOM not Defined", Icon::Error);
    } else {
        const int shift = fill_order_detail(job, *ordered);
        const int next_free = fill_bill_of_material(lines, fill_other_detail(job, shift), shift);
        for (int r = ORDER_CAPTION_ROW; r <= next_free && r < sheet_grid_->rowCount(); ++r)
            for (int c = FIRST_SIZE_COLUMN; c <= TOTAL_COLUMN; ++c)
                sheet_grid_->set_alignment(r, c, Qt::AlignCenter);
    }
    show_style_picture(job);
}

// Section 1: one row per order line of the job card with its colour and
// pieces per size, and with several lines a "Total" row of their sums, whose
// total is the ordered pieces (ord_qty) every requirement uses. Returns the
// rows the later sections move down: 0 for one line.
int job_card::fill_order_detail(const QString& job, const Row& ordered)
{
    const Rows order_lines = sheet_order_lines(job);
    put_title(ORDER_TITLE_ROW, "1. Order Detail");
    for (int k = 0; k < SIZE_COUNT; ++k)
        put(ORDER_CAPTION_ROW, FIRST_SIZE_COLUMN + k, size_captions()[k]);
    put(ORDER_CAPTION_ROW, TOTAL_COLUMN, "Total");
    int row = ORDER_ROW;
    for (const Row& line : order_lines) {
        put(row, 0, (line.text("tran_no") + " " + line.text("po").trimmed()).trimmed());
        put(row, 1, line.text("color"));
        Decimal pieces;
        for (int k = 0; k < SIZE_COUNT; ++k) {
            const Decimal size = line.decimal(size_columns()[k]);
            put_figure(row, FIRST_SIZE_COLUMN + k, size);
            pieces += size;
        }
        put_figure(row, TOTAL_COLUMN, pieces);
        ++row;
    }
    if (order_lines.size() < 2)
        return 0;
    put(row, 1, "Total");
    for (int k = 0; k < SIZE_COUNT; ++k)
        put_figure(row, FIRST_SIZE_COLUMN + k, ordered.decimal(size_columns()[k]));
    put_figure(row, TOTAL_COLUMN, ordered_pieces_);
    return row - ORDER_ROW;
}

// Section 2, the size plan (moved down by `shift` rows): the size ratio (kind
// 0) in row 9, the captions in row 10, the other kinds from row 11 in kind
// order, and after the additional quantity (kind 3) the "Plan Qty." row
// summing kinds 1 to 3 per size. Returns the next free row (1 when the job
// card has no size plan).
int job_card::fill_other_detail(const QString& job, int shift)
{
    const Rows plan = sheet_size_plan(job);
    if (plan.empty())
        return 1;

    put_title(PLAN_TITLE_ROW + shift, "2. Othder Detail");
    put(PLAN_CAPTION_ROW + shift, 1, "Detail");
    for (int k = 0; k < SIZE_COUNT; ++k)
        put(PLAN_CAPTION_ROW + shift, FIRST_SIZE_COLUMN + k, size_captions()[k]);

    int next_free = FIRST_PLAN_ROW + shift;
    int plan_row = 0;
    QList<std::pair<int, Row>> planned;  // the rows of kinds above 0 with their records, which the plan sums
    for (const Row& r : plan) {
        const int kind = int(r.integer("bomm_seq"));
        const int row = kind == 0 ? SIZE_RATIO_ROW + shift : next_free++;
        put(row, 0, QString::number(kind));
        const QComboBox* kinds = plan_kinds_->widget<QComboBox>();
        put(row, 1, kind >= 0 && kind < kinds->count() ? kinds->itemText(kind) : QString());
        for (int k = 0; k < SIZE_COUNT; ++k)
            put_figure(row, FIRST_SIZE_COLUMN + k, r.decimal(size_columns()[k]));
        put_figure(row, TOTAL_COLUMN, r.decimal("tot"));
        if (kind > 0)
            planned.append({row, r});
        if (kind == 3)
            plan_row = next_free++;
    }
    if (plan_row == 0)
        return next_free;

    // Each row of kinds 1 to 3 (above the plan row) shows the sum of its
    // sizes as its total; the plan row sums those rows column by column.
    put(plan_row, 1, "Plan Qty.");
    QVector<Decimal> plan_sums(TOTAL_COLUMN + 1);
    for (const auto& [row, record] : planned) {
        if (row >= plan_row)
            continue;
        Decimal row_total;
        for (int k = 0; k < SIZE_COUNT; ++k) {
            const Decimal size = record.decimal(size_columns()[k]);
            row_total += size;
            plan_sums[FIRST_SIZE_COLUMN + k] += size;
        }
        put_figure(row, TOTAL_COLUMN, row_total);
        plan_sums[TOTAL_COLUMN] += row_total;
    }
    for (int c = FIRST_SIZE_COLUMN; c <= TOTAL_COLUMN; ++c)
        put_figure(plan_row, c, plan_sums[c]);
    for (int row = SIZE_RATIO_ROW + shift; row < plan_row; ++row)
        put(row, 0, QString());
    return next_free;
}

// Section 3: one row per bill of material line with its consumption, unit, the
// ordered pieces and consumption x pieces. Returns the next free row.
int job_card::fill_bill_of_material(const Rows& lines, int next_free, int shift)
{
    const int title_row = qMax(next_free, LOWEST_PLAN_END + shift) + 2;
    put_title(title_row, "3. Bill of Material Detail");
    const QStringList captions = {"Particulars", "Avg Qty", "Unit", "Ord Qty", "Total Req."};
    for (int k = 0; k < captions.size(); ++k)
        put(title_row + 1, 1 + k, captions[k]);
    sheet_grid_->set_width_twips(0, 2500);
    sheet_grid_->set_width_twips(1, 2500);

    int row = title_row + 2;
    for (const Row& line : lines) {
        const bool fabric = !line.text("grey").trimmed().isEmpty();
        const Decimal consumption = line.decimal(fabric ? "grey_qty" : "trim_qty");
        put(row, 1, line.text(fabric ? "grey" : "trim"));
        put_figure(row, 2, consumption);
        put(row, 3, line.text("uom"));
        put_figure(row, 4, ordered_pieces_);
        put_figure(row, 5, consumption * ordered_pieces_);
        ++row;
    }
    return row + 1;
}

// The style's picture from the picture folder; the stored name is reduced to
// its file name, so it can only name a file of that folder.
void job_card::show_style_picture(const QString& job)
{
    const QString name = sheet_picture_name(job);
    if (!safe_base_name(name).isEmpty())
        show_picture_if_present(style_picture, g_style_image_dir, name);
}

QString job_card::shown_job_card() const
{
    return job_card_->text();
}

Screen* open_job_card_sheet(const QString& track_code)
{
    g_drilldown = true;
    g_track_code = track_code;
    if (auto* open = screen_as<job_card>("job_card"); open && key(open->shown_job_card()) != key(track_code))
        close_screen("job_card");
    return show_screen("job_card");
}
