#include "packing/packing_screens.h"

#include "core/app/screen_host.h"
#include "packing/pack_Excel.h"
#include "packing/packing1.h"
#include "packing/packing2.h"

// The packing list screens, by the names the menu opens them by.
void register_packing_screens()
{
    register_screen("packing1", [] { return new packing1; });
    register_screen("packing2", [] { return new packing2; });
    register_screen("pack_Excel", [] { return new pack_Excel; });
}
