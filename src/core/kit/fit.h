#pragma once
#include <QSize>

class QWidget;

// The room a window has on the desktop of the screen it is on: the available
// geometry (panels left out) less the window frame the window system adds.
QSize desktop_room(const QWidget* window);

// Sizes a top-level window to `wanted`, but never larger than desktop_room.
void fit_to_desktop(QWidget* window, QSize wanted);
