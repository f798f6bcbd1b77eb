// No screen traps the user: every screen of the main menu, opened on an empty
// company whatever it says, lets the user leave every box for its Exit button
// without a word, and Exit (or the window's close button) closes it.

#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/menu_commands.h"
#include "support/sweeps.h"

#include "core/app/screen_host.h"
#include "core/kit/focus_events.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWindow>

#include <map>

namespace {

using sweep_test::close_popups;

QAbstractButton* exit_button(QWidget* screen)
{
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(screen) && b->isEnabled() && is_exit_button(b))
            return b;
    return nullptr;
}

// The boxes a user can click into: visible, enabled text, list and number boxes.
QList<QWidget*> boxes_of(QWidget* screen)
{
    QList<QWidget*> boxes;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                         qobject_cast<QPlainTextEdit*>(w);
        // A combo's own line edit goes with its combo.
        if (box && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        if (box && w->isVisibleTo(screen) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            boxes << w;
    }
    return boxes;
}

QString dialogs_since(const ScriptedDialogs& d, size_t from)
{
    QStringList shown;
    for (size_t i = from; i < d.seen().size(); ++i)
        shown << "\"" + d.seen()[i].title + "\" / \"" + d.seen()[i].text + "\"";
    return shown.join(", ");
}

// The focus moves to the button as a mouse press on it moves it.
void press_focus_to(QAbstractButton* b)
{
    b->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// The window's close button: the window system asks the window to close.
void close_window(QWidget* screen)
{
    ASSERT_NE(screen->windowHandle(), nullptr);
    QCloseEvent close;
    QCoreApplication::sendEvent(screen->windowHandle(), &close);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The screens whose opening stops on a company in use, with the
// reason: the sweep passes over them, and over no other.
const std::map<QString, QString> STOPS_ON_AN_EMPTY_COMPANY = {
};

// The screens without an Exit button, with the reason: the window's close
// button closes them.
const std::map<QString, QString> CLOSED_BY_THE_WINDOW = {
    {"mnusetup", "the software set-up is a panel of maintenance buttons, each doing its job at once"},
};

} // namespace

class ExitSweep : public ErpTest {};

TEST_F(ExitSweep, EveryScreenOfTheMenuLetsTheUserLeaveAndClosesWithExit)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    // A company in use, with a party of every supplier group, a process and a
    // job work type: a screen that finds a list it needs empty says so and
    // does not open.
    sweep_test::insert_company_in_use("JC-2231/A");
    for (int group = 0; group <= 10; ++group)
        db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)", {QString("Party of group %1").arg(group), group});
    db_insert("INSERT INTO print_type (name) VALUES ('Rotary Screen Printing')");
    db_insert("INSERT INTO job_type (name) VALUES ('Embroidery')");
    dialogs.answer_any();
    main_window();

    for (const MenuEntry* e : shown_screen_commands()) {
        const QString trace = e->name + " (" + e->screen + ")";
        SCOPED_TRACE(trace.toStdString());
        close_all_screens();
        const size_t at_open = dialogs.seen().size();
        run_menu(e->name);
        QCoreApplication::processEvents();  // a refocus the opening queued
        QPointer<Screen> s = find_screen(e->screen);
        const bool may_stop = STOPS_ON_AN_EMPTY_COMPANY.count(e->name) > 0;
        if (!s || !s->isVisible()) {
            // Its opening stopped with its message: nothing to leave.
            EXPECT_TRUE(may_stop) << e->name.toStdString() << " did not open on a company in use; said: "
                                  << dialogs_since(dialogs, at_open).toStdString();
            continue;
        }
        EXPECT_FALSE(may_stop) << e->name.toStdString()
                               << " opens on a company in use, yet is named as stopping there";
        close_popups(s);

        QAbstractButton* exit = exit_button(s);
        EXPECT_EQ(exit == nullptr, CLOSED_BY_THE_WINDOW.count(e->name) > 0)
            << e->name.toStdString()
            << (exit ? " has an Exit button, yet is named as closed by the window"
                     : " has no Exit button and is not named as closed by the window");
        if (!exit) {
            // A screen without an Exit button: its window's close button closes it.
            const size_t before = dialogs.seen().size();
            close_window(s);
            EXPECT_TRUE(s.isNull()) << "the window's close button left the screen open";
            EXPECT_EQ(find_screen(e->screen), nullptr);
            EXPECT_EQ(dialogs_since(dialogs, before), "") << "closing the window";
            continue;
        }

        // Every box, left for the Exit button: no check fires, the focus stays there.
        for (QWidget* box : boxes_of(s)) {
            if (!s || !box->isVisibleTo(s) || !box->isEnabled())
                continue;
            box->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            close_popups(s);
            if (QApplication::focusWidget() != box)
                continue;  // the box gave the focus on by itself
            const size_t before = dialogs.seen().size();
            press_focus_to(exit);
            EXPECT_EQ(dialogs_since(dialogs, before), "")
                << "leaving " << box->objectName().toStdString() << " for Exit";
            EXPECT_EQ(QApplication::focusWidget(), exit)
                << "leaving " << box->objectName().toStdString() << " for Exit";
        }

        ASSERT_TRUE(s);
        const size_t before = dialogs.seen().size();
        click(exit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(find_screen(e->screen), nullptr) << "Exit left the screen open";
        EXPECT_TRUE(s.isNull()) << "Exit left the screen open";
        EXPECT_EQ(dialogs_since(dialogs, before), "") << "Exit";
    }
}

// Every screen the tables name is a command of the menu.
TEST(ExitSweepTables, NameOnlyCommandsOfTheMenu)
{
    QSet<QString> commands;
    for (const MenuEntry* e : shown_screen_commands())
        commands << e->name;
    for (const auto& [name, reason] : STOPS_ON_AN_EMPTY_COMPANY)
        EXPECT_TRUE(commands.contains(name)) << name.toStdString();
    for (const auto& [name, reason] : CLOSED_BY_THE_WINDOW)
        EXPECT_TRUE(commands.contains(name)) << name.toStdString();
}

// Order Monitoring: choosing a buyer with no order says "No Order Available
// for this Buyer" and puts the focus back; the window's close button still
// closes it.
TEST_F(ExitSweep, TheWindowCloseButtonClosesAScreenWhoseBoxCheckRefocuses)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    db_insert("INSERT INTO buyer (name, type) VALUES ('ACME', 0)");
    dialogs.answer_any();
    run_menu("mnuordermon");
    QCoreApplication::processEvents();
    QPointer<Screen> s = find_screen("order_dashboard");
    ASSERT_TRUE(s);
    auto* buyer = qobject_cast<QComboBox*>(find_widget(s, "cmb_buyer"));
    ASSERT_NE(buyer, nullptr);
    buyer->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    close_popups(s);

    // The buyer chosen: the check runs and brings the focus back.
    const size_t before = dialogs.seen().size();
    screen_test::choose(buyer, "ACME", screen_test::Popups::Closed);
    close_popups(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs_since(dialogs, before), "\"Order Dashboard\" / \"No Order Available  for this Buyer\"");
    EXPECT_EQ(QApplication::focusWidget(), buyer);

    const size_t at_close = dialogs.seen().size();
    close_window(s);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(find_screen("order_dashboard"), nullptr);
    EXPECT_EQ(dialogs_since(dialogs, at_close), "");
}
