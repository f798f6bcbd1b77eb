#include "registers/registers_screens.h"

#include "core/app/screen_host.h"
#include "registers/inven_regi.h"

// The generic document register, by the name the menu and the order dashboard open it by.
void register_registers_screens()
{
    register_screen("inven_regi", [] { return new inven_regi; });
}
