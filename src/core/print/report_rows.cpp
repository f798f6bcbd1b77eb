#include "core/print/report_rows.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <tuple>

QPaintDevice* report_layout_device()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int per_metre = qRound(REPORT_LAYOUT_DPI / 0.0254);
        image.setDotsPerMeterX(per_metre);
        image.setDotsPerMeterY(per_metre);
        return image;
    }();
    return &device;
}

namespace {

// Whether `area` lies within the rectangles `by` together (slivers thinner
// than a hundredth of a unit aside).
bool covered(const QRectF& area, const QList<QRectF>& by, qsizetype from = 0)
{
    if (area.width() < 0.01 || area.height() < 0.01)
        return true;
    for (qsizetype i = from; i < by.size(); ++i) {
        const QRectF common = area.intersected(by[i]);
        if (common.isEmpty())
            continue;
        // The parts of `area` outside this rectangle: above, below, left, right.
        return covered(QRectF(area.left(), area.top(), area.width(), common.top() - area.top()), by, i + 1) &&
               covered(QRectF(area.left(), common.bottom(), area.width(), area.bottom() - common.bottom()), by, i + 1) &&
               covered(QRectF(area.left(), common.top(), common.left() - area.left(), common.height()), by, i + 1) &&
               covered(QRectF(common.right(), common.top(), area.right() - common.right(), common.height()), by, i + 1);
    }
    return false;
}

// The same area of one colour in fewer rectangles: two at the same height,
// side by side or with a gap that `cover` fills, become one.
QList<QRectF> joined(QList<QRectF> rects, const QList<QRectF>& cover)
{
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
        return std::tuple(a.top(), a.height(), a.left()) < std::tuple(b.top(), b.height(), b.left());
    });
    QList<QRectF> out;
    for (const QRectF& r : rects) {
        if (!out.isEmpty()) {
            QRectF& last = out.back();
            if (last.top() == r.top() && last.height() == r.height() && r.left() >= last.left() &&
                (r.left() <= last.right() ||
                 covered(QRectF(last.right(), r.top(), r.left() - last.right(), r.height()), cover))) {
                last.setRight(std::max(last.right(), r.right()));
                continue;
            }
        }
        out << r;
    }
    return out;
}

// Records what a document draws in a band, apart from text, when that is only
// rectangles filled with a plain colour (a table's borders and cell grounds),
// cut to the band, in the band's coordinates.
class FillRecorder final : public QPaintDevice, public QPaintEngine {
public:
    explicit FillRecorder(const QRectF& band) : QPaintEngine(AllFeatures), band_(band) {}
    QPaintEngine* paintEngine() const override { return const_cast<FillRecorder*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyTransform) {
            transform_ = state.transform();
            if (transform_.type() > QTransform::TxTranslate)
                usable_ = false;
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        if (pen_.style() != Qt::NoPen || brush_.style() != Qt::SolidPattern) {
            usable_ = false;
            return;
        }
        for (int i = 0; i < count; ++i) {
            const QRectF rect = transform_.mapRect(rects[i]).intersected(band_);
            if (rect.isEmpty())
                continue;
            if (fills_.empty() || fills_.back().color != brush_.color())
                fills_.push_back({brush_.color(), {}});
            fills_.back().rects << rect;
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawLines(const QLineF*, int) override { usable_ = false; }
    void drawLines(const QLine*, int) override { usable_ = false; }
    void drawPath(const QPainterPath&) override { usable_ = false; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { usable_ = false; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { usable_ = false; }
    void drawPoints(const QPointF*, int) override { usable_ = false; }
    void drawEllipse(const QRectF&) override { usable_ = false; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { usable_ = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { usable_ = false; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { usable_ = false; }
    void drawTextItem(const QPointF&, const QTextItem&) override { usable_ = false; }

    // The fills in the order drawn, or nothing when anything else was drawn.
    std::vector<Fill> fills() const { return usable_ ? fills_ : std::vector<Fill>(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return REPORT_LAYOUT_DPI;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidth:
        case PdmHeight:
            return 100000;
        default:
            return 1000;
        }
    }

private:
    QRectF band_;
    QBrush brush_;
    QPen pen_;
    QTransform transform_;
    bool usable_ = true;
    std::vector<Fill> fills_;
};


} // namespace

std::vector<Fill> recorded_fills(const QRectF& band, const std::function<void(QPainter&)>& draw)
{
    FillRecorder recorder(band);
    {
        QPainter painter(&recorder);
        draw(painter);
    }
    return recorder.fills();
}

namespace {

// The colours of `fills` each once, in the order first drawn; empty when two
// colours overlap (then only the order drawn paints them alike).
std::vector<Fill> apart(const std::vector<Fill>& fills)
{
    std::vector<Fill> by_colour;
    for (const Fill& f : fills) {
        auto same = std::find_if(by_colour.begin(), by_colour.end(), [&](const Fill& g) { return g.color == f.color; });
        if (same == by_colour.end())
            by_colour.push_back(f);
        else
            same->rects += f.rects;
    }
    for (size_t a = 0; a < by_colour.size(); ++a)
        for (size_t b = a + 1; b < by_colour.size(); ++b)
            for (const QRectF& x : by_colour[a].rects)
                for (const QRectF& y : by_colour[b].rects)
                    if (x.intersects(y))
                        return {};
    return by_colour;
}

// Colours that do not overlap, painted in the order given, each over the
// ones before: a colour may reach into what a colour after it covers, as
// that paints over it. So a border broken on every row only by another
// colour's line runs down the rows as one rectangle, and a row's border
// broken only by other colours' borders is one line.
RunBorders painted_in_order(const std::vector<Fill>& colours, double pitch)
{
    RunBorders out;
    for (size_t i = 0; i < colours.size(); ++i) {
        // What this colour and the ones after it cover, on a row and the next.
        QList<QRectF> cover;
        for (size_t j = i; j < colours.size(); ++j)
            for (const QRectF& r : colours[j].rects)
                cover << r << r.translated(0, pitch);
        RunBorders::Colour colour{colours[i].color, {}, {}};
        QList<QRectF> each;
        for (const QRectF& r : colours[i].rects) {
            // Down to where it begins again on the next row.
            const QRectF gap(r.left(), r.bottom(), r.width(), r.top() + pitch - r.bottom());
            if (r.height() >= pitch - 0.01 || covered(gap, cover))
                colour.tall << r;
            else
                each << r;
        }
        colour.tall = joined(colour.tall, {});  // (side by side only: a gap would have to stay covered all down the run)
        colour.each = joined(each, cover);
        out.colours.push_back(colour);
    }
    return out;
}

int rectangles_per_row(const RunBorders& borders)
{
    int n = 0;
    for (const auto& c : borders.colours)
        n += int(c.each.size());
    return n;
}

} // namespace

RunBorders run_borders(const std::vector<Fill>& fills, double pitch)
{
    std::vector<Fill> colours = apart(fills);
    if (colours.empty() || colours.size() > 4) {
        // In the order drawn, only what is as tall as the row runs down the rows.
        RunBorders out;
        for (const Fill& f : fills) {
            RunBorders::Colour colour{f.color, {}, {}};
            for (const QRectF& r : f.rects)
                (r.height() >= pitch - 0.01 ? colour.tall : colour.each) << r;
            out.colours.push_back(colour);
        }
        return out;
    }
    // Colours apart paint alike in any order: the order that leaves the
    // fewest rectangles on each row.
    std::vector<size_t> order(colours.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    RunBorders best;
    int fewest = -1;
    do {
        std::vector<Fill> ordered;
        for (size_t i : order)
            ordered.push_back(colours[i]);
        RunBorders borders = painted_in_order(ordered, pitch);
        const int n = rectangles_per_row(borders);
        if (fewest < 0 || n < fewest) {
            fewest = n;
            best = std::move(borders);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}


namespace {

// Text between two tags that the HTML reader shows letter for letter: no
// markup, no white space it would fold, only the entities the template
// engine writes.
bool plain_text(const QString& raw, QString* text)
{
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&amp;"), QChar('&')}, {QLatin1String("&lt;"), QChar('<')},
        {QLatin1String("&gt;"), QChar('>')}, {QLatin1String("&quot;"), QChar('"')}};
    text->clear();
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == '&') {
            bool known = false;
            for (const auto& [name, letter] : entities)
                if (QStringView(raw).mid(i).startsWith(name)) {
                    *text += letter;
                    i += name.size() - 1;
                    known = true;
                    break;
                }
            if (!known)
                return false;
        } else if (c.isSpace() && (c != ' ' || i == 0 || i == raw.size() - 1 || raw[i + 1].isSpace())) {
            return false;
        } else if (c.category() == QChar::Other_Control) {
            return false;
        } else {
            *text += c;
        }
    }
    return true;
}

} // namespace

BodyRow body_row(const QString& html)
{
    static const QRegularExpression whole(R"(^\s*<tr>((?:\s*<td\b[^<>]*>[^<]*</td>)+)\s*</tr>\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(R"(<td\b([^<>]*)>([^<]*)</td>)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(R"(\b(colspan|rowspan)\b)", QRegularExpression::CaseInsensitiveOption);
    BodyRow row;
    row.html = html;
    row.shape = html;
    const auto m = whole.match(html);
    if (!m.hasMatch())
        return row;
    row.plain = true;
    row.shape = "<tr>";
    for (auto it = cell.globalMatch(m.captured(1)); it.hasNext();) {
        const auto c = it.next();
        QString text;
        if (span.match(c.captured(1)).hasMatch() || !plain_text(c.captured(2), &text))
            row.plain = false;
        row.texts << text;
        row.shape += "<td" + c.captured(1) + ">";
    }
    return row;
}


QString shown(const QString& text, const CellStyle& style)
{
    return style.no_break ? QString(text).replace(' ', QChar::Nbsp) : text;
}

void set_line(QTextLayout& layout, const CellStyle& style, double width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(style.leading);
    line.setLineWidth(width);
    line.setPosition(style.line_position);
    layout.endLayout();
    layout.setPosition(style.layout_position);
}

std::unique_ptr<QTextLayout> set_line(const QString& text, const CellStyle& style, double width)
{
    auto layout = std::make_unique<QTextLayout>(text, style.font, report_layout_device());
    layout->setTextOption(style.option);
    layout->setCacheEnabled(true);
    set_line(*layout, style, width);
    return layout;
}

QTextTable* first_table(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

std::vector<CellStyle> cell_styles(QTextDocument& document, QTextTable* table, int row, const QStringList& texts,
                                   bool one_line)
{
    if (table->columns() != texts.size())
        return {};
    std::vector<CellStyle> styles(texts.size());
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (int c = 0; c < texts.size(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1)
            return {};
        const QTextBlock block = cell.firstCursorPosition().block();
        if (block != cell.lastCursorPosition().block())
            return {};
        CellStyle& style = styles[c];
        // A cell that keeps its text on one line reads its spaces as no-break spaces.
        style.no_break = block.blockFormat().nonBreakableLines();
        if (block.text() != shown(texts[c], style))
            return {};
        if (texts[c].isEmpty())
            continue;
        const QTextLayout* set = block.layout();
        if (set->lineCount() < 1 || (one_line && set->lineCount() != 1) ||
            block.begin().fragment().length() != texts[c].size())
            return {};
        // Only the font: a colour, mark or line of the text's own is left to the document.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        if (format.hasProperty(QTextFormat::ForegroundBrush) || format.hasProperty(QTextFormat::BackgroundBrush) ||
            format.fontUnderline() || format.fontOverline() || format.fontStrikeOut() || format.isAnchor() ||
            format.verticalAlignment() != QTextCharFormat::AlignNormal || format.hasProperty(QTextFormat::TextOutline))
            return {};
        const QTextLine line = set->lineAt(0);
        style.font = QFont(format.font(), report_layout_device());
        style.option = set->textOption();
        style.line_width = line.width();
        style.line_height = line.height();
        style.ascent = line.ascent();
        style.line_position = line.position();
        style.layout_position = set->position();
        style.leading = line.leadingIncluded();
        style.origin = layout->blockBoundingRect(block).topLeft() - set->position();
        if (!one_line)
            continue;
        // The line must come out the same when set here.
        const auto again = set_line(shown(texts[c], style), style, style.line_width);
        const QTextLine mine = again->lineAt(0);
        if (mine.naturalTextWidth() != line.naturalTextWidth() || mine.height() != line.height() ||
            mine.ascent() != line.ascent())
            return {};
    }
    return styles;
}

