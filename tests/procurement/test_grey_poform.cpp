// The order and challan screen: its six modes as the menu opens them, the
// header, the mode it keeps, and the items and quantities of a line drawn
// from the bill of material.

#include "order_fixture.h"

#include "core/app/menu_table.h"
#include "core/kit/numbers.h"

#include <QCalendarWidget>
#include <QMessageBox>

using namespace order_test;

namespace {

// What one menu command is expected to show on the screen and to store in its header.
struct ModeView {
    const char* menu;
    const char* title;
    const char* number_label;
    QStringList types;  // empty: no type list
    int type_index;     // the type it opens on: -1, none (the type or process is the user's to choose)
    // Whether the L-Short frame shows: only in the dyeing, printing and issue modes.
    bool lframe_visible;
    // The header table that this mode's Save and Add write to.
    const char* master;
    const char* user_time;  // stored by a header save: the type or process the user chose
    const char* item;       // an item of JC1's bill of material in the mode
};

// Titles and labels are compared character for character, trailing space and spelling included.
// The two issue modes share their titles with the purchase orders, but they have no type list,
// show the L-Short frame and store an empty user_time.
const ModeView mode_views[] = {
    {"mnugrey", "Fabric Purchase Order ", "Purchase Order No && Date", {"Job Card Wise", "Bulk"}, -1, false,
     "grey_po_master", "Job Card Wise", "Cotton Twill"},
    {"mnuacc", "Accesories and Trims Job Order", "Purchase Order No && Date", {"Job Card Wise", "Bulk"}, -1, false,
     "trim_po_master", "Job Card Wise", "Zip 7in"},
    {"mnudyeissus", "Dyeing Job Order", "Dying Job Order No && Date",
     {"Reactive Dyeing", "Rotary Printing", "Pigment Printing"}, -1, true, "dye_po_master", "Pigment Printing",
     "Cotton Twill"},
    {"mnuprinting", "Printer Job Order", "Printer Job Order No && Date",
     {"Reactive Dyeing", "Rotary Printing", "Pigment Printing"}, -1, true, "print_po_master", "Rotary Printing",
     "Cotton Twill"},
    {"fissmisc", "Fabric Purchase Order ", "Purchase Order No && Date", {}, -1, true, "grey_iss_master", "",
     "Cotton Twill"},
    {"mnuacciss", "Accesories and Trims Job Order", "Purchase Order No && Date", {}, -1, true, "trim_iss_master", "",
     "Zip 7in"},
};

// Every header table the screen can write to. Each mode is checked against all of them, so a row
// landing in another mode's table is caught.
const QStringList order_headers = {"grey_po_master",  "trim_po_master",  "dye_po_master",
                                   "print_po_master", "grey_iss_master", "trim_iss_master"};

} // namespace

class GreyPoform : public OrderTest {};

TEST_F(GreyPoform, EachMenuItemOpensItsModeAndSavesItsHeaderInItsOwnTable)
{
    for (const ModeView& m : mode_views) {
        SCOPED_TRACE(m.menu);
        // Each mode starts with no screen open and all headers empty except document 6 in its own
        // table. The number it opens on, 7, shows that the next number is counted from that mode's
        // table alone.
        close_all_screens();
        for (const QString& t : order_headers)
            db_exec("DELETE FROM " + t);
        db_insert("INSERT INTO " + QString(m.master) + " (tran_no, tran_date) VALUES (6, '01/12/2026')");

        grey_poform* s = open_order(m.menu);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->windowTitle(), m.title);
        EXPECT_EQ(s->title->text(), m.title);
        EXPECT_EQ(s->number_label->text(), m.number_label);
        EXPECT_EQ(s->type_caption->isVisible(), !m.types.isEmpty());
        EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->isVisible(), !m.types.isEmpty());
        if (!m.types.isEmpty()) {
            EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order_type")), m.types);
            EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->currentIndex(), m.type_index);
        }
        EXPECT_EQ(s->lshort_frame->isVisible(), m.lframe_visible);
        // 6 stored, so 6 + 1 = 7.
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "7");
        EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
        // No supplier, job card or item is chosen for the user: none is shown.
        EXPECT_EQ(entries(control<ItemCombo>(s, "Combo1")), (QStringList{"Amman Dyeing Works", "Sri Ganesh Textiles"}));
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), -1);
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"JC1", "JC2", "JC3"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
        EXPECT_FALSE(s->previous_grid->isVisible());
        // On opening, the focus rests on the document number box.
        EXPECT_EQ(s->focusWidget(), control<QLineEdit>(s, "tno"));

        // Enter runs from the supplier to the type list where there is one.
        move_to(control<ItemCombo>(s, "Combo1"));
        // Any list that the supplier box drops is closed before and after Return, so the focus is
        // read from the screen and not from a popup.
        close_popup();
        press_key(control<ItemCombo>(s, "Combo1"), Qt::Key_Return);
        close_popup();
        EXPECT_EQ(s->focusWidget(), m.types.isEmpty() ? static_cast<QWidget*>(control<ItemCombo>(s, "cmb_style"))
                                                       : static_cast<QWidget*>(control<ItemCombo>(s, "cmb_order_type")));

        // The header alone is no document: Save stores nothing and says what is missing.
        choose_header(s, "Sri Ganesh Textiles", m.user_time);
        type_into(control<DateBox>(s, "tdate"), "12/12/2026");
        dialogs.expect_message("Nothing to Save",
                               "Choose the Job Card No and add a line: Document No. 7 holds no line to save",
                               Icon::Information);
        press_by_key(s->save_button);
        dialogs.verify();
        // After the refusal the focus goes to the job card box, the first thing the message asks
        // for.
        EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_style"));
        for (const QString& t : order_headers)
            EXPECT_EQ(count_rows(t, "tran_no = 7"), 0) << t.toStdString();
        // The number is not consumed by the refusal.
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "7");

        // With its first line the header is stored, in the mode's own table.
        choose_line(s, "JC1", m.item);
        type_into(control<QLineEdit>(s, "tot_qty"), "25");
        type_into(control<DateBox>(s, "mdate"), "20/12/2026");
        press_by_key(s->add_button);
        for (const QString& t : order_headers)
            EXPECT_EQ(count_rows(t, "tran_no = 7"), t == m.master ? 1 : 0) << t.toStdString();
        const Row h = row_of("SELECT * FROM " + QString(m.master) + " WHERE tran_no = 7");
        EXPECT_EQ(h.text("tran_date"), "12/12/2026");
        // party_no is stored as 0; the supplier is kept by both its name and its id.
        EXPECT_EQ(h.text("party_no"), "0");
        EXPECT_EQ(h.text("party"), "Sri Ganesh Textiles");
        EXPECT_EQ(h.integer("party_id"), db_value("SELECT id FROM supplier WHERE name = 'Sri Ganesh Textiles'").toInt());
        EXPECT_EQ(h.text("user_time"), m.user_time);

        // Save starts the next document, blank.
        press_by_key(s->save_button);
        // The Save after a stored line moves to the next number and clears the header back to the
        // state the screen opened in.
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "8");
        EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
        if (!m.types.isEmpty())
            EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->currentIndex(), m.type_index);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
        // Column 3 of row 1 holds the item of the first grid line; blank means the last document's
        // line is gone.
        EXPECT_EQ(s->lines_grid->text(1, 3), "");
        EXPECT_FALSE(s->previous_grid->isVisible());
        for (QLineEdit* e : {control<QLineEdit>(s, "txt_unit"), control<QLineEdit>(s, "qty"), control<QLineEdit>(s, "tot_qty"), control<QLineEdit>(s, "rate"), static_cast<QLineEdit*>(control<DateBox>(s, "mdate"))})
            EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        EXPECT_EQ(s->order_total->text(), "");
    }
}

// Each case empties one source list. The command then shows its message and no screen is left
// behind. The process list matters only to the dyeing and printing modes.
TEST_F(GreyPoform, AnEmptySourceListIsToldAndTheScreenDoesNotOpen)
{
    struct Case {
        const char* name;
        const char* menu;
        const char* emptied;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"no process, dyeing", "mnudyeissus", "print_type", "Process Not Defined", "Please Define Process"},
        {"no process, printing", "mnuprinting", "print_type", "Process Not Defined", "Please Define Process"},
        {"no supplier", "mnugrey", "supplier", "Supplier Not Defined", "Please Enter supplier Master"},
        {"no job card", "mnuacciss", "sku", "SKU Not Defined", "Sku not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        // Cases are isolated by a fresh database with the masters reloaded before the one list is
        // emptied.
        clean_database();
        insert_masters();
        db_exec("DELETE FROM " + QString(c.emptied));
        dialogs.expect_message(c.title, c.text, Icon::Information);
        run_menu(c.menu);
        dialogs.verify();
        // A screen that closes itself may only be queued for deletion; flushing the deferred
        // deletes keeps a screen pending deletion from being found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(find_screen("grey_poform"), nullptr) << "not opened half-filled";
    }
    // Without processes the purchase orders open whole.
    close_all_screens();
    clean_database();
    insert_masters();
    db_exec("DELETE FROM print_type");
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    // With every header table empty, the first number is 1.
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
}

TEST_F(GreyPoform, ADocumentNumberLeftShowsItsStoredHeader)
{
    // The stored header carries the supplier's real id so that reading it back matches what a Save
    // would have written.
    const int amman = db_value("SELECT id FROM supplier WHERE name = 'Amman Dyeing Works'").toInt();
    db_insert("INSERT INTO print_po_master (tran_no, tran_date, party, party_id, user_time) "
              "VALUES (3, '05/11/2026', 'Amman Dyeing Works', ?, 'Pigment Printing')",
              {amman});
    db_insert("INSERT INTO print_po_det (tran_no, sku, track_code, item, unit, tot_qty) "
              "VALUES (3, 'JC3', 'JC3', 'Rib 1x1', 'KGS', 12)");
    grey_poform* s = open_order("mnuprinting");
    ASSERT_NE(s, nullptr);
    choose_header(s, "Sri Ganesh Textiles", "Pigment Printing");
    type_into(control<DateBox>(s, "tdate"), "01/11/2026");
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "40");

    // A number that is not stored starts a new document under it: the header
    // as a new document opens, nothing of the one shown before.
    type_into(control<QLineEdit>(s, "tno"), "9");
    press_key(control<QLineEdit>(s, "tno"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<DateBox>(s, "tdate"));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "9");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->current_text(), "") << "the line entry of the new document is blank";
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
    EXPECT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "");
    EXPECT_FALSE(s->previous_grid->isVisible());

    // Here the number is left by moving the focus rather than by Return, and that too opens the
    // stored document.
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tno"), "3");
    move_to(control<DateBox>(s, "tdate"));
    // Document 3's stored date, supplier, process and line are shown. The line entry boxes stay
    // blank even though JC1 was chosen just before.
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "05/11/2026");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "Amman Dyeing Works");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "Pigment Printing");
    EXPECT_EQ(s->lines_grid->text(1, 3), "Rib 1x1");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->current_text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_unit")->text(), "");

    // Saved again, it is updated in place.
    type_into(control<DateBox>(s, "tdate"), "06/11/2026");
    click(s->save_button);
    // Still one header row: the second Save rewrites document 3 and adds no row.
    EXPECT_EQ(count_rows("print_po_master"), 1);
    EXPECT_EQ(first_text("SELECT tran_date FROM print_po_master WHERE tran_no = 3"), "06/11/2026");
}

// A refused header stores nothing and stays on screen; so does Save and
// Print of a document without lines, whatever the header holds.
TEST_F(GreyPoform, SaveAndPrintStoreNoHeaderWithoutItsLines)
{
    grey_poform* s = open_order("mnudyeissus");
    ASSERT_NE(s, nullptr);
    // The steps run in order on one screen and share its state. The supplier chosen in the third
    // step is still set when the fourth presses Print.
    struct Step {
        const char* what;
        std::function<void()> set;
        QPushButton* button;
        const char* title;
        const char* text;
    };
    const Step steps[] = {
        {"untouched", [] {}, s->save_button, "Nothing to Save",
         "Choose the Job Card No and add a line: Document No. 1 holds no line to save"},
        {"untouched print", [] {}, s->print_button, "Print", "Nothing to print for this document"},
        {"supplier, process and date", [&] {
             choose_header(s);
             type_into(control<DateBox>(s, "tdate"), "10/12/2026");
         },
         s->save_button, "Nothing to Save",
         "Choose the Job Card No and add a line: Document No. 1 holds no line to save"},
        {"supplier chosen, print", [] {}, s->print_button, "Print", "Nothing to print for this document"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // Each step changes the screen first and then registers the message it expects.
        st.set();
        dialogs.expect_message(st.title, st.text, Icon::Information);
        press_by_key(st.button);
        dialogs.verify();
        // After every refusal the header table is still empty and number 1 is still free.
        EXPECT_EQ(count_rows("dye_po_master"), 0);
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    }
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "Sri Ganesh Textiles") << "the refusals keep what was chosen";

    // A document with its line: a date that is none is refused and kept on screen.
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "25");
    type_into(control<DateBox>(s, "mdate"), "20/12/2026");
    press_by_key(s->add_button);
    ASSERT_EQ(count_rows("dye_po_det"), 1);
    // 31/02/2026 has the DD/MM/YYYY shape but is no calendar date. It is refused, the stored date
    // stays 10/12/2026, and the typed text and the focus stay in the date box.
    type_into(control<DateBox>(s, "tdate"), "31/02/2026");
    dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT tran_date FROM dye_po_master"), "10/12/2026");
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "31/02/2026");
    EXPECT_EQ(QApplication::focusWidget(), control<DateBox>(s, "tdate"));
    type_into(control<DateBox>(s, "tdate"), "11/12/2026");
    press_by_key(s->save_button);
    // With a real date the header is rewritten in place and the screen moves on to document 2.
    EXPECT_EQ(first_text("SELECT tran_date FROM dye_po_master"), "11/12/2026");
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    // In the printing and dyeing modes the process list holds each process once after any Save.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order_type")), (QStringList{"Reactive Dyeing", "Rotary Printing", "Pigment Printing"}));
    // After the Save the process list again has no process chosen.
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->currentIndex(), -1);
}

// A number typed into the number box and not opened (a button pressed by its
// key while the box has the focus) is opened before the button acts: nothing
// is stored under it with the header shown before.
TEST_F(GreyPoform, ANumberTypedAndNotOpenedIsOpenedBeforeAnyButtonActs)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    // Document 1 is stored with Amman and one line, so a wrongly kept header would show up under 8
    // as a second row.
    choose_header(s, "Amman Dyeing Works");
    type_into(control<DateBox>(s, "tdate"), "09/12/2026");
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "25");
    type_into(control<DateBox>(s, "mdate"), "20/12/2026");
    press_by_key(s->add_button);
    ASSERT_EQ(count_rows("grey_po_det", "tran_no = 1"), 1);

    struct Case {
        QPushButton* button;
        const char* title;
        const char* text;
    };
    // Document 8 is opened blank before each button acts. Save and Print then find no line, and
    // Add finds no supplier and refuses.
    const Case cases[] = {
        {s->save_button, "Nothing to Save",
         "Choose the Job Card No and add a line: Document No. 8 holds no line to save"},
        {s->print_button, "Print", "Nothing to print for this document"},
        {s->add_button, "Supplier Not Defined", "Please Enter supplier Master"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        // A line is typed and 8 is typed into the number box, which keeps the focus; the button is
        // then pressed by its key.
        choose_line(s, "JC1", "Denim 12oz");
        type_into(control<QLineEdit>(s, "tot_qty"), "30");
        type_into(control<DateBox>(s, "mdate"), "21/12/2026");
        type_into(control<QLineEdit>(s, "tno"), "8");
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(c.button);
        dialogs.verify();
        // Still one header and one line: nothing of the shown document or the typed line went
        // under 8.
        EXPECT_EQ(count_rows("grey_po_master"), 1);
        EXPECT_EQ(count_rows("grey_po_det"), 1);
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "8");
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "") << "document 8 opened blank";
        EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
        // Typing 1 and leaving the box reopens document 1, so every case starts from Amman's
        // document.
        type_into(control<QLineEdit>(s, "tno"), "1");
        move_to(control<DateBox>(s, "tdate"));
        ASSERT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "Amman Dyeing Works");
    }
}

// Save stores the header: a job card typed outside the list (which only Add
// stores) is no reason to refuse it. The next document starts with no line of
// the last one in the grid and every line box empty.
TEST_F(GreyPoform, SaveStoresTheHeaderAndTheNextDocumentStartsClean)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    // The first line fills every line box, so the clearing checked below has something to clear in
    // each of them.
    choose_line(s, "JC1", "Denim 12oz");
    type_into(control<DateBox>(s, "mdate"), "20/12/2026");
    type_into(control<QLineEdit>(s, "tot_qty"), "40");
    type_into(control<QLineEdit>(s, "rate"), "12");
    type_into(control<QLineEdit>(s, "ext_perc"), "5");
    type_into(control<QLineEdit>(s, "txt_remark"), "urgent");
    click(s->add_button);
    ASSERT_EQ(count_rows("grey_po_det"), 1);
    ASSERT_NE(s->lines_grid->text(1, 2), "");

    // The boxes are changed after the Add, and the job card is set to text that is in no list.
    // Save still stores the header and does not refuse over the unknown card.
    type_into(control<QLineEdit>(s, "tot_qty"), "15");
    type_into(control<QLineEdit>(s, "rate"), "9");
    control<ItemCombo>(s, "cmb_style")->setEditText("NO-SUCH-CARD");
    click(s->save_button);
    EXPECT_EQ(count_rows("grey_po_master"), 1);
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    // Every column of grid row 1 from column 1 on is checked blank.
    for (int c = 1; c < s->lines_grid->columnCount(); ++c)
        EXPECT_EQ(s->lines_grid->text(1, c), "") << "grid column " << c;
    for (QLineEdit* e : {control<QLineEdit>(s, "tot_qty"), control<QLineEdit>(s, "rate"), control<QLineEdit>(s, "ext_perc"), control<QLineEdit>(s, "lshort"), control<QLineEdit>(s, "txt_remark"), static_cast<QLineEdit*>(control<DateBox>(s, "mdate")),
                         control<QLineEdit>(s, "txt_unit"), control<QLineEdit>(s, "qty"), control<QLineEdit>(s, "txt_amt")})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->current_text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
    EXPECT_EQ(s->order_total->text(), "");
}

TEST_F(GreyPoform, TheScreenKeepsItsOwnTablesWhateverLaterCommandsHandOver)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    // A receipt command and an opening stock command open their screens on
    // their own tables while the order screen stays open.
    run_menu("mnugreyr");
    run_menu("mnufabopen");
    ASSERT_NE(find_screen("goods_rcv"), nullptr);
    ASSERT_NE(find_screen("Opening_stock"), nullptr);
    // The focus leaves for the main window and comes back, so the order screen's return to
    // activity runs before anything is typed.
    focus_on(main_window());
    focus_on(control<QLineEdit>(s, "tno"));

    choose_header(s, "Amman Dyeing Works");
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "630");
    type_into(control<DateBox>(s, "mdate"), "20/01/2027");
    click(s->add_button);

    EXPECT_EQ(count_rows("grey_po_master"), 1);
    EXPECT_EQ(count_rows("grey_po_det"), 1);
    // The order lands only in the fabric order tables. The receipt and opening stock tables the
    // other screens use stay empty.
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
    EXPECT_EQ(count_rows("grey_open_master"), 0);
    EXPECT_EQ(count_rows("grey_open_det"), 0);
}

TEST_F(GreyPoform, AnotherModeReloadsTheScreenAndAsksWhenATypedLineWouldBeLost)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->lshort_frame->isVisible());
    choose_header(s);
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "630");
    type_into(control<DateBox>(s, "mdate"), "20/01/2027");
    click(s->add_button);
    ASSERT_EQ(count_rows("grey_po_det"), 1);

    // Nothing typed since the last Add: the dyeing command reloads the screen in its own mode.
    grey_poform* dye = open_order("mnudyeissus");
    ASSERT_NE(dye, nullptr);
    EXPECT_EQ(dye->windowTitle(), "Dyeing Job Order");
    EXPECT_TRUE(dye->lshort_frame->isVisible());
    EXPECT_EQ(entries(control<ItemCombo>(dye, "cmb_order_type")).size(), 3);

    // A typed line: No keeps the open screen as it is, Yes reloads.
    type_into(control<QLineEdit>(dye, "rate"), "42.5");
    dialogs.answer_no("Line Not Added",
                      "The line typed on the open Dyeing Job Order is not added yet. Close it and open the new "
                      "document?");
    run_menu("mnuprinting");
    dialogs.verify();
    // After No, the same screen object is still the open one, in dyeing mode and with the rate as
    // typed.
    ASSERT_EQ(screen_as<grey_poform>("grey_poform"), dye);
    EXPECT_EQ(dye->windowTitle(), "Dyeing Job Order");
    EXPECT_EQ(control<QLineEdit>(dye, "rate")->text(), "42.5");

    dialogs.answer_yes("Line Not Added",
                       "The line typed on the open Dyeing Job Order is not added yet. Close it and open the new "
                       "document?");
    // After Yes, the screen reloads in printing mode and the typed rate is gone.
    grey_poform* printing = open_order("mnuprinting");
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(printing->windowTitle(), "Printer Job Order");
    EXPECT_EQ(control<QLineEdit>(printing, "rate")->text(), "");
}

TEST_F(GreyPoform, ItemsComeFromTheJobCardsBillOfMaterialForTheMode)
{
    struct Case {
        const char* menu;
        QStringList items;
        QStringList units;
        QStringList bom_qty;
    };
    // The BOM quantity is consumption × JC1's 480 pieces: 0.5 × 480 = 240, 1.25 × 480 = 600, 5 ×
    // 480 = 2400 and 1 × 480 = 480.
    const Case cases[] = {
        // Fabric lines by fabric id: Denim (2) before Cotton Twill (5).
        {"mnugrey", {"Denim 12oz", "Cotton Twill"}, {"YDS", "MTR"}, {"240", "600"}},
        {"mnudyeissus", {"Denim 12oz", "Cotton Twill"}, {"YDS", "MTR"}, {"240", "600"}},
        {"fissmisc", {"Denim 12oz", "Cotton Twill"}, {"YDS", "MTR"}, {"240", "600"}},
        // Trim lines in their order of entry.
        {"mnuacc", {"Button 4 Hole", "Zip 7in"}, {"PCS", "NOS"}, {"2400", "480"}},
        {"mnuacciss", {"Button 4 Hole", "Zip 7in"}, {"PCS", "NOS"}, {"2400", "480"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        close_all_screens();
        grey_poform* s = open_order(c.menu);
        ASSERT_NE(s, nullptr);
        choose_job(s, "JC1");
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_item")), c.items);
        // No item is chosen for the user: no unit or quantity of one is shown.
        EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->currentIndex(), -1);
        EXPECT_EQ(control<QLineEdit>(s, "txt_unit")->text(), "");
        EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "");
        EXPECT_EQ(s->order_total->text(), "Total Order 480") << "the job card's pieces";
        for (int i : {0, 1}) {
            choose(control<ItemCombo>(s, "cmb_item"), c.items[i]);
            EXPECT_EQ(control<QLineEdit>(s, "txt_unit")->text(), c.units[i]);
            EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), c.bom_qty[i]);
        }
        // Passing through the job card box changes no choice.
        move_to(control<ItemCombo>(s, "cmb_style"));
        move_to(control<ItemCombo>(s, "cmb_item"));
        close_popup();
        EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->current_text(), c.items[1]);
        EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), c.bom_qty[1]);
    }
}

TEST_F(GreyPoform, BulkTakesTheWholeItemMasterWithoutABomQuantity)
{
    for (const char* menu : {"mnugrey", "mnuacc"}) {
        SCOPED_TRACE(menu);
        close_all_screens();
        grey_poform* s = open_order(menu);
        ASSERT_NE(s, nullptr);
        // Choosing Bulk makes the job card "BULK" once its box is entered.
        choose(control<ItemCombo>(s, "cmb_order_type"), "Bulk");
        move_to(control<ItemCombo>(s, "cmb_style"));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->current_text(), "BULK");
        move_to(control<ItemCombo>(s, "cmb_item"));
        close_popup();
        // Bulk lists the whole item master of the kind, sorted by name, instead of a bill of
        // material.
        const QStringList expected = QString(menu) == "mnuacc" ? QStringList{"Button 4 Hole", "Zip 7in"}
                                                               : QStringList{"Cotton Twill", "Denim 12oz", "Rib 1x1"};
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_item")), expected);
        // With no job card there are no pieces, so the total and the BOM quantity are 0.
        EXPECT_EQ(s->order_total->text(), "Total Order 0");
        choose(control<ItemCombo>(s, "cmb_item"), expected[0]);
        EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "0");
        EXPECT_FALSE(s->previous_caption->isVisible());
        // Enter on the item skips unit, BOM quantity and extra percentage.
        move_to(control<ItemCombo>(s, "cmb_item"));
        close_popup();
        press_key(control<ItemCombo>(s, "cmb_item"), Qt::Key_Return);
        close_popup();
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "tot_qty"));
        // The quantities frame is hidden in Bulk, and Enter from the item goes straight to Order
        // Qty.
        EXPECT_FALSE(s->quantities_frame->isVisible());
    }
}

TEST_F(GreyPoform, AJobCardWithoutBillOfMaterialLeavesNoItemOfTheLastOne)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_line(s, "JC1", "Cotton Twill");
    ASSERT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 2);
    type_into(control<QLineEdit>(s, "tot_qty"), "600");

    // JC2 has no bill: the message shows, and the items, unit, BOM quantity and typed Order Qty of
    // JC1 are cleared.
    dialogs.expect_message("Bom Not Defined", "Bom Not Defined", Icon::Information);
    choose_job(s, "JC2");
    dialogs.verify();
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
    EXPECT_EQ(control<QLineEdit>(s, "txt_unit")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "");

    // A job card with a bill of material but no buyer order: no pieces.
    choose_job(s, "JC3");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_item")), QStringList{"Rib 1x1"});
    EXPECT_EQ(s->order_total->text(), "Total Order 0");
    choose(control<ItemCombo>(s, "cmb_item"), "Rib 1x1");
    EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "0");
}

TEST_F(GreyPoform, QuantitiesFollowTheBoxesAsTheyAreTyped)
{
    grey_poform* s = open_order("mnudyeissus");
    ASSERT_NE(s, nullptr);
    choose_job(s, "JC1");
    choose(control<ItemCombo>(s, "cmb_item"), "Cotton Twill");
    ASSERT_EQ(control<QLineEdit>(s, "qty")->text(), "600");  // 1.25 x 480

    // Enter from the item runs along the line boxes.
    move_to(control<ItemCombo>(s, "cmb_item"));
    close_popup();
    press_key(control<ItemCombo>(s, "cmb_item"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "ext_perc"));

    struct Step {
        QLineEdit* box;
        const char* text;
        const char* suggested;
        const char* amount;
    };
    // The suggested figure is BOM qty × (1 + extra % / 100), so 600 × 1.05 = 630. The amount is
    // Order Qty × Rate: 0 while the rate is blank, 630 × 42.5 = 26775, then 640 × 42.5 = 27200.
    // "abc" as the percentage counts as none and brings the figure back to 600, while the amount
    // stays at 27200. A blank rate brings the amount back to 0.
    const Step steps[] = {
        {control<QLineEdit>(s, "ext_perc"), "5", "630", "0"},
        {control<QLineEdit>(s, "tot_qty"), "630", "630", "0"},
        {control<QLineEdit>(s, "rate"), "42.5", "630", "26775"},
        {control<QLineEdit>(s, "tot_qty"), "640", "630", "27200"},
        {control<QLineEdit>(s, "ext_perc"), "abc", "600", "27200"},
        {control<QLineEdit>(s, "rate"), "", "600", "0"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.box->objectName().toStdString()) + " = " + st.text);
        type_into(st.box, st.text);
        EXPECT_EQ(s->suggested_figure->text(), st.suggested);
        EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), st.amount);
    }

    struct Net {
        const char* lshort;
        const char* net;
    };
    type_into(control<QLineEdit>(s, "tot_qty"), "200");
    // The net figure is Order Qty × L-Short / 100: 200 × 10 / 100 = 20 and 200 × 95 / 100 = 190. A
    // blank or 0 L-Short shows the whole 200, and 100 also gives 200.
    for (const Net& n : {Net{"10", "20"}, Net{"95", "190"}, Net{"0", "200"}, Net{"100", "200"}, Net{"", "200"},
                         Net{"12.5", "25"}, Net{"12.34567", "24.69"} /* 24.69134: as the two decimals of its column keep it */}) {
        SCOPED_TRACE(n.lshort);
        type_into(control<QLineEdit>(s, "lshort"), n.lshort);
        EXPECT_EQ(s->net_figure->text(), n.net);
    }

    // The chain: Order Qty, L-Short, Rate, Delivery Date, Remark, Add.
    const QList<QWidget*> chain = {control<QLineEdit>(s, "tot_qty"), control<QLineEdit>(s, "lshort"), control<QLineEdit>(s, "rate"), control<DateBox>(s, "mdate"), control<QLineEdit>(s, "txt_remark"), s->add_button};
    // Each box in turn gets the focus, and Return from it must land on the next box of the chain.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        move_to(chain[i]);
        press_key(chain[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), chain[i + 1]) << i;
    }
}

TEST_F(GreyPoform, InThePurchaseOrdersOrderQtyGoesOnToRate)
{
    grey_poform* s = open_order("mnuacc");
    ASSERT_NE(s, nullptr);
    // The purchase orders have no L-Short frame, so Order Qty passes the focus straight to Rate.
    move_to(control<QLineEdit>(s, "tot_qty"));
    press_key(control<QLineEdit>(s, "tot_qty"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "rate"));
}

TEST_F(GreyPoform, ItsOwnDialogsAndListsClosingRunNoActivationButComingBackDoes)
{
    grey_poform* s = open_order("mnuprinting");
    ASSERT_NE(s, nullptr);
    db_insert("INSERT INTO print_po_master (tran_no, tran_date, party, user_time) VALUES (4, '01/12/2026', 'x', '')");
    db_insert("INSERT INTO print_po_det (tran_no, sku, track_code, item, tot_qty) VALUES (4, 'JC1', 'JC1', 'Denim 12oz', 30)");
    // Document 4 is opened by typing its number and leaving the box; its line is in the grid
    // before the dialogs come and go.
    type_into(control<QLineEdit>(s, "tno"), "4");
    move_to(control<QLineEdit>(s, "rate"));
    ASSERT_EQ(s->lines_grid->text(1, 3), "Denim 12oz");
    choose(control<ItemCombo>(s, "cmb_order_type"), "Pigment Printing");

    // A message box of the screen comes and goes; then a list drops down and closes.
    {
        // A message box owned by the screen comes and goes while the screen stays the active
        // window around it.
        QMessageBox box(QMessageBox::Information, "Qty is Blank", "Please Enter Qty", QMessageBox::Ok, s);
        box.show();
        QApplication::setActiveWindow(&box);
        QCoreApplication::processEvents();
        box.close();
        QApplication::setActiveWindow(s);
        QCoreApplication::processEvents();
    }
    control<ItemCombo>(s, "cmb_style")->showPopup();
    close_popup();
    EXPECT_EQ(s->lines_grid->text(1, 3), "Denim 12oz");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "Pigment Printing");

    // Coming back from another window: the focus on the number; the document
    // on screen, its lines and the process chosen stay.
    focus_on(main_window());
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->lines_grid->text(1, 3), "Denim 12oz");
    EXPECT_EQ(s->focusWidget(), control<QLineEdit>(s, "tno"));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "Pigment Printing");
    EXPECT_EQ(s->windowTitle(), "Printer Job Order");
}

// The process of a job order is the user's to choose, whatever the list
// holds: Add without one is refused naming the list, nothing stored.
// The order type of a purchase order and the process of a job order are the
// user's to choose, whatever the list holds: Add without one is refused
// naming the list, nothing stored.
TEST_F(GreyPoform, TheTypeListOpensWithNoneChosen)
{
    struct Case {
        const char* menu;
        bool one_process;
        const char* header;
        const char* lines;
    };
    const Case cases[] = {
        {"mnugrey", false, "grey_po_master", "grey_po_det"},
        {"mnuacc", false, "trim_po_master", "trim_po_det"},
        {"mnudyeissus", false, "dye_po_master", "dye_po_det"},
        {"mnudyeissus", true, "dye_po_master", "dye_po_det"},
        {"mnuprinting", false, "print_po_master", "print_po_det"},
        {"mnuprinting", true, "print_po_master", "print_po_det"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + (c.one_process ? " one process" : ""));
        close_all_screens();
        clean_database();
        insert_masters();
        // With one process left, that process still is not chosen for the user.
        if (c.one_process)
            db_exec("DELETE FROM print_type WHERE name <> 'Reactive Dyeing'");
        grey_poform* s = open_order(c.menu);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(control<ItemCombo>(s, "cmb_order_type")->count(), 0);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->currentIndex(), -1);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_order_type")->current_text(), "");
        choose(control<ItemCombo>(s, "Combo1"), "Sri Ganesh Textiles");
        choose_line(s, "JC1", QString(c.menu) == "mnuacc" ? "Zip 7in" : "Cotton Twill");
        type_into(control<QLineEdit>(s, "tot_qty"), "25");
        type_into(control<DateBox>(s, "mdate"), "20/12/2026");
        // Add with every line box filled but no type is refused. The focus goes to the type list,
        // and neither the header nor the line is stored.
        dialogs.expect_message("Invalid Order type", "Order type is blank", Icon::Information);
        press_by_key(s->add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_order_type"));
        EXPECT_EQ(count_rows(c.header), 0);
        EXPECT_EQ(count_rows(c.lines), 0);
        // Once a type is chosen, the same Add stores the line.
        choose_type(s);
        press_by_key(s->add_button);
        EXPECT_EQ(count_rows(c.lines), 1);
    }
}

TEST_F(GreyPoform, TheCalendarWritesTheDateAndMovesOn)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    move_to(control<DateBox>(s, "tdate"));
    // F4 opens the calendar. Return in it writes the chosen date as DD/MM/YYYY and moves on to the
    // next box of the chain.
    press_key(control<DateBox>(s, "tdate"), Qt::Key_F4);
    ASSERT_TRUE(control<DateBox>(s, "tdate")->calendar_open());
    control<DateBox>(s, "tdate")->calendar()->setSelectedDate(QDate(2026, 12, 24));
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "24/12/2026");
    // The headless platform lets the calendar take the window activation; a
    // desktop gives it back to the screen.
    QCoreApplication::processEvents();
    // The screen is made active again by hand so that the focus can be read from it.
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    // After the document date, the focus moves on to the supplier box.
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "Combo1"));
    EXPECT_FALSE(control<ItemCombo>(s, "Combo1")->view()->isVisible()) << "the focus alone opens no list";

    move_to(control<DateBox>(s, "mdate"));
    press_key(control<DateBox>(s, "mdate"), Qt::Key_F4);
    ASSERT_TRUE(control<DateBox>(s, "mdate")->calendar_open());
    control<DateBox>(s, "mdate")->calendar()->setSelectedDate(QDate(2027, 1, 15));
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(control<DateBox>(s, "mdate")->text(), "15/01/2027");
    // After the delivery date, the focus moves on to the remark box.
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "txt_remark"));
}
