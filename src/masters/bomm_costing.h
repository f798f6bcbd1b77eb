#pragma once
#include "core/data/decimal.h"

#include <QString>

// The arithmetic of a bill of material: line amounts and the cost roll-up of
// a job card. No screen and no database here.

// Amount of a line while the user types: rate times quantity, exactly (the
// amount box shows it rounded once to the paisa, show_worked_out); 0 for a product of more digits than a
// decimal holds (its boxes are refused when stored).
Decimal line_amount(const Decimal& qty, const Decimal& rate);

// A percentage of a base as a whole number: perc x base / 100, exactly,
// rounded with halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
Decimal percentage_amount(const Decimal& perc, const Decimal& base);

// The figures of a roll-up, exact: what is stored is their text.
struct CostRollUp {
    Decimal production_cost;  // the base, as the production cost label shows it
    Decimal rejection;        // the three whole amounts
    Decimal overhead;
    Decimal margin;
    Decimal total;            // production cost plus the three amounts, unrounded (stored)
    Decimal rounded_total;    // the same rounded half to even (shown)
};

// The roll-up of a production cost with the rejection, overhead and margin percentages.
CostRollUp compute_roll_up(const Decimal& production_cost, const Decimal& rej_perc, const Decimal& overhead_perc,
                           const Decimal& margin_perc);
