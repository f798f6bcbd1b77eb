/*
 * Hooks the Excel-open handler for the object's life, so each written workbook's path is recorded
 * and the optional desktop callback answers, true without one; the destructor unhooks the handler
 * and deletes those files.
 */
#include "support/workbooks.h"

#include "core/print/excel.h"
#include "support/harness.h"

#include <QFile>

CapturedWorkbooks::CapturedWorkbooks(std::function<bool(const QString& path)> desktop)
{
    set_excel_open_handler([this, desktop = std::move(desktop)](const QString& path) {
        paths_.push_back(path);
        return desktop ? desktop(path) : true;
    });
}

CapturedWorkbooks::~CapturedWorkbooks()
{
    // Unhooked first, since the handler captures this and must not outlive the object.
    set_excel_open_handler({});
    for (const QString& path : paths_)
        QFile::remove(path);
}

QString CapturedWorkbooks::only() const
{
    if (paths_.size() != 1) {
        ADD_FAILURE() << paths_.size() << " workbooks written, one expected";
        return {};
    }
    return paths_.front();
}

QJsonObject CapturedWorkbooks::only_cells(bool with_types) const
{
    const QString path = only();
    return path.isEmpty() ? QJsonObject() : read_workbook(path, with_types);
}
