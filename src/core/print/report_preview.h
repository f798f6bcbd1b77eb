#pragma once
#include <QDialog>
#include <QString>

class QPrinter;
class QPrintPreviewWidget;
class QTextDocument;

// The print preview of a rendered report: the pages as they will print, with
// Print (to a printer the user chooses) and Save as PDF.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const QString& html, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Asks for a file name and writes the pages to it as PDF; false when
    // cancelled or when the file could not be written (the user is told).
    bool save_as_pdf();
    void print();

private:
    QTextDocument* document_;
    QPrintPreviewWidget* preview_;
    QPrinter* printer_;
};

// The path Save as PDF proposes: the user's documents folder and the
// document's name (a template's ".rpt" left off) with ".pdf".
QString suggested_pdf_path(const QString& document_name);

// The page a template prints on: A4 upright, or A4 across when the template
// says so on a line of its own (for tables too wide for an upright page):
//     <!-- page: landscape -->
bool landscape_template(const QString& html);

// Readies a document that is only printed: it is laid out once, on the
// printer's pages, when it is printed.
void leave_layout_to_print(QTextDocument& document);

// Writes the document's pages (A4, upright or across) as a PDF file; false,
// with the reason in `error`, when the file could not be written.
bool write_report_pdf(const QTextDocument& document, const QString& path, QString* error = nullptr,
                      bool landscape = false);
