#include "core/kit/date_box.h"
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/doc_tell.h"
#include "core/kit/number_box.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/size_row.h"
#include "support/harness.h"
#include "support/kit_window.h"

#include <QMessageBox>
#include <QTimer>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

class KitTest : public KitWindowTest {
protected:
    QLineEdit* text_box(const QString& name) { return put(new QLineEdit, name); }

    static QWidget* focused() { return QApplication::focusWidget(); }
};

// ---------------------------------------------------------------- date box

TEST_F(KitTest, DateBoxAcceptsOnlyRealDatesAsTyped)
{
    auto* tdate = put(new DateBox, "tdate");
    ASSERT_EQ(control<QLineEdit>(window.get(), "tdate"), tdate);  // found as a text box
    focus_on(tdate);

    struct Case {
        const char* typed;
        bool valid;
    };
    for (const Case& c : {Case{"31/02/2018", false}, Case{"1/2/2018", false}, Case{"29/02/2017", false},
                          Case{"29-02-2016", false}, Case{"29/02/2016", true}, Case{"05/11/2018", true}}) {
        retype(tdate, c.typed);
        EXPECT_EQ(tdate->text(), c.typed);  // nothing is refused while typing
        EXPECT_EQ(tdate->is_valid(), c.valid) << c.typed;
        EXPECT_EQ(tdate->date().isValid(), c.valid) << c.typed;
    }
    retype(tdate, "29/02/2016");
    EXPECT_EQ(tdate->date(), QDate(2016, 2, 29));

    tdate->set_date(QDate(2018, 3, 5));
    EXPECT_EQ(tdate->text(), "05/03/2018");
}

TEST_F(KitTest, DateBoxCalendarFillsTheBoxAndGivesTheFocusBack)
{
    auto* tdate = put(new DateBox, "tdate");
    QSignalSpy picked(tdate, &DateBox::date_picked);
    focus_on(tdate);
    retype(tdate, "10/01/2018");

    press_key(tdate, Qt::Key_F4);
    ASSERT_TRUE(tdate->calendar_open());
    EXPECT_EQ(tdate->calendar()->selectedDate(), QDate(2018, 1, 10));  // opens on the typed date

    // the user moves two days on with the arrow keys and presses Enter
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    ASSERT_NE(days, tdate);
    press_key(days, Qt::Key_Right);
    press_key(days, Qt::Key_Right);
    press_key(days, Qt::Key_Return);

    EXPECT_FALSE(tdate->calendar_open());
    EXPECT_EQ(tdate->text(), "12/01/2018");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toDate(), QDate(2018, 1, 12));
    EXPECT_EQ(focused(), tdate);
}

TEST_F(KitTest, DateBoxCalendarOpensFromButtonAndAltDownAndClosesOnEscape)
{
    auto* tdate = put(new DateBox, "tdate");
    focus_on(tdate);
    retype(tdate, "not a date");

    auto* button = tdate->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(tdate->calendar_open());
    EXPECT_EQ(tdate->calendar()->selectedDate(), QDate::currentDate());  // no date typed: today
    press_key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(tdate->calendar_open());
    EXPECT_EQ(tdate->text(), "not a date");

    press_key(tdate, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(tdate->calendar_open());
    // a mouse click on a day
    QSignalSpy picked(tdate, &DateBox::date_picked);
    tdate->calendar()->setSelectedDate(QDate(2019, 7, 4));
    emit tdate->calendar()->clicked(QDate(2019, 7, 4));
    EXPECT_EQ(tdate->text(), "04/07/2019");
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(tdate->calendar_open());
}

// ---------------------------------------------------------------- item combo

class ItemComboTest : public KitTest {
protected:
    ItemCombo* fill(ItemCombo* combo)
    {
        combo->add_item("<Select Style>", 0);
        combo->add_item("Alpha", 11);
        combo->add_item("Beta", 12);
        combo->add_item(" beta ", 13);
        combo->add_item("Gamma", 14);
        return combo;
    }
};

TEST_F(ItemComboTest, ProgramSelectionSendsNoPicked)
{
    auto* combo = fill(put(new ItemCombo, "cmb_style"));
    QSignalSpy picked(combo, &ItemCombo::picked);

    EXPECT_TRUE(combo->select_id(14));
    EXPECT_EQ(combo->current_id(), 14);
    EXPECT_EQ(combo->current_text(), "Gamma");
    EXPECT_TRUE(combo->select_text("Beta"));
    EXPECT_EQ(combo->current_id(), 12);
    EXPECT_TRUE(combo->select_text(" beta "));  // the exact entry before the loose one
    EXPECT_EQ(combo->current_id(), 13);
    EXPECT_TRUE(combo->select_text("ALPHA  "));  // trimmed, any letter case
    EXPECT_EQ(combo->current_id(), 11);
    EXPECT_FALSE(combo->select_text("Delta"));  // no such entry: the choice stays
    EXPECT_FALSE(combo->select_id(99));
    EXPECT_EQ(combo->current_id(), 11);

    combo->clear_items();
    EXPECT_EQ(combo->current_id(), 0);
    EXPECT_EQ(combo->current_text(), "");
    fill(combo);
    EXPECT_EQ(picked.count(), 0);
}

// Entries passed over with the arrow keys or typed first letters are shown,
// not chosen: picked is sent once, for the entry the user settles on with
// Enter, by leaving the box or from the open list.
TEST_F(ItemComboTest, UserChoiceSendsPickedWithTheId)
{
    auto* combo = fill(put(new ItemCombo, "cmb_style"));
    auto* next = put(new QLineEdit, "next");
    QSignalSpy picked(combo, &ItemCombo::picked);
    focus_on(combo);

    press_key(combo, Qt::Key_Down);  // arrow keys pass over entries
    press_key(combo, Qt::Key_Down);
    press_key(combo, Qt::Key_Up);
    EXPECT_EQ(picked.count(), 0);
    press_key(combo, Qt::Key_Return);  // Enter takes the one shown
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 11);
    press_key(combo, Qt::Key_Return);  // nothing new to take
    EXPECT_EQ(picked.count(), 0);

    type_text(combo, "G");  // first letters
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(combo->current_id(), 14);
    next->setFocus(Qt::TabFocusReason);  // leaving the box takes it
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 14);
    focus_on(combo);

    combo->showPopup();  // from the list
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(2, 0));
    press_key(list, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 12);
    EXPECT_EQ(combo->current_text(), "Beta");
}

TEST_F(ItemComboTest, TypingModeChoosesTheEntryThatMatchesTheText)
{
    auto* combo = fill(put(new ItemCombo(ItemCombo::Mode::Typing), "Combo1"));
    QSignalSpy picked(combo, &ItemCombo::picked);
    combo->select_id(14);
    focus_on(combo);

    retype(combo, "alp");  // typed text stays as typed and matches nothing
    EXPECT_EQ(combo->current_text(), "alp");
    EXPECT_EQ(combo->current_id(), 0);
    EXPECT_EQ(combo->chosen_index(), -1);

    retype(combo, "alpha");
    EXPECT_EQ(combo->current_text(), "alpha");
    EXPECT_EQ(combo->current_id(), 11);

    retype(combo, " beta ");
    EXPECT_EQ(combo->current_id(), 13);
    EXPECT_EQ(combo->count(), 5);  // typed text never becomes an entry
    EXPECT_EQ(picked.count(), 0);

    combo->select_id(14);
    EXPECT_EQ(combo->current_text(), "Gamma");
    EXPECT_EQ(combo->current_id(), 14);
}

// A screen's own step on leaving a list runs after the list has settled what
// was typed: it sees the entry chosen (picked already sent, once), whichever
// way the entry was settled, and a second leaving sends nothing more.
TEST_F(ItemComboTest, ALeavingStepSeesTheSettledChoice)
{
    for (const auto mode : {ItemCombo::Mode::Typing, ItemCombo::Mode::PickOnly}) {
        const bool typing = mode == ItemCombo::Mode::Typing;
        SCOPED_TRACE(typing ? "typing" : "pick only");
        auto* combo = fill(put(new ItemCombo(mode), typing ? "Combo1" : "cmb_style"));
        if (typing)
            combo->set_master("Style");
        auto* next = put(new QLineEdit, "next");
        QSignalSpy picked(combo, &ItemCombo::picked);
        QStringList seen;
        on_focus_out(combo, [&] { seen << combo->current_text() + " #" + QString::number(picked.count()); });
        focus_on(combo);

        if (typing)
            retype(combo, "  gamma ");
        else
            type_text(combo, "G");  // first letters: passed over, not chosen yet
        next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(seen, QStringList{"Gamma #1"});
        ASSERT_EQ(picked.count(), 1);
        EXPECT_EQ(picked.at(0).at(0).toInt(), 14);

        focus_on(combo);
        next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(seen, (QStringList{"Gamma #1", "Gamma #1"}));
        EXPECT_EQ(picked.count(), 1);
        delete combo;  // its step refers to this round's records
        delete next;
    }
}

// ---------------------------------------------------------------- size row

class SizeRowTest : public KitTest {
protected:
    SizeRow* make_sizes()
    {
        return put(new SizeRow({"s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7"}, "tqty"),
                   "sizes");
    }
};

TEST_F(SizeRowTest, TotalFollowsTheTyping)
{
    SizeRow* sizes = make_sizes();
    QSignalSpy changed(sizes, &SizeRow::changed);
    auto* tqty = control<QLineEdit>(window.get(), "tqty");
    ASSERT_EQ(tqty, sizes->total_box());
    EXPECT_TRUE(tqty->isReadOnly());

    type_text(control<QLineEdit>(window.get(), "s1_0"), "5");
    EXPECT_EQ(tqty->text(), "5");
    type_text(control<QLineEdit>(window.get(), "s1_2"), "2.5");
    type_text(control<QLineEdit>(window.get(), "s1_3"), "abc");  // no number: 0
    type_text(control<QLineEdit>(window.get(), "s1_7"), "3x");   // not one number: 0
    type_text(control<QLineEdit>(window.get(), "s1_6"), "1,000");  // digit grouping
    EXPECT_EQ(tqty->text(), "1007.5");
    EXPECT_EQ(sizes->figures(), (QList<Decimal>{5, 0, Decimal::from_stored("2.5"), 0, 0, 0, 1000, 0}));
    EXPECT_GE(changed.count(), 4);

    retype(control<QLineEdit>(window.get(), "s1_0"), "0.1");
    type_text(control<QLineEdit>(window.get(), "s1_1"), "0.2");
    EXPECT_EQ(tqty->text(), "1002.8");

    for (QLineEdit* box : sizes->boxes())
        retype(box, "");
    EXPECT_EQ(tqty->text(), "0");
}

TEST_F(SizeRowTest, SetAndClear)
{
    SizeRow* sizes = make_sizes();
    for (int i = 0; i < 8; ++i)
        sizes->box(i)->setText(QString::number(i + 1));
    EXPECT_EQ(sizes->box(4)->text(), "5");
    EXPECT_EQ(sizes->total_box()->text(), "36");
    sizes->clear();
    for (QLineEdit* box : sizes->boxes())
        EXPECT_EQ(box->text(), "");
    EXPECT_EQ(sizes->total_box()->text(), "");
    EXPECT_EQ(sizes->total_text(), "0");
}

// The total a screen works with is the exact figure the total box shows; a
// sum past what a figure holds is none at all, and the box is blank.
TEST_F(SizeRowTest, TotalIsTheFigureTheBoxShows)
{
    SizeRow* sizes = make_sizes();
    struct Case {
        QStringList typed;
        std::optional<QString> total;
    };
    const Case cases[] = {
        {{"12", "0.5", "", "1,000"}, "1012.5"},
        {{"0.0001", "0.0002"}, "0.0003"},
        {{}, "0"},
        {QStringList(2, QString(38, QChar('9'))), std::nullopt},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < SizeRow::COUNT; ++i)
            retype(sizes->box(i), c.typed.value(i));
        const std::optional<Decimal> total = sizes->total();
        ASSERT_EQ(total.has_value(), c.total.has_value()) << c.typed.join("|").toStdString();
        if (total)
            EXPECT_EQ(total->text(), *c.total) << c.typed.join("|").toStdString();
        EXPECT_EQ(sizes->total_box()->text(), total ? total->text() : QString()) << c.typed.join("|").toStdString();
    }
}

TEST_F(SizeRowTest, EnterMovesRightAndUpMovesLeft)
{
    SizeRow* sizes = make_sizes();
    focus_on(sizes->box(0));
    for (int i = 1; i < SizeRow::COUNT; ++i) {
        press_key(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), sizes->box(i)) << "after Enter from box " << i - 1;
    }
    press_key(focused(), Qt::Key_Return);  // Enter in FS leaves the focus there
    EXPECT_EQ(focused(), sizes->box(7));

    press_key(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), sizes->box(6));
    focus_on(sizes->box(1));
    press_key(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), sizes->box(0));
    press_key(focused(), Qt::Key_Up);  // never before XS
    EXPECT_EQ(focused(), sizes->box(0));
}

// ---------------------------------------------------------------- Enter chain

class EnterChainTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        tno = text_box("tno");
        Combo1 = put(new ItemCombo, "Combo1");
        Combo1->add_item("North", 1);
        Combo1->add_item("South", 2);
        Combo1->add_item("West", 3);
        tdate = put(new DateBox, "tdate");
        cmb_item = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
        cmb_item->add_item("Button", 7);
        sizes = put(new SizeRow({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}, "tqty"), "sizes");
        txt_avg = text_box("txt_avg");
        okk = put(new QPushButton("&Add"), "okk");
        chain = new EnterChain(window.get());
        number = &declare_filter(tno);
        chain->add(*number)
            .add(declare_filter(Combo1))
            .add(declare_filter(tdate), true)
            .add(declare_filter(cmb_item), true)
            .add(sizes)
            .add(declare_filter(txt_avg))
            .add(okk);
    }

    QLineEdit* tno = nullptr;
    ItemCombo* Combo1 = nullptr;
    DateBox* tdate = nullptr;
    ItemCombo* cmb_item = nullptr;
    SizeRow* sizes = nullptr;
    QLineEdit* txt_avg = nullptr;
    QPushButton* okk = nullptr;
    Field* number = nullptr;  // tno's
    EnterChain* chain = nullptr;
};

TEST_F(EnterChainTest, EnterWalksTheFieldsAndClicksAdd)
{
    QSignalSpy added(okk, &QPushButton::clicked);
    QSignalSpy picked(Combo1, &ItemCombo::picked);
    focus_on(tno);
    type_text(tno, "12");

    press_key(tno, Qt::Key_Return);
    ASSERT_EQ(focused(), Combo1);
    press_key(Combo1, Qt::Key_Return);  // moves on, opens no list
    EXPECT_FALSE(Combo1->view()->isVisible());
    ASSERT_EQ(focused(), tdate);
    type_text(tdate, "01/04/2018");
    press_key(tdate, Qt::Key_Enter, Qt::KeypadModifier);  // keypad Enter
    ASSERT_EQ(focused(), cmb_item);
    retype(cmb_item, "Zip");
    press_key(cmb_item, Qt::Key_Return);
    EXPECT_EQ(cmb_item->count(), 1);  // the typed text was not added as an entry
    ASSERT_EQ(focused(), sizes->box(0));
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        type_text(focused(), "1");
        press_key(focused(), Qt::Key_Return);
    }
    ASSERT_EQ(focused(), txt_avg);  // Enter in FS goes on along the chain
    EXPECT_EQ(sizes->total_box()->text(), "8");
    press_key(txt_avg, Qt::Key_Return);
    ASSERT_EQ(focused(), okk);
    EXPECT_EQ(added.count(), 0);
    press_key(okk, Qt::Key_Return);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(tno->text(), "12");
    EXPECT_EQ(tdate->text(), "01/04/2018");
    EXPECT_EQ(cmb_item->current_text(), "Zip");
}

TEST_F(EnterChainTest, UpMovesBackOnlyWhereMarked)
{
    focus_on(cmb_item);
    press_key(cmb_item, Qt::Key_Up);
    EXPECT_EQ(focused(), tdate);
    press_key(tdate, Qt::Key_Up);
    EXPECT_EQ(focused(), Combo1);

    // Combo1 is not marked: Up stays in it and does what a combo does
    Combo1->select_id(3);
    press_key(Combo1, Qt::Key_Up);
    EXPECT_EQ(focused(), Combo1);
    EXPECT_EQ(Combo1->current_id(), 2);

    // inside the size row Up moves back, never before XS
    focus_on(sizes->box(2));
    press_key(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), sizes->box(1));
    press_key(focused(), Qt::Key_Up);
    press_key(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), sizes->box(0));
}

TEST_F(EnterChainTest, StepRunsBeforeTheMoveAndCanStopIt)
{
    QStringList looked_up;
    bool found = false;
    chain->on_enter(*number, [&] {
        looked_up << tno->text();
        return found;
    });
    focus_on(tno);
    type_text(tno, "7");
    press_key(tno, Qt::Key_Return);
    EXPECT_EQ(looked_up, QStringList{"7"});
    EXPECT_EQ(focused(), tno);

    found = true;
    press_key(tno, Qt::Key_Return);
    EXPECT_EQ(looked_up.size(), 2);
    EXPECT_EQ(focused(), Combo1);
}

TEST_F(EnterChainTest, FailingStepShowsTheErrorAndKeepsTheFocus)
{
    QSignalSpy added(okk, &QPushButton::clicked);
    chain->on_enter(okk, []() -> bool { throw DbError("Table 'x' doesn't exist"); });
    dialogs.expect_message("Database Error", "Table 'x' doesn't exist", Icon::Error);
    focus_on(okk);
    press_key(okk, Qt::Key_Return);
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(focused(), okk);
}

TEST_F(EnterChainTest, HiddenOrDisabledFieldIsSkippedOrNotReached)
{
    Combo1->hide();
    tdate->setEnabled(false);
    focus_on(tno);
    press_key(tno, Qt::Key_Return);
    EXPECT_EQ(focused(), cmb_item);
    press_key(cmb_item, Qt::Key_Up);  // back past the disabled and the hidden field
    EXPECT_EQ(focused(), tno);

    chain->set_skip_unavailable(false);
    press_key(tno, Qt::Key_Return);  // the move to a hidden box is not made
    EXPECT_EQ(focused(), tno);
}

TEST_F(EnterChainTest, DisabledAddIsNotClicked)
{
    QSignalSpy added(okk, &QPushButton::clicked);
    okk->setEnabled(false);
    focus_on(txt_avg);
    press_key(txt_avg, Qt::Key_Return);
    EXPECT_EQ(focused(), txt_avg);  // nothing after it can take the focus
    EXPECT_EQ(added.count(), 0);
}

// A key that presses a button runs the button's action before the key
// returns: no event-loop pass (and so no animation timer) comes between.
TEST_F(EnterChainTest, KeysPressButtonsAtOnce)
{
    auto* save = put(new QPushButton("&Save"), "Command1");
    auto* print = put(new QPushButton("&Print"), "Command7");
    auto* preview = put(new QPushButton("&Preview"), "Command8");
    auto* locked = put(new QPushButton("&Lock"), "Command9");
    locked->setEnabled(false);
    window->show();
    struct Case {
        const char* what;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList pressed;  // the buttons that ran their action by the time the key returned
    };
    const QList<Case> cases = {
        {"Alt+S in a text box", tno, Qt::Key_S, Qt::AltModifier, {"Command1"}},
        {"Alt+S in a list that takes typing", cmb_item, Qt::Key_S, Qt::AltModifier, {"Command1"}},
        {"Alt+A on a button of the chain", okk, Qt::Key_A, Qt::AltModifier, {"okk"}},
        {"Enter on the chain's button", okk, Qt::Key_Return, Qt::NoModifier, {"okk"}},
        {"Alt+L on a disabled button", tno, Qt::Key_L, Qt::AltModifier, {}},
        // Two buttons answer Alt+P: the key moves the focus between them, pressing neither.
        {"Alt+P shared by two buttons", tno, Qt::Key_P, Qt::AltModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList pressed;
        QList<QMetaObject::Connection> listening;
        for (QPushButton* b : {save, print, preview, locked, okk})
            listening << QObject::connect(b, &QPushButton::clicked, b,
                                          [&pressed, b] { pressed << b->objectName(); });
        focus_on(c.focus);
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(pressed, c.pressed);
        for (const auto& l : listening)
            QObject::disconnect(l);
    }
    EXPECT_TRUE(focused() == print || focused() == preview) << "a shared key moves the focus to one of its buttons";

    // A list showing the matches of its text: Alt+S presses Save and closes them.
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, save, [&saves] { ++saves; });
    focus_on(cmb_item);
    type_text(cmb_item, "bu");
    ASSERT_EQ(cmb_item->shown_matches(), QStringList{"Button"});
    QTest::keyClick(cmb_item, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(cmb_item->matches_open());
    EXPECT_EQ(cmb_item->current_text(), "bu");
}

// An Alt+letter that no button of the window owns does nothing: the box with
// the focus keeps its text, and Alt with the letter of a disabled button
// types nothing either. Typing the letter alone still types it.
TEST_F(EnterChainTest, AnAltLetterNoButtonOwnsDoesNothing)
{
    auto* save = put(new QPushButton("&Save"), "Command1");
    auto* locked = put(new QPushButton("&Lock"), "Command9");
    locked->setEnabled(false);
    window->show();
    tno->setText("12");
    cmb_item->setEditText("Bu");
    tdate->setText("05/11/2018");
    struct Case {
        const char* what;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit* box;
        QString text;  // the box's text after the key
    };
    const QList<Case> cases = {
        {"Alt+U in a text box", tno, Qt::Key_U, Qt::AltModifier, tno, "12"},
        {"Alt+R in a list that takes typing", cmb_item, Qt::Key_R, Qt::AltModifier, cmb_item->lineEdit(), "Bu"},
        {"Alt+Shift+R in a list that takes typing", cmb_item, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier,
         cmb_item->lineEdit(), "Bu"},
        {"Alt+7 in a date box", tdate, Qt::Key_7, Qt::AltModifier, tdate, "05/11/2018"},
        {"Alt+L of a disabled button in a text box", tno, Qt::Key_L, Qt::AltModifier, tno, "12"},
        {"the letter alone is typed", tno, Qt::Key_U, Qt::NoModifier, tno, "12u"},
    };
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, save, [&saves] { ++saves; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus_on(c.focus);
        c.box->deselect();
        c.box->end(false);
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(c.box->text(), c.text);
        EXPECT_EQ(focused(), c.focus);
    }
    EXPECT_EQ(saves, 0);
    // A button's own Alt+letter still presses it.
    focus_on(tno);
    QTest::keyClick(tno, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(tno->text(), "12u");
}

// ---------------------------------------------------------------- the document number box

// A document screen in small: its number box opens the number typed when it
// is left (a number of no document starts a blank one under it), and text
// that is no number is refused there, the focus kept on the box.
class NumberBoxTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        db_exec("INSERT INTO grey_po_master (tran_no, party) VALUES (3, 'Sri Fabrics')");
        tno = text_box("tno");
        other = text_box("txt_remark");
        save = put(new QPushButton("&Save"), "Command1");
        print = put(new QPushButton("&Print"), "Command2");
        exit = put(new QPushButton("E&xit"), "Command3");
        Field* number = &declare_number(tno, NumberKind::DocumentNumber, "Purchase Order No", "grey_po_master.tran_no",
                                        {save});
        doc.propose();
        tno->setText("4");
        on_focus_out(tno, [this, number] {
            if (tno->text().trimmed() == "x") {
                said << "refused";
                tno->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (number_box_opens(*number, doc)) {
                doc.opened(tno->text().toInt());
                said << "opened " + tno->text();
            }
        });
        for (QPushButton* b : {save, print, exit})
            QObject::connect(b, &QPushButton::clicked, b,
                             [this, b] { said << b->text().remove('&') + " on " + QString::number(doc.owned()); });
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    DocNumber doc{"grey_po_master"};
    QLineEdit* tno = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* save = nullptr;
    QPushButton* print = nullptr;
    QPushButton* exit = nullptr;
    QStringList said;
};

TEST_F(NumberBoxTest, ANumberTypedAndNotOpenedIsOpenedBeforeAButtonActsByItsKey)
{
    struct Case {
        const char* what;
        QWidget* focus;     // where the user types and presses the key
        QString typed;      // into the number box first (empty: nothing)
        Qt::Key key;
        QStringList said;
        QWidget* focus_after;
    };
    const Case cases[] = {
        {"a number of no document: opened blank, then saved under it", tno, "8", Qt::Key_S, {"opened 8", "Save on 8"},
         save},
        {"a stored document's number: opened, then printed", tno, "3", Qt::Key_P, {"opened 3", "Print on 3"}, print},
        {"the number proposed, not typed: nothing to open", tno, "", Qt::Key_S, {"Save on 0"}, save},
        {"the focus in another box: the number box is not touched", other, "", Qt::Key_S, {"Save on 0"}, other},
        {"a number refused on leaving: the button does not act", tno, "x", Qt::Key_S, {"refused"}, tno},
        {"Exit leaves without a check", tno, "8", Qt::Key_X, {"Exit on 0"}, tno},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.propose();
        tno->setText("4");
        said.clear();
        focus_on(tno);
        if (!c.typed.isEmpty())
            retype(tno, c.typed);
        focus_on(c.focus);
        said.clear();
        QTest::keyClick(c.focus, c.key, Qt::AltModifier);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(focused(), c.focus_after);
    }
}

TEST_F(NumberBoxTest, AButtonThatTakesNoFocusOnAClickLeavesTheNumberBoxFirst)
{
    save->setFocusPolicy(Qt::NoFocus);
    focus_on(tno);
    retype(tno, "8");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(said, (QStringList{"opened 8", "Save on 8"}));

    said.clear();
    focus_on(tno);
    retype(tno, "x");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(said, QStringList{"refused"}) << "a refusal keeps the button from acting";
}

// A number that is none is refused naming the window's number box.
TEST_F(NumberBoxTest, ANumberRefusedByItsClaimIsNamedByItsBox)
{
    focus_on(save);
    dialogs.expect_message("Purchase Order No", "Enter a document number from 1 to 32767", Icon::Information);
    EXPECT_EQ(save_document(doc, 0, {{"party", "new"}}, "grey_po_det", {{"item", "Rib"}}), 0);
    dialogs.verify();
    EXPECT_EQ(focused(), tno);
    EXPECT_EQ(count_rows("grey_po_master"), 1);
}

// A header is stored only with its first line: a button that would store it
// alone is refused, naming the first box of a line.
TEST_F(NumberBoxTest, AHeaderIsNeverStoredWithoutItsFirstLine)
{
    auto* item = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
    item->set_master("Item Name");
    focus_on(save);
    dialogs.expect_message("Nothing to Save",
                           "Choose the Item Name and add a line: Document No. 3 holds no line to save",
                           Icon::Information);
    EXPECT_TRUE(header_alone_refused("grey_po_det", 3, *declared_field(item)));
    dialogs.verify();
    EXPECT_EQ(focused(), item) << "the focus goes to the line's first box";

    db_exec("INSERT INTO grey_po_det (tran_no, item) VALUES (3, 'Rib')");
    EXPECT_FALSE(header_alone_refused("grey_po_det", 3, *declared_field(item))) << "a document with its line stores its header";
    EXPECT_TRUE(dialogs.seen().size() == 1) << "and nothing is said";
}

// What names a box in every refusal: its declared caption, else its label.
TEST_F(KitTest, ABoxIsNamedByItsCaptionOrItsLabel)
{
    auto* declared = text_box("txt_remark");
    declare_text(declared, "grey_po_det.remark", "Remarks");
    auto* labelled = text_box("bno");
    auto* label = put(new QLabel("Buyer &Ref && No :"), "Label3");
    label->setBuddy(labelled);
    auto* bare = text_box("txt_x");
    EXPECT_EQ(box_caption(declared), "Remarks");
    EXPECT_EQ(box_caption(labelled), "Buyer Ref & No");
    EXPECT_EQ(box_caption(bare), "");

    // A date box declared without a caption is refused naming its label.
    auto* date = put(new DateBox, "bdate");
    auto* date_label = put(new QLabel("PO Date"), "Label4");
    date_label->setBuddy(date);
    const Field& date_field = declare_date(date, {});
    date->setText("31/02/2026");
    const auto r = date_field.refusal();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->text, "Invalid PO Date in format DD/MM/YYYY");
}

// ---------------------------------------------------------------- focus handlers

TEST_F(KitTest, FocusHandlersIgnoreDialogAndPopupReasons)
{
    auto* box = text_box("tno");
    int gained = 0, lost = 0;
    on_focus_in(box, [&] { ++gained; });
    on_focus_out(box, [&] { ++lost; });

    struct Case {
        Qt::FocusReason reason;
        bool counts;
    };
    for (const Case& c : {Case{Qt::ActiveWindowFocusReason, false}, Case{Qt::PopupFocusReason, false},
                          Case{Qt::TabFocusReason, true}, Case{Qt::MouseFocusReason, true},
                          Case{Qt::OtherFocusReason, true}}) {
        gained = lost = 0;
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(box, &in);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(gained, c.counts ? 1 : 0) << "reason " << c.reason;
        EXPECT_EQ(lost, c.counts ? 1 : 0) << "reason " << c.reason;
    }
}

TEST_F(KitTest, CalendarPopupIsNoFocusChange)
{
    auto* tno = text_box("tno");
    auto* tdate = put(new DateBox, "tdate");
    int tdate_gained = 0, tdate_lost = 0, tno_lost = 0;
    on_focus_in(tdate, [&] { ++tdate_gained; });
    on_focus_out(tdate, [&] { ++tdate_lost; });
    on_focus_out(tno, [&] { ++tno_lost; });

    focus_on(tno);
    tno->setFocus(Qt::TabFocusReason);
    tdate->setFocus(Qt::TabFocusReason);  // a real move
    EXPECT_EQ(tno_lost, 1);
    EXPECT_EQ(tdate_gained, 1);

    press_key(tdate, Qt::Key_F4);  // the calendar takes the keyboard
    ASSERT_TRUE(tdate->calendar_open());
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(tdate->calendar_open());
    EXPECT_EQ(focused(), tdate);
    EXPECT_EQ(tdate_lost, 0);
    EXPECT_EQ(tdate_gained, 1);
    EXPECT_TRUE(tdate->is_valid());
}

// Opening a list's drop-down, choosing an entry in it by the keys and
// closing it is no focus change: the list keeps the focus and is left once,
// when the focus moves on, with the entry chosen. A list that takes typing
// and a pick-only list alike.
TEST_F(KitTest, ComboListOpeningIsNoFocusChange)
{
    struct Case {
        const char* what;
        ItemCombo::Mode mode;
        QStringList entries;
        QList<int> ids;
        int chosen_id;  // the entry after the one shown
    };
    const Case cases[] = {
        {"a list that takes typing", ItemCombo::Mode::Typing, {"Anand Fabrics", "Bharat Trims"}, {1, 2}, 2},
        {"a pick-only list", ItemCombo::Mode::PickOnly, {"<Select Job>", "JC10"}, {0, 10}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* combo = put(new ItemCombo(c.mode), QString("list_%1").arg(int(c.mode)));
        combo->add_items(c.entries, c.ids);
        auto* next = text_box(QString("next_%1").arg(int(c.mode)));
        int gained = 0, lost = 0, chosen_when_lost = -1;
        on_focus_in(combo, [&] { ++gained; });
        on_focus_out(combo, [&] {
            ++lost;
            chosen_when_lost = combo->current_id();
        });

        focus_on(next);
        gained = lost = 0;
        combo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(gained, 1);
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(lost, 0);
        press_key(combo->view(), Qt::Key_Down);
        press_key(combo->view(), Qt::Key_Return);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(combo->current_id(), c.chosen_id);
        EXPECT_EQ(focused(), combo);
        EXPECT_EQ(gained, 1);
        EXPECT_EQ(lost, 0) << "opening and closing the list leaves nothing";

        next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(gained, 1);
        EXPECT_EQ(chosen_when_lost, c.chosen_id);
    }
}

TEST_F(KitTest, FocusHandlerErrorIsShown)
{
    auto* tno = text_box("tno");
    auto* tdate = text_box("tdate");
    on_focus_out(tno, [] { throw DbError("Lost connection to server"); });
    dialogs.expect_message("Database Error", "Lost connection to server", Icon::Error);
    focus_on(tno);
    tdate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), tdate);
}

} // namespace

class EntryKitBoxWidth : public ErpTest {};

// A message box with a short text and a long title is wide enough for the title.
TEST_F(EntryKitBoxWidth, MessageBoxIsWideEnoughForItsWholeTitle)
{
    const QString title = "Pleas Contact Service Provided for Assistance";
    int box_width = 0;
    int title_width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->adjustSize();
        box_width = box->width();
        title_width = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box->windowTitle());
        box->accept();
    });
    set_dialog_backend(nullptr);  // the real dialogs
    message_box("Ok", title, Icon::Error);
    set_dialog_backend(&dialogs);
    EXPECT_GT(title_width, 0);
    EXPECT_GE(box_width, title_width + 100);  // the title bar's icon and buttons take room too
}
