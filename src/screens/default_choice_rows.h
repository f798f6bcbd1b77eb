#pragma once
#include "core/kit/default_choices.h"

#include <vector>

// Every list of the program that opens on an entry of its own, with its
// reason (default_choices.h says when a list may): one row per list, by its
// screen's and its own object names. Installed at start-up
// (register_all_screens).
std::vector<DefaultChoice> default_choice_rows();
