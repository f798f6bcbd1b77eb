/*
 * Reads back files a test produced: their raw bytes, the text pdftotext lays out, and the page
 * content streams of a PDF. pdf_page_drawings parses the PDF with regular expressions: it indexes
 * every object by number, picks those typed as pages, orders them by object number, and follows
 * each page's Contents reference to its stream, inflating it when it is Flate-encoded.
 */
#include "support/read_back.h"

#include <QFile>
#include <algorithm>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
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
    // pdftotext has to be found on the PATH; the trailing dash sends its output to standard
    // output.
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    QStringList lines;
    // Blank lines are dropped and runs of spaces collapsed, so a test compares words and their
    // order rather than column spacing.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines.join('\n');
}

QList<QByteArray> pdf_page_drawings(const QString& path)
{
    const QByteArray pdf = read_bytes(path);
    // Every object by its number.
    QHash<int, QByteArray> objects;
    static const QRegularExpression object("(\\d+) 0 obj\\b(.*?)endobj", QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character, so binary streams survive the trip back through
    // toLatin1.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        objects.insert(m.captured(1).toInt(), m.captured(2).toLatin1());
    }
    static const QRegularExpression page("/Type\\s*/Page\\b");
    static const QRegularExpression contents("/Contents\\s+(\\d+) 0 R");
    QList<int> pages;
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (page.match(QString::fromLatin1(it.value())).hasMatch())
            pages << it.key();
    std::sort(pages.begin(), pages.end());
    QList<QByteArray> drawings;
    for (int number : pages) {
        const auto c = contents.match(QString::fromLatin1(objects.value(number)));
        const QByteArray body = objects.value(c.captured(1).toInt());
        // start lies just past the stream keyword; the line break that follows it is stripped
        // below.
        const qsizetype start = body.indexOf("stream") + 6;
        QByteArray stream = body.mid(start, body.lastIndexOf("endstream") - start);
        while (stream.startsWith('\r') || stream.startsWith('\n'))
            stream.remove(0, 1);
        if (body.left(start).contains("/FlateDecode")) {
            // qUncompress reads a zlib stream after its expected size (a hint).
            stream = qUncompress(QByteArray::fromHex("00400000") + stream);
        }
        // A page without a Contents reference looks up object number 0 and is reported here, as is
        // any page whose stream comes out empty.
        if (!c.hasMatch() || stream.isEmpty())
            ADD_FAILURE() << "no drawing for page object " << number << " in " << path.toStdString();
        drawings << stream;
    }
    return drawings;
}

