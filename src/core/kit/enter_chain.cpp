#include "core/kit/guarded.h"
#include "core/kit/enter_chain.h"

#include "core/data/db.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/item_combo.h"
#include "core/kit/size_row.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QToolButton>

namespace {

bool is_enter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Alt (or Alt+Shift) with a letter or digit that reaches a control as a key
// press: no button of the window owns it, or its shortcut would have taken it.
bool is_unowned_access_key(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier))
        return false;
    return (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
           (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
}

// Every application of the program gets the filter as it is made, tests and
// tools among them: no start-up path can leave it out.
void install_button_keys()
{
    QCoreApplication::instance()->installEventFilter(new ButtonKeysActAtOnce(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install_button_keys)

bool ButtonKeysActAtOnce::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A button that takes no focus on a click leaves the number box as
        // its key does; every other button takes the focus on the press.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && !(button->focusPolicy() & Qt::ClickFocus) && button->isEnabled())
            return !number_box_left_for(button);
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return is_unowned_access_key(static_cast<QKeyEvent*>(event));
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (!button || shortcut->isAmbiguous() || !button->isEnabled() || shortcut->key() != button->shortcut())
        return false;
    // A number typed into the document number box is opened (or refused)
    // before the button acts on the screen.
    if (number_box_left_for(button))
        button->click();
    return true;
}

bool press_focused_button(QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress || !is_enter(event))
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!qobject_cast<QPushButton*>(focus) && !qobject_cast<QToolButton*>(focus))
        return false;
    auto* button = static_cast<QAbstractButton*>(focus);
    if (!button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

EnterChain::EnterChain(QObject* parent) : QObject(parent) {}

EnterChain& EnterChain::add(const Field& field, bool up_moves_back)
{
    return add_stop(field.box(), up_moves_back);
}

EnterChain& EnterChain::add(QAbstractButton* button)
{
    return add_stop(button, false);
}

EnterChain& EnterChain::add_stop(QWidget* stop, bool up_moves_back)
{
    if (!stop)
        return *this;
    Stop s{stop, nullptr, up_moves_back, {}};
    if (auto* combo = qobject_cast<QComboBox*>(stop)) {
        s.list = combo->view();
        s.list->installEventFilter(this);
    }
    fields_.push_back(s);
    stop->installEventFilter(this);
    return *this;
}

EnterChain& EnterChain::add(SizeRow* sizes)
{
    bool first = true;
    for (int i = 0; i < sizes->count(); ++i) {
        if (sizes->is_hidden(i))
            continue;
        add_stop(sizes->box(i), !first);
        first = false;
    }
    return *this;
}

void EnterChain::on_enter(const Field& field, std::function<bool()> step)
{
    on_stop_enter(field.box(), std::move(step));
}

void EnterChain::on_enter(QAbstractButton* button, std::function<bool()> step)
{
    on_stop_enter(button, std::move(step));
}

void EnterChain::on_stop_enter(QWidget* stop, std::function<bool()> step)
{
    const int i = index_of(stop);
    if (i < 0) {
        qWarning("EnterChain::on_enter: %s is not in the chain", qPrintable(stop->objectName()));
        return;
    }
    fields_[i].step = std::move(step);
}

int EnterChain::index_of(const QObject* widget) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].widget == widget)
            return static_cast<int>(i);
    return -1;
}

int EnterChain::index_of_list(const QObject* list) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].list && fields_[i].list == list)
            return static_cast<int>(i);
    return -1;
}

QWidget* EnterChain::step_from(int index, int direction) const
{
    for (int i = index + direction; i >= 0 && i < static_cast<int>(fields_.size()); i += direction) {
        QWidget* w = fields_[i].widget;
        if (!w)
            continue;
        const bool available = w->isEnabled() && w->isVisibleTo(w->window());
        if (available)
            return w;
        if (!skip_unavailable_)
            return nullptr;
    }
    return nullptr;
}

void EnterChain::set_tab_order() const
{
    QList<QWidget*> order;
    for (const Stop& f : fields_)
        order << f.widget.data();
    ::set_tab_order(order);
}

QWidget* EnterChain::next_field(const QWidget* stop) const
{
    const int i = index_of(stop);
    return i < 0 ? nullptr : step_from(i, +1);
}

QWidget* EnterChain::previous_field(const QWidget* stop) const
{
    const int i = index_of(stop);
    return i < 0 || !fields_[i].up_moves_back ? nullptr : step_from(i, -1);
}

void EnterChain::enter(int index)
{
    QWidget* w = fields_[index].widget;
    // Enter on a list takes the entry it shows as the user's choice.
    if (auto* list = qobject_cast<ItemCombo*>(w))
        list->settle();
    if (!fields_[index].widget)
        return;
    if (const auto& step = fields_[index].step) {
        bool go_on = false;
        run_guarded([&] { go_on = step(); });
        if (!go_on)
            return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isEnabled())
            button->click();
        return;
    }
    if (QWidget* next = step_from(index, +1))
        next->setFocus(Qt::OtherFocusReason);
}

// Enter on the open list of the combo box at `index`. The combo box's own
// list handling takes the highlighted entry and closes the list on the
// shortcut check that comes before the key press, and the key press then goes
// nowhere: so the check is held back here, and on the key press the list
// takes the entry (the combo box sends activated) and the chain moves on from
// the combo box, one Enter doing both.
bool EnterChain::list_key(int index, QEvent* event)
{
    const QPointer<QAbstractItemView> list = qobject_cast<QAbstractItemView*>(fields_[index].list.data());
    if (resending_ || !is_enter(event) || !list || !list->isVisible())
        return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    const auto* key = static_cast<const QKeyEvent*>(event);
    QKeyEvent check(QEvent::ShortcutOverride, key->key(), key->modifiers());
    resending_ = true;
    QCoreApplication::sendEvent(list, &check);
    if (list && list->isVisible())
        QCoreApplication::sendEvent(list, event);
    resending_ = false;
    if (list && list->isVisible())
        return true;  // no entry to take: the list stays open
    enter(index);
    return true;
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (const int l = index_of_list(watched); l >= 0)
        return list_key(l, event);
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QLineEdit* box = qobject_cast<QLineEdit*>(watched);
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            box = combo->lineEdit();
        if (box && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
            box->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int i = index_of(watched);
    if (i < 0)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enter(i);
        return true;
    }
    // Up over a list's matches moves the highlight there, not the focus.
    if (auto* list = qobject_cast<ItemCombo*>(watched); list && list->matches_open())
        return false;
    if (key == Qt::Key_Up && fields_[i].up_moves_back) {
        if (QWidget* previous = step_from(i, -1))
            previous->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}
