#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class PdfTextLayer;
class QPagedPaintDevice;
class QTextDocument;
class QTextTable;
struct LinesTable;

// A rendered report laid out on A4 pages once, the same way for the preview,
// the printer and a PDF file, so that all three break pages alike.
//
// The lines table of a report is its table with a <thead>. The page splits it
// only between rows: its header rows repeat at the top of every page, a row
// written <tr class="keep"> stays on the page of the row before it (a
// carton's article codes, a totals row), and the last two groups of rows stay
// on one page with everything after the table (totals, amounts in words,
// signature). What comes before the table prints on the first page only,
// what comes after it on the last. A report without such a table is cut into
// pages between lines of text.
//
// A template declares on lines of their own the page across (for tables too
// wide for an upright page) and the copies one print gives, each printed
// whole and marked at the top of its pages:
//     <!-- page: landscape -->
//     <!-- copies: ORIGINAL FOR RECIPIENT | DUPLICATE FOR TRANSPORTER -->
// and, for documents that run over several pages, what every page of a copy
// after its first repeats at its top (the document's number and date), and
// "Page x of y" at the foot of every page, y the pages of one copy:
//     <!-- continued: Invoice No: {{tran_no}} Date: {{tran_date}} -->
//     <!-- page numbers -->
class ReportPages {
public:
    explicit ReportPages(const QString& html);
    ~ReportPages();

    bool landscape() const { return landscape_; }
    const QStringList& copies() const { return copies_; }
    // The pages of one copy, and of the whole print.
    int pages_per_copy() const { return int(pages_.size()); }
    int page_count() const { return pages_per_copy() * std::max<int>(1, int(copies_.size())); }

    // Paints every page of every copy on `device` (a printer or a PDF
    // writer), whose page size and orientation the caller has set to A4 and
    // landscape(); with `text_layer`, its glyphs first.
    void paint(QPagedPaintDevice* device, const class PdfTextLayer* text_layer = nullptr) const;

    // The glyphs of the text a PDF's text layer would lose (PdfTextLayer),
    // to draw first and name in the PDF.
    PdfTextLayer text_layer() const;

    // The paper, in layout units (REPORT_LAYOUT_DPI to the inch).
    QSizeF paper_size() const;
    // Paints page `index` of the whole print (the copies one after the
    // other) with `painter` in layout units, from the paper's corner. Its
    // device has the layout's resolution, so that what the page sets in
    // points comes out as on paper.
    void paint_sheet(class QPainter& painter, int index) const;
    // The pages painted so far, by whatever painted them (a preview, a
    // printer, a PDF): what a print costs is counted where it is spent.
    int pages_painted() const { return pages_painted_; }

private:
    struct Page {
        bool head = false;     // the part before the lines table
        int first_row = 0;     // the table's body rows [first_row, end_row)
        int end_row = 0;
        bool tail = false;     // the part after the table
        double slice = -1;     // without a table: the top of this page's slice of the whole document
    };
    void lay_out_table(const QString& html, int table_start, int table_end);
    void lay_out_whole(const QString& html);
    // Places every row of the lines table laid out in table_ (`lines`): the
    // rows of table_ themselves, or, given where each body row was laid out,
    // each plain row drawn over its kind's stand-in row.
    void place_rows(QTextTable* lines, const std::vector<int>* row_in_table, const std::vector<int>& stand_in,
                    LinesTable& written);
    void record_borders();
    void cut_pages(const std::vector<bool>& keep);
    // The glyphs of each run of plain rows, gathered on the first copy and
    // drawn again on the others (every copy's pages are laid out alike).
    struct GatheredText;
    void paint_page(class QPainter& painter, int number, const QString& copy, GatheredText& gathered) const;
    mutable int pages_painted_ = 0;
    void paint_plain_rows(class QPainter& painter, int first, int end, double y, GatheredText& gathered) const;

    bool landscape_ = false;
    QStringList copies_;
    QString continued_;      // repeated at the top of a copy's pages after its first
    bool numbered_ = false;  // "Page x of y" at the foot of every page
    double width_ = 0;   // of the printed area, in layout units
    double height_ = 0;
    std::unique_ptr<QTextDocument> head_, table_, tail_, whole_;
    int header_rows_ = 0;
    // The lines table's rows, one below the other, and the table's bottom last.
    std::vector<double> row_top_;  // each row's top
    std::vector<double> text_top_, text_bottom_;  // of each row's text
    // A long table is laid out in table_ from a few of its rows; every other
    // row is drawn from its own text over the borders of a laid-out row like it.
    struct PlainRow;
    std::vector<int> source_;     // the row of table_ each row is drawn from (or over)
    std::vector<double> shift_;   // how far each row lies below that row
    std::vector<std::unique_ptr<PlainRow>> plain_;  // a row's own text; null for a row of table_
    std::vector<Page> pages_;
};
