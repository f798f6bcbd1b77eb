// The opening stock screen in its two stores: lists, Add, Save, the lines
// grid, Delete, the amount, the Enter chain and the mode kept while open.

#include "stores/Opening_stock.h"
#include "stores_fixture.h"
#include "support/race.h"

#include "core/app/mainframe.h"
#include "core/kit/date_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace stores_test;

class OpeningStock : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        store = insert_supplier("  Main Store  ");
        insert_supplier("Anand Fabrics");
        twill = insert_item("fabric", "Cotton Twill", "MTR", "58");
        denim = insert_item("fabric", "Denim 12oz", "YDS", "60");
        button = insert_item("trim", "Button 4 Hole", "PCS");
        insert_item("trim", "Zip 7in", "NOS");
        insert_style("ST-100", "A-1");
        insert_style("ST-200", "B-2");
    }

    StockControls<Opening_stock> open(const QString& menu_item)
    {
        run_menu(menu_item);
        return StockControls<Opening_stock>(screen_as<Opening_stock>("Opening_stock"));
    }

    void add(const StockControls<Opening_stock>& s, const QString& quantity, const QString& price, const QString& remark = {})
    {
        retype(s->qty, quantity);
        retype(s->rate, price);
        retype(s->txt_remark, remark);
        click(s->okk);
    }

    int store = 0, twill = 0, denim = 0, button = 0;
};

TEST_F(OpeningStock, FabricStoreLinesWithTheirItemStoreAndDate)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->windowTitle(), "Opeing Stock Fabric Store");
    EXPECT_EQ(s->toplabel->text(), "Opeing Stock Fabric Store");
    EXPECT_EQ(s->number_label->text(), "    Entry No             Date                                 ");
    EXPECT_EQ(entries(s->party_list), (QStringList{"Main Store", "Anand Fabrics"}));  // by the stored name
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
    // Nothing is chosen for the user: no store, no item, nothing of an item shown.
    EXPECT_EQ(s->party_list->currentIndex(), -1);
    EXPECT_EQ(s->party_list->currentText(), "");
    EXPECT_EQ(s->cmb_item->currentIndex(), -1);
    EXPECT_EQ(s->txt_unit->text(), "");
    EXPECT_EQ(s->l_width->text(), "");
    EXPECT_TRUE(s->cmb_style->isHidden());
    EXPECT_EQ(s->tno->text(), "1");
    EXPECT_EQ(s->tdate->text(), today_text());

    retype(s->tdate, "01/04/2026");
    choose(s->party_list, "Main Store");
    choose(s->cmb_item, "Denim 12oz");
    EXPECT_EQ(s->txt_unit->text(), "YDS");
    EXPECT_EQ(s->l_width->text(), "60");
    retype(s->qty, "2.5");
    retype(s->rate, "40");
    EXPECT_EQ(s->txt_amt->text(), "100");
    retype(s->txt_remark, "rack 4");
    click(s->okk);
    EXPECT_EQ(s->txt_amt->text(), "0");
    EXPECT_EQ(s->txt_unit->text(), "");
    EXPECT_EQ(s->cmb_item->current_text(), "Denim 12oz");

    // The same item again without picking it: the line takes the item's unit
    // (its box stays empty); a negative quantity passes.
    add(s, "-5", "", "returned");

    const Rows lines = db_select("SELECT * FROM grey_open_det ORDER BY id");
    ASSERT_EQ(lines.size(), 2u);
    const QStringList columns = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty",
                                 "rate",    "amt", "date",       "remark", "color"};
    EXPECT_EQ(row_texts(lines[0], columns),
              (QStringList{"1", "", "", "Denim 12oz", QString::number(denim), "YDS", "2.5000", "40.0000",
                           "100.0000", "01/04/2026", "rack 4", ""}));
    EXPECT_EQ(row_texts(lines[1], columns),
              (QStringList{"1", "", "", "Denim 12oz", QString::number(denim), "YDS", "-5.0000", "0.0000", "0.0000",
                           "01/04/2026", "returned", ""}));
    EXPECT_EQ(row_texts(db_select("SELECT * FROM grey_open_master")[0],
                        {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"}),
              (QStringList{"1", "01/04/2026", "0", "Main Store", QString::number(store), ""}));

    // The grid: ten captions, the job card and delivery date columns hidden.
    EXPECT_EQ(s->g->rowCount(), 5);
    EXPECT_EQ(s->g->columnCount(), 15);
    EXPECT_EQ(grid_row(s->g, 0, 0, 10),
              (QStringList{"Sno", "ID", "job No", "Item", "Unit", "Qty", "Rate", "Amt", "Del Date", "Remark", ""}));
    EXPECT_EQ(grid_row(s->g, 1, 0, 9),
              (QStringList{"1", lines[0].text("id"), "", "Denim 12oz", "YDS", "2.5", "40.00", "100.00",
                           "01/04/2026", "rack 4"}))
        << "quantity and rate as the quantity rule shows them, money with two decimals";
    EXPECT_EQ(s->g->width_twips(2), 0);
    EXPECT_EQ(s->g->width_twips(8), 0);
    EXPECT_EQ(s->g->width_twips(3), 4500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(s->g->width_twips(9), 3500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);

    // Delete asks; the last line is asked for with its entry and takes the header with it.
    s->g->setCurrentCell(2, 3);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->g, Qt::Key_Delete);
    s->g->setCurrentCell(1, 3);
    dialogs.answer_yes("Delete Confirmation", "Document No. 1 has no line left: delete the document?");
    press_key(s->g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_open_det"), 0);
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    EXPECT_EQ(s->g->text(1, 1), "");
    // A blank new entry follows, under the number now free.
    EXPECT_EQ(s->tno->text(), "1");
    EXPECT_EQ(s->party_list->currentText(), "");

    // An entry without a line is nothing to save: the screen stays on it.
    choose(s->party_list, "Main Store");
    dialogs.expect_message("Nothing to Save",
                           "Choose the Item Name and add a line: Document No. 1 holds no line to save",
                           Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(s->tno->text(), "1");

    // Save starts the next entry, blank: no store, no item, no line box filled.
    choose(s->cmb_item, "Cotton Twill");
    add(s, "1", "3");
    click(s->save_button);
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(s->party_list->currentText(), "");
    EXPECT_EQ(s->cmb_item->currentIndex(), -1);
    EXPECT_EQ(s->cmb_item->currentText(), "");
    for (QLineEdit* box : {s->qty, s->txt_unit, s->rate, s->txt_amt, s->txt_remark})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(s->l_width->text(), "");
    // A store that is no entry of the store list is refused.
    choose(s->cmb_item, "Cotton Twill");
    s->party_list->setEditText("Godown 2");
    dialogs.expect_message("Invalid Store Location or Name", "Store Location or Name is not in the list",
                           Icon::Information);
    add(s, "3", "1");
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_open_master", "tran_no = 2"), 0);
    EXPECT_EQ(QApplication::focusWidget(), s->party_list);
}

TEST_F(OpeningStock, RefusedDateAndQuantity)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    choose(s->party_list, "Main Store");
    choose(s->cmb_item, "Cotton Twill");
    retype(s->tdate, "31/02/2020");
    dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
    add(s, "4", "1");
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    EXPECT_EQ(count_rows("grey_open_det"), 0);

    retype(s->tdate, "01/04/2026");
    // A quantity that is no number is refused naming its box; nothing is stored.
    dialogs.expect_message("Invalid Qty", "Qty is not a number", Icon::Information);
    add(s, "abc", "1");
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    // No quantity: refused naming its box, and no header stored without a line.
    dialogs.expect_message("Qty is Blank", "Please Enter Qty", Icon::Information);
    add(s, "", "1");
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    EXPECT_EQ(count_rows("grey_open_det"), 0);
    EXPECT_EQ(QApplication::focusWidget(), s->qty);

    // Save with a refused date still starts a new entry.
    add(s, "4", "1");
    ASSERT_EQ(count_rows("grey_open_det"), 1);
    retype(s->tdate, "1/4/2026");
    dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
    click(s->save_button);
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(s->tdate->text(), today_text());
}

// The store and the item are the user's choice: Add refuses each left blank,
// naming its box, and stores nothing.
TEST_F(OpeningStock, AddRefusesTheStoreAndTheItemLeftBlank)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    struct Case {
        const char* store;
        const char* item;
        const char* title;
        const char* text;
        bool store_refused;  // else the item
    };
    const Case cases[] = {
        {"", "Cotton Twill", "Invalid Store Location or Name", "Store Location or Name is blank", true},
        {"Main Store", "", "Invalid Item Name", "Item Name is blank", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (QString(c.store).isEmpty())
            s->party_list->setCurrentIndex(-1);
        else
            choose(s->party_list, c.store);
        if (QString(c.item).isEmpty()) {
            s->cmb_item->setCurrentIndex(-1);
            s->cmb_item->clearEditText();
        } else {
            choose(s->cmb_item, c.item);
        }
        dialogs.expect_message(c.title, c.text, Icon::Information);
        add(s, "4", "1");
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), c.store_refused ? s->party_list : s->cmb_item);
        EXPECT_EQ(count_rows("grey_open_master"), 0);
        EXPECT_EQ(count_rows("grey_open_det"), 0);
    }
}

// A quantity and a rate of 16, 17 and 18 significant digits, and the largest
// figure their DECIMAL(18,4) columns hold (a correction below zero among
// them), typed into the opening stock: stored digit for digit (read from the
// table as text), and the amount worked out from them exactly.
TEST_F(OpeningStock, FiguresUpToTheColumnsPrecisionAreStoredExactly)
{
    struct Case {
        QString quantity, rate, stored_qty, stored_rate, stored_amt;  // the amount rounded once to the paisa
    };
    const Case cases[] = {
        {"123456789012.3456", "1", "123456789012.3456", "1.0000", "123456789012.3500"},
        {"1234567890123.4567", "1", "1234567890123.4567", "1.0000", "1234567890123.4600"},
        {"12345678901234.5678", "1", "12345678901234.5678", "1.0000", "12345678901234.5700"},
        {"99999999999999.9949", "1", "99999999999999.9949", "1.0000", "99999999999999.9900"},
        {"-9,99,99,99,99,99,999.9949", "1", "-99999999999999.9949", "1.0000", "-99999999999999.9900"},
        {"1", "123456789012.3456", "1.0000", "123456789012.3456", "123456789012.3500"},
        {"1", "1234567890123.4567", "1.0000", "1234567890123.4567", "1234567890123.4600"},
        {"1", "12345678901234.5678", "1.0000", "12345678901234.5678", "12345678901234.5700"},
        {"1", "99999999999999.9949", "1.0000", "99999999999999.9949", "99999999999999.9900"},
    };
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    choose(s->party_list, "Main Store");
    choose(s->cmb_item, "Cotton Twill");
    for (const Case& c : cases) {
        SCOPED_TRACE((c.quantity + " x " + c.rate).toStdString());
        db_exec("DELETE FROM grey_open_det");
        add(s, c.quantity, c.rate);  // any message fails the test
        const auto line = db_first("SELECT qty, rate, amt FROM grey_open_det");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text("qty"), c.stored_qty);
        EXPECT_EQ(line->text("rate"), c.stored_rate);
        EXPECT_EQ(line->text("amt"), c.stored_amt);
    }
}

TEST_F(OpeningStock, TrimStoreAndTheModeKeptWhileOpen)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s.screen->master_table(), "grey_open_master");

    auto t = open("mnutrimopen");
    ASSERT_NE(t.screen, nullptr);
    EXPECT_EQ(t.screen->master_table(), "trim_open_master");
    EXPECT_EQ(t.screen->windowTitle(), "Opening Stock Trims and Accessories ");
    EXPECT_EQ(entries(t->cmb_item), (QStringList{"Button 4 Hole", "Zip 7in"}));
    choose(t->party_list, "Main Store");
    choose(t->cmb_item, "Button 4 Hole");
    EXPECT_EQ(t->txt_unit->text(), "PCS");

    // A later command of another screen changes nothing in the open screen.
    run_menu("mnugreyr");
    ASSERT_NE(find_screen("goods_rcv"), nullptr);
    focus_on(t->party_list);
    add(t, "144", "0.5");
    EXPECT_EQ(first_text("SELECT CONCAT(item, '/', item_id, '/', unit, '/', amt) FROM trim_open_det"),
              "Button 4 Hole/" + QString::number(button) + "/PCS/72.0000");
    EXPECT_EQ(count_rows("trim_open_master"), 1);
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    EXPECT_EQ(count_rows("grey_open_det"), 0);

    s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->windowTitle(), "Opeing Stock Fabric Store");
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
}

TEST_F(OpeningStock, EnterChainEndsOnTheRateAndTheNumberBoxReopensAnEntry)
{
    db_insert("INSERT INTO supplier (name) VALUES ('Old Godown')");
    db_insert("INSERT INTO grey_open_master (tran_no, tran_date, party_no, party) "
              "VALUES (5, '31/03/2026', '0', 'Old Godown')");
    db_insert("INSERT INTO grey_open_det (tran_no, item, qty) VALUES (5, 'Cotton Twill', 12)");
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s->tno->text(), "6");

    move_to(s->qty);
    press_key(s->qty, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->rate);
    press_key(s->rate, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->rate);

    // A number without a header is a new entry: today's date, no store chosen.
    choose(s->party_list, "Main Store");
    move_to(s->tno);
    retype(s->tno, "9");
    move_to(s->rate);
    EXPECT_EQ(s->tdate->text(), today_text());
    EXPECT_EQ(s->party_list->current_text(), "");

    // A line begun, then another entry opened: the line starts blank there.
    choose(s->cmb_item, "Denim 12oz");
    retype(s->qty, "7");
    move_to(s->tno);
    retype(s->tno, "5");
    move_to(s->rate);
    EXPECT_EQ(s->tdate->text(), "31/03/2026");
    EXPECT_EQ(s->party_list->current_text(), "Old Godown");
    EXPECT_EQ(s->g->rowCount(), 4);
    EXPECT_EQ(s->g->text(1, 3), "Cotton Twill");
    EXPECT_EQ(QApplication::focusWidget(), s->g);
    EXPECT_EQ(s->cmb_item->currentText(), "");
    EXPECT_EQ(s->qty->text(), "");
    EXPECT_EQ(s->txt_unit->text(), "");

    // Adding to it keeps its number and rewrites its header.
    choose(s->cmb_item, "Cotton Twill");
    add(s, "1", "2");
    EXPECT_EQ(count_rows("grey_open_master"), 1);
    EXPECT_EQ(count_rows("grey_open_det", "tran_no = 5"), 2);

    // Coming back to the screen empties the grid.
    switch_to(main_window());
    switch_to(s.screen);
    EXPECT_EQ(s->g->text(1, 3), "");
}

// A proposed number that another workstation saved under meanwhile is not
// opened when the number box is left; the first Add moves on to a free number.
TEST_F(OpeningStock, AProposedNumberTakenMeanwhileStaysANewEntry)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "1");
    ASSERT_TRUE(run_on_other_workstation(
        {"INSERT INTO grey_open_master (tran_no, tran_date, party) VALUES (1, '01/03/2026', "
         "'Anand Fabrics')",
         "INSERT INTO grey_open_det (tran_no, item, qty) VALUES (1, 'Cotton Twill', 9)"}));

    move_to(s->tno);
    move_to(s->tdate);
    retype(s->tdate, "01/04/2026");
    choose(s->party_list, "Main Store");
    choose(s->cmb_item, "Cotton Twill");
    EXPECT_EQ(s->g->text(1, 3), "") << "the other workstation's entry is not listed";
    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    add(s, "4", "10");
    dialogs.verify();
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, ' ', party) FROM grey_open_master WHERE tran_no = 1"),
              "01/03/2026 Anand Fabrics");
    EXPECT_EQ(count_rows("grey_open_det", "tran_no = 1"), 1);
    EXPECT_EQ(first_text("SELECT TRIM(party) FROM grey_open_master WHERE tran_no = 2"), "Main Store");
    EXPECT_EQ(count_rows("grey_open_det", "tran_no = 2"), 1);
}

namespace {
struct OpeningRaceWorker : OpeningStock {
    void SetUp() override { ErpTest::SetUp(); }
};
} // namespace

// Each round every workstation adds the first line of a new entry, claiming
// its number at the same moment as the others, a second line, then saves; the
// date and the rate carry the workstation and the round.
TEST_F(OpeningRaceWorker, EntersStockInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        retype(s->tdate, race_date(round));
        choose(s->party_list, "Main Store");
        choose(s->cmb_item, "Denim 12oz");
        race_barrier_before_save();
        add(s, "1", tag);
        add(s, "2", tag);
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(OpeningStock, RacingWorkstationsKeepTheirEntriesApart)
{
    run_race("OpeningRaceWorker.EntersStockInRounds", 3, 8);
    expect_documents_apart("grey_open_master", "grey_open_det", RACE_DATE_TAG, "d.rate", 3 * 8, 2);
}

// Save writes the header of an entry with its lines and starts a new entry:
// the job card and item lists, which only Add stores, are no reason to refuse
// it, whatever they hold. Add, which stores them, still refuses text outside
// them.
TEST_F(OpeningStock, SaveIsNotRefusedForTheLineListsItDoesNotStore)
{
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    retype(s->tdate, "01/04/2026");
    choose(s->party_list, "Main Store");
    focus_on(s->cmb_item);
    s->cmb_item->setEditText("Velvet Royal");
    dialogs.expect_message("Invalid Item Name", "Item Name is not in the list", Icon::Information);
    add(s, "4", "1");
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    choose(s->cmb_item, "Cotton Twill");
    add(s, "4", "1");
    ASSERT_EQ(count_rows("grey_open_det"), 1);

    retype(s->tdate, "02/04/2026");
    for (ItemCombo* list : {s->cmb_item, s->cmb_style}) {
        focus_on(list);
        list->setEditText("No Such Entry");
    }
    click(s->save_button);
    EXPECT_EQ(count_rows("grey_open_master", "tran_no = 1 AND tran_date = '02/04/2026'"), 1);
    EXPECT_EQ(count_rows("grey_open_det"), 1);
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(s->cmb_item->currentText(), "") << "the next entry's lists as they open: nothing chosen";
    EXPECT_EQ(s->cmb_item->currentIndex(), -1);
}

// Print and Save store nothing on an untouched entry, and a number typed into
// the number box but not left is opened before Save or Add acts: nothing is
// stored under an entry the user has not seen.
TEST_F(OpeningStock, ButtonsStoreNothingTheUserDidNotMake)
{
    db_insert("INSERT INTO grey_open_master (tran_no, tran_date, party_no, party) "
              "VALUES (5, '31/03/2026', '0', 'Anand Fabrics')");
    db_insert("INSERT INTO grey_open_det (tran_no, item, qty) VALUES (5, 'Cotton Twill', 12)");
    const QString stored = "SELECT CONCAT_WS('|', COUNT(*), GROUP_CONCAT(CONCAT_WS(',', tran_no, tran_date, party) "
                           "ORDER BY tran_no)) FROM grey_open_master";
    const QString before = first_text(stored);
    auto s = open("mnufabopen");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "6");

    click(s->print_button);  // the opening stock prints nothing
    dialogs.expect_message("Nothing to Save", "Choose the Item Name and add a line: Document No. 6 holds no line to save",
                           Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), before);

    // The user's store, date and line, then 5 typed and Alt+A without leaving
    // the box: entry 5 comes up, its line entry blank, and Add stores nothing.
    choose(s->party_list, "Main Store");
    retype(s->tdate, "02/04/2026");
    choose(s->cmb_item, "Denim 12oz");
    retype(s->qty, "3");
    focus_on(s->tno);
    retype(s->tno, "5");
    dialogs.expect_message("Invalid Item Name", "Item Name is blank", Icon::Information);
    press_by_key(s->okk);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), before);
    EXPECT_EQ(s->tdate->text(), "31/03/2026");
    EXPECT_EQ(s->party_list->current_text(), "Anand Fabrics");
    EXPECT_EQ(s->g->text(1, 3), "Cotton Twill");
    EXPECT_EQ(s->qty->text(), "");
    EXPECT_EQ(count_rows("grey_open_det"), 1);

    // 5 typed again over a new entry, and Alt+S: entry 5 is saved as it is
    // stored (not under the new entry's store and date, nor under a new number).
    focus_on(s->tno);
    retype(s->tno, "6");
    focus_on(s->rate);
    choose(s->party_list, "Main Store");
    retype(s->tdate, "02/04/2026");
    focus_on(s->tno);
    retype(s->tno, "5");
    press_by_key(s->save_button);
    EXPECT_EQ(first_text(stored), before);
    EXPECT_EQ(s->tno->text(), "6") << "the next entry";
    EXPECT_EQ(s->party_list->current_text(), "");
}
