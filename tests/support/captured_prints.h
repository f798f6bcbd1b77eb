#pragma once
// Prints captured for a test: every print rendered while the capture lives
// lands in a folder of the test's own (as HTML and PDF) instead of a preview,
// and the report folder is D:\rep under the test drives.

#include "core/app/globals.h"
#include "core/print/report.h"
#include "support/harness.h"
#include "support/read_back.h"

#include <QDir>
#include <QTemporaryDir>

class CapturedPrints {
public:
    CapturedPrints() = default;
    CapturedPrints(const CapturedPrints&) = delete;
    CapturedPrints& operator=(const CapturedPrints&) = delete;
    // The next test prints where the program does again.
    ~CapturedPrints() { set_report_output_folder({}); }

    // Starts the capture. In a fixture: in SetUp, after ErpTest's (which
    // gives every shared value, the report folder among them, its start value).
    void start()
    {
        ASSERT_TRUE(dir_.isValid());
        set_report_output_folder(dir_.path());
        g_report_dir = "D:\\rep";
    }

    QString path() const { return dir_.path(); }
    // A rendered print by its file name ("stkout.html", "bomm.pdf").
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private:
    QTemporaryDir dir_;
};

// Puts the shipped template reports/<name> into a folder under the test
// drives, given as Windows writes it ("D:\rep").
inline void install_template(const QString& windows_folder, const QString& name)
{
    write_drive_file(windows_folder + "\\" + name, read_bytes(source_dir() + "/reports/" + name));
}

// Every shipped template, where the set-up puts them: the report folder and
// the fixed bill folder.
inline void install_shipped_templates()
{
    for (const QString& name : QDir(source_dir() + "/reports").entryList({"*.rpt"})) {
        install_template("D:\\rep", name);
        install_template("c:\\zalvo\\bill", name);
    }
}
