#pragma once
#include <QSize>

class QLayout;
class QWidget;

// What a window manager typically adds around a window (a title bar and thin
// borders), before the window is shown and its real frame is known.
QSize window_frame_allowance();

// The room a window has on the desktop of the screen it is on: the available
// geometry (panels left out) less the window frame the window system adds.
QSize desktop_room(const QWidget* window);

// Sizes a top-level window to `wanted`, but never larger than desktop_room.
void fit_to_desktop(QWidget* window, QSize wanted);

// While a growing panel of a window's column of rows (a grid frame with a
// stretch factor) is hidden, the space it leaves stays free at the bottom: the
// other rows keep their natural height at the top instead of being stretched
// into tall bands. Applies to a vertical box layout; other layouts are left as they are.
void keep_free_space_below(QLayout* layout);

// A panel hidden with keep true keeps its room in its layout, so nothing
// beside or below it moves while it is hidden (a panel hidden while the user
// types must not move a button under the pointer); keep false gives a hidden
// panel's room back, as Qt hides a widget.
void keep_room_when_hidden(QWidget* panel, bool keep);
