/*
 * Lists a party table in a thirty-column grid under the sort the user picks. load adds the sort
 * choices, selects the first and fills the grid once; Show fills it again. fill gives each table
 * column its own grid column, pads to thirty, applies the Kind's widths and overlays computed text
 * on the name, vendor code and main-or-branch columns. A double-click opens the row's party by id
 * on the master the Kind names.
 */
#include "masters/party_list.h"
#include "core/kit/item_combo.h"

#include "core/kit/inputs.h"
#include "core/kit/guarded.h"
#include "core/kit/dialogs.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/form_builder.h"
#include "core/app/screen_host.h"
#include "masters/party_store.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid always has thirty columns; those past the table's own columns stay empty.
constexpr int GRID_COLUMNS = 30;
constexpr int EMPTY_ROWS_AFTER = 4;
constexpr int NAME_COLUMN = 2;
constexpr int TYPE_COLUMN = 24;
constexpr int VENDOR_CODE_COLUMN = 20;
constexpr int MAIN_OR_BRANCH_COLUMN = 27;

} // namespace

party_list::party_list(const QString& name, const Kind& kind) : Screen(name), kind_(kind)
{
    // This title also captions the No Record message.
    setWindowTitle("Form2");

    list_grid = named(new Grid(this), "grid");
    sort_label = make_label("Label1", "Sort by", this);
    auto* sort_list = named(new ItemCombo(ItemCombo::Mode::PickOnly, this), "Combo1");
    sort_ = &declare_filter(sort_list);
    show_button = make_button("Command2", "&Show", this);
    exit_button = make_button("OF", "E&xit", this);
    print_button = make_button("Command1", "&Print", this);
    excel_button = make_button("Command3", "Export to Excel", this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(sort_label);
    bar->addWidget(sort_list);
    bar->addWidget(show_button);
    bar->addLayout(button_bar({print_button, excel_button, exit_button}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_grid, 1);
    layout->addLayout(bar);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { fill(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(list_grid, &Grid::double_clicked_row, this, [this](int row) { run_guarded([=, this] { open_row(row); }); });
}

bool party_list::load()
{
    for (const QString& choice : party_sort_choices())
        sort_->list()->add_item(choice);
    sort_->list()->setCurrentIndex(0);
    fill();
    return true;
}

void party_list::fill()
{
    // The supplier list shows the group's name where the vendor code is kept;
    // a supplier of no known group shows its vendor code.
    const Rows rows = party_list_rows(kind_.table, sort_->text(), kind_.group_name);

    // Every column of the table under its own name, then empty columns up to thirty.
    QList<GridColumn> columns;
    for (const QString& name : party_columns())
        columns.append({name, 0, name});
    while (columns.size() < GRID_COLUMNS)
        columns.append({"", 0});
    // Widths apply by position from column 0; with led_list's 22 widths, columns 22 to 29 keep
    // width 0.
    for (int c = 0; c < GRID_COLUMNS && c < kind_.widths.size(); ++c)
        columns[c].width_twips = kind_.widths[c];
    // Reads the row at position 2, the same index as the grid column, and shows the name trimmed.
    columns[NAME_COLUMN].text_of = [](const Row& r) { return r.text(NAME_COLUMN).trimmed(); };
    if (kind_.group_name)
        columns[VENDOR_CODE_COLUMN].source = "group_name";
    if (kind_.main_or_branch)
        columns[MAIN_OR_BRANCH_COLUMN].text_of = [](const Row& r) {
            // Reads the type by row position, not from the shown column: 0 gives Main, anything
            // else Branch.
            return r.integer(TYPE_COLUMN) == 0 ? QStringLiteral("Main") : QStringLiteral("Branch");
        };
    fill_grid(list_grid, columns, rows, {.empty_rows = EMPTY_ROWS_AFTER});
    // The grid is drawn, empty rows included, before an empty list is told.
    if (rows.empty())
        message_box("No Record to Display", windowTitle());
}

// The caption row and the empty rows after the records open nothing.
void party_list::open_row(int row)
{
    const int id = int(list_grid->id_at(row));
    if (id <= 0)
        return;
    // Opens the Kind's master under its caption, with the party's id handed over.
    show_screen(kind_.master, {.title = kind_.master_caption, .party_id = id});
}
