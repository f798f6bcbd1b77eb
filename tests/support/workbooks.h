#pragma once
#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

// The workbooks an export writes, captured instead of opened on the desktop
// for as long as the object lives; the files are removed when it ends.
//   CapturedWorkbooks workbooks;
//   click(s->export_button);
//   const QJsonObject cells = workbooks.only_cells();
class CapturedWorkbooks {
public:
    // `desktop` answers for the desktop: whether a program opened the
    // workbook (a test may script what the program then tells); by default
    // one did.
    explicit CapturedWorkbooks(std::function<bool(const QString& path)> desktop = {});
    ~CapturedWorkbooks();
    CapturedWorkbooks(const CapturedWorkbooks&) = delete;
    CapturedWorkbooks& operator=(const CapturedWorkbooks&) = delete;

    // Every workbook written so far, in order.
    const std::vector<QString>& paths() const { return paths_; }
    // The one workbook written; a test failure (and an empty path) unless
    // exactly one was.
    QString only() const;
    // Its cells, as read_workbook reads them (harness.h).
    QJsonObject only_cells(bool with_types = false) const;

private:
    std::vector<QString> paths_;
};
