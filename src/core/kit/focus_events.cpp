#include "core/kit/guarded.h"
#include "core/kit/focus_events.h"

#include "core/data/db.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

// A combo box that opens its list first loses the focus for the pop-up and
// then once more, with no pop-up reason, to the list inside the pop-up.
bool into_popup()
{
    const QWidget* now = QApplication::focusWidget();
    return now && now->window()->windowType() == Qt::Popup;
}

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
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !into_popup())
                run_guarded(handler_);
        }
        return false;
    }

private:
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
