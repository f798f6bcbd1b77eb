#pragma once
#include "core/data/decimal.h"

// The quantities of an order line as the order screen works them out from
// what the user typed (numbers already read with val()).

// The bill of material quantity: consumption per piece times the pieces
// ordered for the job card.
double bom_quantity(double consumption, double pieces);

// The suggested order quantity: the BOM quantity plus the extra percentage.
double suggested_order_quantity(double bom_qty, double extra_percent);

// The amount of the line: order quantity times rate.
double line_amount(double order_qty, double rate);

// The net quantity after the L-short percentage L: order_qty * L / 100,
// except that an L of 0 or 100 leaves the order quantity unchanged. Exact.
Decimal net_after_lshort(const Decimal& order_qty, const Decimal& lshort_percent);
