/*
 * Works out an order line's BOM, suggested and net quantities in Decimal arithmetic.
 */
#include "procurement/order_quantities.h"

namespace {

const Decimal ONE_HUNDREDTH = *Decimal::from_text("0.01");

} // namespace

Decimal bom_quantity(const Decimal& consumption, const Decimal& pieces)
{
    return consumption * pieces;
}

Decimal suggested_order_quantity(const Decimal& bom_qty, const Decimal& extra_percent)
{
    // Example: BOM 100, extra 5 gives 100 + 5 = 105.
    return bom_qty + bom_qty * extra_percent * ONE_HUNDREDTH;
}

Decimal net_after_lshort(const Decimal& order_qty, const Decimal& lshort_percent)
{
    // Example: order 200, L-short 95 gives 190; an L of 0 or 100 returns 200.
    if (lshort_percent.is_zero() || lshort_percent == Decimal(100))
        return order_qty;
    return order_qty * lshort_percent * ONE_HUNDREDTH;
}
