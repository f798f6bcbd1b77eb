#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"

class Grid;
class QPushButton;

// "Packing Slip in Excel": the packing list staged in `bill` laid out as a
// packing slip, cell by cell, in a grid of 17 columns, and copied into a new
// workbook by "Export to Excel". Opened by "&Convert to Excel" on the packing
// list screen right after it staged the list; the slip is built once, when
// the window opens, from the staging rows alone.
//
// The staging holds one row per carton; the slip shows one line per carton
// range (a run of staged rows of one packing line): its carton numbers, its
// pieces of each size XS .. FS, its pieces per carton p, its cartons k, its
// pieces p x k and the line's own weights, each counted once in the totals.
// Every piece stands in a size column and every total is the sum of the
// figures it adds, in the lines and in the summary's Order Qty and Desp Qty.
// The summary compares each job card of the list with its own cartons: one
// block per job card (its article codes, its Order Qty, its Desp Qty), and the
// header's Style Code names every style of the list. The grid has 100 rows
// and grows when the list needs more.
class pack_Excel : public Screen {
    Q_OBJECT
public:
    pack_Excel();

    // Lays the slip out; an empty staging table is told and the window does not open.
    bool load() override;

    Grid* slip_grid_;  // the slip, cell by cell
    QPushButton* export_button;
    QPushButton* exit_button;

    static constexpr int COLUMNS = 17;
    static constexpr int ROWS = 100;
    static constexpr int FIRST_LINE_ROW = 25;
    // The summary's rows of one job card: article codes, sizes, Order Qty,
    // Desp Qty and an empty row before the next job card's.
    static constexpr int SUMMARY_ROWS_PER_JOB_CARD = 5;

private:
    void lay_out_packing_slip(const Rows& staged);
    void put(int row, int col, const QString& text);
    // A code (GSTIN, document or order number, carton, style or article code): text in the workbook.
    void put_code(int row, int col, const QString& text);
    // A figure, shown as its plain decimal text and kept exactly.
    void put_figure(int row, int col, const Decimal& figure);
};
