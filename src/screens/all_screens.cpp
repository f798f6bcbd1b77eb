/*
 * Wires the application at start: installs the menu, default choice and carry-over tables, sets
 * the start screen and the hook run when the main window is shown, registers the column kinds and
 * the order family, then hands every module's screens to the screen host.
 */
#include "screens/all_screens.h"

#include "core/app/mainframe.h"
#include "core/print/report_preview.h"

#include "admin/admin_screens.h"
#include "billing/billing_screens.h"
#include "masters/masters_screens.h"
#include "monitoring/monitoring_screens.h"
#include "orders/orders_screens.h"
#include "packing/packing_screens.h"
#include "procurement/procurement_screens.h"
#include "quality/quality_screens.h"
#include "production/production_screens.h"
#include "registers/registers_screens.h"
#include "screens/carry_over_rows.h"
#include "screens/default_choice_rows.h"
#include "screens/menu_rows.h"
#include "screens/start_screen.h"
#include "shared_store/column_kind_rows.h"
#include "shared_store/order_family.h"
#include "stock/stock_screens.h"
#include "stores/material_issue_screens.h"
#include "stores/stores_screens.h"

void register_all_screens()
{
    install_menu(menu_rows());
    install_default_choices(default_choice_rows());
    install_carry_overs(carry_over_rows());
    register_start_screen(open_start_screen);
    // prepare_report_engine is passed as a callback, not called here.
    register_main_window_shown(prepare_report_engine);
    register_column_kinds();
    // register_tables in the document register resolves its pairs through family_member_of from
    // this family.
    register_order_family();
    register_masters_screens();
    register_orders_screens();
    register_procurement_screens();
    register_stores_screens();
    register_material_issue_screens();
    register_production_screens();
    register_packing_screens();
    register_billing_screens();
    register_stock_screens();
    register_quality_screens();
    // inven_regi becomes openable by name here, which open_register_for_job_card relies on through
    // show_screen.
    register_registers_screens();
    register_admin_screens();
    register_monitoring_screens();
}
