#include "production/production_screens.h"

#include "core/app/screen_host.h"
#include "production/prod_process.h"

// The production screens, by the names the menu and the other screens open them by.
void register_production_screens()
{
    register_screen("prod_process", [] { return new prod_process; });
}
