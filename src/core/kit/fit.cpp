#include "core/kit/fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// What a window manager typically adds around a window: a title bar and thin borders.
const int FRAME_WIDTH = 2 * 4;
const int FRAME_HEIGHT = 30 + 4;
}

QSize desktop_room(const QWidget* window)
{
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1366, 768);
    // Once shown, the real frame is known.
    QSize frame(FRAME_WIDTH, FRAME_HEIGHT);
    if (window && window->isVisible()) {
        const QSize real = window->frameGeometry().size() - window->geometry().size();
        if (real.width() > 0 || real.height() > 0)
            frame = real;
    }
    return available - frame;
}

void fit_to_desktop(QWidget* window, QSize wanted)
{
    window->resize(wanted.boundedTo(desktop_room(window)));
}
