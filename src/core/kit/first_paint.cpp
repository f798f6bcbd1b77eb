/*
 * Installs a one-shot event filter on the window and leaves it parented to the window. On the
 * window's first paint event the filter detaches itself, queues the callback through a zero-delay
 * timer and deletes itself.
 */
#include "core/kit/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued behind the paints and the flush of this pass.
            QTimer::singleShot(0, parent(), [then = std::move(then_)] { then(); });
            deleteLater();
        }
        // Returning false lets that first paint through, so the window still draws.
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void after_first_paint(QWidget* window, std::function<void()> then)
{
    window->installEventFilter(new FirstPaint(window, std::move(then)));
}
