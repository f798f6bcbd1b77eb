#pragma once
// Another workstation running the program's own code, for tests of two
// workstations on one record.

#include <functional>

// Another workstation runs `act`: the program's own code on a second
// connection of its own (g_connection stands for it meanwhile), then closes it.
void on_other_workstation(const std::function<void()>& act);
