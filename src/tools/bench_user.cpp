#include "tools/bench_user.h"

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/grid.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

namespace bench {

namespace {
// How long a button's key may take to press it before the case stops.
constexpr int KEY_WAIT_MS = 2000;
} // namespace

Screen* run_menu(const QString& name)
{
    mainframe* m = mainframe::instance();
    QAction* a = m ? m->menu_action(name) : nullptr;
    if (!a || !a->isEnabled())
        throw BenchError("Menu command " + name + " is missing or greyed out");
    a->trigger();
    const MenuEntry* e = find_menu_entry(name);
    Screen* s = e ? find_screen(e->screen) : nullptr;
    if (!s)
        throw BenchError("Menu command " + name + " showed no screen");
    return s;
}

QWidget* control(QWidget* screen, const QString& name)
{
    if (screen->objectName() == name)
        return screen;
    QWidget* w = screen->findChild<QWidget*>(name);
    if (!w)
        throw BenchError("No control " + name + " in " + screen->objectName());
    return w;
}

void focus_on(QWidget* w)
{
    QWidget* top = w->window();
    if (!top->isVisible())
        top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void type_text(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128 && c.unicode() >= 32)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void retype(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        type_text(w, text);
}

void press_enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

void click(QAbstractButton* button)
{
    if (!button->isEnabled() || !button->isVisible())
        throw BenchError("Button " + button->objectName() + " cannot be clicked");
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (key.isEmpty()) {
        button->click();
        return;
    }
    // The window is the one in front, as when the user works in it; the focus
    // stays where the user left it.
    QWidget* window = button->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    bool pressed = false;
    const QMetaObject::Connection heard =
        QObject::connect(button, &QAbstractButton::clicked, [&pressed] { pressed = true; });
    QTest::keyClick(window, key[0].key(), key[0].keyboardModifiers());
    QElapsedTimer waited;
    waited.start();
    while (!pressed && waited.elapsed() < KEY_WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(heard);
    if (!pressed)
        throw BenchError(QString("%1 did not press %2 (%3)")
                             .arg(key.toString(QKeySequence::NativeText), button->objectName(), button->text()));
}

void choose(QComboBox* combo, const QString& text)
{
    focus_on(combo);  // first, as a user does: a list read on demand is complete then
    // A box that lists what matches the text typed (a job card box, a
    // master list) is typed into, as a user finds an entry there, whether or
    // not the first entries listed hold it; another shows the entry once its
    // text is typed.
    if (combo->isEditable() &&
        (combo->property("refill_as_typed").toBool() || combo->findText(text, Qt::MatchFixedString) < 0))
        retype(combo, text);
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0)
        throw BenchError("No entry " + text + " in " + combo->objectName());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    if (combo->currentIndex() != index)
        throw BenchError("Could not choose " + text + " in " + combo->objectName());
}

void double_click(Grid* grid, int row, int col)
{
    grid->scrollTo(grid->model()->index(row, col));
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void load_number(QWidget* screen, const QString& number)
{
    QWidget* tno = control(screen, "tno");
    focus_on(tno);
    retype(tno, number);
    press_enter(tno);
}

void load_number_then(QWidget* screen, const QString& number, const QString& next)
{
    QWidget* tno = control(screen, "tno");
    focus_on(tno);
    retype(tno, number);
    focus_on(control(screen, next));
}

} // namespace bench
