#include "core/print/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

// Reports are laid out at one resolution whatever they are painted on, so
// that the preview, the printer and a PDF break lines and pages alike.
constexpr int LAYOUT_DPI = 300;
constexpr double MM = LAYOUT_DPI / 25.4;
constexpr double MARGIN = 20 * MM;  // 2 cm on every side

QPaintDevice* layout_device()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int per_metre = qRound(LAYOUT_DPI / 0.0254);
        image.setDotsPerMeterX(per_metre);
        image.setDotsPerMeterY(per_metre);
        return image;
    }();
    return &device;
}

std::unique_ptr<QTextDocument> laid_out(const QString& html, double width)
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(layout_device());
    document->setDocumentMargin(0);
    document->setHtml(html);
    document->setTextWidth(width);
    return document;
}

double height_of(const std::unique_ptr<QTextDocument>& document)
{
    return document ? document->size().height() : 0;
}

// Draws the band [top, bottom) of a laid-out document with its top at `y`:
// what lies within [text_top, text_bottom) (by default the band itself), cut
// to the band.
void draw_band(QPainter& painter, const QTextDocument& document, double top, double bottom, double y,
               double text_top = -1, double text_bottom = -1)
{
    painter.save();
    painter.translate(0, y - top);
    // A hair below the band, so that the bottom border of its last row shows;
    // across, whatever is wider than the page still prints, as it would
    // without the cut into pages.
    const QRectF band(-MARGIN, top, document.textWidth() + 2 * MARGIN, bottom - top + 2);
    painter.setClipRect(band);
    // Only the rows and lines inside the band are drawn at all (a PDF keeps
    // the text of whatever is drawn, clipped or not).
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = text_top < 0 ? band.adjusted(0, 1, 0, -3)
                                : QRectF(band.left(), text_top, band.width(), text_bottom - text_top);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

QStringList declared_copies(const QString& html)
{
    static const QRegularExpression declaration("<!--\\s*copies\\s*:(.*?)-->",
                                                QRegularExpression::CaseInsensitiveOption);
    const auto m = declaration.match(html);
    QStringList copies;
    if (m.hasMatch())
        for (const QString& copy : m.captured(1).split('|'))
            if (!copy.trimmed().isEmpty())
                copies << copy.trimmed();
    return copies;
}

} // namespace

ReportPages::ReportPages(const QString& html)
{
    static const QRegularExpression across("<!--\\s*page\\s*:\\s*landscape\\s*-->",
                                           QRegularExpression::CaseInsensitiveOption);
    landscape_ = across.match(html).hasMatch();
    copies_ = declared_copies(html);
    width_ = (landscape_ ? 297 : 210) * MM - 2 * MARGIN;
    height_ = (landscape_ ? 210 : 297) * MM - 2 * MARGIN;

    // The lines table: the table whose rows hold a <thead>.
    const int thead = html.indexOf(QRegularExpression("<thead\\b", QRegularExpression::CaseInsensitiveOption));
    const int start = thead < 0 ? -1 : html.lastIndexOf(QRegularExpression("<table\\b", QRegularExpression::CaseInsensitiveOption), thead);
    const int close = start < 0 ? -1 : html.indexOf(QRegularExpression("</table\\s*>", QRegularExpression::CaseInsensitiveOption), thead);
    if (close < 0)
        lay_out_whole(html);
    else
        lay_out_table(html, start, html.indexOf('>', close) + 1);
}

ReportPages::~ReportPages() = default;

void ReportPages::lay_out_whole(const QString& html)
{
    whole_ = laid_out(html, width_);
    whole_->setPageSize(QSizeF(width_, height_));
    for (int i = 0; i < std::max(1, whole_->pageCount()); ++i) {
        Page page;
        page.slice = i * height_;
        pages_.push_back(page);
    }
}

void ReportPages::lay_out_table(const QString& html, int table_start, int table_end)
{
    // Each part is a document of its own with the page's <head> (its styles).
    static const QRegularExpression body_open("<body\\b[^>]*>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression body_close("</body\\s*>", QRegularExpression::CaseInsensitiveOption);
    const auto open = body_open.match(html);
    const int body_start = open.hasMatch() && open.capturedStart() < table_start ? open.capturedEnd() : 0;
    const QString prefix = html.left(body_start);
    int body_end = html.indexOf(body_close, table_end);
    if (body_end < 0)
        body_end = html.size();
    const QString suffix = "</body></html>";
    const QString head = html.mid(body_start, table_start - body_start);
    const QString table = html.mid(table_start, table_end - table_start);
    const QString tail = html.mid(table_end, body_end - table_end);
    if (!head.trimmed().isEmpty())
        head_ = laid_out(prefix + head + suffix, width_);
    table_ = laid_out(prefix + table + suffix, width_);
    if (!tail.trimmed().isEmpty())
        tail_ = laid_out(prefix + tail + suffix, width_);

    QTextTable* lines = nullptr;
    for (QTextFrame* frame : table_->rootFrame()->childFrames())
        if ((lines = qobject_cast<QTextTable*>(frame)))
            break;
    if (!lines || lines->rows() == 0) {
        head_.reset();
        table_.reset();
        tail_.reset();
        lay_out_whole(html);
        return;
    }

    // The rows as the template writes them: which are header rows, which keep
    // with the row before.
    static const QRegularExpression row_tag("<tr\\b([^>]*)>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keep_class("class\\s*=\\s*\"[^\"]*\\bkeep\\b", QRegularExpression::CaseInsensitiveOption);
    const int thead_end = table.indexOf(QRegularExpression("</thead\\s*>", QRegularExpression::CaseInsensitiveOption));
    std::vector<bool> keep;
    header_rows_ = 0;
    for (auto it = row_tag.globalMatch(table); it.hasNext();) {
        const auto m = it.next();
        if (thead_end >= 0 && m.capturedStart() < thead_end)
            ++header_rows_;
        keep.push_back(keep_class.match(m.captured(1)).hasMatch());
    }
    const int rows = lines->rows();
    if (int(keep.size()) != rows) {
        keep.assign(rows, false);
        header_rows_ = std::min(lines->format().headerRowCount(), rows);
    }

    // Where each row begins: halfway between the text of the row before it
    // and its own, on the border line between them.
    QAbstractTextDocumentLayout* layout = table_->documentLayout();
    const QRectF frame = layout->frameBoundingRect(lines);
    std::vector<double>& text_top = text_top_;
    std::vector<double>& text_bottom = text_bottom_;
    text_top.assign(rows, frame.bottom());
    text_bottom.assign(rows, frame.top());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < lines->columns(); ++c) {
            const QTextTableCell cell = lines->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const int last_row = r + cell.rowSpan() - 1;
            text_top[r] = std::min(text_top[r], layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            text_bottom[last_row] =
                std::max(text_bottom[last_row], layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
    row_top_.resize(rows + 1);
    row_top_[0] = frame.top();
    for (int r = 1; r < rows; ++r)
        row_top_[r] = std::max(row_top_[r - 1], (std::max(text_bottom[r - 1], row_top_[r - 1]) + text_top[r]) / 2);
    row_top_[rows] = frame.bottom();

    // Groups of body rows that print on one page.
    std::vector<std::pair<int, int>> groups;
    for (int r = header_rows_; r < rows; ++r) {
        if (groups.empty() || !keep[r])
            groups.push_back({r, r + 1});
        else
            groups.back().second = r + 1;
    }

    const double header = row_top_[header_rows_] - row_top_[0];
    const double tail_height = height_of(tail_);
    auto band = [this](const std::pair<int, int>& g) { return row_top_[g.second] - row_top_[g.first]; };
    const int last_together = std::max(0, int(groups.size()) - 2);
    double together = tail_height;
    for (int i = last_together; i < int(groups.size()); ++i)
        together += band(groups[i]);

    Page page;
    page.head = true;
    page.first_row = page.end_row = header_rows_;
    double y = height_of(head_);
    bool rows_on_page = false;
    auto fits = [&](double more) { return y + more <= height_ + 0.5; };
    auto next_page = [&] {
        pages_.push_back(page);
        page = Page();
        page.first_row = page.end_row = pages_.back().end_row;
        y = 0;
        rows_on_page = false;
    };
    for (int i = 0; i < int(groups.size()); ++i) {
        const double above_rows = rows_on_page ? 0 : header;
        const double one = band(groups[i]);
        // The last lines go with the totals to a page of their own when they
        // do not fit with them here and do fit on a page; else line by line.
        const bool with_totals = i == last_together && header + together <= height_ + 0.5;
        if (y > 0.5 && !fits(above_rows + (with_totals ? together : one)))
            next_page();
        if (!rows_on_page)
            y += header;
        y += band(groups[i]);
        page.end_row = groups[i].second;
        rows_on_page = true;
    }
    if (tail_ && !fits(tail_height) && y > 0.5)
        next_page();
    page.tail = true;
    pages_.push_back(page);
}

void ReportPages::paint_page(QPainter& painter, const Page& page, const QString& copy) const
{
    if (!copy.isEmpty()) {
        QFont font(QFont(), layout_device());
        font.setPointSizeF(8);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(MARGIN, MARGIN / 3, width_, MARGIN / 2), Qt::AlignRight | Qt::AlignVCenter, copy);
    }
    painter.save();
    painter.translate(MARGIN, MARGIN);
    if (whole_) {
        draw_band(painter, *whole_, page.slice, page.slice + height_, 0);
        painter.restore();
        return;
    }
    double y = 0;
    if (page.head && head_) {
        draw_band(painter, *head_, 0, height_of(head_), y);
        y += height_of(head_);
    }
    if (page.end_row > page.first_row) {
        const double header = row_top_[header_rows_] - row_top_[0];
        if (header > 0)
            draw_band(painter, *table_, row_top_[0], row_top_[header_rows_], y, text_top_[0],
                      text_bottom_[header_rows_ - 1]);
        y += header;
        draw_band(painter, *table_, row_top_[page.first_row], row_top_[page.end_row], y, text_top_[page.first_row],
                  text_bottom_[page.end_row - 1]);
        y += row_top_[page.end_row] - row_top_[page.first_row];
    }
    if (page.tail && tail_)
        draw_band(painter, *tail_, 0, height_of(tail_), y);
    painter.restore();
}

void ReportPages::paint(QPagedPaintDevice* device) const
{
    QPainter painter(device);
    // From the paper's corner, in layout units.
    const QRect paintable = device->pageLayout().paintRectPixels(device->logicalDpiX());
    painter.translate(-paintable.topLeft());
    const double scale = double(device->logicalDpiX()) / LAYOUT_DPI;
    painter.scale(scale, scale);
    const QStringList copies = copies_.isEmpty() ? QStringList{QString()} : copies_;
    bool first = true;
    for (const QString& copy : copies)
        for (const Page& page : pages_) {
            if (!first)
                device->newPage();
            first = false;
            paint_page(painter, page, copy);
        }
}
