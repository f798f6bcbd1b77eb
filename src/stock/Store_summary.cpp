#include "stock/Store_summary.h"

#include "core/data/db.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/print/excel.h"
#include "stock/fabric_stock_summary.h"
#include "stock/stock_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ALL_CATEGORIES = "< All Category> ";
// The two "As on Date" boxes as refusals name them.
const QString FROM_CAPTION = "As on Date (from)";
const QString TO_CAPTION = "As on Date (to)";

// A quantity cell: the stock quantity format, empty when 0.
GridColumn quantity(const QString& caption, int width, const QString& column)
{
    return {caption, width, column, CellFormat::Text, [column](const Row& r) {
                const Decimal value = r.decimal(column);
                return value.is_zero() ? QString() : format_stock_quantity(value);
            }};
}

constexpr int NAME_COLUMN = 3;

// The grid: 21 columns; the hidden ones are kept for the layout the users know.
const QList<GridColumn> COLUMNS = {
    {"Sno", 500, {}, CellFormat::Serial},
    {"Code", 0, "name"},
    {"Group", 5200, {}, CellFormat::Text, [](const Row& r) { return " " + r.text("hname"); }},
    {"Name", 4200, {}, CellFormat::Text, [](const Row& r) { return " " + r.text("description"); }},
    {"", 0}, {"", 0}, {"", 0},
    quantity("OP", 1500, "open"),
    quantity("Pur.", 1400, "pur"),
    quantity("Issue", 1500, "job_out"),
    quantity("Receive", 1500, "job_in"),
    quantity("", 1500, "dept_out"),
    {"", 0}, {"", 0}, {"", 0},
    quantity("Balance ", 1500, "balance"),
    {"", GridColumn::KEEP_WIDTH},
    {"", 0}, {"", 0}, {"", 0},
    {"Id", 0},
};

} // namespace

Store_summary::Store_summary() : Screen("Store_summary")
{
    setWindowTitle("Stock Summary Finished Goods");

    title_label = make_title_band("Label1", "Stock Summary", TitleBand::Steel);
    item_caption = named(new QLabel("PRODUCT"), "Label2");
    item_list = named(new ItemCombo, "Combo1");
    category_caption = named(new QLabel("Category"), "Label3");
    cmb_categ = named(new ItemCombo, "cmb_categ");
    for (ItemCombo* c : {item_list, cmb_categ})
        size_combo_by_length(c, 30);
    date_caption = named(new QLabel("As on Date"), "Label4");
    gdate1 = named(new QLineEdit, "gdate1");
    gdate2 = named(new QLineEdit, "gdate2");
    for (QLineEdit* e : {gdate1, gdate2})
        e->setFixedWidth(100);
    for (QWidget* w : std::initializer_list<QWidget*>{item_list, cmb_categ, gdate1, gdate2})
        declare_filter(w);  // what the summary shows
    show_button = named(new QPushButton("&Show"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command3");

    auto* top = new QGridLayout;
    top->addWidget(item_caption, 0, 0);
    top->addWidget(item_list, 1, 0);
    top->addWidget(category_caption, 0, 1);
    top->addWidget(cmb_categ, 1, 1);
    top->addWidget(date_caption, 0, 2, 1, 2);
    top->addWidget(gdate1, 1, 2);
    top->addWidget(gdate2, 1, 3);
    top->addWidget(show_button, 1, 4);
    top->addWidget(exit_button, 1, 5);
    top->setColumnStretch(6, 1);

    g = named(new Grid, "g");
    cmd_excel = named(new QPushButton("Export to Excel"), "cmd_excel");
    chg_frame = make_stock_frame(g, button_bar({cmd_excel}, BarSide::Left));

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    main->addLayout(top);
    main->addWidget(chg_frame, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_summary(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(cmd_excel, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
}

bool Store_summary::load()
{
    // Fabrics and trims, as the summary lists both.
    fill_combo_from(item_list,
                    "SELECT id, name FROM fabric WHERE CHAR_LENGTH(name) > 0 UNION ALL "
                    "SELECT id, name FROM trim WHERE CHAR_LENGTH(name) > 0 ORDER BY name",
                    {}, "name", "id", ComboEntry{ALL_ITEMS});
    fill_combo_from(cmb_categ,
                    "SELECT MIN(id) AS id, name FROM (SELECT id, TRIM(name) AS name FROM fabric_group "
                    "UNION ALL SELECT id, TRIM(name) FROM trim_group) g WHERE CHAR_LENGTH(name) > 0 "
                    "GROUP BY name ORDER BY name",
                    {}, "name", "id", ComboEntry{ALL_CATEGORIES});

    // From the system's first year to today: every stored line.
    gdate1->setText("01/04/2017");
    gdate2->setText(today_text());
    return true;
}

void Store_summary::clear_summary()
{
    g->clear_rows();
    g->clear_cells();
    chg_frame->setVisible(false);
}

void Store_summary::setup_summary_grid()
{
    g->clear_cells();
    chg_frame->setVisible(true);
}

void Store_summary::show_summary()
{
    // The two "As on Date" boxes bound the summary: each must be a date, the
    // first not after the second. A refused Show leaves no summary on screen:
    // the rows of the last one are not those of the dates now in the boxes.
    if (!date_accepted(gdate1, FROM_CAPTION) || !date_accepted(gdate2, TO_CAPTION)) {
        clear_summary();
        return;
    }
    const QDate from = parse_date(gdate1->text()), to = parse_date(gdate2->text());
    if (from > to) {
        clear_summary();
        message_box(FROM_CAPTION + " is after " + TO_CAPTION, "Date not valid", Icon::Information);
        gdate1->setFocus(Qt::OtherFocusReason);
        return;
    }
    setup_summary_grid();
    const QString item = item_list->chosen_index() > 0 ? item_list->current_text() : QString();
    const QString group = cmb_categ->chosen_index() > 0 ? cmb_categ->current_text() : QString();
    const Rows rows = stock_summary(item, group, from, to);

    // The listed fabrics, then the totals row right under them, written even
    // when nothing is listed. Quantities of different units are never added:
    // then each unit has its totals row, named in the Name column.
    const int units = std::max(qsizetype(1), sums_per_unit(rows, "balance", "unit").size());
    fill_grid(g, COLUMNS, rows, {.empty_rows = units});
    const int totals_row = int(rows.size()) + 1;
    for (int c = 0; c < COLUMNS.size(); ++c) {
        const QString& source = COLUMNS[c].source;
        if (!COLUMNS[c].text_of || source.isEmpty())
            continue;
        const QList<UnitSum> sums = sums_per_unit(rows, source, "unit");
        for (int k = 0; k < units; ++k) {
            g->set_text(totals_row + k, c, format_stock_quantity(sums.isEmpty() ? Decimal() : sums[k].sum));
            if (units > 1)
                g->set_text(totals_row + k, NAME_COLUMN, ("Total " + sums[k].unit).trimmed());
        }
    }
    g->setFocus();
}
