#include "billing/billing_screens.h"

#include "billing/grn_form.h"
#include "billing/invoice.h"
#include "billing/invoice_import_store.h"
#include "core/app/screen_host.h"

// The billing screens, by the names the menu opens them by.
void register_billing_screens()
{
    register_screen("invoice", [] { return new invoice; });
    register_screen("grn_form", [] { return new grn_form; });
    register_packing_line_hold();
}
