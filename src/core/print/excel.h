#pragma once
#include <QString>
#include <functional>

class QTableView;

// Copies every cell of a grid (caption row, serial and hidden columns, empty
// rows included) into a new .xlsx workbook in the user's documents folder,
// grid cell (0, 0) at A1, and opens it with the desktop's program for
// spreadsheets. A cell whose text is a number ("12", "-3.5", ".50") becomes a
// number cell shown with the grid's decimals, unless the grid marks it a code
// (GridModel::CodeRole: job cards, article codes, EAN, HSN, document numbers);
// every other text (dates, ranges, codes such as "007") stays text. A workbook that no program opens
// stays where it was written and the user is told where that is; a workbook
// that cannot be written is told ("Excel export failed: ...", "Export").
void export_grid_to_excel(const QTableView* grid);

// The A1-style reference of a cell; rows and columns count from 1:
// (1, 1) -> "A1", (10, 28) -> "AB10", (7, 702) -> "ZZ7", (1, 703) -> "AAA1".
// Empty for a column below 1.
QString excel_cell_ref(int row, int column);

// Replaces what opens the finished workbook (tests capture the file); the
// handler returns false when it could not be opened. An empty handler
// restores the desktop's program.
void set_excel_open_handler(std::function<bool(const QString& path)> handler);
