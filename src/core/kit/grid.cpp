#include "core/kit/grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QColor CAPTION_BACK(212, 208, 200);  // the grey of a fixed caption row

} // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);  // narrow columns keep their twip width
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setRowCount(1);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 1)
            emit double_clicked_row(row);
    });
}

void Grid::set_captions(const QStringList& captions)
{
    setColumnCount(captions.size());
    if (rowCount() < 1)
        setRowCount(1);
    for (int c = 0; c < captions.size(); ++c)
        set_text(0, c, captions[c]);
}

void Grid::set_widths_twips(const QList<int>& widths)
{
    for (int c = 0; c < widths.size() && c < columnCount(); ++c)
        set_width_twips(c, widths[c]);
}

void Grid::set_width_twips(int col, int twips)
{
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, qMax(1, twips / TWIPS_PER_PIXEL));
}

int Grid::width_twips(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col) * TWIPS_PER_PIXEL;
}

void Grid::set_data_rows(int n)
{
    setRowCount(1 + qMax(0, n));
}

void Grid::clear_rows()
{
    setRowCount(1);
}

QTableWidgetItem* Grid::cell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (row == 0)
            it->setBackground(CAPTION_BACK);
        setItem(row, col, it);
    }
    return it;
}

void Grid::set_text(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    cell(row, col)->setText(text);
}

QString Grid::text(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

int Grid::id_at(int row) const
{
    bool ok = false;
    const int id = text(row, 1).trimmed().toInt(&ok);
    return ok ? id : 0;
}

void Grid::set_fore_color(int row, int col, const QColor& color)
{
    if (row >= 0 && col >= 0 && row < rowCount() && col < columnCount())
        cell(row, col)->setForeground(color);
}

void Grid::set_back_color(int row, int col, const QColor& color)
{
    if (row >= 0 && col >= 0 && row < rowCount() && col < columnCount())
        cell(row, col)->setBackground(color);
}

void Grid::mark_total(int row, int col)
{
    set_text(row, col, QStringLiteral("Total"));
    set_back_color(row, col, Qt::red);
    set_fore_color(row, col, Qt::white);
}

void Grid::select_row(int row)
{
    if (row < 1 || row >= rowCount())
        return;
    int col = 0;
    while (col < columnCount() - 1 && isColumnHidden(col))
        ++col;
    setCurrentCell(row, col);
    selectRow(row);
    scrollToItem(item(row, col));
}

int Grid::current_data_row() const
{
    const int row = currentRow();
    return row >= 1 ? row : -1;
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        if (current_data_row() >= 1)
            emit delete_pressed(current_data_row());
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current_data_row() >= 1)
            emit enter_pressed(current_data_row());
        event->accept();
        return;
    default:
        QTableWidget::keyPressEvent(event);
    }
}
