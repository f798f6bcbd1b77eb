#include "monitoring/monitoring_screens.h"

#include "core/app/screen_host.h"
#include "monitoring/order_dashboard.h"
#include "monitoring/tna_view.h"

// The order monitoring screens, by the names the menu opens them by.
void register_monitoring_screens()
{
    register_screen("tna_view", [] { return new tna_view; });
    register_screen("order_dashboard", [] { return new order_dashboard; });
}
