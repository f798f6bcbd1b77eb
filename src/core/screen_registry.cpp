#include "core/screen_host.h"

#include "masters/skumaster.h"
#include "masters/skurate.h"

// Every screen the menu and the other screens can open, by its name.
void register_all_screens()
{
    register_screen("skumaster", [] { return new skumaster; });
    register_screen("skurate", [] { return new skurate; });
}
