#pragma once

class DocNumber;
class QAbstractButton;
class Field;

// The number box of a document screen was left: whether the screen opens the
// stored document of the number it shows (DocNumber::may_open), the user
// having typed that number when the box is modified since the program last
// wrote it. The box counts as unmodified afterwards. Text that is no whole
// number (typed_decimal()) opens nothing.
bool number_box_opens(const Field& box, const DocNumber& doc);

// Nothing is ever stored under a number typed and not opened. A screen opens
// the number typed when its number box is left (its focus-out handler calls
// number_box_opens); a click on a button leaves the box as the button takes
// the focus, but a button's access key presses it with the focus where it
// is. So before any button of a window acts on a key (Save, Add, Print,
// Delete ...), the kit calls this: when the focus is in the window's document
// number box (a box declared NumberKind::DocumentNumber), the focus goes to
// the button as a click gives it, so the box's leaving opens the number typed
// (the stored document, or a blank new one under it) or refuses it before the
// button acts. True when the button may act: the focus was elsewhere, or the
// box was left and the button has the focus; false when a refusal kept the
// focus on the box (the press is then not made). The Exit button always acts
// (leaving for it runs no check, focus_events.h).
bool number_box_left_for(QAbstractButton* button);
