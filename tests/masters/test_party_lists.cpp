// The buyer list and the supplier list: every column at its position with its
// width, "Main"/"Branch", the group name in column 20, the sort choices, name
// trimming, lists of any length, and the double-click hand-over.
#include "core/app/globals.h"
#include "masters/party_fixtures.h"

#include <QComboBox>
#include <QLabel>

using namespace party_test;

namespace {

class PartyList : public ErpTest {
protected:
    // Opens the master from the menu, then its list with "&View All".
    Screen* open_list(const char* menu, const char* master, const char* list)
    {
        run_menu(menu);
        Screen* m = find_screen(master);
        EXPECT_NE(m, nullptr);
        // When the master did not open, EXPECT_NE has already recorded the failure. Returning null
        // lets the caller's ASSERT stop the test.
        if (!m)
            return nullptr;
        // Command3 is "&View All" on both masters.
        click(button(m, "Command3"));
        return find_screen(list);
    }
    Screen* buyer_list() { return open_list("mnubuyer", "buyer", "CUST_LIST"); }
    Screen* supplier_list() { return open_list("mnusupp", "Ledger", "led_list"); }
    static Grid* grid_of(Screen* s) { return control<Grid>(s, "grid"); }
    // A party with a distinct value in every text column: "<prefix><position>".
    static QMap<QString, QVariant> every_column(const QString& prefix, int type)
    {
        // Every text column at positions 2 to 23 holds the prefix followed by its position, so
        // prefix "a" gives "a2" to "a23". loc_name holds the prefix with "25", its grid column. sn
        // is left to the table.
        QMap<QString, QVariant> m{{"code", "d"}, {"type", type}};
        for (int p = 2; p <= 23; ++p)
            m[columns[p]] = prefix + QString::number(p);
        m["loc_name"] = prefix + "25";
        return m;
    }
};

TEST_F(PartyList, BuyerListShowsEveryColumnAtItsPositionAndMainOrBranch)
{
    const int main_id = insert_party("buyer", every_column("a", 0));
    // The branch's type is the main buyer's id, and its sn is set to 1 just below.
    const int branch_id = insert_party("buyer", every_column("b", main_id));
    db_exec("UPDATE buyer SET sn = 1 WHERE id = ?", {branch_id});
    Screen* list = buyer_list();
    ASSERT_NE(list, nullptr);
    Grid* g = grid_of(list);

    // The grid has 30 columns. The first 27 are captioned with the names in columns, and column 27
    // holds "Main" or "Branch".
    ASSERT_EQ(g->columnCount(), 30);
    for (int c = 0; c < 27; ++c)
        EXPECT_EQ(g->text(0, c), columns[c]) << "caption of column " << c;
    ASSERT_EQ(g->rowCount(), 1 + 2 + 4);  // captions, two records, four empty rows
    // Column 24 shows the stored type: 0 for the main buyer and main_id for the branch. Column 26
    // shows sn.
    const QString expected_type[] = {"0", QString::number(main_id)};
    const QString expected_sn[] = {"0", "1"};
    const int expected_id[] = {main_id, branch_id};
    for (int r = 1; r <= 2; ++r) {
        const QString prefix = r == 1 ? "a" : "b";
        EXPECT_EQ(g->text(r, 0), QString::number(expected_id[r - 1]));
        EXPECT_EQ(g->text(r, 1), "d");
        for (int c = 2; c <= 23; ++c)
            EXPECT_EQ(g->text(r, c), prefix + QString::number(c)) << "row " << r << " column " << c;
        EXPECT_EQ(g->text(r, 24), expected_type[r - 1]);
        EXPECT_EQ(g->text(r, 25), prefix + "25");
        EXPECT_EQ(g->text(r, 26), expected_sn[r - 1]);
    }
    // Column 27 comes from no column of its own: "Main" for the record with type 0 and sn 0,
    // "Branch" for the one with sn 1.
    EXPECT_EQ(g->text(1, 27), "Main");
    EXPECT_EQ(g->text(2, 27), "Branch");
    // Rows 3 to 6 are the four empty rows after the records.
    for (int r = 3; r < 7; ++r)
        EXPECT_EQ(g->text(r, 0), "") << "row " << r;

    // Widths are in twips, and any column not in the map is expected at 0, that is hidden. The
    // tolerance is one pixel's worth of twips, since the width goes through whole pixels.
    const QMap<int, int> shown{{2, 4500}, {6, 2500}, {21, 1500}, {25, 2500}, {26, 350}, {27, 1000}};
    for (int c = 0; c < 30; ++c)
        EXPECT_NEAR(g->width_twips(c), shown.value(c, 0), Grid::TWIPS_PER_PIXEL) << "width of column " << c;

    EXPECT_EQ(control<QLabel>(list, "Label1")->text(), "Sort by");
    // The sort choice opens on "name".
    EXPECT_EQ(control<QComboBox>(list, "Combo1")->currentText(), "name");
}

TEST_F(PartyList, SupplierListShowsTheGroupNameInColumn20AndKeepsTheVendorCode)
{
    const int dyers = insert_group("Dyers");
    const int dye_house = insert_party("supplier", every_column("d", dyers));
    // The orphan's type is dyers+50, which is no group.
    const int orphan = insert_party("supplier", every_column("o", dyers + 50));
    Screen* list = supplier_list();
    ASSERT_NE(list, nullptr);
    Grid* g = grid_of(list);

    ASSERT_EQ(g->columnCount(), 30);
    for (int c = 0; c < 27; ++c)
        EXPECT_EQ(g->text(0, c), columns[c]) << "caption of column " << c;
    // Column 0 lists the ids, in name order: "d2" before "o2".
    ASSERT_EQ(screen_test::listed(g, 0), (QStringList{QString::number(dye_house), QString::number(orphan)}));
    EXPECT_EQ(g->text(1, 20), "Dyers");
    EXPECT_EQ(g->text(2, 20), "o20");  // no such group: its own vendor code
    EXPECT_EQ(g->text(1, 19), "d19");
    EXPECT_EQ(g->text(1, 21), "d21");
    EXPECT_EQ(g->text(1, 24), QString::number(dyers));
    EXPECT_EQ(g->text(1, 27), "");  // no "Main"/"Branch" for suppliers
    // Column 20 shows the group name only in the grid. The stored detail_6 stays "d20".
    EXPECT_EQ(first_text("SELECT detail_6 FROM supplier WHERE id = ?", {dye_house}), "d20");

    // The supplier list widens column 3 and columns 20 and 21, and narrows column 6, compared with
    // the buyer list. Buyer columns 25 to 27 are hidden here.
    const QMap<int, int> shown{{2, 4500}, {3, 4500}, {6, 2000}, {20, 2500}, {21, 2500}};
    for (int c = 0; c < 30; ++c)
        EXPECT_NEAR(g->width_twips(c), shown.value(c, 0), Grid::TWIPS_PER_PIXEL) << "width of column " << c;
}

struct SortCase {
    const char* choice;
    const char* order;  // names of the parties in the expected order
};

// The parameter is printed as, for example, "sort by city" in test names and failure output.
void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << "sort by " << c.choice;
}

class PartyListSort : public PartyList, public ::testing::WithParamInterface<SortCase> {};

TEST_P(PartyListSort, OrdersBothListsByTheChosenColumn)
{
    // Read from the rows below: add1 runs Q1 S2 P3 R4, giving "QSPR". add2 runs R1 P2 S3 Q4,
    // giving "RPSQ". city runs S1 R2 Q3 P4, giving "SRQP". Each choice expects a different order.
    const SortCase c = GetParam();
    // name, add1, add2, city: each column orders the four differently
    const QStringList rows[] = {{"P", "3", "2", "4"}, {"Q", "1", "4", "3"}, {"R", "4", "1", "2"},
                                {"S", "2", "3", "1"}};
    // A group must exist, or opening the supplier master shows "No Group Defined" and closes it.
    insert_group("Any");
    for (const char* table : {"buyer", "supplier"})
        for (const QStringList& r : rows)
            insert_party(table, {{"name", r[0]}, {"add1", r[1]}, {"add2", r[2]}, {"city", r[3]}});

    // Both lists are opened before the loop, so each is checked while the other is also open.
    for (Screen* list : {buyer_list(), supplier_list()}) {
        ASSERT_NE(list, nullptr);
        auto* sort = control<QComboBox>(list, "Combo1");
        ASSERT_EQ(sort->count(), 4);
        focus_on(sort);
        // The choice is typed into the focused combo and then applied with Command2. The list
        // shows nothing new until Command2 is pressed.
        type_text(sort, c.choice);
        ASSERT_EQ(sort->currentText(), c.choice);
        click(control<QPushButton>(list, "Command2"));
        Grid* g = grid_of(list);
        QString names;
        for (int r = 1; r <= 4; ++r)
            names += g->text(r, 2);
        EXPECT_EQ(names, c.order) << list->objectName().toStdString();
        // The grid has the caption row, the four parties and four empty rows.
        EXPECT_EQ(g->rowCount(), 1 + 4 + 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PartyListSort,
                         ::testing::Values(SortCase{"name", "PQRS"}, SortCase{"address1", "QSPR"},
                                           SortCase{"address2", "RPSQ"}, SortCase{"city", "SRQP"}));

// An older row may still carry blanks around its name: the list shows and
// sorts it trimmed and leaves the stored row as it is (opening a list writes nothing).
TEST_F(PartyList, OldNamesWithBlanksAreShownAndSortedTrimmedAndNotRewritten)
{
    const int zed = insert_party("buyer", {{"name", "  Zed Exports  "}});
    insert_party("buyer", {{"name", "Alpha"}});
    insert_party("buyer", {{"name", " Mid Mills"}});
    // The grid sorts by the trimmed name. Kept untrimmed, "  Zed Exports" and " Mid Mills" would
    // come before "Alpha", because a blank sorts before letters.
    Grid* g = grid_of(buyer_list());
    EXPECT_EQ(g->text(1, 2), "Alpha");
    EXPECT_EQ(g->text(2, 2), "Mid Mills");
    EXPECT_EQ(g->text(3, 2), "Zed Exports");
    // The brackets show that both blanks are still stored.
    EXPECT_EQ(first_text("SELECT CONCAT('[', name, ']') FROM buyer WHERE id = ?", {zed}), "[  Zed Exports  ]");
}

TEST_F(PartyList, AnEmptyTableSaysSoAndShowsTheCaptions)
{
    // The message is expected before the list opens, because opening an empty list shows it.
    dialogs.expect_message("Form2", "No Record to Display", Icon::None);
    Screen* list = buyer_list();
    ASSERT_NE(list, nullptr);
    dialogs.verify();
    Grid* g = grid_of(list);
    EXPECT_EQ(g->text(0, 2), "name");
    // The grid has the caption row and the four empty rows.
    EXPECT_EQ(g->rowCount(), 1 + 4);
}

TEST_F(PartyList, ListsHoldEveryRecordBeyond1999)
{
    // This makes 2100 buyers, "B0001" to "B2100". The four-digit padding keeps name order the same
    // as insert order.
    db_exec("INSERT INTO buyer (code, name) SELECT 'd', CONCAT('B', LPAD(seq, 4, '0')) FROM seq_1_to_2100");
    Grid* g = grid_of(buyer_list());
    EXPECT_EQ(g->rowCount(), 1 + 2100 + 4);
    // Row 2100 holds the last buyer, and row 2101 is the first empty row.
    EXPECT_EQ(g->text(2100, 2), "B2100");
    EXPECT_EQ(g->text(2101, 2), "");
}

TEST_F(PartyList, ShowingTheListAgainKeepsItsRowsUntilShowIsPressed)
{
    insert_party("buyer", {{"name", "First"}});
    Screen* list = buyer_list();
    insert_party("buyer", {{"name", "Second"}});
    // "&View All" pressed again brings back the same list screen, with its rows from the first
    // read. Only Command2 reads again.
    click(button(find_screen("buyer"), "Command3"));
    EXPECT_EQ(find_screen("CUST_LIST"), list);
    EXPECT_EQ(screen_test::listed(grid_of(list), 0).size(), 1);
    click(control<QPushButton>(list, "Command2"));
    EXPECT_EQ(screen_test::listed(grid_of(list), 0).size(), 2);
}

TEST_F(PartyList, PrintAndExportDoNothing)
{
    insert_party("buyer", {{"name", "Only"}});
    Screen* list = buyer_list();
    EXPECT_EQ(control<QPushButton>(list, "Command1")->text(), "&Print");
    EXPECT_EQ(control<QPushButton>(list, "Command3")->text(), "Export to Excel");
    // Neither button shows a dialog, opens a modal window or changes the rows.
    click(control<QPushButton>(list, "Command1"));
    click(control<QPushButton>(list, "Command3"));
    EXPECT_TRUE(dialogs.seen().empty());
    EXPECT_EQ(screen_test::listed(grid_of(list), 0).size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PartyList, ExitClosesTheListAndTheMasterStaysOpen)
{
    insert_party("buyer", {{"name", "Only"}});
    Screen* list = buyer_list();
    // "OF" is the list's exit button.
    click(control<QPushButton>(list, "OF"));
    // processEvents lets the list's close finish before find_screen is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(find_screen("CUST_LIST"), nullptr);
    EXPECT_NE(find_screen("buyer"), nullptr);
}

TEST_F(PartyList, TheCaptionRowAndEmptyRowsOpenNothing)
{
    const int id = insert_party("buyer", {{"name", "Only"}});
    Screen* list = buyer_list();
    Screen* master = find_screen("buyer");
    Grid* g = grid_of(list);
    // The first double-click loads the record. The typed city then shows whether a later
    // double-click reloads it.
    double_click(g, 1, 2);
    ASSERT_EQ(master->hand_over().party_id, id);
    retype(box(master, 4), "Typed city");
    // The caption row 0 and the empty rows 2 and 5 leave the hand-over and the typed text as they
    // were.
    for (int row : {0, 2, 5}) {
        double_click(g, row, 2);
        EXPECT_EQ(master->hand_over().party_id, id) << "row " << row;
        EXPECT_EQ(box(master, 0)->text(), "Only") << "row " << row;
        EXPECT_EQ(box(master, 4)->text(), "Typed city") << "row " << row;
    }
}

// Ids beyond the 16-bit range are handed over whole.
TEST_F(PartyList, ADoubleClickHandsOverIdsAbove32767)
{
    struct Case {
        const char* menu;
        const char* master;
        const char* list;
        const char* table;
        const char* caption;
        int id;
    };
    const int group = insert_group("Any");
    // Both ids are above 32767, the largest signed 16-bit value. 70001 is also above 65535.
    for (const Case& c : {Case{"mnubuyer", "buyer", "CUST_LIST", "buyer", "Buyer Master", 40000},
                          Case{"mnusupp", "Ledger", "led_list", "supplier", "Supplier Master", 70001}}) {
        insert_party(c.table, {{"id", c.id}, {"name", "Far"}, {"city", "Old"},
                               {"type", QString(c.table) == "supplier" ? group : 0}});
        Screen* list = open_list(c.menu, c.master, c.list);
        ASSERT_NE(list, nullptr);
        Screen* master = find_screen(c.master);
        // The title is changed first to show that the double-click sets the master's caption
        // again.
        master->setWindowTitle("something else");
        Grid* g = grid_of(list);
        // The row is found by its id in column 0.
        double_click(g, find_row(g, 0, QString::number(c.id)), 2);
        EXPECT_EQ(master->hand_over().party_id, c.id) << c.table;
        EXPECT_EQ(master->windowTitle(), c.caption);
        EXPECT_EQ(box(master, 0)->text(), "Far") << c.table;
        EXPECT_EQ(find_screen(c.list), list);  // the list stays open behind

        switch_to(master);
        retype(box(master, 4), "New");
        click(button(master, "Command1"));
        // Still one row: the save updated the record with the large id and did not insert a new
        // one.
        EXPECT_EQ(count_rows(c.table), 1) << c.table;
        EXPECT_EQ(first_text("SELECT city FROM " + QString(c.table) + " WHERE id = ?", {c.id}), "New");
    }
}

TEST_F(PartyList, ADoubleClickOpensAClosedMasterOnTheRecord)
{
    const int id = insert_party("buyer", {{"name", "Acme"}});
    Screen* list = buyer_list();
    // Command2 on the master closes it, as the null find_screen after processEvents confirms.
    click(button(find_screen("buyer"), "Command2"));
    QCoreApplication::processEvents();
    ASSERT_EQ(find_screen("buyer"), nullptr);
    Grid* g = grid_of(list);
    // With the master closed, the double-click opens a new one on the record.
    double_click(g, 1, 2);
    Screen* master = find_screen("buyer");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->windowTitle(), "Buyer Master");
    EXPECT_EQ(master->hand_over().party_id, id);
    EXPECT_EQ(box(master, 0)->text(), "Acme");
}

} // namespace
