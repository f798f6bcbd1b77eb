// The goods issue challan: opened as its hidden menu entry would open it,
// suppliers of group 1, lines with their job cards, the reload by number and
// the printed challan.

#include "stores/goods_iss.h"
#include "stores_fixture.h"
#include "support/race.h"

#include "core/app/menu_table.h"
#include "core/kit/date_box.h"
#include "core/print/staging.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace stores_test;

class GoodsIss : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        kumar = insert_supplier(" Kumar Knit ", 1, "Erode");
        insert_supplier("Anand Fabrics", 1);
        insert_supplier("Cutting Works", 4);
        twill = insert_item("fabric", "Cotton Twill", "MTR", "58");
        insert_item("fabric", "Denim 12oz", "YDS", "60");
        insert_item("trim", "Button 4 Hole", "PCS");
        insert_style("ST-100", "JC1", "Polo T-shirt");
        insert_style("ST-200", "JC2", "Round neck");
    }

    StockControls<goods_iss> open()
    {
        main_window();
        open_goods_issue_challan();
        return StockControls<goods_iss>(screen_as<goods_iss>("goods_iss"));
    }

    void add(const StockControls<goods_iss>& s, const QString& job, const QString& item, const QString& quantity, const QString& price)
    {
        choose(s->cmb_style, job);
        choose(s->cmb_item, item);
        retype(s->qty, quantity);
        retype(s->rate, price);
        click(s->okk);
    }

    int kumar = 0, twill = 0;
};

TEST_F(GoodsIss, IssueChallanStoredReloadedAndPrinted)
{
    const MenuEntry* entry = find_menu_entry("mnugiss");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, MenuKind::Hidden);

    auto s = open();
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->master_table(), "grey_iss_master");
    EXPECT_EQ(s.screen->detail_table(), "grey_iss_det");
    EXPECT_EQ(s.screen->windowTitle(), "Fabric Issue Module");
    EXPECT_EQ(s->number_label->text(), "Issue No  Date                                 ");
    EXPECT_EQ(entries(s->party_list), (QStringList{" Kumar Knit ", "Anand Fabrics"}));
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC2"}));
    EXPECT_FALSE(s->cmb_style->isHidden());
    EXPECT_TRUE(s->l_width->isHidden());
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
    // The supplier, the job card and the item are the user's choice.
    for (QComboBox* list : {static_cast<QComboBox*>(s->party_list), static_cast<QComboBox*>(s->cmb_style),
                            static_cast<QComboBox*>(s->cmb_item)})
        EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();

    retype(s->tdate, "05/12/2026");
    choose(s->party_list, " Kumar Knit ");
    add(s, "JC1", "Cotton Twill", "120", "45");
    add(s, "JC2", "Denim 12oz", "30", "");

    const Rows lines = db_select("SELECT * FROM grey_iss_det ORDER BY id");
    ASSERT_EQ(lines.size(), 2u);
    const QStringList columns = {"tran_no", "sku", "track_code", "item", "item_id", "unit", "qty", "tot_qty",
                                 "rate",    "amt", "date",       "remark"};
    EXPECT_EQ(row_texts(lines[0], columns),
              (QStringList{"1", "JC1", "JC1", "Cotton Twill", QString::number(twill), "MTR", "120.0000", "120.0000",
                           "45.0000", "5400.0000", "", ""}))
        << "the quantity issued is the challan's tot_qty, which leaves the store";
    EXPECT_EQ(lines[1].text("track_code"), "JC2");
    EXPECT_EQ(row_texts(db_select("SELECT * FROM grey_iss_master")[0],
                        {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"}),
              (QStringList{"1", "05/12/2026", "0", "Kumar Knit", QString::number(kumar), ""}))
        << "the supplier's name stored trimmed";

    // The grid shows each line's job card.
    EXPECT_EQ(grid_row(s->g, 2, 2, 5), (QStringList{"JC2", "Denim 12oz", "YDS", "30"}));
    EXPECT_EQ(s->g->width_twips(2), 1500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(s->g->width_twips(8), 0);

    // Print, without saving: the stored issue under the fabric title.
    choose(s->party_list, "Anand Fabrics");  // typed but not saved: the challan shows the stored supplier
    click(s->print_button);
    EXPECT_EQ(s->tno->text(), "1");
    const Rows staged = db_select("SELECT track_code, description, doc_name, name FROM " +
                                  ensure_private_staging("bill") + " ORDER BY row_id");
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(row_texts(staged[0], {"track_code", "description", "doc_name", "name"}),
              (QStringList{"JC1", "Polo T-shirt", "Stock Outward Challan(Fabric) ", " Kumar Knit "}));
    EXPECT_EQ(staged[1].text("description"), "Round neck");
    ASSERT_TRUE(was_printed("stkout"));
    const QString page = printed("stkout");
    for (const QString& expected : QStringList{"Stock Outward Challan(Fabric)", "Kumar Knit", "Erode", "Challan No: 1", "Date: 05/12/2026",
          "JC1 Polo T-shirt Cotton Twill MTR 120 45.00 5400.00", "JC2 Round neck Denim 12oz YDS 30 0.00 0.00",
          "Total MTR 120 5400.00", "Total YDS 30 0.00", "Total Amount 5400.00"})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n--- in ---\n" << page.toStdString();

    // Reopened by number after the supplier was renamed: chosen by its id.
    choose(s->party_list, " Kumar Knit ");
    click(s->save_button);
    EXPECT_EQ(s->tno->text(), "2");
    // The next challan is blank: nothing of the last one chosen or typed.
    for (QComboBox* list : {static_cast<QComboBox*>(s->party_list), static_cast<QComboBox*>(s->cmb_style),
                            static_cast<QComboBox*>(s->cmb_item)})
        EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();
    EXPECT_EQ(s->g->text(1, 3), "");
    close_screen("goods_iss");
    db_exec("UPDATE supplier SET name = 'Kumar Knitting Mills' WHERE id = ?", {kumar});
    s = open();
    ASSERT_NE(s.screen, nullptr);
    move_to(s->tno);
    retype(s->tno, "1");
    move_to(s->rate);
    EXPECT_EQ(s->tdate->text(), "05/12/2026");
    EXPECT_EQ(s->party_list->current_text(), "Kumar Knitting Mills");
    EXPECT_EQ(s->g->text(1, 2), "JC1");
    EXPECT_EQ(s->g->text(2, 2), "JC2");

    // A number without lines prints nothing.
    move_to(s->tno);
    retype(s->tno, "2");
    move_to(s->rate);
    dialogs.expect_message("Print", "Nothing to print for this document", Icon::Information);
    click(s->print_button);
}

TEST_F(GoodsIss, SupplierMustBeAnEntryOfTheList)
{
    auto s = open();
    ASSERT_NE(s.screen, nullptr);
    s->party_list->setEditText("Walk-in Party");
    dialogs.expect_message("Invalid Supplier", "Supplier is not in the list", Icon::Information);
    add(s, "JC1", "Cotton Twill", "10", "1");
    EXPECT_EQ(count_rows("grey_iss_master"), 0);
    EXPECT_EQ(count_rows("grey_iss_det"), 0);

    // Enter ends on the job card box.
    move_to(s->party_list);
    s->party_list->hidePopup();
    press_key(s->party_list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_style);
    press_key(s->cmb_style, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_style);
}

TEST_F(GoodsIss, NoSupplierOfGroupOneStopsTheLoading)
{
    db_exec("UPDATE supplier SET type = 2");
    dialogs.expect_message("Supplier Not Defined", "Please Enter supplier Master", Icon::Information);
    EXPECT_EQ(open().screen, nullptr) << "told, and not opened half-filled";
    dialogs.verify();
    EXPECT_EQ(find_screen("goods_iss"), nullptr);
}

// A proposed number that another workstation saved under meanwhile is not
// opened when the number box is left; the first Add moves on to a free number.
TEST_F(GoodsIss, AProposedNumberTakenMeanwhileStaysANewChallan)
{
    auto s = open();
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "1");
    ASSERT_TRUE(run_on_other_workstation(
        {"INSERT INTO grey_iss_master (tran_no, tran_date, party) VALUES (1, '01/03/2026', "
         "'Anand Fabrics')",
         "INSERT INTO grey_iss_det (tran_no, track_code, item, qty) VALUES (1, 'JC2', 'Denim 12oz', 9)"}));

    move_to(s->tno);
    choose(s->party_list, " Kumar Knit ");
    EXPECT_EQ(s->g->text(1, 3), "") << "the other workstation's challan is not listed";
    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    add(s, "JC1", "Cotton Twill", "4", "10");
    dialogs.verify();
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(first_text("SELECT party FROM grey_iss_master WHERE tran_no = 1"), "Anand Fabrics");
    EXPECT_EQ(count_rows("grey_iss_det", "tran_no = 1"), 1);
    EXPECT_EQ(first_text("SELECT TRIM(party) FROM grey_iss_master WHERE tran_no = 2"), "Kumar Knit");
    EXPECT_EQ(count_rows("grey_iss_det", "tran_no = 2"), 1);
}

namespace {
struct GoodsIssRaceWorker : GoodsIss {
    void SetUp() override { ErpTest::SetUp(); }
};
} // namespace

// Each round every workstation adds the first line of a new challan, claiming
// its number at the same moment as the others, a second line, then saves; the
// date and the rate carry the workstation and the round.
TEST_F(GoodsIssRaceWorker, IssuesInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    auto s = open();
    ASSERT_NE(s.screen, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        retype(s->tdate, race_date(round));
        choose(s->party_list, " Kumar Knit ");
        race_barrier_before_save();
        add(s, "JC1", "Cotton Twill", "1", tag);
        add(s, "JC2", "Denim 12oz", "2", tag);
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(GoodsIss, RacingWorkstationsKeepTheirChallansApart)
{
    run_race("GoodsIssRaceWorker.IssuesInRounds", 3, 8);
    expect_documents_apart("grey_iss_master", "grey_iss_det", RACE_DATE_TAG, "d.rate", 3 * 8, 2);
}
