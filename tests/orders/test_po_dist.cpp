// Despatch instructions: the order of a job card spread over the buyer's
// despatch locations, the balance per size, its check at Add (also against a
// second workstation), deleting, the drill-down opening and the printed despatch.

#include "order_fixture.h"
#include "orders/po_dist.h"

#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "support/race.h"
#include "support/read_back.h"
#include "support/refused_statement.h"
#include "support/captured_prints.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace order_test;

namespace {

struct PoDistTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        mumbai = insert_buyer("Alpha Mumbai", alpha, "MUM");
        delhi = insert_buyer("Alpha Delhi", alpha, "DEL");
        insert_buyer("Zeta Pune", insert_buyer("Zeta Retail"), "PUN");  // another buyer's location
        insert_style_master_lists();
        insert_color("Red");
        insert_style("ST-10", "JC-A10", "Alpha Stores", "Polo tee");
        insert_style("ST-20", "JC-A20", "Alpha Stores");
        insert_style("ST-00", "", "Alpha Stores");  // no job card: not listed
        insert_order(4, "Alpha Stores", alpha, "APO-4");
        // Three lines: JC-A10 is ordered on two of them (another colour), and
        // its order is their sum, 10/20/30/0/0/0/0/5.
        insert_order_line(4, "ST-10", "JC-A10", {4, 8, 12, 0, 0, 0, 0, 2});
        insert_order_line(4, "ST-20", "JC-A20", {1, 1});
        insert_order_line(4, "ST-10", "jc-a10", {6, 12, 18, 0, 0, 0, 0, 3}, 10, "Navy");
    }

    po_dist* open()
    {
        run_menu("mnudespinsp");
        return screen_as<po_dist>("po_dist");
    }

    po_dist* show(const QString& job)
    {
        po_dist* s = open();
        if (!s)
            return nullptr;
        choose(control<ItemCombo>(s, "cmb_Style"), job);
        click(s->show_button);
        return s;
    }

    QLineEdit* box(po_dist* s, const QString& array, int k) { return control<QLineEdit>(s, array + "_" + QString::number(k)); }

    QStringList texts(po_dist* s, const QString& array, int count = 9)
    {
        QStringList out;
        for (int k = 0; k < count; ++k)
            out << box(s, array, k)->text();
        return out;
    }

    // Types a despatch line: location entry, pieces XS.., buyer order chosen.
    void type_line(po_dist* s, int location, const QList<QString>& sizes, const QString& po_no = "APO-4")
    {
        control<ItemCombo>(s, "Combo1")->setCurrentIndex(location);
        for (int k = 0; k < 8; ++k)
            retype(box(s, "s1", k), sizes.value(k));
        choose(control<ItemCombo>(s, "txt_pono"), po_no);
    }

    int alpha = 0, mumbai = 0, delhi = 0;
};

} // namespace

TEST_F(PoDistTest, ShowFillsTheOrderTheLocationsAndTheBalance)
{
    po_dist* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Buyer Order Distribution Sheet");
    EXPECT_EQ(s->title->text(), "Order Despatch Instructions");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_Style")), (QStringList{"JC-A10", "JC-A20"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "") << "no job card is chosen for the user";
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_FALSE(s->balance_frame->isVisible());
    EXPECT_FALSE(s->lines_grid->isVisible());
    EXPECT_FALSE(control<QComboBox>(s, "Combo2")->isEnabled());

    control<ItemCombo>(s, "cmb_Style")->setEditText(" jc-a10 ");  // typed in another case, with blanks
    click(s->show_button);
    EXPECT_EQ(control<QComboBox>(s, "Combo2")->currentText(), "Alpha Stores");
    EXPECT_EQ(texts(s, "ord"), (QStringList{"10", "20", "30", "0", "0", "0", "0", "5", "65"}));
    EXPECT_EQ(texts(s, "b1"), texts(s, "ord"));
    EXPECT_TRUE(s->style_frame->isVisible());
    EXPECT_TRUE(s->balance_frame->isVisible());
    EXPECT_FALSE(s->lines_grid->isVisible()) << "no despatch line yet";
    EXPECT_EQ(entries(control<ItemCombo>(s, "Combo1")), (QStringList{"Alpha Delhi ( DEL ) ", "Alpha Mumbai ( MUM ) "}));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), -1) << "no despatch party is chosen for the user";
    EXPECT_EQ(entries(control<ItemCombo>(s, "txt_pono")), (QStringList{"APO-4"}));
    EXPECT_EQ(control<ItemCombo>(s, "txt_pono")->currentIndex(), -1) << "nor a buyer order";

    // Choosing the job card box hides the entry row and the balance until the next Show.
    focus_on(control<ItemCombo>(s, "cmb_Style"));
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_FALSE(s->balance_frame->isVisible());
    // Another job card in the box: nothing of the one shown stays beside it.
    choose(control<ItemCombo>(s, "cmb_Style"), "JC-A20");
    EXPECT_EQ(control<QComboBox>(s, "Combo2")->currentText(), "");
    EXPECT_EQ(texts(s, "ord"), QStringList(9, ""));
    EXPECT_EQ(texts(s, "b1"), QStringList(9, ""));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->count(), 0);
    click(s->show_button);
    EXPECT_EQ(texts(s, "ord"), (QStringList{"1", "1", "0", "0", "0", "0", "0", "0", "2"}));
}

TEST_F(PoDistTest, ShowWithoutOrderOrLocationsIsTold)
{
    insert_style("ST-30", "JC-A30", "Alpha Stores");
    po_dist* s = open();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC-A30");
    dialogs.expect_message("Job Work Code Not found", "No Job Work code Found", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_EQ(focus_name(), "cmb_Style");

    db_exec("DELETE FROM buyer WHERE type <> 0");
    choose(control<ItemCombo>(s, "cmb_Style"), "JC-A10");
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->count(), 0);
    EXPECT_EQ(s->ordered_figures[8]->text(), "65");

    // Add with no location is refused.
    retype(box(s, "s1", 0), "1");
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 0);
}

TEST_F(PoDistTest, NoJobCardAtAllIsTold)
{
    db_exec("DELETE FROM sku");
    dialogs.expect_message("SKU Not Defined", "Sku not Found", Icon::Information);
    po_dist* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.verify();
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 0);
}

// A 3-line order spread over two locations: the balance after each Add, the
// refusal above it (equal passes), the totals row, Delete and the balance after it.
TEST_F(PoDistTest, DistributingTheOrderOverTwoLocations)
{
    db_exec("UPDATE po_det SET po_date = '01/04/2026' WHERE tran_no = 4");  // the order's PO date copy
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    retype(control<DateBox>(s, "tdate"), "20/05/2026");
    retype(control<QLineEdit>(s, "txt_remark"), "by road");

    type_line(s, 1, {"4", "20", "", "", "", "", "", "1"});
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "25");
    click(s->add_button);
    EXPECT_EQ(texts(s, "b1"), (QStringList{"6", "0", "30", "0", "0", "0", "0", "4", "40"}));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), 1) << "the location chosen stays for the next line";
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "txt_pono")->currentText(), "APO-4");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "20/05/2026");
    EXPECT_EQ(control<QLineEdit>(s, "txt_remark")->text(), "by road");

    const auto line = db_first("SELECT * FROM po_distribution");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->text("sku"), "");
    EXPECT_EQ(line->text("track_code"), "JC-A10");
    EXPECT_EQ(line->text("desp_date"), "20/05/2026");
    EXPECT_EQ(line->text("party"), "Alpha Mumbai");
    EXPECT_EQ(line->text("loc_name"), "MUM");
    EXPECT_EQ(line->integer("party_id"), mumbai);
    EXPECT_EQ(QStringList({line->text("xs"), line->text("s"), line->text("m"), line->text("fs")}),
              (QStringList{"4.0000", "20.0000", "0.0000", "1.0000"}));
    EXPECT_EQ(line->text("tot_pc"), "25.0000");
    EXPECT_EQ(line->text("rate"), "0.0000");
    EXPECT_EQ(line->text("amt"), "0.0000");
    EXPECT_EQ(line->text("remark"), "by road");
    EXPECT_EQ(line->text("po_no"), "APO-4");
    EXPECT_EQ(line->text("tran_no"), "0");
    EXPECT_EQ(line->text("party_no"), "01/04/2026") << "the PO date of order APO-4, copied when stored";

    // One piece above the balance of S is refused, whatever the other sizes.
    type_line(s, 0, {"1", "1"});
    dialogs.expect_message("Balance Limit Crossed",
                           "Size S of Job Card JC-A10 Colors Red, Navy in Order APO-4: 20 ordered, 20 despatched, 0 left. "
                           "1 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 1);
    EXPECT_EQ(box(s, "s1", 1)->text(), "1") << "the boxes keep their input";

    // Exactly the balance passes.
    type_line(s, 0, {"6", "", "30", "", "", "", "", "4"});
    click(s->add_button);
    EXPECT_EQ(texts(s, "b1"), QStringList(9, "0"));
    dialogs.expect_message("Invalid Qty", "Please Enter Qty", Icon::Information);
    click(s->add_button);
    dialogs.verify();

    // The list: the lines, an empty row, the totals row, an empty row.
    Grid* g = s->lines_grid;
    EXPECT_TRUE(g->isVisible());
    ASSERT_EQ(g->rowCount(), 1 + 2 + 3);
    EXPECT_EQ(grid_row(g, 0, 2, 16), (QStringList{"Date", "Party", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS",
                                                  "Total", "", "Remark", "", ""}));
    EXPECT_EQ(grid_row(g, 1, 2, 16), (QStringList{"20/05/2026", "Alpha Mumbai  ( MUM  ) ", "4", "20", "0", "0", "0",
                                                  "0", "0", "1", "25", "", "by road", "MUM", "APO-4"}));
    EXPECT_EQ(g->text(2, 3), "Alpha Delhi  ( DEL  ) ");
    EXPECT_EQ(g->text(2, 16), "APO-4");
    EXPECT_EQ(grid_row(g, 3, 0, 19), QStringList(20, ""));
    EXPECT_EQ(grid_row(g, 4, 2, 12), (QStringList{"", "", "10", "20", "30", "0", "0", "0", "0", "5", "65"}));
    EXPECT_EQ(grid_row(g, 5, 0, 19), QStringList(20, ""));
    EXPECT_EQ(g->width_twips(0), 0);
    EXPECT_EQ(g->width_twips(1), 0);

    // Delete: the totals row does nothing; No keeps; Yes deletes and says so.
    g->select_row(4);
    press_key(g, Qt::Key_Delete);
    g->select_row(1);
    dialogs.answer_no("Confirmation Delete", "Sure Want to Delete Entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 2);
    g->select_row(1);
    dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry");
    dialogs.expect_message("Deleted Sussesfully", "Deleted", Icon::Information);
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 1);
    EXPECT_EQ(texts(s, "b1"), (QStringList{"4", "20", "0", "0", "0", "0", "0", "1", "25"}));
    ASSERT_EQ(g->rowCount(), 1 + 1 + 3);
    EXPECT_EQ(g->text(3, 12), "40");

    // Deleting the last line sets the balance back to the order.
    g->select_row(1);
    dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry");
    dialogs.expect_message("Deleted Sussesfully", "Deleted", Icon::Information);
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(texts(s, "b1"), texts(s, "ord"));
}

// A despatch line is stored with the PO date it copies, or not at all: the
// copy refused after the line's INSERT leaves no line without its PO date.
TEST_F(PoDistTest, AnAddRefusedAtThePoDateCopyStoresNoLine)
{
    db_exec("UPDATE po_det SET po_date = '01/04/2026' WHERE tran_no = 4");
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    retype(control<DateBox>(s, "tdate"), "20/05/2026");
    type_line(s, 1, {"4"});
    dialogs.expect_message("Database Error", "Copy refused", Icon::Error);
    {
        RefusedStatement refused("UPDATE po_distribution p JOIN po_det", "Copy refused");
        click(s->add_button);
        ASSERT_TRUE(refused.refused()) << "the PO date was copied onto the line";
    }
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 0) << "a despatch line is stored without its order's PO date";
}

// The entry row's lists open with nothing chosen; Add refuses a line whose
// despatch party or buyer order nobody chose, naming the list, and keeps
// what the user chose for the next line.
TEST_F(PoDistTest, AddTakesOnlyWhatTheUserChose)
{
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* what;
        int location;  // -1: none chosen
        const char* po;  // empty: none chosen
        const char* title;
        const char* text;
        const char* box;
    };
    const Case cases[] = {
        {"nothing chosen", -1, "", "Despatch Party not Chosen", "Please Choose the Despatch Party", "Combo1"},
        {"no despatch party", -1, "APO-4", "Despatch Party not Chosen", "Please Choose the Despatch Party", "Combo1"},
        {"no buyer order", 1, "", "PO No not Chosen", "Please Choose the Buyer PO No", "txt_pono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_screen("po_dist");
        s = show("JC-A10");
        ASSERT_NE(s, nullptr);
        if (c.location >= 0)
            choose(control<ItemCombo>(s, "Combo1"), control<ItemCombo>(s, "Combo1")->itemText(c.location));
        if (*c.po)
            choose(control<ItemCombo>(s, "txt_pono"), c.po);
        retype(box(s, "s1", 0), "2");
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(s->add_button);
        dialogs.verify();
        EXPECT_EQ(focus_name(), c.box);
        EXPECT_EQ(count_rows("po_distribution"), 0);
    }
    choose(control<ItemCombo>(s, "txt_pono"), "APO-4");
    retype(box(s, "s1", 0), "2");
    press_by_key(s->add_button);
    ASSERT_EQ(count_rows("po_distribution"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(party, '|', po_no, '|', xs) FROM po_distribution"), "Alpha Mumbai|APO-4|2.0000");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Alpha Mumbai ( MUM ) ");
    EXPECT_EQ(control<ItemCombo>(s, "txt_pono")->currentText(), "APO-4");
    EXPECT_EQ(box(s, "s1", 0)->text(), "");
}

// Two workstations: the despatch party chosen here is removed, renamed or
// moved to another buyer at another workstation before Add stores the line.
// Add reads the party again as it stores its name, place and id: one the
// buyer's locations no longer hold is refused naming the box and the party,
// nothing stored; a renamed one is stored as the buyer master holds it now.
TEST_F(PoDistTest, AddReadsTheChosenDespatchPartyAgainAsItStoresIt)
{
    struct Case {
        const char* what;
        QString at_b;    // on the party's id
        QString stored;  // party|loc_name|party_id of the line; empty: refused, nothing stored
    };
    const Case cases[] = {
        {"removed", "DELETE FROM buyer WHERE id = %1", ""},
        {"moved to another buyer", "UPDATE buyer SET type = (SELECT id FROM (SELECT id FROM buyer WHERE name = "
                                   "'Zeta Retail') z) WHERE id = %1", ""},
        {"renamed", "UPDATE buyer SET name = 'Alpha Bombay', loc_name = 'BOM' WHERE id = %1",
         "Alpha Bombay|BOM|" + QString::number(mumbai)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_all_screens();
        po_dist* s = show("JC-A10");
        ASSERT_NE(s, nullptr);
        auto* party = control<ItemCombo>(s, "Combo1");
        choose(party, "Alpha Mumbai ( MUM ) ");
        retype(box(s, "s1", 0), "2");
        choose(control<ItemCombo>(s, "txt_pono"), "APO-4");
        ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(mumbai)}));
        if (c.stored.isEmpty())
            dialogs.expect_message("Invalid Despatch Party",
                                   "Despatch Party Alpha Mumbai ( MUM ) is no longer in the master: choose again",
                                   Icon::Information);
        press_by_key(s->add_button);
        dialogs.verify();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count_rows("po_distribution"), 0);
            EXPECT_EQ(focus_name(), "Combo1");
            EXPECT_EQ(party->current_id(), 0);
        } else {
            EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(party, '|', loc_name, '|', party_id)) FROM "
                                 "po_distribution"),
                      c.stored);
        }
        // The next case starts from the fixture's locations and no line.
        close_all_screens();
        db_exec("DELETE FROM po_distribution");
        db_exec("DELETE FROM buyer WHERE id = ?", {mumbai});
        db_exec("INSERT INTO buyer (id, name, type, loc_name) VALUES (?, 'Alpha Mumbai', ?, 'MUM')", {mumbai, alpha});
    }
}

TEST_F(PoDistTest, DespatchDateMustBeARealDate)
{
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    for (const QString& bad : {"", "31/04/2026", "2026-05-20", "5/5/2026"}) {
        SCOPED_TRACE(bad.toStdString());
        retype(control<DateBox>(s, "tdate"), bad);
        type_line(s, 0, {"1"});
        dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
        click(s->add_button);
        dialogs.verify();
    }
    EXPECT_EQ(count_rows("po_distribution"), 0);
}

// The balance is checked against the database when the line is added: lines
// another workstation added since this screen's Show count too.
TEST_F(PoDistTest, SecondWorkstationCannotOverDistribute)
{
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->balance_figures[0]->text(), "10");

    QSqlDatabase other = open_workstation("second_workstation");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO po_distribution (track_code, party, party_id, xs, tot_pc) "
                       "VALUES ('JC-A10', 'Alpha Delhi', " + QString::number(delhi) + ", 7, 7)"));

    type_line(s, 0, {"4"});
    dialogs.expect_message("Balance Limit Crossed",
                           "Size XS of Job Card JC-A10 Colors Red, Navy: 10 ordered, 7 despatched, 3 left. 4 cannot be "
                           "despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT SUM(xs) FROM po_distribution"), "7.0000");

    type_line(s, 0, {"3"});
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT SUM(xs) FROM po_distribution"), "10.0000");
    EXPECT_EQ(s->balance_figures[0]->text(), "0");

    // While this workstation holds the job card's lock, the other cannot add.
    {
        NamedLock held(po_dist::lock_name("JC-A10"));
        QSqlQuery probe(other);
        ASSERT_TRUE(probe.exec("SELECT IS_FREE_LOCK('" + po_dist::lock_name(" jc-a10 ") + "')"));
        ASSERT_TRUE(probe.next());
        EXPECT_EQ(probe.value(0).toInt(), 0) << "the same job card in any case takes the same lock";
    }
    other.close();
}

TEST_F(PoDistTest, DrillDownListsTheHandedJobCardAndShowsAtOnce)
{
    g_track_code = " jc-a20";
    g_drilldown = true;
    po_dist* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_Style")), (QStringList{"JC-A20"}));
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_Style")->isEnabled());
    EXPECT_TRUE(s->style_frame->isVisible()) << "Show has run";
    EXPECT_EQ(texts(s, "ord"), (QStringList{"1", "1", "0", "0", "0", "0", "0", "0", "2"}));

    // Coming back keeps the shown order while the drill-down flag stays set.
    Screen* other = show_screen("skumaster");
    switch_to(other);
    switch_to(s);
    EXPECT_TRUE(s->style_frame->isVisible());

    // The menu sets nothing: after the flag is cleared, the list is the full
    // one only once the screen is loaded afresh; a return hides the entry row.
    g_drilldown = false;
    switch_to(other);
    switch_to(s);
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_EQ(focus_name(), "cmb_Style");

    close_screen("po_dist");
    g_track_code.clear();
    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_Style")), (QStringList{"JC-A10", "JC-A20"}));
    EXPECT_FALSE(s->style_frame->isVisible());

    // The flag alone hands no job card over: none is chosen and nothing is shown.
    close_screen("po_dist");
    g_drilldown = true;
    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "");
    EXPECT_EQ(s->ordered_figures[8]->text(), "");
    EXPECT_FALSE(s->style_frame->isVisible());
}

TEST_F(PoDistTest, SizeKeysAndTheCalendar)
{
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "s1", 0));
    for (int k = 1; k < 8; ++k) {
        press_key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focus_name(), QString("s1_%1").arg(k));
    }
    press_key(box(s, "s1", 7), Qt::Key_Return);
    EXPECT_EQ(focus_name(), "txt_pono") << "the Enter chain goes on after the sizes";
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focus_name(), "tdate") << "the PO number is followed by the date";
    // The same with the PO list open: Enter takes the entry and goes to the date.
    focus_on(control<ItemCombo>(s, "txt_pono"));
    press_key(control<ItemCombo>(s, "txt_pono"), Qt::Key_F4);
    ASSERT_TRUE(control<ItemCombo>(s, "txt_pono")->view()->isVisible());
    press_key(control<ItemCombo>(s, "txt_pono")->view(), Qt::Key_Return);
    EXPECT_FALSE(control<ItemCombo>(s, "txt_pono")->view()->isVisible());
    EXPECT_EQ(focus_name(), "tdate") << "an entry taken from the open list is followed by the date";
    focus_on(box(s, "s1", 7));
    press_key(box(s, "s1", 7), Qt::Key_Up);
    EXPECT_EQ(focus_name(), "s1_6");
    focus_on(box(s, "s1", 0));
    press_key(box(s, "s1", 0), Qt::Key_Up);
    EXPECT_EQ(focus_name(), "s1_0");

    focus_on(control<DateBox>(s, "tdate"));
    EXPECT_FALSE(control<DateBox>(s, "tdate")->calendar_open()) << "the focus alone opens no calendar";
    press_key(control<DateBox>(s, "tdate"), Qt::Key_F4);
    ASSERT_TRUE(control<DateBox>(s, "tdate")->calendar_open());
    control<DateBox>(s, "tdate")->calendar()->setSelectedDate(QDate(2026, 8, 3));
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "03/08/2026");
    EXPECT_FALSE(control<DateBox>(s, "tdate")->calendar_open());
    EXPECT_EQ(focus_name(), "s1_0");

    focus_on(control<DateBox>(s, "tdate"));
    press_key(control<DateBox>(s, "tdate"), Qt::Key_Return);
    EXPECT_EQ(focus_name(), "txt_remark") << "Enter walks the row as it reads";
}

TEST_F(PoDistTest, PKeyPrintsTheDespatchOfTheRow)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    g_company_code = "DEMO";
    db_exec("UPDATE buyer SET add1 = '14 Dock Road', city = 'Mumbai' WHERE id = ?", {mumbai});
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    retype(control<DateBox>(s, "tdate"), "21/05/2026");
    type_line(s, 1, {"3", "", "7"}, "APO-4");
    click(s->add_button);
    ASSERT_EQ(s->lines_grid->rowCount(), 5);

    CapturedPrints out;
    out.start();
    QFile shipped(source_dir() + "/reports/despatch_instruction.rpt");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    write_drive_file("c:\\zalvo\\bill\\job.rpt", shipped.readAll());

    s->lines_grid->select_row(1);
    dialogs.answer_no("Printing Confirmation", "Sure Want to Print Issue Challan ");
    press_key(s->lines_grid, Qt::Key_P);
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(out.path() + "/job.html"));

    s->lines_grid->select_row(1);
    dialogs.answer_yes("Printing Confirmation", "Sure Want to Print Issue Challan ");
    press_key(s->lines_grid, Qt::Key_P);
    dialogs.verify();
    set_report_output_folder({});
    QFile html(out.path() + "/job.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    for (const QString& expected : {"Demo Garments Pvt Ltd", "Alpha Mumbai", "14 Dock Road", "MUM", "APO-4", "21/05/2026", "JC-A10",
                                    "ST-10", "Polo tee", "Order Despatch Instructions"})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString();
    // The pieces of each size and their total, as whole numbers.
    const QString printed = pdf_text(out.path() + "/job.pdf");
    EXPECT_TRUE(printed.split('\n').contains("3 0 7 0 0 0 0 0 10")) << printed.toStdString();
}

// A job card on two buyer orders: each order is despatched within its own
// quantity, whatever the other order leaves of the job card's total; the
// buyer order is one of the job card's, never free text.
TEST_F(PoDistTest, EachBuyerOrderIsDespatchedWithinItsOwnQuantity)
{
    insert_order(5, "Alpha Stores", alpha, "APO-5");
    insert_order_line(5, "ST-10", "JC-A10", {150, 300, 300, 150});  // 900 pieces
    insert_order(6, "Alpha Stores", alpha, "APO-6");
    insert_order_line(6, "ST-10", "JC-A10", {100, 100, 100, 100});
    insert_order(7, "Alpha Stores", alpha, "APO-7");
    insert_order_line(7, "ST-20", "JC-A20", {500});  // another job card's order
    po_dist* s = show("JC-A10");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "txt_pono")), (QStringList{"APO-4", "APO-5", "APO-6"}));
    EXPECT_FALSE(control<ItemCombo>(s, "txt_pono")->isEditable()) << "no PO number is typed";
    EXPECT_EQ(s->ordered_figures[8]->text(), "1365");
    // No buyer order chosen: the job card's balance, and Add checks nothing against an order.
    EXPECT_EQ(texts(s, "b1"), (QStringList{"260", "420", "430", "250", "0", "0", "0", "5", "1365"}));
    control<ItemCombo>(s, "Combo1")->setCurrentIndex(0);
    retype(box(s, "s1", 0), "1");
    dialogs.expect_message("PO No not Chosen", "Please Choose the Buyer PO No", Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(focus_name(), "txt_pono");
    EXPECT_EQ(count_rows("po_distribution"), 0);
    // APO-5 chosen: the balance shown is the one its check holds a line to.
    choose(control<ItemCombo>(s, "txt_pono"), "APO-5");
    EXPECT_EQ(texts(s, "b1"), (QStringList{"150", "300", "300", "150", "0", "0", "0", "0", "900"}));

    // 901 against APO-5 (L 151 against 150): refused, though the job card's total has room.
    type_line(s, 0, {"150", "300", "300", "151"}, "APO-5");
    dialogs.expect_message("Balance Limit Crossed",
                           "Size L of Job Card JC-A10 Color Red in Order APO-5: 150 ordered, 0 despatched, 150 left. "
                           "151 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 0);

    // The order's 900 in two lines: the second sends what the first left.
    type_line(s, 0, {"100", "300", "", "100"}, "APO-5");
    click(s->add_button);
    type_line(s, 1, {"51", "", "300", "50"}, "APO-5");
    dialogs.expect_message("Balance Limit Crossed",
                           "Size XS of Job Card JC-A10 Color Red in Order APO-5: 150 ordered, 100 despatched, 50 left. "
                           "51 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    type_line(s, 1, {"50", "", "300", "50"}, "APO-5");
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT SUM(tot_pc) FROM po_distribution WHERE po_no = 'APO-5'"), "900.0000");

    // APO-5 is spent; APO-6 still takes its own pieces.
    type_line(s, 0, {"1"}, "APO-5");
    dialogs.expect_message("Balance Limit Crossed",
                           "Size XS of Job Card JC-A10 Color Red in Order APO-5: 150 ordered, 150 despatched, 0 left. "
                           "1 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    type_line(s, 0, {"100", "", "", "100"}, "APO-6");
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(po_no, ' ', tot_pc) ORDER BY id) FROM po_distribution"),
              "APO-5 500.0000,APO-5 400.0000,APO-6 200.0000");
    // What is left of APO-6, the order still chosen; of the job card, on APO-4.
    EXPECT_EQ(texts(s, "b1"), (QStringList{"0", "100", "100", "0", "0", "0", "0", "0", "200"}));
    choose(control<ItemCombo>(s, "txt_pono"), "APO-4");
    EXPECT_EQ(texts(s, "b1"), (QStringList{"10", "20", "30", "0", "0", "0", "0", "5", "65"}));
    type_line(s, 0, {"", "", "", "", "", "", "", "6"}, "APO-4");
    dialogs.expect_message("Balance Limit Crossed",
                           "Size FS of Job Card JC-A10 Colors Red, Navy in Order APO-4: 5 ordered, 0 despatched, "
                           "5 left. 6 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
}

// An order of 18 significant digits: the order, the balance and the list's
// totals show it digit for digit, and the balance check compares it exactly,
// so one ten-thousandth above what is left is refused.
TEST_F(PoDistTest, FiguresOfEighteenDigitsAreShownAndCheckedExactly)
{
    insert_style("ST-30", "JC-A30", "Alpha Stores");
    insert_order_line(4, "ST-30", "JC-A30", {1});
    db_exec("UPDATE po_det SET xs = '12345678901234.5678', tot_pc = '12345678901234.5678' "
            "WHERE track_code = 'JC-A30'");
    po_dist* s = show("JC-A30");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(box(s, "ord", 0)->text(), "12345678901234.5678");
    EXPECT_EQ(s->ordered_figures[8]->text(), "12345678901234.5678");

    type_line(s, 0, {"0.0001"});
    click(s->add_button);
    EXPECT_EQ(count_rows("po_distribution"), 1);
    EXPECT_EQ(s->balance_figures[0]->text(), "12345678901234.5677");
    EXPECT_EQ(box(s, "b1", 8)->text(), "12345678901234.5677");
    // The totals row: XS and the Total cell.
    EXPECT_EQ(s->lines_grid->text(3, 4), "0.0001");
    EXPECT_EQ(s->lines_grid->text(3, 12), "0.0001");

    type_line(s, 0, {"12345678901234.5678"});
    dialogs.expect_message("Balance Limit Crossed",
                           "Size XS of Job Card JC-A30 Color Red in Order APO-4: 12345678901234.5678 ordered, 0.0001 "
                           "despatched, 12345678901234.5677 left. 12345678901234.5678 cannot be despatched. Nothing "
                           "is saved.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 1);

    type_line(s, 0, {"12345678901234.5677"});
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT SUM(xs) FROM po_distribution"), "12345678901234.5678");
    EXPECT_EQ(texts(s, "b1"), QStringList(9, "0"));
}

// ---------------------------------------------------------------- races

namespace {

const int DESPATCH_RACE_ROUNDS = 8;

// The job card a race round despatches: 5 XS ordered on order APO-4.
QString race_job_card(int round)
{
    return QString("JC-R%1").arg(round + 1);
}

struct PoDistRaceWorker : PoDistTest {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation despatches 3 of the 5 XS of the round's job
// card at the same moment as the others, the remark carrying its tag.
TEST_F(PoDistRaceWorker, DespatchesInRounds)
{
    RaceDialogs answers({{"Balance Limit Crossed", Answer::Ok}});
    po_dist* s = open();
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        choose(control<ItemCombo>(s, "cmb_Style"), race_job_card(round));
        click(s->show_button);
        ASSERT_EQ(s->balance_figures[0]->text(), "5");
        type_line(s, 0, {"3"});
        retype(control<QLineEdit>(s, "txt_remark"), QString::number(race_tag(round)));
        // Without the lock the workstations meet at the balance check, each
        // with its line stored, and all of them read before any commits.
        race_barrier_before_save(ORDER_LINE_READ);
        click(s->add_button);
    }
}

// One despatch line per job card, the one workstation that came first; the
// others are told the balance is crossed.
TEST_F(PoDistTest, RacingWorkstationsDespatchTheBalanceOnce)
{
    for (int round = 0; round < DESPATCH_RACE_ROUNDS; ++round) {
        insert_style(QString("ST-R%1").arg(round + 1), race_job_card(round), "Alpha Stores");
        insert_order_line(4, QString("ST-R%1").arg(round + 1), race_job_card(round), {5});
    }
    const QStringList outputs = run_race("PoDistRaceWorker.DespatchesInRounds", 3, DESPATCH_RACE_ROUNDS);
    for (int round = 0; round < DESPATCH_RACE_ROUNDS; ++round) {
        SCOPED_TRACE(race_job_card(round).toStdString());
        const Rows lines = db_select("SELECT xs, tot_pc, remark FROM po_distribution WHERE track_key = ?",
                                     {race_job_card(round)});
        ASSERT_EQ(lines.size(), 1u) << "one despatch of 3 of the 5 ordered";
        EXPECT_EQ(lines[0].text("xs"), "3.0000");
        EXPECT_EQ(lines[0].text("tot_pc"), "3.0000");
        const int tag = lines[0].text("remark").toInt();
        EXPECT_TRUE(tag % 100 == round + 1 && tag / 100 >= 1 && tag / 100 <= 3) << lines[0].text("remark").toStdString();
    }
    EXPECT_EQ(count_rows("po_distribution"), DESPATCH_RACE_ROUNDS);
    EXPECT_EQ(race_dialog_count(outputs, "Balance Limit Crossed"), 2 * DESPATCH_RACE_ROUNDS);
}
