// The invoice screen: opening and the proposed number, the header load, the
// header save with its checks, Save and the packing format.

#include "billing_fixture.h"
#include "core/kit/date_box.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace billing_test;

namespace {

// Adds two stored headers to the fixture's data. Invoice 5 has every column filled, including
// dc_code, which no box shows. Invoice 6 has only a date, a bill-to party and a ship_id of 0 that
// names no buyer. With both stored, the next number proposed is 7.
struct InvoiceScreen : BillingTest {
    // Invoice 5 as an import leaves it and a header completed on the screen.
    void SetUp() override
    {
        BillingTest::SetUp();
        insert_record("inv_master", {{"tran_no", 5},         {"tran_date", "11/01/2027"},
                                     {"party_no", "PO-77"},  {"party_date", "03/01/2027"},
                                     {"party", "ACME (Head Office)"}, {"party_id", acme},
                                     {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai},
                                     {"transport", "Blue Dart"}, {"tmode", "Road"},
                                     {"document", "Direct"}, {"lr_no", "LR-9"},
                                     {"lr_date", "12/01/2027"}, {"e_way", "EW-123"},
                                     {"pack_format", "Ratio Pack"}, {"dc_code", "DC1"}});
        insert_record("inv_master", {{"tran_no", 6}, {"tran_date", "13/01/2027"},
                                     {"party", "Bengal Traders (Kolkata)"}, {"party_id", bengal},
                                     {"ship_id", 0}});
    }

    // The header boxes as shown.
    QStringList shown(invoice* s)
    {
        // Reads the twelve header boxes in a fixed order, so one QStringList compare checks them
        // all: date, cmb_border (it shows the buyer PO, party_no), party date, bill-to, ship-to,
        // transport, document, mode, LR number, LR date, e-way number and packing format.
        return {control<DateBox>(s, "tdate")->text(),     list(s, "cmb_border")->currentText(), box(s, "party_date")->text(),
                list(s, "Combo1")->currentText(), list(s, "shp_cmb")->currentText(), box(s, "transport")->text(),
                box(s, "document")->text(),  box(s, "tmode")->text(),  box(s, "lr_no")->text(),
                box(s, "lr_date")->text(),   box(s, "eway")->text(),   list(s, "pack_format")->currentText()};
    }
};

} // namespace

TEST_F(BillingTest, OpensWithTheBuyerListsAndTheNextNumber)
{
    // With no header stored, the proposed number is 1. The screen opens with the fixture's three
    // buyers in both party lists, with those lists and the PO list disabled, and with the focus in
    // the number box.
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Invoice");
    EXPECT_EQ(s->title_label->text(), "TAX INVOICE");
    EXPECT_EQ(s->header->number_label->text(), "Invoice No && Date");
    EXPECT_EQ(box(s, "tno")->text(), "1") << "no invoice yet";
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    ASSERT_EQ(list(s, "Combo1")->count(), 3);
    EXPECT_EQ(list(s, "Combo1")->itemText(0), "ACME (Head Office)");  // by name, then as entered
    EXPECT_EQ(list(s, "Combo1")->itemText(1), "ACME (Chennai DC)");
    EXPECT_EQ(list(s, "Combo1")->itemText(2), "Bengal Traders (Kolkata)");
    EXPECT_EQ(list(s, "shp_cmb")->count(), 3);
    EXPECT_FALSE(list(s, "Combo1")->isEnabled());
    EXPECT_FALSE(list(s, "shp_cmb")->isEnabled());
    EXPECT_FALSE(list(s, "cmb_border")->isEnabled());
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_EQ(s->focusWidget(), box(s, "tno"));
    QStringList formats;
    for (int i = 0; i < list(s, "pack_format")->count(); ++i)
        formats << list(s, "pack_format")->itemText(i);
    EXPECT_EQ(formats, (QStringList{"Carton Pack", "Ratio Pack"}));
    click(s->exit_button);
    // Delivers queued DeferredDelete events, so a widget scheduled for deletion by the exit is
    // destroyed before the lookup below checks that the screen is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(screen_as<invoice>("invoice"), nullptr);

    // The next number follows the highest stored invoice, 7 + 1 = 8. The packing list carrying
    // invoice number 90 does not raise it.
    insert_record("inv_master", {{"tran_no", 7}});
    insert_record("pack_master", {{"tran_no", 1}, {"inv_no", "90"}});
    s = open_invoice();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(box(s, "tno")->text(), "8") << "whatever the packing lists carry";
}

TEST_F(BillingTest, WithoutBuyersTheScreenSaysSo)
{
    db_exec("DELETE FROM buyer");
    // The message is expected before the screen is opened because it appears while the screen
    // opens. With no buyers, no number is proposed at all.
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list(s, "Combo1")->count(), 0);
    EXPECT_EQ(box(s, "tno")->text(), "");
}

TEST_F(InvoiceScreen, LeavingTheNumberLoadsTheHeaderAndAnUnknownNumberClearsIt)
{
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // Loading invoice 5 fills every box from its stored columns, and the two party lists are
    // checked by the stored ids, not only by the text shown.
    load_number(s, "5");
    EXPECT_EQ(QApplication::focusWidget(), control<DateBox>(s, "tdate")) << "Enter moves to the date";
    EXPECT_EQ(shown(s), (QStringList{"11/01/2027", "PO-77", "03/01/2027", "ACME (Head Office)", "ACME (Chennai DC)",
                                     "Blue Dart", "Direct", "Road", "LR-9", "12/01/2027", "EW-123", "Ratio Pack"}));
    EXPECT_EQ(list(s, "Combo1")->current_id(), acme);
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), chennai);

    load_number(s, "99");
    EXPECT_EQ(shown(s), (QStringList{today_text(), "", "", "", "", "", "", "", "", "", "", ""}))
        << "nothing of invoice 5 is carried over";
    EXPECT_EQ(list(s, "Combo1")->chosen_index(), -1);

    // A header whose ship-to id names no buyer shows no ship-to party.
    load_number(s, "6");
    EXPECT_EQ(list(s, "Combo1")->current_id(), bengal);
    EXPECT_EQ(list(s, "shp_cmb")->chosen_index(), -1);

    // Activation keeps the packing format typed.
    load_number(s, "5");
    // The typed format is not one of the two list entries. After activate the text stays and the
    // list still holds two entries, so activation neither refills nor extends the list.
    list(s, "pack_format")->setEditText("Mixed Pack");
    s->activate();
    EXPECT_EQ(list(s, "pack_format")->currentText(), "Mixed Pack");
    EXPECT_EQ(list(s, "pack_format")->count(), 2);
}

// Save stores the header of the invoice shown, then the next invoice: the
// next number, every box, the grid and the totals as the screen opens.
// Invoice 5 was stored before (by the import): it hands nothing on, saved
// changed or unchanged; only an invoice this screen made keeps the date,
// parties and transport (the carry-overs) for the next.
TEST_F(InvoiceScreen, SaveWritesTheHeaderAndStartsTheNextInvoice)
{
    // One line of 10 pieces at 250 with 5 % GST gives 2500.00 plus 125.00 tax, which is the
    // 2625.00 net checked below.
    insert_invoice_line(5, "JC1", "M", "10", "250", "5");
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "5");
    ASSERT_EQ(box(s, "net")->text(), "2625.00");
    retype(box(s, "transport"), "VRL Logistics");
    retype(box(s, "tmode"), "Rail");
    retype(box(s, "eway"), "EW-777");
    retype(box(s, "party_date"), "04/01/2027");
    retype(control<DateBox>(s, "tdate"), "14/01/2027");
    retype(box(s, "trans"), "100");
    list(s, "pack_format")->setEditText("Carton Pack");
    press_by_key(s->save_button);

    // The stored row holds the retyped boxes, and the parties keep their ids. There is still
    // exactly one row for number 5, so Save updated that header rather than adding a new one.
    const Row h = *db_first("SELECT * FROM inv_master WHERE tran_no = 5");
    EXPECT_EQ(h.text("transport"), "VRL Logistics");
    EXPECT_EQ(h.text("tmode"), "Rail");
    EXPECT_EQ(h.text("e_way"), "EW-777");
    EXPECT_EQ(h.text("party_date"), "04/01/2027");
    EXPECT_EQ(h.text("tran_date"), "14/01/2027");
    EXPECT_EQ(h.text("pack_format"), "Carton Pack");
    EXPECT_EQ(h.text("party"), "ACME (Head Office)");
    EXPECT_EQ(h.integer("party_id"), acme);
    EXPECT_EQ(h.integer("ship_id"), chennai);
    EXPECT_EQ(h.text("dc_code"), "DC1") << "columns the screen does not show keep their values";
    EXPECT_EQ(count_rows("inv_master", "tran_no = 5"), 1);
    EXPECT_TRUE(s->header_saved);

    // After the save the screen proposes max(5, 6) + 1 = 7, with the grid and the totals emptied
    // as well as the header.
    EXPECT_EQ(box(s, "tno")->text(), "7") << "the next invoice";
    EXPECT_EQ(s->lines_grid->data_rows(), 0);
    EXPECT_EQ(shown(s), (QStringList{today_text(), "", "", "", "", "", "", "", "", "", "", ""}))
        << "nothing of invoice 5, an invoice this screen did not make";
    for (const char* party : {"Combo1", "shp_cmb"})
        EXPECT_EQ(list(s, party)->chosen_index(), -1) << party;
    for (QLineEdit* total : {box(s, "gamt"), box(s, "tgst"), box(s, "net"), box(s, "trans"), box(s, "pkg")})
        EXPECT_TRUE(total->text().isEmpty() || total->text() == "0.00") << total->objectName().toStdString();
    EXPECT_EQ(count_rows("inv_master"), 2) << "nothing stored for the next invoice";

    // Saved unchanged, the same.
    load_number(s, "5");
    ASSERT_EQ(list(s, "Combo1")->current_id(), acme);
    press_by_key(s->save_button);
    EXPECT_EQ(box(s, "tno")->text(), "7");
    EXPECT_EQ(shown(s), (QStringList{today_text(), "", "", "", "", "", "", "", "", "", "", ""}))
        << "nothing of invoice 5 saved unchanged";
}

TEST_F(InvoiceScreen, SaveIsRefusedWithoutAPartyOrAValidDate)
{
    insert_invoice_line(5, "JC1", "M", "10", "250", "5");
    insert_invoice_line(6, "JC1", "M", "10", "250", "5");
    struct Case {
        QString number;
        QString date;
        QString title;
        QString message;
    };
    // Invoices 5 and 6 both have a line, so their cases are refused for the ship-to (invoice 6's
    // ship_id 0) or for the date, while 99 has no line at all. 31/02/2027 is a day that does not
    // exist, and 14-01-2027 uses the wrong separators.
    const std::vector<Case> cases = {
        {"6", "", "Invalid Ship To", "Choose the Ship To"},  // no ship-to party
        {"99", "", "Nothing to Save",
         "Press Show and add a line: Document No. 99 holds no line to save"},
        {"5", "31/02/2027", "Date not valid", "Invalid Date in format DD/MM/YYYY"},
        {"5", "14-01-2027", "Date not valid", "Invalid Date in format DD/MM/YYYY"},
    };
    // Snapshot of number, date and transport for every header. Comparing it at the end shows that
    // no refused Save wrote anything, even though each case typed a new transport.
    const QString before = first_text("SELECT GROUP_CONCAT(CONCAT_WS('|', tran_no, tran_date, transport) "
                                      "ORDER BY tran_no) FROM inv_master");
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        load_number(s, c.number);
        // An empty date in a case keeps the date loaded with the header.
        if (!c.date.isEmpty())
            retype(control<DateBox>(s, "tdate"), c.date);
        retype(box(s, "transport"), "changed");
        dialogs.expect_message(c.title, c.message, Icon::Information);
        press_by_key(s->save_button);
        dialogs.verify();
        EXPECT_FALSE(s->header_saved) << c.number.toStdString();
        EXPECT_EQ(box(s, "tno")->text(), c.number) << "a refused Save leaves the invoice on screen";
        EXPECT_EQ(box(s, "transport")->text(), "changed");
    }
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT_WS('|', tran_no, tran_date, transport) "
                         "ORDER BY tran_no) FROM inv_master"),
              before);
}

// After invoice 5 is saved, a number typed into the box and not opened is
// opened before the button pressed by its key acts: nothing is stored under
// it with invoice 5's header, and Save is refused, the number holding no line.
TEST_F(InvoiceScreen, ATypedNumberIsOpenedBeforeAnyButtonActsUnderIt)
{
    insert_invoice_line(5, "JC1", "M", "10", "250", "5");
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // Every header other than invoice 5, whose lr_no each round's Save rewrites; these rows must
    // stay exactly as they are.
    const QString others = "SELECT GROUP_CONCAT(CONCAT_WS('|', id, tran_no, tran_date, party, ship_name, party_no, "
                           "lr_no, e_way, transport) ORDER BY id) FROM inv_master WHERE tran_no <> 5";
    const QString before = first_text(others);
    struct Case {
        QPushButton* button;
        QString title, text;
    };
    const std::vector<Case> cases = {
        {s->save_button, "Nothing to Save", "Press Show and add a line: Document No. 8 holds no line to save"},
        {s->print_button, "Print", "Nothing to print for this invoice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        load_number(s, "5");
        retype(box(s, "lr_no"), "LR-5");
        press_by_key(s->save_button);  // invoice 5 saved, the next one shown
        ASSERT_EQ(box(s, "tno")->text(), "7");
        // The focus is put back in the number box, so 8 is typed there and never confirmed with
        // Enter before the button acts.
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "8");
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(c.button);  // no Enter: the focus is in the number box
        dialogs.verify();
        EXPECT_EQ(box(s, "tno")->text(), "8");
        EXPECT_EQ(shown(s), (QStringList{today_text(), "", "", "", "", "", "", "", "", "", "", ""}))
            << "invoice 8 shown as it is: a blank new one";
        EXPECT_EQ(count_rows("inv_master", "tran_no = 8"), 0);
        EXPECT_EQ(count_rows("inv_det", "tran_no = 8"), 0);
    }
    EXPECT_EQ(first_text(others), before);
    EXPECT_EQ(count_rows("inv_master"), 2);
    EXPECT_EQ(first_text("SELECT lr_no FROM inv_master WHERE tran_no = 5"), "LR-5") << "invoice 5 by its own Save";
}
