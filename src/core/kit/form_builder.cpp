/*
 * Builds the named controls of screens and places them in grid layouts. FormBuilder keeps the next
 * free row of each form column in rows_; add, add_box, add_row_layout and add_row take the next
 * row of one column. add_below moves every column past the lowest row. Bands of captions over
 * boxes keep their own next free grid column per top row in band_columns_, apart from rows_.
 */
#include "core/kit/form_builder.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString access_key_caption(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        out += caption[i];
        if (caption[i] != '&')
            continue;
        // Example: "A & B" becomes "A && B", "Save&" becomes "Save&&", "&&x" is copied as it is,
        // and "&Save" keeps its single "&".
        if (i + 1 < caption.size() && caption[i + 1] == '&')
            out += caption[++i];
        else if (i + 1 == caption.size() || caption[i + 1].isSpace())
            out += '&';
    }
    return out;
}

QLabel* make_label(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

QLabel* make_title_band(const QString& name, const QString& caption, TitleBand look)
{
    QLabel* band = make_label(name, caption);
    band->setAlignment(Qt::AlignCenter);
    switch (look) {
    case TitleBand::Navy:
        band->setStyleSheet("QLabel { color: white; background-color: rgb(0, 0, 128); padding: 4px; "
                            "font-size: 14pt; font-weight: bold; }");
        break;
    case TitleBand::Steel:
        band->setStyleSheet("QLabel { color: white; background-color: rgb(0, 64, 128); font-size: 16pt; "
                            "padding: 4px; }");
        break;
    case TitleBand::NavyText:
        band->setStyleSheet("QLabel { font-size: 16pt; font-weight: bold; color: rgb(0, 0, 128); }");
        break;
    }
    return band;
}

QLineEdit* make_text_box(const QString& name, int max_length, int width, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name);
    if (max_length > 0)
        box->setMaxLength(max_length);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

QPushButton* make_button(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QPushButton(access_key_caption(caption), parent), name);
}

QHBoxLayout* button_bar(const QList<QPushButton*>& buttons, BarSide side)
{
    auto* bar = new QHBoxLayout;
    if (side == BarSide::Right)
        bar->addStretch(1);
    for (QPushButton* b : buttons)
        bar->addWidget(b);
    if (side == BarSide::Left)
        bar->addStretch(1);
    return bar;
}

QWidget* side_by_side(const QList<QWidget*>& controls)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controls) {
        if (c)
            layout->addWidget(c);
        else
            layout->addStretch(1);
    }
    return row;
}

QIcon standard_icon(const QWidget* control, QStyle::StandardPixmap which)
{
    const QStyle* style = control ? control->style() : QApplication::style();
    // Static and keyed by style and kind, so each style's picture is fetched once and kept for the
    // rest of the run; the table has no lock, so calls belong on one thread.
    static QHash<QPair<const QStyle*, int>, QIcon> kept;
    const QPair<const QStyle*, int> key(style, int(which));
    auto it = kept.constFind(key);
    if (it == kept.constEnd())
        it = kept.insert(key, style->standardIcon(which));
    return *it;
}

FormBuilder::FormBuilder(QWidget* panel) : layout_(new QGridLayout(panel)), panel_(panel) {}

// panel_ is the layout's parent widget; for a layout not yet set on a widget it is null and
// captions are made without a parent.
FormBuilder::FormBuilder(QGridLayout* layout) : layout_(layout), panel_(layout->parentWidget()) {}

int FormBuilder::rows(int column) const
{
    // A column never used, or a negative one, has no rows.
    return column >= 0 && column < rows_.size() ? rows_[column] : 0;
}

int FormBuilder::next_row(int column)
{
    // Example: a first add to column 1 grows rows_ to {0, 1} and returns row 0; the skipped column
    // 0 stays at 0 but widens width().
    if (rows_.size() <= column)
        rows_.resize(column + 1);
    return rows_[column]++;
}

int FormBuilder::lowest_row() const
{
    int lowest = 0;
    for (int r : rows_)
        lowest = qMax(lowest, r);
    return lowest;
}

int FormBuilder::width() const
{
    // Two grid columns per form column, at least two: with columns 0 and 1 used, a row below spans
    // 4.
    return qMax(2, int(rows_.size()) * 2);
}

QLabel* FormBuilder::add(const QString& caption, QWidget* box, int column, const QString& label_name)
{
    const int row = next_row(column);
    auto* label = new QLabel(caption, panel_);
    if (!label_name.isEmpty())
        label->setObjectName(label_name);
    layout_->addWidget(label, row, 2 * column);
    layout_->addWidget(box, row, 2 * column + 1);
    return label;
}

void FormBuilder::add_box(QWidget* box, int column)
{
    layout_->addWidget(box, next_row(column), 2 * column + 1);
}

void FormBuilder::add_below(QWidget* widget)
{
    // An empty builder gets one column so the row after the widget is recorded.
    if (rows_.isEmpty())
        rows_.resize(1);
    // Example: column 0 at row 3 and column 1 at row 1 put the widget on row 3 and move both
    // columns to row 4.
    const int row = lowest_row();
    layout_->addWidget(widget, row, 0, 1, width());
    for (int& r : rows_)
        r = row + 1;
}

void FormBuilder::add_below(QLayout* layout)
{
    if (rows_.isEmpty())
        rows_.resize(1);
    const int row = lowest_row();
    layout_->addLayout(layout, row, 0, 1, width());
    for (int& r : rows_)
        r = row + 1;
}

void FormBuilder::add_row_layout(QLayout* layout, int column)
{
    layout_->addLayout(layout, next_row(column), 2 * column, 1, 2);
}

QLabel* FormBuilder::add_row(const QString& caption, const QList<QWidget*>& controls)
{
    const int row = next_row(0);
    auto* label = new QLabel(caption, panel_);
    layout_->addWidget(label, row, 0);
    // Controls take grid columns 1, 2 and so on by position; a nullptr still uses up its column,
    // so the controls after it keep their places.
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i])
            layout_->addWidget(controls[i], row, 1 + i);
    return label;
}

void FormBuilder::add_beside(QWidget* control, QWidget* neighbour)
{
    int row = 0, column = 0, row_span = 1, column_span = 1;
    // Example: a neighbour in column 1 spanning two columns puts the control in column 3.
    layout_->getItemPosition(layout_->indexOf(neighbour), &row, &column, &row_span, &column_span);
    layout_->addWidget(control, row, column + column_span);
}

int FormBuilder::add_over(QWidget* caption, const QList<QWidget*>& boxes, QWidget* under, int top)
{
    // A reference into the map: a band not seen before starts at grid column 0, and the
    // assignments below advance it.
    int& next = band_columns_[top];
    const int first = next;
    if (boxes.isEmpty()) {
        // Alone, the control spans the caption row and the box row of its one column.
        if (caption)
            layout_->addWidget(caption, top, first, 2, 1);
        next = first + 1;
        return first;
    }
    const int span = int(boxes.size());
    if (caption)
        layout_->addWidget(caption, top, first, 1, span, Qt::AlignLeft | Qt::AlignBottom);
    for (int i = 0; i < span; ++i)
        layout_->addWidget(boxes[i], top + 1, first + i);
    if (under)
        layout_->addWidget(under, top + 2, first, 1, span, Qt::AlignLeft);
    next = first + span;
    return first;
}

void FormBuilder::close_bands()
{
    // columnCount() is one past the last used column, so the empty column after the bands takes
    // the stretch.
    layout_->setColumnStretch(layout_->columnCount(), 1);
}
