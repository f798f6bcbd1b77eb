#include "stock/stock_register_screen.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/kit/register_screen.h"
#include "core/print/report.h"
#include "stock/stock_columns.h"
#include "stock/stock_register_store.h"

#include <QMap>

namespace {

// Both registers' columns, by their source in the register's rows; the
// fabric register adds a spacer, the job card and the remark. Every register
// has 14 columns, the rest empty.
QList<GridColumn> register_columns(StockRegisterScreen::Kind kind)
{
    QList<GridColumn> columns = {
        {"Date", 1500, "date"},
        {"Sno", 1200, "sno"},
        {"Particular", 4500, "name"},
        stock_quantity_column("Opening", 1200, "open"),
        stock_quantity_column("Inward", 1200, "pur"),
        stock_quantity_column("Issue", 1200, "dept_in"),
        stock_quantity_column("Balance ", 1200, "balance", true),
    };
    if (kind == StockRegisterScreen::Kind::Fabric)
        columns << GridColumn{" ", 200} << GridColumn{"Job Card", 1200, "track_code"}
                << GridColumn{"Remark", 2200, "remark"};
    while (columns.size() < 14)
        columns.append({QString(), GridColumn::KEEP_WIDTH});
    return columns;
}

RegisterLayout register_layout(StockRegisterScreen::Kind kind)
{
    using K = RegisterFilter::Kind;
    const bool fabric = kind == StockRegisterScreen::Kind::Fabric;
    return {.window_title = fabric ? "Stock Register" : "Stock Register Trims",
            .title = "Stock Register",
            .title_look = TitleBand::Steel,
            .filters = {{K::TypedList, "Combo1", fabric ? "PRODUCT" : "Accesories and Trim List", "Label2", 40},
                        {.kind = K::Period, .name = "tdate1", .caption = "Date Range", .label_name = "Date1",
                         .to_name = "tdate2", .hidden = true}},
            .frame_caption = "Stock Register",
            .excel_side = BarSide::Right,
            .buttons_row = true,
            .captions_beside = true,
            .grid_width = fabric ? 1080 : 860};
}

} // namespace

StockRegisterScreen::StockRegisterScreen(const QString& name, Kind kind) : Screen(name), kind_(kind)
{
    view_ = new RegisterScreen(this, register_layout(kind), [this] { show_register(); }, [this] { exit_screen(); });
    item_ = view_->filter("Combo1");  // what the register shows, passed on as typed
    period_from_ = view_->filter("tdate1");
    period_to_ = view_->filter("tdate2");
}

bool StockRegisterScreen::load()
{
    // The first items, then those beginning with what is typed: never the whole master.
    fill_master_filter(*item_, {kind_ == Kind::Fabric ? "fabric" : "trim"}, ALL_ITEMS);
    period_from_->set_text("01/04/2017");
    period_to_->set_text(today_text());
    return true;
}

void StockRegisterScreen::show_register()
{
    // The grid emptied to its captions and widths first.
    const QList<GridColumn> columns = register_columns(kind_);
    view_->show_captions(columns);
    if (kind_ == Kind::Fabric)
        fill_fabric_stock_table(item_->text());
    else
        fill_trim_stock_table(item_->text());
    const StockRegisterView v = read_stock_register();

    // The movements, then the totals row right under the last movement, in
    // the columns of the quantities they add up.
    view_->show_rows(columns, v.lines, {.empty_rows = 1});
    const QMap<QString, Decimal> totals = {{"open", v.opening_total},
                                           {"pur", v.inward_total},
                                           {"dept_in", v.issue_total},
                                           {"balance", v.closing_balance}};
    Grid* grid = view_->grid();
    const int totals_row = int(v.lines.size()) + 1;
    for (int c = 0; c < columns.size(); ++c) {
        if (totals.contains(columns[c].source))
            grid->set_text(totals_row, c, format_stock_quantity(totals.value(columns[c].source)));
    }
    grid->setFocus();
}

QString StockRegisterScreen::print_heading() const
{
    return report_heading_from_to(period_from_->text(), period_to_->text());
}
