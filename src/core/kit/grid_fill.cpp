#include "core/kit/grid_fill.h"

#include "core/kit/grid.h"
#include "core/kit/numbers.h"

QString format_cell(const QString& value, CellFormat format)
{
    switch (format) {
    case CellFormat::Text:
        return value;
    case CellFormat::Number:
        return format_quantity(val(value));
    case CellFormat::Amount:
        return format_amount(val(value));
    case CellFormat::Serial:
        return QString::number(qlonglong(val(value)));
    }
    return value;
}

namespace {

QString cell_text(const GridColumn& column, const Row& row, int serial)
{
    if (column.text_of)
        return column.text_of(row);
    if (column.format == CellFormat::Serial)
        return QString::number(serial);
    if (column.source.isEmpty())
        return {};
    return format_cell(row.text(column.source), column.format);
}

double cell_value(const GridColumn& column, const Row& row)
{
    if (column.text_of)
        return val(column.text_of(row));
    return column.source.isEmpty() ? 0 : val(row.text(column.source));
}

} // namespace

int fill_grid(Grid* grid, const QList<GridColumn>& columns, const Rows& rows, const GridFillOptions& options)
{
    QStringList captions;
    for (const GridColumn& column : columns)
        captions << column.caption;
    grid->clear_rows();
    grid->clear_cells();
    grid->set_captions(captions);
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].width_twips != GridColumn::KEEP_WIDTH)
            grid->set_width_twips(c, columns[c].width_twips);

    QList<QStringList> texts;
    texts.reserve(int(rows.size()) + 4);
    for (int r = 0; r < int(rows.size()); ++r) {
        QStringList cells;
        cells.reserve(columns.size());
        for (const GridColumn& column : columns)
            cells << cell_text(column, rows[r], r + 1);
        texts << cells;
    }

    int totals_row = 0;
    if (options.totals && !rows.empty()) {
        const GridTotals& totals = *options.totals;
        for (int i = 0; i < totals.after_empty_rows; ++i)
            texts << QStringList();
        QStringList cells(columns.size());
        for (int c : totals.summed_columns) {
            if (c < 0 || c >= columns.size())
                continue;
            double sum = 0;
            for (const Row& row : rows)
                sum += cell_value(columns[c], row);
            cells[c] = totals.sum_format == CellFormat::Amount ? format_amount(sum) : format_quantity(sum);
        }
        texts << cells;
        totals_row = int(texts.size());
    }

    const int empty = rows.empty() && options.empty_rows_when_none >= 0 ? options.empty_rows_when_none
                                                                          : options.empty_rows;
    grid->set_data(texts, empty);
    if (totals_row > 0 && options.totals->total_cell >= 0)
        grid->mark_total(totals_row, options.totals->total_cell);
    return totals_row;
}
