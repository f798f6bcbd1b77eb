#pragma once
#include "core/data/decimal.h"

#include <QList>
#include <QString>
#include <optional>

// What a buyer order leaves to invoice. The pieces of a job card in one
// colour that an order (a buyer PO) holds, size by size, are what its order
// lines ordered; every invoice line of that job card and colour under that
// PO takes from them, on whatever invoice it stands. A line whose PO is not
// known (stored before lines kept it) is counted against every order of its
// job card, so no piece is billed twice. Without a PO every order of the job
// card and every one of its invoice lines count.
//
// An imported line holds its pieces in tot_pc under its size's name; a line
// added by hand holds them in the size columns.

// The refusal of a line that would take a size beyond its order, to tell the
// user once the save's lock is released.
struct BeyondOrder {
    QString text;
    QString title;
};

// Whether the invoice lines now stored (the new line among them, inside the
// save's transaction) take any size of the order beyond what it ordered,
// looking only at the sizes the new line adds (`added`, the pieces of each
// size, XS first). Run it under the invoice number lock, which
// every invoice save and import holds, so another workstation's line is
// either committed and counted or not yet begun.
std::optional<BeyondOrder> invoiced_beyond_order(const QString& job_card, const QString& colour,
                                                 const QString& po_no, const QList<Decimal>& added);
