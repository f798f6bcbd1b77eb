#pragma once
#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <list>
#include <map>

class QPainter;
class QTextLayout;

// The letters behind the glyphs of a PDF, for the text a PDF reader copies,
// searches and extracts (pdftotext): each word as it was typed.
//
// Qt's PDF writer names the letters of a glyph only through the font's own
// character map, one glyph at a time, in the order the glyphs stand on the
// line. Where shaping joins letters into one glyph (a Tamil consonant with its
// pulli, a conjunct) the glyph has no letters; where it moves a vowel sign
// before its consonant or splits it in two (Tamil "கோ", Bengali "মে"), the
// glyphs read in the wrong order or twice; a Latin ligature ("ff", "fi")
// reads as the one presentation-form letter the map gives it. So:
//  - the glyphs of text in a script that shaping joins are drawn once before
//    the first page, off the paper, font by font: they take the first places
//    of each font's subset in this order, so the PDF can be read by them;
//  - a glyph that stands alone for several letters is named by them in its
//    font's map of letters (the ToUnicode stream);
//  - the glyphs that together stand for a cluster of letters in another
//    order are marked on the page with the cluster's letters (a marked span
//    with its ActualText), which readers take instead of the glyphs' own;
//  - a ligature's presentation-form letter is replaced by its letters in
//    every font's map.
// What the pages show is not changed.
class PdfTextLayer {
public:
    // The glyphs `layout` sets `text` (its text) in, when that holds letters
    // of a script that shaping joins (Hebrew, Arabic, the scripts of India
    // and South-East Asia; Latin, Greek and Cyrillic keep a glyph per letter).
    void add(const QTextLayout& layout, const QString& text);
    bool empty() const { return faces_.empty(); }

    // Draws the glyphs off the paper; before anything else is drawn.
    void draw_first(QPainter& painter) const;

    // `pdf`, as Qt's PDF writer wrote it after draw_first, with the letters
    // of its glyphs written in: the fonts' maps and the pages' marked spans.
    // A font whose map is not as draw_first's order makes it is left as it
    // is, and so is a PDF that cannot be read.
    QByteArray with_letters(const QByteArray& pdf) const;

private:
    struct Face {
        QByteArray name;        // its PostScript name, as the PDF names the font
        QRawFont font;          // to draw its glyphs with
        QList<quint32> glyphs;  // in the order drawn
        QStringList letters;    // of each glyph standing alone for letters no map gives it; else empty
        // The letters of a run of glyphs read as one, by their places in the subset (1, 2, ...).
        std::map<QList<quint32>, QString> spans;
        int longest_span = 0;
        quint32 place_of(quint32 glyph);  // drawn first from now on
    };
    Face& face_of(const QRawFont& font);
    std::list<Face> faces_;  // their places stay while faces are added
};
