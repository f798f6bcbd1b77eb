#include "core/kit/guarded.h"
#include "core/kit/focus_events.h"

#include "core/data/db.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

// Lives as a child of the watched widget and goes with it.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !into_popup(event->type()))
                run_guarded(handler_);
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

    QEvent::Type type_;
    std::function<void()> handler_;
};

} // namespace

void on_focus_in(QWidget* widget, std::function<void()> handler)
{
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void on_focus_out(QWidget* widget, std::function<void()> handler)
{
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}
