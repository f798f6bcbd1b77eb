/*
 * Builds the carton-range lines grid. It sets up the column list (fixed columns, eight size
 * columns, then the computed and stored figures), lets fill_grid lay out the rows and the totals
 * row, and then writes each size's packed pieces into that totals row itself. It returns the
 * carton count of all lines.
 */
#include "packing/packing_grid.h"

#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/data/sizes.h"
#include "packing/packing_figures.h"

namespace {

// Grid column of the first size, after carton label, id, style and colour in columns 0 to 3.
constexpr int FIRST_SIZE_COL = 4;

// Pieces of one size: an empty cell for none, except in the last size column.
GridColumn size_column(int size)
{
    const QString column = size_columns()[size];
    // Only the last size column shows a zero; in the others a zero cell is left blank.
    const bool shows_zero = size == SIZE_COUNT - 1;
    return {size_captions()[size] == "FS" ? "Fs" : size_captions()[size], 800, column, CellFormat::Number,
            [column, shows_zero](const Row& r) {
                const Decimal n = r.decimal(column);
                return n.is_zero() && !shows_zero ? QString() : n.text();
            }};
}

} // namespace

int fill_packing_grid(Grid* grid, const Rows& lines)
{
    QList<GridColumn> columns = {{"CTN No", 800, "carton_no"},
                                 {"ID", 800, "id"},
                                 {"Style", 2500, "sku"},
                                 {"color", 1500, "color"}};
    for (int i = 0; i < SIZE_COUNT; ++i)
        columns << size_column(i);
    columns << GridColumn{"Pc/Ctn", 800, "tot_pc", CellFormat::Number}
            << GridColumn{"No ctn", GridColumn::KEEP_WIDTH, "total_cartoon", CellFormat::Number}
            << GridColumn{"Tot Qty", GridColumn::KEEP_WIDTH, {}, CellFormat::Number,
                          [](const Row& r) { return (r.decimal("tot_pc") * r.decimal("total_cartoon")).text(); }}
            << GridColumn{"Avg", GridColumn::KEEP_WIDTH, "avg_wt", CellFormat::Number}
            << GridColumn{"Gross", GridColumn::KEEP_WIDTH, "gross_wt", CellFormat::Number}
            << GridColumn{"Net", GridColumn::KEEP_WIDTH, "net_wt", CellFormat::Number}
            << GridColumn{"Job No", GridColumn::KEEP_WIDTH, "track_code"}
            << GridColumn{"Carton Size", GridColumn::KEEP_WIDTH, "carton_size"};

    GridTotals totals;
    totals.after_empty_rows = 2;
    // With sizes in columns 4 to 11 and Pc/Ctn in 12, these are No ctn and Tot Qty.
    totals.summed_columns = {13, 14};
    totals.sum_format = CellFormat::Number;
    totals.total_cell = 3;
    // The size totals below are written only when this returns a totals row above 0.
    const int totals_row = fill_grid(grid, columns, lines, {.empty_rows = 1, .empty_rows_when_none = 0, .totals = totals});

    int cartons = 0;
    SizePieces packed;
    for (const Row& r : lines) {
        cartons += static_cast<int>(r.integer("total_cartoon"));
        const SizePieces carton = size_pieces(r);
        for (int i = 0; i < SIZE_COUNT; ++i)
            packed[size_t(i)] += carton[size_t(i)] * r.decimal("total_cartoon");
    }
    if (totals_row > 0)
        for (int i = 0; i < SIZE_COUNT; ++i)
            grid->set_figure(totals_row, FIRST_SIZE_COL + i, packed[size_t(i)], CellFormat::Number);
    return cartons;
}
