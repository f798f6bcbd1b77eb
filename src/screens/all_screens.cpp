#include "screens/all_screens.h"

#include "masters/masters_screens.h"
#include "stock/stock_screens.h"

void register_all_screens()
{
    register_masters_screens();
    register_stock_screens();
}
