#pragma once
#include "tools/bench_cases.h"

// Keys typed into a master list of 80,000 entries, as a user types them: the
// time from each key until the list's drop-down shows the matches of the text.
// Its master is made for it (a temporary table of the connection in place of
// the company's own), so it runs on the year alone.
void add_typing_case(std::vector<BenchCase>& cases);

// Keys typed into the buyer order's style list, whose entries depend on the
// buyer chosen, with 80,000 styles under that buyer: the time from each key
// until the matches are shown, every key held to 50 ms. Its styles are made
// for it (a temporary table of the connection in place of the company's own).
void add_dependent_typing_case(std::vector<BenchCase>& cases);
