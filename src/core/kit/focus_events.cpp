#include "core/kit/guarded.h"
#include "core/kit/focus_events.h"

#include "core/data/db.h"
#include "core/kit/fields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

const char* const CLOSING_PROPERTY = "gerp_closing";

// Lives as a child of the watched widget and goes with it.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !into_popup(event->type()) && !(event->type() == QEvent::FocusOut && leaving(watched))) {
                if (auto* settles = dynamic_cast<SettlesOnLeaving*>(watched); settles && type_ == QEvent::FocusOut)
                    run_guarded([settles] { settles->settle_on_leaving(); });
                run_guarded(handler_);
            }
        }
        return false;
    }

private:
    // A combo box opening its list moves the focus into the list's pop-up
    // with an ordinary reason; that is no focus change of the screen either.
    static bool into_popup(QEvent::Type type)
    {
        const QWidget* now = QApplication::focusWidget();
        return type == QEvent::FocusOut && now && now->window()->windowType() == Qt::Popup;
    }

    // The user is leaving the screen: its window is closing, or the focus
    // goes to its Exit button. A focus-out check then never runs, so no
    // message or refocus can keep the user on the screen.
    static bool leaving(QObject* watched)
    {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window_is_closing(window))
            return true;
        const auto* button = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
        return button && button->window() == window && is_exit_button(button);
    }

    QEvent::Type type_;
    std::function<void()> handler_;
};

} // namespace

bool is_exit_button(const QAbstractButton* button)
{
    return button && button->text().remove('&').trimmed().compare("Exit", Qt::CaseInsensitive) == 0;
}

void mark_window_closing(QWidget* window)
{
    window->setProperty(CLOSING_PROPERTY, true);
}

bool window_is_closing(const QWidget* window)
{
    return window->property(CLOSING_PROPERTY).toBool();
}

void on_focus_in(const Field& field, std::function<void()> handler)
{
    on_focus_in(field.box(), std::move(handler));
}

void on_focus_out(const Field& field, std::function<void()> handler)
{
    on_focus_out(field.box(), std::move(handler));
}

void on_focus_in(QWidget* widget, std::function<void()> handler)
{
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void on_focus_out(QWidget* widget, std::function<void()> handler)
{
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void set_tab_order(const QList<QWidget*>& order)
{
    QWidget* before = nullptr;
    for (QWidget* w : order) {
        if (!w)
            continue;
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
    for (QWidget* w : order)
        if (w && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}
