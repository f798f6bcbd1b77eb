// The stock summary of fabrics and trims and its screen Store_summary, opened through the
// Inventory Reports menu.

#include "stock_fixture.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/numbers.h"
#include "core/print/excel.h"
#include "stock/Store_summary.h"
#include "stock/stock_summary_store.h"
#include "support/workbooks.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace stock_test;

namespace {

// Collects every entry text in list order, the placeholder at index 0 included, so a whole
// drop-down list can be compared at once.
QStringList combo_entries(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// "name|hname|open|pur|job_out|balance" of each summary row.
QStringList summary_rows(const Rows& rows)
{
    // Decimals go through Decimal::text(), so whole figures read "100" and fractions "12.5". The
    // expected strings below depend on that form.
    QStringList out;
    for (const Row& r : rows)
        out << QStringList{r.text("name"), r.text("hname"), r.decimal("open").text(), r.decimal("pur").text(),
                           r.decimal("job_out").text(), r.decimal("balance").text()}
                   .join('|');
    return out;
}

// Fabrics with opening only, purchases only, both, case and blank variants of
// one name, a duplicate name, a costing-only fabric, one without movement and
// one whose movements cancel out.
class StockSummary : public ErpTest {
protected:
    // Group names are stored with padding (" Cotton ") and one is blank. Two fabrics are both
    // named Poplin and one fabric has no name. Each expected row is worked out from the documents
    // written here.
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_fabric_group("Synthetic");
        insert_fabric_group(" Cotton ");
        insert_fabric_group("Denim");
        insert_fabric_group("");
        insert_fabric("Cotton Twill", " Cotton ");
        insert_fabric("Poplin", "Cotton");
        insert_fabric("Denim 12oz", "Denim");
        insert_fabric("Voile", "Synthetic");
        insert_fabric("Lycra", "Synthetic", 1);
        insert_fabric("Poplin", "Cotton");
        insert_fabric("", "Cotton");
        insert_fabric("Khadi", "Cotton");

        // The two opening lines spelled " cotton twill " and "COTTON TWILL" add up to Cotton
        // Twill's opening of 100 (60 + 40). The blank-named line of 5 yields no summary row.
        insert_document("grey_open", 1, "01/04/2017", "MAIN STORE",
                        {{" cotton twill ", "60"}, {"COTTON TWILL", "40"}, {"Denim 12oz", "30"},
                         {"Lycra", "12.5"}, {"Khadi", "10"}, {"", "5"}});
        // Cotton Twill's purchases of 85 are this 50 plus the dyer's 25 and the printer's 10. Each
        // of the two Poplin rows shows the whole 80. Mystery matches no fabric and gets no row.
        insert_document("grey_rec", 1, "05/04/2017", "RK MILLS",
                        {{"Cotton Twill", "50", "JC1", "", "55"}, {"poplin", "80"}, {"Mystery", "70"}});
        // Poplin stays at 80, not 80.5, because document 44 has no header.
        insert_lines("grey_rec", 44, {{"Poplin", "0.5"}});  // no header: a line counts with its document only
        // Cotton Twill's issue total of 105 is made of this line's 25, the dyer order's 35, the
        // cut issue's 40 and the embroidery issue's 5. The 20 is not part of that total.
        insert_document("grey_iss", 1, "06/04/2017", "SAMPLE ROOM", {{"Cotton Twill", "20", "JC1", "", "25"}});
        insert_document("dye_po", 1, "07/04/2017", "BLUE DYERS", {{"Cotton Twill", "30", "JC1", "", "35"}});
        // This print order line has a quantity of 0, so it changes no figure.
        insert_document("print_po", 1, "08/04/2017", "PRINT HOUSE", {{"Cotton Twill", "0", "BULK"}});
        // Denim's balance comes out at 30 − 45 = −15. "khadi " issues all 10 of Khadi's opening,
        // leaving it at 0.
        insert_document("cut_iss", 1, "09/04/2017", "CUT MASTER",
                        {{"Cotton Twill", "40"}, {"Denim 12oz", "45"}, {"khadi ", "10"}});
        // Receipts back from the dyer and printer and embroidery issues count; a
        // trims receipt is the trim store's, so not the fabric Voile's.
        insert_document("dye_rec", 1, "10/04/2017", "BLUE DYERS", {{"Cotton Twill", "25"}});
        insert_document("print_rec", 1, "10/04/2017", "PRINT HOUSE", {{"Cotton Twill", "10"}});
        insert_document("emb_iss", 1, "10/04/2017", "EMB WORKS", {{"Cotton Twill", "5"}});
        insert_document("trim_rec", 1, "10/04/2017", "A1 TRIMS", {{"Voile", "3"}});
    }

    // Records a failure and returns null if the menu item opens no Store_summary, so callers
    // assert on the result. When the screen does open, its hand-over must carry
    // stock_summary_flag.
    Store_summary* open_summary()
    {
        run_menu("mnustockSumm");
        auto* s = screen_as<Store_summary>("Store_summary");
        EXPECT_NE(s, nullptr);
        if (s)
            EXPECT_TRUE(s->hand_over().stock_summary_flag);
        return s;
    }
};

} // namespace

// Rows are ordered by trimmed group name and then by name. The Cotton Twill row's balance is 100 +
// 85 − 105 = 80. Khadi is listed even though its balance is 0.
TEST_F(StockSummary, SumsEveryFabricOverEverySpellingOfItsName)
{
    EXPECT_EQ(summary_rows(stock_summary()), (QStringList{
        "Cotton Twill|Cotton|100|85|105|80",
        "Khadi|Cotton|10|0|10|0",
        "Poplin|Cotton|0|80|0|80",
        "Poplin|Cotton|0|80|0|80",
        "Denim 12oz|Denim|30|0|45|-15",
        "Lycra|Synthetic|12.5|0|0|12.5",
    }));
    // Filtering by name returns just that fabric, with code and description both set to the name.
    const Rows rows = stock_summary("Cotton Twill");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("code"), "Cotton Twill");
    EXPECT_EQ(rows[0].text("description"), "Cotton Twill");
    // Nothing in the fixture feeds these three columns, so they read "0".
    for (const char* unfed : {"dept_in", "dept_out", "job_in"})
        EXPECT_EQ(rows[0].text(unfed), "0") << unfed;
}

TEST_F(StockSummary, ScreenOpensWithItemAndCategoryListsAndNoGrid)
{
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Stock Summary Finished Goods");
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Stock Summary");
    // The item list is sorted, keeps both Poplins, and includes Voile even though it has no
    // movement. The blank-named fabric is left out.
    EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), (QStringList{"< All Items > ", "Cotton Twill", "Denim 12oz", "Khadi",
                                                     "Lycra", "Poplin", "Poplin", "Voile"}));
    // The padded " Cotton " group appears trimmed, and the blank group is not offered.
    EXPECT_EQ(combo_entries(control<ItemCombo>(s, "cmb_categ")), (QStringList{"< All Category> ", "Cotton", "Denim", "Synthetic"}));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_categ")->currentIndex(), 0);
    // gdate2 starts at today's date. gdate1 is only required to hold a valid date.
    EXPECT_EQ(control<QLineEdit>(s, "gdate2")->text(), today_text());
    EXPECT_TRUE(is_valid_date(control<QLineEdit>(s, "gdate1")->text()));
    // The grid's frame stays hidden until Show is clicked.
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());
}

TEST_F(StockSummary, ShowListsEveryFabricWithStockByGroupAndNameWithTotals)
{
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    // Focus moves to the item box first, the way a user's click would.
    focus_on(control<ItemCombo>(s, "Combo1"));
    click(control<QPushButton>(s, "Command1"));

    Grid* g = control<Grid>(s, "g");
    EXPECT_TRUE(control(s, "chg_frame")->isVisible());
    ASSERT_EQ(g->columnCount(), 21);
    // One header row, six fabric rows and one totals row, since no unit is set so all items share
    // one unit.
    ASSERT_EQ(g->rowCount(), 1 + 6 + 1);
    EXPECT_EQ(grid_row(g, 0, 0, 20), (QStringList{"Sno", "Code", "Group", "Name", "", "", "", "OP", "Pur.",
                                                  "Issue", "Receive", "", "", "", "", "Balance ", "", "", "",
                                                  "", "Id"}));
    // These columns still hold data but are listed at zero width, and the Excel export still
    // writes them.
    for (int c : {1, 4, 5, 6, 12, 13, 14, 17, 18, 19, 20})
        EXPECT_EQ(g->width_twips(c), 0) << "column " << c << " is hidden";
    // Widths are compared in twips, allowing up to one pixel of difference.
    EXPECT_NEAR(g->width_twips(2), 5200, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(8), 1400, Grid::TWIPS_PER_PIXEL);

    // Reads Sno, Code, Group and Name, followed by OP, Pur., Issue, Receive, the untitled column
    // 11 and Balance.
    auto listed = [g](int r) {
        QStringList c = grid_row(g, r, 0, 3);
        for (int q : {7, 8, 9, 10, 11, 15})
            c << g->text(r, q);
        return c;
    };
    // Group and Name cells begin with a space. A zero figure is left blank on a fabric row.
    EXPECT_EQ(listed(1), (QStringList{"1", "Cotton Twill", " Cotton", " Cotton Twill", "100.0000", "85.0000", "105.0000",
                                      "", "", "80.0000"}));
    EXPECT_EQ(listed(2), (QStringList{"2", "Khadi", " Cotton", " Khadi", "10.0000", "", "10.0000", "", "", ""}))
        << "movements that cancel out still show";
    EXPECT_EQ(listed(3), (QStringList{"3", "Poplin", " Cotton", " Poplin", "", "80.0000", "", "", "", "80.0000"}));
    EXPECT_EQ(listed(4), (QStringList{"4", "Poplin", " Cotton", " Poplin", "", "80.0000", "", "", "", "80.0000"}));
    EXPECT_EQ(listed(5), (QStringList{"5", "Denim 12oz", " Denim", " Denim 12oz", "30.0000", "", "45.0000", "", "",
                                      "-15.0000"}));
    EXPECT_EQ(listed(6), (QStringList{"6", "Lycra", " Synthetic", " Lycra", "12.5000", "", "", "", "",
                                      "12.5000"}));
    // The totals row always prints its figures, zeros included. Open is 100 + 10 + 30 + 12.5 =
    // 152.5. Purchases are 85 + 80 + 80 = 245. Issues are 105 + 10 + 45 = 160. Balance is 152.5 +
    // 245 − 160 = 237.5.
    EXPECT_EQ(listed(7), (QStringList{"", "", "", "", "152.5000", "245.0000", "160.0000", "0.0000", "0.0000", "237.5000"}));
    // After Show, keyboard focus is left on the grid.
    EXPECT_EQ(QApplication::focusWidget(), g);

    // Nothing is written: two workstations never share a summary table.
    EXPECT_EQ(count_rows("store_regi"), 0);
    EXPECT_EQ(count_rows("acc_chk1"), 0);

    // Show rebuilds the grid instead of appending to it, so there are still 8 rows.
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(g->rowCount(), 8) << "a second Show gives the same grid";
    EXPECT_EQ(listed(7).last(), "237.5000");
}

// Metres, kilograms and items without a unit are never added together: each
// unit has its totals row (units compared trimmed, in any letter case).
TEST_F(StockSummary, TotalsEachUnitOnItsOwn)
{
    // 'mtr ' is counted with 'MTR'. Every other fabric has a blank unit.
    db_exec("UPDATE fabric SET unit = CASE name WHEN 'Cotton Twill' THEN 'MTR' WHEN 'Khadi' THEN 'mtr ' "
            "WHEN 'Denim 12oz' THEN 'KG' ELSE '' END");
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    click(control<QPushButton>(s, "Command1"));

    Grid* g = control<Grid>(s, "g");
    // Three units, so three totals rows follow the six fabric rows.
    ASSERT_EQ(g->rowCount(), 1 + 6 + 3);
    auto totals = [g](int r) {
        QStringList c{g->text(r, 3)};
        for (int q : {7, 8, 9, 15})
            c << g->text(r, q);
        return c;
    };
    // The MTR row covers Cotton Twill and Khadi. Open is 100 + 10 = 110 and issues are 105 + 10 =
    // 115. The unitless row that follows holds Lycra's 12.5 opening and the two Poplins' 160
    // purchased.
    EXPECT_EQ(totals(7), (QStringList{"Total MTR", "110.0000", "85.0000", "115.0000", "80.0000"}));
    EXPECT_EQ(totals(8), (QStringList{"Total", "12.5000", "160.0000", "0.0000", "172.5000"}));
    EXPECT_EQ(totals(9), (QStringList{"Total KG", "30.0000", "0.0000", "45.0000", "-15.0000"}));

    // One unit alone keeps its single totals row.
    choose(control<ItemCombo>(s, "cmb_categ"), "Denim");
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(g->rowCount(), 3);
    // When there is only one unit, the totals row's label cell stays empty.
    EXPECT_EQ(totals(2), (QStringList{"", "30.0000", "0.0000", "45.0000", "-15.0000"}));
}

TEST_F(StockSummary, ItemAndCategoryNarrowTheList)
{
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    Grid* g = control<Grid>(s, "g");

    choose(control<ItemCombo>(s, "Combo1"), "Poplin");
    click(control<QPushButton>(s, "Command1"));
    // Choosing Poplin lists both fabrics of that name. Their purchases total 160 on the totals
    // row.
    ASSERT_EQ(g->rowCount(), 4) << "both fabrics named Poplin";
    EXPECT_EQ(g->text(2, 1), "Poplin");
    EXPECT_EQ(g->text(3, 8), "160.0000");

    choose(control<ItemCombo>(s, "Combo1"), "< All Items > ");
    choose(control<ItemCombo>(s, "cmb_categ"), "Denim");
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->text(1, 1), "Denim 12oz");
    EXPECT_EQ(g->text(2, 15), "-15.0000");

    choose(control<ItemCombo>(s, "Combo1"), "Cotton Twill");
    click(control<QPushButton>(s, "Command1"));
    // Cotton Twill's group is Cotton, so with Denim chosen no fabric row matches.
    ASSERT_EQ(g->rowCount(), 2) << "an item outside the chosen group: the totals row alone";
    for (int q : {7, 8, 9, 10, 11, 15})
        EXPECT_EQ(g->text(1, q), "0.0000") << "column " << q;

    choose(control<ItemCombo>(s, "cmb_categ"), "< All Category> ");
    choose(control<ItemCombo>(s, "Combo1"), "Voile");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(g->rowCount(), 2) << "a fabric without movement is not listed";
}

// The "As on Date" boxes bound the summary: the opening is the stock before
// the first day, receipts and issues those of the days between, the balance
// the stock at the end of the second day. Cotton Twill's lines by day:
// opening 100 (01/04), received 50 (05/04), issued 25 (06/04), 35 (07/04),
// received 12.5 (08/04), issued 40 (09/04); after the range received 25 and
// 10 and issued 5 (10/04), issued 7 (15/04).
TEST_F(StockSummary, AsOnDatesBoundOpeningMovementsAndBalance)
{
    // These two documents give Cotton Twill one receipt inside the later ranges and one issue
    // after most of them.
    insert_document("grey_rec", 2, "08/04/2017", "RK MILLS", {{"Cotton Twill", "12.5"}});
    insert_document("cut_iss", 2, "15/04/2017", "CUT MASTER", {{"Cotton Twill", "7"}});
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    Grid* g = control<Grid>(s, "g");
    auto figures = [g](int r) {
        QStringList c{g->text(r, 1)};
        for (int q : {7, 8, 9, 15})
            c << g->text(r, q);
        return c;
    };

    struct Case {
        const char* from;
        const char* to;
        QStringList cotton_twill;  // Code, OP, Pur., Issue, Balance
    };
    // Example for 06/04–09/04. The opening is 100 + 50 = 150. Purchases are the 12.5 of 08/04.
    // Issues are 25 + 35 + 40 = 100. So the balance is 150 + 12.5 − 100 = 62.5. In the 01/04–04/04
    // case the opening document dated 01/04 still shows as OP, not as a purchase.
    const Case cases[] = {
        {"06/04/2017", "09/04/2017", {"Cotton Twill", "150.0000", "12.5000", "100.0000", "62.5000"}},
        {"08/04/2017", "10/04/2017", {"Cotton Twill", "90.0000", "47.5000", "45.0000", "92.5000"}},
        {"11/04/2017", "31/03/2018", {"Cotton Twill", "92.5000", "", "7.0000", "85.5000"}},
        {"01/04/2017", "04/04/2017", {"Cotton Twill", "100.0000", "", "", "100.0000"}},
    };
    for (const Case& c : cases) {
        retype(control<QLineEdit>(s, "gdate1"), c.from);
        retype(control<QLineEdit>(s, "gdate2"), c.to);
        choose(control<ItemCombo>(s, "Combo1"), "Cotton Twill");
        click(control<QPushButton>(s, "Command1"));
        ASSERT_EQ(g->rowCount(), 3) << c.from << " - " << c.to;
        EXPECT_EQ(figures(1), c.cotton_twill) << c.from << " - " << c.to;
        // On the totals row the blank figures of the fabric row read "0.0000".
        QStringList totals;
        for (const QString& f : c.cotton_twill.mid(1))
            totals << (f.isEmpty() ? "0.0000" : f);
        EXPECT_EQ(figures(2).mid(1), totals) << "the totals row: " << c.from << " - " << c.to;
    }

    // Before the opening stock was entered nothing is in store.
    retype(control<QLineEdit>(s, "gdate1"), "01/01/2017");
    retype(control<QLineEdit>(s, "gdate2"), "31/03/2017");
    choose(control<ItemCombo>(s, "Combo1"), "< All Items > ");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(g->rowCount(), 2) << "the totals row alone";

    // The whole range of every list: the same figures as with no bound.
    retype(control<QLineEdit>(s, "gdate1"), "01/04/2017");
    retype(control<QLineEdit>(s, "gdate2"), "31/03/2018");
    click(control<QPushButton>(s, "Command1"));
    // 97.5 is 85 + 12.5 and 112 is 105 + 7, giving 100 + 97.5 − 112 = 85.5.
    EXPECT_EQ(figures(1), (QStringList{"Cotton Twill", "100.0000", "97.5000", "112.0000", "85.5000"}));
    EXPECT_EQ(summary_rows(stock_summary()).first(), "Cotton Twill|Cotton|100|97.5|112|85.5");
}

// A stored date written with one-digit day and month ("5/4/2017", as old
// documents hold them) is the 5th of April, as every date of the system is
// read (day/month/year): not the 4th of May, and not a date-less line
// counted before every day.
TEST_F(StockSummary, AStoredDateWithOneDigitDayAndMonthIsReadDayFirst)
{
    insert_document("grey_rec", 3, "5/4/2017", "RK MILLS", {{"Voile", "4"}});
    struct Case {
        QDate from, to;
        QStringList voile;  // name|hname|open|pur|job_out|balance, or none
    };
    // The receipt falls on the 5th of April. A range ending on the 4th therefore lists nothing.
    // The 4th of May sees those 4 as opening stock, not as a purchase.
    const Case cases[] = {
        {QDate(2017, 4, 5), QDate(2017, 4, 5), {"Voile|Synthetic|0|4|0|4"}},
        {QDate(2017, 4, 1), QDate(2017, 4, 4), {}},
        {QDate(2017, 4, 6), QDate(2017, 4, 30), {"Voile|Synthetic|4|0|0|4"}},
        {QDate(2017, 5, 4), QDate(2017, 5, 4), {"Voile|Synthetic|4|0|0|4"}},
    };
    for (const Case& c : cases) {
        // Failure messages are labelled with the date range, because a single loop checks every
        // case.
        SCOPED_TRACE((date_text(c.from) + " - " + date_text(c.to)).toStdString());
        EXPECT_EQ(summary_rows(stock_summary("Voile", "", c.from, c.to)), c.voile);
    }
}

// A date box that holds no date, or a first date after the second, is
// refused naming the box; the grid is not listed, and the summary of the last
// Show goes: its rows are not those of the dates in the boxes.
TEST_F(StockSummary, AsOnDateThatIsNoDateIsRefusedNamingTheBox)
{
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    };
    // 31/04 is not a real day, and the ISO spelling is not DD/MM/YYYY. Both are refused like the
    // empty box. A from-date after the to-date puts the focus back on gdate1.
    const Case cases[] = {
        {"31/04/2018", "31/03/2019", "Invalid As on Date (from) in format DD/MM/YYYY", "gdate1"},
        {"01/04/2017", "31/04/2018", "Invalid As on Date (to) in format DD/MM/YYYY", "gdate2"},
        {"", "31/03/2018", "Invalid As on Date (from) in format DD/MM/YYYY", "gdate1"},
        {"01/04/2017", "2018-03-31", "Invalid As on Date (to) in format DD/MM/YYYY", "gdate2"},
        {"01/04/2018", "31/03/2018", "As on Date (from) is after As on Date (to)", "gdate1"},
    };
    for (const Case& c : cases) {
        // Before each case a valid Show fills the grid. The later checks can then prove that the
        // refused Show cleared it.
        retype(control<QLineEdit>(s, "gdate1"), "01/04/2017");
        retype(control<QLineEdit>(s, "gdate2"), "31/03/2019");
        click(control<QPushButton>(s, "Command1"));
        ASSERT_TRUE(control(s, "chg_frame")->isVisible());
        ASSERT_EQ(control<Grid>(s, "g")->text(1, 3), " Cotton Twill");
        retype(control<QLineEdit>(s, "gdate1"), c.from);
        retype(control<QLineEdit>(s, "gdate2"), c.to);
        // The expected message is registered before the click that raises it.
        dialogs.expect_message("Date not valid", c.message);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        EXPECT_FALSE(control(s, "chg_frame")->isVisible()) << c.from << " - " << c.to;
        EXPECT_EQ(control<Grid>(s, "g")->data_rows(), 0) << c.from << " - " << c.to;
        ASSERT_NE(s->focusWidget(), nullptr);
        EXPECT_EQ(s->focusWidget()->objectName(), c.focus) << c.from << " - " << c.to;
    }
}

TEST_F(StockSummary, TwoWorkstationsShowAtOnce)
{
    const QStringList ours = summary_rows(stock_summary());
    QStringList theirs;
    {
        // The global connection is swapped, so stock_summary() reads through the second
        // workstation's session. It is restored before that session is closed.
        QSqlDatabase other = open_workstation("summary_other");
        const QSqlDatabase own = g_connection;
        g_connection = other;
        // Opening document 1 exists, so this Voile line is counted.
        db_insert("INSERT INTO grey_open_det (tran_no, item, qty) VALUES (1, 'Voile', 4)");
        theirs = summary_rows(stock_summary());
        g_connection = own;
        other.close();
    }
    // This runs only after the inner block has ended. Qt's removeDatabase needs every QSqlDatabase
    // using that connection to be gone first.
    QSqlDatabase::removeDatabase("summary_other");
    EXPECT_EQ(theirs.size(), ours.size() + 1);
    EXPECT_TRUE(theirs.contains("Voile|Synthetic|4|0|0|4"));
    // The first workstation reads the same stored lines, so it sees the new Voile row as well.
    EXPECT_EQ(summary_rows(stock_summary()), theirs) << "both read the same stored lines";
}

TEST_F(StockSummary, ExportToExcelWritesTheGrid)
{
    // Created before the screen opens, so that the export's file is recorded.
    CapturedWorkbooks workbooks;
    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    // Synthetic narrows the grid to Lycra and its totals row. Excel row 2 is therefore Lycra and
    // row 3 is the totals row.
    choose(control<ItemCombo>(s, "cmb_categ"), "Synthetic");
    click(control<QPushButton>(s, "Command1"));
    auto* excel = s->findChild<QPushButton*>("cmd_excel");
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), "Export to Excel");
    click(excel);

    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["B2"].toString(), "Lycra") << "hidden columns are exported too";
    EXPECT_EQ(cells["D2"].toString(), " Lycra");
    // Column H is grid column 7 (OP). Column P is column 15 (Balance). Column U is the hidden Id
    // column 20.
    EXPECT_EQ(cells["H2"].toString(), "12.5000");
    EXPECT_EQ(cells["P3"].toString(), "12.5000");
    EXPECT_EQ(cells["U1"].toString(), "Id");
}

// Fabric and trim names are listed together in sorted order, with the blank trim left out. Group
// names are trimmed and each appears once, as with "Buttons ".
TEST_F(StockSummary, StoreListsFabricsAndTrimsAndTheirGroupsOnce)
{
    db_insert("INSERT INTO trim (name) VALUES (?)", {"Button 4 Hole"});
    db_insert("INSERT INTO trim (name) VALUES (?)", {""});
    db_insert("INSERT INTO trim_group (name) VALUES (?)", {"Cotton"});
    db_insert("INSERT INTO trim_group (name) VALUES (?)", {"Buttons "});
    auto names = [](const Rows& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r.text("name");
        return out;
    };
    EXPECT_EQ(names(summary_items()), (QStringList{"Button 4 Hole", "Cotton Twill", "Denim 12oz", "Khadi", "Lycra",
                                                   "Poplin", "Poplin", "Voile"}));
    const Rows groups = summary_groups();
    EXPECT_EQ(names(groups), (QStringList{"Buttons", "Cotton", "Denim", "Synthetic"}));
    // The fabric group stored as " Cotton " matches only once it is trimmed.
    const int fabric_cotton = first_text("SELECT MIN(id) FROM fabric_group WHERE TRIM(name) = 'Cotton'").toInt();
    const int trim_cotton = first_text("SELECT id FROM trim_group WHERE name = 'Cotton'").toInt();
    EXPECT_EQ(groups[1].integer("id"), std::min(fabric_cotton, trim_cotton)) << "a name of both masters keeps its lowest id";
}
