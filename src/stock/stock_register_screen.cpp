#include "stock/stock_register_screen.h"

#include "core/data/db.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "stock/stock_frame.h"
#include "stock/stock_register_store.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Columns 0 to 6 of both registers; the fabric register adds a spacer, the
// job card and the remark.
const QStringList CAPTIONS = {"Date", "Sno", "Particular", "Opening", "Inward", "Issue", "Balance "};
const QList<int> WIDTHS = {1500, 1200, 4500, 1200, 1200, 1200, 1200};
const QStringList FABRIC_CAPTIONS = {" ", "Job Card", "Remark"};
const QList<int> FABRIC_WIDTHS = {200, 1200, 2200};
constexpr int COLUMNS = 14;

} // namespace

StockRegisterScreen::StockRegisterScreen(const QString& name, Kind kind) : Screen(name), kind_(kind)
{
    const bool fabric = kind == Kind::Fabric;
    setWindowTitle(fabric ? "Stock Register" : "Stock Register Trims");

    title_label = make_title_band("Label1", "Stock Register", TitleBand::Steel);
    item_caption = named(new QLabel(fabric ? "PRODUCT" : "Accesories and Trim List"), "Label2");
    item_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    item_list->setCompleter(nullptr);  // the typed text is passed on as typed
    size_combo_by_length(item_list, 40);
    period_caption = named(new QLabel("Date Range"), "Date1");
    tdate1 = named(new QLineEdit, "tdate1");
    tdate2 = named(new QLineEdit, "tdate2");
    for (QWidget* w : std::initializer_list<QWidget*>{period_caption, tdate1, tdate2})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{item_list, tdate1, tdate2})
        declare_filter(w);  // what the register shows
    show_button = named(new QPushButton("&Show"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command3");

    g = named(new Grid, "g");
    g->setMinimumWidth(fabric ? 1080 : 860);
    frame_buttons = button_bar({});
    chg_frame = make_stock_frame(g, frame_buttons);

    auto* choice = new QHBoxLayout;
    choice->addWidget(item_caption);
    choice->addWidget(item_list);
    choice->addStretch(1);
    buttons = button_bar({show_button, exit_button}, BarSide::Left);

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    main->addLayout(choice);
    main->addLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{period_caption, tdate1, tdate2})
        main->addWidget(w);
    auto* body = new QHBoxLayout;
    body->addWidget(chg_frame, 0);
    body->addStretch(1);
    main->addLayout(body, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_register(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool StockRegisterScreen::load()
{
    // The first items, then those beginning with what is typed: never the whole master.
    fill_master_filter(item_list, {kind_ == Kind::Fabric ? "fabric" : "trim"}, ALL_ITEMS);
    tdate1->setText("01/04/2017");
    tdate2->setText(today_text());
    return true;
}

// An empty register grid: captions and widths, nothing else.
QList<GridColumn> StockRegisterScreen::prepare_grid()
{
    QStringList captions = CAPTIONS;
    QList<int> widths = WIDTHS;
    if (kind_ == Kind::Fabric) {
        captions << FABRIC_CAPTIONS;
        widths << FABRIC_WIDTHS;
    }
    QList<GridColumn> columns;
    for (int c = 0; c < COLUMNS; ++c)
        columns.append({captions.value(c), widths.value(c, GridColumn::KEEP_WIDTH)});
    fill_grid(g, columns, {});
    chg_frame->setVisible(true);
    return columns;
}

void StockRegisterScreen::show_register()
{
    QList<GridColumn> columns = prepare_grid();
    const QString item = item_list->current_text();
    const bool fabric = kind_ == Kind::Fabric;
    if (fabric)
        fill_fabric_stock_table(item);
    else
        fill_trim_stock_table(item);
    const StockRegisterView v = read_stock_register();

    // The movements, each cell formatted as the grid shows it, then the
    // totals row right under the last movement.
    const QList<QString StockRegisterLine::*> fields = {
        &StockRegisterLine::date,    &StockRegisterLine::sno,   &StockRegisterLine::particular,
        &StockRegisterLine::opening, &StockRegisterLine::inward, &StockRegisterLine::issue,
        &StockRegisterLine::balance};
    for (int c = 0; c < fields.size(); ++c)
        columns[c].text_of = [field = fields[c]](const Row& r) { return register_line(r).*field; };
    if (fabric) {
        columns[8].text_of = [](const Row& r) { return register_line(r).job_card; };
        columns[9].text_of = [](const Row& r) { return register_line(r).remark; };
    }
    fill_grid(g, columns, v.lines, {.empty_rows = 1});
    const int totals = g->rowCount() - 1;
    g->set_text(totals, 3, v.opening_total);
    g->set_text(totals, 4, v.inward_total);
    g->set_text(totals, 5, v.issue_total);
    g->set_text(totals, 6, v.closing_balance);
    g->setFocus();
}

QString StockRegisterScreen::print_heading() const
{
    return report_heading_from_to(tdate1->text(), tdate2->text());
}
