#pragma once

class Grid;
class Screen;

// The order dashboard's double click on cell (row, column) of its grid: hands
// the row's job card over (g_drilldown true, g_track_code the "Job No" cell as
// it stands, on every double click) and opens the working screen of the
// column's stage for it, when the column has one and its cell lets it:
//
//   Job No      the job card sheet          BOM       the bill of material
//   FIT .. HLP, Insp.  the quality documents of the column's group
//   Grey O      fabric opening stock (cell begins with Y)
//   Dye, Print  the pending report of dyeing / printing orders (cell begins with Y)
//   Cutting     the cutting stage (cell is exactly Y)
//   Stich, Job Work, Final Chk   their production stages
//   Despatch, Inv               the packing list / invoice register
//
// A row without a job card (the empty and totals rows) opens nothing.
// Returns the screen shown, or nullptr when nothing was opened.
Screen* dashboard_drilldown(const Grid* grid, int row, int column);

// Grid column of the job card ("Job No").
constexpr int JOB_NO_COLUMN = 15;
