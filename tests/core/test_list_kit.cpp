#include "core/data/identifier.h"
#include "core/data/statement_gate.h"
#include "core/kit/combo_fill.h"
#include "core/kit/enter_chain.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/held_master_names.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/master_box.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "support/harness.h"
#include "support/kit_window.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractItemView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Three records as a query gives them: the amounts as the server keeps decimals.
Rows three_records()
{
    return db_select("SELECT 7 AS id, 'Cotton' AS name, CAST(1.25 AS DECIMAL(12,4)) AS qty, "
                     "CAST(12.5 AS DECIMAL(12,2)) AS amt "
                     "UNION ALL SELECT 9, 'Linen', 2, 0.5 "
                     "UNION ALL SELECT 11, 'Silk', 0.25, 1234.567");
}

Rows no_records()
{
    return db_select("SELECT 1 AS id, 'x' AS name, 0 AS qty, 0 AS amt FROM DUAL WHERE 1 = 0");
}

const QList<GridColumn> COLUMNS = {
    {"Sno", 800, {}, CellFormat::Serial},
    {"ID", 0, "id"},
    {"Name", 3000, "name"},
    {"Qty", 600, "qty", CellFormat::Number},
    {"Amt", 1500, "amt", CellFormat::Amount},
};

QStringList grid_row(const Grid& g, int row)
{
    QStringList cells;
    for (int c = 0; c < g.columnCount(); ++c)
        cells << g.text(row, c);
    return cells;
}

using ListKitTest = KitWindowTest;

// ---------------------------------------------------------------- grid fill

TEST_F(ListKitTest, GridFillTableOfColumnLists)
{
    struct Case {
        const char* what;
        bool records;
        GridFillOptions options;
        int row_count;                // captions included
        int totals_row;               // 0: none
        QStringList totals;           // the totals row, when there is one
        bool total_cell;              // the red "Total" cell in column 2
    };
    const QStringList empty_row(5, "");
    const QList<Case> cases = {
        {"records only", true, {}, 4, 0, {}, false},
        {"two empty rows after", true, {.empty_rows = 2}, 6, 0, {}, false},
        {"totals after two empty rows, Total cell", true,
         {.empty_rows = 1, .totals = GridTotals{2, {3, 4}, CellFormat::Amount, 2}}, 8, 6,
         {"", "", "Total", "3.5", "1247.57"}, true},
        {"totals right under the records, plain numbers", true,
         {.totals = GridTotals{0, {3}, CellFormat::Number, -1}}, 5, 4, {"", "", "", "3.5", ""}, false},
        // A quantity or amount column totals as its cells show: the quantity as held, the amount
        // in rupees and paise, whatever the totals' own format.
        {"a quantity and an amount column under plain totals", true,
         {.totals = GridTotals{0, {3, 4}, CellFormat::Plain, -1}}, 5, 4, {"", "", "", "3.5", "1247.57"}, false},
        {"no record: no totals, its own empty rows", false,
         {.empty_rows = 2, .empty_rows_when_none = 1, .totals = GridTotals{1, {3, 4}, CellFormat::Amount, 2}}, 2,
         0, {}, false},
        {"no record, no empty rows", false, {.empty_rows = 2, .empty_rows_when_none = 0}, 1, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        // an earlier, longer fill with a marked cell must leave nothing behind
        g.set_captions({"old"});
        g.set_data_rows(12);
        g.set_text(5, 0, "stale");
        g.mark_total(8, 0);

        const int totals_row = fill_grid(&g, COLUMNS, c.records ? three_records() : no_records(), c.options);
        EXPECT_EQ(totals_row, c.totals_row);
        ASSERT_EQ(g.rowCount(), c.row_count);
        ASSERT_EQ(g.columnCount(), 5);
        EXPECT_EQ(grid_row(g, 0), (QStringList{"Sno", "ID", "Name", "Qty", "Amt"}));
        // widths in twips; the id column hidden but filled
        EXPECT_TRUE(g.isColumnHidden(1));
        EXPECT_EQ(g.width_twips(2), 3000);
        EXPECT_EQ(g.width_twips(4), 1500);
        if (c.records) {
            EXPECT_EQ(grid_row(g, 1), (QStringList{"1", "7", "Cotton", "1.25", "12.50"}));
            EXPECT_EQ(grid_row(g, 2), (QStringList{"2", "9", "Linen", "2", "0.50"}));
            EXPECT_EQ(grid_row(g, 3), (QStringList{"3", "11", "Silk", "0.25", "1234.57"}));
            EXPECT_EQ(g.id_at(3), 11);
        }
        int first_empty = c.records ? 4 : 1;
        for (int r = first_empty; r < g.rowCount(); ++r) {
            if (r == c.totals_row)
                continue;
            EXPECT_EQ(grid_row(g, r), empty_row) << "row " << r;
        }
        if (c.totals_row > 0)
            EXPECT_EQ(grid_row(g, c.totals_row), c.totals);
        for (int r = 1; r < g.rowCount(); ++r)
            for (int col = 0; col < g.columnCount(); ++col) {
                const bool marked = c.total_cell && r == c.totals_row && col == 2;
                EXPECT_EQ(g.back_color(r, col), marked ? QColor(Qt::red) : QColor()) << r << "," << col;
                EXPECT_EQ(g.fore_color(r, col), marked ? QColor(Qt::white) : QColor()) << r << "," << col;
            }
    }
}

// Kilograms and pieces are never added: one totals row per unit, in the order
// the units first appear, units compared trimmed and in any letter case.
TEST_F(ListKitTest, GridFillTotalsEachUnitOnItsOwn)
{
    const Rows rows = db_select("SELECT 'Jersey' AS name, 'KG' AS unit, CAST(135 AS DECIMAL(12,4)) AS qty, "
                                "CAST(40500 AS DECIMAL(12,2)) AS amt "
                                "UNION ALL SELECT 'Label', 'PCS', 600, 900 "
                                "UNION ALL SELECT 'Rib', ' kg', 2.125, 10 "
                                "UNION ALL SELECT 'Button', 'pcs ', 1000, 500");
    const QList<GridColumn> columns = {
        {"Item", 2000, "name"},
        {"Unit", 800, "unit"},
        {"Qty", 800, "qty", CellFormat::Number},
        {"Amt", 1200, "amt", CellFormat::Amount},
    };
    GridTotals totals{.after_empty_rows = 1, .summed_columns = {2, 3}, .sum_format = CellFormat::Number,
                      .total_cell = 0};
    totals.unit_source = "unit";
    totals.unit_column = 1;
    totals.caption = "Total";
    totals.caption_column = 0;
    Grid g;
    EXPECT_EQ(fill_grid(&g, columns, rows, {.empty_rows = 1, .totals = totals}), 6);
    ASSERT_EQ(g.rowCount(), 1 + 4 + 1 + 2 + 1);
    EXPECT_EQ(grid_row(g, 6), (QStringList{"Total", "KG", "137.125", "40510.00"}));
    EXPECT_EQ(grid_row(g, 7), (QStringList{"Total", "PCS", "1600", "1400.00"}));
    EXPECT_EQ(grid_row(g, 8), QStringList(4, ""));
    for (int r : {6, 7})
        EXPECT_EQ(g.back_color(r, 0), QColor(Qt::red)) << "every totals row has its Total cell";

    // The caption in the unit column names the unit; without a unit source the rows add up as before.
    totals.caption = "Total ";
    totals.caption_column = 1;
    fill_grid(&g, columns, rows, {.totals = totals});
    EXPECT_EQ(g.text(6, 1), "Total KG");
    EXPECT_EQ(g.text(7, 1), "Total PCS");
    totals.unit_source.clear();
    fill_grid(&g, columns, rows, {.totals = totals});
    ASSERT_EQ(g.rowCount(), 7);
    EXPECT_EQ(grid_row(g, 6), (QStringList{"Total", "Total ", "1737.125", "41910.00"}));

    // The same sums for a box: per unit, a single unit's figure alone.
    QList<UnitSum> balance = sums_per_unit(rows, "qty", "unit");
    EXPECT_EQ(unit_sums_text(balance, CellFormat::Number), "137.125 KG, 1600 PCS");
    add_unit_sums(balance, {{"pcs", 1600}, {"MTR", Decimal::from_stored("4.5")}}, -1);
    EXPECT_EQ(unit_sums_text(balance, CellFormat::Amount), "137.13 KG, 0.00 PCS, -4.50 MTR");
    EXPECT_EQ(unit_sums_text(sums_per_unit(Rows{rows[1]}, "qty", "unit"), CellFormat::Amount), "600.00");
    EXPECT_EQ(unit_sums_text({}, CellFormat::Amount), "0.00");
}

TEST_F(ListKitTest, GridFillComputedColumnAndKeptWidth)
{
    Grid g;
    fill_grid(&g, {{"Name", 2000, "name"}, {"Unit", 1500}}, three_records());
    EXPECT_EQ(g.width_twips(1), 1500);
    EXPECT_EQ(g.text(1, 1), "") << "a column without a source stays empty";
    // a column keeping its width keeps what the grid gave it before
    fill_grid(&g,
              {{"Name", 2000, "name"},
               {"Big", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
                [](const Row& r) { return r.text("name").toUpper() + "/" + r.text("id"); }}},
              three_records());
    EXPECT_EQ(g.width_twips(1), 1500);
    EXPECT_EQ(g.text(2, 1), "LINEN/9");
}

TEST_F(ListKitTest, AColumnIsFoundByWhatItShowsWhereverItStands)
{
    EXPECT_EQ(column_of(COLUMNS, "qty"), 3);
    EXPECT_EQ(column_of(COLUMNS, "AMT"), 4) << "in any letter case";
    // A column put in front moves the column found with it.
    QList<GridColumn> wider = COLUMNS;
    wider.insert(2, GridColumn{"Date", 1200, "date"});
    EXPECT_EQ(column_of(wider, "qty"), 4);
    Grid g;
    fill_grid(&g, wider, Rows{});
    g.set_data_rows(1);
    g.set_text(1, column_of(wider, "amt"), "Total");
    EXPECT_EQ(g.text(0, column_of(wider, "amt")), "Amt");
    EXPECT_EQ(g.text(1, 5), "Total");
    // A worked-out column (no source) is found by its caption; a source names
    // its column before a caption does.
    const QList<GridColumn> worked_out = {{"Name", 2000, "name"},
                                          {"qty", 600, "amt"},
                                          {"Big", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
                                           [](const Row& r) { return r.text("name").toUpper(); }},
                                          {"Qty", 600, "qty"}};
    EXPECT_EQ(column_of(worked_out, "Big"), 2);
    EXPECT_EQ(column_of(worked_out, "qty"), 3);
    // A name no column shows or bears, and the empty name of the serial column, are refused.
    EXPECT_THROW(column_of(COLUMNS, "rate"), std::logic_error);
    EXPECT_THROW(column_of(worked_out, "big"), std::logic_error) << "a caption in its own letter case";
    EXPECT_THROW(column_of(COLUMNS, ""), std::logic_error);
}

TEST_F(ListKitTest, GridFillOfManyRowsKeepsEveryRow)
{
    const QString digits = "(SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                           "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9)";
    const Rows rows = db_select("SELECT i AS id, CONCAT('Style ', i) AS name, i / 4 AS qty, i * 1.5 AS amt FROM "
                                "(SELECT 1 + a.d + 10 * b.d + 100 * c.d + 1000 * e.d AS i FROM " +
                                digits + " a, " + digits + " b, " + digits + " c, " + digits +
                                " e) n WHERE i <= 5000 ORDER BY i");
    Grid g;
    fill_grid(&g, COLUMNS, rows, {.empty_rows = 2});
    ASSERT_EQ(g.rowCount(), 1 + 5000 + 2);
    EXPECT_EQ(grid_row(g, 5000), (QStringList{"5000", "5000", "Style 5000", "1250", "7500.00"}));
    EXPECT_EQ(grid_row(g, 1), (QStringList{"1", "1", "Style 1", "0.25", "1.50"}));
    g.select_row(4999);
    EXPECT_EQ(g.current_data_row(), 4999);
    EXPECT_EQ(g.id_at(g.current_data_row()), 4999);
}

// ---------------------------------------------------------------- sizes

TEST_F(ListKitTest, SizeList)
{
    EXPECT_EQ(size_columns(), (QStringList{"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"}));
    EXPECT_EQ(size_captions(), (QStringList{"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"}));
    EXPECT_EQ(extra_size_columns(), (QStringList{"xxxs", "xxs"}));
    EXPECT_EQ(size_column_list("d."), "d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs");
}

TEST_F(ListKitTest, SizeRowWithHiddenBoxes)
{
    const QStringList names = {"s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7"};
    auto* sizes = put(new SizeRow(SizeRow::standard_boxes(
                                      names, {{"s1_8", "MS"}, {"s1_9", "OS"}, {"s1_10", "x1"}, {"s1_11", "x2"}}),
                                  "tqty"),
                      "sizes");
    auto* after = put(new QLineEdit, "txt_avg");
    auto* chain = new EnterChain(window.get());
    chain->add(sizes).add(declare_filter(after));
    window->show();

    ASSERT_EQ(sizes->count(), 12);
    QStringList shown_captions;
    for (QLabel* l : sizes->findChildren<QLabel*>())
        if (l->isVisible())
            shown_captions << l->text();
    EXPECT_EQ(shown_captions, (QStringList{"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS", "Tot Pc"}));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(sizes->box(i)->isVisible(), i < 8) << i;
    EXPECT_EQ(sizes->box(8)->objectName(), "s1_8");

    // Enter walks the shown boxes and leaves the row after FS, never into a hidden box
    focus_on(sizes->box(0));
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), sizes->box(i)) << i;
        type_text(sizes->box(i), QString::number(i + 1));
        press_key(sizes->box(i), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), after);
    auto* tqty = control<QLineEdit>(window.get(), "tqty");
    EXPECT_EQ(tqty->text(), "36");

    // a hidden box holds a value but adds nothing to the shown total
    sizes->box(8)->setText("5");
    EXPECT_EQ(tqty->text(), "36");
    EXPECT_EQ(sizes->figures().size(), 12);
    EXPECT_EQ(sizes->figures().at(8), Decimal(5));
    EXPECT_EQ(sizes->figures().mid(0, 8), (QList<Decimal>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(chain->previous_field(sizes->box(0)), nullptr);
    EXPECT_EQ(chain->next_field(sizes->box(7)), after);
}

// ---------------------------------------------------------------- combo fill

TEST_F(ListKitTest, ComboFillWithFirstEntryAndIds)
{
    auto* combo = put(new ItemCombo, "Combo1");
    const Field& list = declare_filter(combo);
    QSignalSpy picked(combo, &ItemCombo::picked);
    const Rows rows = db_select("SELECT 31 AS id, 'North' AS name, 'N1' AS code "
                                "UNION ALL SELECT 42, 'South', 'S1' UNION ALL SELECT 57, 'West', 'W1'");

    EXPECT_EQ(fill_combo(list, rows, "name", "id", ComboEntry{"< All> ", 0}), 3);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), "< All> ");
    EXPECT_EQ(combo->id_at(0), 0);
    EXPECT_EQ(combo->itemText(2), "South");
    EXPECT_EQ(combo->id_at(2), 42);
    EXPECT_EQ(combo->chosen_index(), 0);
    EXPECT_EQ(picked.count(), 0) << "a fill is no choice of the user";

    // a refill replaces every entry; without a first entry no entry is chosen
    combo->select_id(57);
    EXPECT_EQ(fill_combo_with(list, rows, [](const Row& r) { return r.text("name") + " (" + r.text("code") + ")"; }),
              3);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->chosen_index(), -1);
    EXPECT_EQ(combo->current_text(), "");
    EXPECT_EQ(combo->current_id(), 0);
    EXPECT_TRUE(combo->select_id(57));
    EXPECT_EQ(combo->current_text(), "West (W1)");

    EXPECT_EQ(fill_combo_from(list,
                              "SELECT id, name FROM (SELECT 5 AS id, 'Typed '' name' AS name UNION ALL "
                              "SELECT 6, 'Other') t WHERE name = ?",
                              {"Typed ' name"}),
              1);
    EXPECT_EQ(combo->chosen_index(), -1) << "a list of one entry chooses nothing either";
    EXPECT_TRUE(combo->select_text("typed ' name"));
    EXPECT_EQ(combo->current_text(), "Typed ' name");
    EXPECT_EQ(combo->current_id(), 5);
    EXPECT_EQ(fill_combo(list, no_records()), 0);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->chosen_index(), -1);
}

// A Refresh reloads a list's entries and keeps what the user chose while it
// is still an entry; it never chooses one for the user.
TEST_F(ListKitTest, ARefillKeepsTheChoiceWhileItIsAnEntryAndChoosesNothingElse)
{
    const Rows before = db_select("SELECT 31 AS id, 'Dress' AS name UNION ALL SELECT 42, 'T-Shirt' "
                                  "UNION ALL SELECT 57, 'Shorts'");
    // T-Shirt renamed, Shorts gone, a new entry first: what a Refresh brings after the master changed.
    const Rows after = db_select("SELECT 12 AS id, 'Blazer' AS name UNION ALL SELECT 31, 'Dress' "
                                 "UNION ALL SELECT 42, 'Tee Shirt'");
    // A list of texts alone (ids all 0), before and after.
    const Rows texts_before = db_select("SELECT 0 AS id, 'Dress' AS name UNION ALL SELECT 0, 'Shorts'");
    const Rows no_ids = db_select("SELECT 0 AS id, 'Blazer' AS name UNION ALL SELECT 0, 'dress ' "
                                  "UNION ALL SELECT 0, 'Tee Shirt'");
    struct Case {
        const char* what;
        ItemCombo::Mode mode;
        const Rows* before;
        QString chosen;    // the entry chosen before; empty: none
        QString typed;     // text typed into the box instead (a typing list)
        const Rows* refill;
        std::optional<ComboEntry> first;
        int index;         // chosen after the refill, -1: none
        QString shown;
    };
    const Case cases[] = {
        {"kept by its id", ItemCombo::Mode::PickOnly, &before, "Dress", {}, &after, {}, 1, "Dress"},
        {"kept by its id, under its new name", ItemCombo::Mode::Typing, &before, "T-Shirt", {}, &after, {}, 2, "Tee Shirt"},
        {"gone: nothing chosen", ItemCombo::Mode::PickOnly, &before, "Shorts", {}, &after, {}, -1, ""},
        {"gone from a typing list: nothing chosen, no text", ItemCombo::Mode::Typing, &before, "Shorts", {}, &after, {}, -1, ""},
        {"entries without ids: kept by its text", ItemCombo::Mode::Typing, &texts_before, "Dress", {}, &no_ids, {}, 1, "dress "},
        {"nothing chosen stays so", ItemCombo::Mode::PickOnly, &before, {}, {}, &after, {}, -1, ""},
        {"nothing chosen stays so, whatever the refill shows first", ItemCombo::Mode::PickOnly, &before, {}, {}, &after,
         ComboEntry{"< All> ", 0}, -1, ""},
        {"text typed that is no entry stays as typed", ItemCombo::Mode::Typing, &before, {}, "Dre", &after, {}, -1, "Dre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* list = put(new ItemCombo(c.mode), "cmb_categ");
        const Field& field = declare_filter(list);
        QSignalSpy picked(list, &ItemCombo::picked);
        fill_combo(field, *c.before);
        if (!c.chosen.isEmpty())
            ASSERT_TRUE(list->select_text(c.chosen));
        if (!c.typed.isEmpty())
            list->setEditText(c.typed);
        refill_keeping_choice(field, [&] { fill_combo(field, *c.refill, "name", "id", c.first); });
        EXPECT_EQ(list->chosen_index(), c.index);
        EXPECT_EQ(list->currentText(), c.shown);
        EXPECT_EQ(picked.count(), 0) << "keeping a choice is no choice of the user";
        delete list;
    }
}

TEST_F(ListKitTest, ComboWidthDoesNotFollowItsEntries)
{
    auto* combo = put(new ItemCombo, "cmb_job");
    EXPECT_EQ(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EXPECT_EQ(combo->minimumContentsLength(), COMBO_MIN_CHARS);
    combo->add_item("A", 1);
    const int narrow = combo->sizeHint().width();
    combo->add_item(QString(300, 'W'), 2);
    EXPECT_EQ(combo->sizeHint().width(), narrow);
    size_combo_by_length(combo, 40);
    EXPECT_GT(combo->sizeHint().width(), narrow);
}

// ---------------------------------------------------------------- finding as one types

class FindAsTypedTest : public ListKitTest {
protected:
    void SetUp() override
    {
        ListKitTest::SetUp();
        cmb_party = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
        cmb_party->set_master("Supplier");
        const QStringList names = {"Anand Sri Mills", "Sri Balaji Knitting", "Kumar Prints", "SRIDHAR Traders",
                                   "O'Neil Labels", "Balaji Sri", "Sakthi Textiles", "Sakthi Terrycot"};
        for (int i = 0; i < names.size(); ++i)
            cmb_party->add_item(names[i], 101 + i);
        txt_after = put(new QLineEdit, "txt_after");
        window->show();
        focus_on(cmb_party);
    }

    // Types one key into what a desktop sends it to: an open drop-down, else the focus.
    static void key(QChar c)
    {
        QWidget* to = QApplication::activePopupWidget();
        to = to ? (to->focusWidget() ? to->focusWidget() : to) : QApplication::focusWidget();
        type_text(to, QString(c));
    }

    ItemCombo* cmb_party = nullptr;
    QLineEdit* txt_after = nullptr;
};

// With each key the drop-down shows the entries that begin with the text (any
// letter case, blanks around it skipped), then those that contain it, each in
// the list's order; a text nothing matches closes it. It never opens on the
// focus alone and never changes the text.
TEST_F(FindAsTypedTest, ShowsWhatBeginsThenWhatContainsRefinedWithEachKey)
{
    EXPECT_FALSE(cmb_party->matches_open()) << "the list dropped open on the focus";
    struct Step {
        QString keys;  // typed after the step before; "\b" a Backspace
        QStringList shown;
    };
    const QList<Step> steps = {
        {"s", {"Sri Balaji Knitting", "SRIDHAR Traders", "Sakthi Textiles", "Sakthi Terrycot", "Anand Sri Mills",
               "Kumar Prints", "O'Neil Labels", "Balaji Sri"}},
        {"r", {"Sri Balaji Knitting", "SRIDHAR Traders", "Anand Sri Mills", "Balaji Sri"}},
        {"I", {"Sri Balaji Knitting", "SRIDHAR Traders", "Anand Sri Mills", "Balaji Sri"}},
        {"d", {"SRIDHAR Traders"}},
        {"q", {}},
        {"\b", {"SRIDHAR Traders"}},
        {"\b\b\b", {"Sri Balaji Knitting", "SRIDHAR Traders", "Sakthi Textiles", "Sakthi Terrycot",
                    "Anand Sri Mills", "Kumar Prints", "O'Neil Labels", "Balaji Sri"}},
        {"\b", {}},
        {" bal", {"Balaji Sri", "Sri Balaji Knitting"}},
        {"aji ", {"Balaji Sri", "Sri Balaji Knitting"}},
    };
    QString typed;
    for (const Step& step : steps) {
        for (const QChar c : step.keys) {
            if (c == '\b') {
                press_key(QApplication::focusWidget(), Qt::Key_Backspace);
                typed.chop(1);
            } else {
                key(c);
                typed += c;
            }
        }
        SCOPED_TRACE("typed \"" + typed.toStdString() + "\"");
        EXPECT_EQ(cmb_party->shown_matches(), step.shown);
        EXPECT_EQ(cmb_party->matches_open(), !step.shown.isEmpty());
        EXPECT_EQ(cmb_party->current_text(), typed) << "showing changed the text";
        EXPECT_EQ(cmb_party->highlighted_match(), -1) << "an entry was highlighted before an arrow key";
    }
}

// Passing over the matches with the arrow keys highlights them and chooses
// nothing: the text stays as typed, and Escape, Tab or leaving take nothing.
TEST_F(FindAsTypedTest, ArrowsAloneDoNotChoose)
{
    QSignalSpy picked(cmb_party, &ItemCombo::picked);
    for (const char* leave : {"Escape", "Tab", "leaving"}) {
        SCOPED_TRACE(leave);
        focus_on(cmb_party);
        retype(cmb_party, "sak");
        ASSERT_EQ(cmb_party->shown_matches(), (QStringList{"Sakthi Textiles", "Sakthi Terrycot"}));
        press_key(cmb_party, Qt::Key_Down);
        EXPECT_EQ(cmb_party->highlighted_match(), 0);
        press_key(cmb_party, Qt::Key_Down);
        press_key(cmb_party, Qt::Key_Down);  // stays on the last
        EXPECT_EQ(cmb_party->highlighted_match(), 1);
        press_key(cmb_party, Qt::Key_Up);
        EXPECT_EQ(cmb_party->highlighted_match(), 0);
        EXPECT_EQ(cmb_party->current_text(), "sak");
        EXPECT_EQ(cmb_party->chosen_index(), -1);
        if (QString(leave) == "Escape") {
            press_key(cmb_party, Qt::Key_Escape);
            EXPECT_FALSE(cmb_party->matches_open());
            EXPECT_EQ(QApplication::focusWidget(), cmb_party);
        } else if (QString(leave) == "Tab") {
            press_key(cmb_party, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), txt_after);
        } else {
            txt_after->setFocus(Qt::MouseFocusReason);
        }
        EXPECT_FALSE(cmb_party->matches_open());
        EXPECT_EQ(cmb_party->current_text(), "sak");
        EXPECT_EQ(cmb_party->current_id(), 0);
        EXPECT_TRUE(cmb_party->unlisted()) << "the text is no entry, and refused as such";
        EXPECT_EQ(picked.count(), 0);
    }
}

// Up/Down then Enter, or a click on a match, picks it: the list shows the
// entry and sends picked once, as a pick from its drop-down; in an Enter
// chain the same Enter moves on.
TEST_F(FindAsTypedTest, ArrowsAndEnterOrAClickPick)
{
    auto* chain = new EnterChain(window.get());
    chain->add(declare_master(cmb_party)).add(declare_filter(txt_after));
    QSignalSpy picked(cmb_party, &ItemCombo::picked);

    retype(cmb_party, "sri");
    press_key(cmb_party, Qt::Key_Down);
    press_key(cmb_party, Qt::Key_Down);
    press_key(cmb_party, Qt::Key_Down);
    press_key(cmb_party, Qt::Key_Up);
    EXPECT_EQ(picked.count(), 0);
    press_key(cmb_party, Qt::Key_Return);
    EXPECT_EQ(cmb_party->current_text(), "SRIDHAR Traders");
    EXPECT_EQ(cmb_party->current_id(), 104);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 104);
    EXPECT_FALSE(cmb_party->matches_open());
    EXPECT_EQ(QApplication::focusWidget(), txt_after) << "one Enter picks and moves on";

    focus_on(cmb_party);
    retype(cmb_party, "BALAJI");
    ASSERT_EQ(cmb_party->shown_matches(), (QStringList{"Balaji Sri", "Sri Balaji Knitting"}));
    QAbstractItemView* view = cmb_party->matches_view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_EQ(cmb_party->current_text(), "Sri Balaji Knitting");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 102);
    EXPECT_EQ(QApplication::focusWidget(), cmb_party) << "a click picks and stays";
    EXPECT_FALSE(cmb_party->matches_open());
    cmb_party->settle();
    EXPECT_EQ(picked.count(), 0) << "settling after a pick picks nothing more";
}

// Enter on text that is exactly one entry (blanks around it, any letter
// case) settles that entry; text that only begins like entries is kept and
// refused, never replaced by one of them.
TEST_F(FindAsTypedTest, EnterOnExactTextSettlesAndOtherTextIsKept)
{
    struct Case {
        QString typed;
        QString shown;
        int id;
    };
    const QList<Case> cases = {
        {"Kumar Prints", "Kumar Prints", 103},
        {"  kumar prints ", "Kumar Prints", 103},
        {"O'NEIL LABELS", "O'Neil Labels", 105},
        {"Kumar", "Kumar", 0},
        {"Sakthi Te", "Sakthi Te", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QSignalSpy picked(cmb_party, &ItemCombo::picked);
        focus_on(cmb_party);
        retype(cmb_party, c.typed);
        press_key(cmb_party, Qt::Key_Return);
        EXPECT_EQ(cmb_party->current_text(), c.shown);
        EXPECT_EQ(cmb_party->current_id(), c.id);
        EXPECT_EQ(picked.count(), c.id ? 1 : 0);
        EXPECT_EQ(cmb_party->unlisted(), c.id == 0);
        EXPECT_FALSE(cmb_party->matches_open());
    }
}

// F4 opens the drop-down; typing then goes on from the text as it was: what
// was typed is added to, a text selected when the box took the focus is
// replaced.
TEST_F(FindAsTypedTest, TypingAfterF4AddsToTheText)
{
    type_text(cmb_party, "Sakthi Te");  // the focus selected the text: the typing replaced it
    ASSERT_EQ(cmb_party->current_text(), "Sakthi Te");
    press_key(cmb_party, Qt::Key_F4);
    ASSERT_TRUE(cmb_party->view()->isVisible());
    for (const QChar c : QString("rry"))
        key(c);
    EXPECT_FALSE(cmb_party->view()->isVisible());
    EXPECT_EQ(cmb_party->current_text(), "Sakthi Terry");
    EXPECT_EQ(cmb_party->shown_matches(), QStringList{"Sakthi Terrycot"});

    focus_on(txt_after);
    focus_on(cmb_party);
    press_key(cmb_party, Qt::Key_F4);
    for (const QChar c : QString("kum"))
        key(c);
    EXPECT_EQ(cmb_party->current_text(), "kum");
    EXPECT_EQ(cmb_party->shown_matches(), QStringList{"Kumar Prints"});
}

// A master list holds only the first entries; with each key it holds and
// shows the master's entries that begin with the text, then those that
// contain it, beyond the first ones.
TEST_F(ListKitTest, MasterListShowsTheMastersMatchesOfTheText)
{
    for (int i = 1; i <= MASTER_MATCHES + 5; ++i)
        db_insert("INSERT INTO supplier (name) VALUES (?)", {QString("Alpha Dyers %1").arg(i, 2, 10, QChar('0'))});
    db_insert("INSERT INTO supplier (name) VALUES ('Vijay Sri Processors'), ('Sri Balaji Knitting Mills'), "
              "('Zeta Srinivasa Prints')");
    auto* cmb_party = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    cmb_party->set_master("Supplier");
    fill_master_box(declare_master(cmb_party), {"supplier"});
    ASSERT_EQ(cmb_party->count(), MASTER_MATCHES);
    window->show();
    focus_on(cmb_party);
    QTest::keyClicks(cmb_party, "sri");
    EXPECT_EQ(cmb_party->shown_matches(),
              (QStringList{"Sri Balaji Knitting Mills", "Vijay Sri Processors", "Zeta Srinivasa Prints"}));
    EXPECT_EQ(cmb_party->current_text(), "sri");
    QTest::keyClicks(cmb_party, "n");
    EXPECT_EQ(cmb_party->shown_matches(), QStringList{"Zeta Srinivasa Prints"});
    QTest::keyClick(cmb_party, Qt::Key_Return);
    EXPECT_EQ(cmb_party->current_text(), "srin") << "text that is no entry stays as typed";
    EXPECT_TRUE(cmb_party->unlisted());
}

// ---------------------------------------------------------------- a master of 80,000 entries

// Counts the statements sent while it lives (the db layer's statement gate).
class StatementCount {
public:
    StatementCount()
    {
        set_statement_gate([this](const QString& sql) { heard_ << sql.simplified(); });
    }
    ~StatementCount() { set_statement_gate({}); }
    const QStringList& heard() const { return heard_; }

private:
    QStringList heard_;
};

// A master of 80,000 entries made in the test's database, and a text typed
// into its list key by key. `column` is the column the list shows.
struct BigMaster {
    const char* what;
    const char* table;
    const char* column;
    QString make;        // the INSERT ... SELECT making the entries
    QStringList more;    // entries the text is to find besides
    QString typed;
    std::function<void(ItemCombo*)> fill;
};

// What a list of the master is to show for `typed`, as the server finds it:
// the entries beginning with the text (blanks around it skipped, any letter
// case: the server's collation), then those containing it, in name order.
QStringList expected_matches(const BigMaster& m, const QString& typed)
{
    const QString column = m.column, table = m.table;
    const QString text = typed.trimmed();
    QStringList shown;
    for (const Row& r : db_select("SELECT " + column + " FROM " + table + " WHERE TRIM(" + column +
                                      ") LIKE CONCAT(?, '%') ORDER BY " + column + ", id LIMIT ?",
                                  {text, MASTER_MATCHES}))
        shown << r.text(0);
    if (shown.size() < MASTER_MATCHES)
        for (const Row& r : db_select("SELECT " + column + " FROM " + table + " WHERE " + column +
                                          " LIKE CONCAT('%', ?, '%') AND TRIM(" + column +
                                          ") NOT LIKE CONCAT(?, '%') ORDER BY " + column + ", id LIMIT ?",
                                      {text, text, MASTER_MATCHES - int(shown.size())}))
            shown << r.text(0);
    return shown;
}

// Each key, typed straight after the one before, shows the master's matches
// before the next key is handled; no statement runs while the user types.
TEST_F(ListKitTest, AMasterOf80000ShowsItsMatchesAtEveryKeyWithoutAStatement)
{
    static_assert(MASTER_MATCHES == JOB_CARD_MATCHES);
    // Forty first words and fifty second words over 80,000 numbered names:
    // none begins "Sa", "Om Sakthi ..." contains "sakthi ga".
    const QString firsts = "'Anand', 'Arasu', 'Bala', 'Bharath', 'Chandra', 'Deepam', 'Devi', 'Durga', 'Ganesh', "
                           "'Gokul', 'Hari', 'Indira', 'Jaya', 'Kaveri', 'Kumar', 'Lakshmi', 'Mani', 'Meena', "
                           "'Murugan', 'Nandhini', 'Om Sakthi', 'Pandian', 'Priya', 'Raja', 'Ravi', 'Selvam', "
                           "'Senthil', 'Shiva', 'Siva', 'Sri Devi', 'Star', 'Sundar', 'Surya', 'Tamil', 'Thangam', "
                           "'Uma', 'Valli', 'Velan', 'Vijay', 'Zenith'";
    const QString seconds = "'Garments', 'Knits', 'Mills', 'Textiles', 'Traders', 'Prints', 'Fabrics', 'Exports', "
                            "'Dyers', 'Processors', 'Apparels', 'Clothing', 'Fashions', 'Hosiery', 'Weavers', "
                            "'Spinners', 'Trims', 'Labels', 'Buttons', 'Zips', 'Packers', 'Cutters', 'Tailors', "
                            "'Embroidery', 'Washers', 'Enterprises', 'Agencies', 'Industries', 'Creations', "
                            "'Designs', 'Impex', 'Overseas', 'Yarns', 'Cottons', 'Linens', 'Knitwear', 'Threads', "
                            "'Polymers', 'Cartons', 'Elastics', 'Laces', 'Tapes', 'Hangers', 'Bags', 'Wovens', "
                            "'Denims', 'Terry', 'Fleece', 'Jersey', 'Rib'";
    const BigMaster masters[] = {
        {"a supplier list", "supplier", "name",
         "INSERT INTO supplier (name) SELECT CONCAT(ELT(1 + seq MOD 40, " + firsts + "), ' ', ELT(1 + (seq DIV 40) "
         "MOD 50, " + seconds + "), ' ', seq) FROM seq_1_to_80000",
         {"Sakthi Garments", "SAKTHI GAS AGENCY", "  Sakthi Gardens", "Sakthi Knits"}, "sakthi ga",
         [](ItemCombo* box) {
             box->set_master("Supplier");
             fill_master_box(declare_master(box), {"supplier"});
         }},
        {"the job card box", "sku", "track_code",
         // Every seventh a repeat order's "RJC-": "jc-7999" begins 9 of them and is inside one.
         "INSERT INTO sku (name, track_code) SELECT CONCAT('ST-', seq), CONCAT(IF(seq MOD 7 = 0, 'RJC-', 'JC-'), "
         "LPAD(seq, 5, '0')) FROM seq_1_to_80000",
         {}, " jc-7999",
         [](ItemCombo* box) { fill_job_card_box(declare_master(box)); }},
    };
    for (const BigMaster& m : masters) {
        SCOPED_TRACE(m.what);
        db_exec(QString("DELETE FROM ") + m.table);
        db_exec(m.make);
        for (const QString& name : m.more)
            db_insert(QString("INSERT INTO %1 (%2) VALUES (?)").arg(m.table, m.column), {name});
        ASSERT_EQ(count_rows(m.table), 80000 + m.more.size());
        // What each key is to show, asked of the server before the typing.
        QList<QStringList> expected;
        for (int k = 1; k <= m.typed.size(); ++k)
            expected << expected_matches(m, m.typed.left(k));

        auto* box = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
        {
            StatementCount opening;
            m.fill(box);
            EXPECT_FALSE(opening.heard().isEmpty()) << "the count hears the statements of the list's opening";
        }
        EXPECT_EQ(box->count(), MASTER_MATCHES);
        window->show();
        focus_on(box);
        StatementCount typing;
        for (int k = 0; k < m.typed.size(); ++k) {
            // Straight after the key before: nothing runs in between.
            QTest::keyClick(box, m.typed.at(k).toLatin1());
            const QString text = m.typed.left(k + 1);
            SCOPED_TRACE("typed \"" + text.toStdString() + "\"");
            ASSERT_EQ(box->current_text(), text);
            if (text.trimmed().isEmpty()) {
                EXPECT_FALSE(box->matches_open());
                continue;
            }
            EXPECT_EQ(box->shown_matches(), expected[k]);
            EXPECT_EQ(box->highlighted_match(), -1) << "showing is not choosing";
        }
        EXPECT_EQ(typing.heard(), QStringList()) << "statements sent while the user typed";
        // The user pauses: nothing is asked then either, and the list stays.
        QTest::qWait(300);
        EXPECT_EQ(typing.heard(), QStringList()) << "statements sent once the typing paused";
        EXPECT_EQ(box->shown_matches(), expected.back());
        EXPECT_EQ(box->chosen_index(), -1) << "nothing chosen for the user";
        delete box;
    }
}

// A list sees the entries another workstation added each time it opens, and
// on a miss (text no entry held begins with) the master's entries beginning
// with the text, renamed ones among them; an entry typed whole is then the
// entry, as a pick. Text that is no entry stays refused, and misses once.
// What this workstation renames or removes is gone at the next opening.
TEST_F(ListKitTest, AListSeesAnotherWorkstationsEntriesOnOpeningAndOnAMiss)
{
    db_insert("INSERT INTO supplier (name) VALUES ('Kumar Prints'), ('Sakthi Garments'), ('Sri Balaji Knitting')");
    auto* box = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    box->set_master("Supplier");
    fill_master_box(declare_master(box), {"supplier"});
    window->show();
    focus_on(box);

    ASSERT_TRUE(run_on_other_workstation({"INSERT INTO supplier (name) VALUES ('Zen Weavers')",
                                          "UPDATE supplier SET name = 'Kumaran Prints' WHERE name = 'Kumar Prints'",
                                          "INSERT INTO supplier (name) VALUES ('Sakthi Garments Exports')"}));
    struct Step {
        const char* typed;
        QStringList shown;
        int statements;  // sent while it was typed
    };
    const Step steps[] = {
        {"sakthi garments", {"Sakthi Garments"}, 0},  // not yet seen: no miss
        {"zen", {"Zen Weavers"}, 1},                  // a miss reads the names beginning "z", then none
        {"kumaran", {"Kumaran Prints"}, 1},           // renamed: read on the miss
        {"qzx", {}, 1},                               // no such entry: asked once
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        StatementCount typing;
        retype(box, step.typed);
        EXPECT_EQ(box->shown_matches(), step.shown);
        EXPECT_EQ(typing.heard().size(), step.statements) << typing.heard().join("\n").toStdString();
    }
    // Typed on, no entry begins with it either: not asked again.
    {
        StatementCount typing;
        type_text(box, "w");
        EXPECT_EQ(typing.heard(), QStringList());
    }
    press_key(box, Qt::Key_Escape);

    // Opened again (another screen, the next document), the list sees what
    // the master holds: another workstation renamed an entry, so the entries
    // are read whole again (the master's count of changes moved).
    auto* other = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_other");
    other->set_master("Supplier");
    {
        StatementCount opening;
        fill_master_box(declare_master(other), {"supplier"});
        const QStringList heard = opening.heard();
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                                [](const QString& sql) { return sql.contains("ORDER BY name, id"); }))
            << heard.join("\n").toStdString();
    }
    EXPECT_EQ(screen_test::entries(other), (QStringList{"Kumaran Prints", "Sakthi Garments", "Sakthi Garments Exports",
                                              "Sri Balaji Knitting", "Zen Weavers"}));
    // With only entries added since, an opening asks the count and reads the
    // added entries by their ids, whatever the master holds.
    ASSERT_TRUE(run_on_other_workstation({"INSERT INTO supplier (name) VALUES ('Zeal Traders')"}));
    {
        StatementCount opening;
        fill_master_box(declare_master(other), {"supplier"});
        const QStringList heard = opening.heard();
        ASSERT_EQ(heard.size(), 2) << heard.join("\n").toStdString();
        EXPECT_TRUE(heard.front().contains("FROM master_change")) << heard.front().toStdString();
        EXPECT_TRUE(heard.back().contains("WHERE id > ?")) << heard.back().toStdString();
    }
    EXPECT_EQ(screen_test::entries(other), (QStringList{"Kumaran Prints", "Sakthi Garments", "Sakthi Garments Exports",
                                              "Sri Balaji Knitting", "Zeal Traders", "Zen Weavers"}));
    focus_on(other);
    StatementCount typing;
    retype(other, "SAKTHI GARMENTS EXPORTS");
    press_key(other, Qt::Key_Return);
    EXPECT_EQ(typing.heard(), QStringList());
    EXPECT_EQ(other->current_text(), "Sakthi Garments Exports");
    EXPECT_EQ(other->current_id(), first_text("SELECT id FROM supplier WHERE name = 'Sakthi Garments Exports'").toInt());

    // This workstation renames and removes entries itself (a master screen
    // does): the next opening reads the master's entries afresh.
    db_exec("UPDATE supplier SET name = 'Sakthi Garments Pvt Ltd' WHERE name = 'Sakthi Garments'");
    db_exec("DELETE FROM supplier WHERE name = 'Zen Weavers'");
    auto* third = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_third");
    third->set_master("Supplier");
    fill_master_box(declare_master(third), {"supplier"});
    EXPECT_EQ(screen_test::entries(third), (QStringList{"Kumaran Prints", "Sakthi Garments Exports",
                                                        "Sakthi Garments Pvt Ltd", "Sri Balaji Knitting",
                                                        "Zeal Traders"}));
}

TEST_F(ListKitTest, EachCompanysNamesAreHeldApartOnOneConnection)
{
    // A second company beside the test's, with a supplier master of its own.
    const QString home = test_database_name(), other = home + "_other";
    db_exec("CREATE DATABASE " + quoted_identifier(other));
    // Gone at the end, the connection back on the test's company.
    struct Dropped {
        QString home, name;
        ~Dropped()
        {
            db_exec("USE " + quoted_identifier(home));
            db_exec("DROP DATABASE IF EXISTS " + quoted_identifier(name));
        }
    } dropped{home, other};
    for (const QString table : {"supplier", "master_change"})
        db_exec("CREATE TABLE " + quoted_identifier(other) + "." + quoted_identifier(table) + " LIKE " +
                quoted_identifier(home) + "." + quoted_identifier(table));
    db_insert("INSERT INTO supplier (name) VALUES ('Kumar Prints'), ('Sakthi Garments')");
    db_exec("INSERT INTO " + quoted_identifier(other) + ".supplier (name) VALUES ('Zen Weavers')");
    const auto use = [](const QString& name) { db_exec("USE " + quoted_identifier(name)); };

    auto* box = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    box->set_master("Supplier");
    fill_master_box(declare_master(box), {"supplier"});
    const QStringList home_names = {"Kumar Prints", "Sakthi Garments"};
    ASSERT_EQ(screen_test::entries(box), home_names);

    // Left, the company's names go aside with it: the other company's list
    // shows the other's names only.
    HeldMasterNames home_held = take_master_names();
    use(other);
    fill_master_box(declare_master(box), {"supplier"});
    EXPECT_EQ(screen_test::entries(box), QStringList{"Zen Weavers"});

    // Taken back, its names are held as they were left: the opening asks
    // whether the master changed and reads nothing whole.
    use(home);
    hold_master_names(std::move(home_held));
    StatementCount opening;
    fill_master_box(declare_master(box), {"supplier"});
    const QStringList heard = opening.heard();
    EXPECT_EQ(screen_test::entries(box), home_names);
    EXPECT_FALSE(std::any_of(heard.begin(), heard.end(),
                             [](const QString& sql) { return sql.contains("ORDER BY name, id"); }))
        << heard.join("\n").toStdString();
}

// ---------------------------------------------------------------- job card picker

class PickerTest : public ListKitTest {
protected:
    void SetUp() override
    {
        ListKitTest::SetUp();
        cmb_job = put(new ItemCombo, "cmb_job");
        cmb_style = put(new ItemCombo, "cmb_style");
        picker = new JobCardPicker(declare_master(cmb_job), declare_master(cmb_style), window.get());
        window->show();
    }
    Rows styles()
    {
        return db_select("SELECT 3 AS id, 'ST-100' AS name, 'JC-001' AS track_code "
                         "UNION ALL SELECT 8, 'ST-200', 'JC-002' UNION ALL SELECT 5, 'ST-300', 'JC-003'");
    }
    ItemCombo* cmb_job = nullptr;
    ItemCombo* cmb_style = nullptr;
    JobCardPicker* picker = nullptr;
};

TEST_F(PickerTest, ChoosingInEitherListMovesTheOtherOnce)
{
    QSignalSpy job_chosen(picker, &JobCardPicker::job_chosen);
    QSignalSpy style_chosen(picker, &JobCardPicker::style_chosen);
    QSignalSpy job_moves(cmb_job, &QComboBox::currentIndexChanged);
    QSignalSpy style_moves(cmb_style, &QComboBox::currentIndexChanged);

    EXPECT_EQ(picker->fill(styles()), 3);
    EXPECT_EQ(job_chosen.count() + style_chosen.count(), 0) << "a fill runs no chosen steps";
    EXPECT_EQ(picker->current_index(), -1) << "a fill chooses no job card";
    EXPECT_EQ(cmb_style->currentIndex(), -1);
    EXPECT_EQ(picker->job_card(), "");
    EXPECT_EQ(picker->style_id(), 0);
    job_moves.clear();
    style_moves.clear();

    // the user moves down the job card list with the arrow key and takes the entry with Enter
    focus_on(cmb_job);
    press_key(cmb_job, Qt::Key_Down);
    press_key(cmb_job, Qt::Key_Down);
    EXPECT_EQ(job_chosen.count(), 0) << "an entry passed over is not chosen";
    press_key(cmb_job, Qt::Key_Return);
    EXPECT_EQ(cmb_job->currentIndex(), 1);
    EXPECT_EQ(cmb_style->currentIndex(), 1);
    EXPECT_EQ(picker->style(), "ST-200");
    EXPECT_EQ(picker->style_id(), 8);
    ASSERT_EQ(job_chosen.count(), 1);
    EXPECT_EQ(job_chosen.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(style_chosen.count(), 0);
    EXPECT_EQ(job_moves.count(), 2);
    EXPECT_EQ(style_moves.count(), 2);

    // and then in the style list
    focus_on(cmb_style);
    press_key(cmb_style, Qt::Key_Down);
    EXPECT_EQ(style_chosen.count(), 0);
    cmb_job->setFocus(Qt::TabFocusReason);  // leaving the list takes the entry
    EXPECT_EQ(picker->current_index(), 2);
    EXPECT_EQ(picker->job_card(), "JC-003");
    ASSERT_EQ(style_chosen.count(), 1);
    EXPECT_EQ(job_chosen.count(), 0);
    EXPECT_EQ(job_moves.count(), 3);
    EXPECT_EQ(style_moves.count(), 3);

    // the program moving one list moves the other, and sends nothing
    cmb_style->setCurrentIndex(0);
    EXPECT_EQ(cmb_job->currentIndex(), 0);
    EXPECT_EQ(job_chosen.count() + style_chosen.count(), 1);
}

TEST_F(PickerTest, AFillChoosesNothingAndASelectRunsTheStepsOnlyWhenAsked)
{
    QSignalSpy job_chosen(picker, &JobCardPicker::job_chosen);
    picker->select_job("JC-002");
    picker->fill(styles());
    EXPECT_EQ(picker->current_index(), -1) << "a refill chooses nothing, not even the job card shown before";
    EXPECT_EQ(job_chosen.count(), 0);

    EXPECT_TRUE(picker->select_job("  jc-003 "));
    EXPECT_EQ(picker->style(), "ST-300");
    EXPECT_EQ(job_chosen.count(), 0);
    EXPECT_FALSE(picker->select_job("JC-999"));
    EXPECT_EQ(picker->job_card(), "JC-003");
    EXPECT_TRUE(picker->select_index(1, JobCardPicker::Chosen::Job));
    ASSERT_EQ(job_chosen.count(), 1);
    EXPECT_EQ(job_chosen.takeFirst().at(0).toInt(), 1);

    picker->fill(db_select("SELECT 1 AS id, 'x' AS name, 'y' AS track_code FROM DUAL WHERE 1 = 0"));
    EXPECT_EQ(job_chosen.count(), 0) << "an empty fill chooses nothing";
    EXPECT_EQ(picker->current_index(), -1);
    EXPECT_EQ(picker->style_id(), 0);
}

} // namespace
