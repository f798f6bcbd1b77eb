#pragma once
#include "core/app/menu_table.h"

#include <vector>

// Every command row that the main window shows (nothing under a hidden menu),
// in menu order: the rows a sweep over the whole menu runs through run_menu().
// Routine rows (Update Date, Reindexing, Quit) are included; a sweep that
// opens screens leaves out the rows with routine_row set.
std::vector<const MenuEntry*> shown_menu_commands();

// The command rows of shown_menu_commands() that open a screen.
std::vector<const MenuEntry*> shown_screen_commands();
