#pragma once

// The program's table of column kinds (core/data/column_kinds.h): which
// columns hold codes, names and dates in every table, and the columns one
// table gives a kind of its own. Add a column's kind here. Registered once at
// start-up (register_all_screens).
void register_column_kinds();
