#pragma once
#include "core/kit/grid_fill.h"

#include <QList>

// The grid of an invoice's lines as the invoice and the goods received note
// show it: 25 columns, the first six alike (Sno, ID, Style, color,
// Description, Size), then each screen's own (`own`, 19 of them).
QList<GridColumn> invoice_line_columns(const QList<GridColumn>& own);

// Two empty rows under the lines, the totals row with `summed_columns` summed
// ("Total" in the colour column), one more empty row; no row at all without a line.
GridFillOptions invoice_line_options(const QList<int>& summed_columns);

// A grid row's line: rows 1 .. n of the grid show the lines, in order; the
// caption, empty and totals rows show none (nullptr).
const Row* line_at(const Rows& lines, int grid_row);
