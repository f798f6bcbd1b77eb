/*
 * Binds the setup screen and the two maintenance routines to the names the menu and the screen
 * host use to find them.
 */
#include "admin/admin_screens.h"

#include "admin/maintenance_store.h"
#include "admin/setup.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/dialogs.h"
#include "core/kit/guarded.h"

void register_admin_screens()
{
    register_screen("setup", [] { return new setup; });
    register_menu_routine("mnudate", [] {
        // The "Over" box runs only after the date rewrite returns, so a rewrite that throws shows
        // no "Over".
        run_guarded([] {
            rewrite_date_separators();
            message_box("Over", "Update Date");
        });
    });
    register_menu_routine("mnureind", [] { run_guarded(relink_bom_and_opening_ids); });
}
