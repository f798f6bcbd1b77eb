#include "core/print/pdf_text_layer.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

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

// A presentation form of several letters (the Latin ligatures "ff", "fi",
// "ffi", ...) gives its letters; any other letter stays.
QString without_ligatures(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFB00 && u <= 0xFB06 && c.decompositionTag() == QChar::Compat)
            out += c.decomposition();
        else
            out += c;
    }
    return out;
}

QString utf16_hex(const QString& text)
{
    return "FEFF" + hex(text);
}

// The numbered objects of a PDF as Qt's writer lays it out: one after the
// other, then one cross-reference table and the trailer.
class PdfObjects {
public:
    bool read(const QByteArray& pdf)
    {
        pdf_ = pdf;
        static const QRegularExpression start_xref(R"(startxref\s+(\d+)\s+%%EOF\s*$)");
        const qsizetype tail = std::max<qsizetype>(0, pdf.size() - 64);
        const auto found = start_xref.match(QString::fromLatin1(pdf.mid(tail)));
        if (!found.hasMatch())
            return false;
        xref_ = found.captured(1).toLongLong();
        const qsizetype trailer = pdf.indexOf("trailer", xref_);
        if (pdf.mid(xref_, 4) != "xref" || trailer < 0)
            return false;
        trailer_ = pdf.mid(trailer, tail + found.capturedStart() - trailer);
        static const QRegularExpression entry(R"(^(\d{10}) (\d{5}) ([nf]))");
        const QList<QByteArray> lines = pdf.mid(xref_, trailer - xref_).split('\n');
        if (lines.size() < 2 || !lines[1].startsWith("0 "))
            return false;
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const auto e = entry.match(QString::fromLatin1(lines[i]));
            if (!e.hasMatch())
                continue;
            const qsizetype at = e.captured(3) == "n" ? e.captured(1).toLongLong() : -1;
            if (at >= xref_)
                return false;
            at_.push_back(at);
        }
        for (size_t i = 0; i < at_.size(); ++i)
            if (at_[i] >= 0 && !pdf.mid(at_[i]).startsWith(QByteArray::number(qsizetype(i)) + " 0 obj"))
                return false;
        return !at_.empty();
    }

    int count() const { return int(at_.size()); }

    // What lies between "n 0 obj" and "endobj"; empty for an object not in use.
    QByteArray body(int n) const
    {
        if (n <= 0 || n >= count() || at_[n] < 0)
            return {};
        const qsizetype from = at_[n] + QByteArray::number(n).size() + 6;
        const qsizetype end = pdf_.indexOf("endobj", from);
        return end < 0 ? QByteArray() : pdf_.mid(from, end - from);
    }

    // The data of a stream object, unpacked; null when it cannot be read.
    // `length_of` gives an indirect length.
    QByteArray stream(int n) const
    {
        const QByteArray object = body(n);
        static const QRegularExpression head(R"(^\s*<<(.*?)>>\s*stream\r?\n)",
                                             QRegularExpression::DotMatchesEverythingOption);
        const auto h = head.match(QString::fromLatin1(object.left(300)));
        if (!h.hasMatch())
            return {};
        const QString dictionary = h.captured(1);
        static const QRegularExpression direct(R"(/Length (\d+))");
        static const QRegularExpression indirect(R"(/Length (\d+) 0 R)");
        qsizetype length = -1;
        if (const auto i = indirect.match(dictionary); i.hasMatch())
            length = body(i.captured(1).toInt()).trimmed().toLongLong();
        else if (const auto d = direct.match(dictionary); d.hasMatch())
            length = d.captured(1).toLongLong();
        if (length < 0 || h.capturedEnd() + length > object.size())
            return {};
        const QByteArray data = object.mid(h.capturedEnd(), length);
        if (!dictionary.contains("/Filter"))
            return data;
        if (!dictionary.contains("/FlateDecode") || dictionary.contains("/DecodeParms"))
            return {};
        // A zlib stream; qUncompress reads it after a size it grows from.
        QByteArray sized(4, '\0');
        sized[0] = char(quint32(length * 4) >> 24);
        sized[1] = char(quint32(length * 4) >> 16);
        sized[2] = char(quint32(length * 4) >> 8);
        sized[3] = char(quint32(length * 4));
        return qUncompress(sized + data);
    }

    // The PDF with the objects `replaced` given new bodies, the
    // cross-reference table written anew.
    QByteArray with(const std::map<int, QByteArray>& replaced) const
    {
        std::vector<int> order;
        for (int n = 1; n < count(); ++n)
            if (at_[n] >= 0)
                order.push_back(n);
        std::sort(order.begin(), order.end(), [this](int a, int b) { return at_[a] < at_[b]; });
        if (order.empty())
            return pdf_;
        QByteArray out;
        out.reserve(pdf_.size() + 64 * qsizetype(replaced.size()));
        out += pdf_.left(at_[order.front()]);
        std::vector<qsizetype> moved(at_.size(), -1);
        for (size_t k = 0; k < order.size(); ++k) {
            const int n = order[k];
            const qsizetype end = k + 1 < order.size() ? at_[order[k + 1]] : xref_;
            moved[n] = out.size();
            const auto it = replaced.find(n);
            if (it == replaced.end())
                out += pdf_.mid(at_[n], end - at_[n]);
            else
                out += QByteArray::number(n) + " 0 obj\n" + it->second + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(count()) + "\n";
        for (int n = 0; n < count(); ++n)
            out += moved[n] < 0 ? QByteArray("0000000000 65535 f \n")
                                : QString("%1 00000 n \n").arg(moved[n], 10, 10, QChar('0')).toLatin1();
        out += trailer_;
        out += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    QByteArray pdf_;
    std::vector<qsizetype> at_;  // where each object begins; -1 for one not in use
    qsizetype xref_ = -1;
    QByteArray trailer_;
};

QByteArray stream_object(const QByteArray& data, bool packed)
{
    if (!packed)
        return "<<\n/Length " + QByteArray::number(data.size()) + "\n>>\nstream\n" + data + "\nendstream";
    const QByteArray zlib = qCompress(data).mid(4);
    return "<<\n/Length " + QByteArray::number(zlib.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" + zlib +
           "\nendstream";
}

// A page's text as Qt's writer draws it ("BT", "/F7 9 Tf ...", then one
// "dx dy Td <glyph> Tj" a glyph, "ET"), with each run of glyphs a font's
// spans name marked with its letters. Glyphs already inside a marked span
// (Qt marks the second drawing of a synthesized bold) are left alone.
// The glyph a line "dx dy Td <0001> Tj" draws; -1 for another line.
int drawn_glyph(const QByteArray& line)
{
    const qsizetype n = line.size();
    if (n < 14 || !line.endsWith("> Tj") || line[n - 9] != '<' || !line.contains(" Td <"))
        return -1;
    bool ok = false;
    const int glyph = line.mid(n - 8, 4).toInt(&ok, 16);
    return ok ? glyph : -1;
}

// A page's text as Qt's writer draws it ("BT", "/F7 9 Tf ...", then one
// "dx dy Td <glyph> Tj" a glyph, "ET"), with each run of glyphs a font's
// spans name marked with its letters. Glyphs already inside a marked span
// (Qt marks the second drawing of a synthesized bold) are left alone.
template <class Spans>
QByteArray with_spans(const QByteArray& content, const std::map<QByteArray, const Spans*>& fonts)
{
    const QList<QByteArray> lines = content.split('\n');
    QByteArrayList out;
    out.reserve(lines.size() + 64);
    const Spans* spans = nullptr;
    int marked = 0;
    for (qsizetype i = 0; i < lines.size();) {
        const QByteArray& line = lines[i];
        if (line.endsWith("BDC")) {
            ++marked;
        } else if (line == "EMC") {
            marked = std::max(0, marked - 1);
        } else if (line == "BT" || line == "ET") {
            spans = nullptr;
        } else if (line.startsWith('/') && line.contains(" Tf")) {
            const auto it = fonts.find(line.mid(1, line.indexOf(' ') - 1));
            spans = it == fonts.end() ? nullptr : it->second;
        }
        if (!spans || marked > 0 || drawn_glyph(line) < 0) {
            out << line;
            ++i;
            continue;
        }
        // The glyphs drawn one after the other from here.
        QList<quint32> glyphs;
        for (qsizetype k = i; k < lines.size() && k - i < spans->longest; ++k) {
            const int glyph = drawn_glyph(lines[k]);
            if (glyph < 0)
                break;
            glyphs << quint32(glyph);
        }
        // The longest run a span names begins here.
        qsizetype taken = 0;
        for (qsizetype n = glyphs.size(); n >= 2 && !taken; --n)
            if (const auto it = spans->runs.find(glyphs.mid(0, n)); it != spans->runs.end()) {
                out << "/Span<</ActualText<" + utf16_hex(it->second).toLatin1() + ">>>BDC";
                for (qsizetype k = 0; k < n; ++k)
                    out << lines[i + k];
                out << "EMC";
                taken = n;
            }
        if (!taken) {
            out << line;
            taken = 1;
        }
        i += taken;
    }
    return out.join('\n');
}

} // namespace

quint32 PdfTextLayer::Face::place_of(quint32 glyph)
{
    qsizetype k = glyphs.indexOf(glyph);
    if (k < 0) {
        glyphs << glyph;
        letters << QString();
        k = glyphs.size() - 1;
    }
    return quint32(k + 1);
}

PdfTextLayer::Face& PdfTextLayer::face_of(const QRawFont& font)
{
    auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.font == font; });
    if (it != faces_.end())
        return *it;
    const QByteArray name = postscript_name(font);
    it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.name == name; });
    if (it == faces_.end()) {
        faces_.push_back({name, font, {}, {}, {}, 0});
        it = std::prev(faces_.end());
    }
    return *it;
}

void PdfTextLayer::add(const QTextLayout& layout, const QString& text)
{
    if (std::none_of(text.begin(), text.end(), shaped))
        return;
    // Where each glyph is drawn: glyphs drawn at one place stand for the
    // letters of one cluster.
    using Drawn = std::set<std::tuple<quint32, qint64, qint64>>;
    auto drawn_for = [&](int from, int length) {
        Drawn drawn;
        for (const QGlyphRun& run : layout.glyphRuns(from, length)) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            for (qsizetype k = 0; k < glyphs.size() && k < at.size(); ++k)
                drawn.emplace(glyphs[k], qRound64(at[k].x() * 64), qRound64(at[k].y() * 64));
        }
        return drawn;
    };
    // The clusters: letters that make one character for the reader, joined
    // with the next when shaping drew them into a glyph together.
    struct Cluster {
        int from, to;
        Drawn drawn;
    };
    std::vector<Cluster> clusters;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int from = 0, to = int(graphemes.toNextBoundary()); to > from; from = to, to = int(graphemes.toNextBoundary())) {
        Drawn drawn = drawn_for(from, to - from);
        const bool joined = !clusters.empty() && std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
            return clusters.back().drawn.count(d) > 0;
        });
        if (joined) {
            clusters.back().to = to;
            clusters.back().drawn.merge(drawn);
        } else {
            clusters.push_back({from, to, std::move(drawn)});
        }
    }
    for (const Cluster& cluster : clusters) {
        const QString letters = text.mid(cluster.from, cluster.to - cluster.from);
        if (std::none_of(letters.begin(), letters.end(), shaped))
            continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(cluster.from, cluster.to - cluster.from);
        if (runs.size() != 1)
            continue;  // drawn in several fonts: read as the fonts' maps give it
        const QList<quint32> glyphs = runs.front().glyphIndexes();
        if (glyphs.isEmpty() || glyphs.contains(0))
            continue;
        Face& face = face_of(runs.front().rawFont());
        // What the glyphs read one by one, each by the letter the font's map gives it.
        QString reading;
        QList<quint32> places;
        for (const quint32 glyph : glyphs) {
            for (const QChar letter : letters)
                if (mapped_glyph(face.font, QString(letter)) == glyph) {
                    reading += letter;
                    break;
                }
            places << face.place_of(glyph);
        }
        if (reading == letters)
            continue;
        if (places.size() == 1) {
            if (face.letters[places.front() - 1].isEmpty())
                face.letters[places.front() - 1] = letters;
        } else if (face.spans.emplace(places, letters).second) {
            face.longest_span = std::max(face.longest_span, int(places.size()));
        }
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
    PdfObjects objects;
    if (!objects.read(pdf))
        return pdf;
    struct Spans {
        const std::map<QList<quint32>, QString>& runs;
        int longest;
    };
    std::map<int, Spans> spans_of_font;  // by the font's object
    std::map<int, QByteArray> replaced;
    static const QRegularExpression type0(R"(/Subtype /Type0\s*/BaseFont /(\S+)\s*/Encoding /Identity-H\s*)"
                                          R"(/DescendantFonts \[\d+ 0 R\]\s*/ToUnicode (\d+) 0 R)");
    for (int n = 1; n < objects.count(); ++n) {
        const QByteArray object = objects.body(n);
        if (!object.contains("/Type /Font") || !object.contains("/Type0"))
            continue;
        const auto font = type0.match(QString::fromLatin1(object));
        if (!font.hasMatch())
            continue;
        const int map_object = font.captured(2).toInt();
        const QByteArray map = objects.stream(map_object);
        if (map.isNull())
            continue;
        std::map<int, QString> letters = read_letters(QString::fromLatin1(map));
        const auto face = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
            return !f.name.isEmpty() && f.name == font.captured(1).toLatin1();
        });
        // The glyphs drawn first take places 1, 2, ... of the font (0 is
        // the missing glyph): what the PDF writer listed must agree.
        bool agrees = face != faces_.end();
        for (const auto& [place, text] : letters)
            if (agrees && place >= 1 && place <= face->glyphs.size() && !text.isEmpty() &&
                mapped_glyph(face->font, text) != face->glyphs[place - 1])
                agrees = false;
        bool changed = false;
        for (auto& [place, text] : letters) {
            const QString letters_of = without_ligatures(text);
            changed = changed || letters_of != text;
            text = letters_of;
        }
        if (agrees) {
            for (qsizetype k = 0; k < face->glyphs.size(); ++k)
                if (!face->letters[k].isEmpty()) {
                    letters[int(k + 1)] = face->letters[k];
                    changed = true;
                }
            if (!face->spans.empty())
                spans_of_font.emplace(n, Spans{face->spans, face->longest_span});
        }
        if (changed)
            replaced[map_object] = stream_object(write_letters(letters), false);
    }

    // The pages that draw in a font with spans: their text marked.
    static const QRegularExpression page_contents(R"(/Contents (\d+) 0 R)");
    static const QRegularExpression page_resources(R"(/Resources (\d+) 0 R)");
    static const QRegularExpression font_list(R"(/Font\s*<<(.*?)>>)", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression font_entry(R"(/(\S+)\s+(\d+) 0 R)");
    for (int n = 1; n < objects.count() && !spans_of_font.empty(); ++n) {
        const QByteArray object = objects.body(n);
        if (!object.contains("/Type /Page\n") && !object.contains("/Type /Page "))
            continue;
        const auto contents = page_contents.match(QString::fromLatin1(object));
        const auto resources = page_resources.match(QString::fromLatin1(object));
        if (!contents.hasMatch() || !resources.hasMatch())
            continue;
        std::map<QByteArray, const Spans*> fonts;
        const auto listed = font_list.match(QString::fromLatin1(objects.body(resources.captured(1).toInt())));
        for (auto it = font_entry.globalMatch(listed.captured(1)); it.hasNext();) {
            const auto entry = it.next();
            if (const auto s = spans_of_font.find(entry.captured(2).toInt()); s != spans_of_font.end())
                fonts.emplace(entry.captured(1).toLatin1(), &s->second);
        }
        const int content_object = contents.captured(1).toInt();
        if (fonts.empty() || replaced.count(content_object))
            continue;
        const QByteArray content = objects.stream(content_object);
        if (content.isNull())
            continue;
        const QByteArray marked = with_spans(content, fonts);
        if (marked != content)
            replaced[content_object] = stream_object(marked, objects.body(content_object).contains("/FlateDecode"));
    }
    return replaced.empty() ? pdf : objects.with(replaced);
}
