/*
 * Builds the stock quantity grid columns.
 */
#include "stock/stock_columns.h"

#include "core/kit/numbers.h"

GridColumn stock_quantity_column(const QString& caption, int width, const QString& source, bool zero_shows)
{
    // Both values are captured by copy, so the cell function outlives this call's arguments.
    return {caption, width, source, CellFormat::Text, [source, zero_shows](const Row& r) {
                const Decimal value = r.decimal(source);
                return value.is_zero() && !zero_shows ? QString() : format_stock_quantity(value);
            }};
}
