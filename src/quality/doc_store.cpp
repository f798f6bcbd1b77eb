#include "quality/doc_store.h"

#include "core/app/globals.h"
#include "core/app/paths.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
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

// Why the copy may not take its place at `path`, empty when it may: the
// place must be empty or, where `earlier` allows, hold a regular file. The
// place itself is looked at, never what a link there points to.
QString place_refusal(const QString& path, EarlierCopy earlier)
{
    struct stat place;
    if (::lstat(QFile::encodeName(path).constData(), &place) != 0)
        return errno == ENOENT ? QString() : path + ": " + QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(place.st_mode))
        return path + " is a link, not a file of the document store; nothing was copied";
    if (!S_ISREG(place.st_mode))
        return path + " is not a file; nothing was copied";
    if (earlier == EarlierCopy::Refuse)
        return path + " already exists; nothing was copied";
    return {};
}

// The permissions a new file gets by the process's file mask, as a plain
// copy would have them (a temporary file starts readable by its owner only).
void give_plain_permissions(QTemporaryFile& file)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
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
                                         std::unique_ptr<QTemporaryFile> file)
    : name_(stored_name), target_(target), earlier_(earlier), file_(std::move(file))
{
}

PendingDocumentFile::~PendingDocumentFile() = default;  // the temporary file removes itself

bool PendingDocumentFile::commit(QString* error)
{
    if (!file_)
        return true;
    const std::unique_ptr<QTemporaryFile> file = std::move(file_);
    if (!file->flush()) {
        *error = target_ + ": " + file->errorString();
        return false;
    }
    if (const QString refusal = place_refusal(target_, earlier_); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // link() fails when anything has taken the place meanwhile, a dangling
    // link included; rename() replaces the entry at the place, never what a
    // link there points to.
    const QByteArray from = QFile::encodeName(file->fileName());
    const QByteArray to = QFile::encodeName(target_);
    const bool placed = earlier_ == EarlierCopy::Refuse ? ::link(from.constData(), to.constData()) == 0
                                                         : ::rename(from.constData(), to.constData()) == 0;
    if (!placed) {
        const int why = errno;
        *error = target_ + (why == EEXIST ? QString(" already exists; nothing was copied")
                                          : ": " + QString::fromLocal8Bit(std::strerror(why)));
        return false;
    }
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
        if (const QString refusal = place_refusal(place, earlier); !refusal.isEmpty()) {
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
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir(folder).exists()) {
        *error = "the folder " + folder + " does not exist";
        return {};
    }
    QFile source(resolve_path(chosen_path));
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.fileName() + ": " + source.errorString();
        return {};
    }
    const QByteArray data = source.readAll();
    source.close();
    // A new file of its own name in the group folder (created exclusively).
    auto copy = std::make_unique<QTemporaryFile>(folder + "/.copy-XXXXXX");
    if (!copy->open() || copy->write(data) != data.size()) {
        *error = target + ": " + copy->errorString();
        return {};
    }
    give_plain_permissions(*copy);
    return std::make_unique<PendingDocumentFile>(name, target, earlier, std::move(copy));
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
