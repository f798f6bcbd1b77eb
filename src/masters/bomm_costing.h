#pragma once
#include <QString>

// The arithmetic of a bill of material: line amounts and the cost roll-up of
// a job card. No screen and no database here.

// Amount of a line as the entry row shows it while the user types: rate times
// quantity, each read with typed_number() (0 when it is none), in plain number text with no rounding.
QString line_amount_text(const QString& qty, const QString& rate);

// A percentage of a base as a whole number: perc x base / 100 (product first),
// rounded with halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double percentage_amount(double perc, double base);

struct CostRollUp {
    double production_cost = 0;  // the base, as the production cost label shows it
    double rejection = 0;        // the three whole amounts
    double overhead = 0;
    double margin = 0;
    double total = 0;            // production cost plus the three amounts, unrounded (stored)
    double rounded_total = 0;    // the same rounded half to even (shown)
};

// The roll-up of a production cost with the rejection, overhead and margin percentages.
CostRollUp compute_roll_up(double production_cost, double rej_perc, double overhead_perc,
                           double margin_perc);
