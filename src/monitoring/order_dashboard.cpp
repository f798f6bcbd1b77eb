#include "monitoring/order_dashboard.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "shared_store/order_lines.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "monitoring/dashboard_drilldown.h"
#include "monitoring/order_status.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TOTAL_COLUMN = 14;
constexpr int DATE_COLUMN = 36;
constexpr int COLUMN_COUNT = 37;
constexpr int ROWS_BEFORE_FIRST_VIEW = 500;
constexpr int COLUMNS_BEFORE_FIRST_VIEW = 60;
// Rows a View lays out before it knows the lines: the captions and 999 empty rows.
constexpr int ROWS_OF_EMPTY_VIEW = 1000;
constexpr int CAPTION_ROW_TWIPS = 1000;

const QColor RED(255, 0, 0);
const QColor WHITE(255, 255, 255);

// Columns 0 to 15 and 36; the stage columns between come from order_status.h.
QStringList captions()
{
    QStringList out = {"Sno", "ID", "Style No", "Color"};
    out << size_captions() << "OS" << "MS" << "Total" << "Job No" << status_captions() << "Date";
    return out;
}

// Widths in twips; 0 hides a column. The date column keeps the grid's default width.
const QList<int>& widths()
{
    static const QList<int> w = [] {
        QList<int> out = {400, 0, 2100, 1000, 500, 500, 500, 500, 500, 500, 500, 500, 0, 0, 800, 1200};
        for (int c = FIRST_STATUS_COLUMN; c <= LAST_STATUS_COLUMN; ++c)
            out << (c == 33 ? 0 : 500);  // "Final Chk" is hidden
        return out;
    }();
    return w;
}

// A heading wider than its column widens it (the grid draws it inside the
// style's margin on each side and the grid line): no heading is cut.
void widen_to_headings(Grid* g)
{
    const QFontMetricsF metrics(g->font());
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
    for (int c = 0; c < g->columnCount(); ++c) {
        const int needed = int(std::ceil(metrics.horizontalAdvance(g->text(0, c)))) + margin;
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0 && g->columnWidth(c) < needed)
            g->setColumnWidth(c, needed);
    }
}

// The size columns as the line holds them, in grid order from XS.
const char* const SIZES[] = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};

// The columns a line's pieces are added from: XXS, then the sizes from XS.
const QStringList& piece_columns()
{
    static const QStringList columns = [] {
        QStringList out = {"xxs"};
        for (const char* size : SIZES)
            out << size;
        return out;
    }();
    return columns;
}

Decimal line_total(const Row& r)
{
    Decimal total;
    for (const QString& column : piece_columns())
        total += r.decimal(column);
    return total;
}

} // namespace

order_dashboard::order_dashboard() : Screen("order_dashboard")
{
    setWindowTitle("Order Dashboard");

    toplabel = make_title_band("toplabel", "Order Dashboard");
    cmb_buyer = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(cmb_buyer, 30);
    cmb_order = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    size_combo_by_length(cmb_order, 20);
    cmb_job = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    size_combo_by_length(cmb_job, 16);
    cmb_status = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_status");
    cmb_month = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_month");
    cyear = make_text_box("cyear", 4);
    view_button = make_button("Command1", "&View");
    // What the dashboard shows. The buyer, PO and job card lists take their
    // entries or typed text (the filters compare the text); Status and
    // Completion Month take only their fixed entries, refused by View.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_buyer, cmb_order, cmb_job, cyear})
        declare_filter(w);
    declare_fixed_list(cmb_status, "Status", {view_button});
    declare_fixed_list(cmb_month, "Completion Month", {view_button});
    g = named(new Grid, "g");
    export_button = make_button("Command4", "&Export ");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addWidget(toplabel);
    auto* filters = new QGridLayout;
    const QList<QPair<QString, QWidget*>> band = {
        {"Buyer Name", cmb_buyer}, {"Buyer Ref (PO No)", cmb_order}, {"Job work Ref No", cmb_job},
        {"Status", cmb_status},    {"Completion Month", cmb_month},  {"Year", cyear},
    };
    for (int k = 0; k < band.size(); ++k) {
        filters->addWidget(make_label("Label" + QString::number(k + 1), band[k].first), 0, k);
        filters->addWidget(band[k].second, 1, k);
    }
    filters->addWidget(view_button, 1, band.size());
    filters->setColumnStretch(band.size() + 1, 1);
    main->addLayout(filters);
    main->addWidget(g, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    g->setColumnCount(COLUMNS_BEFORE_FIRST_VIEW);
    g->set_data_rows(ROWS_BEFORE_FIRST_VIEW - 1);

    // The PO list follows the buyer and the job card list the buyer and the
    // PO, refilled the moment either changes; leaving a box unchanged keeps
    // what the user chose in the next.
    on_focus_out(cmb_buyer, [this] {
        if (buyer_key() != orders_of_)
            fill_orders();
    });
    on_focus_out(cmb_order, [this] {
        if (!returning_to_buyer_ && job_cards_key() != job_cards_of_)
            fill_job_cards();
    });
    connect(cmb_buyer, &ItemCombo::picked, this, guarded([this] {
        if (buyer_key() != orders_of_)
            fill_orders();
    }));
    connect(cmb_order, &ItemCombo::picked, this, guarded([this] {
        if (job_cards_key() != job_cards_of_)
            fill_job_cards();
    }));
    connect(view_button, &QPushButton::clicked, this, guarded([this] { fill_dashboard(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (at.row() >= 1)  // the caption row is no order line
            run_guarded([&] { dashboard_drilldown(g, at.row(), at.column()); });
    });
}

bool order_dashboard::load()
{
    for (const char* s : {"Pending", "Completed", "All"})
        cmb_status->add_item(s);
    cmb_status->setCurrentIndex(0);

    cmb_month->add_item("<-Any->");
    for (int m = 1; m <= 12; ++m)
        cmb_month->add_item(QLocale::system().standaloneMonthName(m, QLocale::LongFormat));
    cmb_month->setCurrentIndex(0);

    cyear->setText(QString::number(QDate::currentDate().year()));

    cmb_order->add_item("< ALL PO >");
    cmb_order->setCurrentIndex(0);
    cmb_job->add_item("< All Job No >");
    cmb_job->setCurrentIndex(0);
    // The lists hold what no buyer has: nothing to refill until one is chosen.
    orders_of_ = buyer_key();
    job_cards_of_ = job_cards_key();

    // No buyer is chosen for the user.
    const Rows buyers = db_select("SELECT id, name FROM buyer WHERE type = 0 AND name <> '' ORDER BY name");
    if (buyers.empty()) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;
    }
    fill_combo(cmb_buyer, buyers);
    return true;
}

QString order_dashboard::buyer_key() const
{
    return cmb_buyer->current_text().trimmed().toUpper();
}

QString order_dashboard::job_cards_key() const
{
    const QString po = cmb_order->chosen_index() > 0 ? cmb_order->current_text().trimmed().toUpper() : QString();
    return buyer_key() + '\x1f' + po;
}

// The buyer's PO numbers, one entry per order header; the job card list
// follows the new buyer at once.
void order_dashboard::fill_orders()
{
    orders_of_ = buyer_key();
    cmb_order->clear_items();
    cmb_order->add_item("<All Orders>");
    const Rows rows = db_select("SELECT party_no FROM po_master WHERE party_key = UPPER(TRIM(?)) "
                                "ORDER BY party_no",
                                {cmb_buyer->current_text()});
    if (rows.empty()) {
        cmb_order->setCurrentIndex(-1);
        clear_job_cards();
        message_box("No Order Available  for this Buyer", "");
        back_to_buyer();
        return;
    }
    for (const Row& r : rows)
        cmb_order->add_item(r.text(0));
    cmb_order->setCurrentIndex(0);
    fill_job_cards();
}

int order_dashboard::month_chosen() const
{
    return std::max(cmb_month->find_entry(cmb_month->current_text()), 0);
}

// A buyer without orders has no job card to offer.
void order_dashboard::clear_job_cards()
{
    job_cards_of_ = job_cards_key();
    cmb_job->clear_items();
    cmb_job->add_item("<All>");
    cmb_job->setCurrentIndex(-1);
}

// The job cards of the buyer's lines, or of the chosen PO's, each once.
void order_dashboard::fill_job_cards()
{
    job_cards_of_ = job_cards_key();
    cmb_job->clear_items();
    cmb_job->add_item("<All>");
    QString condition = "m.party_key = UPPER(TRIM(?))";
    QVariantList values = {cmb_buyer->current_text()};
    if (cmb_order->chosen_index() > 0) {
        condition += " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))";
        values << cmb_order->current_text();
    }
    const Rows rows = order_job_cards(condition, values);
    if (rows.empty()) {
        cmb_job->setCurrentIndex(-1);
        message_box("No Job Work Available  for this Order", "");
        back_to_buyer();
        return;
    }
    for (const Row& r : rows)
        cmb_job->add_item(r.text("track_code").trimmed().toUpper());
    cmb_job->setCurrentIndex(0);
}

// After a message the focus goes back to the buyer box; the PO box it
// passes on the way refills nothing.
void order_dashboard::back_to_buyer()
{
    returning_to_buyer_ = true;
    cmb_buyer->setFocus(Qt::OtherFocusReason);
    returning_to_buyer_ = false;
}

// Captions, widths and the tall wrapping caption row over `rows` rows; no
// other text and no colour.
void order_dashboard::lay_out_grid(int rows)
{
    g->clear_rows();
    g->clear_cells();
    g->set_captions(captions());
    g->set_data_rows(rows - 1);
    g->set_widths_twips(widths());
    g->setColumnWidth(DATE_COLUMN, g->horizontalHeader()->defaultSectionSize());
    g->setColumnHidden(DATE_COLUMN, false);
    g->setWordWrap(true);
    g->setRowHeight(0, CAPTION_ROW_TWIPS / Grid::TWIPS_PER_PIXEL);
    widen_to_headings(g);
}

void order_dashboard::fill_dashboard()
{
    // A buyer is chosen or typed; Status and Month hold one of their entries.
    if (cmb_buyer->current_text().trimmed().isEmpty()) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", cmb_buyer});
        return;
    }
    if (numbers_refused(view_button))
        return;
    // The lists follow a buyer or PO typed and not yet left.
    if (buyer_key() != orders_of_)
        fill_orders();
    if (job_cards_key() != job_cards_of_)
        fill_job_cards();
    // The year is a year of four digits, or left blank.
    static const QRegularExpression year("^[0-9]{4}$");
    const QString typed_year = cyear->text().trimmed();
    if (!typed_year.isEmpty() && !year.match(typed_year).hasMatch()) {
        refused(Refusal{"Year must be a year of four digits", "Invalid Year", cyear});
        return;
    }
    lay_out_grid(ROWS_OF_EMPTY_VIEW);

    QString sql = "SELECT d.id, d.sku, d.color, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, d.xxs, "
                  "d.track_code, m.party_comp FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                  "WHERE m.party_key = UPPER(TRIM(?)) AND d.track_code <> ''";
    QVariantList values = {cmb_buyer->current_text()};
    if (cmb_order->chosen_index() > 0) {
        sql += " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))";
        values << cmb_order->current_text();
    }
    if (cmb_job->chosen_index() > 0) {
        sql += " AND d.track_key = UPPER(TRIM(?))";
        values << cmb_job->current_text();
    }
    if (month_chosen() > 0) {
        // A completion date that is no calendar date written dd/mm/yyyy (empty,
        // 31/02/2026) gives NULL and never matches: the server reads such a text
        // leniently, and the day arithmetic refuses what it read.
        sql += " AND MONTH(DATE_ADD(STR_TO_DATE(m.party_comp, '%d/%m/%Y'), INTERVAL 0 DAY)) = ?";
        values << month_chosen();
    }
    // The lines are kept as the server sends them; the grid turns into text
    // the rows it shows.
    const auto lines = std::make_shared<const RowSet>(db_rows(sql + " ORDER BY d.track_code, d.id", values));
    if (lines->count() == 0) {
        message_box("No PO Found", "PO Error", Icon::Information);
        return;
    }

    const int sku_at = lines->position("sku");
    const int job_card_at = lines->position("track_code");
    QStringList styles, job_cards;
    styles.reserve(lines->count());
    job_cards.reserve(lines->count());
    for (int i = 0; i < lines->count(); ++i) {
        styles << lines->text(i, sku_at);
        job_cards << lines->text(i, job_card_at);
    }
    const auto status = std::make_shared<const OrderStatus>(OrderStatus::look_up(styles, job_cards));

    // Cells are worked out as the grid shows them.
    const QStringList caption = captions();
    QList<GridColumn> columns;
    for (int c = 0; c < COLUMN_COUNT; ++c)
        columns.append({caption[c], c < widths().size() ? widths()[c]
                                                        : g->horizontalHeader()->defaultSectionSize() * Grid::TWIPS_PER_PIXEL});
    columns[0].format = CellFormat::Serial;
    columns[1].source = "id";
    columns[2].source = "sku";
    columns[3].source = "color";
    for (int k = 0; k < int(std::size(SIZES)); ++k)
        columns[4 + k] = {caption[4 + k], widths()[4 + k], SIZES[k], CellFormat::Plain};
    columns[TOTAL_COLUMN].text_of = [](const Row& r) { return line_total(r).text(); };
    columns[TOTAL_COLUMN].format = CellFormat::Plain;  // a figure: the column is as wide as its widest
    columns[JOB_NO_COLUMN].source = "track_code";
    for (int c = FIRST_STATUS_COLUMN; c <= LAST_STATUS_COLUMN; ++c)
        columns[c].text_of = [status, c](const Row& r) { return status->cell(c, r.text("sku"), r.text("track_code")); };
    columns[DATE_COLUMN].source = "party_comp";
    // The totals row sums the Total column alone, exactly.
    fill_grid_streamed(g, columns, lines,
                       {.totals = GridTotals{.after_empty_rows = 1, .summed_columns = {TOTAL_COLUMN},
                                             .sum_format = CellFormat::Plain}});
    g->setWordWrap(true);
    g->setRowHeight(0, CAPTION_ROW_TWIPS / Grid::TWIPS_PER_PIXEL);
    widen_to_headings(g);

    for (int row = 0; row < g->rowCount(); ++row) {
        g->set_back_color(row, JOB_NO_COLUMN, RED);
        g->set_fore_color(row, JOB_NO_COLUMN, WHITE);
    }
    for (int i = 0; i < lines->count(); ++i)
        if (status->cell(CUTTING_COLUMN, styles[i], job_cards[i]) == CUTTING_WITHOUT_ISSUE)
            g->set_back_color(i + 1, CUTTING_COLUMN, RED);
}

// Exit and the window's close box alike leave no job card handed over.
void order_dashboard::closeEvent(QCloseEvent* event)
{
    g_track_code.clear();
    g_drilldown = false;
    Screen::closeEvent(event);
}
