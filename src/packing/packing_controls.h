#pragma once
#include "core/kit/packing_formats.h"
#include "packing/packing_figures.h"
#include "packing/packing_lookup_store.h"

#include <QList>
#include <QString>
#include <vector>

class DateBox;
class Field;
class ItemCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls and checks both packing list screens share.

// Yellow while the control holds the focus, white (or the standard button
// colour) when it loses it.
void colour_on_focus(QWidget* w);

// A sunken label that shows a computed figure.
QLabel* figure(const QString& name);

// The checks of every packing list header save, in order: both parties
// chosen (refused naming the list), the invoice number empty or a bare number (the invoice import finds
// a list by it), a valid date. False after telling the user.
bool packing_header_acceptable(const Field& bill_to, const Field& ship_to, const QString& inv_no, const Field& date);

// Fills the bill-to and ship-to lists with the job card's parties. Nothing is
// chosen for the user: a party chosen before stays chosen where the new
// entries hold it, else the party of a loaded list (ids above 0), else none.
void fill_party_lists(ItemCombo* bill_to, ItemCombo* ship_to, const std::vector<PartyEntry>& parties,
                      int saved_bill_to, int saved_ship_to);

// The colour list of a chosen job card: the colours of its lines on the buyer
// order of PO `po_no` (every order line's colour while the PO names no order
// of the job card; the bill of material's colour when it has none), then
// `keep` chosen (added when it is not among them), else the colour chosen
// before when it is among them, else none: the user picks it. Enabled when
// it offers a colour.
void offer_job_colours(Field* colours, const QString& job_card, const QString& bom_colour,
                       const QString& keep = {}, const QString& po_no = {});

// False after telling the user when the buyer order of PO `po_no` has lines
// of the job card but none in `colour`: its pieces are not packed under an
// order that did not order them.
bool colour_ordered(const QString& job_card, const QString& colour, const QString& po_no);

// The Order Qty row, one figure per size, once a ship-to party is chosen.
// With a colour, the order line a packed line is held to (the job card in
// that colour under the buyer PO `po_no`): its pieces in `ordered`, and in
// `left` what may still be packed of it (for that party; none below 0).
// Without one, what the despatch instructions send the party under the PO,
// and `left` empty. Every figure empty when no party is chosen, or without a
// colour when that PO sends the party nothing.
void show_ordered_quantities(const QList<QLabel*>& ordered, const QList<QLabel*>& left, const QString& job_card,
                             const ItemCombo* ship_to, const QString& po_no, const QString& colour);
