/*
 * Maps drive-letter paths onto folders under one root of the Linux file system and makes file
 * names taken from users or master data usable inside a folder. Names are cut only between
 * grapheme clusters (whole_characters), and their length is counted in code points.
 * read_file_in_folder chains file_in_folder (base name only, resolved), lies_inside (a containment
 * check on the written path and on the path with links resolved) and an open with O_NOFOLLOW
 * followed by fstat, and refuses the file at any stage that fails. Files chosen in the open-file
 * dialog are read by read_chosen_file instead, with no drive mapping.
 */
#include "core/data/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString drives_root()
{
    // A non-empty environment variable takes precedence; an empty one counts as unset.
    const QString env = qEnvironmentVariable("GARMENT_ERP_DRIVES");
    if (!env.isEmpty())
        return env;
    return QDir::homePath() + "/.local/share/garment-erp/drives";
}

QString resolve_path(const QString& path)
{
    // "C:\Data\a.txt" becomes <drives>/c/Data/a.txt: the letter is lower-cased, backslashes in the
    // rest become slashes, and the case of the rest is kept. A path with no drive letter only has
    // its backslashes turned into slashes.
    static const QRegularExpression drive("^([A-Za-z]):[\\\\/]?");
    QString p = path;
    const auto m = drive.match(p);
    if (m.hasMatch()) {
        QString rest = p.mid(m.capturedLength());
        rest.replace('\\', '/');
        return drives_root() + "/" + m.captured(1).toLower() + "/" + rest;
    }
    p.replace('\\', '/');
    return p;
}

bool file_exists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(resolve_path(path));
    return info.exists() && info.isFile();
}

QString program_dir()
{
    return QCoreApplication::applicationDirPath();
}

QString safe_base_name(const QString& name)
{
    QString n = name;
    // Both kinds of separator count. "a\b/c.jpg" gives "c.jpg", and a name that ends in a
    // separator gives an empty base, which is refused.
    n.replace('\\', '/');
    const QString base = n.section(QLatin1Char('/'), -1);
    if (base.isEmpty() || base == "." || base == "..")
        return {};
    return base;
}

QStringList whole_characters(const QString& text)
{
    QStringList out;
    // Each boundary closes one cluster, made of the text since the previous boundary. Empty text
    // gives an empty list.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() >= 0) {
        out << text.mid(from, finder.position() - from);
        from = finder.position();
    }
    return out;
}

QString file_name_ending(const QString& name)
{
    const QStringList characters = whole_characters(name);
    // The loop stops before index 0, so a name that begins with its only dot, such as ".profile",
    // has no ending. The first dot found from the end decides: "a.tar.gz" gives ".gz".
    for (qsizetype i = characters.size() - 1; i > 0; --i) {
        if (!characters[i].startsWith('.'))
            continue;
        // A mark joined to the "." would make it half a character: no ending.
        if (characters[i] != ".")
            return {};
        return characters.mid(i).join(QString());
    }
    return {};
}

namespace {

qsizetype code_points(const QString& text)
{
    // A character outside the basic plane takes two QChars but counts as one code point here.
    return text.toUcs4().size();
}

// The longest beginning of `text` made of whole characters with at most
// `limit` code points.
QString whole_beginning(const QString& text, qsizetype limit)
{
    QString out;
    qsizetype used = 0;
    for (const QString& c : whole_characters(text)) {
        used += code_points(c);
        // Stops at the first cluster that would go past the limit, so a cluster is never split.
        // For example, with a limit of 3, 2 code points used and a next cluster of 2, the result
        // keeps only the first 2.
        if (used > limit)
            break;
        out += c;
    }
    return out;
}

} // namespace

QString cut_file_name(const QString& name, int limit)
{
    const QString base = safe_base_name(name);
    // A base name within the limit is returned whole.
    if (code_points(base) <= limit)
        return base;
    const QString ending = file_name_ending(base);
    // With no ending, or an ending that takes up the whole limit, the whole name is cut and the
    // ending is lost.
    if (ending.isEmpty() || code_points(ending) >= limit)
        return whole_beginning(base, limit);
    // The stem gets whatever the ending leaves. For example, "holiday.jpeg" cut to 8: ".jpeg"
    // takes 5, the stem gets 3, and the result is "hol.jpeg".
    return whole_beginning(base.left(base.size() - ending.size()), limit - code_points(ending)) + ending;
}

QString file_in_folder(const QString& folder, const QString& name)
{
    const QString base = safe_base_name(name);
    if (base.isEmpty())
        return {};
    // Joining with a backslash lets resolve_path map a drive-letter folder; all backslashes then
    // become slashes.
    return resolve_path(folder + "\\" + base);
}

QString reason_not_opened(const QString& local_path)
{
    // Checked in this order: missing, unreadable, no suffix. The suffix is what follows the last
    // dot of the file name.
    const QFileInfo file(local_path);
    if (!file.exists())
        return "there is no such file";
    if (!file.isReadable())
        return "the file cannot be read";
    if (file.suffix().isEmpty())
        return "no program on this computer opens this kind of file";
    return "no program on this computer opens ." + file.suffix() + " files";
}

QString chosen_file_name(const QString& chosen_path)
{
    return chosen_path.section(QLatin1Char('/'), -1);
}

std::optional<QByteArray> read_chosen_file(const QString& chosen_path, QString* error)
{
    QFile source(chosen_path);
    // An empty path is reported as such before any open is tried.
    if (chosen_path.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        *error = chosen_path + ": " + (chosen_path.isEmpty() ? QString("no file was chosen") : source.errorString());
        return std::nullopt;
    }
    QByteArray data = source.readAll();
    // A read error after a successful open is reported too, and no partial data is returned.
    if (source.error() != QFileDevice::NoError) {
        *error = chosen_path + ": " + source.errorString();
        return std::nullopt;
    }
    return data;
}

namespace {

// `path` as the file system resolves it: every symbolic link of the part of
// the path that exists followed, the rest (a file or folder not made yet)
// added as written; empty when no part of it exists.
QString canonical(const QString& path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    // Walks up from the path until it reaches a part that exists or is a link, collecting the
    // missing tail as written.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QString parent = QFileInfo(existing).absolutePath();
        // The walk reached the root without finding any part that exists.
        if (parent == existing)
            return {};
        rest = "/" + QFileInfo(existing).fileName() + rest;
        existing = parent;
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    return real.isEmpty() ? QString() : real + rest;
}

} // namespace

bool lies_inside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    // The written paths are compared first. The added "/" keeps "/a/bc" from counting as inside
    // "/a/b", and a folder is not inside itself.
    if (!inner.startsWith(outer + "/"))
        return false;
    const QString real_outer = QFileInfo(outer).canonicalFilePath();
    const QString real_inner = canonical(inner);
    if (real_outer.isEmpty() || real_inner.isEmpty())
        return true;  // nothing there yet to lead anywhere
    // A link inside the folder that points somewhere else resolves outside the folder and fails
    // here.
    return real_inner.startsWith(real_outer + "/");
}

std::optional<QByteArray> read_file_in_folder(const QString& folder, const QString& name)
{
    const QString path = file_in_folder(folder, name);
    // The folder is resolved the same way file_in_folder resolves it, so both paths are compared
    // in the same form.
    if (path.isEmpty() || !lies_inside(path, resolve_path(folder)))
        return std::nullopt;
    // The file itself, never what a link at its place points to.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat at;
    // fstat checks the very file that was opened, not whatever the path names later, and refuses
    // folders and devices. The descriptor is closed here because QFile has not taken it over.
    if (::fstat(fd, &at) != 0 || !S_ISREG(at.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // From here on, AutoCloseHandle makes QFile close the descriptor.
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}
