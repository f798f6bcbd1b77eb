/*
 * Computes a bill of material's arithmetic: line amounts and the cost roll-up, exact until the
 * final rounding.
 */
#include "masters/bomm_costing.h"

#include <stdexcept>

Decimal line_amount(const Decimal& qty, const Decimal& rate)
{
    try {
        return rate * qty;
    } catch (const std::overflow_error&) {
        // An overflowing product gives the zero Decimal rather than passing the error to the
        // typing handler.
        return Decimal();
    }
}

Decimal percentage_amount(const Decimal& perc, const Decimal& base)
{
    // For example, 5% of 50 is 250/100 = 2.5, which becomes 2; 5% of 30 is 1.5, which becomes 2.
    return (perc * base).divided(Decimal(100), 0, Rounding::HalfToEven);
}

CostRollUp compute_roll_up(const Decimal& production_cost, const Decimal& rej_perc, const Decimal& overhead_perc,
                           const Decimal& margin_perc)
{
    CostRollUp c;
    c.production_cost = production_cost;
    c.rejection = percentage_amount(rej_perc, production_cost);
    c.overhead = percentage_amount(overhead_perc, production_cost);
    c.margin = percentage_amount(margin_perc, production_cost);
    // For example, with a cost of 1234.50 and 2, 5 and 10 percent: 25 + 62 + 123 gives a total of
    // 1444.50, which rounds to 1444.
    c.total = production_cost + c.rejection + c.overhead + c.margin;
    c.rounded_total = c.total.rounded(0, Rounding::HalfToEven);
    return c;
}
