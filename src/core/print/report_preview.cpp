#include "core/print/report_preview.h"

#include "core/kit/dialogs.h"
#include "core/kit/fit.h"
#include "core/print/report_pages.h"

#include <QFileInfo>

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
    {
        QPdfWriter writer(&file);
        set_page(writer, pages.landscape());
        writer.setResolution(300);
        writer.setCreator("Garment ERP");
        pages.paint(&writer);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

ReportPreview::ReportPreview(const QString& html, const QString& title, QWidget* parent)
    : QDialog(parent), pages_(std::make_unique<ReportPages>(html)), printer_(new QPrinter(QPrinter::HighResolution))
{
    setObjectName("report_preview");
    setWindowTitle(title);
    set_page(*printer_, pages_->landscape());
    printer_->setFullPage(true);

    preview_ = new QPrintPreviewWidget(printer_, this);
    preview_->setObjectName("preview");
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { pages_->paint(printer); });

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
    QPrintDialog dialog(printer_, this);
    if (dialog.exec() == QDialog::Accepted)
        pages_->paint(printer_);
}
