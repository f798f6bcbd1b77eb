#pragma once
// A user's moves on a screen that many fixtures share: choosing from a list,
// reading a list or a grid row, switching windows, finding the focus. A
// fixture takes the ones it uses into its own namespace
// (using screen_test::choose;).

#include "core/kit/grid.h"
#include "support/harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStringList>

namespace screen_test {

// Answers every dialog a screen raises, OK where that is all it offers and No
// to a question: a sweep looks at what the screens show, not at their notices.
class AnswerAll : public DialogBackend {
public:
    Answer message(const DialogRequest& r) override
    {
        return r.buttons == Buttons::Ok || r.buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    std::optional<QString> text(const DialogRequest&) override { return std::nullopt; }
    QString open_file(const DialogRequest&) override { return {}; }
    QString save_file(const DialogRequest&) override { return {}; }
};

// Counts the paint events of the widget it is installed on
// (widget->installEventFilter(&paints)); a list that paints its cells twice
// takes twice the time.
class PaintCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// Closes an open drop-down list, as Escape does. The headless platform lets a
// drop-down take the window activation; a desktop's window manager never
// does, so the window of the list is made the active one again.
inline void close_popup()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* w = popup;
        while (w && !qobject_cast<QComboBox*>(w))
            w = w->parentWidget();
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->hidePopup();
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(combo->window());
        } else {
            popup->close();
        }
    }
    QCoreApplication::processEvents();
}

// Moves the focus to a control as a click on it does.
inline void move_to(QWidget* w)
{
    close_popup();
    focus_on(w);
}

// What choose() does with drop-down lists: leaves them as the Return key
// leaves them, or closes any list open before and after the choice (the
// screens whose lists drop open on focus).
enum class Popups { AsLeft, Closed };

// Chooses an entry of a list from its drop-down, as a user does: the box
// takes the focus first (a list read on demand is complete then).
inline void choose(QComboBox* combo, const QString& text, Popups popups = Popups::AsLeft)
{
    ASSERT_NE(combo, nullptr);
    if (popups == Popups::Closed)
        move_to(combo);
    else
        focus_on(combo);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "No entry " << text.toStdString() << " in " << combo->objectName().toStdString();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    press_key(list, Qt::Key_Return);
    if (popups == Popups::Closed)
        close_popup();
    ASSERT_EQ(combo->currentIndex(), index);
}

// The entries of a list.
inline QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Cells `from`..`to` of a grid row.
inline QStringList grid_row(const Grid* g, int row, int from, int to)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << g->text(row, c);
    return cells;
}

// Column `col` of the listed rows of a grid: row 1 on, up to the first row
// without a serial number (the empty rows and the totals below are not listed).
inline QStringList listed(const Grid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->rowCount() && !g->text(r, 0).isEmpty(); ++r)
        out << g->text(r, col);
    return out;
}

// Makes another window of the program the active one, as a user's click does.
inline void switch_to(QWidget* window)
{
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// The widget that has the keyboard focus, by name ("" for none).
inline QString focus_name()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace screen_test
