#include "monitoring/order_dashboard.h"

#include "core/app/globals.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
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
#include "monitoring/dashboard_store.h"
#include "monitoring/order_status_store.h"
#include "shared_store/master_lists.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetricsF>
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
constexpr int ROWS_BEFORE_FIRST_VIEW = 500;
constexpr int COLUMNS_BEFORE_FIRST_VIEW = 60;
// Rows a View lays out before it knows the lines: the captions and 999 empty rows.
constexpr int ROWS_OF_EMPTY_VIEW = 1000;
constexpr int CAPTION_ROW_TWIPS = 1000;

const QColor RED(255, 0, 0);
const QColor WHITE(255, 255, 255);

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

// The dashboard's columns, each named by what it shows: the line's style,
// colour, sizes and total, its job card, how far each stage has got (worked
// out by `status`; columns 16 to 35, order_status_store.h) and the order's
// completion date, which is `date_width` twips wide. The other widths are
// widths()'s.
QList<GridColumn> dashboard_columns(int date_width, const std::shared_ptr<const OrderStatus>& status)
{
    auto width = [](int c) { return widths()[c]; };
    QList<GridColumn> columns = {{"Sno", width(0), {}, CellFormat::Serial},
                                 {"ID", width(1), "id"},
                                 {"Style No", width(2), "sku"},
                                 {"Color", width(3), "color"}};
    for (int k = 0; k < int(std::size(SIZES)); ++k)
        columns.append({size_captions()[k], width(columns.size()), SIZES[k], CellFormat::Plain});
    columns.append({"OS", width(columns.size())});
    columns.append({"MS", width(columns.size())});
    // A figure: the column is as wide as its widest.
    columns.append({"Total", width(columns.size()), {}, CellFormat::Plain,
                    [](const Row& r) { return line_total(r).text(); }});
    columns.append({"Job No", width(columns.size()), "track_code"});
    for (int c = FIRST_STATUS_COLUMN; c <= LAST_STATUS_COLUMN; ++c)
        columns.append({status_caption(c), width(c), {}, CellFormat::Text, [status, c](const Row& r) {
                            return status ? status->cell(c, r.text("sku"), r.text("track_code")) : QString();
                        }});
    columns.append({"Date", date_width, "party_comp"});
    return columns;
}

// The captions of the columns, in order.
QStringList captions()
{
    QStringList out;
    for (const GridColumn& c : dashboard_columns(0, nullptr))
        out << c.caption;
    return out;
}

// A heading wider than its column widens it (the grid draws it inside the
// style's margin on each side and the grid line): no heading is cut.
void widen_to_headings(Grid* grid)
{
    const QFontMetricsF metrics(grid->font());
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const QStringList headings = captions();
    for (int c = 0; c < grid->columnCount() && c < headings.size(); ++c) {
        const int needed = int(std::ceil(metrics.horizontalAdvance(headings[c]))) + margin;
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0 && grid->columnWidth(c) < needed)
            grid->setColumnWidth(c, needed);
    }
}

} // namespace

order_dashboard::order_dashboard() : Screen("order_dashboard")
{
    setWindowTitle("Order Dashboard");

    title_band = make_title_band("toplabel", "Order Dashboard");
    auto* buyer_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(buyer_list, 30);
    auto* order_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_order");
    size_combo_by_length(order_list, 20);
    auto* job_card_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    size_combo_by_length(job_card_list, 16);
    auto* status_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_status");
    auto* month_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_month");
    auto* year_box = make_text_box("cyear", 4);
    view_button = make_button("Command1", "&View");
    // What the dashboard shows. The buyer, PO and job card lists take their
    // entries or typed text (the filters compare the text); Status and
    // Completion Month take only their fixed entries, refused by View.
    buyer_ = &declare_filter(buyer_list);
    order_ = &declare_filter(order_list);
    job_card_ = &declare_filter(job_card_list);
    year_ = &declare_filter(year_box);
    status_ = &declare_fixed_list(status_list, "Status", {view_button});
    month_ = &declare_fixed_list(month_list, "Completion Month", {view_button});
    lines_grid = named(new Grid, "g");
    export_button = make_button("Command4", "&Export ");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_band);
    auto* band = new QWidget;
    FormBuilder form(band);
    const QList<QPair<QString, QWidget*>> filters = {
        {"Buyer Name", buyer_list}, {"Buyer Ref (PO No)", order_list}, {"Job work Ref No", job_card_list},
        {"Status", status_list},    {"Completion Month", month_list},  {"Year", year_box},
    };
    for (int k = 0; k < filters.size(); ++k)
        form.add_over(make_label("Label" + QString::number(k + 1), filters[k].first), {filters[k].second});
    form.add_beside(view_button, year_box);
    form.close_bands();
    main->addWidget(band);
    main->addWidget(lines_grid, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    lines_grid->setColumnCount(COLUMNS_BEFORE_FIRST_VIEW);
    lines_grid->set_data_rows(ROWS_BEFORE_FIRST_VIEW - 1);

    // The PO list follows the buyer and the job card list the buyer and the
    // PO, refilled the moment either changes; leaving a box unchanged keeps
    // what the user chose in the next.
    on_focus_out(*buyer_, [this] {
        if (buyer_key() != orders_of_)
            fill_orders();
    });
    on_focus_out(*order_, [this] {
        if (!returning_to_buyer_ && job_cards_key() != job_cards_of_)
            fill_job_cards();
    });
    connect(buyer_list, &ItemCombo::picked, this, guarded([this] {
        if (buyer_key() != orders_of_)
            fill_orders();
    }));
    connect(order_list, &ItemCombo::picked, this, guarded([this] {
        if (job_cards_key() != job_cards_of_)
            fill_job_cards();
    }));
    connect(view_button, &QPushButton::clicked, this, guarded([this] { fill_dashboard(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(lines_grid); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(lines_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (at.row() >= 1)  // the caption row is no order line
            run_guarded([&] { drill_down(at.row(), at.column()); });
    });
}

bool order_dashboard::load()
{
    for (const char* s : {"Pending", "Completed", "All"})
        status_->list()->add_item(s);
    status_->list()->setCurrentIndex(0);

    month_->list()->add_item("<-Any->");
    for (int m = 1; m <= 12; ++m)
        month_->list()->add_item(QLocale::system().standaloneMonthName(m, QLocale::LongFormat));
    month_->list()->setCurrentIndex(0);

    year_->set_text(QString::number(QDate::currentDate().year()));

    order_->list()->add_item("< ALL PO >");
    order_->list()->setCurrentIndex(0);
    job_card_->list()->add_item("< All Job No >");
    job_card_->list()->setCurrentIndex(0);
    // The lists hold what no buyer has: nothing to refill until one is chosen.
    orders_of_ = buyer_key();
    job_cards_of_ = job_cards_key();

    // No buyer is chosen for the user.
    const Rows buyers = main_buyers_by_name();
    if (buyers.empty()) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;
    }
    fill_combo(*buyer_, buyers);
    return true;
}

QString order_dashboard::buyer_key() const
{
    return buyer_->text().trimmed().toUpper();
}

QString order_dashboard::job_cards_key() const
{
    const QString po = chosen_po() ? chosen_po()->trimmed().toUpper() : QString();
    return buyer_key() + '\x1f' + po;
}

std::optional<QString> order_dashboard::chosen_po() const
{
    if (order_->list()->chosen_index() > 0)
        return order_->text();
    return std::nullopt;
}

// The buyer's PO numbers, one entry per order header; the job card list
// follows the new buyer at once.
void order_dashboard::fill_orders()
{
    orders_of_ = buyer_key();
    ItemCombo* orders = order_->list();
    orders->clear_items();
    orders->add_item("<All Orders>");
    const Rows rows = buyer_po_numbers(buyer_->text());
    if (rows.empty()) {
        orders->setCurrentIndex(-1);
        clear_job_cards();
        message_box("No Order Available  for this Buyer", windowTitle());
        back_to_buyer();
        return;
    }
    for (const Row& r : rows)
        orders->add_item(r.text(0));
    orders->setCurrentIndex(0);
    fill_job_cards();
}

int order_dashboard::month_chosen() const
{
    return std::max(month_->list()->find_entry(month_->text()), 0);
}

// A buyer without orders has no job card to offer.
void order_dashboard::clear_job_cards()
{
    job_cards_of_ = job_cards_key();
    job_card_->list()->clear_items();
    job_card_->list()->add_item("<All>");
    job_card_->list()->setCurrentIndex(-1);
}

// The job cards of the buyer's lines, or of the chosen PO's, each once.
void order_dashboard::fill_job_cards()
{
    job_cards_of_ = job_cards_key();
    ItemCombo* job_cards = job_card_->list();
    job_cards->clear_items();
    job_cards->add_item("<All>");
    const Rows rows = buyer_job_cards(buyer_->text(), chosen_po());
    if (rows.empty()) {
        job_cards->setCurrentIndex(-1);
        message_box("No Job Work Available  for this Order", windowTitle());
        back_to_buyer();
        return;
    }
    for (const Row& r : rows)
        job_cards->add_item(r.text("track_code").trimmed().toUpper());
    job_cards->setCurrentIndex(0);
}

// After a message the focus goes back to the buyer box; the PO box it
// passes on the way refills nothing.
void order_dashboard::back_to_buyer()
{
    returning_to_buyer_ = true;
    buyer_->box()->setFocus(Qt::OtherFocusReason);
    returning_to_buyer_ = false;
}

// Captions, widths and the tall wrapping caption row over `rows` rows; no
// other text and no colour.
void order_dashboard::lay_out_grid(int rows)
{
    lines_grid->clear_rows();
    lines_grid->clear_cells();
    lines_grid->set_captions(captions());
    lines_grid->set_data_rows(rows - 1);
    lines_grid->set_widths_twips(widths());
    lines_grid->setColumnWidth(DATE_COLUMN, lines_grid->horizontalHeader()->defaultSectionSize());
    lines_grid->setColumnHidden(DATE_COLUMN, false);
    lines_grid->setWordWrap(true);
    lines_grid->setRowHeight(0, CAPTION_ROW_TWIPS / Grid::TWIPS_PER_PIXEL);
    widen_to_headings(lines_grid);
}

void order_dashboard::fill_dashboard()
{
    // A buyer is chosen or typed; Status and Month hold one of their entries.
    if (buyer_->text().trimmed().isEmpty()) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", buyer_->box()});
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
    const QString typed_year = year_->text().trimmed();
    if (!typed_year.isEmpty() && !year.match(typed_year).hasMatch()) {
        refused(Refusal{"Year must be a year of four digits", "Invalid Year", year_->box()});
        return;
    }
    lay_out_grid(ROWS_OF_EMPTY_VIEW);
    shown_lines_.reset();
    shown_status_.reset();

    DashboardFilter filter;
    filter.buyer = buyer_->text();
    filter.po = chosen_po();
    if (job_card_->list()->chosen_index() > 0)
        filter.job_card = job_card_->text();
    filter.month = month_chosen();
    // The lines are kept as the server sends them; the grid turns into text
    // the rows it shows.
    const auto lines = std::make_shared<const RowSet>(dashboard_lines(filter));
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
    const QList<GridColumn> columns =
        dashboard_columns(lines_grid->horizontalHeader()->defaultSectionSize() * Grid::TWIPS_PER_PIXEL, status);
    // The totals row sums the Total column alone, exactly.
    fill_grid_streamed(lines_grid, columns, lines,
                       {.totals = GridTotals{.after_empty_rows = 1, .summed_columns = {TOTAL_COLUMN},
                                             .sum_format = CellFormat::Plain}});
    lines_grid->setWordWrap(true);
    lines_grid->setRowHeight(0, CAPTION_ROW_TWIPS / Grid::TWIPS_PER_PIXEL);
    widen_to_headings(lines_grid);

    for (int row = 0; row < lines_grid->rowCount(); ++row) {
        lines_grid->set_back_color(row, JOB_NO_COLUMN, RED);
        lines_grid->set_fore_color(row, JOB_NO_COLUMN, WHITE);
    }
    for (int i = 0; i < lines->count(); ++i)
        if (status->cell(CUTTING_COLUMN, styles[i], job_cards[i]) == CUTTING_WITHOUT_ISSUE)
            lines_grid->set_back_color(i + 1, CUTTING_COLUMN, RED);
    shown_lines_ = lines;
    shown_status_ = status;
}

// The double click on a cell of grid row `row`: the line the row shows is
// handed to the drill-down with the stage cell's text as it was worked out;
// a row of no line (the empty and totals rows) hands over no job card.
void order_dashboard::drill_down(int row, int column)
{
    QString job_card, style;
    if (shown_lines_ && row >= 1 && row <= shown_lines_->count()) {
        job_card = shown_lines_->text(row - 1, shown_lines_->position("track_code"));
        style = shown_lines_->text(row - 1, shown_lines_->position("sku"));
    }
    const QString cell = shown_status_ ? shown_status_->cell(column, style, job_card) : QString();
    dashboard_drilldown(job_card, cell, column);
}

// Exit and the window's close box alike leave no job card handed over.
void order_dashboard::closeEvent(QCloseEvent* event)
{
    g_track_code.clear();
    g_drilldown = false;
    Screen::closeEvent(event);
}
