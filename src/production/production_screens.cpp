#include "production/production_screens.h"

#include "core/app/screen_host.h"
#include "production/Job_card_summary.h"
#include "production/prod_process.h"
#include "production/prod_register.h"

// The production screens, by the names the menu and the other screens open them by.
void register_production_screens()
{
    register_screen("prod_process", [] { return new prod_process; });
    register_screen("prod_register", [] { return new prod_register; });
    register_screen("Job_card_summary", [] { return new Job_card_summary; });
}
