#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QToolTip>
#include <QVarLengthArray>

#include <cmath>
#include <optional>

namespace {

const QColor CAPTION_BACK(212, 208, 200);  // the grey of a fixed caption row

// A number (an optional sign, digit-group commas, one point) or a date.
bool is_figure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral(
        R"(^\s*([-+]?([0-9][0-9,]*(\.[0-9]*)?|\.[0-9]+)%?|[0-9]{1,2}/[0-9]{1,2}/[0-9]{4})\s*$)"));
    return figure.match(text).hasMatch();
}

// Paints a cell with its own background in its own colours on a selected
// row too: the selection's highlight would hide it (white text on red under
// the highlight colour). The other cells of the row show the highlight.
//
// A cell is text on a background, so it is painted straight: the style's
// item painting measures and lays out the text of every cell twice, which is
// most of the time a list takes to paint. The current cell keeps the style's
// painting for its focus frame.
class OwnColoursDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant own_back = index.data(Qt::BackgroundRole);
        QStyleOptionViewItem own(option);
        if (own_back.isValid())
            own.state &= ~QStyle::State_Selected;
        if (own.state & QStyle::State_HasFocus) {
            QStyledItemDelegate::paint(painter, own, index);
            return;
        }
        const bool selected = own.state & QStyle::State_Selected;
        QPalette::ColorGroup group = own.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(own.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (selected)
            painter->fillRect(own.rect, own.palette.brush(group, QPalette::Highlight));
        else if (own_back.isValid())
            painter->fillRect(own.rect, qvariant_cast<QBrush>(own_back));

        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        if (text.contains(QLatin1Char('\n'))) {  // lines under each other: the style lays them out
            QStyledItemDelegate::paint(painter, own, index);
            return;
        }
        const QVariant own_fore = index.data(Qt::ForegroundRole);
        const QColor pen = selected             ? own.palette.color(group, QPalette::HighlightedText)
                           : own_fore.isValid() ? qvariant_cast<QBrush>(own_fore).color()
                                                : own.palette.color(group, QPalette::Text);
        const QVariant own_align = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment alignment =
            own_align.isValid() ? Qt::Alignment(own_align.toInt()) : own.displayAlignment;
        // Placed where the style places it: inside the style's margin, the
        // line's top in whole pixels, across as a laid-out line is (to a
        // fraction of a pixel); the cell clips what does not fit.
        const QWidget* view = own.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect box = own.rect.adjusted(margin, 0, -margin, 0);
        // Only a line placed by its right end or its middle is measured: laying
        // out the text is most of a cell's cost, and drawing lays it out again.
        const QFontMetricsF metrics(own.font);
        const Qt::Alignment across = QStyle::visualAlignment(own.direction, alignment) & Qt::AlignHorizontal_Mask;
        // A text that cannot fit is cut (see elided).
        const QString shown =
            may_not_fit(metrics, own.font, text, box.width()) ? elided(metrics, text, box.width()) : text;
        const bool measured = across & (Qt::AlignRight | Qt::AlignHCenter);
        const qreal width = measured ? metrics.horizontalAdvance(shown) : 0;
        const int top = QStyle::alignedRect(own.direction, alignment, QSizeF(width, metrics.height()).toSize(), box).top();
        qreal left = box.left();
        if (across & Qt::AlignRight)
            left += box.width() - width;
        else if (across & Qt::AlignHCenter)
            left += (box.width() - width) / 2;
        painter->save();
        painter->setClipRect(own.rect);
        painter->setFont(own.font);
        painter->setPen(pen);
        painter->drawText(QPointF(left, top + metrics.ascent()), shown);
        painter->restore();
    }

    // The whole text of a cell that is cut, shown as its tooltip; nothing over a cell that shows it all.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::ToolTipRole).toString();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room = option.rect.width() - 2 * margin;
        if (!text.isEmpty() && !text.contains(QLatin1Char('\n')) &&
            may_not_fit(QFontMetricsF(option.font), option.font, text, room) &&
            elided(QFontMetricsF(option.font), text, room) != text) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }

private:
    // Whether the text may be wider than the room: only a text that could be
    // is measured. Every character as wide as the font's widest surely fits;
    // else the characters' own widths (read from the font, not laid out) with
    // a tenth and a pixel to spare for kerning. A character the font lacks
    // (drawn from another font), or spacing set on the font, has the text measured.
    bool may_not_fit(const QFontMetricsF& metrics, const QFont& font, const QString& text, int room) const
    {
        if (text.size() * metrics.maxWidth() <= room)
            return false;
        if (font.letterSpacing() != 0 || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
            return true;
        if (!raw_font_ || !(*raw_font_ == font)) {
            raw_font_ = font;
            raw_ = QRawFont::fromFont(font);
        }
        const int n = int(text.size());
        QVarLengthArray<quint32, 128> glyphs(n);
        int count = n;
        if (!raw_.isValid() || !raw_.glyphIndexesForChars(text.constData(), n, glyphs.data(), &count))
            return true;
        QVarLengthArray<QPointF, 128> advances(count);
        if (!raw_.advancesForGlyphIndexes(glyphs.data(), advances.data(), count))
            return true;
        qreal width = 0;
        for (int i = 0; i < count; ++i) {
            if (glyphs[i] == 0)
                return true;
            width += advances[i].x();
        }
        return width * 1.1 + 1 > room;
    }
    // A text that cannot fit: a figure shows "###" across its cell, as a
    // spreadsheet does, since a figure cut short reads as another figure; any
    // other text ends in "…". Either way the whole text is the cell's tooltip.
    static QString elided(const QFontMetricsF& metrics, const QString& text, int room)
    {
        if (metrics.horizontalAdvance(text) <= room)
            return text;
        if (!is_figure(text))
            return metrics.elidedText(text, Qt::ElideRight, room);
        const qreal hash = metrics.horizontalAdvance(QLatin1Char('#'));
        const int count = hash > 0 ? std::max(1, static_cast<int>(room / hash)) : 1;
        return QString(count, QLatin1Char('#'));
    }

    mutable std::optional<QFont> raw_font_;
    mutable QRawFont raw_;
};

} // namespace

// ---------------------------------------------------------------- model

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

bool GridModel::inside(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rows_.size() && col < columns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    if (!inside(row, col))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return from_source(row) ? source_->cell(row - source_first_, col) : rows_[row].value(col);
    case Qt::ForegroundRole: {
        const auto it = fore_.constFind(key(row, col));
        return it == fore_.constEnd() ? QVariant() : QVariant(*it);
    }
    case Qt::BackgroundRole: {
        const auto it = back_.constFind(key(row, col));
        if (it != back_.constEnd())
            return *it;
        return row < caption_rows_ ? QVariant(CAPTION_BACK) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        const auto it = align_.constFind(key(row, col));
        return it == align_.constEnd() ? QVariant() : QVariant(int(*it));
    }
    case Qt::ToolTipRole:  // the whole text of a cell too narrow for it (the delegate shows it only then)
        return data(index, Qt::DisplayRole);
    case CodeRole:
        return row >= caption_rows_ && (code_columns_.contains(col) || code_cells_.contains(key(row, col)));
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return index.row() < caption_rows_ ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::set_caption_rows(int n)
{
    caption_rows_ = qMax(1, n);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::set_size(int rows, int columns)
{
    rows = qMax(1, rows);
    columns = qMax(0, columns);
    const int now = int(rows_.size());
    if (rows == now && columns == columns_)
        return;
    // One reset, never a signal per row or column: a view of cells a screen
    // reader has read holds a persistent index per cell, and removing rows
    // under thousands of them takes minutes; a reset lets them go at once.
    // The view keeps the widths, heights and hidden state of the columns and
    // rows that stay.
    beginResetModel();
    if (columns < columns_) {
        for (QStringList& cells : rows_)
            if (cells.size() > columns)
                cells.erase(cells.begin() + columns, cells.end());
        for (auto* colours : {&fore_, &back_})
            colours->removeIf([columns](const auto& it) { return int(it.key() & 0xffffffffu) >= columns; });
        align_.removeIf([columns](const auto& it) { return int(it.key() & 0xffffffffu) >= columns; });
        figures_.removeIf([columns](const auto& it) { return int(it.key() & 0xffffffffu) >= columns; });
    }
    columns_ = columns;
    if (rows < now) {
        // Rows that come back later start empty, not with the source's cells.
        source_.reset();
        for (auto* colours : {&fore_, &back_})
            colours->removeIf([rows](const auto& it) { return int(it.key() >> 32) >= rows; });
        align_.removeIf([rows](const auto& it) { return int(it.key() >> 32) >= rows; });
        figures_.removeIf([rows](const auto& it) { return int(it.key() >> 32) >= rows; });
        ids_.removeIf([rows](const auto& it) { return it.key() >= rows; });
    }
    rows_.resize(rows);
    endResetModel();
}

bool GridModel::from_source(int row) const
{
    return source_ && row >= source_first_ && row - source_first_ < source_->count() && rows_[row].isEmpty();
}

void GridModel::take_row_from_source(int row)
{
    QStringList cells;
    cells.reserve(columns_);
    for (int c = 0; c < columns_; ++c) {
        cells << source_->cell(row - source_first_, c);
        if (const std::optional<Decimal> f = source_->figure(row - source_first_, c))
            figures_.insert(key(row, c), *f);
    }
    if (const qlonglong id = source_->id(row - source_first_); id != 0 && !ids_.contains(row))
        ids_.insert(row, id);
    rows_[row] = cells;
}

void GridModel::set_source(int first, std::shared_ptr<const GridRowSource> source)
{
    source_ = std::move(source);
    source_first_ = first;
    if (source_ && source_->count() > 0 && columns_ > 0) {
        const int last = qMin(int(rows_.size()) - 1, first + source_->count() - 1);
        if (last >= first)
            emit dataChanged(index(first, 0), index(last, columns_ - 1), {Qt::DisplayRole});
    }
}

void GridModel::set_text(int row, int col, const QString& text)
{
    if (!inside(row, col))
        return;
    if (from_source(row))
        take_row_from_source(row);
    QStringList& cells = rows_[row];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
    figures_.remove(key(row, col));
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

QString GridModel::text(int row, int col) const
{
    if (!inside(row, col))
        return {};
    return from_source(row) ? source_->cell(row - source_first_, col) : rows_[row].value(col);
}

void GridModel::set_row_id(int row, qlonglong id)
{
    if (row < 0 || row >= rows_.size())
        return;
    if (id == 0)
        ids_.remove(row);
    else
        ids_.insert(row, id);
}

qlonglong GridModel::row_id(int row) const
{
    if (row < caption_rows_ || row >= rows_.size())
        return 0;
    if (const auto it = ids_.constFind(row); it != ids_.constEnd())
        return *it;
    if (source_ && row >= source_first_ && row - source_first_ < source_->count())
        return source_->id(row - source_first_);
    return 0;
}

void GridModel::set_figure(int row, int col, const Decimal& figure, const QString& text)
{
    if (!inside(row, col))
        return;
    set_text(row, col, text);
    figures_.insert(key(row, col), figure);
}

std::optional<Decimal> GridModel::figure(int row, int col) const
{
    if (!inside(row, col))
        return std::nullopt;
    if (const auto it = figures_.constFind(key(row, col)); it != figures_.constEnd())
        return *it;
    if (from_source(row))
        return source_->figure(row - source_first_, col);
    return std::nullopt;
}

void GridModel::set_fore_color(int row, int col, const QColor& color)
{
    if (!inside(row, col))
        return;
    fore_.insert(key(row, col), color);
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::ForegroundRole});
}

void GridModel::set_back_color(int row, int col, const QColor& color)
{
    if (!inside(row, col))
        return;
    back_.insert(key(row, col), color);
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::BackgroundRole});
}

void GridModel::set_code_column(int col)
{
    code_columns_.insert(col);
}

void GridModel::set_code_cell(int row, int col)
{
    code_cells_.insert(key(row, col));
}

void GridModel::set_alignment(int row, int col, Qt::Alignment alignment)
{
    if (!inside(row, col))
        return;
    align_.insert(key(row, col), alignment);
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::TextAlignmentRole});
}

Qt::Alignment GridModel::alignment(int row, int col) const
{
    return align_.value(key(row, col));
}

QColor GridModel::fore_color(int row, int col) const
{
    return fore_.value(key(row, col));
}

QColor GridModel::back_color(int row, int col) const
{
    return back_.value(key(row, col));
}

void GridModel::clear_cells()
{
    source_.reset();
    for (QStringList& cells : rows_)
        cells.clear();
    fore_.clear();
    back_.clear();
    align_.clear();
    code_columns_.clear();
    code_cells_.clear();
    ids_.clear();
    figures_.clear();
    if (!rows_.isEmpty() && columns_ > 0)
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columns_ - 1));
}

void GridModel::set_data(const QList<QStringList>& rows, int empty_after, int source_rows)
{
    source_.reset();
    source_rows = qMax(0, source_rows);
    set_size(1 + source_rows + int(rows.size()) + qMax(0, empty_after), columns_);
    for (int r = 1; r <= source_rows; ++r)
        if (!rows_[r].isEmpty())
            rows_[r].clear();
    for (int i = 0; i < rows.size(); ++i)
        rows_[1 + source_rows + i] = rows[i].size() > columns_ ? rows[i].mid(0, columns_) : rows[i];
    for (int r = 1 + source_rows + int(rows.size()); r < rows_.size(); ++r)
        rows_[r].clear();
    fore_.removeIf([](const auto& it) { return (it.key() >> 32) != 0; });
    back_.removeIf([](const auto& it) { return (it.key() >> 32) != 0; });
    align_.removeIf([](const auto& it) { return (it.key() >> 32) != 0; });
    figures_.removeIf([](const auto& it) { return (it.key() >> 32) != 0; });
    ids_.clear();
    if (rows_.size() > 1 && columns_ > 0)
        emit dataChanged(index(1, 0), index(int(rows_.size()) - 1, columns_ - 1));
}

// ---------------------------------------------------------------- grid

Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this))
{
    setModel(model_);
    setItemDelegate(new OwnColoursDelegate(this));
    model_->set_size(1, 0);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);  // narrow columns keep their twip width
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    // The style's own painting (the current cell) never cuts a figure to "1…";
    // the delegate ends a text that cannot fit in "…".
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A change of the row or column count lays the view out later, and that
    // layout, when it runs as the grid paints, asks for a second paint of
    // every cell. It is done at once instead, so a grid refilled while it
    // shows paints its cells once.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { executeDelayedItemsLayout(); });
    // A column the user drags narrower (or wider) by its heading, where a
    // grid shows its heading, keeps the width given: the program widens only
    // the columns it sized itself.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        if (horizontalHeader()->isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton))
            narrowed_by_user_.insert(col);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.row() >= model_->caption_rows())
            emit double_clicked_row(index.row());
    });
}

void Grid::set_captions(const QStringList& captions)
{
    setColumnCount(captions.size());
    for (int c = 0; c < captions.size(); ++c)
        set_text(0, c, captions[c]);
}

void Grid::set_caption_rows(int n)
{
    model_->set_caption_rows(n);
}

void Grid::setColumnCount(int columns)
{
    model_->set_size(rowCount(), columns);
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

void Grid::widen_to_texts(int col)
{
    if (isColumnHidden(col))
        return;
    const QFontMetricsF metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    qreal widest = 0;
    for (int r = 0; r < rowCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(text(r, col)));
    const int needed = static_cast<int>(std::ceil(widest)) + 2 * margin + 1;
    if (needed > columnWidth(col))
        setColumnWidth(col, needed);
}

void Grid::fit_figure(int col, const QString& text)
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col) || narrowed_by_user_.contains(col) ||
        text.isEmpty())
        return;
    // Cheap first: a text as wide as the font's widest characters fits.
    const QFontMetricsF metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = columnWidth(col) - 2 * margin;
    if (text.size() * metrics.maxWidth() <= room || !is_figure(text))
        return;
    // As the delegate measures it, with a pixel to spare.
    const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin + 1;
    if (needed > columnWidth(col))
        setColumnWidth(col, needed);
}

void Grid::set_data_rows(int n)
{
    model_->set_size(1 + qMax(0, n), columnCount());
}

void Grid::clear_rows()
{
    model_->set_size(1, columnCount());
}

void Grid::clear_cells()
{
    model_->clear_cells();
}

void Grid::set_data(const QList<QStringList>& rows, int empty_after, int source_rows)
{
    model_->set_data(rows, empty_after, source_rows);
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            fit_figure(c, row[c]);
}

void Grid::set_source(int first, std::shared_ptr<const GridRowSource> source)
{
    model_->set_source(first, std::move(source));
}

void Grid::set_text(int row, int col, const QString& text)
{
    model_->set_text(row, col, text);
    if (row >= model_->caption_rows())
        fit_figure(col, text);
}

QString Grid::text(int row, int col) const
{
    return model_->text(row, col);
}

void Grid::set_row_id(int row, qlonglong id)
{
    model_->set_row_id(row, id);
}

qlonglong Grid::id_at(int row) const
{
    return model_->row_id(row);
}

void Grid::set_figure(int row, int col, const Decimal& figure, CellFormat format)
{
    model_->set_figure(row, col, figure, format_cell(figure.text(), format));
    if (row >= model_->caption_rows())
        fit_figure(col, model_->text(row, col));
}

Decimal Grid::figure(int row, int col) const
{
    return model_->figure(row, col).value_or(Decimal());
}

void Grid::set_fore_color(int row, int col, const QColor& color)
{
    model_->set_fore_color(row, col, color);
}

void Grid::set_back_color(int row, int col, const QColor& color)
{
    model_->set_back_color(row, col, color);
}

QColor Grid::fore_color(int row, int col) const
{
    return model_->fore_color(row, col);
}

QColor Grid::back_color(int row, int col) const
{
    return model_->back_color(row, col);
}

void Grid::set_code_column(int col)
{
    model_->set_code_column(col);
}

void Grid::set_code_cell(int row, int col)
{
    model_->set_code_cell(row, col);
}

void Grid::set_alignment(int row, int col, Qt::Alignment alignment)
{
    model_->set_alignment(row, col, alignment);
}

Qt::Alignment Grid::alignment(int row, int col) const
{
    return model_->alignment(row, col);
}

void Grid::mark_total(int row, int col)
{
    set_text(row, col, QStringLiteral("Total"));
    set_back_color(row, col, Qt::red);
    set_fore_color(row, col, Qt::white);
}

void Grid::select_row(int row)
{
    if (row < model_->caption_rows() || row >= rowCount())
        return;
    int col = 0;
    while (col < columnCount() - 1 && isColumnHidden(col))
        ++col;
    const QModelIndex at = model_->index(row, col);
    setCurrentIndex(at);
    selectRow(row);
    scrollTo(at);
}

int Grid::current_data_row() const
{
    const int row = currentRow();
    return row >= model_->caption_rows() ? row : -1;
}

int Grid::currentRow() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() : -1;
}

void Grid::setCurrentCell(int row, int col)
{
    setCurrentIndex(model_->index(row, col));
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
        QTableView::keyPressEvent(event);
    }
}
