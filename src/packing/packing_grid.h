#pragma once
#include "core/data/db.h"

class Grid;

// The lines grid of a carton-range packing list: one row per line (carton
// label, id, style, colour, pieces per size in one carton, pieces per carton,
// cartons, pieces of the line, average, gross and net weight, job card, carton
// size), then two empty rows, the totals row (red "Total"; per size the pieces
// of the list, size x cartons; the cartons and the pieces) and one empty row.
// Without lines only the captions. Returns the cartons of the list.
int fill_packing_grid(Grid* grid, const Rows& lines);
