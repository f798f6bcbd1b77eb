#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The document store: copies of the quality documents' files, one folder per
// document group code under a root derived from the style picture folder, and
// in it one folder per company database, so that no company's save ever
// touches a file another company's row names.
//
//   root            g_style_image_dir without its last four characters
//   group folder    root\<group code>            (made by the installation)
//   company folder  group folder\<database>      (made with its first document)
//   stored name     <database>\<job card>-<id><ending>  e.g. kelmora20172018\J123-17.pdf
//   stored file     group folder\<stored name>.<TYPE>
//                   e.g. root\FIT\kelmora20172018\J123-17.pdf.PDF
//
// Rows stored before companies had folders name a bare <job card>-<id><ending>
// in the group folder itself; those files keep opening there, and the store
// never writes or removes anything in the group folder itself.
//
// The ending is the chosen file's own ending (".pdf"), whole letters. Every
// part of a path is reduced to safe characters (whole letters with their
// vowel signs, digits, "-" and "_") and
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

// <job card>-<id><ending> for a file chosen at `chosen_path` (either separator):
// the ending is the chosen name's own (".pdf"), letters and digits kept whole.
QString stored_document_name(const QString& chosen_path, const QString& job_card, int id);

// The folder of the current company database in each group folder: the
// database's name; empty when that name holds a character a folder may not.
QString document_company_folder();

// The local path of a stored file (stored name with or without its company
// folder); empty when the type is not one of document_types() (any letter
// case), the group code or stored name is empty or unsafe, or the path would
// lie outside the store.
QString stored_document_path(const QString& group_code, const QString& stored_name, const QString& type);

// What may lie at a stored file's place before the copy takes it: nothing
// (a new document, or a document whose row names another file), or the
// document's own earlier copy, a regular file its row names, which the copy
// replaces. A link there, dangling or not, is always refused.
enum class EarlierCopy { Refuse, Replace };

// A copy of a chosen file, written and synced as a new file beside its place
// in the store, on its way to its place. The company's folder of the group is opened once,
// checked to lie inside the store, and held: the copy is created, checked and
// placed relative to that open folder, never through its path again, so a
// folder swapped for a link meanwhile leads nowhere. The place is taken as a
// directory entry of its own: never through a link.
//
// A save keeps its row and the file together:
//   stage_document_file   before the transaction: the bytes written and synced
//   name_for              the stored name, once the row has its id
//   place                 before the row's COMMIT: the copy in its place, the
//                         folder synced; an earlier copy it replaces put
//                         aside; a copy under a new name marked pending
//   commit                the row is committed: what was put aside and the
//                         pending mark go
//   keep                  the COMMIT's answer was lost: the copy stays, so a
//                         row that was committed names a file that exists;
//                         its pending mark stays for clear_unsettled_document_files
// Dropped otherwise (a known failure), it takes itself out of the store and
// puts back the earlier copy: the store is as it was.
class PendingDocumentFile {
public:
    // `folder` is the company's open folder of the group `group_code` (taken over),
    // `folder_path` where it was found, `copy` the name of the copy made in
    // it (device and inode its file's).
    PendingDocumentFile(int folder, const QString& group_code, const QString& folder_path, const QByteArray& copy,
                        quint64 device, quint64 inode);
    ~PendingDocumentFile();
    PendingDocumentFile(const PendingDocumentFile&) = delete;
    PendingDocumentFile& operator=(const PendingDocumentFile&) = delete;

    // Makes the copy the file of document `id` (stored under location_for);
    // false, with the reason in *error, when
    // there is no place for it or its place holds what `earlier` does not allow.
    bool name_for(const QString& chosen_path, const QString& job_card, int id, const QString& type,
                  EarlierCopy earlier, QString* error);
    const QString& stored_name() const { return name_; }
    // Puts the named copy in its place and syncs the folder. False, with the
    // reason in *error, when it could not be put there (nothing changed).
    bool place(QString* error);
    // Places the copy (when not yet placed) for good: the earlier copy put
    // aside is gone. False, with the reason in *error, when it could not be placed.
    bool commit(QString* error);
    // The row naming the copy is committed: a placed copy stays for good, and
    // what was put aside and its pending mark go. Nothing for a copy not placed.
    void committed();
    // Leaves a placed copy where it is for good, whatever became of its row:
    // a new name stays marked pending, so a later save of the company takes
    // the copy out when the row that would name it was never committed.
    void keep();
    // <company folder>\<stored name> of the copy as document `id`.
    QString location_for(const QString& chosen_path, const QString& job_card, int id) const;

private:
    void undo();
    void drop_mark();

    QString name_;
    QString target_;
    EarlierCopy earlier_ = EarlierCopy::Refuse;
    int folder_ = -1;
    QString group_;
    QString folder_path_;
    QByteArray copy_;    // the staged copy; empty once placed
    QByteArray aside_;   // the earlier copy put aside while placed; empty when none
    QByteArray mark_;    // the pending mark of a copy placed under a new name; empty when none
    int id_ = 0;
    quint64 device_ = 0, inode_ = 0;
    bool placed_ = false;
    bool final_ = false;
};

// The chosen file's bytes; nullopt, with the reason in *error, when it cannot
// be read. A save reads it before its transaction starts.
std::optional<QByteArray> read_chosen_document(const QString& chosen_path, QString* error);

// Writes `data` as a new file of the group folder of `group_code` and syncs
// it; nullptr, with the reason in *error, when the folder is no folder of the
// store or the file cannot be written.
std::unique_ptr<PendingDocumentFile> stage_document_file(const QByteArray& data, const QString& group_code,
                                                         QString* error);

// Reads the chosen file and stages it as the file of document `id`
// (read_chosen_document, stage_document_file, name_for); nullptr, with the
// reason in *error, when it cannot or when its place holds what `earlier`
// does not allow.
std::unique_ptr<PendingDocumentFile> prepare_document_file(const QString& chosen_path, const QString& job_card,
                                                           int id, const QString& group_code, const QString& type,
                                                           EarlierCopy earlier, QString* error);

// prepare_document_file and commit at once, replacing the document's earlier
// copy. Returns the stored name; empty when it could not be copied, with the
// reason in *error.
QString store_document_file(const QString& chosen_path, const QString& job_card, int id,
                            const QString& group_code, const QString& type, QString* error);

// Settles what saves of the current company left unfinished, in its folder of
// every group: a copy placed under a new name whose pending mark is still
// there goes unless the row of its document names it (the row was never
// committed), and copies never placed or put aside go. Nothing else is ever
// removed: not a file a row names, nor one placed by hand, nor another
// company's, nor a link. What is younger than an hour is left: it may be
// another workstation's save under way. Returns how many files were removed.
int clear_unsettled_document_files();

// Replaces the clock the clearing reads (seconds since 1970); an empty one
// restores the system clock. Tests pass the hour without waiting.
void set_document_store_clock(std::function<qint64()> now);

// Stands in for linkat(2) when the store places a file (tests give one that
// fails as a shared folder without hard links does, with EPERM or
// EOPNOTSUPP); an empty one restores linkat. The store then places a copy by
// an exclusive create and a rename.
void set_document_link_call(std::function<int(int from_folder, const char* from, int to_folder, const char* to)> call);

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
