/*
 * Drives the style master screen end to end through the ErpTest fixture. Each test seeds the
 * category, buyer, brand and colour masters, and sometimes stored styles. It then opens the screen
 * from its menu, works its boxes, lists, grid and buttons, and checks the database rows, grid
 * cells, dialogs and picture folder. The StyleMaster fixture points the global picture directory
 * at a fresh folder before each test and looks up every control by name on the open screen, so its
 * helpers only work after open(). Parameterised suites turn tables of stop, refusal, unchosen-list
 * and sort cases into one test each, and dialogs are scripted before the click that raises them
 * and checked by verify after it.
 */
#include "core/print/excel.h"
#include "core/app/globals.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/style_fixture.h"
#include "support/screen_moves.h"
#include "support/workbooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

// The style master: lists, grid, add, edit, delete, sort, export and pictures.

namespace {

// Captions of the fourteen grid columns in order; the opening test checks grid row 0 against them,
// and the export tests expect them as cells A1 to N1.
const QStringList grid_captions = {"Sno",     "ID",  "Style No", "Category", "Buyer",    "Brand",      "Desc",
                                   "pty_code", "EAN", "HSN",      "Job Code", "GST %", "Image Link", "color"};

// Base fixture for every test here; the parameterised, export and picture fixtures derive from it,
// so they share the masters, the stored ids and the control lookups.
class StyleMaster : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // The picture directory is a global that outlives a test, so it is set again after the
        // base SetUp; this undoes the change FailedCopyIsReportedAndTheNameIsNotTaken makes to it.
        g_style_image_dir = "c:\\styles";
        // style_folder is the local folder fresh_drive_folder gives for that directory; tests
        // write pictures there and compare the screen's copies against it.
        style_folder = fresh_drive_folder(g_style_image_dir);
    }

    void TearDown() override
    {
        // Drops the insert trigger that one test creates, before the base teardown, so it never
        // outlives that test; IF EXISTS makes this a no-op for every other test.
        db_exec("DROP TRIGGER IF EXISTS sku_takes_jc1");
        ErpTest::TearDown();
    }

    // One row in each master, more where a test needs them.
    void insert_masters()
    {
        // The ids of both categories, both main buyers and both colours are kept for later checks;
        // the lists show each master sorted by name, so Alpha Wear comes before Blue Bird even
        // though it was inserted second.
        kurta = insert_name("sku_group", "Kurta");
        shirt = insert_name("sku_group", "Shirt");
        zed = insert_buyer("Zed Mart");
        acme = insert_buyer("Acme Retail");
        // Passing acme as the second argument files this row under Acme Retail; the buyer list
        // then holds only Acme Retail and Zed Mart, so such a row never becomes an entry.
        insert_buyer("Acme DC Pune", acme);  // a despatch location, no main buyer
        insert_name("brand", "Blue Bird");
        insert_name("brand", "Alpha Wear");
        red = insert_name("color", "Red");
        navy = insert_name("color", "Navy");
    }

    Screen* open()
    {
        // Opens the screen through its menu entry as a user would; a null screen is only reported
        // here, and each caller decides with its own ASSERT whether that stops the test.
        run_menu("mnusku");
        Screen* s = find_screen("skumaster");
        EXPECT_NE(s, nullptr);
        return s;
    }

    // Each helper finds the screen afresh by its name "skumaster" and then the control by its
    // object name, so none of them can be used before open().
    QLineEdit* box(const char* name) { return control<QLineEdit>(find_screen("skumaster"), name); }
    ItemCombo* list(const char* name) { return control<ItemCombo>(find_screen("skumaster"), name); }
    QPushButton* button(const char* name) { return control<QPushButton>(find_screen("skumaster"), name); }
    QLabel* label(const char* name) { return control<QLabel>(find_screen("skumaster"), name); }
    // The grid's object name is "g"; the tests read column 0 as the serial number, 1 as the id, 2
    // as the style number and 10 as the job code.
    Grid* grid() { return control<Grid>(find_screen("skumaster"), "g"); }

    // Replaces the text of the style number and job card boxes as given, blanks included, which
    // the blank and duplicate cases rely on.
    void type_style(const QString& name, const QString& job_card)
    {
        focus_on(box("my_name"));
        retype(box("my_name"), name);
        retype(box("track_code"), job_card);
    }

    // Chooses the style's category, buyer, brand and colour from their drop-downs.
    void choose_lists(const QString& category = "Kurta", const QString& buyer = "Acme Retail",
                      const QString& brand = "Alpha Wear", const QString& colour = "Navy")
    {
        // Chooses entries rather than typing them, so each list has a chosen index; the defaults
        // are all existing entries, and the colour Navy stores navy's id.
        screen_test::choose(list("cmb_categ"), category);
        screen_test::choose(list("cmb_buyer"), buyer);
        screen_test::choose(list("cmb_brand"), brand);
        screen_test::choose(list("cmb_color"), colour);
    }

    // What the four lists show: their texts, and whether each has an entry chosen.
    QStringList shown_lists()
    {
        // An unchosen list reads as its text plus " (none chosen)", so an empty unchosen list
        // shows only that suffix, and half-typed text shows as, for example, "Alpha Wear (none
        // chosen)".
        QStringList shown;
        for (const char* name : {"cmb_categ", "cmb_buyer", "cmb_brand", "cmb_color"})
            shown << list(name)->current_text() + (list(name)->chosen_index() >= 0 ? "" : " (none chosen)");
        return shown;
    }

    // A stored style of the masters' entries.
    int insert_style(const QString& name, const QString& job_card)
    {
        // Fills all four list columns and color_id with existing entries, so picking this style
        // and updating it passes the list checks unless a test clears one of them.
        return insert_sku({{"name", name},
                           {"track_code", job_card},
                           {"categ", "Kurta"},
                           {"buyer", "Acme Retail"},
                           {"brand", "Alpha Wear"},
                           {"color", "Navy"},
                           {"color_id", navy}});
    }

    QString style_folder;
    // Ids returned by insert_masters; they stay zero until it runs, and every test calls it first.
    int kurta = 0, shirt = 0, zed = 0, acme = 0, red = 0, navy = 0;
};

using screen_test::entries;

// ---------------------------------------------------------------- opening and the grid

TEST_F(StyleMaster, OpensWithTheFourListsAndEveryStyleInTheGrid)
{
    insert_masters();
    // Polo fills every column so that all fourteen cells of its row can be checked.
    const int polo = insert_sku({{"name", "Polo"},
                                 {"categ", "Shirt"},
                                 {"buyer", "Zed Mart"},
                                 {"brand", "Alpha Wear"},
                                 {"detail", "Pique polo"},
                                 {"pcode", "P-9"},
                                 {"eancode", "890123"},
                                 {"hsncode", "6105"},
                                 {"track_code", "JC1"},
                                 {"path1", "polo.jpg"},
                                 {"gst_p", 12.5},
                                 {"color", "Navy"},
                                 {"color_id", navy}});
    // Tee sets only its name, job card and GST, so its picture cell reads empty and a gst_p of 5
    // shows as "5" with no decimals; inserted after Polo, it gets the newer id.
    insert_sku({{"name", "Tee"}, {"track_code", "JC2"}, {"gst_p", 5}});

    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Sku Code");
    EXPECT_EQ(entries(list("cmb_categ")), (QStringList{"Kurta", "Shirt"}));
    EXPECT_EQ(entries(list("cmb_buyer")), (QStringList{"Acme Retail", "Zed Mart"}));
    EXPECT_EQ(entries(list("cmb_brand")), (QStringList{"Alpha Wear", "Blue Bird"}));
    EXPECT_EQ(entries(list("cmb_color")), (QStringList{"Navy", "Red"}));
    // Nothing is chosen for the user; the sort opens on its whole first choice.
    EXPECT_EQ(shown_lists(), (QStringList{" (none chosen)", " (none chosen)", " (none chosen)", " (none chosen)"}));
    EXPECT_EQ(entries(list("cmb_sort")), (QStringList{"ID", "Sku", "Job Card", "Buyer", "Brand", "Color"}));
    EXPECT_EQ(list("cmb_sort")->current_text(), "ID");
    // The button captions keep their leading blanks; DoubleClickOnAnEmptyRowPicksNothing compares
    // against the padded Save caption to tell an untouched button from the plain "&Save" it gets
    // back after an Update.
    EXPECT_EQ(button("Command1")->text(), "           &Save");
    EXPECT_EQ(button("Command7")->text(), "            &Export");
    EXPECT_EQ(button("Command2")->text(), "        E&xit");
    EXPECT_EQ(button("Command4")->text(), "Browse Image1");

    Grid* g = grid();
    EXPECT_EQ(g->rowCount(), 5);  // captions, two styles, two empty rows
    for (int c = 0; c < grid_captions.size(); ++c)
        EXPECT_EQ(g->text(0, c), grid_captions[c]);
    EXPECT_EQ(g->columnCount(), 14);
    // Widths are compared in twips with a tolerance of one pixel's worth of twips.
    EXPECT_NEAR(g->width_twips(1), 800, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(2), 2500, Grid::TWIPS_PER_PIXEL);
    // sorted by ID: the newest first
    const QStringList polo_row = {"2",      QString::number(polo), "Polo",   "Shirt", "Zed Mart",
                                  "Alpha Wear", "Pique polo",    "P-9",    "890123", "6105",
                                  "JC1",        "12.5",          "polo.jpg", "Navy"};
    // Under the ID sort Tee is row 1 and Polo row 2, so Polo's serial is "2"; its GST of 12.5 and
    // its picture name appear as stored.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(g->text(2, c), polo_row[c]) << "column " << c;
    EXPECT_EQ(g->text(1, 2), "Tee");
    EXPECT_EQ(g->text(1, 11), "5");
    EXPECT_EQ(g->text(1, 12), "");
    // Row 3 is the first of the two empty rows below the styles, so its id cell is empty.
    EXPECT_EQ(g->text(3, 1), "");
}

TEST_F(StyleMaster, WithoutStylesTheGridHoldsTheCaptionsAndOneEmptyRow)
{
    insert_masters();
    open();
    // With no style, the grid holds the caption row and a single empty row, while with styles it
    // holds two empty rows.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->text(0, 13), "color");
}

TEST_F(StyleMaster, GridIsNotCutAtAFixedNumberOfStyles)
{
    insert_masters();
    QStringList values;
    QVariantList codes;
    // Builds one INSERT with 1200 value tuples, each binding its own job card, JC1 to JC1200,
    // through the codes list.
    for (int i = 1; i <= 1200; ++i) {
        values << "('S', ?)";
        codes << QString("JC%1").arg(i);
    }
    db_exec("INSERT INTO sku (name, track_code) VALUES " + values.join(','), codes);
    open();
    // 1203 is the caption row, 1200 styles and two empty rows; the ID sort puts the newest,
    // JC1200, in row 1 and JC1 in row 1200.
    EXPECT_EQ(grid()->rowCount(), 1203);
    EXPECT_EQ(grid()->text(1, 10), "JC1200");
    EXPECT_EQ(grid()->text(1200, 10), "JC1");
}

// Each master list with no row stops the refresh with its message: the lists
// after it and the grid stay unloaded, until Refresh finds the master filled.
struct StopCase {
    // Short name of the master emptied for this case, also the table refilled afterwards.
    const char* table;
    // Title and text of the information message expected while the screen opens.
    const char* title;
    const char* text;
    int lists_loaded;  // categories, buyers, brands, colours: how many are filled
};

// gtest prints a parameter through PrintTo, so a failing case is named by its table and message.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << "no " << c.table << ": \"" << c.text << "\"";
}

class ListNotDefined : public StyleMaster, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ListNotDefined, StopsTheRefreshUntilTheMasterHasARow)
{
    const StopCase& c = GetParam();
    insert_masters();
    // Deletes every row of the case's master, so the refresh meets that list empty.
    db_exec("DELETE FROM " + table_name(c.table));
    // The buyer table is left holding only a row filed under another buyer, which is no list
    // entry, so the buyer stop must still fire.
    if (QString(c.table) == "buyer")
        insert_buyer("Only a DC", 99);  // a despatch location is no main buyer
    // A stored style that the stopped refresh must not show and the later Refresh must show in row
    // 1.
    insert_sku({{"name", "Polo"}, {"track_code", "JC1"}});

    // The message comes during opening, so it is expected before open().
    dialogs.expect_message(c.title, c.text, Icon::Information);
    Screen* s = open();
    ASSERT_NE(s, nullptr) << "the screen stays open";
    dialogs.verify();
    const char* lists[] = {"cmb_categ", "cmb_buyer", "cmb_brand", "cmb_color"};
    // List i is filled exactly when it comes before the stopping list; the brand case has
    // lists_loaded 2, so categories and buyers are filled while brands and colours stay empty.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list(lists[i])->count() > 0, i < c.lists_loaded) << lists[i];
    // At most the caption row: the grid is not filled while a list stops the refresh.
    EXPECT_LE(grid()->rowCount(), 1) << "the grid is not loaded";

    if (QString(c.table) == "buyer")
        insert_buyer("Zed Mart");
    else
        insert_name(c.table, "Filled");
    // Command3 is the Refresh button; with the master refilled, it must load all four lists and
    // the grid.
    click(button("Command3"));
    for (const char* l : lists)
        EXPECT_GT(list(l)->count(), 0) << l;
    EXPECT_EQ(grid()->text(1, 10), "JC1");
}

// One case per list, in the order the refresh loads them, so lists_loaded rises from 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ListNotDefined,
    ::testing::Values(StopCase{"sku_group", "Master", "No Group Master Defined", 0},
                      StopCase{"buyer", "Buyer Undefined", "No Buyer Defined", 1},
                      StopCase{"brand", "Brand Undefined", "No Brand Defined", 2},
                      StopCase{"color", "color Undefined", "No color Master Defined", 3}));

// ---------------------------------------------------------------- adding

TEST_F(StyleMaster, AddStoresTheBoxesAsTypedAndKeepsHsnGstAndPicture)
{
    insert_masters();
    open();
    // The blanks around the style number and the job card show which box is stored as typed and
    // which is trimmed.
    type_style(" Polo 1 ", "jc-7 ");
    // typed whole, each is its entry
    retype(list("cmb_categ"), "Shirt");
    retype(list("cmb_buyer"), "Zed Mart");
    retype(list("cmb_brand"), "Blue Bird");
    retype(list("cmb_color"), "Red");
    retype(box("desc"), "Pique polo");
    retype(box("pcode"), "P-9");
    retype(box("eancode"), "890123");
    retype(box("hsncode"), "6105");
    retype(box("GSTP"), "12.5");
    // Command1 is Save while no stored style is picked.
    click(button("Command1"));

    ASSERT_EQ(count_rows("sku"), 1);
    const auto row = db_first("SELECT * FROM sku");
    EXPECT_EQ(row->text("name"), " Polo 1 ");
    EXPECT_EQ(row->text("track_code"), "jc-7") << "a code is stored without blanks around it";
    EXPECT_EQ(row->text("categ"), "Shirt");
    EXPECT_EQ(row->text("buyer"), "Zed Mart");
    EXPECT_EQ(row->text("brand"), "Blue Bird");
    EXPECT_EQ(row->text("color"), "Red");
    EXPECT_EQ(row->integer("color_id"), red);
    EXPECT_EQ(row->text("detail"), "Pique polo");
    EXPECT_EQ(row->text("pcode"), "P-9");
    EXPECT_EQ(row->text("eancode"), "890123");
    EXPECT_EQ(row->text("hsncode"), "6105");
    EXPECT_EQ(row->decimal("gst_p").text(), "12.5");
    EXPECT_EQ(row->text("path1"), "");
    // A new style stores no rate: the four rates add up to zero.
    EXPECT_TRUE((row->decimal("cut_rate") + row->decimal("st_rate") + row->decimal("pr_rate") + row->decimal("pk_rate")).is_zero());

    // After Save the identifying boxes are emptied, but the HSN and GST boxes keep their values
    // for the next style.
    for (const char* emptied : {"my_name", "desc", "track_code", "pcode", "eancode"})
        EXPECT_EQ(box(emptied)->text(), "") << emptied;
    EXPECT_EQ(box("hsncode")->text(), "6105");
    EXPECT_EQ(box("GSTP")->text(), "12.5");
    EXPECT_EQ(shown_lists(), (QStringList{" (none chosen)", " (none chosen)", " (none chosen)", " (none chosen)"}))
        << "the next style's lists are chosen afresh";
    EXPECT_TRUE(box("my_name")->hasFocus());
    // The new style has the newest id, so the ID sort lists it in row 1.
    EXPECT_EQ(grid()->text(1, 10), "jc-7");

    // the same style number with another job card is a second style
    type_style(" Polo 1 ", "JC-8");
    choose_lists();
    click(button("Command1"));
    EXPECT_EQ(count_rows("sku", "name = ' Polo 1 '"), 2);
    // choose_lists defaults to the colour Navy, so the second style stores navy's id.
    EXPECT_EQ(first_text("SELECT color_id FROM sku WHERE track_code = 'JC-8'"), QString::number(navy));
}

// Only an empty style number is refused; one made of blanks is a style number
// like any other (the job card, by contrast, is tested trimmed).
TEST_F(StyleMaster, AStyleNumberOfBlanksPassesTheBlankTest)
{
    insert_masters();
    open();
    type_style("   ", "JC9");
    choose_lists();
    click(button("Command1"));
    EXPECT_TRUE(dialogs.seen().empty());
    // The style number is stored as three blanks, not trimmed.
    EXPECT_EQ(count_rows("sku", "name = '   ' AND track_code = 'JC9'"), 1);
}

// A colour no colour master holds has no id to store: it is refused, naming
// the box, and no style is stored.
TEST_F(StyleMaster, ColourTypedOutsideItsListIsRefused)
{
    insert_masters();
    open();
    type_style("Polo", "JC1");
    // Mauve is typed into the colour list rather than chosen, and no colour entry matches it.
    retype(list("cmb_color"), "Mauve");
    dialogs.expect_message("Invalid Color", "Color is not in the list", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 0);
    // The refusal puts the focus back on the colour list.
    EXPECT_EQ(QApplication::focusWidget(), list("cmb_color"));
}

struct RefusedCase {
    // Style number and job card typed into the boxes, blanks kept.
    const char* name;
    const char* job_card;
    bool duplicate;  // else blank
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << "name \"" << c.name << "\", job card \"" << c.job_card << "\"" << (c.duplicate ? " (another style's)" : " (blank)");
}

class AddRefused : public StyleMaster, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AddRefused, NothingIsStoredAndTheBoxesKeepTheirText)
{
    const RefusedCase& c = GetParam();
    insert_masters();
    // Tee holds JC1, the job card that the duplicate cases clash with.
    insert_sku({{"name", "Tee"}, {"track_code", "JC1"}});
    open();
    type_style(c.name, c.job_card);
    choose_lists();
    // The duplicate check ignores case and surrounding blanks, so "jc1" and "  Jc1 " both clash
    // with JC1.
    if (c.duplicate)
        dialogs.expect_message("Duplicate Entry", "Job Card/work  Entry Already Exist", Icon::Information);
    else
        dialogs.expect_message("Invalid Entry", "Sku/Style and Job Card No Code Cannot be Left Blank",
                               Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    // Only Tee is stored, and both boxes keep the refused text.
    EXPECT_EQ(count_rows("sku"), 1);
    EXPECT_EQ(box("my_name")->text(), c.name);
    EXPECT_EQ(box("track_code")->text(), c.job_card);
    // Only a duplicate is checked for moving the focus to the job card box.
    if (c.duplicate)
        EXPECT_TRUE(box("track_code")->hasFocus());
}

// Blank cases: an empty name, then job cards that are empty, three blanks and one blank; duplicate
// cases: JC1 in three spellings.
INSTANTIATE_TEST_SUITE_P(Table, AddRefused,
                         ::testing::Values(RefusedCase{"", "JC9", false}, RefusedCase{"Polo", "", false},
                                           RefusedCase{"Polo", "   ", false}, RefusedCase{"Polo", " ", false},
                                           RefusedCase{"Polo", "JC1", true}, RefusedCase{"Polo", "jc1", true},
                                           RefusedCase{"Polo", "  Jc1 ", true}));

TEST_F(StyleMaster, JobCardTakenByAnotherWorkstationMeanwhileIsADuplicateNotADatabaseError)
{
    insert_masters();
    insert_sku({{"name", "Tee"}, {"track_code", "JC1"}});
    open();
    // Between the screen's look and its insert the job card becomes taken.
    db_exec("CREATE TRIGGER sku_takes_jc1 BEFORE INSERT ON sku FOR EACH ROW SET NEW.track_code = ' jc1'");
    type_style("Polo", "JC9");
    choose_lists();
    dialogs.expect_message("Duplicate Entry", "Job Card/work  Entry Already Exist", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    // No second style is stored, and the typed JC9 stays in its box.
    EXPECT_EQ(count_rows("sku"), 1);
    EXPECT_EQ(box("track_code")->text(), "JC9");
}

// A style is of a category, a main buyer, a brand and a colour the user
// chose: Save (and Update) without one is refused naming its list, with the
// focus on it, and nothing is stored.
struct UnchosenCase {
    const char* left_out;  // the list not chosen
    // Name used in the expected title and text, such as "Invalid Brand" and "Choose the Brand".
    const char* caption;
    const char* column;    // where a style keeps it
};

void PrintTo(const UnchosenCase& c, std::ostream* os)
{
    *os << c.caption << " left unchosen";
}

class StyleListUnchosen : public StyleMaster, public ::testing::WithParamInterface<UnchosenCase> {};

TEST_P(StyleListUnchosen, SaveAndUpdateAreRefusedNamingTheList)
{
    const UnchosenCase& c = GetParam();
    insert_masters();
    const int tee = insert_style("Tee", "JC1");
    // Clears the case's column on the stored style, so picking it later leaves that list unchosen.
    db_exec(QString("UPDATE sku SET %1 = '' WHERE id = ?").arg(c.column), {tee});
    open();
    type_style("Polo", "JC2");
    choose_lists();
    // Retyping the chosen list as empty unchooses it while the other three stay chosen.
    focus_on(list(c.left_out));
    retype(list(c.left_out), "");
    const QString caption = c.caption;
    dialogs.expect_message("Invalid " + caption, "Choose the " + caption, Icon::Information);
    // Pressed by key rather than clicked, so Save is reached from the keyboard while the list
    // still holds the focus.
    press_by_key(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 1);
    EXPECT_EQ(QApplication::focusWidget(), list(c.left_out));

    // The stored style without it: its Update is refused the same way.
    double_click(grid(), grid_row_of(grid(), tee));
    // An index of -1 confirms that the cleared column left the list unchosen after the pick.
    EXPECT_EQ(list(c.left_out)->chosen_index(), -1);
    retype(box("desc"), "Plain tee");
    dialogs.expect_message("Invalid " + caption, "Choose the " + caption, Icon::Information);
    press_by_key(button("Command1"));
    dialogs.verify();
    // detail is still empty, so the refused Update stored none of the new description.
    EXPECT_EQ(first_text("SELECT detail FROM sku WHERE id = ?", {tee}), "");
    // The caption stays "&Update", so the screen is still editing Tee after the refusal.
    EXPECT_EQ(button("Command1")->text(), "&Update") << "still editing";
}

INSTANTIATE_TEST_SUITE_P(Table, StyleListUnchosen,
                         ::testing::Values(UnchosenCase{"cmb_categ", "Category", "categ"},
                                           UnchosenCase{"cmb_buyer", "Buyer", "buyer"},
                                           UnchosenCase{"cmb_brand", "Brand", "brand"},
                                           UnchosenCase{"cmb_color", "Color", "color"}));

// Refresh brings the entries the masters have now and changes no choice: an
// entry chosen stays chosen, text typed stays as typed, a list left empty
// stays empty.
TEST_F(StyleMaster, RefreshReloadsTheEntriesAndKeepsWhatIsChosen)
{
    insert_masters();
    open();
    screen_test::choose(list("cmb_buyer"), "Zed Mart");
    screen_test::choose(list("cmb_color"), "Red");
    focus_on(list("cmb_brand"));
    // "Alpha Wea" is the start of an entry but not a whole entry, so it must stay unchosen as
    // typed.
    retype(list("cmb_brand"), "Alpha Wea");  // half an entry
    insert_name("sku_group", "Dress");
    insert_buyer("Bluestone");
    insert_name("color", "Beige");
    // Red keeps its id under a new name, so the chosen colour must follow the id, not the text.
    db_exec("UPDATE color SET name = 'Red Rose' WHERE id = ?", {red});  // renamed meanwhile

    press_by_key(button("Command3"));
    EXPECT_EQ(entries(list("cmb_categ")), (QStringList{"Dress", "Kurta", "Shirt"}));
    EXPECT_EQ(entries(list("cmb_buyer")), (QStringList{"Acme Retail", "Bluestone", "Zed Mart"}));
    EXPECT_EQ(entries(list("cmb_color")), (QStringList{"Beige", "Navy", "Red Rose"}));
    // The category, never chosen, stays unchosen even though Dress now sorts first; the brand
    // keeps its half text unchosen; the colour shows its new name.
    EXPECT_EQ(shown_lists(), (QStringList{" (none chosen)", "Zed Mart", "Alpha Wea (none chosen)", "Red Rose"}));
    EXPECT_EQ(list("cmb_buyer")->current_id(), zed);
    EXPECT_EQ(list("cmb_color")->current_id(), red);
}

// A job card opened from the grid, then Refresh, then Update: the style keeps
// its own buyer, category, brand and colour, none of them the lists' first.
TEST_F(StyleMaster, OpenedJobCardRefreshedAndUpdatedKeepsItsOwnNames)
{
    insert_masters();
    // Each list value here differs from the first entry of its list (Kurta, Acme Retail, Alpha
    // Wear, Navy), so an Update that fell back to first entries would show in the stored row.
    const int polo = insert_sku({{"name", "Polo"},
                                 {"track_code", "JC-04020"},
                                 {"categ", "Shirt"},
                                 {"buyer", "Zed Mart"},
                                 {"brand", "Blue Bird"},
                                 {"color", "Red"},
                                 {"color_id", red}});
    open();
    double_click(grid(), grid_row_of(grid(), polo));
    press_by_key(button("Command3"));
    EXPECT_EQ(shown_lists(), (QStringList{"Shirt", "Zed Mart", "Blue Bird", "Red"}));
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    press_by_key(button("Command1"));
    dialogs.verify();
    // CONCAT_WS joins the five columns with '/', so a single comparison covers them all.
    EXPECT_EQ(first_text("SELECT CONCAT_WS('/', categ, buyer, brand, color, color_id) FROM sku WHERE id = ?", {polo}),
              "Shirt/Zed Mart/Blue Bird/Red/" + QString::number(red));
}

// ---------------------------------------------------------------- editing

TEST_F(StyleMaster, PickFillsTheBoxesAndUpdateStoresAndEmptiesThem)
{
    insert_masters();
    // A 40x30 picture in the folder that the pick can show by its stored name.
    write_picture(style_folder + "/polo.jpg", 40, 30);
    // The stored category "shirt " and colour "RED" differ from their entries in case or blanks,
    // the brand names no entry, and cut_rate is set to see that Update leaves it alone.
    const int polo = insert_sku({{"name", "Polo"},
                                 {"categ", "shirt "},
                                 {"buyer", "Zed Mart"},
                                 {"brand", "Gone Brand"},
                                 {"detail", "Pique polo"},
                                 {"pcode", "P-9"},
                                 {"eancode", "890123"},
                                 {"hsncode", "6105"},
                                 {"track_code", "JC1"},
                                 {"path1", "polo.jpg"},
                                 {"gst_p", 12},
                                 {"color", "RED"},
                                 {"color_id", red},
                                 {"cut_rate", 4.5}});
    open();
    focus_on(list("cmb_brand"));
    // A brand typed before the pick must be replaced by the picked style's own brand.
    retype(list("cmb_brand"), "Alpha Wear");
    // Row 1 is the only style.
    double_click(grid(), 1);

    EXPECT_EQ(button("Command1")->text(), "&Update");
    EXPECT_EQ(box("my_name")->text(), "Polo");
    EXPECT_EQ(box("desc")->text(), "Pique polo");
    EXPECT_EQ(box("pcode")->text(), "P-9");
    EXPECT_EQ(box("eancode")->text(), "890123");
    EXPECT_EQ(box("hsncode")->text(), "6105");
    EXPECT_EQ(box("track_code")->text(), "JC1");
    EXPECT_EQ(box("GSTP")->text(), "12");
    EXPECT_EQ(label("path1")->text(), "polo.jpg");
    // The stored style's own names; a brand no longer listed shows as stored, chosen by nobody.
    EXPECT_EQ(shown_lists(), (QStringList{"Shirt", "Zed Mart", "Gone Brand (none chosen)", "Red"}));
    EXPECT_EQ(list("cmb_color")->current_id(), red);
    EXPECT_EQ(shown_picture(label("Image1")), QSize(40, 30));

    retype(box("my_name"), "Polo Neo");
    retype(box("track_code"), "jc1");  // its own job card in other letters
    retype(box("GSTP"), "18");
    // Typing an entry's whole text counts as choosing it: the update stores navy's id.
    retype(list("cmb_color"), "Navy");
    // Update refuses what Save refuses: a brand that is no entry.
    dialogs.expect_message("Invalid Brand", "Brand is not in the list", Icon::Information);
    press_by_key(button("Command1"));
    dialogs.verify();
    // The refused Update changed neither the name nor the brand.
    EXPECT_EQ(first_text("SELECT CONCAT(name, '/', brand) FROM sku WHERE id = ?", {polo}), "Polo/Gone Brand");
    EXPECT_EQ(QApplication::focusWidget(), list("cmb_brand"));
    screen_test::choose(list("cmb_brand"), "Blue Bird");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    press_by_key(button("Command1"));
    dialogs.verify();

    ASSERT_EQ(count_rows("sku"), 1);
    const auto row = db_first("SELECT * FROM sku WHERE id = ?", {polo});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("name"), "Polo Neo");
    EXPECT_EQ(row->text("track_code"), "jc1");
    // The category is stored as the entry's text "Shirt", not the "shirt " it was picked with.
    EXPECT_EQ(row->text("categ"), "Shirt");
    EXPECT_EQ(row->text("brand"), "Blue Bird");
    EXPECT_EQ(row->text("color"), "Navy");
    EXPECT_EQ(row->integer("color_id"), navy);
    EXPECT_EQ(row->decimal("gst_p").text(), "18");
    EXPECT_EQ(row->text("path1"), "polo.jpg");
    EXPECT_EQ(row->decimal("cut_rate").text(), "4.5") << "the rates are not the style master's";

    // After an Update the caption is "&Save" without the padding of the opening caption.
    EXPECT_EQ(button("Command1")->text(), "&Save");
    // Unlike after Save, the HSN box is emptied as well; only GST and the picture stay.
    for (const char* emptied : {"my_name", "desc", "pcode", "eancode", "hsncode", "track_code"})
        EXPECT_EQ(box(emptied)->text(), "") << emptied;
    EXPECT_EQ(box("GSTP")->text(), "18");
    EXPECT_EQ(label("path1")->text(), "polo.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize(40, 30));
    EXPECT_EQ(shown_lists(), (QStringList{" (none chosen)", " (none chosen)", " (none chosen)", " (none chosen)"}));
    EXPECT_TRUE(box("my_name")->hasFocus());
    EXPECT_EQ(grid()->text(1, 2), "Polo Neo");

    // back in new mode: the next Save adds a style
    type_style("Tee", "JC2");
    choose_lists();
    click(button("Command1"));
    EXPECT_EQ(count_rows("sku"), 2);
}

TEST_F(StyleMaster, EditRefusesTheJobCardOfAnotherStyle)
{
    insert_masters();
    insert_style("Tee", "JC1");
    const int polo = insert_style("Polo", "JC2");
    open();
    // The grid holds the focus when the row is double-clicked, as a user's click would leave it.
    focus_on(grid());
    double_click(grid(), grid_row_of(grid(), polo));
    // The blanks and lower case still make this Tee's JC1, not Polo's own JC2.
    retype(box("track_code"), " jc1 ");
    dialogs.expect_message("Duplicate Entry", "Job Card/work  Entry Already Exist", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT track_code FROM sku WHERE id = ?", {polo}), "JC2");
    EXPECT_EQ(button("Command1")->text(), "&Update") << "still editing";
    EXPECT_TRUE(box("track_code")->hasFocus());

    // An emptied job card is refused while editing just as it is when adding, and the stored JC2
    // stays.
    retype(box("track_code"), "");
    dialogs.expect_message("Invalid Entry", "Sku/Style and Job Card No Code Cannot be Left Blank",
                           Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT track_code FROM sku WHERE id = ?", {polo}), "JC2");

    // A free job card finally passes, and Update stores it.
    retype(box("track_code"), "JC3");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(button("Command1"));
    EXPECT_EQ(first_text("SELECT track_code FROM sku WHERE id = ?", {polo}), "JC3");
}

TEST_F(StyleMaster, UpdateOfAStyleDeletedMeanwhileSaysSoAndAddsNothing)
{
    insert_masters();
    const int polo = insert_style("Polo", "JC1");
    open();
    double_click(grid(), 1);
    db_exec("DELETE FROM sku WHERE id = ?", {polo});  // by another workstation
    retype(box("my_name"), "Polo Neo");
    // The Update finds no row for the picked id and reports that instead of adding one.
    dialogs.expect_message("Update Failed", "Entry no longer exists", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 0);
    // The screen drops back to new mode, keeping the typed name and the picked lists, and reloads
    // a grid with no styles: the caption row and one empty row.
    EXPECT_EQ(button("Command1")->text(), "&Save");
    EXPECT_EQ(box("my_name")->text(), "Polo Neo") << "what was typed stays";
    EXPECT_EQ(shown_lists(), (QStringList{"Kurta", "Acme Retail", "Alpha Wear", "Navy"}));
    EXPECT_EQ(grid()->rowCount(), 2);

    click(button("Command1"));  // now adds it as a new style
    EXPECT_EQ(count_rows("sku", "name = 'Polo Neo' AND track_code = 'JC1'"), 1);
}

TEST_F(StyleMaster, DoubleClickOnAnEmptyRowPicksNothing)
{
    insert_masters();
    insert_sku({{"name", "Polo"}, {"track_code", "JC1"}});
    open();
    type_style("Tee", "JC2");
    choose_lists();
    // Rows 2 and 3 are the empty rows under the single style; double-clicking them must leave the
    // typed Tee and new mode untouched.
    double_click(grid(), 2);
    double_click(grid(), 3);
    // The padded caption shows the button was never switched to Update.
    EXPECT_EQ(button("Command1")->text(), "           &Save");
    EXPECT_EQ(box("my_name")->text(), "Tee");
    click(button("Command1"));
    EXPECT_EQ(count_rows("sku"), 2);
}

// ---------------------------------------------------------------- deleting

TEST_F(StyleMaster, DeleteKeyDeletesTheRowAfterYes)
{
    insert_masters();
    const int tee = insert_sku({{"name", "Tee"}, {"track_code", "JC1"}});
    const int polo = insert_sku({{"name", "Polo"}, {"track_code", "JC2"}});
    open();
    Grid* g = grid();
    focus_on(g);

    // Rows are found by id, since the ID sort order decides where Tee sits.
    g->select_row(grid_row_of(g, tee));
    dialogs.answer_no("Confirm Deletion", "Sure want to delete this entry");
    // The Delete key on the focused grid asks first; answering No leaves both rows.
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 2);

    g->select_row(grid_row_of(g, tee));
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 1);
    EXPECT_EQ(count_rows("sku", "id = ?", {polo}), 1);
    EXPECT_EQ(grid_column(g, 2), QStringList{"Polo"});
    // One style remains: the caption row, its row and two empty rows.
    EXPECT_EQ(g->rowCount(), 4);

    // After the delete, row 2 is empty; Yes there deletes no row.
    g->select_row(2);  // an empty row
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("sku"), 1);
}

// ---------------------------------------------------------------- sorting

struct SortCase {
    const char* choice;
    // Places of insertion, 1 to 4, in the order the grid must list them.
    QList<int> order;  // the styles by their place of insertion, 1 to 4
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << "sort by " << c.choice;
}

class StyleSort : public StyleMaster, public ::testing::WithParamInterface<SortCase> {};

TEST_P(StyleSort, RefreshListsTheStylesInTheChosenOrder)
{
    insert_masters();
    QList<int> ids;
    // Each style ranks differently in every sorted field, so every choice gives a distinct order;
    // only the text columns are set, not the ids from the masters.
    ids << insert_sku({{"name", "Delta"}, {"track_code", "JC-B"}, {"buyer", "Mart C"}, {"brand", "Br A"}, {"color", "Col D"}});
    ids << insert_sku({{"name", "Alpha"}, {"track_code", "JC-D"}, {"buyer", "Mart A"}, {"brand", "Br C"}, {"color", "Col B"}});
    ids << insert_sku({{"name", "Charlie"}, {"track_code", "JC-A"}, {"buyer", "Mart D"}, {"brand", "Br B"}, {"color", "Col A"}});
    ids << insert_sku({{"name", "Bravo"}, {"track_code", "JC-C"}, {"buyer", "Mart B"}, {"brand", "Br D"}, {"color", "Col C"}});
    open();
    // Choosing a sort does not reorder the grid by itself; Refresh lists the styles in it.
    screen_test::choose(list("cmb_sort"), GetParam().choice);
    click(button("Command3"));
    QStringList expected;
    for (int place : GetParam().order)
        expected << QString::number(ids[place - 1]);
    EXPECT_EQ(grid_column(grid(), 1), expected);
    // Serial numbers run from 1 to 4 whatever the order.
    EXPECT_EQ(grid_column(grid(), 0), (QStringList{"1", "2", "3", "4"}));
}

// For example, Sku gives Alpha (2), Bravo (4), Charlie (3), Delta (1), so {2,4,3,1}; ID lists the
// newest first, so {4,3,2,1}.
INSTANTIATE_TEST_SUITE_P(Table, StyleSort,
                         ::testing::Values(SortCase{"ID", {4, 3, 2, 1}}, SortCase{"Sku", {2, 4, 3, 1}},
                                           SortCase{"Job Card", {3, 1, 4, 2}}, SortCase{"Buyer", {2, 4, 1, 3}},
                                           SortCase{"Brand", {1, 3, 2, 4}}, SortCase{"Color", {3, 2, 4, 1}}));

// The sort list takes only its entries: letters that begin none leave the
// order chosen, and Refresh lists in it.
TEST_F(StyleMaster, SortListTakesOnlyItsEntries)
{
    insert_masters();
    const int tee = insert_sku({{"name", "Tee"}, {"track_code", "JC1"}});
    const int polo = insert_sku({{"name", "Polo"}, {"track_code", "JC2"}});
    open();
    ItemCombo* sort = list("cmb_sort");
    screen_test::choose(sort, "Sku");
    // None of these three texts begins any sort entry.
    for (const char* typed : {"Junk", "name; DROP TABLE sku", "r"}) {
        SCOPED_TRACE(typed);
        focus_on(sort);
        type_text(sort, typed);
        // The list stays on Sku with index 1 and is not editable, so typing cannot put free text
        // into the sort.
        EXPECT_EQ(sort->currentText(), "Sku");
        EXPECT_EQ(sort->chosen_index(), 1);
        EXPECT_FALSE(sort->isEditable());
        click(button("Command3"));
        // The Sku order puts Polo before Tee, and the table still holds both rows.
        EXPECT_EQ(grid_column(grid(), 1), (QStringList{QString::number(polo), QString::number(tee)}));
        EXPECT_EQ(count_rows("sku"), 2);
    }
}

// ---------------------------------------------------------------- export

class StyleExport : public StyleMaster {
protected:
    // Collects the paths of the workbooks the export writes during the test.
    CapturedWorkbooks workbooks;
};

TEST_F(StyleExport, ExportWritesEveryCellOfTheGrid)
{
    insert_masters();
    const int polo = insert_sku({{"name", "Polo"},
                                 {"categ", "Shirt"},
                                 {"buyer", "Zed Mart"},
                                 {"brand", "Alpha Wear"},
                                 {"detail", "Pique"},
                                 {"pcode", "P-9"},
                                 {"eancode", "0890"},
                                 {"hsncode", "6105"},
                                 {"track_code", "JC1"},
                                 {"path1", "polo.jpg"},
                                 {"gst_p", 12.5},
                                 {"color", "Navy"}});
    open();
    // Command7 is Export; exactly one workbook must be written.
    click(button("Command7"));
    ASSERT_EQ(workbooks.paths().size(), 1u);
    QJsonObject expected;
    // Column letters A to N for the fourteen grid columns; row 1 holds the captions and row 2 the
    // single style.
    const char* columns = "ABCDEFGHIJKLMN";
    for (int c = 0; c < 14; ++c)
        expected[QString(columns[c]) + "1"] = grid_captions[c];
    const QStringList row = {"1",        QString::number(polo), "Polo", "Shirt", "Zed Mart", "Alpha Wear", "Pique",
                             "P-9",      "0890",                "6105", "JC1",   "12.5",     "polo.jpg",   "Navy"};
    for (int c = 0; c < 14; ++c)
        expected[QString(columns[c]) + "2"] = row[c];
    // Object equality means no other cell was written, and "0890" keeps its leading zero as text.
    EXPECT_EQ(read_workbook(workbooks.paths()[0]), expected);
}

TEST_F(StyleExport, ExportOfNoStylesWritesTheCaptions)
{
    insert_masters();
    open();
    click(button("Command7"));
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    // Exactly the fourteen caption cells: the grid's empty row adds none.
    EXPECT_EQ(cells.size(), 14);
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["N1"].toString(), "color");
}

// ---------------------------------------------------------------- pictures

class StylePicture : public StyleMaster {
protected:
    // Scratch folder for pictures the open-file dialog hands to the screen.
    QTemporaryDir chosen_dir;
    QString chosen(const QString& name, int width, int height)
    {
        // Writes a picture of the given size into the scratch folder and returns its path.
        return write_picture(chosen_dir.filePath(name), width, height);
    }
    static QByteArray content(const QString& path)
    {
        // Reads a file's bytes, or gives an empty array when it cannot be opened, so a missing
        // copy compares unequal to a real picture.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Browse with `source` chosen: the copy is refused, the error names why.
    void browse_refused(const QString& source, const QString& why)
    {
        // Scripts the open-file dialog to return source, then expects the error message that the
        // copy raises.
        dialogs.expect_open_file("Select Image file", source);
        dialogs.expect_message("Picture", "Picture could not be copied: " + why, Icon::Error);
        click(button("Command4"));
        dialogs.verify();
    }
};

TEST_F(StylePicture, BrowseCopiesThePictureUnderItsCutNameShowsItAndSaveStoresIt)
{
    insert_masters();
    open();
    const QString source = chosen("summer_collection_polo_front_view.jpg", 64, 48);  // 37 characters
    dialogs.expect_open_file("Select Image file", source);
    click(button("Command4"));
    dialogs.verify();

    // The base name is cut to its first 26 characters, summer_collection_polo_fro, and ".jpg" is
    // kept: 26 + 4 = 30.
    const QString stored = "summer_collection_polo_fro.jpg";
    ASSERT_EQ(stored.size(), 30);
    EXPECT_EQ(label("path1")->text(), stored);
    // The copy in the folder holds the chosen file's bytes.
    EXPECT_EQ(content(style_folder + "/" + stored), content(source));
    EXPECT_EQ(shown_picture(label("Image1")), QSize(64, 48));

    type_style("Polo", "JC1");
    choose_lists();
    click(button("Command1"));
    EXPECT_EQ(first_text("SELECT path1 FROM sku"), stored);
    EXPECT_EQ(label("path1")->text(), stored) << "the picture stays for the next style";
    EXPECT_EQ(shown_picture(label("Image1")), QSize(64, 48));

    // a short name is kept whole; a cancelled choice changes nothing
    const QString tee = chosen("tee.jpg", 20, 10);
    dialogs.expect_open_file("Select Image file", tee);
    click(button("Command4"));
    EXPECT_EQ(label("path1")->text(), "tee.jpg");
    dialogs.expect_open_file("Select Image file", "");
    click(button("Command4"));
    dialogs.verify();
    EXPECT_EQ(label("path1")->text(), "tee.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize(20, 10));
}

// The picture folder is shared by every company of the workstation and by
// every style naming a picture: a picture already there is never replaced.
// The same picture chosen again is taken as it is; another picture under a
// name that is taken is refused, told, and the label keeps its name.
TEST_F(StylePicture, APictureAlreadyInTheFolderIsTakenAsItIsAndNeverReplaced)
{
    insert_masters();
    open();
    // polo.jpg is written straight into the folder and then chosen from there, so the source and
    // the target are the same file.
    const QString inside = write_picture(style_folder + "/polo.jpg", 30, 30);
    const QByteArray before = content(inside);
    dialogs.expect_open_file("Select Image file", inside);
    click(button("Command4"));
    dialogs.verify();
    EXPECT_EQ(content(inside), before) << "copying a file onto itself must not lose it";
    EXPECT_EQ(label("path1")->text(), "polo.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize(30, 30));

    // A file with identical bytes under the same name elsewhere is taken as the picture already in
    // the folder.
    const QString same = chosen("polo.jpg", 30, 30);
    ASSERT_EQ(content(same), before);
    dialogs.expect_open_file("Select Image file", same);
    click(button("Command4"));
    dialogs.verify();
    EXPECT_EQ(label("path1")->text(), "polo.jpg");

    // tee.jpg is taken first, so the refusal can show the label keeping it; the 50x20 polo.jpg has
    // other bytes under a name that is taken.
    const QString tee = chosen("tee.jpg", 10, 10);
    dialogs.expect_open_file("Select Image file", tee);
    click(button("Command4"));
    browse_refused(chosen("polo.jpg", 50, 20),
                   style_folder + "/polo.jpg already holds another picture, which other styles may show; nothing was "
                                  "copied. Rename the picture file and choose it again");
    EXPECT_EQ(content(inside), before) << "another company's or style's picture stays";
    EXPECT_EQ(label("path1")->text(), "tee.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize(10, 10));
}

// A picture named in Tamil is cut to 30 characters at whole letters, its
// ending kept.
TEST_F(StylePicture, APictureNamedInTamilIsCutAtWholeLettersWithItsEnding)
{
    insert_masters();
    open();
    const QString source = chosen("கோடை சட்டை முன் பக்கம் படம் ஒன்று.jpg", 24, 24);
    dialogs.expect_open_file("Select Image file", source);
    click(button("Command4"));
    dialogs.verify();
    const QString stored = "கோடை சட்டை முன் பக்கம் பட.jpg";  // 26 + 4 code points
    // The label and the stored copy both use the cut name.
    EXPECT_EQ(label("path1")->text(), stored);
    EXPECT_EQ(content(style_folder + "/" + stored), content(source));
}

// A picture is read at the path the system gives: on Linux "\\" is a letter
// of a file name, so "..\\..\\front.jpg" is that very file, not one two
// folders up. The folder keeps it under its base name.
TEST_F(StylePicture, APictureNamedWithABackslashIsReadFromItsOwnPath)
{
    insert_masters();
    open();
    ASSERT_TRUE(QDir().mkpath(chosen_dir.filePath("a/b")));
    // On Linux this creates, inside a/b, a file whose name contains the backslashes.
    const QString own = chosen("a/b/..\\..\\front.jpg", 20, 10);
    chosen("front.jpg", 70, 70);  // another picture two folders up
    dialogs.expect_open_file("Select Image file", own);
    click(button("Command4"));
    dialogs.verify();
    // The label shows front.jpg, while the copy holds the 20x10 file's bytes, not those of the
    // 70x70 picture two folders up.
    EXPECT_EQ(label("path1")->text(), "front.jpg");
    EXPECT_EQ(content(style_folder + "/front.jpg"), content(own));
    EXPECT_EQ(shown_picture(label("Image1")), QSize(20, 10));
}

TEST_F(StylePicture, PickShowsTheStylesPictureAndClearsTheBoxWhenItHasNone)
{
    insert_masters();
    write_picture(style_folder + "/polo.jpg", 40, 30);
    const int polo = insert_sku({{"name", "Polo"}, {"track_code", "JC1"}, {"path1", "polo.jpg"}});
    const int lost = insert_sku({{"name", "Lost"}, {"track_code", "JC2"}, {"path1", "lost.jpg"}});
    const int none = insert_sku({{"name", "None"}, {"track_code", "JC3"}});
    const int outside = insert_sku({{"name", "Out"}, {"track_code", "JC4"}, {"path1", "..\\polo.jpg"}});
    // A 70x70 picture where ..\polo.jpg would lead from the folder.
    write_picture(resolve_path("c:\\polo.jpg"), 70, 70);  // outside the folder
    open();
    Grid* g = grid();

    double_click(g, grid_row_of(g, polo));
    EXPECT_EQ(shown_picture(label("Image1")), QSize(40, 30));
    double_click(g, grid_row_of(g, lost));
    EXPECT_EQ(label("path1")->text(), "lost.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize()) << "the missing file clears the box";
    double_click(g, grid_row_of(g, polo));
    // Polo is picked in between, so None's empty result shows the picture being cleared rather
    // than left empty.
    double_click(g, grid_row_of(g, none));
    EXPECT_EQ(label("path1")->text(), "");
    EXPECT_EQ(shown_picture(label("Image1")), QSize());
    double_click(g, grid_row_of(g, outside));
    // The 40x30 size means the folder's own polo.jpg was shown, not the 70x70 picture above the
    // folder.
    EXPECT_EQ(shown_picture(label("Image1")), QSize(40, 30)) << "a stored name only reaches the folder's own files";
}

// A picture is read only as a file of the folder itself: a link placed in
// the folder, leading out of it or to another picture in it, shows nothing.
TEST_F(StylePicture, APictureThatIsALinkIsNotShown)
{
    insert_masters();
    QTemporaryDir outside_dir;
    const QString outside = write_picture(outside_dir.filePath("secret.jpg"), 70, 70);
    write_picture(style_folder + "/polo.jpg", 40, 30);
    // out.jpg in the folder links to a picture outside it; again.jpg links to polo.jpg inside it.
    ASSERT_TRUE(QFile::link(outside, style_folder + "/out.jpg"));
    ASSERT_TRUE(QFile::link(style_folder + "/polo.jpg", style_folder + "/again.jpg"));
    const int polo = insert_sku({{"name", "Polo"}, {"track_code", "JC1"}, {"path1", "polo.jpg"}});
    const int out = insert_sku({{"name", "Out"}, {"track_code", "JC2"}, {"path1", "out.jpg"}});
    const int again = insert_sku({{"name", "Again"}, {"track_code", "JC3"}, {"path1", "again.jpg"}});
    open();
    Grid* g = grid();
    // Polo is shown first in each round, so the empty size proves that the linked pick cleared the
    // box.
    for (const int linked : {out, again}) {
        double_click(g, grid_row_of(g, polo));
        ASSERT_EQ(shown_picture(label("Image1")), QSize(40, 30));
        double_click(g, grid_row_of(g, linked));
        EXPECT_EQ(shown_picture(label("Image1")), QSize()) << "a link is not followed: the box is emptied";
    }
}

TEST_F(StylePicture, FailedCopyIsReportedAndTheNameIsNotTaken)
{
    insert_masters();
    open();
    const QString first = chosen("first.jpg", 16, 16);
    dialogs.expect_open_file("Select Image file", first);
    click(button("Command4"));
    dialogs.verify();

    // Pointing the global at a missing folder makes the next copy fail; SetUp resets it for later
    // tests.
    g_style_image_dir = "c:\\no such folder";
    browse_refused(chosen("second.jpg", 32, 8),
                   "the folder " + resolve_path("c:\\no such folder") + " does not exist");
    EXPECT_EQ(label("path1")->text(), "first.jpg");
    EXPECT_EQ(shown_picture(label("Image1")), QSize(16, 16));
    // The failed copy leaves no file at the missing folder's path.
    EXPECT_FALSE(QFile::exists(resolve_path("c:\\no such folder\\second.jpg")));

    type_style("Polo", "JC1");
    choose_lists();
    click(button("Command1"));
    EXPECT_EQ(first_text("SELECT path1 FROM sku"), "first.jpg");
}

// The picture folder is shared: a link planted under the name of the next
// picture, leading out of the folder or nowhere, must not carry the copy out.
TEST_F(StylePicture, ALinkUnderThePicturesNameIsRefusedAndNothingLeavesTheFolder)
{
    insert_masters();
    open();
    QTemporaryDir outside_dir;
    const QString outside = outside_dir.filePath("victim.jpg");
    const QByteArray kept = content(write_picture(outside, 12, 12));
    const QString dangling = outside_dir.filePath("not-yet.jpg");
    // Two rounds: a link to an existing outside file, and a dangling link to a file that does not
    // exist yet.
    for (const QString& points_to : {outside, dangling}) {
        SCOPED_TRACE(points_to.toStdString());
        const QString place = style_folder + "/polo.jpg";
        // Removes the previous round's link before planting this one.
        QFile::remove(place);
        ASSERT_TRUE(QFile::link(points_to, place));
        browse_refused(chosen("polo.jpg", 16, 16), place + " is a link, not a picture of the folder; nothing was copied");
        EXPECT_EQ(label("path1")->text(), "");
        // The outside file keeps its bytes, and the dangling target is not created.
        EXPECT_EQ(content(outside), kept);
        EXPECT_FALSE(QFile::exists(dangling));
        EXPECT_TRUE(QFileInfo(place).isSymLink()) << "the link is left for the administrator to see";
    }
    // Only the picture itself is in the folder after a good copy: no scratch file stays.
    QFile::remove(style_folder + "/polo.jpg");
    dialogs.expect_open_file("Select Image file", chosen("tee.jpg", 20, 10));
    click(button("Command4"));
    dialogs.verify();
    // QDir::Hidden also lists dot files, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(style_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"tee.jpg"});
    // The copied picture must be readable by other users.
    EXPECT_EQ(QFileInfo(style_folder + "/tee.jpg").permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST_F(StylePicture, PictureNameTakenByAFolderIsReported)
{
    insert_masters();
    open();
    // A folder named polo.jpg takes the picture's name inside the picture folder.
    QDir().mkpath(style_folder + "/polo.jpg");
    // The error names the taken path followed by the reason the copy failed.
    browse_refused(chosen("polo.jpg", 16, 16), style_folder + "/polo.jpg: Filename refers to a directory");
    EXPECT_EQ(label("path1")->text(), "");
}

} // namespace
