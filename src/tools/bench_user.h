#pragma once
#include <QString>
#include <stdexcept>

class QAbstractButton;
class QComboBox;
class QWidget;
class Grid;
class Screen;

// What the benchmark does as a user: choose a menu command, type into named
// controls, press keys, choose from lists, click. A control that is missing or
// cannot be used stops the case with a BenchError naming it.

// In a namespace of their own: the test programs that run the benchmark's
// cases have moves of these names too.
namespace bench {

class BenchError : public std::runtime_error {
public:
    explicit BenchError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Chooses a menu command by its object name; returns the screen it showed.
Screen* run_menu(const QString& name);
// A control of a screen by its object name.
QWidget* control(QWidget* screen, const QString& name);
template <class T>
T* control_as(QWidget* screen, const QString& name)
{
    T* t = qobject_cast<T*>(control(screen, name));
    if (!t)
        throw BenchError("Control " + name + " is not of the expected kind");
    return t;
}

void focus_on(QWidget* w);
void type_text(QWidget* w, const QString& text);
// Selects all of a text box and types over it.
void retype(QWidget* w, const QString& text);
void press_enter(QWidget* w);
// Presses a button as a user does: by its Alt+letter, sent to its window, when
// its text gives it one ("&Show": Alt+S), else by a click. Returns once the
// button has acted, however long its shortcut waits before it does; a key that
// does not press it (another button of the window has the same letter) stops
// the case.
void click(QAbstractButton* button);
// Opens the drop-down list of a combo and picks the entry with this text (in any letter case).
void choose(QComboBox* combo, const QString& text);
// Double-clicks a cell of a grid.
void double_click(Grid* grid, int row, int col);
// Types a document number into the number box `tno` and leaves it with Enter.
void load_number(QWidget* screen, const QString& number);
// Types a document number into `tno` and moves the focus to `next`.
void load_number_then(QWidget* screen, const QString& number, const QString& next);

} // namespace bench
