#include "core/print/pdf_text_layer.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace {

// Letters of the scripts whose shaping joins letters into glyphs or picks
// forms of them that a font's map does not list: Hebrew and Arabic, the
// scripts of India and of South-East Asia (up to the Vedic signs), their
// later additions, and the Hebrew and Arabic presentation forms. Latin,
// Greek, Cyrillic, punctuation and currency signs keep a glyph per letter.
bool shaped(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0590 && u < 0x1D00) || (u >= 0xA800 && u < 0xAB00) || (u >= 0xFB1D && u < 0xFE00) ||
           (u >= 0xFE70 && u < 0xFF00);
}

quint16 big_endian(const QByteArray& bytes, qsizetype at)
{
    if (at + 2 > bytes.size())
        return 0;
    return quint16((uchar(bytes[at]) << 8) | uchar(bytes[at + 1]));
}

// The font's PostScript name, from its name table.
QByteArray postscript_name(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    const int count = big_endian(table, 2);
    const int strings = big_endian(table, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (big_endian(table, record + 6) != 6)
            continue;
        const int platform = big_endian(table, record);
        const int length = big_endian(table, record + 8);
        const qsizetype at = strings + big_endian(table, record + 10);
        if (at + length > table.size())
            continue;
        const QByteArray text = table.mid(at, length);
        if (platform == 1)
            return text;
        if (platform == 3 || platform == 0) {
            QByteArray ascii;
            for (qsizetype k = 1; k < text.size(); k += 2)
                ascii += text[k];
            return ascii;
        }
    }
    return {};
}

// The glyph a font's own map gives a letter; 0 without one.
quint32 mapped_glyph(const QRawFont& font, const QString& letter)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(letter);
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

QString hex(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += QString("%1").arg(c.unicode(), 4, 16, QChar('0')).toUpper();
    return out;
}

// The letters of each glyph a ToUnicode stream lists.
std::map<int, QString> read_letters(const QString& cmap)
{
    std::map<int, QString> letters;
    static const QRegularExpression hex_word("<([0-9A-Fa-f]*)>");
    auto text_of = [](const QString& digits) {
        QString text;
        for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
            text += QChar(char16_t(digits.mid(i, 4).toUInt(nullptr, 16)));
        return text;
    };
    static const QRegularExpression ranges("beginbfrange(.*?)endbfrange", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression chars("beginbfchar(.*?)endbfchar", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = ranges.globalMatch(cmap); it.hasNext();) {
        for (const QString& line : it.next().captured(1).split('\n')) {
            QStringList words;
            for (auto w = hex_word.globalMatch(line); w.hasNext();)
                words << w.next().captured(1);
            if (words.size() < 3)
                continue;
            const int first = words[0].toInt(nullptr, 16);
            const int last = words[1].toInt(nullptr, 16);
            const bool listed = line.contains('[');
            for (int g = first; g <= last; ++g) {
                if (listed) {
                    if (2 + g - first < words.size())
                        letters[g] = text_of(words[2 + g - first]);
                } else {
                    QString text = text_of(words[2]);
                    if (!text.isEmpty())
                        text.back() = QChar(char16_t(text.back().unicode() + (g - first)));
                    letters[g] = text;
                }
            }
        }
    }
    for (auto it = chars.globalMatch(cmap); it.hasNext();)
        for (const QString& line : it.next().captured(1).split('\n')) {
            QStringList words;
            for (auto w = hex_word.globalMatch(line); w.hasNext();)
                words << w.next().captured(1);
            if (words.size() == 2)
                letters[words[0].toInt(nullptr, 16)] = text_of(words[1]);
        }
    return letters;
}

QByteArray write_letters(const std::map<int, QString>& letters)
{
    QString cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<int, QString>> entries(letters.begin(), letters.end());
    for (size_t from = 0; from < entries.size(); from += 100) {
        const size_t to = std::min(entries.size(), from + 100);
        cmap += QString("%1 beginbfchar\n").arg(to - from);
        for (size_t i = from; i < to; ++i)
            cmap += QString("<%1> <%2>\n").arg(entries[i].first, 4, 16, QChar('0')).toUpper().arg(hex(entries[i].second));
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap.toLatin1();
}

} // namespace

PdfTextLayer::Face& PdfTextLayer::face_of(const QRawFont& font)
{
    const QByteArray name = postscript_name(font);
    auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.name == name; });
    if (it == faces_.end()) {
        faces_.push_back({name, font, {}, {}, {}});
        it = std::prev(faces_.end());
    }
    return *it;
}

void PdfTextLayer::add(const QTextLayout& layout, const QString& text)
{
    if (std::none_of(text.begin(), text.end(), shaped))
        return;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (int start = 0, end = int(clusters.toNextBoundary()); end > start;
         start = end, end = int(clusters.toNextBoundary())) {
        // Letter by letter: a letter stands with the glyph the font's map
        // gives it, else with the first glyph of its own that no letter
        // before it in the cluster took (a vowel sign in a form of its own),
        // else with the glyph the letter before it went to (a consonant and
        // its pulli in one glyph).
        std::vector<std::pair<Face*, quint32>> taken;
        qsizetype last = -1;
        Face* last_face = nullptr;
        for (int i = start; i < end; ++i) {
            bool placed = false;
            const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
            // The glyph the font's map gives the letter, when it is drawn.
            quint32 own = 0;
            for (const QGlyphRun& run : runs) {
                const quint32 mapped = mapped_glyph(run.rawFont(), QString(text[i]));
                if (mapped && run.glyphIndexes().contains(mapped))
                    own = mapped;
            }
            for (const QGlyphRun& run : runs) {
                Face& face = face_of(run.rawFont());
                for (const quint32 glyph : run.glyphIndexes()) {
                    if (placed || glyph == 0 || (own && glyph != own) ||
                        std::find(taken.begin(), taken.end(), std::pair(&face, glyph)) != taken.end())
                        continue;
                    taken.emplace_back(&face, glyph);
                    placed = true;
                    qsizetype k = face.glyphs.indexOf(glyph);
                    if (k < 0) {
                        face.glyphs << glyph;
                        face.letters << QString();
                        face.fixed << false;
                        k = face.glyphs.size() - 1;
                    }
                    if (!face.fixed[k])
                        face.letters[k] += text[i];
                    last = k;
                    last_face = &face;
                }
            }
            if (!placed && last_face && !last_face->fixed[last])
                last_face->letters[last] += text[i];
        }
        // A glyph stands for the letters of its first cluster.
        for (const auto& [face, glyph] : taken)
            face->fixed[face->glyphs.indexOf(glyph)] = true;
    }
}

void PdfTextLayer::draw_first(QPainter& painter) const
{
    painter.save();
    painter.resetTransform();
    painter.setPen(Qt::black);
    for (const Face& face : faces_) {
        QGlyphRun run;
        run.setRawFont(face.font);
        run.setGlyphIndexes(face.glyphs);
        // Far off the paper: they are in the PDF's fonts, never on a page.
        QList<QPointF> at;
        for (qsizetype i = 0; i < face.glyphs.size(); ++i)
            at << QPointF(-100000 + 10 * double(i), -100000);
        run.setPositions(at);
        painter.drawGlyphRun(QPointF(), run);
    }
    painter.restore();
}

QByteArray PdfTextLayer::with_letters(const QByteArray& pdf) const
{
    struct Patch {
        qsizetype at = 0, length = 0;
        QByteArray text;
    };
    std::vector<Patch> patches;
    static const QRegularExpression font_dict(R"(^\s*/Encoding /Identity-H\s*/DescendantFonts \[\d+ 0 R\]\s*/ToUnicode (\d+) 0 R)");
    static const QRegularExpression stream_head(R"(^\s*<<\s*/Length (\d+)\s*>>\s*stream\r?\n)");
    for (const Face& face : faces_) {
        if (face.name.isEmpty())
            continue;
        const QByteArray base = "/BaseFont /" + face.name;
        for (qsizetype at = pdf.indexOf(base); at >= 0; at = pdf.indexOf(base, at + 1)) {
            const qsizetype after = at + base.size();
            if (after >= pdf.size() || !QByteArray(" \r\n").contains(pdf[after]))
                continue;
            const auto dict = font_dict.match(QString::fromLatin1(pdf.mid(after, 200)));
            if (!dict.hasMatch())
                continue;
            const QByteArray object = "\n" + dict.captured(1).toLatin1() + " 0 obj";
            const qsizetype start = pdf.indexOf(object);
            if (start < 0)
                continue;
            const qsizetype body = start + object.size();
            const auto head = stream_head.match(QString::fromLatin1(pdf.mid(body, 100)));
            if (!head.hasMatch())
                continue;
            const qsizetype data = body + head.capturedEnd();
            const qsizetype length = head.captured(1).toLongLong();
            const qsizetype end = pdf.indexOf("endobj", data + length);
            if (end < 0)
                continue;
            std::map<int, QString> letters = read_letters(QString::fromLatin1(pdf.mid(data, length)));
            // The glyphs drawn first take places 1, 2, ... of the font (0 is
            // the missing glyph): what the PDF writer listed must agree.
            bool agrees = true;
            for (const auto& [place, text] : letters)
                if (place >= 1 && place <= face.glyphs.size() && !text.isEmpty() &&
                    mapped_glyph(face.font, text) != face.glyphs[place - 1])
                    agrees = false;
            if (!agrees)
                continue;
            for (qsizetype k = 0; k < face.glyphs.size(); ++k) {
                if (face.letters[k].isEmpty())
                    letters.erase(int(k + 1));
                else
                    letters[int(k + 1)] = face.letters[k];
            }
            const QByteArray cmap = write_letters(letters);
            Patch patch;
            patch.at = start + 1;
            patch.length = end + 6 - patch.at;
            patch.text = dict.captured(1).toLatin1() + " 0 obj\n<< /Length " + QByteArray::number(cmap.size()) +
                         " >>\nstream\n" + cmap + "\nendstream\nendobj";
            patches.push_back(patch);
        }
    }
    if (patches.empty())
        return pdf;

    // The cross-reference table after the objects, with its offsets moved.
    static const QRegularExpression start_xref(R"(startxref\s+(\d+)\s+%%EOF\s*$)");
    const qsizetype tail_from = std::max<qsizetype>(0, pdf.size() - 64);
    const auto found = start_xref.match(QString::fromLatin1(pdf.mid(tail_from)));
    if (!found.hasMatch())
        return pdf;
    const qsizetype xref = found.captured(1).toLongLong();
    if (pdf.mid(xref, 4) != "xref")
        return pdf;
    std::sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.at < b.at; });
    for (size_t i = 1; i < patches.size(); ++i)
        if (patches[i].at < patches[i - 1].at + patches[i - 1].length)
            return pdf;
    if (patches.back().at + patches.back().length > xref)
        return pdf;
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Patch& p : patches)
            if (p.at < offset)
                shift += p.text.size() - p.length;
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype copied = 0;
    for (const Patch& p : patches) {
        out += pdf.mid(copied, p.at - copied);
        out += p.text;
        copied = p.at + p.length;
    }
    out += pdf.mid(copied, xref - copied);
    static const QRegularExpression entry(R"(^(\d{10}) (\d{5}) n)");
    const QList<QByteArray> lines = pdf.mid(xref, tail_from + found.capturedStart() - xref).split('\n');
    QList<QByteArray> table;
    for (const QByteArray& line : lines) {
        const auto e = entry.match(QString::fromLatin1(line));
        if (e.hasMatch())
            table << QString("%1").arg(moved(e.captured(1).toLongLong()), 10, 10, QChar('0')).toLatin1() +
                         line.mid(10);
        else
            table << line;
    }
    out += table.join('\n');
    out += "startxref\n" + QByteArray::number(moved(xref)) + "\n%%EOF\n";
    return out;
}
