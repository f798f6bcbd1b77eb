#pragma once
#include "core/data/decimal.h"

// The quantities of an order line as the order screen works them out from
// what the user typed and the bill of material holds, exactly.

// The bill of material quantity: consumption per piece times the pieces
// ordered for the job card.
Decimal bom_quantity(const Decimal& consumption, const Decimal& pieces);

// The suggested order quantity: the BOM quantity plus the extra percentage.
Decimal suggested_order_quantity(const Decimal& bom_qty, const Decimal& extra_percent);

// The net quantity after the L-short percentage L: order_qty * L / 100,
// except that an L of 0 or 100 leaves the order quantity unchanged.
Decimal net_after_lshort(const Decimal& order_qty, const Decimal& lshort_percent);
