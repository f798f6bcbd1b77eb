// Data entry by keyboard on the document screens: one Enter moves one field
// (lists, number boxes, date boxes, buttons), typed numbers are read only when
// the whole text is one, and quantities that cannot be meant are refused
// before anything is stored.

#include "order_fixture.h"

#include "core/kit/numbers.h"

#include <QPointer>
#include <QTest>

using namespace order_test;

namespace {

// A buyer with a style and two colours, for the buyer order screen.
void insert_buyer_order_masters()
{
    db_insert("INSERT INTO buyer (name, type) VALUES ('Acme Retail', 0)");
    db_insert("INSERT INTO sku (name, track_code, buyer, color) VALUES ('ST-900', 'JC9', 'Acme Retail', 'Red')");
    db_insert("INSERT INTO color (name) VALUES ('Navy')");
    db_insert("INSERT INTO color (name) VALUES ('Red')");
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

// The field that has the focus: a combo box whose list is open counts as the combo box.
QWidget* focused_field()
{
    for (QWidget* w = focused(); w; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || !w->window()->windowFlags().testFlag(Qt::Popup))
            return w;
    return nullptr;
}

QString focused_name()
{
    QWidget* w = focused_field();
    return w ? w->objectName() : QString();
}

// Presses a key where the keyboard focus is, as the keyboard does.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = focused();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    press_key(w, k, modifiers);
}

// Types text where the keyboard focus is.
void keys(const QString& text)
{
    QWidget* w = focused();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    type_text(w, text);
}

} // namespace

class EntryKeys : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // An order of each supplier, so the goods receipt lists their job cards.
        for (const Row& r : db_select("SELECT id, name FROM supplier")) {
            const int n = r.integer("id");
            db_insert("INSERT INTO grey_po_master (tran_no, party, party_id) VALUES (?, ?, ?)", {n, r.text("name"), n});
            db_insert("INSERT INTO grey_po_det (tran_no, track_code, item, tot_qty) VALUES (?, 'JC1', 'Cotton Twill', 10)",
                      {n});
        }
    }

    Screen* open(const QString& menu, const QString& screen)
    {
        run_menu(menu);
        Screen* s = find_screen(screen);
        if (s) {
            s->activateWindow();
            QApplication::setActiveWindow(s);
            QCoreApplication::processEvents();
        }
        return s;
    }
};

// ---- lists: a list opens on F4; Enter on the open list takes the highlighted entry and moves on

TEST_F(EntryKeys, EnterOnAnOpenListTakesTheEntryAndMovesOneField)
{
    struct Case {
        const char* menu;
        const char* screen;
        const char* list;
        const char* taken;  // the entry one Down from the first
        const char* next;
    };
    const Case cases[] = {
        {"mnugrey", "grey_poform", "Combo1", "Sri Ganesh Textiles", "cmb_order_type"},
        {"mnugreyr", "goods_rcv", "Combo1", "Sri Ganesh Textiles", "cmb_style"},
        {"mnudyeissus", "grey_poform", "Combo1", "Sri Ganesh Textiles", "cmb_order_type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.list);
        close_all_screens();
        Screen* s = open(c.menu, c.screen);
        ASSERT_NE(s, nullptr);
        auto* list = control<QComboBox>(s, c.list);
        ASSERT_NE(list, nullptr);
        focus_on(list);
        EXPECT_FALSE(list->view()->isVisible()) << "the focus alone opens no list";
        key(Qt::Key_F4);
        ASSERT_TRUE(list->view()->isVisible());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), c.taken);
        EXPECT_EQ(focused_name(), c.next) << "one Enter moves one field";
        close_popup();
    }
}

TEST_F(EntryKeys, TabOnAnOpenListTakesTheEntryToo)
{
    Screen* s = open("mnugreyr", "goods_rcv");
    ASSERT_NE(s, nullptr);
    auto* list = control<QComboBox>(s, "Combo1");
    focus_on(list);
    key(Qt::Key_F4);
    ASSERT_TRUE(list->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->currentText(), "Sri Ganesh Textiles");
    EXPECT_NE(focused(), list);
}

// ---- number boxes: the proposed number is selected when the box gets the focus

TEST_F(EntryKeys, TypingOverTheProposedNumberReplacesIt)
{
    insert_buyer_order_masters();
    db_insert("INSERT INTO po_master (tran_no) VALUES (1)");
    db_insert("INSERT INTO grey_po_master (tran_no) VALUES (1)");
    struct Case {
        const char* menu;
        const char* screen;
    };
    for (const Case& c : {Case{"mnuponew", "poform"}, Case{"mnugrey", "grey_poform"}, Case{"mnugreyr", "goods_rcv"}}) {
        SCOPED_TRACE(c.menu);
        close_all_screens();
        Screen* s = open(c.menu, c.screen);
        ASSERT_NE(s, nullptr);
        auto* tno = control<QLineEdit>(s, "tno");
        ASSERT_EQ(focused(), tno) << "the number box has the focus on opening";
        const QString proposed = tno->text();
        ASSERT_FALSE(proposed.isEmpty());
        keys("9");
        EXPECT_EQ(tno->text(), "9") << "typed over " << proposed.toStdString();
        // Coming back to it by a screen's move selects it again.
        control<QWidget>(s, "tdate")->setFocus(Qt::OtherFocusReason);
        tno->setText(proposed);
        tno->setFocus(Qt::OtherFocusReason);
        keys("7");
        EXPECT_EQ(tno->text(), "7");
    }
}

// ---- date boxes: in the Enter chain, calendar only on asking, closed when left

TEST_F(EntryKeys, DateBoxesTakeEnterAndOpenTheirCalendarOnlyOnAsking)
{
    insert_buyer_order_masters();
    struct Case {
        const char* menu;
        const char* screen;
        const char* box;
        const char* next;
    };
    const Case cases[] = {
        {"mnuponew", "poform", "bdate", "party_comp"},
        {"mnuponew", "poform", "party_exp", "cmb_style"},
        {"mnugrey", "grey_poform", "tdate", "Combo1"},
        {"mnugreyr", "goods_rcv", "tdate", "Combo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.box);
        close_all_screens();
        Screen* s = open(c.menu, c.screen);
        ASSERT_NE(s, nullptr);
        auto* box = control<DateBox>(s, c.box);
        ASSERT_NE(box, nullptr);
        // The receipt's notices about its lists left empty are its own tests'
        // concern: here only its date box is.
        dialogs.answer_any(QString(c.screen) == "goods_rcv");
        focus_on(box);
        EXPECT_FALSE(box->calendar_open()) << "the focus alone opens no calendar";
        keys("12/12/2026");
        key(Qt::Key_Return);
        EXPECT_EQ(focused_name(), c.next);
        EXPECT_EQ(box->text(), "12/12/2026");
        close_popup();

        focus_on(box);
        key(Qt::Key_F4);
        EXPECT_TRUE(box->calendar_open()) << "F4";
        box->hide_calendar();
        key(Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(box->calendar_open()) << "Alt+Down";
        box->window()->activateWindow();
        focus_on(control<QWidget>(s, c.next));
        EXPECT_FALSE(box->calendar_open()) << "the calendar closes when the focus leaves";
        close_popup();
    }
}

// ---- buttons: Enter on a focused button presses it

TEST_F(EntryKeys, EnterOnAFocusedButtonPressesIt)
{
    insert_buyer_order_masters();
    struct Case {
        const char* menu;
        const char* screen;
        const char* button;
    };
    const Case cases[] = {
        {"skubom", "bomm", "Command2"},
        {"mnuponew", "poform", "Command2"},
        {"mnugreyr", "goods_rcv", "Command2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        close_all_screens();
        Screen* s = open(c.menu, c.screen);
        ASSERT_NE(s, nullptr);
        auto* exit = control<QPushButton>(s, c.button);
        ASSERT_NE(exit, nullptr);
        focus_on(exit);
        ASSERT_EQ(focused(), exit);
        QPointer<Screen> screen(s);
        key(Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull() || !screen->isVisible()) << "Enter on Exit closes the screen";
    }
}

// ---- a whole line with one Enter per field

TEST_F(EntryKeys, OneEnterPerFieldStoresEveryValueInItsOwnColumn)
{
    auto* s = static_cast<grey_poform*>(open("mnugrey", "grey_poform"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "tno"));
    key(Qt::Key_Return);  // number
    key(Qt::Key_Return);  // date
    ASSERT_EQ(focused_field(), control<ItemCombo>(s, "Combo1"));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "") << "no supplier is chosen for the user";
    keys("amm");  // the suppliers matching the letters drop down; Down and Enter take the first
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(focused_field(), control<ItemCombo>(s, "cmb_order_type"));
    keys("j");  // the order type beginning with the letter: "Job Card Wise"
    key(Qt::Key_Return);
    ASSERT_EQ(focused_field(), control<ItemCombo>(s, "cmb_style"));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
    keys("JC1");  // the job card typed whole
    key(Qt::Key_Return);
    ASSERT_EQ(focused_field(), control<ItemCombo>(s, "cmb_item"));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->currentText(), "");
    keys("d");  // the item beginning with the letter: Denim 12oz
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "ext_perc"));
    keys("5");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "tot_qty"));
    keys("180");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "rate"));
    keys("157.5");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<DateBox>(s, "mdate"));
    keys("31/12/2026");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "txt_remark"));
    keys("urgent");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), s->add_button);
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "28350");
    key(Qt::Key_Return);  // Add

    const Row line = row_of("SELECT * FROM grey_po_det ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(line.text("track_code"), "JC1");
    EXPECT_EQ(line.text("item"), "Denim 12oz");
    EXPECT_EQ(line.decimal("ext_perc"), Decimal(5));
    EXPECT_EQ(line.decimal("tot_qty"), Decimal(180));
    EXPECT_EQ(line.decimal("rate"), Decimal::from_stored("157.5"));
    EXPECT_EQ(line.decimal("amt"), Decimal(28350));
    EXPECT_EQ(line.text("date"), "31/12/2026");
    EXPECT_EQ(line.text("remark"), "urgent");
    EXPECT_EQ(row_of("SELECT party FROM grey_po_master ORDER BY tran_no DESC LIMIT 1").text("party"), "Amman Dyeing Works");
}

// ---- typed numbers are read whole

TEST_F(EntryKeys, TypedQuantityIsReadOnlyWhenItIsOneNumber)
{
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
        const char* title = "Qty is Blank";
        const char* text = "Please Enter Qty";
    };
    const Case cases[] = {{"1,000", "1000"}, {"1,00,000", "100000"}, {"12.5", "12.5"}, {" 12 ", "12"},
                          {"1e5", nullptr, "Invalid Order Qty", "Order Qty is not a number"},
                          {"12abc", nullptr, "Invalid Order Qty", "Order Qty is not a number"},
                          {"1,5", nullptr, "Invalid Order Qty", "Order Qty is not a number"},
                          // what the quantity column cannot hold
                          {"0.00001", nullptr, "Invalid Order Qty", "Order Qty takes at most 4 decimals"},
                          {"99999999999999999999", nullptr, "Invalid Order Qty",
                           "Order Qty cannot be more than 99999999999999.9999"},
                          {"", nullptr}};
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_line(s, "JC1", "Cotton Twill");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        db_exec("DELETE FROM grey_po_det");
        type_into(control<QLineEdit>(s, "tot_qty"), c.typed);
        type_into(control<QLineEdit>(s, "rate"), "2");
        type_into(control<DateBox>(s, "mdate"), "31/12/2026");
        if (!c.stored)
            dialogs.expect_message(c.title, c.text, Icon::Information);
        click(s->add_button);
        dialogs.verify();
        if (c.stored) {
            EXPECT_EQ(count_rows("grey_po_det"), 1);
            EXPECT_EQ(row_of("SELECT tot_qty FROM grey_po_det").decimal("tot_qty"), Decimal::from_stored(c.stored));
        } else {
            EXPECT_EQ(count_rows("grey_po_det"), 0);
        }
    }
}

// A dyeing order line: what its columns cannot hold is refused naming the box,
// and the amount and net quantity worked out are shown as the line stores them.
TEST_F(EntryKeys, AnOrderLineStoresWhatItShows)
{
    grey_poform* s = open_order("mnudyeissus");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_line(s, "JC1", "Cotton Twill");
    struct Refusal {
        QLineEdit* box;
        const char* typed;
        const char* title;
        const char* text;
    };
    const Refusal refusals[] = {
        {control<QLineEdit>(s, "lshort"), "12.345", "Invalid L-Short", "L-Short takes at most 2 decimals"},
        {control<QLineEdit>(s, "rate"), "0.00001", "Invalid Rate", "Rate takes at most 4 decimals"},
        {control<QLineEdit>(s, "tot_qty"), "0.00001", "Invalid Order Qty", "Order Qty takes at most 4 decimals"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        type_into(control<QLineEdit>(s, "tot_qty"), "2.5555");
        type_into(control<QLineEdit>(s, "lshort"), "12.5");
        type_into(control<QLineEdit>(s, "rate"), "3.3333");
        type_into(control<DateBox>(s, "mdate"), "31/12/2026");
        type_into(r.box, r.typed);
        dialogs.expect_message(r.title, r.text, Icon::Information);
        click(s->add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), r.box);
        EXPECT_EQ(count_rows("dye_po_det"), 0);
        EXPECT_EQ(count_rows("dye_po_master"), 0);
    }

    // 2.5555 x 3.3333 = 8.51824815, and 12.5 % of 2.5555 = 0.3194375: the
    // amount is rounded once to the paisa and the net quantity kept to two decimals.
    type_into(control<QLineEdit>(s, "tot_qty"), "2.5555");
    type_into(control<QLineEdit>(s, "lshort"), "12.5");
    type_into(control<QLineEdit>(s, "rate"), "3.3333");
    type_into(control<DateBox>(s, "mdate"), "31/12/2026");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "8.52");
    EXPECT_EQ(s->net_figure->text(), "0.32");
    click(s->add_button);
    const Row line = row_of("SELECT tot_qty, lshort, net_qty, rate, amt FROM dye_po_det");
    EXPECT_EQ(line.text("tot_qty"), "2.5555");
    EXPECT_EQ(line.text("lshort"), "12.50");
    EXPECT_EQ(line.text("net_qty"), "0.32");
    EXPECT_EQ(line.text("rate"), "3.3333");
    EXPECT_EQ(line.text("amt"), "8.5200");
}

// A worked-out amount shows whole however long it is: an Order Qty and a Rate
// of 16 digits make an amount of 26, which the Amount box shows digit for
// digit (as its column would store it) and Add refuses naming the box.
TEST_F(EntryKeys, TheAmountShowsWholeOrAddRefusesItByName)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "ext_perc"), "0");
    type_into(control<QLineEdit>(s, "tot_qty"), "123456789012.3456");
    type_into(control<QLineEdit>(s, "rate"), "12345678901.2345");
    type_into(control<DateBox>(s, "mdate"), "31/12/2026");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "1524157875323874319463.58");  // of 1524157875323874319463.58064320
    const int lines = count_rows("grey_po_det"), orders = count_rows("grey_po_master");
    dialogs.expect_message("Invalid Amount", "Amount is too large to be stored", Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_po_det"), lines);
    EXPECT_EQ(count_rows("grey_po_master"), orders);

    type_into(control<QLineEdit>(s, "rate"), "1.2345");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "152407406035.74");  // of 152407406035.74064320
    click(s->add_button);
    EXPECT_EQ(row_of("SELECT amt FROM grey_po_det ORDER BY id DESC LIMIT 1").text("amt"), "152407406035.7400");
}
