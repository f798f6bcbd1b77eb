#pragma once
#include <QString>

// "Load Invoice From Packing List": asks for an invoice number N and builds
// invoice N from every packing list whose invoice number is N: one line per
// buyer PO, job card, colour and size with the pieces packed (size x cartons)
// summed over the lists, the PO in party_no, the style data and GST rate from
// the style master, the price from the order line of that PO, job card and
// colour, and the amounts (rounded to paise); one header, a copy of the
// lowest-numbered list's header with the cartons of all the lists and the PO
// (and PO date) of the lines, or none when they come from several orders.
// A group whose PO has no line of its colour (or lines of two rates) is
// refused, naming the order and the colour, and nothing is written. So is a
// group that bills a size beyond its order line (what the other invoices
// bill of it counted) or beyond what the order sends the ship-to party,
// naming the colour, the size, the order and what is left. So is a
// list shipped to another party than the others (an invoice has one
// consignee, one place of supply), and lists whose ship-to and bill-to party
// both lack a State code. The lines are taxed by that place of supply.
// Everything is written in one transaction.
//
// An invoice N that exists is replaced only when the user agrees, and never
// once goods received quantities are recorded for it. Returns true when the
// invoice was prepared ("Invoice Prepared" was shown; the caller closes the
// invoice screen), false when nothing was changed.
bool import_invoice_from_packing_lists();

