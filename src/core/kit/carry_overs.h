#pragma once
#include <QString>
#include <vector>

class QWidget;

// After a Save (or New), the next document starts blank, but for the values
// below: what a clerk writes on a run of documents in a row (the invoice's
// date, parties and transport; the packing list's ASN, DC, PO and parties)
// stays in its box as the new document's own value. It is stored only with
// the new document's first line, never under the number on its own. Each row
// names the screen (its object name), the box or list (its object name) and
// why it is kept.
struct CarryOver {
    QString screen;
    QString box;
    QString reason;
};

// Installs the program's rows (src/screens/carry_over_rows.cpp), once: a
// later install leaves the first in place. Until then every box starts blank.
void install_carry_overs(std::vector<CarryOver> rows);

// Every value kept from one document to the next, with its reason.
const std::vector<CarryOver>& carry_overs();

// The row of `box` (looked up by its screen's and its own object names), or
// nullptr for a box that starts blank on the next document.
const CarryOver* carry_over_of(const QWidget* box);
