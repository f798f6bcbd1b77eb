#include "core/print/excel.h"

#include "core/kit/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

namespace {

std::function<bool(const QString&)> open_handler;

bool open_workbook(const QString& path)
{
    if (open_handler)
        return open_handler(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void export_failed(const QString& reason)
{
    message_box("Excel export failed: " + reason, "Export", Icon::Error);
}

// A new, unused file name for the workbook in the temporary folder.
QString new_workbook_path(QString* error)
{
    const QString folder = QDir::temp().filePath("garment-erp");
    if (!QDir().mkpath(folder)) {
        *error = "cannot create the folder " + folder;
        return {};
    }
    QTemporaryFile file(folder + "/export-XXXXXX.xlsx");
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = "cannot create a file in " + folder + " (" + file.errorString() + ")";
        return {};
    }
    return file.fileName();
}

// Writes the cells; empty text on success, else the reason.
QString write_workbook(const QTableView* grid, const QString& path)
{
    const QByteArray file_name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file_name.constData());
    if (!workbook)
        return "cannot write " + path;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    QString error;
    if (!sheet)
        error = "cannot add a worksheet";
    const QAbstractItemModel* cells = grid->model();
    const int rows = cells ? cells->rowCount() : 0;
    const int columns = cells ? cells->columnCount() : 0;
    for (int r = 0; error.isEmpty() && r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString cell = cells->data(cells->index(r, c), Qt::DisplayRole).toString();
            if (cell.isEmpty())
                continue;
            const QByteArray text = cell.toUtf8();
            const lxw_error e = worksheet_write_string(sheet, static_cast<lxw_row_t>(r),
                                                       static_cast<lxw_col_t>(c), text.constData(), nullptr);
            if (e != LXW_NO_ERROR) {
                error = QString("cell %1: %2").arg(excel_cell_ref(r + 1, c + 1), lxw_strerror(e));
                break;
            }
        }
    }
    const lxw_error closed = workbook_close(workbook);  // also frees it
    if (error.isEmpty() && closed != LXW_NO_ERROR)
        error = "cannot write " + path + " (" + lxw_strerror(closed) + ")";
    return error;
}

} // namespace

QString excel_cell_ref(int row, int column)
{
    if (column < 1)
        return {};
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar('A' + (n - 1) % 26));
    return letters + QString::number(row);
}

void set_excel_open_handler(std::function<bool(const QString& path)> handler)
{
    open_handler = std::move(handler);
}

void export_grid_to_excel(const QTableView* grid)
{
    if (!grid)
        return;
    QString error;
    const QString path = new_workbook_path(&error);
    if (path.isEmpty()) {
        export_failed(error);
        return;
    }
    error = write_workbook(grid, path);
    if (!error.isEmpty()) {
        QFile::remove(path);
        export_failed(error);
        return;
    }
    if (!open_workbook(path))
        export_failed("no program could open " + path);
}
