#include "orders/buyer_po_regi.h"

#include "core/data/db.h"
#include "core/data/register_query.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QList<GridColumn>& register_columns()
{
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Date", 1200, "tran_date"},
        {"Entry No", 900, "tran_no"},
        {"Code", 0},
        {"Party Name", 3500, "party"},
        {"", 1500},
        {"Item", 2500, "sku"},
        {"Unit", 1000, {}, CellFormat::Text, [](const Row&) { return QStringLiteral("Pc"); }},
        {"Qty", 1000, "tot_pc", CellFormat::Number},
        {"", 0},
        {"", 0},
        {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Number},
        {"Amt", GridColumn::KEEP_WIDTH, "amt", CellFormat::Amount},
        {"Job Card", GridColumn::KEEP_WIDTH, "track_code"},
        {"", GridColumn::KEEP_WIDTH},
    };
    return columns;
}

} // namespace

buyer_po_regi::buyer_po_regi() : Screen("buyer_po_regi")
{
    setWindowTitle("Inventory Register");

    title_band = make_title_band("Label1", {});
    party_label = named(new QLabel("Party"), "Label7");
    cmb_party = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    size_combo_by_length(cmb_party, 30);
    sort_label = named(new QLabel("Sorting By"), "Label3");
    stk_sort = named(new ItemCombo, "stk_sort");
    show_button = named(new QPushButton("&Show"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command3");
    txt_master = named(new QLineEdit, "txt_master");
    txt_detail = named(new QLineEdit, "txt_detail");
    txt_master->hide();
    txt_detail->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_party, stk_sort, txt_master, txt_detail})
        declare_filter(w);  // what the register shows
    // A buyer typed that is none of the entries filters nothing: Show refuses it.
    cmb_party->set_master("Party");

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_band);
    auto* choice = new QGridLayout;
    choice->addWidget(party_label, 0, 0);
    choice->addWidget(cmb_party, 1, 0);
    choice->addWidget(show_button, 1, 1);
    choice->addWidget(exit_button, 1, 2);
    choice->addWidget(sort_label, 0, 3);
    choice->addWidget(stk_sort, 1, 3);
    choice->addWidget(txt_master, 1, 4);
    choice->addWidget(txt_detail, 1, 5);
    choice->setColumnStretch(6, 1);
    main->addLayout(choice);

    chg_frame = named(new QFrame, "chg_frame");
    chg_frame->setFrameShape(QFrame::StyledPanel);
    g = named(new Grid, "g");
    auto* frame = new QVBoxLayout(chg_frame);
    frame->addWidget(g);
    chg_frame->hide();
    main->addWidget(chg_frame, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_lines(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool buyer_po_regi::load()
{
    fill_combo_from(cmb_party, "SELECT id, name FROM buyer WHERE type = 0 AND name <> '' ORDER BY name", {}, "name",
                    "id", ComboEntry{"< All> ", 0});
    stk_sort->addItems({"Entry No", "Date", "Job Card"});
    stk_sort->setCurrentIndex(0);
    return true;
}

// The lines of the orders numbered above 0 (an order without lines, and lines
// without an order, are not listed), filtered and sorted as chosen.
void buyer_po_regi::show_lines()
{
    if (refused(refuse_unlisted(cmb_party)))
        return;
    chg_frame->show();
    RegisterQuery q{.header = table_name(txt_master->text()), .lines = table_name(txt_detail->text()),
                    .columns = "a.tran_date, a.tran_no, a.party, b.sku, b.tot_pc, b.rate, b.amt, b.track_code"};
    if (cmb_party->chosen_index() > 0)
        q.party_id = cmb_party->current_id();
    q.sort = register_sort_of(stk_sort->currentText(), RegisterSort::Line);
    const auto rows = read_register(q);
    fill_grid_streamed(g, register_columns(), rows, {.empty_rows = 2, .empty_rows_when_none = 0});
    if (rows->count() == 0)
        message_box("No Record found", "Material Issue", Icon::Information);
}
