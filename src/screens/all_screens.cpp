#include "screens/all_screens.h"

#include "masters/masters_screens.h"
#include "orders/orders_screens.h"
#include "production/production_screens.h"

void register_all_screens()
{
    register_masters_screens();
    register_orders_screens();
    register_production_screens();
}
