#pragma once
#include "core/data/db.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Grid;

// How a cell shows its value. A stored figure (a DECIMAL column's text) shows
// every digit it holds; a figure column is as wide as its widest figure.
enum class CellFormat {
    Text,    // the stored text as it is
    Number,  // a rate, quantity or weight as stored, up to four decimals (format_quantity):
             // "1.2500" -> "1.25", "0.1250" -> "0.125", "" -> "0"
    Amount,  // an amount (format_amount): rounded once to the paisa, two decimals: 12.5 -> "12.50", 0.5 -> "0.50"
    Rate,    // a price as stored, never fewer than two decimals (format_rate): "275.5000" -> "275.50",
             // "0.0001" -> "0.0001"
    Plain,   // a number as plain text: "12.50" -> "12.5", "12345678901234.5678" as it is
    Serial,  // the record's position in the list, 1 for the first record (no source is read)
};

// The text of a value in one of the formats (Serial: the value as a whole number).
QString format_cell(const QString& value, CellFormat format);
// The text of a number in one of the number formats (Text and Serial: plain text).
QString format_number(const Decimal& value, CellFormat format);

// One column of a list grid.
struct GridColumn {
    static constexpr int KEEP_WIDTH = -1;

    QString caption;
    // Width in twips; 0 hides the column (its cells are still filled); KEEP_WIDTH
    // leaves the width the grid gives the column.
    int width_twips = KEEP_WIDTH;
    // Name of the query column shown; empty leaves the cells empty.
    QString source;
    CellFormat format = CellFormat::Text;
    // When set, the cell shows what this returns for the row (source unused;
    // a figure format only widens the column to the figures it returns).
    std::function<QString(const Row&)> text_of = {};
};

// A totals row under the records. Quantities of different units are never
// added: with unit_source set, the summed columns are totalled per unit (units
// compared trimmed, in any letter case), one totals row per unit in the order
// the units first appear, each row naming its unit.
struct GridTotals {
    // Empty rows between the last record and the totals row.
    int after_empty_rows = 1;
    // Columns (positions in the column list) that show the sum of their values,
    // added exactly; a column's value is its source read as a number (or its text_of).
    QList<int> summed_columns;
    // A summed column of Number or Amount format totals in its own format (a
    // quantity with the decimals it holds, an amount with two); any other
    // column in this one.
    CellFormat sum_format = CellFormat::Amount;
    // Column that shows the red "Total" cell with white text; -1 for none.
    int total_cell = -1;
    // The query column of each record's unit; empty when the summed columns
    // hold no quantities of different units.
    QString unit_source = {};
    // Column that shows the unit on each totals row; -1 for none.
    int unit_column = -1;
    // Text written on every totals row in caption_column (-1 for none); in
    // the unit column it is followed by the unit: "Total " + "KG".
    QString caption = {};
    int caption_column = -1;
};

struct GridFillOptions {
    // Empty rows after the records (after the totals row when there is one).
    int empty_rows = 0;
    // Empty rows when there is no record; -1 means empty_rows.
    int empty_rows_when_none = -1;
    // The totals row; left out when there is no record.
    std::optional<GridTotals> totals;
};

// Fills a list grid in one step: row 0 the captions, the rows of the query
// (row 1 the first), the totals row where the options place it, then the
// empty rows; widths set from the column list. Every earlier row and colour
// of the grid goes. Returns the grid row of the (first) totals row, 0 when none.
//
//   fill_grid(g, {{"Sno", 800, {}, CellFormat::Serial},
//                 {"ID", 0, "id"},
//                 {"Name", 4500, "name"},
//                 {"Amt", 1100, "amt", CellFormat::Amount}},
//             rows, {.empty_rows = 2});
int fill_grid(Grid* grid, const QList<GridColumn>& columns, const Rows& rows, const GridFillOptions& options = {});
// The same for rows kept as the server sent them (db_rows): the grid keeps the
// set, and only the rows it shows are turned into text.
int fill_grid_streamed(Grid* grid, const QList<GridColumn>& columns, std::shared_ptr<const RowSet> rows,
                       const GridFillOptions& options = {});

// The sum of a number column for one unit.
struct UnitSum {
    QString unit;  // as first written, trimmed
    Decimal sum;
};
// The sums of a number column of the records per unit (the unit column read
// trimmed, compared in any letter case), in the order the units first appear.
QList<UnitSum> sums_per_unit(const Rows& rows, const QString& source, const QString& unit_source);
QList<UnitSum> sums_per_unit(const RowSet& rows, const QString& source, const QString& unit_source);
// Adds factor x each sum of `other` to the sum of its unit in `sums` (a unit
// not there yet is appended).
void add_unit_sums(QList<UnitSum>& sums, const QList<UnitSum>& other, const Decimal& factor = 1);
// The sums as one text: "135.00 KG, 1600.00 PCS"; a single unit's sum alone
// ("1600.00") and no unit at all 0. `format` shapes each sum (Amount or Number).
QString unit_sums_text(const QList<UnitSum>& sums, CellFormat format);

// The position of the column that shows the query column `name` (compared in
// any letter case) in a column list, else of the column captioned `name` (a
// worked-out column), so a screen writes a cell of its own (a totals row) by
// what the column shows, never by where it stands. Throws std::logic_error
// when no column shows it.
int column_of(const QList<GridColumn>& columns, const QString& name);
