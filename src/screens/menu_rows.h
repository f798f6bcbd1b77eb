#pragma once
#include "core/app/menu_table.h"

#include <vector>

// The main menu's rows, in display order (menu_rows.cpp): every caption of the
// menu bar and its menus, with the screen each command shows, the mode it
// opens it in, the shared values it writes and the controls it sets. Find the
// screen behind a menu caption here; a new screen is one row. The program
// installs them at start-up (register_all_screens); core/app/menu_table.h
// reads and runs them.
std::vector<MenuEntry> menu_rows();
