#include "masters/masters_screens.h"

#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/print/staging.h"
#include "shared_store/stagers.h"

#include "masters/CUST_LIST.h"
#include "masters/Ledger.h"
#include "masters/bomm.h"
#include "masters/buyer.h"
#include "masters/fabric.h"
#include "masters/led_list.h"
#include "masters/sku_group.h"
#include "masters/tna.h"
#include "masters/skumaster.h"
#include "masters/skurate.h"

// The master data screens, by the names the menu and the other screens open them by.
void register_masters_screens()
{
    register_screen("buyer", [] { return new buyer; });
    register_screen("Ledger", [] { return new Ledger; });
    register_screen("CUST_LIST", [] { return new CUST_LIST; });
    register_screen("led_list", [] { return new led_list; });
    register_screen("sku_group", [] { return new sku_group; });
    register_screen("fabric", [] { return new fabric; });
    register_screen("tna", [] { return new tna; });
    register_screen("skumaster", [] { return new skumaster; });
    register_screen("skurate", [] { return new skurate; });
    register_screen("bomm", [] { return new bomm; });

    // Every job card box lists the style master's job cards.
    register_job_card_master("sku");

    // The bill of material print stages into a table of its own, which every
    // print's company stamp also refreshes.
    add_staging_table("bomm_bill");
    also_stamp_company_on("bomm_bill");
}
