#pragma once
// Text a screen cuts: what the sweeps over every screen check once the
// screen is filled. A caption, a date, a figure or a code shows whole; a name
// too long for its cell ends in "…" and shows whole in the cell's tooltip.

#include <QString>
#include <QStringList>

class QWidget;

// The text a control shows for a caption with access-key markers: "&&" shows
// one "&", a single "&" underlines the next character and is not shown.
QString shown_with_access_key(const QString& caption);

// A control by its name, or by its kind, caption and the named panel it is on.
QString describe(const QWidget* w);

// A control the user sees and works with: not a window of its own, not a
// part of an item view (cell editors, headers and scroll bars scroll with
// their view).
bool checked_control(const QWidget* w, const QWidget* window);

// A date ("05/01/2027") or a figure ("1,250.50", "12%").
bool date_or_figure(const QString& text);
// A code: one word with a digit in it ("JC-04001", "8901234567890", "B0001/PO/4001").
bool is_code(const QString& text);

// Every grid cell of the window that cuts a caption, date, figure or code, or
// cuts a name without its whole text in its tooltip (one per column is
// named); every box or list that cuts a date, figure or code; every caption
// that shows less than its whole text.
QStringList cut_text_faults(QWidget* window);
