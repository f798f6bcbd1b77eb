#include "support/read_back.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

QString pdf_text(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    // The PDF's fonts join "fi" and "fl" into one glyph.
    return lines.join('\n').replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
}
