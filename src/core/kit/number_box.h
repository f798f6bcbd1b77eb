#pragma once
#include "core/kit/fields.h"
#include "core/kit/refusals.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// NumberKind and Negative: fields.h.

// Declares a box the user types a number into, once, where the screen builds
// it, and returns its field (Field::number reads the figure exactly): its kind, the caption that names it in a refusal, and the buttons (Add,
// Save, Show ...) whose press reads it. Each of those buttons' handlers starts
// with `if (numbers_refused(button)) return;`, so the box is checked before
// anything is stored.
Field& declare_number(QLineEdit* box, NumberKind kind, const QString& caption,
                    const QList<QAbstractButton*>& checked_by, Negative negative = Negative::Refused);

// The same, with the column the box is stored in ("table.column"): the box
// then also refuses what the column cannot hold (more decimals, a fraction in
// a whole-number column, a number beyond its range; see columns.h). Every box
// whose figure is stored names its column (inputs.h lists the other kinds of
// input); a box whose figure is stored nowhere (a percentage spread over the
// sizes) is declared with an empty column.
Field& declare_number(QLineEdit* box, NumberKind kind, const QString& caption, const QString& column,
                    const QList<QAbstractButton*>& checked_by, Negative negative = Negative::Refused);

// Shows in a declared box a figure worked out from typed ones, as it is
// stored: in a money box an amount, rounded once to the paisa from the exact
// figure (to_paise: 150.75 x 7.3333 shows 1105.49, never 1105.5 from a figure
// first kept to four decimals), as plain decimal text; in any other box the figure as its
// column stores it (worked_out_text). Empty when the typed figures have more
// digits than can be worked out (their boxes refuse them when stored).
//   show_worked_out(*amount_, [&] { return quantity_->number() * rate_->number(); });
void show_worked_out(Field& box, const std::function<Decimal()>& figure);

// The declared boxes of a window, in the order they were built.
QList<QLineEdit*> number_boxes(QWidget* window);

// What Field::refusal finds wrong with the number in a declared box: text that is
// no number ("<caption> is not a number"), a negative its kind forbids
// ("<caption> cannot be negative"), a percentage outside 0 to 100 ("<caption>
// must be between 0 and 100"; -100 to 100 where negatives are allowed,
// "<caption> must be between -100 and 100"), a carton or document number with a fraction
// ("<caption> must be a whole number"), and what its column cannot hold
// ("<caption> takes at most 4 decimals", "<caption> cannot be more than
// 99999999.9999"); titled "Invalid <caption>". A blank box passes: the
// screen's own check for a missing figure speaks for it.

// Checks every shown, enabled, typable declared box that the button reads
// (number boxes, and the text and date boxes of inputs.h), in the order they were built; shows the first refusal, puts the focus on its
// box with the text selected and answers true. The handler then stops.
bool numbers_refused(const QAbstractButton* button);
// The same for a list of declared boxes (boxes a screen checks outside a button).
bool numbers_refused(const QList<Field*>& boxes);
