// No screen traps the user: every screen of the main menu, opened on an empty
// company whatever it says, lets the user leave every box for its Exit button
// without a word, and Exit (or the window's close button) closes it.

#include "support/harness.h"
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
#include <QTextEdit>
#include <QWindow>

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

} // namespace

class ExitSweep : public ErpTest {};

TEST_F(ExitSweep, EveryScreenOfTheMenuLetsTheUserLeaveAndClosesWithExit)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    dialogs.answer_any();
    main_window();

    int opened = 0, closed_by_window = 0;
    for (const MenuEntry* e : shown_screen_commands()) {
        const QString trace = e->name + " (" + e->screen + ")";
        SCOPED_TRACE(trace.toStdString());
        close_all_screens();
        run_menu(e->name);
        QCoreApplication::processEvents();  // a refocus the opening queued
        QPointer<Screen> s = find_screen(e->screen);
        if (!s || !s->isVisible())
            continue;  // its opening stopped with its message; nothing to leave
        ++opened;
        close_popups(s);

        QAbstractButton* exit = exit_button(s);
        if (!exit) {
            // A screen without an Exit button: its window's close button closes it.
            ++closed_by_window;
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
    // On an empty company most screens open; a sweep that opens none proves nothing.
    EXPECT_GT(opened, 30);
    EXPECT_LT(closed_by_window, opened / 4) << "most screens have an Exit button";
}

// The buyer order: without colours, leaving the buyer box says "No Color
// Defined " and puts the focus back; the window's close button still closes it.
TEST_F(ExitSweep, TheWindowCloseButtonClosesAScreenWhoseBoxCheckRefocuses)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    db_insert("INSERT INTO buyer (name, type) VALUES ('ACME', 0)");
    dialogs.answer_any();
    run_menu("mnuponew");
    QCoreApplication::processEvents();
    QPointer<Screen> s = find_screen("poform");
    ASSERT_TRUE(s);
    auto* buyer = find_widget(s, "Combo1");
    ASSERT_NE(buyer, nullptr);
    buyer->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    close_popups(s);

    // Another box: the check runs and brings the focus back.
    const size_t before = dialogs.seen().size();
    find_widget(s, "bno")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs_since(dialogs, before), "\"\" / \"No Color Defined \"");
    EXPECT_EQ(QApplication::focusWidget(), buyer);

    const size_t at_close = dialogs.seen().size();
    close_window(s);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(find_screen("poform"), nullptr);
    EXPECT_EQ(dialogs_since(dialogs, at_close), "");
}
