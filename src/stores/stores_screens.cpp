#include "stores/stores_screens.h"

#include "core/app/screen_host.h"

#include "stores/Opening_stock.h"
#include "stores/goods_iss.h"
#include "stores/goods_rcv.h"

// The stores screens, by the names the menu opens them by.
void register_stores_screens()
{
    register_screen("goods_rcv", [](const HandOver& set) { return new goods_rcv(set); });
    register_screen("Opening_stock", [](const HandOver& set) { return new Opening_stock(set); });
    register_screen("goods_iss", [](const HandOver& set) { return new goods_iss(set); });
}
