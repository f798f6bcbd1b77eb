#pragma once
#include <QList>
#include <functional>

class Field;
class QAbstractButton;
class QWidget;

// Focus handlers of a screen's controls. Focus that moves to or comes back from
// a dialog, a message box or a pop-up (a combo's list, the date calendar) is no
// real focus change: Qt::ActiveWindowFocusReason and Qt::PopupFocusReason are
// ignored. The handler runs guarded: a database error is shown and the handler
// stops, the focus change itself goes on.
//
// A focus-out handler never runs while the user leaves the screen: when its
// window closes (the Exit button, the window's close button, the host), and
// when the focus goes to the screen's Exit button. A check that answers a
// left box with a message and puts the focus back can so never trap the user.

// A control that takes what the user typed as its choice when the focus
// leaves it (a list settling an entry typed whole) does so before any handler
// of its leaving runs, so every handler acts on the settled choice, as after a
// pick. Settling twice does nothing more.
class SettlesOnLeaving {
public:
    virtual void settle_on_leaving() = 0;

protected:
    ~SettlesOnLeaving() = default;
};

// Tab walks the controls in this order, and the first of them that is enabled
// has the focus as the window opens, whatever control was made before it.
void set_tab_order(const QList<QWidget*>& order);

// Calls handler when the input gains the focus.
void on_focus_in(const Field& field, std::function<void()> handler);
// Calls handler when the input loses the focus.
void on_focus_out(const Field& field, std::function<void()> handler);
// The same for a control that is no input: a button, a grid, a list's own
// line edit.
void on_focus_in(QWidget* widget, std::function<void()> handler);
void on_focus_out(QWidget* widget, std::function<void()> handler);

// A button captioned "Exit" (access key and blanks aside): the screen's Exit button.
bool is_exit_button(const QAbstractButton* button);
// The window is being closed: from now on its focus-out handlers stay quiet.
void mark_window_closing(QWidget* window);
bool window_is_closing(const QWidget* window);
