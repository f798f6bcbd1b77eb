#pragma once
#include "core/kit/grid_fill.h"

// A quantity column of the stock screens: the query column `source` as a
// stock quantity (format_stock_quantity), with the decimals it is stored
// with; a 0 shows as an empty cell unless `zero_shows`.
GridColumn stock_quantity_column(const QString& caption, int width, const QString& source, bool zero_shows = false);
