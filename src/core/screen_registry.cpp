#include "core/screen_host.h"

// Every screen the menu and the other screens can open, by its name.
void register_all_screens()
{
}
