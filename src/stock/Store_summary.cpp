#include "stock/Store_summary.h"

#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/numbers.h"
#include "core/print/excel.h"
#include "stock/fabric_stock_summary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

const QString ALL_ITEMS = "< All Items > ";
const QString ALL_CATEGORIES = "< All Category> ";

// The grid: 21 columns; a width of 0 hides a column, -1 keeps the grid's default.
const QStringList CAPTIONS = {"Sno", "Code", "Group", "Name", "", "", "", "OP", "Pur.", "Issue", "Receive",
                              "", "", "", "", "Balance ", "", "", "", "", "Id"};
const QList<int> WIDTHS = {500, 0, 5200, 4200, 0, 0, 0, 1500, 1400, 1500, 1500,
                           1500, 0, 0, 0, 1500, -1, 0, 0, 0, 0};

// The quantity columns of the grid and the summary column each shows.
const std::vector<std::pair<int, QString>> QUANTITIES = {
    {7, "open"}, {8, "pur"}, {9, "job_out"}, {10, "job_in"}, {11, "dept_out"}, {15, "balance"}};

} // namespace

Store_summary::Store_summary() : Screen("Store_summary")
{
    setWindowTitle("Stock Summary Finished Goods");

    Label1 = named(new QLabel("Stock Summary"), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("QLabel { color: white; background-color: rgb(0, 64, 128); font-size: 16pt; "
                          "padding: 4px; }");
    Label2 = named(new QLabel("PRODUCT"), "Label2");
    Combo1 = named(new QComboBox, "Combo1");
    Label3 = named(new QLabel("Category"), "Label3");
    cmb_categ = named(new QComboBox, "cmb_categ");
    for (QComboBox* c : {Combo1, cmb_categ}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(30);
    }
    Label4 = named(new QLabel("As on Date"), "Label4");
    gdate1 = named(new QLineEdit, "gdate1");
    gdate2 = named(new QLineEdit, "gdate2");
    for (QLineEdit* e : {gdate1, gdate2})
        e->setFixedWidth(100);
    Command1 = named(new QPushButton("&Show"), "Command1");
    Command3 = named(new QPushButton("E&xit"), "Command3");

    auto* top = new QGridLayout;
    top->addWidget(Label2, 0, 0);
    top->addWidget(Combo1, 1, 0);
    top->addWidget(Label3, 0, 1);
    top->addWidget(cmb_categ, 1, 1);
    top->addWidget(Label4, 0, 2, 1, 2);
    top->addWidget(gdate1, 1, 2);
    top->addWidget(gdate2, 1, 3);
    top->addWidget(Command1, 1, 4);
    top->addWidget(Command3, 1, 5);
    top->setColumnStretch(6, 1);

    chg_frame = named(new QGroupBox("Stock Register"), "chg_frame");
    chg_frame->setVisible(false);
    g = named(new Grid, "g");
    cmd_excel = named(new QPushButton("Export to Excel"), "cmd_excel");
    auto* frame = new QVBoxLayout(chg_frame);
    frame->addWidget(g, 1);
    auto* frame_buttons = new QHBoxLayout;
    frame_buttons->addWidget(cmd_excel);
    frame_buttons->addStretch(1);
    frame->addLayout(frame_buttons);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(top);
    main->addWidget(chg_frame, 1);

    connect(Command1, &QPushButton::clicked, this, guarded([this] { show_summary(); }));
    connect(Command3, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(cmd_excel, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
}

bool Store_summary::load()
{
    Combo1->clear();
    Combo1->addItem(ALL_ITEMS);
    for (const Row& r : db_select("SELECT name FROM " + table_name("fabric") +
                                  " WHERE CHAR_LENGTH(name) > 0 ORDER BY name"))
        Combo1->addItem(r.text(0));
    Combo1->setCurrentIndex(0);

    cmb_categ->clear();
    cmb_categ->addItem(ALL_CATEGORIES);
    for (const Row& r : db_select("SELECT TRIM(name) FROM " + table_name("fabric_group") +
                                  " WHERE CHAR_LENGTH(name) > 0 ORDER BY name"))
        cmb_categ->addItem(r.text(0));
    cmb_categ->setCurrentIndex(0);

    // The summary covers every stored line; the dates only say which year it is looked at.
    gdate1->setText("01/04/2017");
    gdate2->setText(today_text());
    return true;
}

void Store_summary::setup_summary_grid()
{
    g->clearContents();
    g->set_data_rows(0);
    g->set_captions(CAPTIONS);
    for (int c = 0; c < WIDTHS.size(); ++c)
        if (WIDTHS[c] >= 0)
            g->set_width_twips(c, WIDTHS[c]);
    chg_frame->setVisible(true);
}

void Store_summary::show_summary()
{
    setup_summary_grid();
    const QString item = Combo1->currentIndex() > 0 ? Combo1->currentText() : QString();
    const QString group = cmb_categ->currentIndex() > 0 ? cmb_categ->currentText() : QString();
    const Rows rows = fabric_stock_summary(item, group);

    const int n = int(rows.size());
    g->set_data_rows(n + 1);  // the listed fabrics and the totals row
    std::vector<double> totals(QUANTITIES.size(), 0);
    for (int k = 0; k < n; ++k) {
        const Row& r = rows[k];
        const int row = k + 1;
        g->set_text(row, 0, QString::number(row));
        g->set_text(row, 1, r.text("name"));
        g->set_text(row, 2, " " + r.text("hname"));
        g->set_text(row, 3, " " + r.text("description"));
        for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
            const double value = r.number(QUANTITIES[q].second);
            if (value != 0)
                g->set_text(row, QUANTITIES[q].first, format_stock_quantity(value));
            totals[q] += value;
        }
    }
    for (std::size_t q = 0; q < QUANTITIES.size(); ++q)
        g->set_text(n + 1, QUANTITIES[q].first, format_stock_quantity(totals[q]));
    g->setFocus();
}
