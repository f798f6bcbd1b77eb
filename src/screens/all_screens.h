#pragma once

// Registers every screen of the program with the screen host: each subsystem
// registers its own (src/<subsystem>/<subsystem>_screens.cpp). First it
// installs the program's own rows in core's mechanisms: the menu
// (menu_rows.cpp), the lists that open on an entry (default_choice_rows.cpp),
// the values kept for the next document (carry_over_rows.cpp), the screen a
// shop-floor login starts at (start_screen.cpp) and the shared store's
// registrations (the column kinds, the order family's item masters).
void register_all_screens();
