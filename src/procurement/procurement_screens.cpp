#include "procurement/procurement_screens.h"

#include "core/app/screen_host.h"

#include "procurement/fabric_order_store.h"
#include "procurement/grey_poform.h"
#include "procurement/pend_regi.h"

// The procurement screens, by the names the menu opens them by.
void register_procurement_screens()
{
    register_screen("grey_poform", [](const HandOver& set) { return new grey_poform(set); });
    register_screen("pend_regi", [] { return new pend_regi; });
    register_order_line_holds();
}
