/*
 * The invoice-line grid layout, its fill options and its row-to-line mapping, shared by the
 * screens that show invoice lines.
 */
#include "billing/invoice_grid.h"

QList<GridColumn> invoice_line_columns(const QList<GridColumn>& own)
{
    QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"ID", 0, "id"},
        {"Style", 2500, "sku"},
        {"color", 1500, "color"},
        {"Description", 4500, "detail"},
        {"Size", GridColumn::KEEP_WIDTH, "size"},
    };
    columns.append(own);
    return columns;
}

GridFillOptions invoice_line_options(const QList<int>& summed_columns)
{
    // Index 3 is "color" in the columns above (Sno 0, ID 1, Style 2), so "Total" sits there.
    constexpr int COLOUR_COLUMN = 3;
    GridFillOptions options;
    options.empty_rows = 1;
    options.empty_rows_when_none = 0;
    options.totals =
        GridTotals{.after_empty_rows = 2, .summed_columns = summed_columns, .total_cell = COLOUR_COLUMN};
    return options;
}

const Row* line_at(const Rows& lines, int grid_row)
{
    // Row 0 and rows past the last line map to no line. For example, with three lines, rows 1 to 3
    // give lines[0] to lines[2].
    if (grid_row < 1 || grid_row > int(lines.size()))
        return nullptr;
    return &lines[size_t(grid_row - 1)];
}
