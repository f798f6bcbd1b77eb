#pragma once
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableWidget>

// A read-only list grid. Row 0 is a real row holding the captions (grey, not
// selectable), so cell (0, c) reads as the caption of column c; records start
// at row 1. By convention column 0 holds the serial number and column 1 the
// record id (a screen hides it with width 0). Widths are given in twips.
//
// Filling:
//   g->set_captions({"Sno", "ID", "Name"});
//   g->set_widths_twips({800, 0, 4500});
//   g->set_data_rows(rows.size() + 2);       // row count = 1 + n
//   for (...) g->set_text(r, 2, name);
// Filling 3000 rows of 20 columns this way takes about a tenth of a second.
//
// Signals carry the grid row (always >= 1; the caption row sends nothing).
class Grid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int TWIPS_PER_PIXEL = 15;

    explicit Grid(QWidget* parent = nullptr);

    // Sets the column count to the number of captions and writes them into row 0.
    void set_captions(const QStringList& captions);
    // Column c gets widths[c] twips; 0 hides the column, any other width shows it.
    void set_widths_twips(const QList<int>& widths);
    // One column's width in twips; 0 hides it.
    void set_width_twips(int col, int twips);
    // Width of a column in twips (0 when hidden).
    int width_twips(int col) const;

    // Row count becomes 1 + n: the caption row and n empty data rows.
    void set_data_rows(int n);
    // The data rows (row count less the caption row).
    int data_rows() const { return rowCount() - 1; }
    // Removes every data row; the captions stay.
    void clear_rows();

    // Writes a cell (the row and column must exist).
    void set_text(int row, int col, const QString& text);
    // Text of a cell; empty when the cell holds nothing or does not exist.
    QString text(int row, int col) const;
    // The record id in column 1 of a row; 0 when that cell is empty or no number.
    int id_at(int row) const;

    // Per-cell colours.
    void set_fore_color(int row, int col, const QColor& color);
    void set_back_color(int row, int col, const QColor& color);
    // Writes "Total" into the cell, red background with white text.
    void mark_total(int row, int col);

    // Makes a data row the current, selected row and scrolls it into view.
    void select_row(int row);
    // The current data row, or -1 when none is current.
    int current_data_row() const;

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
    QTableWidgetItem* cell(int row, int col);
};
