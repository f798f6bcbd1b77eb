#include "core/print/report_preview.h"

#include "core/kit/dialogs.h"
#include "core/kit/fit.h"
#include "core/print/pdf_text_layer.h"
#include "core/print/report_page_view.h"
#include "core/print/report_pages.h"
#include "core/print/report_rows.h"

#include <QBuffer>
#include <QFileInfo>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
// Every report prints on A4 portrait; the preview shows the same pages.
const QPageSize report_page_size(QPageSize::A4);
}

QString suggested_pdf_path(const QString& document_name)
{
    QString name = document_name.trimmed();
    if (name.endsWith(".rpt", Qt::CaseInsensitive))
        name.chop(4);
    // Only the name: characters that would make a path or trouble a file system go.
    static const QRegularExpression unsafe(R"([\\/:*?"<>|\x00-\x1f])");
    name.replace(unsafe, " ");
    while (name.startsWith('.'))
        name.remove(0, 1);
    name = name.simplified();
    if (name.isEmpty())
        name = "report";
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + ".pdf");
}

namespace {

void set_page(QPagedPaintDevice& device, bool landscape)
{
    device.setPageSize(report_page_size);
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

} // namespace

bool write_report_pdf(const ReportPages& pages, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Written whole first: the letters of its glyphs are then written in.
    const PdfTextLayer text_layer = pages.text_layer();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        set_page(writer, pages.landscape());
        writer.setResolution(300);
        writer.setCreator("Garment ERP");
        pages.paint(&writer, text_layer.empty() ? nullptr : &text_layer);
    }
    file.write(text_layer.with_letters(pdf.data()));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

ReportPreview::ReportPreview(const QString& html, const QString& title, QWidget* parent)
    : QDialog(parent), pages_(std::make_unique<ReportPages>(html))
{
    setObjectName("report_preview");
    setWindowTitle(title);

    // Only the pages in sight are drawn: a long print shows its first page
    // at once, and each other one when the user pages to it.
    view_ = new ReportPageView(*pages_, this);
    view_->setObjectName("preview");

    auto* print_button = new QPushButton("&Print", this);
    print_button->setObjectName("cmd_print");
    auto* pdf_button = new QPushButton("Save as P&DF", this);
    pdf_button->setObjectName("cmd_pdf");
    auto* close_button = new QPushButton("&Close", this);
    close_button->setObjectName("cmd_close");
    auto* page = new QLabel(this);
    page->setObjectName("lbl_page");
    connect(print_button, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdf_button, &QPushButton::clicked, this, [this] { save_as_pdf(); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
    auto show_page = [this, page] {
        page->setText(QString("Page %1 of %2").arg(view_->current_page() + 1).arg(view_->page_count()));
    };
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, page, show_page);
    show_page();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_button);
    buttons->addWidget(pdf_button);
    buttons->addStretch();
    buttons->addWidget(page);
    buttons->addStretch();
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    view_->setFocus();
    fit_to_desktop(this, QSize(900, 1000));
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::save_as_pdf()
{
    QString path = save_file_dialog("Save as PDF", "PDF files (*.pdf)", suggested_pdf_path(windowTitle()));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    if (QFileInfo::exists(path) &&
        !ask_yes_no(QDir::toNativeSeparators(path) + " already exists. Do you want to replace it?", "Save as PDF"))
        return false;
    QString error;
    if (!write_report_pdf(*pages_, path, &error)) {
        message_box("The PDF could not be written: " + path, "Print", Icon::Error);
        return false;
    }
    return true;
}

void ReportPreview::print()
{
    // Made when first asked for (finding the printers takes a while); it
    // keeps the printer chosen for the next Print of this preview.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        set_page(*printer_, pages_->landscape());
        printer_->setFullPage(true);
    }
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        pages_->paint(printer_.get());
}

namespace {
bool engine_prepared = false;
}

void prepare_report_engine()
{
    if (engine_prepared)
        return;
    engine_prepared = true;
    // A page of what the prints set: plain and bold text at their sizes,
    // figures, a bordered lines table with a header row, in a preview. The fonts, their glyphs and the layout
    // engine are then loaded once, here, not on the user's first print.
    QString rows;
    for (int i = 1; i <= 3; ++i)
        rows += QString("<tr><td>%1</td><td>Cotton Knit Fabric 180 GSM</td><td align=\"right\">1,234.50</td>"
                        "<td align=\"right\">24.50</td><td align=\"right\">30,245.25</td></tr>")
                    .arg(i);
    const QString html =
        "<html><head><style>body { font-size: 8pt; } table.lines { font-size: 7pt; }</style></head><body>"
        "<table width=\"100%\"><tr><td align=\"center\"><font size=\"+2\"><b>Tax Invoice</b></font></td></tr>"
        "<tr><td align=\"center\">GSTIN: <b>33AAAAA0000A1Z5</b> &nbsp; Invoice Date: 01/04/2026</td></tr></table>"
        "<table class=\"lines\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
        "<thead><tr><th>S.No</th><th>Description</th><th>Qty</th><th>Rate</th><th>Amount</th></tr></thead>" +
        rows + "</table><p><i>Rupees One Lakh Only</i></p></body></html>";
    // Made and painted off screen as the preview is: its window, its pages'
    // view and page 1.
    ReportPreview preview(html, "Tax Invoice");
    preview.grab();
}

bool report_engine_prepared()
{
    return engine_prepared;
}
