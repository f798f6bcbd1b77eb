#pragma once
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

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
// Rows stored before companies had folders name a bare <job card>-<id><ending>,
// once a file of the group folder itself, which every company shares: such a
// row is read only in its own company's folder (the set-up moves a company's
// old files there), never from the group folder, where the store never reads,
// writes or removes anything.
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

// <job card>-<id><ending> for a file chosen at `chosen_path` (chosen_file_name:
// "\" is a letter of its name): the ending is the chosen name's own (".pdf"),
// letters and digits kept whole.
QString stored_document_name(const QString& chosen_path, const QString& job_card, int id);

// The folder of the current company database in each group folder: the
// database's name; empty when that name holds a character a folder may not.
QString document_company_folder();

// The local path of a stored file (a stored name without a company folder is
// one of the current company's); empty when the type is not one of
// document_types() (any letter case), the group code or stored name is empty
// or unsafe, or the path would lie outside the store.
QString stored_document_path(const QString& group_code, const QString& stored_name, const QString& type);

// A copy of a chosen file, written and synced as a new file beside its place
// in the store, on its way to its place. The company's folder of the group is opened once,
// checked to lie inside the store, and held: the copy is created, checked and
// placed relative to that open folder, never through its path again, so a
// folder swapped for a link meanwhile leads nowhere. The place is taken as a
// directory entry of its own, only while nothing is there: never through a
// link, and never over another file, the document's own earlier copy included.
//
// A save keeps its row and the file together, and keeps the file the row
// named before until the row is known to name the new one:
//   stage_document_file   before the transaction: the bytes written and synced
//   name_for              once the row has its id: a stored name that is not
//                         the one the row holds now (<job card>-<id><ending>,
//                         or <job card>-<id>_2<ending> when the row holds
//                         that), and the earlier copy the row names in this
//                         company's folder, when no other row names it
//   place                 before the row's COMMIT: the copy in its place,
//                         marked pending, the folder synced
//   committed             the row is known committed: the mark and the
//                         earlier copy go
//   keep                  the COMMIT's answer was lost: the copy, the earlier
//                         copy and the mark stay; the next save of the company
//                         settles them by what the row names (see
//                         clear_unsettled_document_files)
// Dropped otherwise (a known failure), it takes itself out of the store: the
// store is as it was.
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

    // Makes the copy the file of document `id`, whose row names now the file
    // `earlier_location` of type `earlier_type` ('' for a new document). False,
    // with the reason in *error, when there is no place for it, its name is
    // too long, or its place is taken.
    bool name_for(const QString& chosen_path, const QString& job_card, int id, const QString& type,
                  const QString& earlier_location, const QString& earlier_type, QString* error);
    // <company folder>\<stored name>, as the row keeps it.
    const QString& stored_name() const { return name_; }
    // Puts the named copy in its place, marked pending, and syncs the folder.
    // False, with the reason in *error, when it could not be put there (nothing changed).
    bool place(QString* error);
    // The row naming the copy is committed: the copy stays for good, and its
    // mark and the earlier copy go. Nothing for a copy not placed.
    void committed();
    // Leaves a placed copy where it is, whatever became of its row, and the
    // earlier copy too: the mark stays for clear_unsettled_document_files.
    void keep();

private:
    void undo();
    void drop_mark();

    QString name_;
    QString target_;
    int folder_ = -1;
    QString group_;
    QString folder_path_;
    QByteArray copy_;  // the staged copy; empty once placed
    QByteArray mark_;  // the pending mark of the placed copy; empty when none
    int id_ = 0;
    quint64 device_ = 0, inode_ = 0;
    // The earlier copy: the row's file before this save, in this folder.
    QString earlier_location_;
    QByteArray earlier_leaf_;
    quint64 earlier_device_ = 0, earlier_inode_ = 0;
    bool placed_ = false;
    bool final_ = false;
};

// Writes `data` as a new file of the company's folder of the group `group_code`
// and syncs it; nullptr, with the reason in *error, when the folder is no
// folder of the store or the file cannot be written.
std::unique_ptr<PendingDocumentFile> stage_document_file(const QByteArray& data, const QString& group_code,
                                                         QString* error);

// Saves a document's record and its file, which never part: `values` are the
// record's columns, `id` the record to update (0 for a new one), `chosen_file`
// a file the user chose for it ('' keeps the file the record names: an edit
// then writes none of doc_location, doc_file_name and doc_type, the type
// being the stored file's suffix), `loaded` the record as
// the screen opened it (row_stamp.h). All in one transaction named
// "Document Id <id> of job card <job_card>": what earlier saves of this
// company left unfinished is settled (clear_unsettled_document_files), the
// chosen file is read, and its copy written and synced; an edit then locks the
// record and is refused when another workstation changed it since it was
// opened (RecordChanged, row_stamp.h: "Document Id <id> of job card
// <job_card> was changed at another workstation after you opened it: open it
// again", nothing stored), and settles what an earlier save of this same
// document left unfinished, whatever its age (settle_document_files). The
// copy takes its place, under a name of its own (name_for), before the record
// that names it is committed. The file the record named before stays until
// the record is known to name the new one. A copy that cannot be made or
// placed stores no record: 0, with the reason in *refusal; a known failure
// takes the copy out again; a COMMIT whose answer was lost leaves both files
// for the next save to settle by what the record names (the DbError is
// passed on). A connection lost before the COMMIT is told as not saved.
// Returns the record's id.
int save_document_record(const Columns& values, int id, const QString& chosen_file, const QString& job_card,
                         const QString& type, const QString& group_code, QString* refusal,
                         const RowStamp& loaded = {});

// "Document Id <id> of job card <job_card>": a document as the user finds it again.
QString document_record_name(int id, const QString& job_card);

// Settles what saves of the current company left unfinished, in its folder of
// every group, by its pending marks: where the row of the document names the
// placed copy (its COMMIT went through), the earlier copy goes unless a row
// names it; where it does not (the COMMIT never came), the copy goes and the
// earlier copy stays. Copies never placed go too. Nothing else is ever
// removed: not a file a row names, nor one placed by hand, nor another
// company's, nor a link. What is younger than an hour is left: it may be
// another workstation's save under way. Returns how many files were removed.
int clear_unsettled_document_files();

// Settles at once, whatever their age, the marks an earlier save of document
// `id` left (its COMMIT's answer was lost): of the copy and the earlier copy,
// the one the row names stays, as clear_unsettled_document_files does. Run it
// inside the save's transaction with the row locked, so that no other save of
// the document is under way. Returns how many files were removed.
int settle_document_files(int id);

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
// "Document file not found: <document>", where `document` names the document
// and its file, or "Document file could not be opened: <path> (<reason>)"
// (title "Document"); nothing when it opened.
void open_document_and_tell(const QString& local_path, const QString& document);

// View of a doc_master record: opens the stored copy named by its
// doc_location and doc_type in the folder of its own group (by grp_id; its
// grp_code when that group is gone) and tells the user when that fails,
// naming the document ("Document Id 5 of job card JC-1") and the file.
// Nothing happens for an id that names no record.
void view_document_record(int id);
