#include "procurement/order_quantities.h"

double bom_quantity(double consumption, double pieces)
{
    return consumption * pieces;
}

double suggested_order_quantity(double bom_qty, double extra_percent)
{
    return bom_qty + bom_qty * extra_percent / 100;
}

double line_amount(double order_qty, double rate)
{
    return order_qty * rate;
}

double net_after_lshort(double order_qty, double lshort_percent)
{
    if (lshort_percent == 0 || lshort_percent == 100)
        return order_qty;
    return order_qty - order_qty * (100 - lshort_percent) / 100;
}
