#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class Field;
class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class SizeRow;

// A button's access key (Alt+letter) presses it at once: the action runs
// while the key is handled, with no pressed look held first. Qt's own
// shortcut of a button makes an animated click, which waits 100 ms before the
// button acts. The kit installs this on the application as it starts, for
// every button of every window (screens, the main window, dialogs). When two
// shown buttons of a window answer the same key, the key moves the focus
// between them, as Qt does, and presses neither. A key pressed while the
// focus is in the window's document number box leaves the box first, as a
// click does, so the number typed is opened or refused before the button acts
// (number_box_left_for, doc_number_box.h). An Alt+letter that no button of
// the window owns does nothing: the focused box does not take its letter.
class ButtonKeysActAtOnce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Enter on a focused push button presses it, as Space does. The screen base
// class calls this for every key press its controls left unhandled, so every
// button of every screen answers Enter. True when a button was pressed.
bool press_focused_button(QKeyEvent* event);

// Enter (Return or keypad Enter) moves the focus along a fixed list of fields,
// one field per Enter. Enter on a button clicks it; Enter on the last field that
// is no button leaves the focus where it is. Enter on the open list of a combo
// box in the chain takes the highlighted entry, closes the list and moves on
// as Enter on the closed box would. Up moves back to the previous field on the
// fields added with up_moves_back; elsewhere Up does what the control does
// itself. Enter never reaches the field itself: a combo box does not open its
// list and a text box sends no returnPressed.
//
// A text box of the chain selects its whole text when it gets the focus other
// than by a click or from a pop-up, so what the user types replaces the value
// proposed there (the next document number, a default quantity).
//
//   auto* chain = new EnterChain(this);
//   chain->add(*number_).add(*date_).add(*buyer_).add(sizes).add(*price_).add(add_button);
//   chain->on_enter(*number_, [this] { fill_order_lines(); return true; });
class EnterChain : public QObject {
    Q_OBJECT
public:
    explicit EnterChain(QObject* parent);

    // Appends an input of the screen (text box, date box, list).
    EnterChain& add(const Field& field, bool up_moves_back = false);
    // Appends a button: Enter on it clicks it.
    EnterChain& add(QAbstractButton* button);
    // Appends the shown boxes of a size row; Up moves back inside it, never before its first box.
    EnterChain& add(SizeRow* sizes);

    // Runs step when Enter is pressed on the field (already in the chain), before
    // the focus moves on; the focus moves only when the step returns true. The
    // step runs guarded: a database error is shown and the focus stays.
    void on_enter(const Field& field, std::function<bool()> step);
    // The same on a button: the click is made only when the step returns true.
    void on_enter(QAbstractButton* button, std::function<bool()> step);

    // A move whose target is hidden or disabled goes on to the field after it
    // (true, the default) or is not made at all (false).
    void set_skip_unavailable(bool skip) { skip_unavailable_ = skip; }

    // Tab visits the chain's fields in the chain's order too, so that Tab and
    // Enter walk the same boxes alike, and the first has the focus as the
    // window opens (set_tab_order, focus_events.h); call it once the fields
    // are added.
    void set_tab_order() const;

    // The stop (a box, a button) Enter moves to from this one, or nullptr
    // (the last, or one not in the chain).
    QWidget* next_field(const QWidget* stop) const;
    // The stop Up moves to from this one, or nullptr.
    QWidget* previous_field(const QWidget* stop) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box or a button of the chain.
    struct Stop {
        QPointer<QWidget> widget;
        // A combo box's drop-down list, kept as a plain QObject: the filter
        // compares it with every watched object, also while the list is being
        // destroyed and is no longer a QAbstractItemView.
        QPointer<QObject> list;
        bool up_moves_back = false;
        std::function<bool()> step;
    };
    EnterChain& add_stop(QWidget* stop, bool up_moves_back);
    void on_stop_enter(QWidget* stop, std::function<bool()> step);
    int index_of(const QObject* widget) const;
    int index_of_list(const QObject* list) const;
    bool list_key(int index, QEvent* event);
    QWidget* step_from(int index, int direction) const;
    void enter(int index);

    std::vector<Stop> fields_;
    bool skip_unavailable_ = true;
    bool resending_ = false;
};
