// The stock register fill (this connection's stock_register rebuilt for one
// item from the document lines) and the register read back from it with the
// running balance and totals.

#include "stock_fixture.h"
#include "stock/stock_register_store.h"
#include "core/kit/numbers.h"
#include "support/refused_statement.h"

#include <QSqlQuery>

using namespace stock_test;

namespace {

// A figure of a listed movement as the register shows it: the stock
// quantity text, empty for a 0 quantity (the balance always shows).
QString figure(const Row& row, const QString& column)
{
    // The zero test comes before formatting, so a quantity is blanked on its stored value and not
    // on the text it would print; for example, 0.0000 in "pur" gives an empty cell while a balance
    // of 0.0000 still gives "0.0000".
    const Decimal value = row.decimal(column);
    return value.is_zero() && column != "balance" ? QString() : format_stock_quantity(value);
}

// Builds one register line as the printed grid reads it: the first seven cells are common to both
// registers, and the fabric register adds two more; the order must match the rows of the expected
// tables in the tests below.
QStringList cells(const Row& row, bool fabric)
{
    QStringList c{row.text("date"),     row.text("sno"),        row.text("name"),        figure(row, "open"),
                  figure(row, "pur"), figure(row, "dept_in"), figure(row, "balance")};
    if (fabric)
        c << row.text("track_code") << row.text("remark");
    return c;
}

// Four cells in the order opening, inward, issue, closing, so each test's expected totals list is
// read in that order.
QStringList totals(const StockRegisterView& v)
{
    return {format_stock_quantity(v.opening_total), format_stock_quantity(v.inward_total),
            format_stock_quantity(v.issue_total), format_stock_quantity(v.closing_balance)};
}

// Cotton Twill moves through every fabric source on dates whose text order
// differs from their calendar order; other items, other tables and a line
// without its header must stay out.
struct FabricMovements : ErpTest {
    // Each insert_document call gives a document kind, its number, a date text, a party and lines
    // of item, quantity, then optional job card, remark and a fifth quantity; the rows expected
    // below take the fifth figure in place of the quantity for dye_po, print_po and trim_iss, but
    // not for grey_rec or trim_rec.
    void SetUp() override
    {
        ErpTest::SetUp();
        // The Denim line shares this header, so a fill for Cotton Twill must choose between lines
        // of one document by item.
        insert_document("grey_open", 1, "01/04/2017", "MAIN STORE",
                        {{"Cotton Twill", "100", "JC1", "rack 4"}, {"Denim 12oz", "30", "JC1"}});
        // Padded lower-case item text: the expected rows show it still matches " cotton TWILL ",
        // so matching ignores case and outer spaces.
        insert_document("grey_rec", 2, "05/04/2017", "RK MILLS",
                        {{" cotton twill ", "50.25", "JC1", "roll 7", "55"}});
        insert_document("dye_rec", 1, "10/04/2017", "BLUE DYERS", {{"COTTON TWILL", "12.5", "JC2"}});
        // Same date as the RK MILLS receipt but a higher number; the expected rows list it third
        // because inward comes before issue on one day.
        insert_document("grey_iss", 3, "05/04/2017", "SAMPLE ROOM", {{"Cotton Twill", "20", "JC1"}});
        insert_document("dye_po", 1, "01/05/2017", "BLUE DYERS", {{"Cotton Twill", "30", "JC2", "", "99"}});
        // A quantity of 0 with 40 in the fifth field still gives a row, showing the 40 as the
        // issue.
        insert_document("print_po", 1, "02/05/2017", "PRINT HOUSE", {{"Cotton Twill", "0", "BULK", "", "40"}});
        // The date text "03/01/2018" sorts before "01/04/2017" as text, yet it is expected last,
        // so rows are ordered by calendar date.
        insert_document("cut_iss", 5, "03/01/2018", "CUT MASTER", {{"Cotton Twill", "150.0004", "JC1"}});
        insert_document("print_rec", 1, "03/05/2017", "PRINT HOUSE", {{"Cotton Twill", "7", "JC2"}});
        insert_document("emb_iss", 1, "04/05/2017", "EMB WORKS", {{"Cotton Twill", "9", "JC2"}});
        // Not fabric register sources, or no header: no row.
        insert_document("trim_rec", 1, "04/05/2017", "A1 TRIMS", {{"Cotton Twill", "11", "JC2"}});
        // insert_lines writes lines with no header row: trim_open is not a fabric source, and
        // grey_rec 77 has no document header, so neither may appear.
        insert_lines("trim_open", 1, {{"Cotton Twill", "13"}});
        insert_lines("grey_rec", 77, {{"Cotton Twill", "17", "JC1"}});
    }
};

} // namespace

TEST_F(FabricMovements, FillWritesOneRowPerLineInRegisterOrder)
{
    // The item argument is stored as given, spaces and case included, in the last field of every
    // row, while matching ignores both.
    fill_fabric_stock_table(" cotton TWILL ");

    // Each row reads date, number, party, opening, inward, issue, then a kind code (1 opening, 2
    // inward, 4 issue in these rows), job card, remark and item.
    EXPECT_EQ(register_rows(), (QStringList{
        "01/04/2017|1|MAIN STORE|100.0000|0.0000|0.0000|1|JC1|rack 4| cotton TWILL ",
        "05/04/2017|2|RK MILLS|0.0000|50.2500|0.0000|2|JC1|roll 7| cotton TWILL ",
        "05/04/2017|3|SAMPLE ROOM|0.0000|0.0000|20.0000|4|JC1|| cotton TWILL ",
        "10/04/2017|1|BLUE DYERS|0.0000|12.5000|0.0000|2|JC2|| cotton TWILL ",
        "01/05/2017|1|BLUE DYERS|0.0000|0.0000|99.0000|4|JC2|| cotton TWILL ",
        "02/05/2017|1|PRINT HOUSE|0.0000|0.0000|40.0000|4|BULK|| cotton TWILL ",
        "03/05/2017|1|PRINT HOUSE|0.0000|7.0000|0.0000|2|JC2|| cotton TWILL ",
        "04/05/2017|1|EMB WORKS|0.0000|0.0000|9.0000|4|JC2|| cotton TWILL ",
        "03/01/2018|5|CUT MASTER|0.0000|0.0000|150.0004|4|JC1|| cotton TWILL ",
    }));
    // Only the opening, inward and issue columns may hold figures, and every row id must be
    // positive.
    EXPECT_EQ(count_rows("stock_register", "dept_out <> 0 OR job_in <> 0 OR job_out <> 0 OR id <= 0"), 0);
    // The running balance of the printed register, worked from the stored
    // quantities: what was sent to the dyer and the printer (tot_qty) leaves.
    QStringList balances;
    // Ordering by id gives the running balance in register order, so ids must follow the sorted
    // order of the rows above.
    for (const Row& r : db_select("SELECT balance FROM stock_register ORDER BY id"))
        balances << r.text(0);
    // The dyer's 99 takes 142.7500 to 43.7500, and the printer's 40 then leaves 3.7500; the last
    // issue of 150.0004 ends at -148.2504.
    EXPECT_EQ(balances, (QStringList{"100.0000", "150.2500", "130.2500", "142.7500", "43.7500", "3.7500",
                                     "10.7500", "1.7500", "-148.2504"}));
}

TEST_F(FabricMovements, RegisterListsMovementsWithRunningBalanceAndTotals)
{
    fill_fabric_stock_table("Cotton Twill");
    const StockRegisterView v = read_stock_register();

    // ASSERT stops the test here so the loop below never indexes past a short list.
    ASSERT_EQ(v.lines.size(), 9u) << "the bulk job order sent 40 to the printer";
    const QList<QStringList> expected = {
        {"01/04/2017", "1", "MAIN STORE", "100.0000", "", "", "100.0000", "JC1", "rack 4"},
        {"05/04/2017", "2", "RK MILLS", "", "50.2500", "", "150.2500", "JC1", "roll 7"},
        {"05/04/2017", "3", "SAMPLE ROOM", "", "", "20.0000", "130.2500", "JC1", ""},
        {"10/04/2017", "1", "BLUE DYERS", "", "12.5000", "", "142.7500", "JC2", ""},
        {"01/05/2017", "1", "BLUE DYERS", "", "", "99.0000", "43.7500", "JC2", ""},
        {"02/05/2017", "1", "PRINT HOUSE", "", "", "40.0000", "3.7500", "BULK", ""},
        {"03/05/2017", "1", "PRINT HOUSE", "", "7.0000", "", "10.7500", "JC2", ""},
        {"04/05/2017", "1", "EMB WORKS", "", "", "9.0000", "1.7500", "JC2", ""},
        {"03/01/2018", "5", "CUT MASTER", "", "", "150.0004", "-148.2504", "JC1", ""},
    };
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(cells(v.lines[k], true), expected[k]) << "line " << k + 1;
    // 100 + 69.75 - 318.0004: the totals add up to the closing, each shown as stored.
    EXPECT_EQ(totals(v), (QStringList{"100.0000", "69.7500", "318.0004", "-148.2504"}));
}

// The second fill of the same item must not add to the first, so each fill empties the table
// before writing.
TEST_F(FabricMovements, AnotherItemReplacesTheRowsAndAllItemsMatchesNothing)
{
    fill_fabric_stock_table("Cotton Twill");
    fill_fabric_stock_table("Cotton Twill");
    EXPECT_EQ(count_rows("stock_register"), 9) << "a second fill of the same item leaves the same rows";

    fill_fabric_stock_table("denim 12OZ");
    EXPECT_EQ(register_rows(), QStringList{"01/04/2017|1|MAIN STORE|30.0000|0.0000|0.0000|1|JC1||denim 12OZ"});

    // The "< All Items > " text is treated as an item name that no line carries, so the register
    // is empty and all four totals read 0.0000.
    fill_fabric_stock_table("< All Items > ");
    EXPECT_EQ(count_rows("stock_register"), 0);
    const StockRegisterView v = read_stock_register();
    EXPECT_TRUE(v.lines.empty());
    EXPECT_EQ(totals(v), (QStringList{"0.0000", "0.0000", "0.0000", "0.0000"}));
}

// The register's rows are those of the last fill that finished (the trim
// register's Print prints them as they are): a fill refused after emptying
// the table leaves the last fill whole.
TEST_F(FabricMovements, AFillRefusedMidwayLeavesTheLastFillWhole)
{
    // This first fill gives a known one-row register against which the refused fill is checked.
    fill_fabric_stock_table("denim 12OZ");
    {
        // While this object is in scope, statements starting with the given text are meant to fail
        // with the given message; refused() below confirms one actually did.
        RefusedStatement refused("INSERT INTO stock_register", "Fill refused");
        // The refusal must reach the caller as a DbError rather than leave a partly written
        // register.
        EXPECT_THROW(fill_fabric_stock_table("Cotton Twill"), DbError);
        ASSERT_TRUE(refused.refused()) << "the register's rows were inserted";
    }
    // The Denim row survives a refused insert that came after the delete, so the delete and the
    // inserts must be undone together.
    EXPECT_EQ(register_rows(), QStringList{"01/04/2017|1|MAIN STORE|30.0000|0.0000|0.0000|1|JC1||denim 12OZ"})
        << "the last fill is emptied and no other written";
}

TEST_F(FabricMovements, TwoWorkstationsFillAtOnceAndEachSeesItsOwn)
{
    fill_fabric_stock_table("Cotton Twill");

    QStringList theirs;
    StockRegisterView their_view;
    {
        // open_workstation opens a second named connection; pointing g_connection at it makes the
        // fill helpers run as that workstation.
        QSqlDatabase other = open_workstation("stock_other");
        const QSqlDatabase ours = g_connection;
        g_connection = other;
        fill_fabric_stock_table("Denim 12oz");
        theirs = register_rows();
        their_view = read_stock_register();
        // g_connection is restored before closing, so no QSqlDatabase handle to "stock_other"
        // remains once the block ends.
        g_connection = ours;
        other.close();
    }
    // removeDatabase is called outside the block, after both handles have gone out of scope, as Qt
    // requires for removing a connection still referenced.
    QSqlDatabase::removeDatabase("stock_other");

    EXPECT_EQ(theirs, QStringList{"01/04/2017|1|MAIN STORE|30.0000|0.0000|0.0000|1|JC1||Denim 12oz"});
    ASSERT_EQ(their_view.lines.size(), 1u);
    EXPECT_EQ(format_stock_quantity(their_view.closing_balance), "30.0000");

    // The other connection's fill emptied and refilled only its own rows, so our nine Cotton Twill
    // rows remain.
    EXPECT_EQ(count_rows("stock_register"), 9) << "the other fill removed none of ours";
    EXPECT_EQ(format_stock_quantity(read_stock_register().closing_balance), "-148.2504");

    // The shared table itself holds nobody's rows.
    int shared = -1;
    {
        QSqlDatabase third = open_workstation("stock_third");
        QSqlQuery q(third);
        // shared stays -1 if the count query fails, so the check below fails and does not pass on
        // a query error.
        if (q.exec("SELECT COUNT(*) FROM stock_register") && q.next())
            shared = q.value(0).toInt();
        third.close();
    }
    QSqlDatabase::removeDatabase("stock_third");
    // A fresh connection counting stock_register finds no rows, though two other connections have
    // filled it.
    EXPECT_EQ(shared, 0);
}

class StockRegisterFill : public ErpTest {};

TEST_F(StockRegisterFill, TrimsTakeOpeningLinesAloneAndRunPartyAndJobCardTogether)
{
    // A trim opening as bare lines without a header is taken, with no date or number, under the
    // name OPENING BALANCE.
    insert_lines("trim_open", 3, {{"Button 4 Hole", "500", "J7", "shelf 2"}});
    insert_document("trim_rec", 4, "12/06/2017", "A1 TRIMS", {{"button 4 hole ", "250", "J7", "box 3", "260"}});
    insert_document("trim_iss", 2, "15/06/2017", "EMBROIDERY UNIT", {{"Button 4 Hole", "600", "J7", "", "650"}});
    // Zip 7in is a different item, so this header document does not affect the Button register.
    insert_document("trim_open", 9, "01/04/2017", "MAIN STORE", {{"Zip 7in", "40"}});
    // A trim receipt line without its header is left out, unlike the trim opening lines above.
    insert_lines("trim_rec", 30, {{"Button 4 Hole", "70", "J7"}});  // no header
    // Cutting issues appear in the trim register as well as in the fabric one.
    insert_document("cut_iss", 1, "13/06/2017", "CUT MASTER", {{"Button 4 Hole", "5", "J7"}});

    fill_trim_stock_table("Button 4 Hole");
    // In the trim register the party and the job card are joined with no separator ("A1 TRIMSJ7"),
    // and the job card and remark columns stay empty.
    EXPECT_EQ(register_rows(), (QStringList{
        "||OPENING BALANCE|500.0000|0.0000|0.0000|1|||Button 4 Hole",
        "12/06/2017|4|A1 TRIMSJ7|0.0000|250.0000|0.0000|2|||Button 4 Hole",
        "13/06/2017|1|CUT MASTERJ7|0.0000|0.0000|5.0000|4|||Button 4 Hole",
        "15/06/2017|2|EMBROIDERY UNITJ7|0.0000|0.0000|650.0000|4|||Button 4 Hole",
    }));

    const StockRegisterView v = read_stock_register();
    ASSERT_EQ(v.lines.size(), 4u);
    EXPECT_EQ(cells(v.lines[0], false), (QStringList{"", "", "OPENING BALANCE", "500.0000", "", "", "500.0000"}));
    EXPECT_EQ(cells(v.lines[1], false), (QStringList{"12/06/2017", "4", "A1 TRIMSJ7", "", "250.0000", "", "750.0000"}));
    EXPECT_EQ(cells(v.lines[2], false), (QStringList{"13/06/2017", "1", "CUT MASTERJ7", "", "", "5.0000", "745.0000"}));
    EXPECT_EQ(cells(v.lines[3], false),
              (QStringList{"15/06/2017", "2", "EMBROIDERY UNITJ7", "", "", "650.0000", "95.0000"}))
        << "the challan issued 650 (tot_qty), whatever its bill of material said";
    // 500 + 250 - 655 gives the closing 95, with the 650 from the fifth field counted in the issue
    // total.
    EXPECT_EQ(totals(v), (QStringList{"500.0000", "250.0000", "655.0000", "95.0000"}));
}

// Lines are listed by their day, read day/month/year: a date stored with a
// one-digit day and month ("5/4/2017") is the 5th of April, after the 4th and
// before the 10th, whatever its text sorts like.
TEST_F(StockRegisterFill, AStoredDateWithOneDigitDayAndMonthTakesItsPlaceByDay)
{
    // Inserted out of date order, with mixed one-digit and two-digit fields, so only parsing the
    // text as day/month/year gives the expected order.
    insert_document("grey_rec", 1, "10/04/2017", "RK MILLS", {{"Poplin", "10"}});
    insert_document("grey_rec", 2, "5/4/2017", "RK MILLS", {{"Poplin", "5"}});
    insert_document("grey_rec", 3, "04/04/2017", "RK MILLS", {{"Poplin", "4"}});
    // "4/5/2017" is the 4th of May, so it comes last, after every April date.
    insert_document("grey_rec", 4, "4/5/2017", "RK MILLS", {{"Poplin", "45"}});

    fill_fabric_stock_table("Poplin");
    QStringList days;
    for (const Row& r : read_stock_register().lines)
        days << r.text(0) + " " + r.text(1);
    EXPECT_EQ(days, (QStringList{"04/04/2017 3", "5/4/2017 2", "10/04/2017 1", "4/5/2017 4"}));
}

TEST_F(StockRegisterFill, SameDayListsOpeningThenInwardThenIssueNegativeLinesWithTheirSignAndSkipsZeroLines)
{
    // Inserted issue first; the day's opening and receipt still come first.
    insert_document("cut_iss", 1, "07/07/2017", "CUT MASTER", {{"Poplin", "4"}, {"Poplin", "-1.5"}});
    // Within one kind, lines keep their insertion order: -5 then 3, with the 0 line dropped.
    insert_document("grey_rec", 1, "07/07/2017", "RK MILLS", {{"Poplin", "-5"}, {"Poplin", "0"}, {"Poplin", "3"}});
    insert_document("grey_open", 1, "07/07/2017", "MAIN STORE", {{"Poplin", "2"}});

    fill_fabric_stock_table("Poplin");
    const StockRegisterView v = read_stock_register();
    // The nine lines of three documents become five because the zero receipt line is skipped.
    ASSERT_EQ(v.lines.size(), 5u) << "every line but the zero one, as the stock summary counts them";
    EXPECT_EQ(cells(v.lines[0], false), (QStringList{"07/07/2017", "1", "MAIN STORE", "2.0000", "", "", "2.0000"}));
    EXPECT_EQ(cells(v.lines[1], false), (QStringList{"07/07/2017", "1", "RK MILLS", "", "-5.0000", "", "-3.0000"}));
    EXPECT_EQ(cells(v.lines[2], false), (QStringList{"07/07/2017", "1", "RK MILLS", "", "3.0000", "", "0.0000"}));
    EXPECT_EQ(cells(v.lines[3], false), (QStringList{"07/07/2017", "1", "CUT MASTER", "", "", "4.0000", "-4.0000"}));
    // Material coming back from cutting: a negative issue, which adds to the stock.
    EXPECT_EQ(cells(v.lines[4], false), (QStringList{"07/07/2017", "1", "CUT MASTER", "", "", "-1.5000", "-2.5000"}));
    // Opening 2, inward -5 + 3 = -2, issue 4 - 1.5 = 2.5, closing 2 - 2 - 2.5 = -2.5.
    EXPECT_EQ(totals(v), (QStringList{"2.0000", "-2.0000", "2.5000", "-2.5000"}));
}

TEST_F(StockRegisterFill, BalanceIsWorkedFromTheStoredQuantitiesAndShownAsStored)
{
    // Two equal lines under one header are kept as two rows, not merged, and their sum of 0.0010
    // must not be rounded to three places.
    insert_document("grey_open", 1, "01/04/2017", "MAIN STORE", {{"Voile", "0.0005"}, {"Voile", "0.0005"}});
    insert_document("grey_rec", 1, "02/04/2017", "RK MILLS", {{"Voile", "0.0004"}});

    fill_fabric_stock_table("Voile");
    const StockRegisterView v = read_stock_register();
    ASSERT_EQ(v.lines.size(), 3u);
    EXPECT_EQ(figure(v.lines[0], "open"), "0.0005") << "shown with the decimals it is stored with";
    EXPECT_EQ(figure(v.lines[0], "balance"), "0.0005");
    EXPECT_EQ(figure(v.lines[1], "balance"), "0.0010") << "0.0005 twice is 0.001";
    EXPECT_EQ(figure(v.lines[2], "pur"), "0.0004") << "the inward cell shows the quantity as stored";
    EXPECT_EQ(figure(v.lines[2], "balance"), "0.0014");
    EXPECT_EQ(format_stock_quantity(v.closing_balance), "0.0014");
    EXPECT_EQ(format_stock_quantity(v.opening_total), "0.0010") << "the totals add the quantities themselves";
}

// Movements of four decimals: every column the user sees adds up to its
// totals row, and each running balance is the one before it plus what the
// line shows coming in less what it shows going out.
TEST_F(StockRegisterFill, EveryVisibleColumnOfFourDecimalMovementsAddsUp)
{
    insert_document("grey_open", 1, "01/04/2017", "MAIN STORE", {{"Voile", "25.5"}});
    insert_document("grey_rec", 1, "02/04/2017", "RK MILLS", {{"Voile", "133.2345"}, {"Voile", "0.0001"}});
    insert_document("cut_iss", 1, "03/04/2017", "CUT MASTER", {{"Voile", "1.2345"}, {"Voile", "156.2345"}});
    insert_document("cut_iss", 2, "04/04/2017", "CUT MASTER", {{"Voile", "-0.0005"}});

    fill_fabric_stock_table("Voile");
    const StockRegisterView v = read_stock_register();
    ASSERT_EQ(v.lines.size(), 6u);
    // What a cell shows, read as the user reads it ("0.2500", "-0.0005"; empty for none).
    const auto shown = [](const QString& text) { return Decimal::from_text(text).value_or(Decimal()); };
    Decimal opening, inward, issue, balance;
    QStringList issues;
    for (const Row& r : v.lines) {
        const QString line_opening = figure(r, "open"), line_inward = figure(r, "pur"),
                      line_issue = figure(r, "dept_in"), line_balance = figure(r, "balance");
        // Rebuilds each balance only from what the grid shows, so a cell rounded for display would
        // break the equality on the next line.
        balance += shown(line_opening) + shown(line_inward) - shown(line_issue);
        EXPECT_EQ(shown(line_balance).text(), balance.text()) << line_balance.toStdString();
        opening += shown(line_opening);
        inward += shown(line_inward);
        issue += shown(line_issue);
        if (!line_issue.isEmpty())
            issues << line_issue;
    }
    // Receipt lines show nothing in the issue column, so only the three cutting issues are
    // collected, each with its four decimals.
    EXPECT_EQ(issues, (QStringList{"1.2345", "156.2345", "-0.0005"}));
    EXPECT_EQ(shown(format_stock_quantity(v.opening_total)).text(), opening.text());
    EXPECT_EQ(shown(format_stock_quantity(v.inward_total)).text(), inward.text());
    EXPECT_EQ(shown(format_stock_quantity(v.issue_total)).text(), issue.text());
    EXPECT_EQ(shown(format_stock_quantity(v.closing_balance)).text(), balance.text());
    EXPECT_EQ(format_stock_quantity(v.issue_total), "157.4685");
    // 25.5 + 133.2346 - 157.4685 = 1.2661, with the receipt of 0.0001 included in the inward
    // figure.
    EXPECT_EQ(format_stock_quantity(v.closing_balance), "1.2661");
}

// Quantities beyond the fifteen digits a double holds: the lines, the
// balances and the totals show every stored digit.
TEST_F(StockRegisterFill, EighteenDigitQuantitiesShowEveryDigit)
{
    // Eighteen significant digits, so any pass through a double would change the last digits
    // shown.
    insert_document("grey_rec", 1, "02/04/2017", "RK MILLS", {{"Voile", "12345678901234.5678"}});
    insert_document("cut_iss", 1, "03/04/2017", "CUT MASTER", {{"Voile", "0.0001"}});

    fill_fabric_stock_table("Voile");
    const StockRegisterView v = read_stock_register();
    ASSERT_EQ(v.lines.size(), 2u);
    EXPECT_EQ(figure(v.lines[0], "pur"), "12345678901234.5678");
    EXPECT_EQ(figure(v.lines[0], "balance"), "12345678901234.5678");
    EXPECT_EQ(figure(v.lines[1], "dept_in"), "0.0001");
    // Subtracting 0.0001 changes only the last digit, from 5678 to 5677, which needs every digit
    // kept exactly.
    EXPECT_EQ(figure(v.lines[1], "balance"), "12345678901234.5677");
    EXPECT_EQ(format_stock_quantity(v.inward_total), "12345678901234.5678");
    EXPECT_EQ(format_stock_quantity(v.issue_total), "0.0001");
    EXPECT_EQ(format_stock_quantity(v.closing_balance), "12345678901234.5677");
}
