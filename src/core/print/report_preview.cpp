#include "core/print/report_preview.h"

#include "core/kit/dialogs.h"
#include "core/kit/fit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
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
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + ".pdf");
}

bool landscape_template(const QString& html)
{
    static const QRegularExpression declaration("<!--\\s*page\\s*:\\s*landscape\\s*-->",
                                                QRegularExpression::CaseInsensitiveOption);
    return declaration.match(html).hasMatch();
}

void leave_layout_to_print(QTextDocument& document)
{
    // QTextDocument::print lays a copy of the document out on the printer's
    // pages, after laying the document itself out once for nothing; with no
    // page size the document is never laid out itself.
    document.setPageSize(QSizeF(0, 0));
}

bool write_report_pdf(const QTextDocument& document, const QString& path, QString* error, bool landscape)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(report_page_size);
        writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setResolution(300);
        writer.setCreator("Garment ERP");
        document.print(&writer);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

ReportPreview::ReportPreview(const QString& html, const QString& title, QWidget* parent)
    : QDialog(parent), document_(new QTextDocument(this)), printer_(new QPrinter(QPrinter::HighResolution))
{
    setObjectName("report_preview");
    setWindowTitle(title);
    document_->setHtml(html);
    leave_layout_to_print(*document_);
    printer_->setPageSize(report_page_size);
    printer_->setPageOrientation(landscape_template(html) ? QPageLayout::Landscape : QPageLayout::Portrait);

    preview_ = new QPrintPreviewWidget(printer_, this);
    preview_->setObjectName("preview");
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { document_->print(printer); });

    auto* print_button = new QPushButton("&Print", this);
    print_button->setObjectName("cmd_print");
    auto* pdf_button = new QPushButton("Save as P&DF", this);
    pdf_button->setObjectName("cmd_pdf");
    auto* close_button = new QPushButton("&Close", this);
    close_button->setObjectName("cmd_close");
    connect(print_button, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdf_button, &QPushButton::clicked, this, [this] { save_as_pdf(); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_button);
    buttons->addWidget(pdf_button);
    buttons->addStretch();
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(preview_, 1);
    preview_->fitToWidth();
    fit_to_desktop(this, QSize(900, 1000));
}

ReportPreview::~ReportPreview()
{
    delete printer_;
}

bool ReportPreview::save_as_pdf()
{
    QString path = save_file_dialog("Save as PDF", "PDF files (*.pdf)", suggested_pdf_path(windowTitle()));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    QString error;
    if (!write_report_pdf(*document_, path, &error,
                          printer_->pageLayout().orientation() == QPageLayout::Landscape)) {
        message_box("The PDF could not be written: " + path, "Print", Icon::Error);
        return false;
    }
    return true;
}

void ReportPreview::print()
{
    QPrintDialog dialog(printer_, this);
    if (dialog.exec() == QDialog::Accepted)
        document_->print(printer_);
}
