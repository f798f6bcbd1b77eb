#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Reading back what a test made: a file's bytes, and the text of a rendered PDF.

// The file's bytes; a test failure (and empty bytes) when it cannot be read.
QByteArray read_bytes(const QString& path);

// The text of a PDF as pdftotext -layout lays it out, blank lines dropped and
// runs of blanks made single; the "fi" and "fl" ligatures are spelled out.
QString pdf_text(const QString& path);

// The drawing of each page of a PDF as written (its content streams unpacked).
QList<QByteArray> pdf_page_drawings(const QString& path);
