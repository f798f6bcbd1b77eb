// The goods received note: the lines of an invoice with the pieces accepted,
// and recording an accepted quantity line by line.

#include "billing/grn_form.h"
#include "billing_fixture.h"
#include "core/kit/fields.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace billing_test;

namespace {

struct Grn : BillingTest {
    void SetUp() override
    {
        BillingTest::SetUp();
        insert_record("inv_master", {{"tran_no", 9}, {"tran_date", "11/01/2027"}, {"party_no", "PO-77"},
                                     {"party", "ACME (Head Office)"}, {"party_id", acme},
                                     {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai}});
        line1 = insert_invoice_line(9, "JC1", "M", "50", "250", "5");
        line2 = insert_invoice_line(9, "JC1", "L", "30", "250", "5");
        line3 = insert_invoice_line(9, "JC2", "Xl", "20", "300", "5");
        insert_invoice_line(10, "JC1", "M", "70", "250", "5");  // another invoice
    }

    grn_form* open_grn()
    {
        run_menu("grnentry");
        return screen_as<grn_form>("grn_form");
    }

    // Opens the current grid line with Enter, types the quantity and presses Enter twice (to Update).
    void accept(grn_form* s, const QString& qty)
    {
        press_key(s->lines_grid, Qt::Key_Return);
        ASSERT_TRUE(s->line_frame->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), box(s, "qty_accepted"));
        retype(box(s, "qty_accepted"), qty);
        press_key(box(s, "qty_accepted"), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s->update_button);
        press_key(s->update_button, Qt::Key_Return);
    }

    QString accepted(int id) { return first_text("SELECT xxxs FROM inv_det WHERE id = ?", {id}); }

    int line1 = 0, line2 = 0, line3 = 0;
};

} // namespace

TEST_F(Grn, RecordsAcceptedQuantitiesLineByLine)
{
    grn_form* s = open_grn();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Goods Received Note");
    EXPECT_FALSE(list(s, "Combo1")->isEnabled());
    EXPECT_FALSE(s->line_frame->isVisible());

    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "9");
    press_key(box(s, "tno"), Qt::Key_Return);
    EXPECT_EQ(list(s, "Combo1")->currentText(), "ACME (Head Office)");
    EXPECT_EQ(list(s, "shp_cmb")->currentText(), "ACME (Chennai DC)");
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-77");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "11/01/2027");

    Grid* g = s->lines_grid;
    ASSERT_EQ(g->rowCount(), 3 + 5);
    EXPECT_EQ(grid_row(g, 0, 11, 14), (QStringList{"Qty Despatched", "Qty Accepted", "Rate ", "Difference"}));
    EXPECT_EQ(grid_row(g, 1, 0, 5), (QStringList{"1", QString::number(line1), "ST-JC1", "Navy", "tee", "M"}));
    EXPECT_EQ(grid_row(g, 1, 11, 14), (QStringList{"50", "0", "", "50"}));
    EXPECT_EQ(g->text(6, 3), "Total");
    EXPECT_EQ(g->back_color(6, 3), QColor(Qt::red));
    EXPECT_EQ(grid_row(g, 6, 11, 14), (QStringList{"100", "0", "", "100"}));
    EXPECT_EQ(g->current_data_row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), g);

    accept(s, "40");
    EXPECT_EQ(accepted(line1), "40.0000");
    EXPECT_FALSE(s->line_frame->isVisible());
    EXPECT_EQ(box(s, "qty_accepted")->text(), "");
    EXPECT_EQ(grid_row(g, 1, 11, 14), (QStringList{"50", "40", "", "10"}));
    EXPECT_EQ(grid_row(g, 6, 11, 14), (QStringList{"100", "40", "", "60"}));
    EXPECT_EQ(g->current_data_row(), 2) << "on to the next line";

    // Refused: negative, above the despatched 30, no number.
    press_key(g, Qt::Key_Return);
    EXPECT_EQ(s->despatched_label->text(), "30");
    const QString between = "Accepted quantity must be between 0 and the quantity despatched";
    const QList<QStringList> wrongs = {{"-5", "Invalid Qty Accepted", "Qty Accepted cannot be negative"},
                                       {"31", "Invalid Qty", between},
                                       {"abc", "Invalid Qty Accepted", "Qty Accepted is not a number"},
                                       {"1,5", "Invalid Qty Accepted", "Qty Accepted is not a number"},
                                       {"", "Invalid Qty", between}};
    for (const QStringList& wrong : wrongs) {
        retype(box(s, "qty_accepted"), wrong[0]);
        dialogs.expect_message(wrong[1], wrong[2], Icon::Information);
        click(s->update_button);
        dialogs.verify();
        EXPECT_EQ(accepted(line2), "0.0000") << wrong[0].toStdString();
        EXPECT_TRUE(s->line_frame->isVisible());
    }
    retype(box(s, "qty_accepted"), "30");
    click(s->update_button);
    EXPECT_EQ(accepted(line2), "30.0000");
    EXPECT_EQ(g->current_data_row(), 3);

    g->select_row(3);
    focus_on(g);
    accept(s, "12.5");
    EXPECT_EQ(accepted(line3), "12.5000");
    EXPECT_EQ(grid_row(g, 3, 11, 14), (QStringList{"20", "12.5", "", "7.5"}));
    EXPECT_EQ(grid_row(g, 6, 11, 14), (QStringList{"100", "82.5", "", "17.5"}));
    EXPECT_EQ(g->current_data_row(), 3) << "after the last line the selection stays on it";
    EXPECT_EQ(first_text("SELECT xxxs FROM inv_det WHERE tran_no = 10"), "0.0000");
    EXPECT_EQ(count_rows("inv_det", "tran_no = 9 AND xxxs > 0"), 3);
}

// Workstation B records the buyer's count of a line while A has it open: A's
// Update is refused and stores nothing; opened again, it shows B's count and
// A's Update is stored.
TEST_F(Grn, AnAcceptedQuantityRecordedElsewhereSinceTheLineWasOpenedIsNotOverwritten)
{
    grn_form* s = open_grn();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "9");
    press_key(box(s, "tno"), Qt::Key_Return);
    press_key(s->lines_grid, Qt::Key_Return);
    ASSERT_TRUE(s->line_frame->isVisible());
    ASSERT_TRUE(run_on_other_workstation({"UPDATE inv_det SET xxxs = 45 WHERE id = " + QString::number(line1)}));

    retype(box(s, "qty_accepted"), "40");
    dialogs.expect_message("Not Saved",
                           "The line (JC1 Navy M) of Document No. 9 was changed at another workstation after you "
                           "opened it: open it again",
                           Icon::Information);
    click(s->update_button);
    dialogs.verify();
    EXPECT_EQ(accepted(line1), "45.0000");

    s->lines_grid->select_row(1);
    press_key(s->lines_grid, Qt::Key_Return);
    EXPECT_EQ(box(s, "qty_accepted")->text(), "45");
    retype(box(s, "qty_accepted"), "40");
    click(s->update_button);
    EXPECT_EQ(accepted(line1), "40.0000");
}

TEST_F(Grn, TheTotalsRowAndEmptyRowsOpenNothing)
{
    grn_form* s = open_grn();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "9");
    press_key(box(s, "tno"), Qt::Key_Return);
    for (int row : {4, 6, 7}) {
        s->lines_grid->select_row(row);
        press_key(s->lines_grid, Qt::Key_Return);
        EXPECT_FALSE(s->line_frame->isVisible()) << row;
    }

    // A number without an invoice: captions only, and nothing of invoice 9:
    // no party, no PO, no line open for its accepted quantity.
    s->lines_grid->select_row(1);
    press_key(s->lines_grid, Qt::Key_Return);
    ASSERT_TRUE(s->line_frame->isVisible());
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "77");
    dialogs.expect_message("Invoice Not Found", "Invoice No 77 not found", Icon::Information);
    press_key(box(s, "tno"), Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(s->lines_grid->rowCount(), 1);
    EXPECT_EQ(list(s, "Combo1")->chosen_index(), -1);
    EXPECT_EQ(list(s, "shp_cmb")->chosen_index(), -1);
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "");
    EXPECT_FALSE(s->line_frame->isVisible());
    EXPECT_EQ(box(s, "qty_accepted")->text(), "");
}

TEST_F(Grn, ATypedNumberWithoutAnInvoiceIsNamedAndTheNumberBoxTakesTheNext)
{
    db_exec("DELETE FROM inv_det WHERE tran_no = 10");
    grn_form* s = open_grn();
    ASSERT_NE(s, nullptr);
    // The proposed number names no invoice yet: leaving it untouched says nothing.
    ASSERT_EQ(box(s, "tno")->text(), "10");
    focus_on(box(s, "tno"));
    press_key(box(s, "tno"), Qt::Key_Return);
    EXPECT_TRUE(dialogs.seen().empty());
    EXPECT_EQ(s->lines_grid->rowCount(), 1);

    for (const QString& typed : {"12", "abc"}) {
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), typed);
        dialogs.expect_message("Invoice Not Found", "Invoice No " + typed + " not found", Icon::Information);
        press_key(box(s, "tno"), Qt::Key_Return);
        dialogs.verify();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(s, "tno")) << typed.toStdString();
        EXPECT_EQ(box(s, "tno")->selectedText(), typed);
    }

    // The next number typed there opens its invoice.
    type_text(box(s, "tno"), "9");
    press_key(box(s, "tno"), Qt::Key_Return);
    EXPECT_EQ(s->lines_grid->text(1, 11), "50");
    EXPECT_EQ(QApplication::focusWidget(), s->lines_grid);
}

// The number box names the invoice whose lines the note records. A number
// typed into it over an invoice shown is opened before anything is recorded:
// a click on Update leaves the box first, so the line opened on the invoice
// shown before is closed with what was typed for it, and nothing is stored
// on it or on the invoice typed; a number of no invoice is refused first.
TEST_F(Grn, ANumberTypedOverAnInvoiceIsOpenedBeforeUpdateRecords)
{
    grn_form* s = open_grn();
    ASSERT_NE(s, nullptr);
    const Field* number = declared_field(box(s, "tno"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->number_kind(), NumberKind::DocumentNumber);

    struct Case {
        QString typed;
        QString said;  // empty: nothing said
        int rows;      // of the grid then shown
    };
    for (const Case& c : {Case{"10", {}, 1 + 5}, Case{"77", "Invoice No 77 not found", 1}}) {
        SCOPED_TRACE(c.typed.toStdString());
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "9");
        press_key(box(s, "tno"), Qt::Key_Return);
        press_key(s->lines_grid, Qt::Key_Return);  // line 1 opened
        ASSERT_TRUE(s->line_frame->isVisible());
        retype(box(s, "qty_accepted"), "40");
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), c.typed);
        if (!c.said.isEmpty())
            dialogs.expect_message("Invoice Not Found", c.said, Icon::Information);
        QTest::mouseClick(s->update_button, Qt::LeftButton);
        QCoreApplication::processEvents();
        dialogs.verify();
        EXPECT_EQ(count_rows("inv_det", "xxxs <> 0"), 0) << "nothing recorded";
        EXPECT_FALSE(s->line_frame->isVisible()) << "the line of invoice 9 is closed";
        EXPECT_EQ(box(s, "qty_accepted")->text(), "");
        EXPECT_EQ(s->lines_grid->rowCount(), c.rows) << "the invoice typed is shown";
    }
}
