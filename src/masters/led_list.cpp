#include "masters/led_list.h"

// Shown: name 4500, add1 4500, city 2000, the group name (detail_6) 2500, pan 2500.
led_list::led_list()
    : party_list("led_list", {"supplier", "Ledger", "Supplier Master",
                              {0, 0, 4500, 4500, 0, 0, 2000, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 2500, 2500},
                              false, true})
{
}
