#pragma once
#include "core/kit/carry_overs.h"

#include <vector>

// Every value of the program kept from one document to the next, with its
// reason (carry_overs.h says when one may be): one row per box or list, by
// its screen's and its own object names. Installed at start-up
// (register_all_screens).
std::vector<CarryOver> carry_over_rows();
