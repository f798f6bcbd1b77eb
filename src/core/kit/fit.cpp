/*
 * Sizes top-level windows to their screen and keeps a box layout's room free below while panels
 * are hidden. desktop_room is the screen's available size less a frame, estimated until the window
 * shows. keep_free_space_below appends a stretch item and a FreeSpaceBelow watcher parented to the
 * layout. The watcher sets that stretch to the summed stretch of its hidden panels on each show or
 * hide. keep_room_when_hidden reaches the watcher through a panel property, so a changed policy
 * takes effect at once.
 */
#include "core/kit/fit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
// What a window manager typically adds around a window: a title bar and thin borders.
const int FRAME_WIDTH = 2 * 4;
const int FRAME_HEIGHT = 30 + 4;

const char* const FREE_SPACE_BELOW = "free_space_below";
const char* const FREE_SPACE_WATCHER = "free_space_watcher";

// Gives the trailing free space the stretch of the growing panels that are hidden.
class FreeSpaceBelow : public QObject {
public:
    FreeSpaceBelow(QBoxLayout* layout, const QList<QWidget*>& panels) : QObject(layout), layout_(layout)
    {
        // Added before update runs, so the layout's last item, at count() - 1, is this stretch.
        layout_->addStretch(0);
        for (QWidget* p : panels) {
            panels_ << p;
            p->installEventFilter(this);
            p->setProperty(FREE_SPACE_WATCHER, QVariant::fromValue(static_cast<QObject*>(this)));
        }
        update();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            update();
        return false;
    }

    // A hidden panel that keeps its room (keep_room_when_hidden) leaves no free space.
    void update()
    {
        int hidden = 0;
        for (QWidget* p : panels_)
            if (p && p->isHidden() && !p->sizePolicy().retainSizeWhenHidden())
                hidden += layout_->stretch(layout_->indexOf(p));
        // Assumes the stretch added in the constructor is still the last item. Example: hidden
        // panels of stretch 2 and 3 make it 5; with every panel shown it is 0 and takes no room.
        layout_->setStretch(layout_->count() - 1, hidden);
    }

private:
    QBoxLayout* layout_;
    // QPointer, so a panel deleted elsewhere reads as null and update skips it.
    QList<QPointer<QWidget>> panels_;
};
}

QSize window_frame_allowance()
{
    return QSize(FRAME_WIDTH, FRAME_HEIGHT);
}

QSize desktop_room(const QWidget* window)
{
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen a fixed size stands in for the available area.
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1366, 768);
    // Once shown, the real frame is known.
    QSize frame(FRAME_WIDTH, FRAME_HEIGHT);
    if (window && window->isVisible()) {
        const QSize real = window->frameGeometry().size() - window->geometry().size();
        // A difference of zero both ways leaves the frame allowance in place.
        if (real.width() > 0 || real.height() > 0)
            frame = real;
    }
    return available - frame;
}

void fit_to_desktop(QWidget* window, QSize wanted)
{
    window->resize(wanted.boundedTo(desktop_room(window)));
}

void keep_free_space_below(QLayout* layout)
{
    auto* box = qobject_cast<QBoxLayout*>(layout);
    // The property marks a layout already handled, so a second call adds no second stretch or
    // watcher.
    if (!box || box->direction() != QBoxLayout::TopToBottom ||
        box->property(FREE_SPACE_BELOW).toBool())
        return;
    QList<QWidget*> panels;
    for (int i = 0; i < box->count(); ++i)
        if (QWidget* w = box->itemAt(i)->widget(); w && box->stretch(i) > 0)
            panels << w;
    box->setProperty(FREE_SPACE_BELOW, true);
    if (!panels.isEmpty())
        new FreeSpaceBelow(box, panels);
}

void keep_room_when_hidden(QWidget* panel, bool keep)
{
    QSizePolicy policy = panel->sizePolicy();
    if (policy.retainSizeWhenHidden() == keep)
        return;
    policy.setRetainSizeWhenHidden(keep);
    panel->setSizePolicy(policy);
    // The cast gives null when the panel has no watcher, so only a watched panel triggers a
    // recount.
    if (auto* watcher = dynamic_cast<FreeSpaceBelow*>(panel->property(FREE_SPACE_WATCHER).value<QObject*>()))
        watcher->update();
}
