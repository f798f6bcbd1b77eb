#include "stock/Store_summary.h"

#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/kit/register_screen.h"
#include "core/print/excel.h"
#include "stock/stock_columns.h"
#include "stock/stock_summary_store.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString ALL_CATEGORIES = "< All Category> ";
// The two "As on Date" boxes as refusals name them.
const QString FROM_CAPTION = "As on Date (from)";
const QString TO_CAPTION = "As on Date (to)";

constexpr int NAME_COLUMN = 3;

// The grid: 21 columns; the hidden ones are kept for the layout the users know.
const QList<GridColumn> COLUMNS = {
    {"Sno", 500, {}, CellFormat::Serial},
    {"Code", 0, "name"},
    {"Group", 5200, {}, CellFormat::Text, [](const Row& r) { return " " + r.text("hname"); }},
    {"Name", 4200, {}, CellFormat::Text, [](const Row& r) { return " " + r.text("description"); }},
    {"", 0}, {"", 0}, {"", 0},
    stock_quantity_column("OP", 1500, "open"),
    stock_quantity_column("Pur.", 1400, "pur"),
    stock_quantity_column("Issue", 1500, "job_out"),
    stock_quantity_column("Receive", 1500, "job_in"),
    stock_quantity_column("", 1500, "dept_out"),
    {"", 0}, {"", 0}, {"", 0},
    stock_quantity_column("Balance ", 1500, "balance"),
    {"", GridColumn::KEEP_WIDTH},
    {"", 0}, {"", 0}, {"", 0},
    {"Id", 0},
};

RegisterLayout register_layout()
{
    using K = RegisterFilter::Kind;
    return {.window_title = "Stock Summary Finished Goods",
            .title = "Stock Summary",
            .title_look = TitleBand::Steel,
            .filters = {{K::List, "Combo1", "PRODUCT", "Label2", 30},
                        {K::List, "cmb_categ", "Category", "Label3", 30},
                        {.kind = K::Period, .name = "gdate1", .caption = "As on Date", .label_name = "Label4",
                         .width = 100, .to_name = "gdate2"}},
            .frame_caption = "Stock Register",
            .excel_name = "cmd_excel"};
}

} // namespace

Store_summary::Store_summary() : Screen("Store_summary")
{
    view_ = new RegisterScreen(this, register_layout(), [this] { show_summary(); }, [this] { exit_screen(); });
    item_ = view_->filter("Combo1");
    group_ = view_->filter("cmb_categ");
    from_ = view_->filter("gdate1");
    to_ = view_->filter("gdate2");
    Grid* grid = view_->grid();
    connect(view_->excel_button(), &QPushButton::clicked, this, guarded([grid] { export_grid_to_excel(grid); }));
}

bool Store_summary::load()
{
    // Fabrics and trims, as the summary lists both.
    fill_combo(*item_, summary_items(), "name", "id", ComboEntry{ALL_ITEMS});
    fill_combo(*group_, summary_groups(), "name", "id", ComboEntry{ALL_CATEGORIES});

    // From the system's first year to today: every stored line.
    from_->set_text("01/04/2017");
    to_->set_text(today_text());
    return true;
}

void Store_summary::show_summary()
{
    // The two "As on Date" boxes bound the summary: each must be a date, the
    // first not after the second. A refused Show leaves no summary on screen
    // (the register hides what the last one showed).
    if (!date_accepted(*from_, FROM_CAPTION) ||
        !date_accepted(*to_, TO_CAPTION))
        return;
    const QDate from = parse_date(from_->text()), to = parse_date(to_->text());
    if (from > to) {
        message_box(FROM_CAPTION + " is after " + TO_CAPTION, "Date not valid", Icon::Information);
        from_->box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    Grid* grid = view_->grid();
    grid->clear_cells();
    const QString item = item_->list()->chosen_index() > 0 ? item_->text() : QString();
    const QString group = group_->list()->chosen_index() > 0 ? group_->text() : QString();
    const Rows rows = stock_summary(item, group, from, to);

    // The listed fabrics, then the totals row right under them, written even
    // when nothing is listed. Quantities of different units are never added:
    // then each unit has its totals row, named in the Name column.
    const int units = std::max(qsizetype(1), sums_per_unit(rows, "balance", "unit").size());
    view_->show_rows(COLUMNS, rows, {.empty_rows = units});
    const int totals_row = int(rows.size()) + 1;
    for (int c = 0; c < COLUMNS.size(); ++c) {
        const QString& source = COLUMNS[c].source;
        if (!COLUMNS[c].text_of || source.isEmpty())
            continue;
        const QList<UnitSum> sums = sums_per_unit(rows, source, "unit");
        for (int k = 0; k < units; ++k) {
            grid->set_text(totals_row + k, c, format_stock_quantity(sums.isEmpty() ? Decimal() : sums[k].sum));
            if (units > 1)
                grid->set_text(totals_row + k, NAME_COLUMN, ("Total " + sums[k].unit).trimmed());
        }
    }
    grid->setFocus();
}
