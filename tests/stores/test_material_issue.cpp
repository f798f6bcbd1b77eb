// The material issue screens: fabric and trims of a job card's bill of
// material issued to cutting and embroidery job workers, the need and balance,
// the running issue of a job card, and the challan.

#include "core/kit/default_choices.h"
#include "material_issue_fixture.h"
#include "support/over_relay.h"
#include "support/race.h"
#include "support/read_back.h"
#include "support/kept_dialogs.h"

#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextLayout>

using namespace issue_test;

namespace {

// Two cutting workers, an embroidery worker and a buyer-side supplier; JC1
// ordered on two lines (100 and 200 pieces), JC2 on one; JC1's bill of
// material has two fabrics and a trim, JC2 a fabric only.
struct IssueData : MaterialIssueTest {
    void SetUp() override
    {
        MaterialIssueTest::SetUp();
        cutter_b = insert_supplier("Zen Cutters", 4);
        cutter_a = insert_supplier("Arun Cutting", 4);
        embroiderer = insert_supplier("Star Embroidery", 6);
        insert_supplier("Mill Fabrics", 1);
        insert_order_line("JC2", 200);
        insert_order_line("JC1", 100);
        insert_order_line("JC1", 200);
        twill = insert_fabric_line("JC1", "Twill", "1.5");
        insert_fabric_line("JC1", "Canvas", "0.25");
        button = insert_trim_line("JC1", "Button", "4");
        insert_fabric_line("JC2", "Denim", "2");
    }
    int cutter_a = 0, cutter_b = 0, embroiderer = 0, twill = 0, button = 0;
};

// A stored figure as plain decimal text, trailing zeros left out: "350.0000" -> "350".
QString figure_text(const QString& stored)
{
    return Decimal::from_stored(stored).text();
}

QString bal_qty(int bom_id)
{
    return figure_text(first_text("SELECT bal_qty FROM bomm WHERE id = ?", {bom_id}));
}

} // namespace

TEST_F(IssueData, BothVariantsOpenWithTheirCaptionsWorkersAndLists)
{
    insert_issue("cut_iss", 4, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue("emb_iss", 9, "01/12/2026", embroiderer, "Star Embroidery");
    struct Case {
        QString menu, screen, caption, ref;
        QStringList workers;
        bool delivery_date;
        QString next_number;
    };
    const std::vector<Case> cases = {
        {"mnucutiss", "cut_iss", "Cutting Issue Module", "Cutting Ref no and Date", {"Arun Cutting", "Zen Cutters"},
         false, "5"},
        {"mnuembspecial", "emb_cut_iss", "Emboidery  Issue Module", "Ref no and Date", {"Star Embroidery"}, true,
         "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        run_menu(c.menu);
        const issue_test::IssueControls s(screen_as<material_issue>(c.screen));
        ASSERT_NE(s.screen, nullptr);
        EXPECT_EQ(s.screen->windowTitle(), c.caption);
        EXPECT_EQ(s->toplabel->text(), c.caption);
        EXPECT_EQ(s->number_label->text(), c.ref);
        EXPECT_EQ(entries(s->worker_list), c.workers);
        EXPECT_EQ(entries(s->cmb_style), QStringList{"JC1"}) << "the first job card until the box is visited";
        EXPECT_EQ(entries(s->cmb_item_type), (QStringList{"Fabric", "Trims"}));
        EXPECT_FALSE(s->cmb_item_type->isEditable());
        EXPECT_EQ(s->cmb_item_type->currentText(), "Fabric") << "the kind of material, from the default choices";
        EXPECT_NE(default_choice_of(s->cmb_item_type), nullptr);
        for (QComboBox* list : {static_cast<QComboBox*>(s->worker_list), static_cast<QComboBox*>(s->cmb_style),
                                static_cast<QComboBox*>(s->cmb_item)})
            EXPECT_EQ(default_choice_of(list), nullptr) << list->objectName().toStdString();
        // The worker, the job card and the item are the user's choice.
        for (QComboBox* list : {static_cast<QComboBox*>(s->worker_list), static_cast<QComboBox*>(s->cmb_style),
                                static_cast<QComboBox*>(s->cmb_item)})
            EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
        EXPECT_EQ(s->cmb_item->count(), 0) << "no job card, no items";
        EXPECT_EQ(s->lorder->text(), "");
        EXPECT_EQ(s->tno->text(), c.next_number);
        EXPECT_EQ(s->tdate->text(), today_text());
        EXPECT_EQ(s->mdate->isVisible(), c.delivery_date);
        EXPECT_EQ(s->delivery_date_label->isVisible(), c.delivery_date);
        EXPECT_EQ(s.screen->focusWidget(), s->tno);
        EXPECT_EQ(s->g->text(0, 1), "") << "the activation clears the grid";
        focus_on(s->cmb_style);
        EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC2"})) << "one entry per job card";
        EXPECT_EQ(s->cmb_style->currentText(), "");
        choose(s->cmb_style, "JC1");
        EXPECT_EQ(entries(s->cmb_item), (QStringList{"Canvas", "Twill"})) << "fabrics of JC1 by name";
        EXPECT_EQ(s->cmb_item->currentIndex(), -1);
        click(s->exit_button);
    }
}

TEST_F(MaterialIssueTest, MissingWorkersOrOrderLinesAreTold)
{
    insert_supplier("Arun Cutting", 4);
    for (const QString menu : {"mnucutiss", "mnuembspecial"}) {
        SCOPED_TRACE(menu.toStdString());
        // No order line anywhere; no embroidery worker either.
        if (menu == "mnucutiss")
            dialogs.expect_message("SKU Not Defined", "Sku not Found", Icon::Information);
        else
            dialogs.expect_message("Cutting Supplier Not Defined", "Please Enter Supplier Master", Icon::Information);
        run_menu(menu);
        dialogs.verify();
        const issue_test::IssueControls s(screen_as<material_issue>(menu == "mnucutiss" ? "cut_iss" : "emb_cut_iss"));
        ASSERT_NE(s.screen, nullptr);
        EXPECT_EQ(s->cmb_style->count(), 0);
        EXPECT_EQ(s->tno->text(), "") << "no number proposed";
        EXPECT_EQ(s->worker_list->count(), menu == "mnucutiss" ? 1 : 0);
    }
}

TEST_F(IssueData, NeedIsForAllOrderLinesAndIssuedCountsEveryWorkerOfTheVariant)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue("cut_iss", 2, "02/12/2026", cutter_b, "Zen Cutters");
    insert_issue_line("cut_iss", 1, "JC1", "Twill", "60");
    insert_issue_line("cut_iss", 2, " jc1 ", "twill ", "40");  // other case and blanks still count
    insert_issue_line("cut_iss", 2, "JC2", "Twill", "1000");   // another job card
    insert_issue("emb_iss", 1, "01/12/2026", embroiderer, "Star Embroidery");
    insert_issue_line("emb_iss", 1, "JC1", "Twill", "7");

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    struct Case {
        int entry;
        QString need, working, balance;
    };
    for (const Case& c : std::vector<Case>{{0, "450", "1.5 X 300", "350"}}) {  // 100 + 200 pieces
        choose_at(s->cmb_style, c.entry);
        choose(s->cmb_item, "Twill");
        EXPECT_EQ(s->lorder->text(), c.need);
        EXPECT_EQ(s->odet->text(), c.working);
        EXPECT_EQ(s->l_bal->text(), c.balance);
        EXPECT_EQ(s->txt_unit->text(), "MTR");
    }


    // Trims list only trim lines, none chosen; an empty item list clears the figures.
    choose(s->cmb_item_type, "Trims");
    EXPECT_EQ(entries(s->cmb_item), QStringList{"Button"});
    EXPECT_EQ(s->txt_unit->text(), "");
    EXPECT_EQ(s->lorder->text(), "");
    choose(s->cmb_item, "Button");
    EXPECT_EQ(s->txt_unit->text(), "PCS");
    EXPECT_EQ(s->lorder->text(), "1200");
    choose(s->cmb_style, "JC2");
    EXPECT_EQ(s->cmb_item->count(), 0);
    for (QWidget* w : {static_cast<QWidget*>(s->lorder), static_cast<QWidget*>(s->l_bal),
                       static_cast<QWidget*>(s->odet)})
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), "");
    EXPECT_EQ(s->txt_unit->text(), "");
    click(s->exit_button);

    // The embroidery variant counts only its own lines.
    auto e = open_embroidery();
    ASSERT_NE(e.screen, nullptr);
    choose_at(e->cmb_style, 0);
    choose(e->cmb_item, "Twill");
    EXPECT_EQ(e->lorder->text(), "450");
    EXPECT_EQ(e->l_bal->text(), "443");
}

TEST_F(IssueData, CuttingIssueOfFabricAndTrimWritesLinesAndBalances)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    const QString number = s->tno->text();
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);  // JC1, 300 pieces
    choose(s->cmb_item, "Twill");
    retype(s->qty, "100");
    retype(s->rate, "2.5");
    EXPECT_EQ(s->txt_amt->text(), "250");
    EXPECT_EQ(s->l_bal->text(), "350");
    type_text(s->txt_remark, "first roll");
    click(s->okk);

    const auto header = db_first("SELECT * FROM cut_iss_master");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->text("tran_no"), number);
    EXPECT_EQ(header->text("tran_date"), today_text());
    EXPECT_EQ(header->text("party"), "Arun Cutting");
    EXPECT_EQ(header->integer("party_id"), cutter_a);
    const auto line = db_first("SELECT * FROM cut_iss_det");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->text("tran_no"), number);
    EXPECT_EQ(line->text("sku"), "JC1");
    EXPECT_EQ(line->text("track_code"), "JC1");
    EXPECT_EQ(line->text("item"), "Twill");
    EXPECT_EQ(line->text("unit"), "MTR");
    EXPECT_EQ(figure_text(line->text("qty")), "100");
    EXPECT_EQ(figure_text(line->text("rate")), "2.5");
    EXPECT_EQ(figure_text(line->text("amt")), "250");
    EXPECT_EQ(line->text("date"), "");
    EXPECT_EQ(line->text("remark"), "first roll");
    EXPECT_EQ(bal_qty(twill), "350");
    // The boxes are emptied; the balance shows what is left.
    EXPECT_EQ(s->qty->text(), "");
    EXPECT_EQ(s->rate->text(), "");
    EXPECT_EQ(s->txt_unit->text(), "MTR") << "the item stays chosen for the next line, with its unit";
    EXPECT_EQ(s->txt_remark->text(), "");
    EXPECT_EQ(s->txt_amt->text(), "0");
    EXPECT_EQ(s->l_bal->text(), "350");
    EXPECT_EQ(grid_row(s->g, 0, 0, 9),
              (QStringList{"Sno", "ID", "job No", "Item", "Unit", "Qty", "Rate", "Amt", "Del Date", "Remark"}));
    EXPECT_EQ(s->g->columnCount(), 15);
    EXPECT_EQ(grid_row(s->g, 1, 0, 9), (QStringList{"1", line->text("id"), "JC1", "Twill", "MTR", "100", "2.50",
                                                    "250.00", "", "first roll"}));
    EXPECT_EQ(s->g->rowCount(), 1 + 1 + 2);

    // A trim of the same issue.
    choose(s->cmb_item_type, "Trims");
    choose(s->cmb_item, "Button");
    add(s, "500");
    EXPECT_EQ(bal_qty(button), "700") << "4 x 300 - 500";
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = ?", {number}), 2);

    // Another worker: a new issue; the balance counts both workers.
    choose(s->worker_list, "Zen Cutters");
    choose(s->cmb_item_type, "Fabric");
    choose_at(s->cmb_style, 0);
    EXPECT_EQ(s->tno->text(), QString::number(number.toInt() + 1)) << "JC1's issue went to another worker";
    choose(s->cmb_item, "Twill");
    EXPECT_EQ(s->l_bal->text(), "350");
    add(s, "30");
    EXPECT_EQ(bal_qty(twill), "320");
    EXPECT_EQ(s->l_bal->text(), "320");
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = ?", {number.toInt() + 1}), "Zen Cutters");
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = ?", {number}), "Arun Cutting");
    EXPECT_EQ(s->g->rowCount(), 1 + 3 + 2) << "every line of the job card";

    // Delete answered No keeps the line; Yes deletes it and writes the balance again.
    s->g->select_row(1);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("cut_iss_det"), 3);
    s->g->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("cut_iss_det"), 2);
    EXPECT_EQ(count_rows("cut_iss_det", "id = ?", {line->integer("id")}), 0);
    EXPECT_EQ(bal_qty(twill), "420") << "450 less the 30 left";
    EXPECT_EQ(s->l_bal->text(), "420");
    EXPECT_EQ(bal_qty(button), "700") << "other items keep theirs";
}

TEST_F(IssueData, AddIsRefusedOnBadDateMissingChoiceOrZeroQuantity)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");

    retype(s->tdate, "31/02/2026");
    dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
    add(s, "10");
    EXPECT_EQ(count_rows("cut_iss_master"), 0);

    // No worker chosen: nothing is stored under one nobody picked.
    retype(s->tdate, "03/12/2026");
    dialogs.expect_message("Invalid Job Worker Name", "Job Worker Name is blank", Icon::Information);
    add(s, "10");
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), s->worker_list);
    EXPECT_EQ(count_rows("cut_iss_master"), 0);

    // No quantity: refused naming it, and no header without its line.
    choose(s->worker_list, "Arun Cutting");
    dialogs.expect_message("Qty is Blank", "Please Enter Qty", Icon::Information);
    add(s, "0.00");
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), s->qty);
    EXPECT_EQ(count_rows("cut_iss_master"), 0);
    EXPECT_EQ(count_rows("cut_iss_det"), 0);
    EXPECT_EQ(bal_qty(twill), "0");

    // No item: JC2 has no trim.
    choose(s->cmb_style, "JC2");
    choose(s->cmb_item_type, "Trims");
    dialogs.expect_message("Invalid Item Name", "Item Name is blank", Icon::Information);
    add(s, "5");
    dialogs.verify();
    EXPECT_EQ(count_rows("cut_iss_det"), 0);

    // A negative quantity passes and raises the balance.
    choose(s->cmb_item_type, "Fabric");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    add(s, "-5");
    EXPECT_EQ(figure_text(first_text("SELECT qty FROM cut_iss_det")), "-5");
    EXPECT_EQ(bal_qty(twill), "455");
}

// Typed quantities and rates, a row each: what cannot be meant is refused
// naming its box, and nothing is stored; a blank quantity gets "Please Enter
// Qty"; a negative quantity (material coming back) stands.
TEST_F(IssueData, TypedQuantitiesAndRatesAreRefusedOrStored)
{
    struct Case {
        const char* what;
        const char* quantity;
        const char* rate;
        const char* title;  // empty: the line is stored
        const char* text;
        bool names_rate;    // the refusal names the rate box, and nothing is stored
        const char* stored;
    };
    const Case cases[] = {
        {"negative rate", "10", "-2", "Invalid Rate", "Rate cannot be negative", true, ""},
        {"quantity with an exponent", "1e5", "2", "Invalid Qty", "Qty is not a number", false, ""},
        {"quantity with letters after it", "12abc", "2", "Invalid Qty", "Qty is not a number", false, ""},
        {"rate that is no number", "10", "12abc", "Invalid Rate", "Rate is not a number", true, ""},
        {"no quantity", "", "2", "Qty is Blank", "Please Enter Qty", false, ""},
        {"quantity with digit grouping", "1,000", "2", "", "", false, "1000"},
        {"negative quantity: material coming back", "-5", "2", "", "", false, "-5"},
        // what the columns cannot hold
        {"quantity of five decimals", "0.00001", "2", "Invalid Qty", "Qty takes at most 4 decimals", false, ""},
        {"rate beyond its column", "10", "99999999999999999999", "Invalid Rate",
         "Rate cannot be more than 99999999999999.9999", true, ""},
    };
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int headers = count_rows("cut_iss_master");
        const int lines = count_rows("cut_iss_det");
        if (*c.title)
            dialogs.expect_message(c.title, c.text, Icon::Information);
        add(s, c.quantity, c.rate);
        dialogs.verify();
        if (*c.title) {
            EXPECT_EQ(count_rows("cut_iss_det"), lines);
            if (c.names_rate) {
                EXPECT_EQ(count_rows("cut_iss_master"), headers);
                EXPECT_EQ(QApplication::focusWidget(), s->rate);
            }
        } else {
            ASSERT_EQ(count_rows("cut_iss_det"), lines + 1);
            EXPECT_EQ(figure_text(first_text("SELECT qty FROM cut_iss_det ORDER BY id DESC LIMIT 1")), c.stored);
        }
    }
}

// A quantity and a rate of 16, 17 and 18 significant digits, and the largest
// figure their DECIMAL(18,4) columns hold, typed into the cutting issue:
// stored digit for digit (read from the table as text), and the amount
// worked out from them exactly.
TEST_F(IssueData, FiguresUpToTheColumnsPrecisionAreStoredExactly)
{
    struct Case {
        QString quantity, rate, stored_qty, stored_rate, stored_amt;  // the amount rounded once to the paisa
    };
    const Case cases[] = {
        {"123456789012.3456", "1", "123456789012.3456", "1.0000", "123456789012.3500"},
        {"1234567890123.4567", "1", "1234567890123.4567", "1.0000", "1234567890123.4600"},
        {"12345678901234.5678", "1", "12345678901234.5678", "1.0000", "12345678901234.5700"},
        {"99,999,999,999,999.9949", "1", "99999999999999.9949", "1.0000", "99999999999999.9900"},
        {"1", "123456789012.3456", "1.0000", "123456789012.3456", "123456789012.3500"},
        {"1", "1234567890123.4567", "1.0000", "1234567890123.4567", "1234567890123.4600"},
        {"1", "12345678901234.5678", "1.0000", "12345678901234.5678", "12345678901234.5700"},
        {"1", "99999999999999.9949", "1.0000", "99999999999999.9949", "99999999999999.9900"},
    };
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    for (const Case& c : cases) {
        SCOPED_TRACE((c.quantity + " x " + c.rate).toStdString());
        db_exec("DELETE FROM cut_iss_det");
        add(s, c.quantity, c.rate);  // any message fails the test
        const auto line = db_first("SELECT qty, rate, amt FROM cut_iss_det");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text("qty"), c.stored_qty);
        EXPECT_EQ(line->text("rate"), c.stored_rate);
        EXPECT_EQ(line->text("amt"), c.stored_amt);
    }
}

TEST_F(IssueData, JobCardMovesToItsRunningIssueWithItsOwnHeader)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC1", "Twill", "10");
    insert_issue("cut_iss", 2, "05/12/2026", cutter_b, "Zen Cutters");
    insert_issue_line("cut_iss", 2, "JC1", "Canvas", "20");
    insert_issue("cut_iss", 3, "06/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 3, "JC2", "Denim", "5");

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s->tno->text(), "4");
    choose(s->worker_list, "Zen Cutters");
    choose(s->cmb_style, "JC2");
    EXPECT_EQ(s->tno->text(), "4") << "JC2's issue went to another worker; the new number stays";
    retype(s->qty, "9");
    choose_at(s->cmb_style, 0);
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(s->qty->text(), "9") << "the line typed for the job card goes to its running issue";
    EXPECT_EQ(s->tdate->text(), "05/12/2026");
    EXPECT_EQ(s->worker_list->currentText(), "Zen Cutters");
    ASSERT_EQ(s->g->rowCount(), 1 + 2 + 2);
    EXPECT_EQ(s->g->text(1, 3), "Twill");
    EXPECT_EQ(s->g->text(2, 3), "Canvas");

    choose(s->cmb_item, "Twill");
    add(s, "15");
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = 2"), 2) << "the line joins issue 2";
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, '|', party, '|', party_id) FROM cut_iss_master WHERE tran_no = 1"),
              "01/12/2026|Arun Cutting|" + QString::number(cutter_a));
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, '|', party) FROM cut_iss_master WHERE tran_no = 2"),
              "05/12/2026|Zen Cutters");
    EXPECT_EQ(count_rows("cut_iss_master"), 3);

    // The other worker chooses JC1: its latest issue is not his, a new one starts.
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    EXPECT_EQ(s->tno->text(), "4");
    EXPECT_EQ(s->tdate->text(), today_text());
    choose(s->cmb_item, "Twill");
    add(s, "1");
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = 4"), "Arun Cutting");
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = 2"), "Zen Cutters");
}

// Opening the screen and a stored issue reads only the job cards they show;
// the whole list is read when the user comes to the job card box, and the
// issue's job card stays chosen with its items.
TEST_F(IssueData, TheJobCardListIsReadWholeOnlyWhenTheBoxIsVisited)
{
    insert_order_line("JC3", 50);
    insert_fabric_line("JC3", "Voile", "3");
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC3", "Voile", "6");

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    focus_on(s->tno);
    retype(s->tno, "1");
    focus_on(s->print_button);
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC3"})) << "the first job card and the issue's";
    EXPECT_EQ(s->cmb_style->currentText(), "JC3");
    EXPECT_EQ(entries(s->cmb_item), QStringList{"Voile"});

    focus_on(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC2", "JC3"}));
    EXPECT_EQ(s->cmb_style->currentText(), "JC3");
    press_key(s->cmb_style, Qt::Key_Return);
    EXPECT_EQ(s->tno->text(), "1") << "the issue stays";
    ASSERT_EQ(s->g->rowCount(), 1 + 1 + 2);
    EXPECT_EQ(s->g->text(1, 3), "Voile");
}

TEST_F(IssueData, TypedIssueNumberStaysAndItsChallanPrintsOnlyItsLines)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC1", "Twill", "12.5", "40");
    insert_issue_line("cut_iss", 1, "JC1", "Button", "100", "0.5");
    insert_issue("cut_iss", 2, "05/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 2, "JC1", "Canvas", "77");
    db_exec("UPDATE cut_iss_det SET unit = 'MTR', remark = 'roll 4' WHERE item = 'Twill'");

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    focus_on(s->tno);
    retype(s->tno, "1");
    focus_on(s->print_button);  // leaving the number box lists issue 1
    click(s->print_button);
    EXPECT_EQ(s->tno->text(), "1");
    EXPECT_EQ(s->tdate->text(), "01/12/2026");
    EXPECT_EQ(s->cmb_style->currentText(), "JC1");
    ASSERT_EQ(s->g->rowCount(), 1 + 2 + 2);
    EXPECT_EQ(s->g->text(1, 3), "Twill");
    EXPECT_EQ(s->g->text(2, 3), "Button");

    const QString challan = printed_challan();
    EXPECT_TRUE(challan.contains("Cutting and Trims Issue Challan")) << challan.toStdString();
    EXPECT_TRUE(challan.contains("Arun Cutting"));
    EXPECT_TRUE(challan.contains("Challan No: 1"));
    EXPECT_TRUE(challan.contains("JC1 Twill MTR 12.5 40.00 500.00 roll 4")) << challan.toStdString();
    EXPECT_TRUE(challan.contains("JC1 Button 100 0.50 50.00")) << challan.toStdString();
    // A metre and a button are never added: each unit has its total (the button has none written).
    EXPECT_TRUE(challan.contains("Total MTR 12.5 500.00 Total 100 50.00 Total Amount 550.00"))
        << challan.toStdString();
    EXPECT_FALSE(challan.contains("Canvas")) << "issue 2 is not printed";

    // Tabbing past the job card keeps the typed issue.
    focus_on(s->cmb_style);
    press_key(s->cmb_style, Qt::Key_Return);
    EXPECT_EQ(s->tno->text(), "1");

    // A number without saved lines prints nothing.
    focus_on(s->tno);
    retype(s->tno, "9");
    focus_on(s->print_button);
    EXPECT_EQ(s->g->rowCount(), 1) << "no line under 9";
    dialogs.expect_message("Print", "No saved line under this issue number", Icon::Information);
    click(s->print_button);
}

TEST_F(IssueData, EmbroideryVariantTakesTheDeliveryDateAndWritesItsOwnTables)
{
    auto e = open_embroidery();
    ASSERT_NE(e.screen, nullptr);
    // Enter chain: number, date, worker, job card, type, item, quantity, unit, rate, delivery date, remark.
    const QList<QWidget*> chain = {e->tno, e->tdate, e->worker_list, e->cmb_style, e->cmb_item_type, e->cmb_item,
                                   e->qty, e->txt_unit, e->rate, e->mdate, e->txt_remark};
    focus_on(e->tno);
    for (int i = 1; i < chain.size(); ++i) {
        press_key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), chain[i]) << "step " << i;
    }
    press_key(e->txt_remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->okk) << "the chain ends on Add";

    choose(e->worker_list, "Star Embroidery");
    choose_at(e->cmb_style, 0);  // JC1, 300 pieces
    choose(e->cmb_item, "Twill");
    retype(e->mdate, "20/12/2026");
    add(e, "80", "3");
    const auto line = db_first("SELECT * FROM emb_iss_det");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->text("date"), "20/12/2026");
    EXPECT_EQ(line->text("item"), "Twill");
    EXPECT_EQ(first_text("SELECT party FROM emb_iss_master"), "Star Embroidery");
    EXPECT_EQ(count_rows("cut_iss_det"), 0);
    EXPECT_EQ(count_rows("cut_iss_master"), 0);
    EXPECT_EQ(bal_qty(twill), "370") << "1.5 x 300 - 80";
    EXPECT_EQ(e->mdate->text(), "");

    click(e->exit_button);

    // The cutting variant: Enter goes from the item to Issue Qty and Rate; its own tables only.
    auto c = open_cutting();
    ASSERT_NE(c.screen, nullptr);
    focus_on(c->cmb_item);
    press_key(c->cmb_item, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->qty) << QApplication::focusWidget()->objectName().toStdString();
    press_key(c->qty, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->rate);
    choose(c->worker_list, "Arun Cutting");
    choose_at(c->cmb_style, 0);
    EXPECT_EQ(c->g->rowCount(), 1) << "embroidery lines are not the cutting issue's";
    EXPECT_EQ(c->tno->text(), "1");
    choose(c->cmb_item, "Twill");
    EXPECT_EQ(c->l_bal->text(), "450");
    add(c, "50");
    EXPECT_EQ(first_text("SELECT date FROM cut_iss_det"), "");
    EXPECT_EQ(count_rows("emb_iss_det"), 1);
    EXPECT_EQ(bal_qty(twill), "400") << "the variant that added last writes the balance";
}

TEST_F(IssueData, SaveKeepsTheIssueOnScreenForItsPrintUntilANewOneIsAsked)
{
    auto e = open_embroidery();
    ASSERT_NE(e.screen, nullptr);
    // An issue without a line is nothing to save.
    choose(e->worker_list, "Star Embroidery");
    dialogs.expect_message("Nothing to Save",
                           "Choose the Job Card No and add a line: Document No. 1 holds no line to save",
                           Icon::Information);
    click(e->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("emb_iss_master"), 0);
    choose(e->cmb_style, "JC1");
    choose(e->cmb_item, "Twill");
    add(e, "80", "3");
    ASSERT_EQ(e->tno->text(), "1");
    click(e->save_button);
    EXPECT_EQ(e->tno->text(), "1") << "Save keeps the saved issue";
    EXPECT_EQ(e->g->text(1, 3), "Twill");

    click(e->print_button);
    const QString challan = printed_challan();
    EXPECT_TRUE(challan.contains("Challan No: 1")) << challan.toStdString();
    EXPECT_TRUE(challan.contains("Twill")) << challan.toStdString();

    // Emptying the number box asks for a new issue, as the screen opens with:
    // the next number, today, an empty grid, no worker, job card or item
    // chosen, the type on Fabric and no line typed for the last issue.
    choose(e->cmb_item_type, "Trims");
    focus_on(e->qty);
    retype(e->qty, "5");
    focus_on(e->tno);
    retype(e->tno, "");
    focus_on(e->worker_list);
    EXPECT_EQ(e->tno->text(), "2");
    EXPECT_EQ(e->tdate->text(), today_text());
    EXPECT_EQ(e->g->rowCount(), 1);
    EXPECT_EQ(e->worker_list->currentIndex(), -1);
    EXPECT_EQ(e->cmb_style->currentIndex(), -1);
    EXPECT_EQ(e->cmb_item->count(), 0);
    EXPECT_EQ(e->cmb_item_type->currentText(), "Fabric");
    EXPECT_EQ(e->qty->text(), "");
}

// No button stores what the user did not make: Save of an issue without a
// line, Save of a stored issue whose worker was changed (it gives way to a
// new issue, which holds nothing), and Add or Save pressed with an issue
// number typed and not left (the issue is opened instead, its line entry
// blank).
TEST_F(IssueData, ButtonsStoreNothingTheUserDidNotMake)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_b, "Zen Cutters");
    insert_issue_line("cut_iss", 1, "JC1", "Canvas", "20");
    const QString stored = "SELECT CONCAT_WS('|', COUNT(*), GROUP_CONCAT(CONCAT_WS(',', tran_no, tran_date, party, "
                           "party_id) ORDER BY tran_no)) FROM cut_iss_master";
    const QString before = first_text(stored);
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "2");
    for (int press = 0; press < 2; ++press) {
        dialogs.expect_message("Nothing to Save",
                               "Choose the Job Card No and add a line: Document No. 2 holds no line to save",
                               Icon::Information);
        press_by_key(s->save_button);
        dialogs.expect_message("Print", "No saved line under this issue number", Icon::Information);
        press_by_key(s->print_button);
        dialogs.verify();
    }
    EXPECT_EQ(first_text(stored), before);

    // A line begun for the new issue, then 1 typed and Alt+A without leaving the box.
    choose(s->worker_list, "Arun Cutting");
    choose(s->cmb_style, "JC2");
    choose(s->cmb_item, "Denim");
    retype(s->qty, "5");
    focus_on(s->tno);
    retype(s->tno, "1");
    dialogs.expect_message("Invalid Item Name", "Item Name is blank", Icon::Information);
    press_by_key(s->okk);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), before);
    EXPECT_EQ(count_rows("cut_iss_det"), 1);
    EXPECT_EQ(s->worker_list->currentText(), "Zen Cutters");
    EXPECT_EQ(s->tdate->text(), "01/12/2026");
    EXPECT_EQ(s->cmb_style->currentText(), "JC1");
    EXPECT_EQ(s->cmb_item->currentIndex(), -1) << "the line entry of issue 1 starts blank";
    EXPECT_EQ(s->qty->text(), "");
    EXPECT_EQ(s->g->text(1, 3), "Canvas");

    // Issue 1 is Zen's: another worker's Save starts a new issue and stores nothing.
    choose(s->worker_list, "Arun Cutting");
    dialogs.expect_message("Nothing to Save",
                           "Choose the Job Card No and add a line: Document No. 2 holds no line to save",
                           Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), before);
    EXPECT_EQ(s->tno->text(), "2");
}

TEST_F(IssueData, AmountAndBalanceFollowTheQuantityAndRate)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");  // balance 450
    struct Case {
        QString qty, rate, amount, balance;
    };
    for (const Case& c : std::vector<Case>{{"10", "2.5", "25", "440"},
                                           {"0.1", "3", "0.3", "449.9"},
                                           {"abc", "7", "0", "450"},
                                           {"-5", "2", "-10", "455"},
                                           {"460", "", "0", "-10"}}) {
        retype(s->qty, c.qty);
        retype(s->rate, c.rate);
        EXPECT_EQ(s->txt_amt->text(), c.amount) << c.qty.toStdString();
        EXPECT_EQ(s->l_bal->text(), c.balance) << c.qty.toStdString();
    }
}

// A need and balance of more digits than a double holds show every digit:
// 12345678.1234 a piece for 99999 pieces, less what is issued.
TEST_F(IssueData, NeedAndBalanceShowEveryDigitTheyHold)
{
    insert_order_line("JC0", 99999);
    const int velvet = insert_fabric_line("JC0", "Velvet", "12345678.1234");
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose(s->cmb_style, "JC0");
    choose(s->cmb_item, "Velvet");
    EXPECT_EQ(s->lorder->text(), "1234555466661.8766");
    EXPECT_EQ(s->odet->text(), "12345678.1234 X 99999");
    EXPECT_EQ(s->l_bal->text(), "1234555466661.8766");
    retype(s->qty, "0.0001");
    EXPECT_EQ(s->l_bal->text(), "1234555466661.8765");

    add(s, "0.0001", "1");
    EXPECT_EQ(bal_qty(velvet), "1234555466661.8765");
    EXPECT_EQ(s->l_bal->text(), "1234555466661.8765");
}

TEST_F(IssueData, ComingBackEmptiesTheGridAndFocusesTheNumber)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC1", "Twill", "10");
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    ASSERT_EQ(s->g->text(1, 3), "Twill");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(s.screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->g->text(1, 3), "");
    EXPECT_EQ(s->g->text(0, 1), "");
    EXPECT_EQ(QApplication::focusWidget(), s->tno);
}

// The job card moves the number box to its worker's running issue; choosing
// another worker after that starts a new issue at Add instead of rewriting
// the running one.
TEST_F(IssueData, AWorkerChosenAfterTheJobCardGetsAnIssueOfHisOwn)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_b, "Zen Cutters");
    insert_issue_line("cut_iss", 1, "JC1", "Canvas", "20");
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "2");
    choose(s->worker_list, "Zen Cutters");
    choose_at(s->cmb_style, 0);  // JC1
    ASSERT_EQ(s->tno->text(), "1") << "the job card's running issue";
    choose(s->worker_list, "Arun Cutting");
    choose(s->cmb_item, "Twill");
    add(s, "15");
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, '|', party, '|', party_id) FROM cut_iss_master WHERE tran_no = 1"),
              "01/12/2026|Zen Cutters|" + QString::number(cutter_b));
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = 1"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(party, '|', party_id) FROM cut_iss_master WHERE tran_no = 2"),
              "Arun Cutting|" + QString::number(cutter_a));
    EXPECT_EQ(first_text("SELECT item FROM cut_iss_det WHERE tran_no = 2"), "Twill");
    EXPECT_EQ(count_rows("cut_iss_master"), 2);
}

// A proposed number that another workstation saved under meanwhile is not
// opened when the number box is left; the first Add moves on to a free number.
TEST_F(IssueData, AProposedNumberTakenMeanwhileStaysANewIssue)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "1");
    ASSERT_TRUE(run_on_other_workstation(
        {"INSERT INTO cut_iss_master (tran_no, tran_date, party, party_id) VALUES (1, '01/12/2026', "
         "'Zen Cutters', " + QString::number(cutter_b) + ")",
         "INSERT INTO cut_iss_det (tran_no, sku, track_code, item, qty) VALUES (1, 'JC2', 'JC2', "
         "'Denim', 5)"}));

    focus_on(s->tno);
    choose(s->worker_list, "Arun Cutting");
    EXPECT_EQ(s->worker_list->currentText(), "Arun Cutting");
    EXPECT_EQ(s->g->text(1, 3), "") << "the other workstation's issue is not listed";
    choose_at(s->cmb_style, 0);  // JC1: no issue yet
    choose(s->cmb_item, "Twill");
    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    add(s, "15");
    dialogs.verify();
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = 1"), "Zen Cutters");
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = 1"), 1);
    EXPECT_EQ(first_text("SELECT party FROM cut_iss_master WHERE tran_no = 2"), "Arun Cutting");
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = 2"), 1);
}

namespace {

const int ISSUE_RACE_ROUNDS = 8;
const QStringList ISSUE_RACE_WORKERS = {"Arun Cutting", "Zen Cutters"};

// The job card of a workstation's round: one of its own, so the running
// issue of a job card never belongs to another workstation.
QString race_job_card(int worker, int round)
{
    return QString("R%1-%2").arg(worker).arg(round, 2, 10, QChar('0'));
}

struct IssueRaceWorker : IssueData {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation adds the first line of a new issue at the same
// moment as the others, a second line, then saves; the date and the rate
// carry the workstation and the round.
TEST_F(IssueRaceWorker, IssuesInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        // Save keeps the saved issue on screen: an emptied number box asks for a new one.
        focus_on(s->tno);
        retype(s->tno, "");
        focus_on(s->tdate);
        retype(s->tdate, race_date(round));
        choose(s->worker_list, ISSUE_RACE_WORKERS[race_worker_index()]);
        choose(s->cmb_style, race_job_card(race_worker_index(), round));
        choose(s->cmb_item, "Twill");
        race_barrier_before_save();
        add(s, "1", tag);
        choose(s->cmb_item, "Canvas");
        add(s, "1", tag);
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(IssueData, RacingWorkstationsKeepTheirIssuesApart)
{
    for (int worker = 0; worker < 2; ++worker) {
        for (int round = 0; round < ISSUE_RACE_ROUNDS; ++round) {
            const QString job = race_job_card(worker, round);
            insert_order_line(job, 10);
            insert_fabric_line(job, "Twill", "1");
            insert_fabric_line(job, "Canvas", "1");
        }
    }
    run_race("IssueRaceWorker.IssuesInRounds", 2, ISSUE_RACE_ROUNDS);
    expect_documents_apart("cut_iss_master", "cut_iss_det", RACE_DATE_TAG, "d.rate", 2 * ISSUE_RACE_ROUNDS, 2);
    EXPECT_EQ(count_rows("bomm", "track_code LIKE 'R%' AND bal_qty <> 9"), 0) << "every balance written";
    EXPECT_EQ(db_value("SELECT COUNT(*) FROM cut_iss_master h WHERE h.party_id <> (SELECT s.id FROM supplier s "
                       "WHERE s.name = IF(SUBSTRING(h.tran_date, 1, 2) = '01', 'Arun Cutting', 'Zen Cutters'))")
                  .toInt(),
              0) << "every issue under its own worker";
}

// Every word printed on a challan, in a line's remark and in the company's
// address, is the PDF's text letter for letter, as a copy or a search gives it
// back: the vowel signs of the scripts of India each once, where they were
// typed (a sign drawn before its consonant, or in two parts around it, is
// still read after it), and Latin ligatures as their letters.
TEST_F(IssueData, EveryPrintedWordIsThePdfsTextLetterForLetter)
{
    const QStringList words = {
        QString::fromUtf8("சென்னை"),     QString::fromUtf8("கோவை"),     QString::fromUtf8("தொழிற்பேட்டை"),
        QString::fromUtf8("মেদিনীপুর"), QString::fromUtf8("കൊച്ചി"),    QString::fromUtf8("नीला"),
        "Off-White/Cream",               "office@kelmora.example",     "Certified",
    };
    // The address: three lines of words and the e-mail, each printed as written.
    db_exec("UPDATE company SET address1 = ?, address2 = ?, address3 = ?, email = ? WHERE code = 'KK'",
            {words.mid(0, 3).join(' '), words.mid(3, 3).join(' '), words.mid(6, 1).join(' ') + " " + words[8],
             words[7]});
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    for (const QString& word : words)
        db_exec("UPDATE cut_iss_det SET remark = ? WHERE id = ?",
                {word, insert_issue_line("cut_iss", 1, "JC1", "Twill", "10", "2")});

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    focus_on(s->tno);
    retype(s->tno, "1");
    focus_on(s->print_button);
    click(s->print_button);

    const QStringList lines = pdf_text(QDir(out.path()).filePath("stkout.pdf")).split('\n');
    const QString address = words.mid(0, 3).join(' ') + " " + words.mid(3, 3).join(' ') + " " + words[6] + " " +
                            words[8];
    EXPECT_TRUE(lines.contains(address)) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("E-mail: " + words[7])) << lines.join('\n').toStdString();
    for (const QString& word : words) {
        const QString line = "JC1 Twill 10 2.00 20.00 " + word;
        EXPECT_EQ(lines.count(line), 1) << line.toStdString() << "\n--- in ---\n" << lines.join('\n').toStdString();
    }
}

TEST_F(IssueData, ChallanTotalsEachUnitOnItsOwn)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC1", "Jersey", "135", "300");
    insert_issue_line("cut_iss", 1, "JC1", "Main Label", "600", "1.125");
    insert_issue_line("cut_iss", 1, "JC1", "Button", "1000", "0.5");
    insert_issue_line("cut_iss", 1, "JC1", "Rib", "2.0625", "100");
    db_exec("UPDATE cut_iss_det SET unit = IF(item IN ('Jersey', 'Rib'), 'KG', IF(item = 'Button', 'pcs', 'PCS'))");

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    focus_on(s->tno);
    retype(s->tno, "1");
    focus_on(s->print_button);
    click(s->print_button);

    const QString page = pdf_text(QDir(out.path()).filePath("stkout.pdf"));
    // Quantities with the decimals they hold, rates with theirs and at least two, amounts in rupees and paise.
    for (const QString& line : {"JC1 Main Label PCS 600 1.125 675.00", "JC1 Rib KG 2.0625 100.00 206.25",
                                "Total KG 137.0625 40706.25", "Total PCS 1600 1175.00", "Total Amount 41881.25"})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n--- in ---\n" << page.toStdString();
    EXPECT_FALSE(page.contains("1735")) << "kilograms and pieces are never added";
}

TEST_F(IssueData, EveryLineOfARunningIssueKeepsItsUnitAndTheChallanTotalsItOnce)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    add(s, "100", "2");
    add(s, "50", "2");  // the same item again, the Unit box as Add left it
    choose(s->cmb_item_type, "Trims");
    choose(s->cmb_item, "Button");
    retype(s->txt_unit, "");  // a blank Unit box takes the item's unit
    add(s, "10", "1");

    EXPECT_EQ(query_texts("SELECT unit FROM cut_iss_det ORDER BY id"), (QStringList{"MTR", "MTR", "PCS"}));

    click(s->print_button);
    const QString challan = printed_challan();
    EXPECT_TRUE(challan.contains("Total MTR 150 300.00 Total PCS 10 10.00")) << challan.toStdString();
}

// A job card typed letter by letter passes over other job cards: only the one
// the user settles on (Enter) is chosen, so a passed-over job card's running
// issue never takes over the number and the typed date.
TEST_F(IssueData, AJobCardTypedLetterByLetterKeepsTheTypedDate)
{
    insert_issue("cut_iss", 1, "01/12/2026", cutter_a, "Arun Cutting");
    insert_issue_line("cut_iss", 1, "JC1", "Twill", "10");
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "2");
    focus_on(s->tdate);
    retype(s->tdate, "23/06/2017");
    choose(s->worker_list, "Arun Cutting");
    focus_on(s->cmb_style);
    type_text(s->cmb_style, "JC2");  // "J" and "JC" pass over JC1
    press_key(s->cmb_style, Qt::Key_Return);
    EXPECT_EQ(s->cmb_style->currentText(), "JC2");
    EXPECT_EQ(s->tdate->text(), "23/06/2017");
    EXPECT_EQ(s->tno->text(), "2");
    choose(s->cmb_item, "Denim");
    add(s, "5");
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, '|', party) FROM cut_iss_master WHERE tran_no = 2"),
              "23/06/2017|Arun Cutting");
    EXPECT_EQ(count_rows("cut_iss_det", "tran_no = 1"), 1) << "issue 1 gets no JC2 line";
}

// A stored issue gives way to a new one for another worker: the new issue is
// dated with the date the user typed, not with the stored issue's date.
TEST_F(IssueData, ANewIssueForAnotherWorkerTakesTheUsersDate)
{
    insert_issue("cut_iss", 1, "05/12/2026", cutter_b, "Zen Cutters");
    insert_issue_line("cut_iss", 1, "JC1", "Canvas", "20");
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    focus_on(s->tdate);
    retype(s->tdate, "20/12/2026");
    choose(s->worker_list, "Zen Cutters");
    choose(s->cmb_style, "JC1");
    ASSERT_EQ(s->tno->text(), "1") << "the job card's running issue";
    ASSERT_EQ(s->tdate->text(), "05/12/2026");
    choose(s->worker_list, "Arun Cutting");
    choose(s->cmb_item, "Twill");
    add(s, "15");
    EXPECT_EQ(first_text("SELECT CONCAT(tran_date, '|', party) FROM cut_iss_master WHERE tran_no = 2"),
              "20/12/2026|Arun Cutting");
    EXPECT_EQ(first_text("SELECT tran_date FROM cut_iss_master WHERE tran_no = 1"), "05/12/2026");
}

// Enter alone carries a line from the item to Add: Issue Qty, Rate and Remark
// are in the chain; after Add the focus waits on the item of the next line.
// A Delete question answered with Enter deletes nothing.
TEST_F(IssueData, EnterCarriesTheLineToAddAndDeleteAnsweredWithEnterKeepsIt)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose(s->cmb_style, "JC1");
    choose(s->cmb_item, "Twill");
    focus_on(s->cmb_item);
    press_key(s->cmb_item, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s->qty);
    type_text(s->qty, "12");
    press_key(s->qty, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s->rate);
    type_text(s->rate, "3");
    press_key(s->rate, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s->txt_remark);
    press_key(s->txt_remark, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s->okk);
    press_key(s->okk, Qt::Key_Return);
    EXPECT_EQ(first_text("SELECT item FROM cut_iss_det"), "Twill");
    EXPECT_EQ(figure_text(first_text("SELECT qty FROM cut_iss_det")), "12");
    EXPECT_EQ(figure_text(first_text("SELECT rate FROM cut_iss_det")), "3");
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_item);

    // The issue's only line: asked for with the issue; Enter answers No.
    dialogs.answer_enter("Delete Confirmation",
                         "Document No. " + s->tno->text() + " has no line left: delete the document?");
    s->g->setCurrentCell(1, 2);
    press_key(s->g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("cut_iss_det"), 1);
}

// The remark box takes a text whole and Add refuses more than its column
// keeps: what the user sees is what the line stores.
TEST_F(IssueData, ARemarkIsStoredAsTheBoxShowsIt)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    retype(s->txt_remark, QString(300, 'r'));
    EXPECT_EQ(s->txt_remark->text(), QString(300, 'r'));
    dialogs.expect_message("Invalid Remark (If Any)", "Remark (If Any) takes at most 255 characters",
                           Icon::Information);
    add(s, "10", "2");
    dialogs.verify();
    EXPECT_EQ(count_rows("cut_iss_det"), 0);
    retype(s->txt_remark, QString(255, 'r'));
    add(s, "10", "2");
    EXPECT_EQ(first_text("SELECT remark FROM cut_iss_det ORDER BY id DESC LIMIT 1"), QString(255, 'r'));
}

// ---- a deletion whose outcome is not known

namespace {

// The issue screen on a connection through a relay that can hold the
// server's answers back.
using IssueOverRelay = OverRelay<IssueData>;

} // namespace

// The server deletes the line, but the answer to the COMMIT never comes back:
// the user is told the line may have been deleted, which line of which
// document, never that nothing was saved.
TEST_F(IssueOverRelay, ALineDeleteWhoseCommitAnswerIsLostNamesTheLineAndItsDocument)
{
    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    const QString number = s->tno->text();
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);  // JC1
    choose(s->cmb_item, "Twill");
    add(s, "100", "2.5");
    add(s, "50", "2.5");  // a line among others: the delete leaves the issue
    ASSERT_EQ(count_rows("cut_iss_det"), 2);

    s->g->select_row(1);
    relay->cut_after("COMMIT");
    std::vector<DialogRecord> seen;
    {
        KeptDialogs answers(&dialogs);
        answers.yes_to_questions = true;
        press_key(s->g, Qt::Key_Delete);
        seen = answers.seen;
    }
    ASSERT_TRUE(relay->cut()) << "the COMMIT went through the relay";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Delete Confirmation");
    EXPECT_EQ(seen[1].title, "Save Not Confirmed");
    EXPECT_EQ(seen[1].icon, Icon::Warning);
    const QString line = "Line 1 (JC1 Twill) of Document No. " + number;
    EXPECT_TRUE(seen[1].text.startsWith(outcome_unknown_text(line, Change::Deleted))) << seen[1].text.toStdString();
    EXPECT_TRUE(seen[1].text.contains(line + " may have been deleted")) << seen[1].text.toStdString();
    EXPECT_FALSE(seen[1].text.contains("saved")) << seen[1].text.toStdString();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM cut_iss_det"), 1) << "the server did delete the line";
}

// A remark in Tamil, typed as a user types it, is stored exactly, shown in the
// box and the grid in letters of a font that has them (never the empty box a
// missing letter shows), and printed on the challan in a font the PDF
// carries, its letters in the PDF's text.
TEST_F(IssueData, ARemarkInTamilIsShownAndPrintedInAFontThatHasItsLetters)
{
    const QString remark = QString::fromUtf8("சிவப்பு நிறம்");
    // Every letter of `text` as `font` sets it on screen and on paper, with
    // the fonts the system falls back to: a glyph 0 is the empty box.
    auto drawable = [](const QString& text, const QFont& font) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList missing;
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes()) {
                ++glyphs;
                if (glyph == 0)
                    missing << run.rawFont().familyName();
            }
        return glyphs > 0 && missing.isEmpty() ? QString()
                                               : "no letters for it in " + missing.join(", ");
    };

    auto s = open_cutting();
    ASSERT_NE(s.screen, nullptr);
    choose(s->worker_list, "Arun Cutting");
    choose_at(s->cmb_style, 0);
    choose(s->cmb_item, "Twill");
    retype(s->qty, "10");
    focus_on(s->txt_remark);
    for (const QChar letter : remark)
        QTest::sendKeyEvent(QTest::Click, s->txt_remark, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    EXPECT_EQ(s->txt_remark->text(), remark);
    EXPECT_EQ(drawable(remark, s->txt_remark->font()), "");
    click(s->okk);

    EXPECT_EQ(first_text("SELECT remark FROM cut_iss_det"), remark);
    ASSERT_EQ(s->g->text(0, 9), "Remark");
    EXPECT_EQ(s->g->text(1, 9), remark);
    EXPECT_EQ(drawable(remark, s->g->font()), "");

    focus_on(s->print_button);
    click(s->print_button);
    EXPECT_TRUE(printed_challan().contains("Twill MTR 10")) << printed_challan().toStdString();
    EXPECT_TRUE(printed_challan().contains(remark)) << printed_challan().toStdString();
    // The PDF carries a font with the Tamil letters, embedded.
    const QString pdf = QDir(out.path()).filePath("stkout.pdf");
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    ASSERT_EQ(fonts.exitCode(), 0) << fonts.readAllStandardError().toStdString();
    QStringList tamil;
    for (const QString& line : QString::fromUtf8(fonts.readAllStandardOutput()).split('\n')) {
        const QStringList columns = line.simplified().split(' ');
        // name type... encoding emb sub uni object ID
        if (columns.size() >= 7 && columns[0].contains("Tamil") && columns[columns.size() - 5] == "yes")
            tamil << columns[0];
    }
    EXPECT_FALSE(tamil.isEmpty()) << "no embedded Tamil font in the challan";
    // Its text holds the remark letter for letter, as it is copied or searched.
    EXPECT_TRUE(pdf_text(pdf).contains("JC1 Twill MTR 10")) << pdf_text(pdf).toStdString();
    EXPECT_TRUE(pdf_text(pdf).contains(remark)) << pdf_text(pdf).toStdString();
}
