#include "core/print/report_pages.h"

#include "core/print/pdf_text_layer.h"
#include "core/print/report_rows.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextBlock>
#include <QTextFrame>
#include <QHash>
#include <QTextLayout>
#include <QTextTable>

#include <functional>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int LAYOUT_DPI = REPORT_LAYOUT_DPI;
constexpr double MM = LAYOUT_DPI / 25.4;
constexpr double MARGIN = 20 * MM;  // 2 cm on every side

QPaintDevice* layout_device()
{
    return report_layout_device();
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

// Glyphs of many set lines gathered font by font, to be drawn in one call
// per font, each where its line's own drawing puts it.
class GlyphBatch {
public:
    // The glyphs of `layout` as layout.draw(painter, at) places them.
    void add(const QTextLayout& layout, const QPointF& at)
    {
        const QPointF origin = at + layout.position();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            // A run with a mark or direction of its own stays a run of its own.
            const bool own = run.flags() != QGlyphRun::GlyphRunFlags();
            auto same = own ? runs_.end() : std::find_if(runs_.begin(), runs_.end(), [&](const Run& g) {
                return !g.own && g.font == run.rawFont();
            });
            if (same == runs_.end()) {
                runs_.push_back({run.rawFont(), run.flags(), own, {}, {}});
                same = runs_.end() - 1;
            }
            same->glyphs += run.glyphIndexes();
            for (const QPointF& p : run.positions())
                same->positions << p + origin;
        }
    }
    void draw(QPainter& painter) const
    {
        for (const Run& gathered : runs_) {
            QGlyphRun run;
            run.setRawFont(gathered.font);
            run.setFlags(gathered.flags);
            run.setGlyphIndexes(gathered.glyphs);
            run.setPositions(gathered.positions);
            painter.drawGlyphRun(QPointF(), run);
        }
    }

private:
    struct Run {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        bool own;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs_;
};

// The plain text of the declaration `name` (<!-- name: text -->), its tags
// and entities read as HTML; empty when there is none.
QString declared_text(const QString& html, const QString& name)
{
    const QRegularExpression declaration("<!--\\s*" + name + "\\s*:(.*?)-->",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = declaration.match(html);
    if (!m.hasMatch())
        return {};
    return QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().replace(QChar::Nbsp, ' ').trimmed();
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
    static const QRegularExpression numbered("<!--\\s*page\\s+numbers\\s*-->", QRegularExpression::CaseInsensitiveOption);
    landscape_ = across.match(html).hasMatch();
    copies_ = declared_copies(html);
    continued_ = declared_text(html, "continued");
    numbered_ = numbered.match(html).hasMatch();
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

// A table row drawn from its own cells' text over the borders of a laid-out
// row of the same shape.
struct ReportPages::PlainRow {
    std::vector<std::shared_ptr<QTextLayout>> cells;  // null for an empty cell
    std::vector<QPointF> origin;                      // where each cell's text is drawn, in table_
    // The borders and grounds of the laid-out row it is drawn over, shared
    // by the rows drawn over that row; null when they are drawn from table_.
    std::shared_ptr<const RunBorders> fills;
};

// The body rows of a lines table, and what is known of its plain rows.
struct LinesTable {
    QString before, after;  // the table's HTML around its body rows
    std::vector<BodyRow> body;
    // Plain rows of one shape with the same cells empty are of one kind.
    std::vector<int> kind;      // of each row; -1 for a row not plain
    std::vector<int> kind_row;  // the first row of each kind
    std::vector<std::vector<CellStyle>> styles;                  // of each kind's cells
    // Each plain cell on one line; cells of one column and kind with the same text share one.
    std::vector<std::vector<std::shared_ptr<QTextLayout>>> set;
    std::vector<std::vector<double>> min_width, max_width;       // of each plain cell
    int rows() const { return int(body.size()); }
};

namespace {

// The body rows of `table`, whose rows begin at `row_start`, each as written;
// none for a table with a table inside.
void split_body_rows(LinesTable& lines, const QString& table, const std::vector<int>& row_start, int header_rows)
{
    static const QRegularExpression table_tag("<table\\b", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rows_end("</tbody\\s*>|</table\\s*>", QRegularExpression::CaseInsensitiveOption);
    if (table.indexOf(table_tag, 1) >= 0 || int(row_start.size()) <= header_rows)
        return;
    const int end = int(table.indexOf(rows_end, row_start.back()));
    if (end < 0)
        return;
    lines.before = table.left(row_start[header_rows]);
    lines.after = table.mid(end);
    for (int i = header_rows; i < int(row_start.size()); ++i) {
        const int next = i + 1 < int(row_start.size()) ? row_start[i + 1] : end;
        lines.body.push_back(body_row(table.mid(row_start[i], next - row_start[i])));
    }
    QHash<QString, int> kind_of;
    lines.kind.assign(lines.rows(), -1);
    for (int i = 0; i < lines.rows(); ++i) {
        if (!lines.body[i].plain)
            continue;
        QString key = lines.body[i].shape;
        for (const QString& text : lines.body[i].texts)
            key += text.isEmpty() ? '0' : '1';
        auto it = kind_of.find(key);
        if (it == kind_of.end()) {
            it = kind_of.insert(key, int(lines.kind_row.size()));
            lines.kind_row.push_back(i);
        }
        lines.kind[i] = *it;
    }
}

// Each plain cell set on one line in the style of its kind's first row, as
// `sample` (a table of the header rows and those rows) sets it; no row is
// plain when a style cannot be read.
void set_plain_cells(LinesTable& lines, QTextDocument& sample, int header_rows)
{
    QTextTable* table = first_table(sample);
    if (table && table->rows() == header_rows + int(lines.kind_row.size()))
        for (int k = 0; k < int(lines.kind_row.size()); ++k) {
            const QStringList& texts = lines.body[lines.kind_row[k]].texts;
            lines.styles.push_back(cell_styles(sample, table, header_rows + k, texts, false));
            if (lines.styles.back().empty()) {
                lines.styles.clear();
                break;
            }
        }
    if (lines.styles.empty()) {
        std::fill(lines.kind.begin(), lines.kind.end(), -1);
        return;
    }
    lines.set.resize(lines.rows());
    QHash<QString, std::shared_ptr<QTextLayout>> set_before;
    lines.min_width.resize(lines.rows());
    lines.max_width.resize(lines.rows());
    for (int i = 0; i < lines.rows(); ++i) {
        if (lines.kind[i] < 0)
            continue;
        const std::vector<CellStyle>& style = lines.styles[lines.kind[i]];
        const QStringList& texts = lines.body[i].texts;
        for (int c = 0; c < texts.size(); ++c) {
            if (texts[c].isEmpty()) {
                lines.set[i].emplace_back();
                lines.min_width[i].push_back(0);
                lines.max_width[i].push_back(0);
                continue;
            }
            std::shared_ptr<QTextLayout>& same = set_before[QString("%1:%2:").arg(lines.kind[i]).arg(c) + texts[c]];
            if (!same)
                same = set_line(shown(texts[c], style[c]), style[c], 1e6);
            lines.set[i].push_back(same);
            const QTextLayout& set = *same;
            lines.min_width[i].push_back(set.minimumWidth());
            lines.max_width[i].push_back(set.maximumWidth());
            // A letter from another font can make the line taller than its kind's.
            if (set.lineAt(0).height() != style[c].line_height || set.lineAt(0).ascent() != style[c].ascent)
                lines.kind[i] = -1;
        }
        if (lines.kind[i] < 0)
            lines.set[i].clear();
    }
}

// The rows to lay out first: every row not plain, the last, and the rows that
// set each column's widths: its longest word and its longest line (among the
// rows before each row not plain too, as a cell across columns shares out its
// width in row order).
std::vector<bool> rows_to_lay_out(const LinesTable& lines)
{
    std::vector<bool> chosen(lines.rows(), false);
    const int columns = lines.styles.empty() ? 0 : int(lines.styles.front().size());
    std::vector<int> longest_word(columns, -1), longest_line(columns, -1);
    auto choose_longest = [&] {
        for (int c = 0; c < columns; ++c) {
            if (longest_word[c] >= 0)
                chosen[longest_word[c]] = true;
            if (longest_line[c] >= 0)
                chosen[longest_line[c]] = true;
        }
    };
    for (int i = 0; i < lines.rows(); ++i) {
        if (lines.kind[i] < 0 || int(lines.min_width[i].size()) != columns) {
            chosen[i] = true;
            choose_longest();
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            if (longest_word[c] < 0 || lines.min_width[i][c] > lines.min_width[longest_word[c]][c])
                longest_word[c] = i;
            if (longest_line[c] < 0 || lines.max_width[i][c] > lines.max_width[longest_line[c]][c])
                longest_line[c] = i;
        }
    }
    choose_longest();
    if (!chosen.empty())
        chosen.back() = true;
    return chosen;
}

// The page's HTML around its lines table; each part is laid out as a
// document of its own with the page's <head> (its styles).
struct TableHtml {
    QString prefix;  // up to the <body> tag
    QString head, table, tail;
    QString document(const QString& body) const { return prefix + body + "</body></html>"; }
};

TableHtml split_around_table(const QString& html, int table_start, int table_end)
{
    static const QRegularExpression body_open("<body\\b[^>]*>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression body_close("</body\\s*>", QRegularExpression::CaseInsensitiveOption);
    const auto open = body_open.match(html);
    const int body_start = open.hasMatch() && open.capturedStart() < table_start ? open.capturedEnd() : 0;
    int body_end = html.indexOf(body_close, table_end);
    if (body_end < 0)
        body_end = html.size();
    TableHtml parts;
    parts.prefix = html.left(body_start);
    parts.head = html.mid(body_start, table_start - body_start);
    parts.table = html.mid(table_start, table_end - table_start);
    parts.tail = html.mid(table_end, body_end - table_end);
    return parts;
}

// The rows as the template writes them: where each begins, which keep with
// the row before, and how many are header rows.
struct WrittenRows {
    std::vector<int> start;
    std::vector<bool> keep;
    int header_rows = 0;
};

WrittenRows find_rows(const QString& table)
{
    static const QRegularExpression row_tag("<tr\\b([^>]*)>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keep_class("class\\s*=\\s*\"[^\"]*\\bkeep\\b", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression thead_close("</thead\\s*>", QRegularExpression::CaseInsensitiveOption);
    const int thead_end = int(table.indexOf(thead_close));
    WrittenRows rows;
    for (auto it = row_tag.globalMatch(table); it.hasNext();) {
        const auto m = it.next();
        if (thead_end >= 0 && m.capturedStart() < thead_end)
            ++rows.header_rows;
        rows.keep.push_back(keep_class.match(m.captured(1)).hasMatch());
        rows.start.push_back(int(m.capturedStart()));
    }
    return rows;
}

// The lines table as laid out from some of its rows.
struct LaidOutRows {
    std::unique_ptr<QTextDocument> document;
    QTextTable* table = nullptr;
    std::vector<int> row_in_table;  // each body row's row in `table`; -1 for a row drawn over another
    std::vector<int> stand_in;      // each plain kind's laid-out row in `table`
    bool whole = false;             // every row of the table is laid out
};

// Lays out the chosen rows, with the header rows, and finds each plain kind
// a laid-out row whose cells all keep to one line to draw its rows over; a
// plain row whose text would not fit on one line in the widths found is laid
// out itself. Rows added do not change the widths: no cell of theirs is wider
// than the widest of its column. `styles` becomes the kinds' cell styles as
// the laid-out rows set them.
LaidOutRows lay_out_rows(LinesTable& written, std::vector<bool> chosen, int header_rows,
                         const std::function<std::unique_ptr<QTextDocument>(const std::vector<int>&)>& document_of)
{
    const int body_rows = written.rows();
    const std::vector<int>& kind = written.kind;
    LaidOutRows out;
    out.row_in_table.assign(body_rows, -1);
    for (int round = 0;; ++round) {
        std::vector<int> rows_in;
        for (int i = 0; i < body_rows; ++i)
            if (chosen[i] || kind[i] < 0 || round >= 3) {
                out.row_in_table[i] = header_rows + int(rows_in.size());
                rows_in.push_back(i);
            } else {
                out.row_in_table[i] = -1;
            }
        out.document = document_of(rows_in);
        out.table = first_table(*out.document);
        if (!out.table || out.table->rows() != header_rows + int(rows_in.size()) || int(rows_in.size()) == body_rows)
            break;
        out.stand_in.assign(written.styles.size(), -1);
        std::vector<std::vector<CellStyle>> found(written.styles.size());
        // (not the last row: a row is as tall as from its text to the next row's)
        for (int i : rows_in)
            if (kind[i] >= 0 && out.stand_in[kind[i]] < 0 && i != rows_in.back()) {
                auto style = cell_styles(*out.document, out.table, out.row_in_table[i], written.body[i].texts, true);
                if (!style.empty()) {
                    out.stand_in[kind[i]] = out.row_in_table[i];
                    found[kind[i]] = std::move(style);
                }
            }
        bool more = false;
        std::vector<bool> kind_seen(written.styles.size(), false);
        for (int i = 0; i < body_rows; ++i) {
            if (kind[i] < 0 || out.row_in_table[i] >= 0)
                continue;
            if (out.stand_in[kind[i]] < 0) {
                // Its kind has no laid-out row on one line yet: this row becomes one.
                if (!kind_seen[kind[i]]) {
                    chosen[i] = true;
                    kind_seen[kind[i]] = true;
                    more = true;
                }
                continue;
            }
            const std::vector<CellStyle>& style = found[kind[i]];
            for (int c = 0; c < int(written.set[i].size()); ++c)
                if (written.set[i][c] && written.max_width[i][c] >= style[c].line_width - 0.01) {
                    chosen[i] = true;
                    more = true;
                    break;
                }
        }
        if (!more) {
            written.styles = std::move(found);
            break;
        }
    }
    const int laid_rows = int(std::count_if(out.row_in_table.begin(), out.row_in_table.end(), [](int r) { return r >= 0; }));
    out.whole = laid_rows == body_rows;
    if (!out.whole && (!out.table || out.table->rows() != header_rows + laid_rows))
        out.table = nullptr;  // laid out otherwise than written: the caller lays out the whole table
    return out;
}

// Where the text of each row of a laid-out table lies: its top and bottom.
void text_extents(QTextDocument& document, QTextTable* table, std::vector<double>& top_of,
                  std::vector<double>& bottom_of)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QRectF frame = layout->frameBoundingRect(table);
    top_of.assign(table->rows(), frame.bottom());
    bottom_of.assign(table->rows(), frame.top());
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const int last_row = r + cell.rowSpan() - 1;
            top_of[r] = std::min(top_of[r], layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            bottom_of[last_row] =
                std::max(bottom_of[last_row], layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
}

} // namespace

void ReportPages::lay_out_table(const QString& html, int table_start, int table_end)
{
    const TableHtml parts = split_around_table(html, table_start, table_end);
    if (!parts.head.trimmed().isEmpty())
        head_ = laid_out(parts.document(parts.head), width_);
    if (!parts.tail.trimmed().isEmpty())
        tail_ = laid_out(parts.document(parts.tail), width_);
    WrittenRows written_rows = find_rows(parts.table);
    header_rows_ = written_rows.header_rows;

    // A long table is laid out from a few of its rows: those that set the
    // columns' widths, those of a shape of their own, and one row of each
    // plain kind; every other plain row is a row of such a kind with other
    // text in it, set line by line on its own.
    LinesTable written;
    split_body_rows(written, parts.table, written_rows.start, header_rows_);
    auto document_of = [&](const std::vector<int>& chosen) {
        QString rows;
        for (int i : chosen)
            rows += written.body[i].html;
        return laid_out(parts.document(written.before + rows + written.after), width_);
    };
    if (!written.kind_row.empty())
        set_plain_cells(written, *document_of(written.kind_row), header_rows_);

    LaidOutRows laid;
    if (written.rows() > 0)
        laid = lay_out_rows(written, rows_to_lay_out(written), header_rows_, document_of);
    if (!laid.table) {
        laid.document = laid_out(parts.document(parts.table), width_);
        laid.table = first_table(*laid.document);
        laid.whole = true;
    }
    table_ = std::move(laid.document);
    if (!laid.table || laid.table->rows() == 0) {
        head_.reset();
        table_.reset();
        tail_.reset();
        lay_out_whole(html);
        return;
    }
    if (laid.whole && laid.table->rows() != int(written_rows.keep.size())) {
        written_rows.keep.assign(laid.table->rows(), false);
        header_rows_ = std::min(laid.table->format().headerRowCount(), laid.table->rows());
    }
    place_rows(laid.table, laid.whole ? nullptr : &laid.row_in_table, laid.stand_in, written);
    record_borders();
    cut_pages(written_rows.keep);
}

void ReportPages::place_rows(QTextTable* lines, const std::vector<int>* row_in_table, const std::vector<int>& stand_in,
                             LinesTable& written)
{
    std::vector<double> top_of, bottom_of;
    text_extents(*table_, lines, top_of, bottom_of);
    const bool whole_table = !row_in_table;
    const int rows = whole_table ? lines->rows() : header_rows_ + written.rows();

    // The whole table's rows, one below the other: a row is as tall as the
    // laid-out row it is drawn from, counted from the top of one row's text
    // to the next.
    source_.assign(rows, 0);
    shift_.assign(rows, 0);
    plain_.clear();
    plain_.resize(rows);
    text_top_.assign(rows, 0);
    text_bottom_.assign(rows, 0);
    for (int r = 0; r < rows; ++r) {
        const int i = r - header_rows_;  // the body row
        const bool drawn_over = !whole_table && i >= 0 && (*row_in_table)[i] < 0;
        int from = r;
        if (!whole_table && i >= 0)
            from = drawn_over ? stand_in[written.kind[i]] : (*row_in_table)[i];
        source_[r] = from;
        if (r == 0 || r <= header_rows_)
            text_top_[r] = top_of[from];
        else
            text_top_[r] = text_top_[r - 1] + top_of[source_[r - 1] + 1] - top_of[source_[r - 1]];
        shift_[r] = text_top_[r] - top_of[from];
        text_bottom_[r] = bottom_of[from] + shift_[r];
        if (drawn_over) {
            auto row = std::make_unique<PlainRow>();
            const std::vector<CellStyle>& style = written.styles[written.kind[i]];
            for (int c = 0; c < int(written.set[i].size()); ++c) {
                QTextLayout* cell = written.set[i][c].get();
                if (cell && cell->lineAt(0).width() != style[c].line_width)
                    set_line(*cell, style[c], style[c].line_width);
                row->cells.push_back(std::move(written.set[i][c]));
                row->origin.push_back(style[c].origin);
            }
            plain_[r] = std::move(row);
        }
    }

    // Where each row begins: halfway between the text of the row before it
    // and its own, on the border line between them.
    const QRectF frame = table_->documentLayout()->frameBoundingRect(lines);
    row_top_.resize(rows + 1);
    row_top_[0] = frame.top();
    for (int r = 1; r < rows; ++r)
        row_top_[r] = std::max(row_top_[r - 1], (std::max(text_bottom_[r - 1], row_top_[r - 1]) + text_top_[r]) / 2);
    row_top_[rows] = frame.bottom() + shift_[rows - 1];
}

void ReportPages::record_borders()
{
    // The borders of each laid-out row plain rows are drawn over, recorded
    // once, to be drawn for a page's plain rows at once.
    struct Recorded {
        double top, bottom;
        std::shared_ptr<const RunBorders> fills;
    };
    QHash<int, Recorded> recorded;
    for (int r = header_rows_; r < int(plain_.size()); ++r) {
        if (!plain_[r])
            continue;
        const double top = row_top_[r] - shift_[r];
        const double bottom = row_top_[r + 1] - shift_[r];
        auto it = recorded.find(source_[r]);
        if (it == recorded.end()) {
            const double text_bottom = text_bottom_[r] - shift_[r];
            const QRectF band(-MARGIN, 0, width_ + 2 * MARGIN, bottom - top + 2);
            auto fills = recorded_fills(band, [&](QPainter& painter) {
                draw_band(painter, *table_, top, bottom, 0, text_bottom + 0.5, text_bottom + 1);
            });
            std::shared_ptr<const RunBorders> shared;
            if (!fills.empty())
                shared = std::make_shared<const RunBorders>(run_borders(fills, bottom - top));
            it = recorded.insert(source_[r], {top, bottom, shared});
        }
        if (std::abs(it->top - top) < 0.01 && std::abs(it->bottom - bottom) < 0.01)
            plain_[r]->fills = it->fills;
    }
}

void ReportPages::cut_pages(const std::vector<bool>& keep)
{
    const int rows = int(row_top_.size()) - 1;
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
    // The last line (with the rows kept with it, the totals among them) goes
    // with what follows the table; every line before it fills its page.
    const int last_together = std::max(0, int(groups.size()) - 1);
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
        // The last line goes with the totals to the next page when they do
        // not fit with it here and do fit on a page; else line by line.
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

struct ReportPages::GatheredText {
    std::unordered_map<int, GlyphBatch> runs;  // by the run's first row
};

void ReportPages::paint_page(QPainter& painter, int number, const QString& copy, GatheredText& gathered) const
{
    ++pages_painted_;
    const Page& page = pages_[size_t(number)];
    // In the margins: the copy, what a continuation page repeats of the
    // first and the page's number within its copy.
    QFont font(QFont(), layout_device());
    font.setPointSizeF(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF above(MARGIN, MARGIN / 3, width_, MARGIN / 2);
    if (!copy.isEmpty())
        painter.drawText(above, Qt::AlignRight | Qt::AlignVCenter, copy);
    if (number > 0 && !continued_.isEmpty())
        painter.drawText(above, Qt::AlignLeft | Qt::AlignVCenter, continued_);
    if (numbered_)
        painter.drawText(QRectF(MARGIN, MARGIN + height_ + MARGIN / 6, width_, MARGIN / 2), Qt::AlignCenter,
                         QString("Page %1 of %2").arg(number + 1).arg(pages_per_copy()));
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
        // Runs of rows laid out one below the other are drawn as one band.
        for (int r = page.first_row; r < page.end_row;) {
            const double at = y + row_top_[r] - row_top_[page.first_row];
            if (plain_[r]) {
                int end = r + 1;
                while (end < page.end_row && plain_[end] && plain_[end]->fills == plain_[r]->fills)
                    ++end;
                paint_plain_rows(painter, r, end, at, gathered);
                r = end;
                continue;
            }
            int end = r + 1;
            while (end < page.end_row && !plain_[end] && source_[end] == source_[end - 1] + 1)
                ++end;
            draw_band(painter, *table_, row_top_[r] - shift_[r], row_top_[end] - shift_[r], at,
                      text_top_[r] - shift_[r], text_bottom_[end - 1] - shift_[r]);
            r = end;
        }
        y += row_top_[page.end_row] - row_top_[page.first_row];
    }
    if (page.tail && tail_)
        draw_band(painter, *tail_, 0, height_of(tail_), y);
    painter.restore();
}

void ReportPages::paint_plain_rows(QPainter& painter, int first, int end, double y, GatheredText& gathered) const
{
    // Their borders, colour by colour.
    const auto& fills = plain_[first]->fills;
    if (fills) {
        painter.save();
        painter.setPen(Qt::NoPen);
        // Each colour's rectangles are one path, filled once (each rectangle
        // a subpath of its own, so that a PDF viewer still puts each on whole
        // pixels).
        const double run = row_top_[end - 1] - row_top_[first];
        QList<QRectF> rects;
        for (const RunBorders::Colour& colour : fills->colours) {
            rects.clear();
            for (const QRectF& rect : colour.tall)
                rects << rect.adjusted(0, y, 0, y + run);
            for (const QRectF& rect : colour.each)
                for (int r = first; r < end; ++r)
                    rects << rect.translated(0, y + row_top_[r] - row_top_[first]);
            painter.setBrush(colour.color);
            painter.drawRects(rects.constData(), int(rects.size()));
        }
        painter.restore();
    }
    // Their text: the glyphs of every cell, font by font, each font's in one
    // run (a PDF then holds one text object for the rows, not one per cell).
    const auto [found, first_copy] = gathered.runs.try_emplace(first);
    GlyphBatch& text = found->second;
    for (int r = first; r < end; ++r) {
        const PlainRow& plain = *plain_[r];
        const double at = y + row_top_[r] - row_top_[first];
        const double top = row_top_[r] - shift_[r];
        if (!fills) {
            // The borders of the laid-out row it is drawn over, without that row's text.
            const double text_bottom = text_bottom_[r] - shift_[r];
            draw_band(painter, *table_, top, row_top_[r + 1] - shift_[r], at, text_bottom + 0.5, text_bottom + 1);
        }
        if (first_copy)
            for (size_t c = 0; c < plain.cells.size(); ++c)
                if (plain.cells[c])
                    text.add(*plain.cells[c], plain.origin[c] + QPointF(0, at - top));
    }
    painter.save();
    painter.setPen(QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text));
    text.draw(painter);
    painter.restore();
}

void ReportPages::paint(QPagedPaintDevice* device, const PdfTextLayer* text_layer) const
{
    QPainter painter(device);
    if (text_layer)
        text_layer->draw_first(painter);
    // From the paper's corner, in layout units.
    const QRect paintable = device->pageLayout().paintRectPixels(device->logicalDpiX());
    painter.translate(-paintable.topLeft());
    const double scale = double(device->logicalDpiX()) / LAYOUT_DPI;
    painter.scale(scale, scale);
    const QStringList copies = copies_.isEmpty() ? QStringList{QString()} : copies_;
    GatheredText gathered;
    bool first = true;
    for (const QString& copy : copies)
        for (int number = 0; number < pages_per_copy(); ++number) {
            if (!first)
                device->newPage();
            first = false;
            paint_page(painter, number, copy, gathered);
        }
}

QSizeF ReportPages::paper_size() const
{
    return QSizeF(width_ + 2 * MARGIN, height_ + 2 * MARGIN);
}

void ReportPages::paint_sheet(QPainter& painter, int index) const
{
    const int per_copy = std::max(1, pages_per_copy());
    GatheredText gathered;
    paint_page(painter, index % per_copy, copies_.value(index / per_copy), gathered);
}

PdfTextLayer ReportPages::text_layer() const
{
    PdfTextLayer layer;
    for (const auto* document : {&head_, &table_, &tail_, &whole_})
        if (*document)
            for (QTextBlock block = (*document)->begin(); block.isValid(); block = block.next())
                if (block.layout())
                    layer.add(*block.layout(), block.text());
    for (const auto& row : plain_)
        if (row)
            for (const auto& cell : row->cells)
                if (cell)
                    layer.add(*cell, cell->text());
    return layer;
}
