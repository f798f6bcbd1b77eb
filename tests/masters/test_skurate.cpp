/*
 * Drives the piece-rate screen through its menu entry against two seeded styles, Polo with every
 * column and all four rates set and Tee with no rates, and checks the grid, the pick that fills
 * the boxes, the rate update and the colour picture. The fixture's accessors find the screen by
 * name on each call, so open() has to run before any of them. Rows are found by style id rather
 * than by position, since the position depends on the sort. The last suite stores colour names
 * with path parts and checks which picture file gets shown.
 */
#include "core/app/globals.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/app/screen_host.h"
#include "masters/style_fixture.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

// The piece-rate screen: the rate grid, picking a style, the rate update and
// the picture named like the style's colour.

namespace {

// Fixture with a rate-picture folder and two styles; polo is inserted first, so under the default
// newest-first order tee takes grid row 1 and polo row 2.
class PieceRates : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // The picture folder is set before the screen opens; the picture test later checks that a
        // pick copies this value into g_image_dir.
        g_rate_image_dir = "c:\\rates";
        // Pictures written below rate_folder are the ones the screen can reach through
        // g_rate_image_dir.
        rate_folder = fresh_drive_folder(g_rate_image_dir);
        // Polo fills every column, so the update test can show that only the four rates change.
        polo = insert_sku({{"name", "Polo"},
                           {"categ", "Shirt"},
                           {"buyer", "Zed Mart"},
                           {"brand", "Alpha Wear"},
                           {"detail", "Pique polo"},
                           {"pcode", "P-9"},
                           {"hsncode", "6105"},
                           {"track_code", "JC2"},
                           {"path1", "polo.jpg"},
                           {"gst_p", 12},
                           {"color", "Red"},
                           {"color_id", 7},
                           {"cut_rate", 1.25},
                           {"st_rate", 8},
                           {"pr_rate", 0.5},
                           {"pk_rate", 2}});
        // Tee leaves its rates unset; the grid shows them as 0.00 and a pick as 0.
        tee = insert_sku({{"name", "Tee"}, {"categ", "Tops"}, {"buyer", "Acme"}, {"brand", "Blue Bird"},
                          {"track_code", "JC1"}, {"color", "Navy"}});
    }

    // Opens the screen from its menu entry and focuses the grid. EXPECT_NE is used rather than
    // ASSERT_NE because gtest's fatal assertions only compile in functions returning void, so
    // callers assert on the returned pointer themselves.
    Screen* open()
    {
        run_menu("mnuprodu");
        Screen* s = find_screen("skurate");
        EXPECT_NE(s, nullptr);
        if (s)
            focus_on(grid());
        return s;
    }

    // Each accessor finds the screen by name again on every call instead of keeping a pointer.
    QLineEdit* box(const char* name) { return control<QLineEdit>(find_screen("skurate"), name); }
    ItemCombo* shown(const char* name) { return control<ItemCombo>(find_screen("skurate"), name); }
    QPushButton* button(const char* name) { return control<QPushButton>(find_screen("skurate"), name); }
    QLabel* picture() { return control<QLabel>(find_screen("skurate"), "Image1"); }
    Grid* grid() { return control<Grid>(find_screen("skurate"), "g"); }

    // Selects the row whose id column holds id and presses Return, the keyboard way of picking a
    // style.
    void press_enter_on(int id)
    {
        grid()->select_row(grid_row_of(grid(), id));
        press_key(grid(), Qt::Key_Return);
    }

    // The four rates of a style, "cut/stitch/press/pack".
    static QString rates_of(int id)
    {
        // Reads the stored values rather than the screen's; the decimal text drops trailing zeros,
        // so Polo gives 1.25/8/0.5/2, not 8.0000.
        const auto row = db_first("SELECT cut_rate, st_rate, pr_rate, pk_rate FROM sku WHERE id = ?", {id});
        // A missing row gives a text no rates can produce, so a deleted style fails any
        // comparison.
        if (!row)
            return "no style";
        QStringList rates;
        for (int c = 0; c < 4; ++c)
            rates << row->decimal(c).text();
        return rates.join('/');
    }

    QString rate_folder;
    int polo = 0, tee = 0;
};

TEST_F(PieceRates, GridListsEveryStyleWithItsFourRates)
{
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Sku wise Production Rate");
    Grid* g = grid();
    // Row 0 holds the captions; the last two captions are empty, though column 12 shows the
    // colour.
    const QStringList captions = {"Sno",         "ID",         "Style No",   "Category",  "Buyer",
                                  "Brand",       "Desc",       "Cuting Rate", "Stich Rate", "Press Rate",
                                  "Pack Rate",   "job Card",   "",           ""};
    ASSERT_EQ(g->columnCount(), 14);
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(g->text(0, c), captions[c]) << c;
    // Width 0 keeps the id out of view while grid_row_of can still find rows by it.
    EXPECT_EQ(g->width_twips(1), 0) << "the id is hidden";
    // The Buyer column is set in twips, so a tolerance of one pixel's worth covers the rounding
    // into whole pixels.
    EXPECT_NEAR(g->width_twips(4), 2500, Grid::TWIPS_PER_PIXEL);
    // Five rows: the caption row, the two styles and two empty rows after them.
    EXPECT_EQ(g->rowCount(), 5);

    // newest first
    const QStringList tee_row = {"1", QString::number(tee), "Tee", "Tops", "Acme", "Blue Bird", "", "0.00", "0.00", "0.00",
                                 "0.00", "JC1", "Navy", ""};
    // The grid shows rates with two decimals (1.25, 8.00, 0.50, 2.00), and the Desc column stays
    // empty even though Polo has a detail.
    const QStringList polo_row = {"2",   QString::number(polo), "Polo", "Shirt", "Zed Mart", "Alpha Wear", "",
                                  "1.25", "8.00",               "0.50",     "2.00",       "JC2",        "Red", ""};
    for (int c = 0; c < 14; ++c) {
        EXPECT_EQ(g->text(1, c), tee_row[c]) << "column " << c;
        EXPECT_EQ(g->text(2, c), polo_row[c]) << "column " << c;
    }
    EXPECT_EQ(g->text(3, 1), "");
    // Before any pick the button reads Save with leading spaces; a pick turns it into Update.
    EXPECT_EQ(button("Command1")->text(), "           &Save");
    for (const char* disabled : {"my_name", "desc", "track_code"})
        EXPECT_FALSE(box(disabled)->isEnabled()) << disabled;
    for (const char* disabled : {"cmb_buyer", "cmb_brand", "cmb_color", "cmb_categ"})
        EXPECT_FALSE(shown(disabled)->isEnabled()) << disabled;
}

TEST_F(PieceRates, EmptyStyleTableGivesTheCaptionsAndOneEmptyRow)
{
    db_exec("DELETE FROM sku");
    open();
    // One empty row here, against two after the styles when there are some.
    EXPECT_EQ(grid()->rowCount(), 2);
}

TEST_F(PieceRates, SortByJobCardAndById)
{
    open();
    ItemCombo* sort = control<ItemCombo>(find_screen("skurate"), "cmb_sort");
    screen_test::choose(sort, "Job Card");
    click(button("Command3"));
    // A choice takes effect only when Command3 reloads: Job Card runs JC1 (Tee) then JC2 (Polo),
    // Sku sorts by name, and ID goes back to newest first.
    EXPECT_EQ(grid_column(grid(), 11), (QStringList{"JC1", "JC2"}));
    screen_test::choose(sort, "Sku");
    click(button("Command3"));
    EXPECT_EQ(grid_column(grid(), 2), (QStringList{"Polo", "Tee"}));
    screen_test::choose(sort, "ID");
    click(button("Command3"));
    EXPECT_EQ(grid_column(grid(), 2), (QStringList{"Tee", "Polo"}));
}

// Enter and a double-click pick a row alike; a later pick replaces the first.
TEST_F(PieceRates, EnterAndDoubleClickPickAStyle)
{
    open();
    // The pick copies the stored values into the boxes; rates lose their trailing zeros, 8 here
    // against 8.00 in the grid.
    press_enter_on(polo);
    EXPECT_EQ(button("Command1")->text(), "&Update");
    EXPECT_EQ(box("my_name")->text(), "Polo");
    EXPECT_EQ(shown("cmb_categ")->current_text(), "Shirt");
    EXPECT_EQ(shown("cmb_buyer")->current_text(), "Zed Mart");
    EXPECT_EQ(shown("cmb_brand")->current_text(), "Alpha Wear");
    EXPECT_EQ(shown("cmb_color")->current_text(), "Red");
    EXPECT_EQ(box("track_code")->text(), "JC2");
    EXPECT_EQ(box("cut_rate")->text(), "1.25");
    EXPECT_EQ(box("st_Rate")->text(), "8");
    EXPECT_EQ(box("pr_rate")->text(), "0.5");
    EXPECT_EQ(box("pk_rate")->text(), "2");

    // A double-click on another row replaces every box, so Tee's unset cut rate shows as 0.
    double_click(grid(), grid_row_of(grid(), tee));
    EXPECT_EQ(box("my_name")->text(), "Tee");
    EXPECT_EQ(shown("cmb_color")->current_text(), "Navy");
    EXPECT_EQ(box("track_code")->text(), "JC1");
    EXPECT_EQ(box("cut_rate")->text(), "0");

    // the empty rows at the end pick nothing
    grid()->select_row(3);
    press_key(grid(), Qt::Key_Return);
    double_click(grid(), 4);
    EXPECT_EQ(box("my_name")->text(), "Tee");
    // The update writes Tee's unchanged rates; Polo's staying as they were shows that it goes by
    // the picked id.
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(rates_of(polo), "1.25/8/0.5/2");
}

// A rate of eighteen significant digits (the most its column holds) travels
// whole from the column to the grid, to the box a pick fills and back.
TEST_F(PieceRates, RatesOfEighteenDigitsArePickedAndStoredWhole)
{
    // The quoted literals keep the digits exact on the way in; -0 checks that a negative zero
    // comes back as plain 0.
    db_exec("UPDATE sku SET cut_rate = '12345678901234.5678', st_rate = '99999999999999.9999', "
            "pr_rate = '0.0001', pk_rate = '-0' WHERE id = ?",
            {polo});
    open();
    const int row = grid_row_of(grid(), polo);
    // The grid keeps every stored decimal of these values instead of cutting them to two.
    EXPECT_EQ(grid()->text(row, 7), "12345678901234.5678");
    EXPECT_EQ(grid()->text(row, 8), "99999999999999.9999");
    double_click(grid(), row);
    EXPECT_EQ(box("cut_rate")->text(), "12345678901234.5678");
    EXPECT_EQ(box("st_Rate")->text(), "99999999999999.9999");
    EXPECT_EQ(box("pr_rate")->text(), "0.0001");
    EXPECT_EQ(box("pk_rate")->text(), "0");
    // Saving the picked text unchanged must store the same eighteen digits, which a double,
    // holding about fifteen to seventeen, could not carry.
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(rates_of(polo), "12345678901234.5678/99999999999999.9999/0.0001/0");
}

TEST_F(PieceRates, UpdateStoresTheFourRatesOnly)
{
    // Every non-rate column is captured as one joined text, to be compared after the update.
    const QString before = first_text(
        "SELECT CONCAT_WS('|', name, categ, buyer, brand, detail, pcode, hsncode, track_code, path1, gst_p, color, "
        "color_id) FROM sku WHERE id = ?",
        {polo});
    // A 40x20 picture named like Polo's colour; the size seen is how the test tells which file is
    // shown.
    write_picture(rate_folder + "/Red", 40, 20);
    open();
    double_click(grid(), grid_row_of(grid(), polo));
    ASSERT_EQ(shown_picture(picture()), QSize(40, 20));
    // Boxes are checked in cut, stitch, press, pack order: the empty stitch rate passes as 0, so
    // the press rate's abc is the first refused.
    retype(box("cut_rate"), "12.5");
    retype(box("st_Rate"), "");
    retype(box("pr_rate"), "abc");
    retype(box("pk_rate"), " 7x");
    // A rate that is no number is refused naming its box, and nothing is stored.
    dialogs.expect_message("Invalid Press Rate", "Press Rate is not a number", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(rates_of(polo), "1.25/8/0.5/2");
    EXPECT_EQ(QApplication::focusWidget(), box("pr_rate"));
    // A comma grouping is accepted, 1,000 being read as 1000, so the next refusal is the pack
    // rate's 7x.
    retype(box("pr_rate"), "1,000");
    dialogs.expect_message("Invalid Packing Rate", "Packing Rate is not a number", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    // Spaces around the digits are accepted, so this reads as 7.
    retype(box("pk_rate"), " 7 ");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(button("Command1"));
    dialogs.verify();

    // Stored: 12.5, the empty box as 0, 1000 and 7; Tee's rates stay unset.
    EXPECT_EQ(rates_of(polo), "12.5/0/1000/7");
    EXPECT_EQ(rates_of(tee), "0/0/0/0");
    EXPECT_EQ(first_text("SELECT CONCAT_WS('|', name, categ, buyer, brand, detail, pcode, hsncode, track_code, "
                         "path1, gst_p, color, color_id) FROM sku WHERE id = ?",
                         {polo}),
              before);

    // A successful update clears the pick: the button reads Save again, now without the leading
    // spaces it had on opening.
    EXPECT_EQ(button("Command1")->text(), "&Save");
    for (const char* emptied : {"my_name", "desc", "track_code", "cut_rate", "st_Rate", "pr_rate", "pk_rate"})
        EXPECT_EQ(box(emptied)->text(), "") << emptied;
    for (const char* name : {"cmb_categ", "cmb_buyer", "cmb_brand", "cmb_color"})
        EXPECT_EQ(shown(name)->current_text(), "") << name << ": no style is picked any more";
    EXPECT_EQ(shown_picture(picture()), QSize()) << "nor its picture";
    const int row = grid_row_of(grid(), polo);
    // The grid is reloaded after the update and shows the new rates with two decimals.
    EXPECT_EQ(grid()->text(row, 7), "12.50");
    EXPECT_EQ(grid()->text(row, 8), "0.00");
    EXPECT_EQ(grid()->text(row, 9), "1000.00");
    EXPECT_EQ(grid()->text(row, 10), "7.00");

    // nothing picked any more: Save stores nothing
    retype(box("cut_rate"), "99");
    click(button("Command1"));
    EXPECT_EQ(rates_of(polo), "12.5/0/1000/7");
    EXPECT_EQ(rates_of(tee), "0/0/0/0");
}

TEST_F(PieceRates, RatesOfAStyleDeletedMeanwhileAreNotReportedAsUpdated)
{
    open();
    press_enter_on(tee);
    db_exec("DELETE FROM sku WHERE id = ?", {tee});  // on the style master of another workstation
    retype(box("cut_rate"), "3");
    // The update finds no row for the picked id and reports that instead of Updated; it then
    // clears the pick and reloads the grid, which leaves only Polo.
    dialogs.expect_message("Update Failed", "Entry no longer exists", Icon::Information);
    click(button("Command1"));
    dialogs.verify();
    EXPECT_EQ(button("Command1")->text(), "&Save");
    EXPECT_EQ(grid_column(grid(), 2), QStringList{"Polo"});
    EXPECT_EQ(rates_of(polo), "1.25/8/0.5/2");
}

// ---------------------------------------------------------------- pictures

TEST_F(PieceRates, PickShowsThePictureNamedLikeTheColour)
{
    write_picture(rate_folder + "/Red", 40, 20);
    open();
    // A value left in g_image_dir from elsewhere must be replaced by the rate folder when a style
    // is picked.
    g_image_dir = "left over";
    press_enter_on(polo);
    EXPECT_EQ(g_image_dir, "c:\\rates");
    EXPECT_EQ(shown_picture(picture()), QSize(40, 20));

    press_enter_on(tee);  // Navy has no picture
    EXPECT_EQ(shown_picture(picture()), QSize()) << "no picture of another style stays on screen";
}

// A colour name reaches only the files of the piece-rate folder.
struct GuardCase {
    const char* colour;
    int shown_side;  // the square picture shown; 0: none
};

// Lets gtest name a failing case by its colour and side.
void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << "colour " << c.colour << ", picture side " << c.shown_side;
}

class RatePicturePath : public PieceRates, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(RatePicturePath, ColourNameCannotLeaveTheFolder)
{
    // Three pictures named secret in different sizes: 70 at the drive root, 60 in a sub folder of
    // the rate folder and 30 in the rate folder itself; the side seen tells which one was opened.
    write_picture(resolve_path("c:\\secret"), 70, 70);
    write_picture(resolve_path("c:\\rates\\sub\\secret"), 60, 60);
    write_picture(rate_folder + "/secret", 30, 30);
    db_exec("UPDATE sku SET color = ? WHERE id = ?", {GetParam().colour, polo});
    open();
    press_enter_on(polo);
    const int side = GetParam().shown_side;
    EXPECT_EQ(shown_picture(picture()), side ? QSize(side, side) : QSize());
}

// Colours with folder parts (.., sub or a drive) all show the rate folder's own 30-side secret,
// never the 70 or 60 one; names ending in .., and the empty name, show no picture.
INSTANTIATE_TEST_SUITE_P(Table, RatePicturePath,
                         ::testing::Values(GuardCase{"secret", 30}, GuardCase{"..\\secret", 30},
                                           GuardCase{"../secret", 30}, GuardCase{"sub\\secret", 30},
                                           GuardCase{"c:\\secret", 30}, GuardCase{"..", 0},
                                           GuardCase{"rates\\..", 0}, GuardCase{"", 0}));

} // namespace
