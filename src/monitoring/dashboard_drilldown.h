#pragma once
#include <QString>

class Screen;

// The order dashboard's double click on a cell of grid column `column`, of
// the line of job card `job_card` whose cell in that column reads `cell`:
// hands the job card over (g_drilldown true, g_track_code the line's job card
// as stored, on every double click) and opens the working screen of the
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
Screen* dashboard_drilldown(const QString& job_card, const QString& cell, int column);

// Grid column of the job card ("Job No").
constexpr int JOB_NO_COLUMN = 15;
