#include "stock/stock_register_screen.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "stock/stock_register_store.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One column of a register: its caption, width and the part of the listed
// movement it shows (none: an empty column).
struct RegisterColumn {
    const char* caption;
    int width;
    QString StockRegisterLine::*shows;
};

// Both registers' columns; the fabric register adds a spacer, the job card
// and the remark. Every register has 14 columns, the rest empty.
const RegisterColumn COMMON_COLUMNS[] = {
    {"Date", 1500, &StockRegisterLine::date},          {"Sno", 1200, &StockRegisterLine::sno},
    {"Particular", 4500, &StockRegisterLine::particular}, {"Opening", 1200, &StockRegisterLine::opening},
    {"Inward", 1200, &StockRegisterLine::inward},      {"Issue", 1200, &StockRegisterLine::issue},
    {"Balance ", 1200, &StockRegisterLine::balance},
};
const RegisterColumn FABRIC_COLUMNS[] = {
    {" ", 200, nullptr},
    {"Job Card", 1200, &StockRegisterLine::job_card},
    {"Remark", 2200, &StockRegisterLine::remark},
};
constexpr int COLUMNS = 14;

QList<GridColumn> register_columns(StockRegisterScreen::Kind kind)
{
    QList<RegisterColumn> table(std::begin(COMMON_COLUMNS), std::end(COMMON_COLUMNS));
    if (kind == StockRegisterScreen::Kind::Fabric)
        table.append(QList<RegisterColumn>(std::begin(FABRIC_COLUMNS), std::end(FABRIC_COLUMNS)));
    QList<GridColumn> columns;
    for (const RegisterColumn& c : table) {
        GridColumn column{QString::fromLatin1(c.caption), c.width};
        if (c.shows)
            column.text_of = [shows = c.shows](const Row& r) { return register_line(r).*shows; };
        columns.append(column);
    }
    while (columns.size() < COLUMNS)
        columns.append({QString(), GridColumn::KEEP_WIDTH});
    return columns;
}

// The totals row's columns: opening, inward, issue and the closing balance.
constexpr int OPENING_COLUMN = 3;

} // namespace

StockRegisterScreen::StockRegisterScreen(const QString& name, Kind kind) : Screen(name), kind_(kind)
{
    const bool fabric = kind == Kind::Fabric;
    setWindowTitle(fabric ? "Stock Register" : "Stock Register Trims");

    auto* title = make_title_band("Label1", "Stock Register", TitleBand::Steel);
    auto* item_caption = make_label("Label2", fabric ? "PRODUCT" : "Accesories and Trim List");
    auto* items = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    items->setCompleter(nullptr);  // the typed text is passed on as typed
    size_combo_by_length(items, 40);
    item_ = &declare_filter(items);  // what the register shows
    auto* period_caption = make_label("Date1", "Date Range");
    auto* from = named(new QLineEdit, "tdate1");
    auto* to = named(new QLineEdit, "tdate2");
    period_from_ = &declare_filter(from);
    period_to_ = &declare_filter(to);
    for (QWidget* w : std::initializer_list<QWidget*>{period_caption, from, to})
        w->setVisible(false);
    auto* show_button = named(new QPushButton("&Show"), "Command1");
    auto* exit_button = named(new QPushButton("E&xit"), "Command3");

    grid_ = named(new Grid, "g");
    grid_->setMinimumWidth(fabric ? 1080 : 860);
    frame_buttons = button_bar({});
    frame_ = named(new QGroupBox("Stock Register"), "chg_frame");
    frame_->setVisible(false);
    auto* frame_layout = new QVBoxLayout(frame_);
    frame_layout->addWidget(grid_, 1);
    frame_layout->addLayout(frame_buttons);

    auto* choice = new QHBoxLayout;
    choice->addWidget(item_caption);
    choice->addWidget(items);
    choice->addStretch(1);
    buttons = button_bar({show_button, exit_button}, BarSide::Left);

    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(choice);
    main->addLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{period_caption, from, to})
        main->addWidget(w);
    auto* body = new QHBoxLayout;
    body->addWidget(frame_, 0);
    body->addStretch(1);
    main->addLayout(body, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_register(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool StockRegisterScreen::load()
{
    // The first items, then those beginning with what is typed: never the whole master.
    fill_master_filter(item_->list(), {kind_ == Kind::Fabric ? "fabric" : "trim"}, ALL_ITEMS);
    period_from_->set_text("01/04/2017");
    period_to_->set_text(today_text());
    return true;
}

void StockRegisterScreen::show_register()
{
    // The grid emptied to its captions and widths first.
    const QList<GridColumn> columns = register_columns(kind_);
    fill_grid(grid_, columns, {});
    frame_->setVisible(true);
    if (kind_ == Kind::Fabric)
        fill_fabric_stock_table(item_->text());
    else
        fill_trim_stock_table(item_->text());
    const StockRegisterView v = read_stock_register();

    // The movements, then the totals row right under the last movement.
    fill_grid(grid_, columns, v.lines, {.empty_rows = 1});
    const int totals = grid_->rowCount() - 1;
    const QStringList figures = {v.opening_total, v.inward_total, v.issue_total, v.closing_balance};
    for (int k = 0; k < figures.size(); ++k)
        grid_->set_text(totals, OPENING_COLUMN + k, figures[k]);
    grid_->setFocus();
}

QString StockRegisterScreen::print_heading() const
{
    return report_heading_from_to(period_from_->text(), period_to_->text());
}
