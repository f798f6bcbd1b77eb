#include "core/print/excel.h"

#include "core/data/decimal.h"
#include "core/data/paths.h"
#include "core/kit/dialogs.h"
#include "core/kit/grid.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>

#include <optional>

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

// A new workbook file in the user's documents folder, named by the moment of
// the export ("Export 2027-01-12 14-05-09.xlsx", then "... (2).xlsx", ...).
QString new_workbook_path(QString* error)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::home().filePath("Documents");
    if (!QDir().mkpath(folder)) {
        *error = "cannot create the folder " + folder;
        return {};
    }
    const QString base =
        QDir(folder).filePath("Export " + QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss"));
    // The name is claimed by creating the file, so that two exports of the
    // same second never write one workbook.
    QString reason;
    for (int n = 1; n <= 1000; ++n) {
        const QString path = n == 1 ? base + ".xlsx" : QString("%1 (%2).xlsx").arg(base).arg(n);
        QFile claim(path);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!claim.exists()) {
            reason = claim.errorString();
            break;
        }
    }
    *error = "cannot create a file in " + folder + (reason.isEmpty() ? QString() : " (" + reason + ")");
    return {};
}

// A cell text that is a number as a grid shows one: an optional minus, digits
// without a leading zero (so codes such as "007" stay text), an optional
// fraction. Dates, ranges and codes stay text. The figure is read exactly; a
// workbook's number cell holds 15 significant digits, so a figure of more
// stays text and reads digit for digit as the grid shows it.
bool is_number_text(const QString& text, double* value, int* decimals, bool* bare_fraction)
{
    static const QRegularExpression number("^-?(0|[1-9][0-9]*)?(\\.([0-9]+))?$");
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return false;
    const std::optional<Decimal> figure = Decimal::from_text(text);
    if (!figure)
        return false;
    QString digits = m.captured(1) + m.captured(3);
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    if (digits.size() > 15)
        return false;
    // Within 15 significant digits the number cell's double gives back every digit.
    *value = figure->to_double();
    *decimals = int(m.captured(3).size());
    *bare_fraction = m.captured(1).isEmpty();
    return true;
}

// Number formats that show a value as the grid showed its text: the same
// decimals, and no 0 before the point where the grid wrote none (".50").
class NumberFormats {
public:
    explicit NumberFormats(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* format(int decimals, bool bare_fraction)
    {
        const int key = decimals * 2 + (bare_fraction ? 1 : 0);
        if (lxw_format* f = formats_.value(key))
            return f;
        QByteArray code = bare_fraction ? "#" : "0";
        if (decimals > 0)
            code += "." + QByteArray(decimals, '0');
        lxw_format* f = workbook_add_format(workbook_);
        format_set_num_format(f, code.constData());
        formats_.insert(key, f);
        return f;
    }

private:
    lxw_workbook* workbook_;
    QMap<int, lxw_format*> formats_;
};

// Writes the cells; empty text on success, else the reason.
QString write_workbook(const QTableView* grid, const QString& path)
{
    const QByteArray file_name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file_name.constData());
    if (!workbook)
        return "cannot write " + path;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    NumberFormats formats(workbook);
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
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            double value = 0;
            int decimals = 0;
            bool bare_fraction = false;
            lxw_error e = LXW_NO_ERROR;
            // A code stays text however it reads: its column is a code's, not a figure's.
            const bool code = cells->data(cells->index(r, c), GridModel::CodeRole).toBool();
            if (!code && is_number_text(cell, &value, &decimals, &bare_fraction)) {
                e = worksheet_write_number(sheet, row, col, value, formats.format(decimals, bare_fraction));
            } else {
                const QByteArray text = cell.toUtf8();
                e = worksheet_write_string(sheet, row, col, text.constData(), nullptr);
            }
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
        message_box("The workbook is saved as " + QDir::toNativeSeparators(path) + ". It could not be opened (" +
                        reason_not_opened(path) + "): open it from that folder.",
                    "Export", Icon::Information);
}
