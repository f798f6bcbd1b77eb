#pragma once
#include "tools/bench_cases.h"

// The print as the user meets it: the Print key pressed on a document's
// screen until the preview shows its first page, and Save as PDF pressed in
// that preview until the file is written.
void add_preview_cases(std::vector<BenchCase>& cases, const BenchSubjects& s);

// The invoice `number` opened from the menu and its Print key pressed until
// the preview shows page 1: the ms from the key, and the rows staged in `rows`.
double time_invoice_preview(int number, int* rows);
