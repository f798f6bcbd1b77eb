#include "quality/doc_store.h"

#include "core/app/globals.h"
#include "core/data/paths.h"
#include "core/data/db.h"
#include "quality/quality_store.h"
#include "core/kit/columns.h"
#include "core/kit/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <unistd.h>

namespace {

std::function<bool(const QString&)> open_handler;

// True for a whole character that is a letter or digit with its marks (a
// Tamil letter with its vowel sign), or one of `also`.
bool is_safe_character(const QString& character, const QString& also)
{
    const QList<uint> points = character.toUcs4();
    if (points.isEmpty())
        return false;
    if (points.size() == 1 && also.contains(character))
        return true;
    if (!QChar::isLetterOrNumber(points.first()))
        return false;
    for (qsizetype i = 1; i < points.size(); ++i)
        if (!QChar::isMark(points[i]) && points[i] != 0x200C && points[i] != 0x200D)  // joiners of Indic letters
            return false;
    return true;
}

// `text` with every character that is not safe left out; characters are
// kept or left out whole, never half a letter.
QString keep_safe(const QString& text, const QString& also)
{
    QString out;
    for (const QString& character : whole_characters(text))
        if (is_safe_character(character, also))
            out += character;
    return out;
}

// A name used as one path component: no separator, not "." or "..".
bool is_single_component(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." &&
           name != "..";
}

// What a save is told when its document's place holds a file it may not replace.
QString taken_text(const QString& path)
{
    return path + " already exists and is not this document's file; nothing was copied. Move that file out of "
                  "the folder, then choose the document's file again and save";
}

// Why the copy may not take its place `leaf` in the open folder `folder`
// (AT_FDCWD: `leaf` is a whole path; shown as `path`), empty when it may: the
// place must be empty. The place itself is looked at, never what a link there
// points to.
QString place_refusal(int folder, const QByteArray& leaf, const QString& path)
{
    struct stat place;
    if (::fstatat(folder, leaf.constData(), &place, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : path + ": " + QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(place.st_mode))
        return path + " is a link, not a file of the document store; nothing was copied";
    if (!S_ISREG(place.st_mode))
        return path + " is not a file; nothing was copied";
    return taken_text(path);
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

std::function<int(int, const char*, int, const char*)> link_call;

// A hard link `to` of `from`, both in open folders; -1 with errno when not made.
int link_entry(int from_folder, const char* from, int to_folder, const char* to)
{
    return link_call ? link_call(from_folder, from, to_folder, to) : ::linkat(from_folder, from, to_folder, to, 0);
}

// True for what linkat(2) gives where the file system has no hard links.
bool no_hard_links(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes the folder's entries (a file made, renamed or removed) to disk.
bool sync_folder(int folder)
{
    return ::fsync(folder) == 0 || errno == EINVAL;  // a file system that cannot sync a folder has nothing to flush
}

// The hidden names of the files a save writes before it places them (".keep-":
// earlier copies put aside by saves of earlier versions, which replaced a file).
const QByteArray COPY_PREFIX = ".copy-";
const QByteArray ASIDE_PREFIX = ".keep-";
// The pending mark of a copy placed before its row's COMMIT, one a line: the
// document's id, its stored name, the file's name, device and inode; then,
// when the row named an earlier copy in this folder, that copy's stored name,
// file name, device and inode. It goes once the row is known committed or the
// next save has settled the two files by what the row names.
const QByteArray PENDING_PREFIX = ".pending-";
// A file younger than this may be another workstation's save under way (its
// copy made or placed, its row not committed yet): clearing leaves it for a
// later save. No save takes this long.
constexpr qint64 STALE_SECONDS = 3600;

std::function<qint64()> store_clock;

qint64 store_now()
{
    return store_clock ? store_clock() : qint64(std::time(nullptr));
}

// Writes `data` as a new file of its own name (prefix and a random part) in
// the open folder and syncs it to disk; the name, empty with the reason in
// *error when it could not. Its device and inode go to *device and *inode.
// The file gets the permissions of a plain copy (the process's file mask applies).
QByteArray write_new_file(int folder, const QByteArray& prefix, const QByteArray& data, const QString& shown,
                          QString* error, quint64* device = nullptr, quint64* inode = nullptr)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = prefix + QByteArray::number(quint64(QRandomGenerator::global()->generate64()), 36);
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            *error = shown + ": " + reason(errno);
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
        int why = errno;
        bool done = written == data.size();
        if (done && ::fsync(fd) != 0) {
            why = errno;
            done = false;
        }
        struct stat made;
        if (done && ::fstat(fd, &made) == 0) {
            if (device)
                *device = quint64(made.st_dev);
            if (inode)
                *inode = quint64(made.st_ino);
        }
        if (::close(fd) != 0 && done) {
            why = errno;
            done = false;
        }
        if (!done) {
            ::unlinkat(folder, name.constData(), 0);
            *error = shown + ": " + reason(why);
            return {};
        }
        return name;
    }
    *error = shown + ": no free name for the copy";
    return {};
}

// The bytes of the regular file `leaf` of the open folder, never through a link.
std::optional<QByteArray> read_entry(int folder, const QByteArray& leaf)
{
    const int fd = ::openat(folder, leaf.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.append(buffer, n);
    }
    ::close(fd);
    return data;
}

// True when the entry `leaf` of the open folder is the file (device, inode),
// looked at itself, never through a link.
bool entry_is(int folder, const QByteArray& leaf, quint64 device, quint64 inode)
{
    struct stat at;
    return ::fstatat(folder, leaf.constData(), &at, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(at.st_mode) &&
           quint64(at.st_dev) == device && quint64(at.st_ino) == inode;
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
    const QString ending = keep_safe(file_name_ending(chosen_file_name(chosen_path)).mid(1), {});
    return safe_job_card(job_card) + "-" + QString::number(id) + (ending.isEmpty() ? QString() : "." + ending);
}

QString document_company_folder()
{
    const QString database = g_connection.databaseName();
    if (database.isEmpty() || keep_safe(database, "-_$") != database)
        return {};
    return database;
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
    // <company folder>\<name>, or a bare name stored before companies had
    // folders, which is read in the current company's own folder.
    const QStringList parts = QString(stored_name).replace('/', '\\').split('\\');
    if (parts.size() > 2 || !is_single_component(parts.last()))
        return {};
    const QString company = parts.size() == 2 ? parts.first() : document_company_folder();
    if (company.isEmpty() || keep_safe(company, "-_$") != company)
        return {};
    const QString root = document_store_root();
    if (root.trimmed().isEmpty())
        return {};
    return resolve_path(root + "\\" + code + "\\" + company + "\\" + parts.last() + "." + upper_type);
}

// The local path of a group's folder; empty when the code is empty or unsafe
// or there is no store.
QString group_folder(const QString& group_code)
{
    const QString code = group_code.trimmed();
    const QString root = document_store_root();
    if (code.isEmpty() || keep_safe(code, "-_") != code || root.trimmed().isEmpty())
        return {};
    return resolve_path(root + "\\" + code);
}

} // namespace

QString stored_document_path(const QString& group_code, const QString& stored_name, const QString& type)
{
    const QString path = document_place(group_code, stored_name, type);
    if (path.isEmpty() || !lies_inside(path, resolve_path(document_store_root())))
        return {};
    return path;
}

PendingDocumentFile::PendingDocumentFile(int folder, const QString& group_code, const QString& folder_path,
                                         const QByteArray& copy, quint64 device, quint64 inode)
    : folder_(folder), group_(group_code), folder_path_(folder_path), copy_(copy), device_(device), inode_(inode)
{
}

PendingDocumentFile::~PendingDocumentFile()
{
    if (!final_)
        undo();
    if (!copy_.isEmpty())
        ::unlinkat(folder_, copy_.constData(), 0);
    sync_folder(folder_);
    ::close(folder_);
}

// A known failure: the placed copy leaves its place (only when the place
// still holds it); the earlier copy was never touched.
void PendingDocumentFile::undo()
{
    if (placed_) {
        const QByteArray leaf = QFile::encodeName(QFileInfo(target_).fileName());
        if (entry_is(folder_, leaf, device_, inode_))
            ::unlinkat(folder_, leaf.constData(), 0);
        placed_ = false;
    }
    drop_mark();
}

void PendingDocumentFile::drop_mark()
{
    if (!mark_.isEmpty() && ::unlinkat(folder_, mark_.constData(), 0) == 0)
        mark_.clear();
}

bool PendingDocumentFile::name_for(const QString& chosen_path, const QString& job_card, int id, const QString& type,
                                   const QString& earlier_location, const QString& earlier_type, QString* error)
{
    const QString company = QFileInfo(folder_path_).fileName();
    // Never the name the row holds now: that file stays until the row is
    // known to name this one.
    QString name = company + "\\" + stored_document_name(chosen_path, job_card, id);
    if (name == earlier_location || company + "\\" + earlier_location == name) {
        const QString ending = file_name_ending(name);
        name = name.left(name.size() - ending.size()) + "_2" + ending;
    }
    const QString no_place = "no place in the document store for this document (group \"" + group_ + "\", type \"" +
                             type + "\")";
    const QString place = document_place(group_, name, type);
    if (id <= 0 || place.isEmpty()) {
        *error = no_place;
        return false;
    }
    // A link at the place is told as such, also one that leads out of the store.
    if (const QString refusal = place_refusal(AT_FDCWD, QFile::encodeName(place), place); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const QString target = stored_document_path(group_, name, type);
    if (target.isEmpty()) {
        *error = no_place;
        return false;
    }
    const QByteArray leaf = QFile::encodeName(QFileInfo(target).fileName());
    if (name.size() > column_shape("doc_master.doc_location").max_chars || leaf.size() > NAME_MAX) {
        *error = "the name " + name + " is too long for the document store; nothing was copied. Choose a file "
                                      "with a shorter name";
        return false;
    }
    if (const QString refusal = place_refusal(folder_, leaf, target); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    name_ = name;
    target_ = target;
    id_ = id;
    // The earlier copy: the file the row names in this folder, a regular file
    // that no other row names.
    earlier_location_.clear();
    earlier_leaf_.clear();
    const QString earlier = stored_document_path(group_, earlier_location, earlier_type);
    struct stat at;
    if (!earlier.isEmpty() && QFileInfo(earlier).absolutePath() == QFileInfo(target).absolutePath() &&
        ::fstatat(folder_, QFile::encodeName(QFileInfo(earlier).fileName()).constData(), &at, AT_SYMLINK_NOFOLLOW) ==
            0 &&
        S_ISREG(at.st_mode) &&
        !location_named_elsewhere(id, earlier_location)) {
        earlier_location_ = earlier_location;
        earlier_leaf_ = QFile::encodeName(QFileInfo(earlier).fileName());
        earlier_device_ = quint64(at.st_dev);
        earlier_inode_ = quint64(at.st_ino);
    }
    return true;
}

bool PendingDocumentFile::place(QString* error)
{
    if (placed_ || final_)
        return true;
    if (target_.isEmpty() || copy_.isEmpty()) {
        *error = "no place in the document store for this document";
        return false;
    }
    // The group folder held since the copy was made must still be the store's
    // folder of that name: one moved or swapped for a link meanwhile takes nothing.
    if (!still_in_place(folder_, folder_path_, resolve_path(document_store_root()))) {
        *error = "the folder " + folder_path_ + " was moved or replaced while the document was saved; nothing was copied";
        return false;
    }
    const QByteArray leaf = QFile::encodeName(QFileInfo(target_).fileName());
    if (const QString refusal = place_refusal(folder_, leaf, target_); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const auto refused = [&](int why) {
        *error = why == EEXIST ? taken_text(target_) : target_ + ": " + reason(why);
        drop_mark();
        return false;
    };
    // Marked pending first: should the program end before its row is known
    // committed, a later save of this company finds the mark and keeps, of
    // the copy and the earlier copy, the one the row names.
    QByteArray mark = QByteArray::number(id_) + "\n" + name_.toUtf8() + "\n" + leaf + "\n" +
                      QByteArray::number(device_) + "\n" + QByteArray::number(inode_) + "\n";
    if (!earlier_leaf_.isEmpty())
        mark += earlier_location_.toUtf8() + "\n" + earlier_leaf_ + "\n" + QByteArray::number(earlier_device_) + "\n" +
                QByteArray::number(earlier_inode_) + "\n";
    mark_ = write_new_file(folder_, PENDING_PREFIX, mark, target_, error);
    if (mark_.isEmpty())
        return false;
    // linkat() fails when anything has taken the place meanwhile, a dangling
    // link included. Without hard links, an empty file made there exclusively
    // (which a link there refuses as well) holds the place until the copy is
    // renamed over it.
    if (link_entry(folder_, copy_.constData(), folder_, leaf.constData()) == 0) {
        ::unlinkat(folder_, copy_.constData(), 0);
    } else {
        const int why = errno;
        if (!no_hard_links(why))
            return refused(why);
        const int held = ::openat(folder_, leaf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (held < 0)
            return refused(errno);
        struct stat holder;
        const bool known = ::fstat(held, &holder) == 0;
        ::close(held);
        // Only the empty file made just now is replaced, never an entry put
        // there meanwhile.
        if (!known || !entry_is(folder_, leaf, quint64(holder.st_dev), quint64(holder.st_ino))) {
            if (known)
                ::unlinkat(folder_, leaf.constData(), 0);
            return refused(EEXIST);
        }
        if (::renameat(folder_, copy_.constData(), folder_, leaf.constData()) != 0) {
            const int failed = errno;
            ::unlinkat(folder_, leaf.constData(), 0);
            return refused(failed);
        }
    }
    copy_.clear();
    placed_ = true;
    if (!sync_folder(folder_)) {
        const int why = errno;
        undo();
        return refused(why);
    }
    return true;
}

void PendingDocumentFile::committed()
{
    if (!placed_)
        return;
    final_ = true;
    if (!earlier_leaf_.isEmpty() && entry_is(folder_, earlier_leaf_, earlier_device_, earlier_inode_))
        ::unlinkat(folder_, earlier_leaf_.constData(), 0);
    earlier_leaf_.clear();
    drop_mark();
}

void PendingDocumentFile::keep()
{
    if (placed_)
        final_ = true;
}

std::unique_ptr<PendingDocumentFile> stage_document_file(const QByteArray& data, const QString& group_code,
                                                         QString* error)
{
    const QString group_path = group_folder(group_code);
    if (group_path.isEmpty() || !lies_inside(group_path + "/x", resolve_path(document_store_root()))) {
        *error = "no place in the document store for this document (group \"" + group_code + "\")";
        return {};
    }
    const QString company = document_company_folder();
    if (company.isEmpty()) {
        *error = "the company database name \"" + g_connection.databaseName() +
                 "\" cannot name a folder of the document store; nothing was copied";
        return {};
    }
    const int group = open_group_folder(group_path + "/x", error);
    if (group < 0)
        return {};
    // The company's own folder in the group folder, made with its first document.
    const bool made = ::mkdirat(group, QFile::encodeName(company).constData(), 0777) == 0;
    const int why = errno;
    if (made)
        sync_folder(group);
    ::close(group);
    const QString folder_path = group_path + "/" + company;
    if (!made && why != EEXIST) {
        *error = folder_path + ": " + reason(why);
        return {};
    }
    const int folder = open_group_folder(folder_path + "/x", error);
    if (folder < 0)
        return {};
    quint64 device = 0, inode = 0;
    const QByteArray copy = write_new_file(folder, COPY_PREFIX, data, folder_path, error, &device, &inode);
    if (copy.isEmpty()) {
        ::close(folder);
        return {};
    }
    return std::make_unique<PendingDocumentFile>(folder, group_code, folder_path, copy, device, inode);
}

int save_document_record(const Columns& values, int id, const QString& chosen_file, const QString& job_card,
                         const QString& type, const QString& group_code, QString* refusal, const RowStamp& loaded)
{
    const bool editing = id > 0;
    // An edit that chooses no file leaves the record's file as it is now:
    // its name, and its type, which is the stored file's suffix.
    const auto names_file = [](const QString& column) {
        return column.compare("doc_location", Qt::CaseInsensitive) == 0 ||
               column.compare("doc_file_name", Qt::CaseInsensitive) == 0 ||
               column.compare("doc_type", Qt::CaseInsensitive) == 0;
    };
    Columns written;
    for (const auto& [name, value] : values)
        if (!(editing && chosen_file.isEmpty() && names_file(name)))
            written.emplace_back(name, value);
    std::unique_ptr<PendingDocumentFile> copy;
    try {
        // Opened first, so that a connection lost anywhere in the save is
        // told as a save not made, not as data not shown.
        Transaction t;
        if (editing)
            t.names(document_record_name(id, job_card));
        clear_unsettled_document_files();
        if (!chosen_file.isEmpty()) {
            const std::optional<QByteArray> data = read_chosen_file(chosen_file, refusal);
            if (!data)
                return 0;
            copy = stage_document_file(*data, group_code, refusal);
            if (!copy)
                return 0;
        }
        std::optional<Row> before;
        if (editing) {
            refuse_if_changed(loaded, document_record_name(id, job_card));
            // With the row locked, what an earlier save of this document left
            // unfinished (its COMMIT's answer lost) is settled now, at any age.
            settle_document_files(id);
            // The file the record names now, kept until it names the new one.
            before = document_file_of(id);
            // A record deleted since it was opened takes no file.
            if (!before)
                throw RecordChanged(document_record_name(id, job_card));
            update_document(id, written);
        } else {
            id = insert_document(written);
            t.names(document_record_name(id, job_card));
        }
        if (copy) {
            if (!copy->name_for(chosen_file, job_card, id, type, before ? before->text("doc_location") : QString(),
                                before ? before->text("doc_type") : QString(), refusal))
                return 0;  // rolled back: no record without its file
            set_document_file(id, copy->stored_name());
            // A folder swapped meanwhile takes nothing, and the record is not stored.
            if (!copy->place(refusal))
                return 0;
        }
        t.commit();
    } catch (const DbError& e) {
        // The server may have committed the record naming the copy: it stays.
        if (copy && e.fault == DbFault::OutcomeUnknown)
            copy->keep();
        throw;
    }
    if (copy)
        copy->committed();
    return id;
}

QString document_record_name(int id, const QString& job_card)
{
    return "Document Id " + QString::number(id) + " of job card " + job_card;
}

void set_document_link_call(std::function<int(int, const char*, int, const char*)> call)
{
    link_call = std::move(call);
}

void set_document_store_clock(std::function<qint64()> now)
{
    store_clock = std::move(now);
}

namespace {

// The clearing of clear_unsettled_document_files; with `document` above 0,
// only that document's marks, whatever their age (settle_document_files).
int settle_marks(int document)
{
    const QString company = document_company_folder();
    if (document_store_root().trimmed().isEmpty() || company.isEmpty())
        return 0;
    struct Mark {
        int folder;
        QByteArray mark;
        int id;
        QString stored_name;
        QByteArray leaf;
        quint64 device, inode;
        QString earlier_location;  // empty when the row named no earlier copy here
        QByteArray earlier_leaf;
        quint64 earlier_device, earlier_inode;
    };
    std::vector<Mark> marks;
    std::vector<std::pair<int, QByteArray>> leftovers;  // copies never placed, earlier copies put aside
    std::vector<int> folders;
    for (const QString& code : document_group_codes()) {
        const QString group_path = group_folder(code);
        const QString path = group_path + "/" + company;
        if (group_path.isEmpty() || !QFileInfo(path).isDir())
            continue;
        QString ignored;
        const int folder = open_group_folder(path + "/x", &ignored);
        if (folder < 0)
            continue;
        folders.push_back(folder);
        // Listed through the open folder itself, never through its path again.
        const int listing = ::dup(folder);
        DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
        if (!dir) {
            if (listing >= 0)
                ::close(listing);
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray leaf(entry->d_name);
            const bool pending = leaf.startsWith(PENDING_PREFIX);
            // Only what a save writes under its own hidden names: every other
            // file is left as it is.
            if (!pending && (document > 0 || (!leaf.startsWith(COPY_PREFIX) && !leaf.startsWith(ASIDE_PREFIX))))
                continue;
            struct stat at;
            if (::fstatat(folder, leaf.constData(), &at, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(at.st_mode))
                continue;  // links and folders are left alone
            if (document == 0 && store_now() - qint64(at.st_mtime) < STALE_SECONDS)
                continue;  // perhaps a save still under way
            const std::optional<QByteArray> text = pending ? read_entry(folder, leaf) : std::nullopt;
            const QList<QByteArray> lines = text ? text->split('\n') : QList<QByteArray>();
            const auto file_name = [&lines](int line) {
                return lines.size() > line && !lines[line].isEmpty() && !lines[line].contains('/') &&
                       !lines[line].startsWith('.');
            };
            if (lines.size() >= 5 && lines[0].toInt() > 0 && file_name(2)) {
                Mark m{folder, leaf, lines[0].toInt(), QString::fromUtf8(lines[1]), lines[2], lines[3].toULongLong(),
                       lines[4].toULongLong(), {}, {}, 0, 0};
                if (lines.size() >= 9 && file_name(6)) {
                    m.earlier_location = QString::fromUtf8(lines[5]);
                    m.earlier_leaf = lines[6];
                    m.earlier_device = lines[7].toULongLong();
                    m.earlier_inode = lines[8].toULongLong();
                }
                if (document == 0 || m.id == document)
                    marks.push_back(m);
            } else if (document == 0) {
                leftovers.emplace_back(folder, leaf);  // a mark written half way: nothing was placed after it
            }
        }
        ::closedir(dir);
    }
    QList<int> ids;
    QStringList earlier;
    for (const Mark& m : marks) {
        ids << m.id;
        if (!m.earlier_location.isEmpty())
            earlier << m.earlier_location;
    }
    const QHash<int, QString> named = document_locations(ids);
    const QSet<QString> still_named = named_locations(earlier);
    int removed = 0;
    for (const auto& [folder, leaf] : leftovers)
        if (::unlinkat(folder, leaf.constData(), 0) == 0)
            ++removed;
    // Of the copy and the earlier copy, the one the row names stays. The copy
    // of a row that was never committed goes; the earlier copy of a row that
    // was goes, unless a row names it. Either way the mark has done its work.
    for (const Mark& m : marks) {
        const bool committed = named.value(m.id) == m.stored_name;
        if (!committed && entry_is(m.folder, m.leaf, m.device, m.inode) &&
            ::unlinkat(m.folder, m.leaf.constData(), 0) == 0)
            ++removed;
        if (committed && !m.earlier_location.isEmpty() && !still_named.contains(m.earlier_location) &&
            entry_is(m.folder, m.earlier_leaf, m.earlier_device, m.earlier_inode) &&
            ::unlinkat(m.folder, m.earlier_leaf.constData(), 0) == 0)
            ++removed;
        ::unlinkat(m.folder, m.mark.constData(), 0);
    }
    for (const int folder : folders) {
        sync_folder(folder);
        ::close(folder);
    }
    return removed;
}

} // namespace

int clear_unsettled_document_files()
{
    return settle_marks(0);
}

int settle_document_files(int id)
{
    return id > 0 ? settle_marks(id) : 0;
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

void open_document_and_tell(const QString& local_path, const QString& document)
{
    const OpenResult result = open_document_file(local_path);
    if (result == OpenResult::NotFound)
        message_box("Document file not found: " + document, "Document", Icon::Information);
    else if (result == OpenResult::Failed)
        message_box("Document file could not be opened: " + QDir::toNativeSeparators(local_path) + " (" +
                        reason_not_opened(local_path) + ")",
                    "Document", Icon::Error);
}

void view_document_record(int id)
{
    const std::optional<Row> d = document_record(id);
    if (!d)
        return;
    const QString code = d->text("group_code").trimmed();
    const QString location = d->text("doc_location");
    const QString path = stored_document_path(code, location, d->text("doc_type"));
    QString document = "Document Id " + QString::number(id) + " of job card " + d->text("track_code") + ", file " +
                       (path.isEmpty() ? code + "\\" + location + "." + d->text("doc_type").trimmed().toUpper()
                                       : QDir::toNativeSeparators(path));
    // A row stored before companies had folders: a file of its name in the
    // group folder itself may be any company's.
    const QString shared = group_folder(code) + "/" + QFileInfo(path).fileName();
    if (!path.isEmpty() && !location.contains('\\') && QFileInfo(shared).isFile())
        document += "; the file of that name in " + QDir::toNativeSeparators(group_folder(code)) +
                    " is shared by every company and is not opened";
    open_document_and_tell(path, document);
}
