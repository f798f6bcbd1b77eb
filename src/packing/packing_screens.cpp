#include "packing/packing_screens.h"

#include "core/app/screen_host.h"
#include "packing/packing2.h"

// The packing list screens, by the names the menu opens them by.
void register_packing_screens()
{
    register_screen("packing2", [] { return new packing2; });
}
