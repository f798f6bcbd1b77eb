#pragma once
#include <functional>

class QWidget;

// Focus handlers of a screen's controls. Focus that moves to or comes back from
// a dialog, a message box or a pop-up (a combo's list, the date calendar) is no
// real focus change: Qt::ActiveWindowFocusReason and Qt::PopupFocusReason are
// ignored. The handler runs guarded: a database error is shown and the handler
// stops, the focus change itself goes on.

// Calls handler when the widget gains the focus.
void on_focus_in(QWidget* widget, std::function<void()> handler);
// Calls handler when the widget loses the focus.
void on_focus_out(QWidget* widget, std::function<void()> handler);
