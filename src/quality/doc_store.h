#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The document store: copies of the quality documents' files, one folder per
// document group code under a root derived from the style picture folder.
//
//   root          g_style_image_dir without its last four characters
//   group folder  root\<group code>            (made by the installation)
//   stored name   <job card>-<id><ending>      e.g. J123-17.pdf
//   stored file   group folder\<stored name>.<TYPE>  e.g. root\FIT\J123-17.pdf.PDF
//
// The ending is the last four characters of the chosen file's name cut to its
// first 30 characters. Every part of a path is reduced to safe characters and
// the finished path must lie inside the store, compared as written and with
// every symbolic link resolved: a path that would leave it is refused (empty),
// never opened or written.

// The types a document can have, in list order.
const QStringList& document_types();

// The root folder as a Windows-style path, from the current g_style_image_dir;
// empty when that folder setting is too short to give one.
QString document_store_root();

// The job card with every character but letters, digits, "-" and "_" left out.
QString safe_job_card(const QString& job_card);

// <job card>-<id><ending> for a file chosen at `chosen_path` (either separator).
QString stored_document_name(const QString& chosen_path, const QString& job_card, int id);

// The local path of a stored file; empty when the type is not one of
// document_types() (any letter case), the group code or stored name is
// empty or unsafe, or the path would lie outside the store.
QString stored_document_path(const QString& group_code, const QString& stored_name, const QString& type);

// What may lie at a stored file's place before the copy takes it: nothing
// (a new document), or the document's own earlier copy, a regular file,
// which the copy replaces. A link there, dangling or not, is always refused.
enum class EarlierCopy { Refuse, Replace };

// A copy of a chosen file made ready as a new file beside its place in the
// store. It takes that place only at commit(), which a save calls after its
// row is committed; dropped uncommitted, it leaves the store as it was. The
// group folder is opened once, checked to lie inside the store, and held:
// the copy is created, checked and placed relative to that open folder, never
// through its path again, so a folder swapped for a link meanwhile leads
// nowhere. The place is taken as a directory entry of its own: never through
// a link.
class PendingDocumentFile {
public:
    // `folder` is the open group folder (taken over), `folder_path` where it
    // was found, `copy` the name of the copy made in it.
    PendingDocumentFile(const QString& stored_name, const QString& target, EarlierCopy earlier, int folder,
                        const QString& folder_path, const QByteArray& copy);
    ~PendingDocumentFile();
    PendingDocumentFile(const PendingDocumentFile&) = delete;
    PendingDocumentFile& operator=(const PendingDocumentFile&) = delete;
    const QString& stored_name() const { return name_; }
    // False, with the reason in *error, when the copy could not be put in place.
    bool commit(QString* error);

private:
    QString name_;
    QString target_;
    EarlierCopy earlier_;
    int folder_ = -1;
    QString folder_path_;
    QByteArray copy_;  // empty once placed
};

// Reads the chosen file and writes it as a new file beside its place as the
// file of document `id`; nullptr, with the reason in *error, when it cannot
// or when its place holds what `earlier` does not allow.
std::unique_ptr<PendingDocumentFile> prepare_document_file(const QString& chosen_path, const QString& job_card,
                                                           int id, const QString& group_code, const QString& type,
                                                           EarlierCopy earlier, QString* error);

// prepare_document_file and commit at once, replacing the document's earlier
// copy. Returns the stored name; empty when it could not be copied, with the
// reason in *error.
QString store_document_file(const QString& chosen_path, const QString& job_card, int id,
                            const QString& group_code, const QString& type, QString* error);

// The local path of a document kept in the document share folder for the
// issue log: <share folder>\iso\<id>.docx for type WORD, .xlsx for EXCEL
// (type compared upper-cased). Empty for another type, no share folder or id 0.
QString shared_document_path(int id, const QString& type);

enum class OpenResult { Opened, NotFound, Failed };

// Opens a local file with the desktop's program for its kind; NotFound when
// the path is empty or no file lies there.
OpenResult open_document_file(const QString& local_path);

// open_document_file of stored_document_path(group code, stored name, type).
OpenResult open_stored_document(const QString& group_code, const QString& stored_name, const QString& type);

// Replaces what opens a document file (tests record the path); the handler
// returns false when it could not open it. An empty handler restores the
// desktop's program.
void set_document_open_handler(std::function<bool(const QString& path)> handler);

// Opens the file at a local path and tells the user when it was not opened:
// "Document file not found", or "Document file could not be opened: <path>
// (<reason>)" (title "Document"); nothing when it opened.
void open_document_and_tell(const QString& local_path);

// View of a doc_master record: opens the stored copy named by its
// doc_location and doc_type in the folder of its own group (by grp_id; its
// grp_code when that group is gone) and tells the user when that fails.
// Nothing happens for an id that names no record.
void view_document_record(int id);
