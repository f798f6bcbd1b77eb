#include "masters/bomm_costing.h"

#include "core/kit/numbers.h"

#include <stdexcept>

QString line_amount_text(const QString& qty, const QString& rate)
{
    try {
        return (typed_decimal(rate).value_or(Decimal()) * typed_decimal(qty).value_or(Decimal())).text();
    } catch (const std::overflow_error&) {
        return "0";  // more digits than any amount holds: its boxes are refused when stored
    }
}

double percentage_amount(double perc, double base)
{
    return round_half_even(perc * base / 100);
}

CostRollUp compute_roll_up(double production_cost, double rej_perc, double overhead_perc,
                           double margin_perc)
{
    CostRollUp c;
    c.production_cost = production_cost;
    c.rejection = percentage_amount(rej_perc, production_cost);
    c.overhead = percentage_amount(overhead_perc, production_cost);
    c.margin = percentage_amount(margin_perc, production_cost);
    c.total = production_cost + c.rejection + c.overhead + c.margin;
    c.rounded_total = round_half_even(c.total);
    return c;
}
