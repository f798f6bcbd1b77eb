#pragma once

// Registers every screen of the program with the screen host: each subsystem
// registers its own (src/<subsystem>/<subsystem>_screens.cpp).
void register_all_screens();
