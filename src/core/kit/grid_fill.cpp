#include "core/kit/grid_fill.h"

#include "core/data/column_kinds.h"

#include "core/kit/grid.h"
#include "core/kit/numbers.h"

#include <QSet>

#include <stdexcept>

QString format_cell(const QString& value, CellFormat format)
{
    if (format == CellFormat::Text)
        return value;
    // A stored figure (a DECIMAL column's text) is shown with every digit it
    // holds; an empty cell or a text that is no figure reads 0.
    const Decimal exact = Decimal::from_stored(value);
    switch (format) {
    case CellFormat::Number:
        return format_quantity(exact);
    case CellFormat::Amount:
        return format_amount(exact);
    case CellFormat::Rate:
        return format_rate(exact);
    case CellFormat::Serial:
        return exact.rounded(0).text();
    default:
        return exact.text();
    }
}

QString format_number(const Decimal& value, CellFormat format)
{
    switch (format) {
    case CellFormat::Number:
        return format_quantity(value);
    case CellFormat::Amount:
        return format_amount(value);
    case CellFormat::Rate:
        return format_rate(value);
    default:
        return value.text();
    }
}

namespace {

bool is_figure_format(CellFormat format)
{
    return format == CellFormat::Number || format == CellFormat::Amount || format == CellFormat::Rate ||
           format == CellFormat::Plain;
}

// Where each column's source stands in the query's columns (-1: none), so a
// cell is read by position.
QVector<int> source_positions(const QList<GridColumn>& columns, const Row& first)
{
    QVector<int> positions;
    for (const GridColumn& column : columns) {
        int at = -1;
        if (!column.source.isEmpty() && !column.text_of && column.format != CellFormat::Serial) {
            for (int i = 0; i < first.count() && at < 0; ++i)
                if (first.name(i).compare(column.source, Qt::CaseInsensitive) == 0)
                    at = i;
            if (at < 0)
                first.value(column.source);  // throws: no column of that name
        }
        positions << at;
    }
    return positions;
}

QString cell_text(const GridColumn& column, int position, const Row& row, int serial)
{
    if (column.text_of)
        return column.text_of(row);
    if (column.format == CellFormat::Serial)
        return QString::number(serial);
    if (position < 0)
        return {};
    return format_cell(row.text(position), column.format);
}

// A cell's figure, exact: a stored figure with every digit (0 for a text
// that is no figure).
Decimal cell_value(const GridColumn& column, int position, const Row& row)
{
    const QString text = column.text_of ? column.text_of(row) : position < 0 ? QString() : row.text(position);
    return Decimal::from_stored(text);
}

// The query rows of a list grid, each cell formatted when it is read: rows
// read whole (db_select) or kept as the server sent them (db_rows).
class QueryRows : public GridRowSource {
    template <class F>
    auto with_row(int i, F f) const
    {
        return set_ ? f(set_->row(i)) : f(rows_[size_t(i)]);
    }

public:
    QueryRows(const QList<GridColumn>& columns, const Rows& rows) : columns_(columns), rows_(rows) { check(); }
    QueryRows(const QList<GridColumn>& columns, std::shared_ptr<const RowSet> set)
        : columns_(columns), set_(std::move(set))
    {
        check();
    }
    int count() const override { return set_ ? set_->count() : int(rows_.size()); }
    QString cell(int i, int col) const override
    {
        if (i < 0 || i >= count() || col < 0 || col >= columns_.size())
            return {};
        try {
            return with_row(i, [&](const Row& row) { return cell_text(columns_[col], positions_[col], row, i + 1); });
        } catch (const std::exception&) {
            return {};
        }
    }
    qlonglong id(int i) const override
    {
        if (id_at_ < 0 || i < 0 || i >= count())
            return 0;
        return with_row(i, [&](const Row& row) { return row.integer(id_at_); });
    }
    std::optional<Decimal> figure(int i, int col) const override
    {
        if (i < 0 || i >= count() || col < 0 || col >= columns_.size() || !is_figure_format(columns_[col].format))
            return std::nullopt;
        try {
            return value(i, col);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    Decimal value(int i, int col) const
    {
        return with_row(i, [&](const Row& row) { return cell_value(columns_[col], positions_[col], row); });
    }
    QString text(int i, const QString& source) const
    {
        return with_row(i, [&](const Row& row) { return row.text(source); });
    }

private:
    // Every row has the first row's columns: a cell that cannot be worked
    // out fails here, in the fill, not later while the grid paints.
    void check()
    {
        with_row(0, [&](const Row& first) {
            positions_ = source_positions(columns_, first);
            id_at_ = first.position("id");
            for (int c = 0; c < columns_.size(); ++c)
                cell_text(columns_[c], positions_[c], first, 1);
            return 0;
        });
    }

    QList<GridColumn> columns_;
    Rows rows_;
    std::shared_ptr<const RowSet> set_;
    QVector<int> positions_;
    int id_at_ = -1;  // the query's `id` column, the record each row shows
};

// A total shows as its column does when that is a quantity or an amount.
CellFormat total_format(const GridColumn& column, const GridTotals& totals)
{
    return column.format == CellFormat::Number || column.format == CellFormat::Amount ? column.format
                                                                                       : totals.sum_format;
}

// A total's text: as a figure of its format shows (a format that is no
// figure's as plain text), every digit kept.
QString format_total(const Decimal& sum, CellFormat format)
{
    return format_cell(sum.text(), is_figure_format(format) ? format : CellFormat::Plain);
}

// A column of codes (column_kinds.h): job cards, styles' article and EAN
// codes, HSN, and the numbers of documents, challans, bills and orders. They
// stay text in a workbook.
bool holds_codes(const GridColumn& column)
{
    return column.format == CellFormat::Text && !column.text_of && !column.source.isEmpty() &&
           column_kind({}, column.source) == ColumnKind::Code;
}

} // namespace

namespace {

int fill_from(Grid* grid, const QList<GridColumn>& columns, std::shared_ptr<const QueryRows> source,
              const GridFillOptions& options)
{
    QStringList captions;
    for (const GridColumn& column : columns)
        captions << column.caption;
    grid->clear_rows();
    grid->clear_cells();
    grid->set_captions(captions);
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].width_twips != GridColumn::KEEP_WIDTH)
            grid->set_width_twips(c, columns[c].width_twips);
        if (holds_codes(columns[c]))
            grid->set_code_column(c);
    }

    // The records' rows stay empty here: their cells come from the query rows
    // as the grid shows them.
    const int records = source ? source->count() : 0;
    QList<QStringList> texts;

    int totals_row = 0;
    int totals_rows = 0;
    // The sums written on the totals rows: (row among the written rows, column, sum, format).
    struct TotalFigure {
        int at;
        int col;
        Decimal sum;
        CellFormat format;
    };
    QList<TotalFigure> totals_figures;
    if (options.totals && source) {
        const GridTotals& totals = *options.totals;
        for (int i = 0; i < totals.after_empty_rows; ++i)
            texts << QStringList();
        const bool by_unit = !totals.unit_source.isEmpty();
        QList<int> summed;
        for (int c : totals.summed_columns)
            if (c >= 0 && c < columns.size())
                summed << c;
        // The sums of each unit, in the order the units first appear; one
        // pass over the records in their order (a result read on demand reads
        // on from row to row). Without sums or units there is one totals row
        // and no record to read.
        totals_figures.clear();
        QStringList keys{QString()}, units{QString()};
        QList<QVector<Decimal>> sums{QVector<Decimal>(summed.size())};
        if (by_unit) {
            keys.clear();
            units.clear();
            sums.clear();
        }
        for (int r = 0; r < records && (by_unit || !summed.isEmpty()); ++r) {
            const QString unit = by_unit ? source->text(r, totals.unit_source).trimmed() : QString();
            int k = int(keys.indexOf(unit.toUpper()));
            if (k < 0) {
                k = int(keys.size());
                keys << unit.toUpper();
                units << unit;
                sums << QVector<Decimal>(summed.size());
            }
            for (int i = 0; i < summed.size(); ++i)
                sums[k][i] += source->value(r, summed[i]);
        }
        for (int k = 0; k < keys.size(); ++k) {
            QStringList cells(columns.size());
            for (int i = 0; i < summed.size(); ++i) {
                const CellFormat f = total_format(columns[summed[i]], totals);
                cells[summed[i]] = format_total(sums[k][i], f);
                totals_figures << TotalFigure{int(texts.size()), summed[i], sums[k][i],
                                              is_figure_format(f) ? f : CellFormat::Plain};
            }
            if (by_unit && totals.unit_column >= 0 && totals.unit_column < columns.size())
                cells[totals.unit_column] = units[k];
            if (totals.caption_column >= 0 && totals.caption_column < columns.size())
                cells[totals.caption_column] =
                    totals.caption + (by_unit && totals.caption_column == totals.unit_column ? units[k] : QString());
            texts << cells;
            if (k == 0)
                totals_row = records + int(texts.size());
        }
        totals_rows = int(keys.size());
    }

    const int empty = records == 0 && options.empty_rows_when_none >= 0 ? options.empty_rows_when_none
                                                                        : options.empty_rows;
    grid->set_data(texts, empty, records);
    for (const TotalFigure& t : totals_figures)
        grid->set_figure(1 + records + t.at, t.col, t.sum, t.format);
    if (source) {
        grid->set_source(1, source);
        // Each figure column as wide as its widest figure (the longest text).
        for (int c = 0; c < columns.size(); ++c) {
            const CellFormat f = columns[c].format;
            if (!is_figure_format(f) || grid->isColumnHidden(c))
                continue;
            QString longest;
            for (int r = 0; r < records; ++r) {
                const QString text = source->cell(r, c);
                if (text.size() > longest.size())
                    longest = text;
            }
            grid->fit_figure(c, longest);
        }
    }
    if (totals_row > 0 && options.totals->total_cell >= 0)
        for (int r = totals_row; r < totals_row + totals_rows; ++r)
            grid->mark_total(r, options.totals->total_cell);
    return totals_row;
}

} // namespace

int fill_grid(Grid* grid, const QList<GridColumn>& columns, const Rows& rows, const GridFillOptions& options)
{
    return fill_from(grid, columns, rows.empty() ? nullptr : std::make_shared<const QueryRows>(columns, rows), options);
}

int fill_grid_streamed(Grid* grid, const QList<GridColumn>& columns, std::shared_ptr<const RowSet> rows,
                       const GridFillOptions& options)
{
    const bool none = !rows || rows->count() == 0;
    return fill_from(grid, columns, none ? nullptr : std::make_shared<const QueryRows>(columns, std::move(rows)),
                     options);
}

namespace {
int unit_index(const QList<UnitSum>& sums, const QString& unit)
{
    for (int k = 0; k < sums.size(); ++k)
        if (sums[k].unit.compare(unit, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}
} // namespace

void add_unit_sums(QList<UnitSum>& sums, const QList<UnitSum>& other, const Decimal& factor)
{
    for (const UnitSum& o : other) {
        const int k = unit_index(sums, o.unit);
        if (k >= 0)
            sums[k].sum += factor * o.sum;
        else
            sums << UnitSum{o.unit, factor * o.sum};
    }
}

namespace {
void add_row_to_sums(QList<UnitSum>& sums, const Row& row, int source, int unit_source)
{
    add_unit_sums(sums, {UnitSum{row.text(unit_source).trimmed(), row.decimal(source)}});
}

// Where a column stands in a row, or a DbError naming it.
int column_at(const Row& row, const QString& name)
{
    const int at = row.position(name);
    if (at < 0)
        row.value(name);  // throws: no column of that name
    return at;
}
} // namespace

QList<UnitSum> sums_per_unit(const Rows& rows, const QString& source, const QString& unit_source)
{
    QList<UnitSum> sums;
    if (rows.empty())
        return sums;
    const int value_at = column_at(rows.front(), source), unit_at = column_at(rows.front(), unit_source);
    for (const Row& row : rows)
        add_row_to_sums(sums, row, value_at, unit_at);
    return sums;
}

QList<UnitSum> sums_per_unit(const RowSet& rows, const QString& source, const QString& unit_source)
{
    QList<UnitSum> sums;
    if (rows.count() == 0)
        return sums;
    const int value_at = column_at(rows.row(0), source), unit_at = column_at(rows.row(0), unit_source);
    for (int r = 0; r < rows.count(); ++r)
        add_row_to_sums(sums, rows.row(r), value_at, unit_at);
    return sums;
}

QString unit_sums_text(const QList<UnitSum>& sums, CellFormat format)
{
    const auto shown = [format](const Decimal& sum) { return format_number(sum, format); };
    if (sums.size() <= 1)
        return shown(sums.isEmpty() ? Decimal() : sums.front().sum);
    QStringList parts;
    for (const UnitSum& u : sums)
        parts << (u.unit.isEmpty() ? shown(u.sum) : shown(u.sum) + " " + u.unit);
    return parts.join(", ");
}

int column_of(const QList<GridColumn>& columns, const QString& name)
{
    if (!name.isEmpty()) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].source.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].caption == name)
                return c;
    }
    throw std::logic_error(("No grid column shows " + name).toStdString());
}
