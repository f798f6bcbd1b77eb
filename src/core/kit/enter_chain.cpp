#include "core/kit/guarded.h"
#include "core/kit/enter_chain.h"

#include "core/data/db.h"
#include "core/kit/size_row.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

EnterChain::EnterChain(QObject* parent) : QObject(parent) {}

EnterChain& EnterChain::add(QWidget* field, bool up_moves_back)
{
    if (!field)
        return *this;
    fields_.push_back(Field{field, up_moves_back, {}});
    field->installEventFilter(this);
    return *this;
}

EnterChain& EnterChain::add(SizeRow* sizes)
{
    bool first = true;
    for (int i = 0; i < sizes->count(); ++i) {
        if (sizes->is_hidden(i))
            continue;
        add(sizes->box(i), !first);
        first = false;
    }
    return *this;
}

void EnterChain::on_enter(QWidget* field, std::function<bool()> step)
{
    const int i = index_of(field);
    if (i < 0) {
        qWarning("EnterChain::on_enter: %s is not in the chain", qPrintable(field->objectName()));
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

QWidget* EnterChain::next_field(QWidget* field) const
{
    const int i = index_of(field);
    return i < 0 ? nullptr : step_from(i, +1);
}

QWidget* EnterChain::previous_field(QWidget* field) const
{
    const int i = index_of(field);
    return i < 0 || !fields_[i].up_moves_back ? nullptr : step_from(i, -1);
}

void EnterChain::enter(int index)
{
    QWidget* w = fields_[index].widget;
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

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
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
    if (key == Qt::Key_Up && fields_[i].up_moves_back) {
        if (QWidget* previous = step_from(i, -1))
            previous->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}
