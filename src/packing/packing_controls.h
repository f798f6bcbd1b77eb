#pragma once
#include <QString>

class DateBox;
class ItemCombo;
class QLabel;
class QWidget;

// Controls and checks both packing list screens share.

// Yellow while the control holds the focus, white (or the standard button
// colour) when it loses it.
void colour_on_focus(QWidget* w);

// A sunken label that shows a computed figure.
QLabel* figure(const QString& name);

// A caption whose "&&" shows as one "&" (a label shows its text literally
// unless it has a buddy).
QLabel* caption_for(const QString& name, const QString& caption, QWidget* buddy);

// The checks of every packing list header save, in order: both parties
// chosen, the invoice number empty or a bare number (the invoice import finds
// a list by it), a valid date. False after telling the user.
bool packing_header_acceptable(const ItemCombo* bill_to, const ItemCombo* ship_to, const QString& inv_no,
                               const DateBox* date);
