#include "core/kit/guarded.h"
#include "core/app/screen.h"

#include "core/data/db.h"
#include "core/kit/focus_events.h"
#include "core/kit/enter_chain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>

Screen::Screen(const QString& name, const HandOver& set) : QWidget(nullptr), hand_over_(set)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
}

void Screen::exit_screen()
{
    close();
}

void Screen::closeEvent(QCloseEvent* e)
{
    mark_window_closing(this);
    QWidget::closeEvent(e);
    e->accept();
}

void Screen::run_activate(Activation reason)
{
    activation_ = reason;
    run_guarded([this] { activate(); });
}

static bool is_own(const QWidget* owner, const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

bool Screen::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (!logically_active_) {
            logically_active_ = true;
            run_activate(Activation::Returned);
        }
    } else if (e->type() == QEvent::WindowDeactivate) {
        // Leaving for one of our own dialogs keeps the screen active, and so
        // does leaving for another program; only another window of ours counts.
        const QWidget* now = QApplication::activeWindow();
        if (now && now != this && !is_own(this, now))
            logically_active_ = false;
    } else if (e->type() == QEvent::KeyPress) {
        // A key press that no control of the screen took.
        if (press_focused_button(static_cast<QKeyEvent*>(e)))
            return true;
    }
    return QWidget::event(e);
}
