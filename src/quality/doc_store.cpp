#include "quality/doc_store.h"

#include "core/app/globals.h"
#include "core/app/paths.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<bool(const QString&)> open_handler;

bool is_safe_char(QChar c, const QString& also)
{
    return c.isLetterOrNumber() || also.contains(c);
}

QString keep_safe(const QString& text, const QString& also)
{
    QString out;
    for (const QChar c : text)
        if (is_safe_char(c, also))
            out += c;
    return out;
}

// The chosen file's name: what follows the last separator of either kind.
QString chosen_file_name(const QString& path)
{
    const int cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    return path.mid(cut + 1);
}

// `path` as the file system resolves it: every symbolic link of the path (of
// its folder, when the file is not there yet) followed; empty when its folder
// does not exist.
QString canonical(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + "/" + info.fileName();
}

// True when `path` lies inside `folder`, both as written (cleaned) and, where
// they exist, with their symbolic links resolved, so a linked folder cannot
// lead out of the store.
bool lies_inside(const QString& path, const QString& folder)
{
    const QString inner = QDir::cleanPath(QDir(path).absolutePath());
    const QString outer = QDir::cleanPath(QDir(folder).absolutePath());
    if (!inner.startsWith(outer + "/"))
        return false;
    const QString real_outer = QFileInfo(outer).canonicalFilePath();
    const QString real_inner = canonical(inner);
    if (real_outer.isEmpty() || real_inner.isEmpty())
        return true;  // nothing there yet to lead anywhere
    return real_inner.startsWith(real_outer + "/");
}

// A name used as one path component: no separator, not "." or "..".
bool is_single_component(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." &&
           name != "..";
}

// Why the copy may not take its place `leaf` in the open folder `folder`
// (AT_FDCWD: `leaf` is a whole path; shown as `path`), empty when it may: the place must be empty or, where
// `earlier` allows, hold a regular file. The place itself is looked at, never
// what a link there points to.
QString place_refusal(int folder, const QByteArray& leaf, const QString& path, EarlierCopy earlier)
{
    struct stat place;
    if (::fstatat(folder, leaf.constData(), &place, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : path + ": " + QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(place.st_mode))
        return path + " is a link, not a file of the document store; nothing was copied";
    if (!S_ISREG(place.st_mode))
        return path + " is not a file; nothing was copied";
    if (earlier == EarlierCopy::Refuse)
        return path + " already exists; nothing was copied";
    return {};
}

// Where an open folder lies now, as the system resolves it; empty when unknown.
QString open_folder_path(int folder)
{
    return QFileInfo(QString("/proc/self/fd/%1").arg(folder)).symLinkTarget();
}

// True when the open folder `folder` is, right now, the folder at `path`
// (links resolved) and lies inside the store `root`.
bool still_in_place(int folder, const QString& path, const QString& root)
{
    struct stat held, named;
    if (::fstat(folder, &held) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return false;
    const QString real_root = QFileInfo(root).canonicalFilePath();
    return !real_root.isEmpty() && open_folder_path(folder).startsWith(real_root + "/");
}

// Opens the group folder of `target` once, without following a link at the
// last step, and checks on the open folder that it lies inside the store;
// -1 with the reason in *error when it does not or cannot be opened.
int open_group_folder(const QString& target, QString* error)
{
    const QString folder = QFileInfo(target).absolutePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir()) {
        *error = "the folder " + folder + " does not exist";
        return -1;
    }
    const int fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = folder + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    if (open_folder_path(fd) != real || !still_in_place(fd, folder, resolve_path(document_store_root()))) {
        ::close(fd);
        *error = "the folder " + folder + " is not a folder of the document store; nothing was copied";
        return -1;
    }
    return fd;
}

// Writes `data` as a new file of its own name in the open folder; the name,
// empty with the reason in *error when it could not. The file gets the
// permissions of a plain copy (the process's file mask applies).
QByteArray write_new_file(int folder, const QByteArray& data, const QString& shown, QString* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = ".copy-" + QByteArray::number(quint64(QRandomGenerator::global()->generate64()), 36);
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            *error = shown + ": " + QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
        qint64 written = 0;
        while (written < data.size()) {
            const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += n;
        }
        const int why = errno;
        const bool closed = ::close(fd) == 0;
        if (written != data.size() || !closed) {
            ::unlinkat(folder, name.constData(), 0);
            *error = shown + ": " + QString::fromLocal8Bit(std::strerror(written != data.size() ? why : errno));
            return {};
        }
        return name;
    }
    *error = shown + ": no free name for the copy";
    return {};
}

} // namespace

const QStringList& document_types()
{
    static const QStringList types = {"PDF", "JPG"};
    return types;
}

QString document_store_root()
{
    if (g_style_image_dir.size() <= 4)
        return {};
    return g_style_image_dir.left(g_style_image_dir.size() - 4);
}

QString safe_job_card(const QString& job_card)
{
    return keep_safe(job_card, "-_");
}

QString stored_document_name(const QString& chosen_path, const QString& job_card, int id)
{
    const QString name = chosen_file_name(chosen_path).left(30);
    const QString ending = name.size() >= 4 ? keep_safe(name.right(4), ".-_ ") : QString();
    return safe_job_card(job_card) + "-" + QString::number(id) + ending;
}

namespace {

// The local path of a stored file as its parts give it, before the check that
// it lies inside the store; empty when a part is refused.
QString document_place(const QString& group_code, const QString& stored_name, const QString& type)
{
    const QString upper_type = type.trimmed().toUpper();
    if (!document_types().contains(upper_type))
        return {};
    const QString code = group_code.trimmed();
    if (code.isEmpty() || keep_safe(code, "-_") != code)
        return {};
    if (!is_single_component(stored_name))
        return {};
    const QString root = document_store_root();
    if (root.trimmed().isEmpty())
        return {};
    return resolve_path(root + "\\" + code + "\\" + stored_name + "." + upper_type);
}

} // namespace

QString stored_document_path(const QString& group_code, const QString& stored_name, const QString& type)
{
    const QString path = document_place(group_code, stored_name, type);
    if (path.isEmpty() || !lies_inside(path, resolve_path(document_store_root())))
        return {};
    return path;
}

PendingDocumentFile::PendingDocumentFile(const QString& stored_name, const QString& target, EarlierCopy earlier,
                                         int folder, const QString& folder_path, const QByteArray& copy)
    : name_(stored_name), target_(target), earlier_(earlier), folder_(folder), folder_path_(folder_path), copy_(copy)
{
}

PendingDocumentFile::~PendingDocumentFile()
{
    if (!copy_.isEmpty())
        ::unlinkat(folder_, copy_.constData(), 0);
    ::close(folder_);
}

bool PendingDocumentFile::commit(QString* error)
{
    if (copy_.isEmpty())
        return true;
    // The group folder held since the copy was made must still be the store's
    // folder of that name: one moved or swapped for a link meanwhile takes nothing.
    if (!still_in_place(folder_, folder_path_, resolve_path(document_store_root()))) {
        *error = "the folder " + folder_path_ + " was moved or replaced while the document was saved; nothing was copied";
        return false;
    }
    const QByteArray leaf = QFile::encodeName(QFileInfo(target_).fileName());
    if (const QString refusal = place_refusal(folder_, leaf, target_, earlier_); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // linkat() fails when anything has taken the place meanwhile, a dangling
    // link included; renameat() replaces the entry at the place, never what a
    // link there points to. Both stay inside the open folder.
    const bool placed = earlier_ == EarlierCopy::Refuse
                            ? ::linkat(folder_, copy_.constData(), folder_, leaf.constData(), 0) == 0
                            : ::renameat(folder_, copy_.constData(), folder_, leaf.constData()) == 0;
    if (!placed) {
        const int why = errno;
        *error = target_ + (why == EEXIST ? QString(" already exists; nothing was copied")
                                          : ": " + QString::fromLocal8Bit(std::strerror(why)));
        return false;
    }
    if (earlier_ == EarlierCopy::Refuse)
        ::unlinkat(folder_, copy_.constData(), 0);
    copy_.clear();
    return true;
}

QString store_document_file(const QString& chosen_path, const QString& job_card, int id,
                            const QString& group_code, const QString& type, QString* error)
{
    const auto pending =
        prepare_document_file(chosen_path, job_card, id, group_code, type, EarlierCopy::Replace, error);
    if (!pending || !pending->commit(error))
        return {};
    return pending->stored_name();
}

std::unique_ptr<PendingDocumentFile> prepare_document_file(const QString& chosen_path, const QString& job_card,
                                                           int id, const QString& group_code, const QString& type,
                                                           EarlierCopy earlier, QString* error)
{
    const QString name = stored_document_name(chosen_path, job_card, id);
    // A link at the place is told as such, also one that leads out of the store.
    if (const QString place = document_place(group_code, name, type); !place.isEmpty() && id > 0) {
        if (const QString refusal = place_refusal(AT_FDCWD, QFile::encodeName(place), place, earlier);
            !refusal.isEmpty()) {
            *error = refusal;
            return {};
        }
    }
    const QString target = stored_document_path(group_code, name, type);
    if (id <= 0 || target.isEmpty()) {
        *error = "no place in the document store for this document (group \"" + group_code + "\", type \"" +
                 type + "\")";
        return {};
    }
    QFile source(resolve_path(chosen_path));
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.fileName() + ": " + source.errorString();
        return {};
    }
    const QByteArray data = source.readAll();
    source.close();
    const int folder = open_group_folder(target, error);
    if (folder < 0)
        return {};
    if (const QString refusal =
            place_refusal(folder, QFile::encodeName(QFileInfo(target).fileName()), target, earlier);
        !refusal.isEmpty()) {
        ::close(folder);
        *error = refusal;
        return {};
    }
    const QByteArray copy = write_new_file(folder, data, target, error);
    if (copy.isEmpty()) {
        ::close(folder);
        return {};
    }
    return std::make_unique<PendingDocumentFile>(name, target, earlier, folder, QFileInfo(target).absolutePath(),
                                                 copy);
}

QString shared_document_path(int id, const QString& type)
{
    const QString upper_type = type.toUpper();
    QString suffix;
    if (upper_type == "WORD")
        suffix = ".docx";
    else if (upper_type == "EXCEL")
        suffix = ".xlsx";
    if (suffix.isEmpty() || id <= 0 || g_doc_share_dir.trimmed().isEmpty())
        return {};
    const QString folder = resolve_path(g_doc_share_dir + "\\iso");
    const QString path = resolve_path(g_doc_share_dir + "\\iso\\" + QString::number(id) + suffix);
    return lies_inside(path, folder) ? path : QString();
}

OpenResult open_document_file(const QString& local_path)
{
    if (local_path.isEmpty() || !QFileInfo(local_path).isFile())
        return OpenResult::NotFound;
    const bool opened = open_handler ? open_handler(local_path)
                                     : QDesktopServices::openUrl(QUrl::fromLocalFile(local_path));
    return opened ? OpenResult::Opened : OpenResult::Failed;
}

OpenResult open_stored_document(const QString& group_code, const QString& stored_name, const QString& type)
{
    return open_document_file(stored_document_path(group_code, stored_name, type));
}

void set_document_open_handler(std::function<bool(const QString& path)> handler)
{
    open_handler = std::move(handler);
}

void open_document_and_tell(const QString& local_path)
{
    const OpenResult result = open_document_file(local_path);
    if (result == OpenResult::NotFound)
        message_box("Document file not found", "Document", Icon::Information);
    else if (result == OpenResult::Failed)
        message_box("Document file could not be opened: " + QDir::toNativeSeparators(local_path) + " (" +
                        reason_not_opened(local_path) + ")",
                    "Document", Icon::Error);
}

void view_document_record(int id)
{
    const std::optional<Row> d = db_first("SELECT m.doc_location, m.doc_type, COALESCE(g.code, m.grp_code) AS code "
                                          "FROM doc_master m LEFT JOIN doc_group g ON g.id = m.grp_id WHERE m.id = ?",
                                          {id});
    if (!d)
        return;
    open_document_and_tell(stored_document_path(d->text("code"), d->text("doc_location"), d->text("doc_type")));
}
