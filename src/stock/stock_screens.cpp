#include "stock/stock_screens.h"

#include "core/app/screen_host.h"

#include "stock/Store_summary.h"
#include "stock/stock_register_fabric.h"
#include "stock/stock_register_trim.h"

// The stock screens, by the names the menu opens them by.
void register_stock_screens()
{
    register_screen("stock_register_fabric", [] { return new stock_register_fabric; });
    register_screen("stock_register_trim", [] { return new stock_register_trim; });
    register_screen("Store_summary", [] { return new Store_summary; });
}
