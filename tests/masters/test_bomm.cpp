// The bill of material screen: job card choice, line grids with totals,
// production cost, the order panel, adding and deleting lines.

#include "core/app/globals.h"
#include "core/kit/master_box.h"
#include "bomm_fixture.h"

#include <QApplication>

using namespace bomm_test;

namespace {

// Lines of JC1: two fabric lines and a trim line (137.50 per piece), a line of
// JC2 under the same style number, and a trim line of JC1 stored with other
// letter case and blanks around its job card.
struct ShownJobCard : BommTest {
    void SetUp() override
    {
        BommTest::SetUp();
        fab1 = insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1.25", "80", "100");
        fab2 = insert_fabric_line("ST-100", "JC1", "Denim 12oz", "0.5", "50", "25", "YDS");
        insert_fabric_line("ST-100", "JC2", "Denim 12oz", "9", "9", "81", "YDS");
        trim1 = insert_trim_line("ST-100", " jc1 ", "Button 4 Hole", "5", "2.5", "12.5");
    }
    int fab1 = 0, fab2 = 0, trim1 = 0;
};

} // namespace

TEST_F(ShownJobCard, ShowListsTheLinesTotalsAndProductionCost)
{
    insert_order_line(7, "JC1", {10, 20, 30, 40, 50, 60, 70, 5});
    insert_order_line(8, "jc1", {1, 1, 1, 1, 1, 1, 1, 1});  // a repeat order: its pieces add up
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "SKU BILL OF MATERIAL");

    Grid* g1 = s->fabric_lines.grid;
    ASSERT_EQ(g1->rowCount(), 1 + 2 + 1 + 2);  // captions, two lines, an empty row, the totals of each unit
    EXPECT_EQ(grid_row(g1, 0, 0, 5), (QStringList{"Sno", "Item", "Qty", "Unit", "Rate", "Amt"}));
    EXPECT_EQ(grid_row(g1, 1, 0, 6),
              (QStringList{"1", "Cotton Twill", "1.25", "MTR", "80.00", "100.00", QString::number(fab1)}));
    EXPECT_EQ(grid_row(g1, 2, 0, 6),
              (QStringList{"2", "Denim 12oz", "0.5", "YDS", "50.00", "25.00", QString::number(fab2)}));
    EXPECT_EQ(grid_row(g1, 3, 0, 6), QStringList(7, ""));
    // Metres and yards are never added.
    EXPECT_EQ(grid_row(g1, 4, 0, 6), (QStringList{"", "", "1.25", "MTR", "", "100.00", ""}));
    EXPECT_EQ(grid_row(g1, 5, 0, 6), (QStringList{"", "", "0.5", "YDS", "", "25.00", ""}));
    EXPECT_EQ(g1->width_twips(6), 0) << "the line id is hidden";

    Grid* g2 = s->trim_lines.grid;
    ASSERT_EQ(g2->rowCount(), 1 + 1 + 2);
    EXPECT_EQ(grid_row(g2, 1, 0, 6),
              (QStringList{"1", "Button 4 Hole", "5", "PCS", "2.50", "12.50", QString::number(trim1)}));
    EXPECT_EQ(grid_row(g2, 3, 0, 6), (QStringList{"", "", "5", "PCS", "", "12.50", ""}));

    EXPECT_EQ(s->prod_cost->text(), "137.50");

    // All order lines of the job card, size by size; the total counts FS too.
    EXPECT_EQ(grid_row(s->order_grid, 0, 0, 8), (QStringList{"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS", "Total"}));
    EXPECT_EQ(grid_row(s->order_grid, 1, 0, 8), (QStringList{"11", "21", "31", "41", "51", "61", "71", "6", "293"}));
}

// Show with a job card that is none of the list's, or with none, is refused
// naming the box; the bill of material shown before goes, figures and all.
TEST_F(ShownJobCard, ShowOfNoJobCardIsRefusedAndLeavesNothingShown)
{
    insert_order_line(7, "JC1", {10, 20, 30, 40, 50, 60, 70, 5});
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"JC-9999", "Job Card No is not in the list"},
        {"", "Choose the Job Card No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ItemCombo* job = list_named(s, "cmb_job");
        focus_on(job);
        retype(job, "JC1");  // the list refilled with the job cards beginning so
        choose(job, "JC1");
        click(s->show_button);
        ASSERT_EQ(s->prod_cost->text(), "137.50");
        focus_on(job);
        retype(job, c.typed);
        dialogs.expect_message("Invalid Job Card No", c.text, Icon::Information);
        click(s->show_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), job);
        for (Grid* g : {s->fabric_lines.grid, s->trim_lines.grid}) {
            EXPECT_EQ(g->rowCount(), 1) << "no line of JC1 stays";
            EXPECT_EQ(g->text(0, 1), "Item");
        }
        for (QLabel* figure : {s->prod_cost, s->rejection_amount, s->total_cost})
            EXPECT_EQ(figure->text(), "") << figure->objectName().toStdString();
        EXPECT_EQ(grid_row(s->order_grid, 1, 0, 8), QStringList(9, ""));
    }
}

TEST_F(ShownJobCard, JobCardWithoutOrderOrFabricShowsEmptyPanels)
{
    insert_order_line(7, "JC1", {10, 20, 30, 40, 50, 60, 70, 5});
    insert_trim_line("ST-200", "JC3", "Zip 7in", "1", "7.25", "7.25", "NOS");
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->order_grid->text(1, 8), "285");

    choose(list_named(s, "cmb_job"), "JC3");
    click(s->show_button);

    EXPECT_EQ(s->fabric_lines.grid->rowCount(), 1) << "no fabric line: only the captions";
    EXPECT_EQ(s->fabric_lines.grid->text(0, 1), "Item");
    ASSERT_EQ(s->trim_lines.grid->rowCount(), 4);
    EXPECT_EQ(s->trim_lines.grid->text(1, 1), "Zip 7in");
    EXPECT_EQ(s->prod_cost->text(), "7.25");
    for (int r = 0; r < s->order_grid->rowCount(); ++r)
        EXPECT_EQ(grid_row(s->order_grid, r, 0, 8), QStringList(9, "")) << "row " << r;
}

TEST_F(ShownJobCard, JobCardAndStyleListsStayInStep)
{
    bomm* s = open_bomm();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list_named(s, "cmb_job")->count(), 3);
    // Nothing is chosen for the user: no job card, no style, no item, no unit.
    for (ItemCombo* list : {list_named(s, "cmb_job"), list_named(s, "cmb_style"), list_named(s, "cmb_grey"), list_named(s, "cmb_acc")})
        EXPECT_EQ(list->chosen_index(), -1) << list->objectName().toStdString();
    EXPECT_EQ(s->fabric_lines.unit->text() + s->trim_lines.unit->text(), "");
    // A job card, style, fabric or trim is found by typing it; an entry is still chosen from the list.
    for (QComboBox* list : {list_named(s, "cmb_job"), list_named(s, "cmb_style"), list_named(s, "cmb_grey"), list_named(s, "cmb_acc")})
        EXPECT_TRUE(list->isEditable()) << list->objectName().toStdString();

    choose(list_named(s, "cmb_job"), "JC3");
    EXPECT_EQ(list_named(s, "cmb_style")->currentIndex(), 2);
    EXPECT_EQ(s->fabric_lines.grid->rowCount(), 1) << "choosing a job card does not show it";

    // Two styles share "ST-100": the entry chosen decides the job card.
    choose(list_named(s, "cmb_style"), "ST-100");
    EXPECT_EQ(list_named(s, "cmb_style")->currentIndex(), 0);
    EXPECT_EQ(list_named(s, "cmb_job")->currentText(), "JC1");

    // Leaving the style list shows the job card.
    focus_on(box_named(s, "qty1"));
    EXPECT_EQ(s->fabric_lines.grid->text(1, 1), "Cotton Twill");
}

// Two workstations: the style row of the job card chosen (JC2, ST-100) is
// removed or renamed at another workstation, after Show or before the screen
// opens. Add reads the job card and the style again as it stores the line: a
// removed one is refused naming the box and the job card, nothing stored; a
// renamed one is stored as the style master holds it now. A screen opened
// after the change offers the job card as the master holds it.
TEST_F(ShownJobCard, AddReadsTheChosenJobCardAndStyleAgainAsItStoresTheLine)
{
    const int jc2 = first_text("SELECT id FROM sku WHERE track_code = 'JC2'").toInt();
    struct Case {
        const char* what;
        QString at_b;         // on the style row's id
        bool before_opening;  // else after Show
        QStringList offered;  // the job card list as the screen opens
        QString chosen;       // the job card chosen; empty: none can be
        QString stored;       // sku|track_code of the line added; empty: nothing stored
    };
    const QString remove = "DELETE FROM sku WHERE id = %1";
    const QString rename = "UPDATE sku SET name = 'ST-150', track_code = 'JC2R' WHERE id = %1";
    const Case cases[] = {
        {"removed after Show", remove, false, {"JC1", "JC2", "JC3"}, "JC2", ""},
        {"renamed after Show", rename, false, {"JC1", "JC2", "JC3"}, "JC2", "ST-150|JC2R"},
        {"removed before opening", remove, true, {"JC1", "JC3"}, "", ""},
        {"renamed before opening", rename, true, {"JC1", "JC2R", "JC3"}, "JC2R", "ST-150|JC2R"},
    };
    const QString added = "SELECT GROUP_CONCAT(CONCAT(sku, '|', track_code)) FROM bomm WHERE grey_qty = 2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_all_screens();
        if (c.before_opening)
            ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(jc2)}));
        bomm* s = open_bomm();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(screen_test::entries(list_named(s, "cmb_job")), c.offered);
        if (!c.chosen.isEmpty()) {
            choose(list_named(s, "cmb_job"), c.chosen);
            click(s->show_button);
            choose(list_named(s, "cmb_grey"), "Cotton Twill");
            focus_on(box_named(s, "qty1"));
            type_text(box_named(s, "qty1"), "2");
            type_text(box_named(s, "frate"), "10");
            if (!c.before_opening)
                ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(jc2)}));
            if (c.stored.isEmpty())
                dialogs.expect_message("Invalid Job Card No", "Job Card No JC2 is no longer in the master: choose again",
                                       Icon::Information);
            click(s->fabric_lines.add_button);
            dialogs.verify();
            if (c.stored.isEmpty()) {
                EXPECT_EQ(QApplication::focusWidget(), list_named(s, "cmb_job"));
                EXPECT_EQ(screen_test::entries(list_named(s, "cmb_job")), (QStringList{"JC1", "JC3"}));
                EXPECT_EQ(screen_test::entries(list_named(s, "cmb_style")), (QStringList{"ST-100", "ST-200"}));
            }
        }
        EXPECT_EQ(first_text(added), c.stored);
        // The next case starts from the fixture's styles and lines.
        close_all_screens();
        db_exec("DELETE FROM bomm WHERE grey_qty = 2");
        db_exec("DELETE FROM sku WHERE id = ?", {jc2});
        db_exec("INSERT INTO sku (id, name, track_code) VALUES (?, 'ST-100', 'JC2')", {jc2});
    }
}

TEST_F(ShownJobCard, AddsFabricAndTrimLinesWithTheUnitOfTheChosenItem)
{
    bomm* s = show_job("JC2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fabric_lines.unit->text(), "") << "no fabric chosen, no unit";
    EXPECT_EQ(s->trim_lines.unit->text(), "");

    choose(list_named(s, "cmb_grey"), "Cotton Twill");
    EXPECT_EQ(s->fabric_lines.unit->text(), "MTR");
    focus_on(box_named(s, "qty1"));
    type_text(box_named(s, "qty1"), "1.4");
    type_text(box_named(s, "frate"), "62.5");
    EXPECT_EQ(box_named(s, "famt")->text(), "87.5");
    click(s->fabric_lines.add_button);

    const auto line = db_first("SELECT * FROM bomm WHERE grey = 'Cotton Twill' AND track_code = 'JC2'");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->text("sku"), "ST-100");
    EXPECT_EQ(line->text("uom"), "MTR");
    EXPECT_EQ(line->text("grey_qty"), "1.4000");
    EXPECT_EQ(line->text("frate"), "62.5000");
    EXPECT_EQ(line->text("famt"), "87.5000");
    EXPECT_EQ(line->text("trim"), "");
    EXPECT_EQ(line->text("trim_qty"), "0.0000");
    EXPECT_EQ(box_named(s, "qty1")->text(), "");
    EXPECT_EQ(box_named(s, "frate")->text(), "62.5") << "the rate stays for the next line";
    EXPECT_EQ(box_named(s, "famt")->text(), "0");
    EXPECT_EQ(list_named(s, "cmb_grey")->chosen_index(), -1) << "the next line's fabric is the user's to pick";
    EXPECT_EQ(s->fabric_lines.unit->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), list_named(s, "cmb_grey"));
    ASSERT_EQ(s->fabric_lines.grid->rowCount(), 1 + 2 + 1 + 2) << "yards and metres totalled apart";
    EXPECT_EQ(grid_row(s->fabric_lines.grid, 2, 1, 5), (QStringList{"Cotton Twill", "1.4", "MTR", "62.50", "87.50"}));
    EXPECT_EQ(s->prod_cost->text(), "168.50");

    choose(list_named(s, "cmb_acc"), "Zip 7in");
    EXPECT_EQ(s->trim_lines.unit->text(), "NOS");
    focus_on(box_named(s, "qty2"));
    type_text(box_named(s, "qty2"), "2");
    type_text(box_named(s, "trate"), "3.25");
    EXPECT_EQ(box_named(s, "tamt")->text(), "6.5");
    click(s->trim_lines.add_button);

    const auto trim = db_first("SELECT * FROM bomm WHERE `trim` = 'Zip 7in'");
    ASSERT_TRUE(trim.has_value());
    EXPECT_EQ(trim->text("track_code"), "JC2");
    EXPECT_EQ(trim->text("uom"), "NOS");
    EXPECT_EQ(trim->text("trim_qty"), "2.0000");
    EXPECT_EQ(trim->text("tamt"), "6.5000");
    EXPECT_EQ(trim->text("grey"), "");
    EXPECT_EQ(QApplication::focusWidget(), list_named(s, "cmb_acc"));
    EXPECT_EQ(grid_row(s->trim_lines.grid, 1, 1, 5), (QStringList{"Zip 7in", "2", "NOS", "3.25", "6.50"}));
    EXPECT_EQ(s->prod_cost->text(), "175.00");
}

// What was typed for one job card's next line is never offered for
// another's: showing another job card empties both entry rows; the rate stays
// only for the next line of the job card shown.
TEST_F(ShownJobCard, AnotherJobCardShownStartsWithEmptyEntryRows)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    choose(list_named(s, "cmb_grey"), "Denim 12oz");
    retype(box_named(s, "qty1"), "2");
    retype(box_named(s, "frate"), "40");
    choose(list_named(s, "cmb_acc"), "Zip 7in");
    retype(box_named(s, "trate"), "3");
    press_by_key(s->show_button);  // the same job card again
    EXPECT_EQ(box_named(s, "frate")->text(), "40");
    EXPECT_EQ(list_named(s, "cmb_acc")->currentText(), "Zip 7in");

    choose(list_named(s, "cmb_job"), "JC3");
    press_by_key(s->show_button);
    struct Entry {
        const char* items;
        const char* qty;
        const char* rate;
        QLabel* unit;
    };
    for (const Entry& e : {Entry{"cmb_grey", "qty1", "frate", s->fabric_lines.unit},
                           Entry{"cmb_acc", "qty2", "trate", s->trim_lines.unit}}) {
        SCOPED_TRACE(e.items);
        EXPECT_EQ(list_named(s, e.items)->chosen_index(), -1);
        EXPECT_EQ((QStringList{list_named(s, e.items)->currentText(), e.unit->text(), box_named(s, e.qty)->text(),
                               box_named(s, e.rate)->text()}),
                  QStringList(4, ""));
    }
    const int lines = count_rows("bomm");
    dialogs.expect_message("Invalid Fabric", "Choose the Fabric", Icon::Information);
    press_by_key(s->fabric_lines.add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("bomm"), lines);
}

TEST_F(ShownJobCard, LineAmountFollowsEveryKeystroke)
{
    bomm* s = open_bomm();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString qty, rate, amount;
    };
    const std::vector<Case> cases = {
        {"1.5", "2", "3"},     {"0.1", "3", "0.3"},   {"2kg", "1.25", "0"}, {"1,000", "0.5", "500"}, {"", "5", "0"},
        {"-2", "3", "-6"},     {"abc", "7", "0"},     {" 4", "0.25", "1"},    {"0.333", "3", "1"},
    };
    for (const Case& c : cases) {
        retype(box_named(s, "qty1"), c.qty);
        retype(box_named(s, "frate"), c.rate);
        EXPECT_EQ(box_named(s, "famt")->text(), c.amount) << c.qty.toStdString() << " x " << c.rate.toStdString();
        retype(box_named(s, "trate"), c.rate);
        retype(box_named(s, "qty2"), c.qty);
        EXPECT_EQ(box_named(s, "tamt")->text(), c.amount) << c.qty.toStdString() << " x " << c.rate.toStdString();
    }
    retype(box_named(s, "qty1"), "7");
    EXPECT_EQ(box_named(s, "famt")->text(), "21") << "the rate stays, the quantity changed";
}

// Add without a quantity is refused, saying what is wrong with the Qty box.
TEST_F(ShownJobCard, AddWithoutQuantityIsRefusedNamingTheQty)
{
    bomm* s = show_job("JC2");
    ASSERT_NE(s, nullptr);
    choose(list_named(s, "cmb_grey"), "Denim 12oz");
    choose(list_named(s, "cmb_acc"), "Zip 7in");
    const int before = count_rows("bomm");
    const std::pair<QString, QString> cases[] = {{"", "Qty is empty"},
                                                 {"0", "Qty must be more than 0"},
                                                 {"abc", "Qty is not a number"},
                                                 {"0.000", "Qty must be more than 0"},
                                                 {"1,5", "Qty is not a number"}};
    for (const auto& [qty, said] : cases) {
        SCOPED_TRACE(qty.toStdString());
        retype(box_named(s, "qty1"), qty);
        retype(box_named(s, "frate"), "5");
        dialogs.expect_message("Invalid Qty", said, Icon::Information);
        click(s->fabric_lines.add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), box_named(s, "qty1"));
        retype(box_named(s, "qty2"), qty);
        retype(box_named(s, "trate"), "5");
        dialogs.expect_message("Invalid Qty", said, Icon::Information);
        click(s->trim_lines.add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), box_named(s, "qty2"));
    }
    EXPECT_EQ(count_rows("bomm"), before);
}

TEST_F(BommTest, NoStyleWithAJobCardIsToldAndNothingCanBeAdded)
{
    db_exec("DELETE FROM sku");
    insert_style("ST-900", "");  // a style without a job card is not listed
    dialogs.expect_message("Sku Not Found", "No Sku Found", Icon::Information);
    bomm* s = open_bomm();
    ASSERT_NE(s, nullptr) << "the screen stays open";
    EXPECT_EQ(list_named(s, "cmb_job")->count(), 0);
    EXPECT_EQ(list_named(s, "cmb_style")->count(), 0);

    retype(box_named(s, "qty1"), "2");
    dialogs.expect_message("Invalid Job Card No", "Choose the Job Card No", Icon::Information);
    click(s->fabric_lines.add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("bomm"), 0);
}

TEST_F(BommTest, EmptyItemMasterStopsTheScreen)
{
    for (const QString& empty : {"fabric", "trim"}) {
        SCOPED_TRACE(empty.toStdString());
        db_exec("DELETE FROM fabric");
        db_exec("DELETE FROM `trim`");
        insert_item(empty == "fabric" ? "trim" : "fabric", "Only Item", "PCS");
        dialogs.expect_message("Item Not Defined", "Please Enter Fabric and Trim Master", Icon::Information);
        run_menu("skubom");
        EXPECT_EQ(find_screen("bomm"), nullptr);
        dialogs.verify();
    }
}

TEST_F(ShownJobCard, DeleteAsksAndRemovesTheLineOfTheRow)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);

    // No: nothing changes.
    s->fabric_lines.grid->select_row(2);
    dialogs.answer_no("Confirm Deletion", "Sure want to delete this entry");
    press_key(s->fabric_lines.grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("bomm", "id = ?", {fab2}), 1);

    // The totals row holds no line: nothing is deleted, the grids are redrawn.
    s->fabric_lines.grid->select_row(4);
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_key(s->fabric_lines.grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("bomm"), 4);
    EXPECT_EQ(s->fabric_lines.grid->rowCount(), 6);

    s->fabric_lines.grid->select_row(2);
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_key(s->fabric_lines.grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("bomm", "id = ?", {fab2}), 0);
    ASSERT_EQ(s->fabric_lines.grid->rowCount(), 1 + 1 + 2);
    EXPECT_EQ(s->fabric_lines.grid->text(1, 1), "Cotton Twill");
    EXPECT_EQ(s->fabric_lines.grid->text(3, 5), "100.00");
    EXPECT_EQ(s->prod_cost->text(), "112.50");

    s->trim_lines.grid->select_row(1);
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_key(s->trim_lines.grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("bomm", "id = ?", {trim1}), 0);
    EXPECT_EQ(s->trim_lines.grid->rowCount(), 1);
    EXPECT_EQ(s->prod_cost->text(), "100.00");
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC2'"), 1) << "other job cards keep their lines";
}

TEST_F(ShownJobCard, HandedOverJobCardIsListedAloneAndShownAtOnce)
{
    g_track_code = " jc2 ";
    bomm* s = screen_as<bomm>("bomm");
    ASSERT_EQ(s, nullptr);
    ASSERT_NE(show_screen("bomm"), nullptr);
    s = screen_as<bomm>("bomm");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(list_named(s, "cmb_job")->count(), 1);
    EXPECT_EQ(list_named(s, "cmb_job")->currentText(), "JC2");
    EXPECT_EQ(list_named(s, "cmb_style")->currentText(), "ST-100");
    ASSERT_EQ(s->fabric_lines.grid->rowCount(), 4);
    EXPECT_EQ(s->fabric_lines.grid->text(1, 5), "81.00");
    EXPECT_EQ(s->prod_cost->text(), "81.00");

    // The menu item hands over no job card: every job card is listed again.
    close_screen("bomm");
    run_menu("skubom");
    EXPECT_TRUE(g_track_code.isEmpty());
    s = screen_as<bomm>("bomm");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list_named(s, "cmb_job")->count(), 3);
    EXPECT_EQ(s->fabric_lines.grid->rowCount(), 1) << "nothing shown before a job card is chosen";
}

TEST_F(BommTest, ManyLinesAreAllListedAndAnItemIsFoundByTyping)
{
    for (int i = 0; i < 1100; ++i)
        insert_item("fabric", QString("Fabric %1").arg(i, 4, 10, QChar('0')), i == 1099 ? "KG" : "MTR");
    for (int i = 0; i < 120; ++i)
        insert_fabric_line("ST-200", "JC3", QString("Fabric %1").arg(i, 4, 10, QChar('0')), "1", "1", "1");
    bomm* s = show_job("JC3");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->fabric_lines.grid->rowCount(), 1 + 120 + 2);
    EXPECT_EQ(s->fabric_lines.grid->text(120, 1), "Fabric 0119");
    EXPECT_EQ(s->fabric_lines.grid->text(122, 5), "120.00");
    EXPECT_EQ(s->prod_cost->text(), "120.00");

    // The item lists hold the first items of their master, not all 1,102.
    EXPECT_EQ(list_named(s, "cmb_grey")->count(), MASTER_MATCHES);
    EXPECT_EQ(list_named(s, "cmb_grey")->itemText(0), "Cotton Twill");
    EXPECT_EQ(list_named(s, "cmb_acc")->count(), 2);

    // An item past them is found by typing it: whole, in any letter case and
    // with blanks around it, it is the item as a pick is, with its unit.
    struct Case {
        QString typed;
        Qt::Key settle;
    };
    for (const Case& c : {Case{"fabric 1099", Qt::Key_Tab}, Case{"  FABRIC 1099 ", Qt::Key_Return}}) {
        SCOPED_TRACE(c.typed.toStdString());
        focus_on(list_named(s, "cmb_grey"));
        retype(list_named(s, "cmb_grey"), c.typed);
        press_key(list_named(s, "cmb_grey"), c.settle);
        screen_test::close_popup();
        EXPECT_EQ(list_named(s, "cmb_grey")->currentText(), "Fabric 1099");
        EXPECT_EQ(s->fabric_lines.unit->text(), "KG");
    }
    retype(box_named(s, "qty1"), "2");
    retype(box_named(s, "frate"), "3");
    click(s->fabric_lines.add_button);
    EXPECT_EQ(count_rows("bomm", "grey = 'Fabric 1099' AND uom = 'KG' AND grey_qty = 2 AND track_code = 'JC3'"), 1);

    // An item no master holds is refused by name, nothing stored.
    const int lines = count_rows("bomm");
    focus_on(list_named(s, "cmb_acc"));
    retype(list_named(s, "cmb_acc"), "Velcro Strip");
    retype(box_named(s, "qty2"), "1");
    dialogs.expect_message("Invalid Trim", "Trim is not in the list", Icon::Information);
    click(s->trim_lines.add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("bomm"), lines);
    EXPECT_EQ(QApplication::focusWidget(), list_named(s, "cmb_acc"));
}

// A rate shows as stored, with the decimals its column keeps and never fewer
// than the two of the amount beside it; it is never rounded to paise.
TEST_F(ShownJobCard, RatesShowAsStored)
{
    db_exec("UPDATE bomm SET frate = '99999999999999.9999' WHERE id = ?", {fab1});
    db_exec("UPDATE bomm SET frate = '0.0001' WHERE id = ?", {fab2});
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fabric_lines.grid->text(1, 4), "99999999999999.9999");
    EXPECT_EQ(s->fabric_lines.grid->text(2, 4), "0.0001");
    EXPECT_EQ(s->trim_lines.grid->text(1, 4), "2.50");
}
