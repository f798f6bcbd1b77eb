#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <memory>
#include <optional>

#include "core/data/decimal.h"

// Data rows whose cells are worked out when they are read (a grid filled from
// query rows): cell(i, col) is the text of the i-th row (0 for the first) in
// column col. Only the rows on screen are ever formatted.
enum class CellFormat;

class GridRowSource {
public:
    virtual ~GridRowSource() = default;
    virtual int count() const = 0;
    virtual QString cell(int i, int col) const = 0;
    // The record id of the i-th row; 0 for none.
    virtual qlonglong id(int /*i*/) const { return 0; }
    // The exact figure a cell shows, for a figure column; nothing for text.
    virtual std::optional<Decimal> figure(int /*i*/, int /*col*/) const { return std::nullopt; }
};

// The cells of a Grid: texts row by row and the few colours a screen sets.
// The caption rows (row 0, or rows 0 and 1 of a grid with two heading rows)
// are grey and not selectable.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // True for a cell that holds a code (a job card, an article code, an EAN,
    // an HSN, a document number): it stays text wherever it is copied, even
    // when it reads like a number.
    static constexpr int CodeRole = Qt::UserRole + 1;

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void set_size(int rows, int columns);
    // Rows 0 .. n - 1 are caption rows (1 unless a screen sets more).
    void set_caption_rows(int n);
    int caption_rows() const { return caption_rows_; }
    void set_text(int row, int col, const QString& text);
    QString text(int row, int col) const;
    // The record a row shows, kept beside its cells (0: none).
    void set_row_id(int row, qlonglong id);
    qlonglong row_id(int row) const;
    // The exact figure a cell shows, kept beside its text (set_text drops it).
    void set_figure(int row, int col, const Decimal& figure, const QString& text);
    std::optional<Decimal> figure(int row, int col) const;
    void set_fore_color(int row, int col, const QColor& color);
    void set_back_color(int row, int col, const QColor& color);
    QColor fore_color(int row, int col) const;
    QColor back_color(int row, int col) const;
    // Per-cell text alignment; a cell without its own reads 0 (the view's default).
    void set_alignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment alignment(int row, int col) const;
    // Every data cell of the column, or one cell, holds a code (CodeRole).
    void set_code_column(int col);
    void set_code_cell(int row, int col);
    // Empties every cell (captions too) and drops the colours, alignments and code marks; the size stays.
    void clear_cells();
    // Replaces the data rows in one step: `source_rows` empty rows (for a
    // source to show, see set_source), then row 1 + source_rows + i gets
    // rows[i] (cut to the column count), then `empty_after` empty rows; the
    // captions stay.
    void set_data(const QList<QStringList>& rows, int empty_after, int source_rows = 0);
    // Rows first .. first + source->count() - 1 show the source's cells from
    // now on; a cell written with set_text keeps its own text (its row is
    // worked out whole first). clear_cells and set_data drop the source.
    void set_source(int first, std::shared_ptr<const GridRowSource> source);

private:
    // Whether the row's cells still come from the source.
    bool from_source(int row) const;
    void take_row_from_source(int row);

    bool inside(int row, int col) const;
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    int columns_ = 0;
    int caption_rows_ = 1;
    QVector<QStringList> rows_;  // one list per row, possibly shorter than the column count
    QHash<quint64, QColor> fore_;
    QHash<quint64, QColor> back_;
    QHash<quint64, Qt::Alignment> align_;
    QSet<int> code_columns_;
    QSet<quint64> code_cells_;
    QHash<int, qlonglong> ids_;
    QHash<quint64, Decimal> figures_;
    std::shared_ptr<const GridRowSource> source_;
    int source_first_ = 0;
};

// A read-only list grid. Row 0 is a real row holding the captions (grey, not
// selectable), so cell (0, c) reads as the caption of column c; records start
// at row 1. By convention column 0 holds the serial number and column 1 the
// record id (a screen hides it with width 0). Widths are given in twips.
//
// The cells live in a GridModel, no object per cell; fill_grid (grid_fill.h)
// fills a whole list from query rows in one step. Cell by cell:
//   g->set_captions({"Sno", "ID", "Name"});
//   g->set_widths_twips({800, 0, 4500});
//   g->set_data_rows(rows.size() + 2);       // row count = 1 + n
//   for (...) g->set_text(r, 2, name);
//
// Signals carry the grid row (never a caption row: those send nothing). A
// grid may have a second caption row under the first (set_caption_rows(2)):
// the screen writes its headings as row 1 like a data row, and the row then
// looks and behaves as a caption: grey, never selected nor current.
//
// A cell with its own background (the red "Total" cell) keeps its colours
// when its row is selected, so it stays readable on the current row.
class Grid : public QTableView {
    Q_OBJECT
public:
    static constexpr int TWIPS_PER_PIXEL = 15;

    explicit Grid(QWidget* parent = nullptr);

    // Sets the column count to the number of captions and writes them into row 0.
    void set_captions(const QStringList& captions);
    // Rows 0 .. n - 1 are caption rows (see above); 1 unless set.
    void set_caption_rows(int n);
    // Column c gets widths[c] twips; 0 hides the column, any other width shows it.
    void set_widths_twips(const QList<int>& widths);
    // One column's width in twips; 0 hides it.
    void set_width_twips(int col, int twips);
    // Width of a column in twips (0 when hidden).
    int width_twips(int col) const;
    // Widens a shown column to its widest text, so none of its texts is cut
    // (a grid of a few dozen rows: every cell of the column is measured).
    void widen_to_texts(int col);
    // Widens a shown column so that the figure (a number or a date) shows
    // whole, unless the user narrowed the column by hand: a figure is never
    // shown as "###" in a column the program sized. set_text and set_data
    // widen for each figure they write; fill_grid for the widest of a column.
    void fit_figure(int col, const QString& text);

    // Row count becomes 1 + n: the caption row and n empty data rows.
    void set_data_rows(int n);
    // The data rows (row count less the caption row).
    int data_rows() const { return rowCount() - 1; }
    // Removes every data row; the captions stay.
    void clear_rows();
    // Empties every cell, captions included, and drops the colours and alignments; the rows stay.
    void clear_cells();
    // Replaces the data rows at once: row 1 + i shows rows[i], then `empty_after` empty rows
    // (after `source_rows` empty rows first when given: see GridModel::set_data).
    void set_data(const QList<QStringList>& rows, int empty_after = 0, int source_rows = 0);
    // Data rows from `first` on show the source's cells (see GridModel::set_source).
    void set_source(int first, std::shared_ptr<const GridRowSource> source);

    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    void setColumnCount(int columns);

    // Writes a cell (the row and column must exist).
    void set_text(int row, int col, const QString& text);
    // Text of a cell; empty when the cell holds nothing or does not exist.
    QString text(int row, int col) const;
    // The record a data row shows: fill_grid keeps the query's `id` of each
    // record, a screen filling rows by hand gives it with set_row_id. The
    // id is kept beside the cells, never read back from a cell's text; 0 for
    // a caption, empty or totals row.
    void set_row_id(int row, qlonglong id);
    qlonglong id_at(int row) const;
    // Writes a figure: the cell shows it in `format` (format_cell) and keeps
    // it exactly, so figure() gives back every digit, whatever the cell shows.
    void set_figure(int row, int col, const Decimal& figure, CellFormat format);
    // The exact figure of a cell written by set_figure or filled by
    // fill_grid in a figure column (Number, Amount, Plain; totals too); 0 for
    // any other cell. A figure is never read back from a cell's text.
    Decimal figure(int row, int col) const;

    // Per-cell colours; a cell without its own colour reads an invalid QColor
    // (the caption row's grey background is the grid's own).
    void set_fore_color(int row, int col, const QColor& color);
    void set_back_color(int row, int col, const QColor& color);
    QColor fore_color(int row, int col) const;
    QColor back_color(int row, int col) const;
    // Per-cell text alignment (Qt::AlignCenter centres a cell both ways);
    // a cell without its own reads 0 and shows the view's default.
    void set_alignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment alignment(int row, int col) const;
    // A column, or a cell, that holds codes: they stay text in a workbook.
    void set_code_column(int col);
    void set_code_cell(int row, int col);
    // Writes "Total" into the cell, red background with white text.
    void mark_total(int row, int col);

    // Makes a data row the current, selected row and scrolls it into view.
    void select_row(int row);
    // The current data row, or -1 when none is current.
    int current_data_row() const;
    // The current row (the caption row counts), or -1.
    int currentRow() const;
    // Makes a cell current.
    void setCurrentCell(int row, int col);

signals:
    // The Delete key on the current data row.
    void delete_pressed(int row);
    // A double-click on a data row.
    void double_clicked_row(int row);
    // Return or keypad Enter on the current data row.
    void enter_pressed(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GridModel* model_;
    QSet<int> narrowed_by_user_;  // columns whose width the user set by hand
};
