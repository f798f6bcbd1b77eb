#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;
class QTextLayout;
class QTextTable;

// The pieces with which a long lines table is printed without laying out
// each of its rows: a plain row (plain text in every cell) is a row of the
// same shape as one laid out, with other text; it is set line by line on its
// own and drawn over the borders recorded from the laid-out row.

// Reports are laid out at one resolution whatever they are painted on, so
// that the preview, the printer and a PDF break lines and pages alike.
constexpr int REPORT_LAYOUT_DPI = 300;
QPaintDevice* report_layout_device();

// One body row of the lines table as the template wrote it.
struct BodyRow {
    QString html;
    QString shape;      // the row with its cells' text left out
    QStringList texts;  // each cell's text, as the page shows it
    bool plain = false; // every cell holds plain text on its own
};

// The row as written: its shape and, when plain, its cells' text.
BodyRow body_row(const QString& html);

// How a cell of a laid-out row sets its text.
struct CellStyle {
    QFont font;
    QTextOption option;
    double line_width = 0;
    double line_height = 0;
    double ascent = 0;
    QPointF line_position;
    QPointF layout_position;
    QPointF origin;  // the text's origin in its document
    bool leading = false;
    bool no_break = false;
};

// `text` as the cell shows it (no-break spaces in a cell that keeps to one line).
QString shown(const QString& text, const CellStyle& style);

// `text` set on one line as `style` sets it, at `width`; and the same layout
// set again at another width.
std::unique_ptr<QTextLayout> set_line(const QString& text, const CellStyle& style, double width);
void set_line(QTextLayout& layout, const CellStyle& style, double width);

// The first table of a document.
QTextTable* first_table(QTextDocument& document);

// The style of each cell of row `row`, when each holds text of one format
// and reads `texts`; empty otherwise. With `one_line`, only when each cell
// holds one line, set by set_line exactly as the document set it.
std::vector<CellStyle> cell_styles(QTextDocument& document, QTextTable* table, int row, const QStringList& texts,
                                   bool one_line);

// Rectangles filled with one colour.
struct Fill {
    QColor color;
    QList<QRectF> rects;
};

// What `draw` paints within `band`, when that is only rectangles filled with
// a plain colour (a table's borders and cell grounds): the rectangles cut to
// the band, in the order drawn. Empty when it paints anything else.
std::vector<Fill> recorded_fills(const QRectF& band, const std::function<void(QPainter&)>& draw);

// A row's fills drawn for a run of such rows, one below the other `pitch`
// apart, colour by colour in the order given: what runs down the whole run
// as one rectangle (given for the first row; it reaches the last row's), and
// what repeats on each row. The run looks as its rows drawn one by one.
struct RunBorders {
    struct Colour {
        QColor color;
        QList<QRectF> tall;
        QList<QRectF> each;
    };
    std::vector<Colour> colours;
};
RunBorders run_borders(const std::vector<Fill>& fills, double pitch);
