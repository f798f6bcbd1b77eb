#include "core/screen_host.h"

#include "masters/fabric.h"
#include "masters/sku_group.h"
#include "masters/tna.h"

// Every screen the menu and the other screens can open, by its name.
void register_all_screens()
{
    register_screen("sku_group", [] { return new sku_group; });
    register_screen("fabric", [] { return new fabric; });
    register_screen("tna", [] { return new tna; });
}
