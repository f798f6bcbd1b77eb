#include "orders/orders_screens.h"

#include "core/app/screen_host.h"

#include "orders/buyer_order_store.h"
#include "orders/buyer_po_regi.h"
#include "orders/job_card.h"
#include "orders/po_dist.h"
#include "orders/poform.h"

// The buyer order screens, by the names the menu opens them by.
void register_orders_screens()
{
    register_screen("poform", [] { return new poform; });
    register_screen("po_dist", [] { return new po_dist; });
    register_screen("buyer_po_regi", [] { return new buyer_po_regi; });
    register_screen("job_card", [] { return new job_card; });
    register_buyer_order_line_holds();
}
