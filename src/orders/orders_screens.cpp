#include "orders/orders_screens.h"

#include "core/app/screen_host.h"

#include "orders/poform.h"

// The buyer order screens, by the names the menu opens them by.
void register_orders_screens()
{
    register_screen("poform", [] { return new poform; });
}
