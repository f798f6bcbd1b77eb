#pragma once
#include <QDialog>
#include <QString>

#include <memory>

class QPrinter;
class ReportPages;
class ReportPageView;

// The print preview of a rendered report: the pages as they will print, with
// Print (to a printer the user chooses) and Save as PDF. The preview, the
// printer and the PDF show the same pages (ReportPages), laid out once; the
// preview draws a page when it comes into sight (ReportPageView).
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // `title` names the document, with its number where it has one ("Tax
    // Invoice 7"): the window's title and the PDF's suggested name.
    ReportPreview(const QString& html, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Asks for a file name and writes the pages to it as PDF, asking before
    // it replaces a file; false when cancelled or when the file could not be
    // written (the user is told).
    bool save_as_pdf();
    void print();

private:
    std::unique_ptr<ReportPages> pages_;
    ReportPageView* view_;
    std::unique_ptr<QPrinter> printer_;
};

// The path Save as PDF proposes: the user's documents folder when it exists,
// else the home folder, and the document's name (a template's ".rpt" left off)
// with ".pdf".
QString suggested_pdf_path(const QString& document_name);

// Writes the pages as a PDF file, its text holding the letters of every
// script drawn (PdfTextLayer); false, with the reason in `error`, when the
// file could not be written.
bool write_report_pdf(const ReportPages& pages, const QString& path, QString* error = nullptr);

// The folder run_report writes its prints to instead of showing this preview
// (set_report_output_folder); empty when it shows the preview.
QString report_output_folder();

// Loads once what a print first needs (the fonts and glyphs the prints set,
// the layout engine), by laying out and painting a sample page; the program
// calls it once its main window is on screen, so that the user's first print
// takes no longer than the next.
void prepare_report_engine();
bool report_engine_prepared();
