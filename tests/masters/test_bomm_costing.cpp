// The cost roll-up of a job card: the arithmetic, the panel and what is stored
// on the job card's lines.

#include "bomm_fixture.h"
#include "masters/bomm_costing.h"

using namespace bomm_test;

// ---------------------------------------------------------------- arithmetic

namespace {

Decimal dec(const char* text)
{
    return *Decimal::from_text(text);
}

} // namespace

// percentage_amount takes the percentage of the base and rounds it to a whole amount, with exact
// halves going to the even neighbour for negative amounts too. For example, 2 % of 125 is 2.5 and
// gives 2, while 2 % of 175 is 3.5 and gives 4. The last case has more digits than a double can
// hold, so it only passes if the arithmetic is exact decimal.
TEST(BommCostingArithmetic, PercentageAmountsRoundHalvesToEven)
{
    struct Case {
        const char* perc;
        const char* base;
        const char* amount;
    };
    const std::vector<Case> cases = {
        {"2", "125", "2"},     // 2.5
        {"2", "175", "4"},     // 3.5
        {"-2", "125", "-2"},   // -2.5
        {"-2", "175", "-4"},   // -3.5
        {"2", "137.5", "3"},   // 2.75
        {"10", "137.5", "14"}, // 13.75
        {"15", "137.5", "21"}, // 20.625
        {"10", "125", "12"},   // 12.5
        {"10", "135", "14"},   // 13.5
        {"10", "0", "0"},
        {"0", "999", "0"},
        {"1", "250", "2"},     // 2.5
        {"3", "50", "2"},      // 1.5 -> 2
        {"0.1", "25", "0"},    // 0.025
        // Beyond the fifteen digits a double holds: 10 % of 12345678901234.5
        // is 1234567890123.45, whole 1234567890123.
        {"10", "12345678901234.5", "1234567890123"},
    };
    // Streaming the percentage and base into the failure message names the failing row, because
    // one test checks every case.
    for (const Case& c : cases)
        EXPECT_EQ(percentage_amount(dec(c.perc), dec(c.base)).text(), c.amount) << c.perc << " % of " << c.base;
}

// compute_roll_up rounds each of the three amounts on its own, but total adds them to the
// unrounded production cost. Only rounded_total is rounded. Traced: 2 % of 137.5 is 2.75 and gives
// 3, 10 % is 13.75 and gives 14, 15 % is 20.625 and gives 21. The total is 137.5 + 3 + 14 + 21 =
// 175.5, and 175.5 rounds half to even as 176.
TEST(BommCostingArithmetic, WorkedExampleKeepsTheUnroundedTotal)
{
    const CostRollUp c = compute_roll_up(dec("137.5"), dec("2"), dec("10"), dec("15"));
    EXPECT_EQ(c.production_cost.text(), "137.5");
    EXPECT_EQ(c.rejection.text(), "3");
    EXPECT_EQ(c.overhead.text(), "14");
    EXPECT_EQ(c.margin.text(), "21");
    EXPECT_EQ(c.total.text(), "175.5");
    EXPECT_EQ(c.rounded_total.text(), "176");

    // 100.5 lies halfway between 100 and 101, and half to even picks 100, not 101.
    const CostRollUp even = compute_roll_up(dec("100.5"), dec("0"), dec("0"), dec("0"));
    EXPECT_EQ(even.total.text(), "100.5");
    EXPECT_EQ(even.rounded_total.text(), "100") << "the total rounds half to even too";

    // -2 % of 125 is -2.5 and gives -2; -10 % is -12.5 and gives -12. The total is 125 - 2 - 12 =
    // 111.
    const CostRollUp negative = compute_roll_up(dec("125"), dec("-2"), dec("-10"), dec("0"));
    EXPECT_EQ(negative.rejection.text(), "-2");
    EXPECT_EQ(negative.overhead.text(), "-12");
    EXPECT_EQ(negative.total.text(), "111");

    // A production cost of 17 significant digits keeps every one.
    const CostRollUp large = compute_roll_up(dec("123456789012345.67"), dec("0"), dec("0"), dec("0"));
    EXPECT_EQ(large.total.text(), "123456789012345.67");
}

// line_amount multiplies quantity by rate and keeps every decimal of the product, for example
// 0.333 x 0.5 = 0.1665. When the product has more digits than a Decimal holds, the result is "0",
// not a wrapped or truncated value.
TEST(BommCostingArithmetic, LineAmountIsRateTimesQuantityUnrounded)
{
    struct Case {
        const char* qty;
        const char* rate;
        const char* amount;
    };
    const std::vector<Case> cases = {
        {"1.25", "80", "100"},
        {"0.1", "0.2", "0.02"},
        {"0.333", "0.5", "0.1665"},
        {"-2", "3", "-6"},
        {"123456789012345.6789", "1.5", "185185183518518.51835"},
        // More digits than a decimal holds: no amount.
        {"100000000000000000000", "100000000000000000000", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line_amount(dec(c.qty), dec(c.rate)).text(), c.amount) << c.qty << " x " << c.rate;
}

// ---------------------------------------------------------------- the panel

namespace {

// Lines of JC1 worth 137.50 a piece (100 + 25 + 12.50), a line of JC2 and a
// log of every roll-up the database sees on a line (a trigger on bomm).
struct CostPanel : BommTest {
    // JC1 gets three lines worth 100, 25 and 12.5, so its production cost is 137.5. JC2's single
    // line id is kept so tests can read that row directly. The log table and trigger are created
    // after the base fixture's tables exist.
    void SetUp() override
    {
        BommTest::SetUp();
        insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1.25", "80", "100");
        insert_fabric_line("ST-100", "JC1", "Denim 12oz", "0.5", "50", "25");
        insert_trim_line("ST-100", "JC1", "Button 4 Hole", "5", "2.5", "12.5");
        jc2_line = insert_trim_line("ST-100", "JC2", "Zip 7in", "1", "40", "40");
        db_exec("CREATE TABLE bomm_roll_up_log (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                "track_code VARCHAR(100) NOT NULL DEFAULT '', rej DECIMAL(18,4) NOT NULL DEFAULT 0, "
                "over_p DECIMAL(18,4) NOT NULL DEFAULT 0, margin DECIMAL(18,4) NOT NULL DEFAULT 0)");
        // The trigger fires once for each updated row, so one statement that rolls up JC1's three
        // lines writes three identical log rows. logged() folds them back into one entry.
        db_exec("CREATE TRIGGER bomm_roll_up_logged AFTER UPDATE ON bomm FOR EACH ROW "
                "INSERT INTO bomm_roll_up_log (track_code, rej, over_p, margin) "
                "VALUES (NEW.track_code, NEW.rej_perc, NEW.overhead_perc, NEW.margin)");
        refresh_table_names();
    }
    // The trigger and log table are dropped on every teardown so the next SetUp can create them
    // again under the same names.
    void TearDown() override
    {
        db_exec("DROP TRIGGER IF EXISTS bomm_roll_up_logged");
        db_exec("DROP TABLE IF EXISTS bomm_roll_up_log");
        refresh_table_names();
        BommTest::TearDown();
    }

    // The percentages every roll-up wrote on the job card's lines, one entry per statement.
    static QStringList logged(const QString& job)
    {
        QStringList seen;
        for (const Row& r : db_select("SELECT rej, over_p, margin FROM bomm_roll_up_log WHERE track_code = ? "
                                      "ORDER BY id",
                                      {job})) {
            const QString entry = plain(r.text(0)) + "/" + plain(r.text(1)) + "/" + plain(r.text(2));
            // Only a run of equal neighbours is collapsed. The same percentages stored again by a
            // later statement, after a different entry, show up as a separate entry.
            if (seen.isEmpty() || seen.last() != entry)
                seen << entry;
        }
        return seen;
    }
    // Decimal::from_stored followed by text() removes the stored column's trailing zeros, so
    // "15.0000" becomes "15". That is why entries read "0/0/15".
    static QString plain(const QString& decimal) { return Decimal::from_stored(decimal).text(); }
    static void clear_log() { db_exec("DELETE FROM bomm_roll_up_log"); }

    // The boxes are retyped in the order rejection, overhead, margin. Each keystroke can store a
    // roll-up, so the intermediate values reach the database as well.
    static void type_percentages(bomm* s, const QString& r, const QString& o, const QString& m)
    {
        retype(box_named(s, "rp"), r);
        retype(box_named(s, "op"), o);
        retype(box_named(s, "mp"), m);
    }
    // The five labels come in the order production cost, rejection, overheads, margin and total.
    // Every expected list in this file uses that order.
    static QStringList panel(const bomm* s)
    {
        return {s->prod_cost->text(), s->rejection_amount->text(), s->overhead->text(), s->margin->text(),
                s->total_cost->text()};
    }

    int jc2_line = 0;
};

} // namespace

// Before any percentage is typed, the total shows 138.00 because 137.5 rounds to even 138. After
// 2, 10 and 15 are typed, the panel shows 176.00, but each of JC1's three lines stores the
// unrounded 175.5.
TEST_F(CostPanel, WorkedExampleShowsRoundedAmountsAndStoresTheUnroundedTotal)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(panel(s), (QStringList{"137.50", "0.00", "0.00", "0.00", "138.00"}));

    type_percentages(s, "2", "10", "15");

    EXPECT_EQ(panel(s), (QStringList{"137.50", "3.00", "14.00", "21.00", "176.00"}));
    const Rows lines = db_select("SELECT prod_cost, rej_perc, overhead_perc, margin, total_cost FROM bomm "
                                 "WHERE track_code = 'JC1'");
    ASSERT_EQ(lines.size(), 3u);
    for (const Row& r : lines) {
        EXPECT_EQ(r.text("prod_cost"), "137.5000");
        EXPECT_EQ(r.text("rej_perc"), "2.0000");
        EXPECT_EQ(r.text("overhead_perc"), "10.0000");
        EXPECT_EQ(r.text("margin"), "15.0000");
        EXPECT_EQ(r.text("total_cost"), "175.5000");
    }
    // JC2's line is read by id to show that a roll-up only updates lines of the job card being
    // shown.
    const auto other = db_first("SELECT prod_cost, rej_perc, total_cost FROM bomm WHERE id = ?", {jc2_line});
    EXPECT_EQ(other->text("prod_cost"), "0.0000") << "another job card's lines are not touched";
    EXPECT_EQ(other->text("rej_perc"), "0.0000");
}

// All cases run in turn on one screen, so a refused case leaves whatever the earlier cases stored.
// That is why rows four and five show the 36.00 roll-up and not zeros.
TEST_F(CostPanel, HalvesGoToTheEvenAmountAndNegativePercentagesSubtract)
{
    // JC2 costs 40.00: 5 % is 2 (2.00 exactly), 6.25 % is 2.5 -> 2, 8.75 % is 3.5 -> 4.
    bomm* s = show_job("JC2");
    ASSERT_NE(s, nullptr);
    struct Case {
        QString rej, over, margin;
        QStringList shown;
        QString stored_total;
    };
    const std::vector<Case> cases = {
        {"6.25", "8.75", "", {"40.00", "2.00", "4.00", "0.00", "46.00"}, "46.0000"},
        // a negative percentage takes its amount off: -2.5 -> -2, -3.5 -> -4
        {"-6.25", "-8.75", "5", {"40.00", "-2.00", "-4.00", "2.00", "36.00"}, "36.0000"},
        {"-100", "", "", {"40.00", "-40.00", "0.00", "0.00", "0.00"}, "0.0000"},
        // percentages outside -100 to 100 or no number are refused: the panel
        // shows the roll-up stored before them (the last keystroke that made
        // a percentage, "-11" of "-110"), nothing else is stored
        {"-110", "", "abc", {"40.00", "-4.00", "0.00", "0.00", "36.00"}, "36.0000"},
        {"", "100.5", "", {"40.00", "-4.00", "0.00", "0.00", "36.00"}, "36.0000"},
        {"1.25", "", "", {"40.00", "0.00", "0.00", "0.00", "40.00"}, "40.0000"},  // 0.5 -> 0
        {"3.75", "", "", {"40.00", "2.00", "0.00", "0.00", "42.00"}, "42.0000"},  // 1.5 -> 2
    };
    for (const Case& c : cases) {
        type_percentages(s, c.rej, c.over, c.margin);
        EXPECT_EQ(panel(s), c.shown) << c.rej.toStdString() << " " << c.over.toStdString();
        EXPECT_EQ(first_text("SELECT total_cost FROM bomm WHERE id = ?", {jc2_line}), c.stored_total);
    }
}

// Adding a 0.005 line makes the production cost 137.505. It is then taken as the label's
// two-decimal 137.51, and 137.51 is what every line stores, not 137.505.
TEST_F(CostPanel, StoredTotalKeepsTheDecimalsTheShownTotalIsRounded)
{
    // 137.50 with nothing added: the panel shows 138.00 (137.5 to even), the lines keep 137.5.
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->total_cost->text(), "138.00");
    EXPECT_EQ(first_text("SELECT MIN(total_cost) FROM bomm WHERE track_code = 'JC1'"), "137.5000");
    EXPECT_EQ(first_text("SELECT MAX(total_cost) FROM bomm WHERE track_code = 'JC1'"), "137.5000");

    // A production cost with more than two decimals is taken as the label shows it.
    insert_trim_line("ST-100", "JC1", "Zip 7in", "1", "0.005", "0.005");
    // Show reads the job card's lines again, which picks up the line that was just inserted.
    click(s->show_button);
    EXPECT_EQ(s->prod_cost->text(), "137.51");
    EXPECT_EQ(first_text("SELECT MAX(prod_cost) FROM bomm WHERE track_code = 'JC1'"), "137.5100");
}

// clear_log drops the entries written while the job card was shown. Typing "15" one character at a
// time stores "1" first and then "15", giving two log entries; the margin shows 21.00 because 15 %
// of 137.5 is 20.625, which rounds to 21.
TEST_F(CostPanel, EveryKeystrokeStoresTheRollUp)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    clear_log();
    focus_on(box_named(s, "mp"));
    type_text(box_named(s, "mp"), "15");
    EXPECT_EQ(logged("JC1"), (QStringList{"0/0/1", "0/0/15"}));
    EXPECT_EQ(s->margin->text(), "21.00");
}

// Each refused entry is checked against the stored 2/10/15 roll-up. The case's restore value is
// retyped at the end, so every case starts from the same state. "1,5" is refused because the comma
// is not read as a decimal point. "-100.01" is just outside the allowed range.
TEST_F(CostPanel, APercentageThatIsNoNumberIsToldWhenTheBoxIsLeftAndNeverStoredAsAnotherNumber)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    type_percentages(s, "2", "10", "15");
    struct Case {
        QLineEdit* box;
        QString caption, typed, problem, restore, stored;  // `stored` holds on every line afterwards
    };
    for (const Case& c :
         {Case{box_named(s, "rp"), "Rejection", "abc", "is not a number", "2", "rej_perc = 2"},
          Case{box_named(s, "op"), "OverHeads", "1,5", "is not a number", "10", "overhead_perc = 10"},
          Case{box_named(s, "mp"), "Margin", "150", "must be between -100 and 100", "15", "margin = 15"},
          Case{box_named(s, "rp"), "Rejection", "-100.01", "must be between -100 and 100", "2", "rej_perc = 2"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        focus_on(c.box);
        retype(c.box, c.typed);
        // The message is expected before the focus moves, because it appears when the box is left
        // and not while typing.
        dialogs.expect_message("Invalid " + c.caption, c.caption + " " + c.problem, Icon::Information);
        focus_on(box_named(s, "qty1"));
        dialogs.verify();
        EXPECT_TRUE(c.box->hasFocus()) << "the focus goes back to the box";
        EXPECT_EQ(count_rows("bomm", "track_code = 'JC1' AND " + c.stored), 3)
            << "the percentage from before the refused typing stays stored";
        EXPECT_EQ(panel(s), (QStringList{"137.50", "3.00", "14.00", "21.00", "176.00"}))
            << "the panel shows the stored roll-up of 2, 10 and 15";
        retype(c.box, c.restore);
    }
}

// Showing a job card loads its own stored percentages into the boxes and stores that roll-up
// exactly once. The single "2/10/15" entry shows that JC1 was never written with a mix of its
// values and JC2's 1/4/5.
TEST_F(CostPanel, SwitchingJobCardsWritesNoMixOfTheirPercentages)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    type_percentages(s, "2", "10", "15");
    choose(list_named(s, "cmb_job"), "JC2");
    click(s->show_button);
    type_percentages(s, "1", "4", "5");

    clear_log();
    choose(list_named(s, "cmb_job"), "JC1");
    click(s->show_button);
    EXPECT_EQ(box_named(s, "rp")->text(), "2");
    EXPECT_EQ(box_named(s, "op")->text(), "10");
    EXPECT_EQ(box_named(s, "mp")->text(), "15");
    EXPECT_EQ(panel(s), (QStringList{"137.50", "3.00", "14.00", "21.00", "176.00"}));
    EXPECT_EQ(logged("JC1"), QStringList{"2/10/15"}) << "the job card's own percentages, never a mix";

    clear_log();
    choose(list_named(s, "cmb_job"), "JC2");
    click(s->show_button);
    EXPECT_EQ(box_named(s, "mp")->text(), "5");
    EXPECT_EQ(logged("JC2"), QStringList{"1/4/5"});
    EXPECT_TRUE(logged("JC1").isEmpty());
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC1' AND rej_perc = 2 AND overhead_perc = 10 AND margin = 15"), 3);
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC2' AND rej_perc = 1 AND overhead_perc = 4 AND margin = 5"), 1);
}

// Adding a 1 x 12.5 fabric line makes the production cost 150. Then 2 % gives 3, 10 % gives 15,
// and 15 % is 22.5, which rounds to even 22. The total is 190, and it is stored on all four JC1
// lines.
TEST_F(CostPanel, NewLineTakesTheJobCardsPercentagesAndJobCardWithoutLinesShowsBlankBoxes)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    type_percentages(s, "2", "10", "15");

    choose(list_named(s, "cmb_grey"), "Denim 12oz");
    retype(box_named(s, "qty1"), "1");
    retype(box_named(s, "frate"), "12.5");
    click(s->fabric_lines.add_button);
    EXPECT_EQ(s->prod_cost->text(), "150.00");
    EXPECT_EQ(panel(s), (QStringList{"150.00", "3.00", "15.00", "22.00", "190.00"}));  // 22.5 -> 22
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC1' AND rej_perc = 2 AND overhead_perc = 10 AND margin = 15 "
                                 "AND prod_cost = 150 AND total_cost = 190"),
              4);

    // JC3 has no line, so no percentages of its own: the boxes are blank
    // (never JC1's 2 / 10 / 15) and nothing is stored.
    clear_log();
    choose(list_named(s, "cmb_job"), "JC3");
    press_by_key(s->show_button);
    EXPECT_EQ((QStringList{box_named(s, "rp")->text(), box_named(s, "op")->text(), box_named(s, "mp")->text()}), (QStringList{"", "", ""}));
    EXPECT_EQ(panel(s), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(count_rows("bomm_roll_up_log"), 0);

    // Its first line starts it with no percentages; JC1 keeps its own.
    choose(list_named(s, "cmb_acc"), "Zip 7in");
    retype(box_named(s, "qty2"), "2");
    retype(box_named(s, "trate"), "5");
    press_by_key(s->trim_lines.add_button);
    // The first line added to JC3 stores a roll-up with zero percentages, so the boxes now show
    // "0" instead of blank, while JC1's four lines keep 2/10/15.
    EXPECT_EQ((QStringList{box_named(s, "rp")->text(), box_named(s, "op")->text(), box_named(s, "mp")->text()}), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(panel(s), (QStringList{"10.00", "0.00", "0.00", "0.00", "10.00"}));
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC1' AND rej_perc = 2 AND overhead_perc = 10 AND margin = 15"), 4);
}
