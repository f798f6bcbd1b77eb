// The fabric and trims stock register screens, opened through the Inventory
// Reports menu: the item lists, Show, and the trims register's prints read
// back from the rendered report.

#include "stock_fixture.h"
#include "core/app/screen_host.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "stock/stock_register_fabric.h"
#include "stock/stock_register_trim.h"
#include "stock/Store_summary.h"

#include <QApplication>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace stock_test;

namespace {

// Reads a rendered report as UTF-8. A file that cannot be opened fails the test without stopping
// it and yields an empty string, so the checks on the printed text then fail instead of crashing.
QString read_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// Lists the entries of a combo in order, including the "< All Items > " entry at index 0, so a
// test can compare the whole list with one QStringList.
QStringList combo_entries(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Movements of two fabrics and two trims; master rows listed out of name order.
class StockRegisterScreens : public ErpTest {
protected:
    // The base setup runs first, then the report folder is pointed at the temporary directory so
    // that prints land where printed() reads them.
    void SetUp() override
    {
        ErpTest::SetUp();
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        // Inserted out of name order: Denim 12oz goes in before Cotton Twill, yet the item lists
        // the tests expect put Cotton Twill first.
        insert_fabric("Denim 12oz");
        insert_fabric("Cotton Twill");
        // A fabric here and a trim below with an empty name; none of the item lists the tests
        // expect holds an empty entry.
        insert_fabric("");
        insert_trim("Zip 7in");
        insert_trim("Button 4 Hole");
        insert_trim("");

        // Cotton Twill moves 100 in, 12.5 in, 112.75 out, so its balance ends at -0.25. Each stem
        // has tables of its own, so cut_iss can reuse tran_no 1.
        insert_document("grey_open", 1, "01/04/2017", "MAIN STORE", {{"Cotton Twill", "100", "JC1", "rack 4"}});
        // The fifth field, 14, is the line's net_qty; the register shows 12.5, the qty.
        insert_document("grey_rec", 2, "05/04/2017", "RK MILLS", {{"Cotton Twill", "12.5", "JC1", "roll 7", "14"}});
        insert_document("cut_iss", 1, "06/04/2017", "CUT MASTER", {{"Cotton Twill", "112.75", "JC2"}});
        insert_document("grey_open", 2, "01/04/2017", "MAIN STORE", {{"Denim 12oz", "7", "JC3", "bin 1"}});

        // The trims opening stock is lines with no master row; the trims register shows it as an
        // "OPENING BALANCE" row with no date or number. Button 4 Hole ends at 500 + 250 - 600 =
        // 150, and Zip 7in has only a receipt of 40.
        insert_lines("trim_open", 1, {{"Button 4 Hole", "500"}});
        insert_document("trim_rec", 4, "12/06/2017", "A1 TRIMS", {{"Button 4 Hole", "250", "J7"}});
        insert_document("trim_iss", 2, "15/06/2017", "EMBROIDERY UNIT", {{"Button 4 Hole", "600", "J7"}});
        insert_document("trim_rec", 5, "20/06/2017", "ZIPCO", {{"Zip 7in", "40", "J9"}});
    }
    // The report folder is cleared before the base teardown, since the QTemporaryDir member
    // deletes its directory when the fixture goes.
    void TearDown() override
    {
        set_report_output_folder({});
        ErpTest::TearDown();
    }

    // Uses EXPECT, not ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; each caller therefore asserts on the returned pointer itself.
    template <class S>
    S* open_register(const QString& menu, const QString& screen)
    {
        run_menu(menu);
        S* s = screen_as<S>(screen);
        EXPECT_NE(s, nullptr) << screen.toStdString() << " is not open";
        return s;
    }

    // The rendered trims register as plain text, one line per paragraph or table cell row.
    QString printed()
    {
        // Empty cells of the report become empty lines of the plain text, which is why the print
        // tests expect "" entries between figures.
        QTextDocument doc;
        doc.setHtml(read_file(QDir(out.path()).filePath("stock_regi.html")));
        return doc.toPlainText();
    }

    // Made when the fixture is constructed, before SetUp runs. Its path is the report folder for
    // the whole test.
    QTemporaryDir out;
};

} // namespace

// Before Show, the register frame, the two date boxes and their label are hidden. The dates still
// hold the period, 01/04/2017 to today, that a print heading shows.
TEST_F(StockRegisterScreens, FabricScreenOpensWithItsItemListAndNoGrid)
{
    auto* s = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Stock Register");
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Stock Register");
    EXPECT_EQ(control<QLabel>(s, "Label2")->text(), "PRODUCT");
    // The list holds the two named fabrics in name order after "< All Items > " (which keeps its
    // trailing space), and not the empty-named fabric.
    EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), (QStringList{"< All Items > ", "Cotton Twill", "Denim 12oz"}));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "< All Items > ");
    EXPECT_TRUE(control<ItemCombo>(s, "Combo1")->isEditable());
    EXPECT_EQ(control<QPushButton>(s, "Command1")->text(), "&Show");
    EXPECT_EQ(control<QPushButton>(s, "Command3")->text(), "E&xit");
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "tdate1")->text(), "01/04/2017");
    EXPECT_EQ(control<QLineEdit>(s, "tdate2")->text(), today_text());
    EXPECT_FALSE(control<QLineEdit>(s, "tdate1")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(s, "tdate2")->isVisible());
    EXPECT_FALSE(control<QLabel>(s, "Date1")->isVisible());
    EXPECT_EQ(s->findChild<QPushButton*>("Command4"), nullptr) << "the fabric register offers no print";
    EXPECT_EQ(s->findChild<QPushButton*>("Command5"), nullptr);
}

// Show of Cotton Twill gives a caption row, one row for each of its three movements, and a totals
// row.
TEST_F(StockRegisterScreens, FabricShowListsTheRegisterWithJobCardsAndTotals)
{
    auto* s = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Cotton Twill");
    click(control<QPushButton>(s, "Command1"));

    Grid* g = control<Grid>(s, "g");
    EXPECT_TRUE(control(s, "chg_frame")->isVisible());
    EXPECT_EQ(control<QGroupBox>(s, "chg_frame")->title(), "Stock Register");
    ASSERT_EQ(g->columnCount(), 14);
    ASSERT_EQ(g->rowCount(), 1 + 3 + 1);
    EXPECT_EQ(grid_row(g, 0, 0, 13), (QStringList{"Date", "Sno", "Particular", "Opening", "Inward", "Issue",
                                                  "Balance ", " ", "Job Card", "Remark", "", "", "", ""}));
    // The widths are in twips. Only columns 0 to 9 are checked, each to within
    // Grid::TWIPS_PER_PIXEL, so rounding to whole pixels does not fail the check.
    const QList<int> widths = {1500, 1200, 4500, 1200, 1200, 1200, 1200, 200, 1200, 2200};
    for (int c = 0; c < widths.size(); ++c)
        EXPECT_NEAR(g->width_twips(c), widths[c], Grid::TWIPS_PER_PIXEL) << "column " << c;
    // Particular is the document's party, and figures have four decimals. Balances run 100, then
    // 100 + 12.5 = 112.5, then 112.5 - 112.75 = -0.25; the receipt adds its qty 12.5, not its
    // net_qty 14.
    EXPECT_EQ(grid_row(g, 1, 0, 9), (QStringList{"01/04/2017", "1", "MAIN STORE", "100.0000", "", "", "100.0000", "",
                                                 "JC1", "rack 4"}));
    EXPECT_EQ(grid_row(g, 2, 0, 9), (QStringList{"05/04/2017", "2", "RK MILLS", "", "12.5000", "", "112.5000", "",
                                                 "JC1", "roll 7"}));
    EXPECT_EQ(grid_row(g, 3, 0, 9), (QStringList{"06/04/2017", "1", "CUT MASTER", "", "", "112.7500", "-0.2500", "",
                                                 "JC2", ""}));
    // The totals row holds 100 opening, 12.5 inward and 112.75 issue, and closes at 100 + 12.5 -
    // 112.75 = -0.25.
    EXPECT_EQ(grid_row(g, 4, 0, 13), (QStringList{"", "", "", "100.0000", "12.5000", "112.7500", "-0.2500", "", "", "",
                                                  "", "", "", ""}));
    // After Show, keyboard focus is on the grid.
    EXPECT_EQ(QApplication::focusWidget(), g);
}

TEST_F(StockRegisterScreens, TypedNameInOtherCaseShowsThatItemAndNothingOfTheLastRegisterStays)
{
    auto* s = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Cotton Twill");
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(control<Grid>(s, "g")->rowCount(), 5);

    // The typed text differs from the stored name in case and spacing, yet Show finds Denim 12oz's
    // single opening movement.
    type_into(control<ItemCombo>(s, "Combo1"), "  DENIM 12OZ ");
    click(control<QPushButton>(s, "Command1"));
    Grid* g = control<Grid>(s, "g");
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(grid_row(g, 1, 0, 9),
              (QStringList{"01/04/2017", "2", "MAIN STORE", "7.0000", "", "", "7.0000", "", "JC3", "bin 1"}));
    // Denim 12oz has no receipt or issue, so the totals row shows 0.0000 for them while the
    // movement row leaves those cells blank.
    EXPECT_EQ(grid_row(g, 2, 0, 9), (QStringList{"", "", "", "7.0000", "0.0000", "0.0000", "7.0000", "", "", ""}));
    // stock_register holds only the rows of the last Show, and they carry the item text exactly as
    // it was typed, spaces and capitals included.
    EXPECT_EQ(first_text("SELECT DISTINCT item FROM stock_register"), "  DENIM 12OZ ");
    // Typing has narrowed the list to the items that begin with the text.
    EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), (QStringList{"< All Items > ", "Denim 12oz"}))
        << "the list holds the items beginning with what is typed; a typed name is not added to it";

    // "< All Items > " lists no movement: the captions and the totals row.
    choose(control<ItemCombo>(s, "Combo1"), "< All Items > ");
    // The same Grid object g is refilled. "< All Items > " leaves only the caption row and a
    // totals row of zeros.
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(grid_row(g, 1, 0, 9), (QStringList{"", "", "", "0.0000", "0.0000", "0.0000", "0.0000", "", "", ""}));
}

// The item list never holds the whole item master: the first items by name,
// then those beginning with what is typed; an item past the first ones is
// found by typing and its register shown.
TEST_F(StockRegisterScreens, TheItemListHoldsTheFirstItemsThenThoseBeginningWithWhatIsTyped)
{
    // The numbers are padded to two digits, so name order and number order agree: Poplin 01 to 25
    // and Hook 01 to 25.
    for (int i = 1; i <= 25; ++i) {
        insert_fabric(QString("Poplin %1").arg(i, 2, 10, QChar('0')));
        insert_trim(QString("Hook %1").arg(i, 2, 10, QChar('0')));
    }
    // Only Poplin 24 has a movement. It lies past the first twenty entries, so it can be reached
    // only by typing.
    insert_document("grey_open", 3, "02/04/2017", "MAIN STORE", {{"Poplin 24", "30", "JC4", "rack 9"}});
    struct Case {
        const char* menu;
        const char* screen;
        QStringList first;  // the entries after "< All Items > ", the first ones
        const char* typed;
        QStringList matches;
    };
    // Builds names such as "Poplin 01" for every number from `from` to `to`, both ends included.
    const auto numbered = [](const QString& name, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString("%1 %2").arg(name).arg(i, 2, 10, QChar('0'));
        return out;
    };
    // Each first list holds twenty names: the two named fabrics plus Poplin 01–18, or Button 4
    // Hole plus Hook 01–19. Matching ignores case, and "poplin 2" matches Poplin 20–25 but not
    // Poplin 02.
    const Case cases[] = {
        {"mnustockregi", "stock_register_fabric", QStringList{"Cotton Twill", "Denim 12oz"} + numbered("Poplin", 1, 18),
         "poplin 2", numbered("Poplin", 20, 25)},
        {"mnustcoktrims", "stock_register_trim", QStringList{"Button 4 Hole"} + numbered("Hook", 1, 19), "HOOK 2",
         numbered("Hook", 20, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        run_menu(c.menu);
        // Both register types are reached through their common StockRegisterScreen base, so one
        // loop checks both.
        auto* s = dynamic_cast<StockRegisterScreen*>(find_screen(c.screen));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), QStringList{"< All Items > "} + c.first);
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "< All Items > ");
        type_into(control<ItemCombo>(s, "Combo1"), c.typed);
        EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), QStringList{"< All Items > "} + c.matches);
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), c.typed) << "the text typed stays as typed";
        // Each case starts with no screen open.
        close_all_screens();
    }

    // A fabric past the first twenty, found by typing, shows its register.
    auto* s = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(s, nullptr);
    // Typing first narrows the list, so that Poplin 24 is an entry choose can pick.
    type_into(control<ItemCombo>(s, "Combo1"), "Poplin 2");
    choose(control<ItemCombo>(s, "Combo1"), "Poplin 24");
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(control<Grid>(s, "g")->rowCount(), 3);
    EXPECT_EQ(grid_row(control<Grid>(s, "g"), 1, 0, 9),
              (QStringList{"02/04/2017", "3", "MAIN STORE", "30.0000", "", "", "30.0000", "", "JC4", "rack 9"}));
}

// Enter and a double-click on a row leave the grid at 5 rows with row 2 still RK MILLS. The
// stock_register table keeps the 3 rows of the last Show.
TEST_F(StockRegisterScreens, EnterAndDoubleClickOnTheGridChangeNothingAndExitCloses)
{
    auto* s = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Cotton Twill");
    click(control<QPushButton>(s, "Command1"));
    control<Grid>(s, "g")->select_row(2);
    press_key(control<Grid>(s, "g"), Qt::Key_Return);
    emit control<Grid>(s, "g")->double_clicked_row(2);
    EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 5);
    EXPECT_EQ(control<Grid>(s, "g")->text(2, 2), "RK MILLS");
    EXPECT_EQ(count_rows("stock_register"), 3);

    click(control<QPushButton>(s, "Command3"));
    // Pending events run before the screen is looked up, so the closed screen is no longer found.
    QApplication::processEvents();
    EXPECT_EQ(find_screen("stock_register_fabric"), nullptr);
}

// Before Show, Print All is visible and Print is hidden. Print carries a different mnemonic
// because Alt+P already belongs to Print All.
TEST_F(StockRegisterScreens, TrimsScreenListsTrimsAndOffersPrintAll)
{
    auto* s = open_register<stock_register_trim>("mnustcoktrims", "stock_register_trim");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Stock Register Trims");
    EXPECT_EQ(control<QLabel>(s, "Label2")->text(), "Accesories and Trim List");
    EXPECT_EQ(combo_entries(control<ItemCombo>(s, "Combo1")), (QStringList{"< All Items > ", "Button 4 Hole", "Zip 7in"}));
    EXPECT_EQ(s->print_all_button->text(), "&Print All");
    EXPECT_TRUE(s->print_all_button->isVisible());
    EXPECT_EQ(s->print_button->text(), "P&rint") << "Alt+P is Print All's";
    EXPECT_FALSE(s->print_button->isVisible()) << "Print sits in the hidden register frame";

    choose(control<ItemCombo>(s, "Combo1"), "Button 4 Hole");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_TRUE(s->print_button->isVisible());
    Grid* g = control<Grid>(s, "g");
    ASSERT_EQ(g->rowCount(), 5);
    // Unlike the fabric register, the trims register's caption row has no Job Card or Remark
    // captions.
    EXPECT_EQ(grid_row(g, 0, 0, 13), (QStringList{"Date", "Sno", "Particular", "Opening", "Inward", "Issue",
                                                  "Balance ", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grid_row(g, 1, 0, 6), (QStringList{"", "", "OPENING BALANCE", "500.0000", "", "", "500.0000"}));
    // Particular joins the party and the track code with no separator: "A1 TRIMS" + "J7". The
    // balance goes 500 + 250 = 750, then 750 - 600 = 150.
    EXPECT_EQ(grid_row(g, 2, 0, 6), (QStringList{"12/06/2017", "4", "A1 TRIMSJ7", "", "250.0000", "", "750.0000"}));
    EXPECT_EQ(grid_row(g, 3, 0, 6),
              (QStringList{"15/06/2017", "2", "EMBROIDERY UNITJ7", "", "", "600.0000", "150.0000"}));
    EXPECT_EQ(grid_row(g, 4, 0, 13), (QStringList{"", "", "", "500.0000", "250.0000", "600.0000", "150.0000", "", "", "",
                                                  "", "", "", ""}));
}

// Print All is clicked without a Show. The frame turns visible with its five grid rows all blank,
// while the report holds Button 4 Hole's register.
TEST_F(StockRegisterScreens, PrintAllBlanksTheGridAndPrintsTheRegisterUnderThePeriodHeading)
{
    auto* s = open_register<stock_register_trim>("mnustcoktrims", "stock_register_trim");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Button 4 Hole");
    click(s->print_all_button);

    Grid* g = control<Grid>(s, "g");
    EXPECT_TRUE(control(s, "chg_frame")->isVisible());
    ASSERT_EQ(g->rowCount(), 5) << "the grid keeps its rows";
    for (int r = 0; r < g->rowCount(); ++r)
        EXPECT_EQ(grid_row(g, r, 0, 13), QStringList(14, "")) << "row " << r;

    const QString text = printed();
    EXPECT_TRUE(text.contains("From 01/04/2017 to " + today_text())) << text.toStdString();
    EXPECT_TRUE(text.contains("Item: Button 4 Hole")) << text.toStdString();
    // In the printed text, each row's figures follow its Particular line, with empty cells as
    // empty lines. Figures are printed without trailing decimals: "500", not "500.0000".
    const QStringList lines = text.split('\n');
    const int opening = lines.indexOf("OPENING BALANCE");
    const int receipt = lines.indexOf("A1 TRIMSJ7");
    const int issue = lines.indexOf("EMBROIDERY UNITJ7");
    ASSERT_GE(opening, 0) << text.toStdString();
    EXPECT_GT(receipt, opening) << "movements in register order";
    EXPECT_GT(issue, receipt);
    // Each line ends with its running balance; the totals with the closing balance.
    EXPECT_EQ(lines.mid(opening, 6), (QStringList{"OPENING BALANCE", "", "500", "", "", "500"}))
        << text.toStdString();
    EXPECT_EQ(lines.mid(receipt, 6), (QStringList{"A1 TRIMSJ7", "", "", "250", "", "750"}));
    EXPECT_EQ(lines.mid(issue, 6), (QStringList{"EMBROIDERY UNITJ7", "", "", "", "600", "150"}));
    const int total = lines.indexOf("Total");
    ASSERT_GT(total, issue);
    EXPECT_EQ(lines.mid(total, 5), (QStringList{"Total", "500", "250", "600", "150"}));

    // A Show after Print All fills the blanked grid again.
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(g->text(1, 2), "OPENING BALANCE") << "a following Show fills the grid again";
}

// The register of Zip 7in is shown, then Button 4 Hole is chosen without a Show. Print follows the
// last Show, not the combo's current choice.
TEST_F(StockRegisterScreens, PrintPrintsTheLastShownRegisterWhateverIsChosenNow)
{
    auto* s = open_register<stock_register_trim>("mnustcoktrims", "stock_register_trim");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Zip 7in");
    click(control<QPushButton>(s, "Command1"));
    choose(control<ItemCombo>(s, "Combo1"), "Button 4 Hole");
    click(s->print_button);

    const QString text = printed();
    EXPECT_TRUE(text.contains("Item: Zip 7in")) << text.toStdString();
    EXPECT_TRUE(text.contains("ZIPCOJ9")) << text.toStdString();
    // Zip 7in has no trims opening line, so its print has no opening row.
    EXPECT_FALSE(text.contains("OPENING BALANCE"));
    EXPECT_TRUE(text.contains("From 01/04/2017 to " + today_text()));
    EXPECT_EQ(control<Grid>(s, "g")->text(1, 2), "ZIPCOJ9") << "Print leaves the grid as it is";
}

// Movements of four decimals: every figure the register and the summary show
// is what is stored, one number of decimals from the first row to the totals,
// and each column adds up by eye to its total and to the balance.
TEST_F(StockRegisterScreens, FourDecimalMovementsAddUpInEveryColumn)
{
    // Voile worked through: 10.0005 + 216.6 = 226.6005, then - 3.7344 = 222.8661, then - 1.2345 =
    // 221.6316; the issues total 4.9689. Numbers 3, 2 and 3 avoid those SetUp already used.
    insert_fabric("Voile");
    insert_document("grey_open", 3, "01/04/2017", "MAIN STORE", {{"Voile", "10.0005"}});
    insert_document("grey_rec", 3, "02/04/2017", "RK MILLS", {{"Voile", "216.6"}});
    insert_document("cut_iss", 2, "03/04/2017", "CUT MASTER", {{"Voile", "3.7344"}});
    insert_document("cut_iss", 3, "04/04/2017", "CUT MASTER", {{"Voile", "1.2345"}});

    // Ten-thousandths of a figure as shown: "" reads 0, "0.2500" 2500.
    const auto units = [](const QString& text) -> qint64 {
        if (text.isEmpty())
            return 0;
        const QStringList parts = text.split('.');
        EXPECT_EQ(parts.size(), 2) << text.toStdString();
        EXPECT_EQ(parts.value(1).size(), 4) << "four decimals: " << text.toStdString();
        const bool negative = text.startsWith('-');
        const qint64 whole = QString(parts[0]).remove('-').toLongLong();
        const qint64 value = whole * 10000 + parts.value(1).toLongLong();
        return negative ? -value : value;
    };

    auto* r = open_register<stock_register_fabric>("mnustockregi", "stock_register_fabric");
    ASSERT_NE(r, nullptr);
    choose(control<ItemCombo>(r, "Combo1"), "Voile");
    click(control<QPushButton>(r, "Command1"));
    Grid* g = control<Grid>(r, "g");
    ASSERT_EQ(g->rowCount(), 1 + 4 + 1);
    EXPECT_EQ(grid_row(g, 1, 3, 6), (QStringList{"10.0005", "", "", "10.0005"}));
    EXPECT_EQ(grid_row(g, 2, 3, 6), (QStringList{"", "216.6000", "", "226.6005"}));
    EXPECT_EQ(grid_row(g, 3, 3, 6), (QStringList{"", "", "3.7344", "222.8661"}));
    EXPECT_EQ(grid_row(g, 4, 3, 6), (QStringList{"", "", "1.2345", "221.6316"}));
    EXPECT_EQ(grid_row(g, 5, 3, 6), (QStringList{"10.0005", "216.6000", "4.9689", "221.6316"}));
    // Whole ten-thousandths keep every sum exact, with no rounding of fractions.
    qint64 balance = 0;
    for (int row = 1; row <= 4; ++row) {
        balance += units(g->text(row, 3)) + units(g->text(row, 4)) - units(g->text(row, 5));
        EXPECT_EQ(units(g->text(row, 6)), balance) << "row " << row;
    }
    // Columns 3 to 5 (opening, inward, issue) must each total exactly to the figure in row 5.
    for (int c = 3; c <= 5; ++c) {
        qint64 sum = 0;
        for (int row = 1; row <= 4; ++row)
            sum += units(g->text(row, c));
        EXPECT_EQ(units(g->text(5, c)), sum) << "column " << c;
    }
    // The register is closed before the summary is opened from its menu.
    close_all_screens();

    run_menu("mnustockSumm");
    auto* s = screen_as<Store_summary>("Store_summary");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "Combo1"), "Voile");
    click(control<QPushButton>(s, "Command1"));
    // Summary column numbers: opening, purchases, issue and balance. Column 3 holds the name with
    // a leading space.
    const int op = 7, pur = 8, issue = 9, bal = 15;
    ASSERT_EQ(control<Grid>(s, "g")->text(1, 3), " Voile");
    EXPECT_EQ(control<Grid>(s, "g")->text(1, op), "10.0005");
    EXPECT_EQ(control<Grid>(s, "g")->text(1, pur), "216.6000");
    EXPECT_EQ(control<Grid>(s, "g")->text(1, issue), "4.9689");
    EXPECT_EQ(control<Grid>(s, "g")->text(1, bal), "221.6316");
    EXPECT_EQ(units(control<Grid>(s, "g")->text(1, op)) + units(control<Grid>(s, "g")->text(1, pur)) - units(control<Grid>(s, "g")->text(1, issue)),
              units(control<Grid>(s, "g")->text(1, bal)));
    // With a single item, the totals row 2 repeats row 1 in every figure column.
    for (int c : {op, pur, issue, bal})
        EXPECT_EQ(control<Grid>(s, "g")->text(2, c), control<Grid>(s, "g")->text(1, c)) << "the totals of one item: column " << c;
}

// The screens keep the layout their users know: the item caption on the left
// of its box, Show and Exit (and the trims register's Print All between
// them) on a row of their own under it, the register frame on the left as
// wide as its grid, and the trims register's Print on the frame's right.
TEST_F(StockRegisterScreens, LayoutOfBothRegisters)
{
    // grid_width is the least pixel width expected of each grid. prints marks the trims register,
    // which has Print All (Command4) and Print (Command5).
    struct Case {
        const char* menu;
        const char* screen;
        const char* item;
        int grid_width;
        bool prints;
    };
    const Case cases[] = {
        {"mnustockregi", "stock_register_fabric", "Cotton Twill", 1080, false},
        {"mnustcoktrims", "stock_register_trim", "Button 4 Hole", 860, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        run_menu(c.menu);
        QWidget* s = find_screen(c.screen);
        ASSERT_NE(s, nullptr);
        // Pending layout events run before any geometry is read.
        QApplication::processEvents();
        // Maps a widget's rectangle into screen coordinates, so widgets with different parents can
        // be compared.
        const auto at = [s](QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
        const QRect caption = at(control(s, "Label2")), item = at(control(s, "Combo1"));
        const QRect show = at(control(s, "Command1")), exit = at(control(s, "Command3"));
        EXPECT_LE(caption.right(), item.left()) << "the caption on the left of its box";
        EXPECT_TRUE(caption.center().y() >= item.top() && caption.center().y() <= item.bottom());
        EXPECT_GT(show.top(), item.bottom()) << "Show and Exit on their own row under the item box";
        EXPECT_EQ(exit.top(), show.top());
        EXPECT_LT(show.left(), exit.left());
        EXPECT_LT(exit.right(), s->width() / 2) << "the buttons stand on the left";
        if (c.prints) {
            const QRect print_all = at(control(s, "Command4"));
            EXPECT_EQ(print_all.top(), show.top());
            EXPECT_TRUE(show.left() < print_all.left() && print_all.left() < exit.left()) << "between Show and Exit";
        }

        choose(control<ItemCombo>(s, "Combo1"), c.item);
        // Show is pressed from the keyboard this time, not clicked.
        press_by_key(control<QPushButton>(s, "Command1"));
        QApplication::processEvents();
        QWidget* frame = control(s, "chg_frame");
        ASSERT_TRUE(frame->isVisible());
        EXPECT_GE(control(s, "g")->width(), c.grid_width);
        EXPECT_LT(at(frame).left(), show.right()) << "the frame stands on the left";
        // On a wide window the frame keeps the width of its grid.
        s->setWindowState(Qt::WindowNoState);
        s->resize(c.grid_width + 1200, 900);
        QApplication::processEvents();
        ASSERT_EQ(s->width(), c.grid_width + 1200);
        // The window is 1200 pixels wider than the grid, yet the frame stays within 200 pixels of
        // the grid's width.
        EXPECT_LT(frame->width(), c.grid_width + 200) << "not across the screen";
        EXPECT_GT(at(frame).top(), show.bottom()) << "under the buttons";
        if (c.prints) {
            QWidget* print = control(s, "Command5");
            EXPECT_EQ(print->parentWidget(), frame);
            // Print's geometry is relative to the frame, its parent. Its right edge lies within
            // one button width of the frame's right edge, and its top is below the grid.
            EXPECT_GT(print->geometry().right(), frame->width() - print->width()) << "on the frame's right";
            EXPECT_GT(print->geometry().top(), control(s, "g")->geometry().bottom()) << "under the grid";
        }
        close_all_screens();
    }
}
