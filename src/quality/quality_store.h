#pragma once
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The statements of the quality documents: the document groups and
// inspection types, the documents' records (doc_master) and their issue log
// (doc_issue). Job cards and group names are compared trimmed and
// upper-cased. Nothing here opens a dialog or touches a file: the screens
// show what these return, and the document store (doc_store.h) keeps the
// files the records name.

// ---- lists

// The document groups: id, name, code, by name.
Rows document_groups();
// The codes of the document groups, each once, trimmed; blank codes left out.
QStringList document_group_codes();
// The inspection types: id, name, by id.
Rows inspection_types();

// The job card and its buyer as the first order line of the job card gives
// them (the data the same on every line), with their ids in their masters
// (0 for one the master does not hold); nothing when the job card has no
// order line.
struct JobCardBuyer {
    QString job_card;
    QString buyer;
    int job_card_id = 0;  // in the style master (sku), by its job card
    int buyer_id = 0;     // the order's buyer in the buyer master
};
std::optional<JobCardBuyer> job_card_buyer(const QString& job_card);

// ---- the register of documents

// The documents of one job card (track_key), of the group named `group_name`
// when it is not empty (compared trimmed, any letter case), by id: id, doc_no,
// doc_name, st_date, created_by, verified_by, grp_name, doc_location,
// doc_type, last_rev_date, tot_rev, buyer, brand, track_code, status.
Rows job_card_documents(const QString& job_card, const QString& group_name);

// Every document of the company, of the group named `group_name` when it is
// not empty, by id, as the server streams them: id, doc_no, doc_name,
// st_date, created_by, verified_by, grp_name, doc_location, doc_type,
// last_rev_date, tot_rev, change_req.
std::shared_ptr<const RowSet> all_documents(const QString& group_name);

// One document's record with every column, and group_code: the code of its
// group (by grp_id), else the code stored with it when that group is gone.
// Nothing for an id that names no record.
std::optional<Row> document_record(int id);

// The record `id` as it is now, to tell at its save whether another
// workstation changed it since (row_stamp.h); empty for no record.
RowStamp document_stamp(int id);

// ---- a document's save (the caller's transaction holds these together)

// A new record of the columns given; its id.
int insert_document(const Columns& values);
// Writes the columns given into the record `id`.
void update_document(int id, const Columns& values);
// The file the record names now: doc_location and doc_type; nothing for no record.
std::optional<Row> document_file_of(int id);
// Makes the record name the stored file `stored_name` (doc_file_name and doc_location).
void set_document_file(int id, const QString& stored_name);

// ---- what the document store asks of the records

// Whether a record other than `id` names the file `location`.
bool location_named_elsewhere(int id, const QString& location);
// The file each of the records `ids` names (doc_location), by id; ids that
// name no record are left out.
QHash<int, QString> document_locations(const QList<int>& ids);
// Those of `locations` that a record names.
QSet<QString> named_locations(const QStringList& locations);

// ---- the issue log of a document

// The issues of the document `document_id`, in entry order: id, issue_date,
// issuer_name, rec_name, rec_department.
Rows document_issues(int document_id);
// Records an issue of the document `document_id` with the columns given
// (issuer_name, rec_name, rec_department, issue_date ...); its id.
int insert_issue(int document_id, const Columns& values);
// Removes the issue `id`; how many rows went (0 when it was gone already).
int delete_issue(qlonglong id);
