#pragma once
#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <list>

class QPainter;
class QTextLayout;

// The letters behind the glyphs of a PDF's embedded fonts, for the text a
// PDF reader copies, searches and extracts (pdftotext).
//
// Qt's PDF writer names the letters of a glyph only through the font's own
// character map. A glyph that shaping makes of several letters (a Tamil
// consonant with its vowel sign or its pulli) or a form of a letter that the
// map does not list has no letters in the PDF, and the text drops them. So
// the glyphs of such text are drawn once before the first page, off the
// paper, font by font: they take the first places of each font's subset in
// this order, and once the PDF is written each such font's map of letters
// (its ToUnicode stream) is written again with the letters of every glyph.
class PdfTextLayer {
public:
    // The glyphs `layout` sets `text` (its text) in, when that holds letters
    // of a script that shaping joins (Hebrew, Arabic, the scripts of India
    // and South-East Asia; Latin, Greek and Cyrillic keep a glyph per letter).
    void add(const QTextLayout& layout, const QString& text);
    bool empty() const { return faces_.empty(); }

    // Draws the glyphs off the paper; before anything else is drawn.
    void draw_first(QPainter& painter) const;

    // `pdf` with the letters of the glyphs drawn first written into the
    // ToUnicode stream of their fonts; a font whose stream is not as written
    // by draw_first's order is left as it is.
    QByteArray with_letters(const QByteArray& pdf) const;

private:
    struct Face {
        QByteArray name;       // its PostScript name, as the PDF names the font
        QRawFont font;         // to draw its glyphs with
        QList<quint32> glyphs; // in the order drawn
        QStringList letters;   // of each glyph; empty for one drawn with others
        QList<bool> fixed;     // its letters are known
    };
    Face& face_of(const QRawFont& font);
    std::list<Face> faces_;  // their places stay while faces are added
};
