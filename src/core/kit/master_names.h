#pragma once
#include "core/data/db.h"
#include "core/data/master_source.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The entries of one master source, held in memory for its lists, so that a
// list finds what the user types with each key without asking the server:
// the entries whose text begins with the text typed, then those that contain
// it, in the master's name order.
//
// When a list sees what the master holds (another workstation's entries too):
// - the entries are read whole once in a run of the program, the first time
//   a list of the source opens (master_names);
// - each time a list of the source opens again (a screen opened, a list
//   refilled for a new document), the entries added since are read: the rows
//   above the highest id seen, along the primary key, as many as were added;
//   so a list sees another workstation's new entries when it opens;
// - on a miss, when no entry held begins with the text typed, the master's
//   entries beginning with it are read along the name index (as many as a
//   list shows), which also brings an entry added or renamed since; the
//   typing sends nothing else;
// - a stored document's entry is read by its id and kept as the server has it;
// - when rows of the master were changed or removed since the entries were
//   read whole, by any workstation (a rename or a deletion on a master
//   screen: the master's count in master_change, kept by its triggers, or
//   this workstation's own rewrites, db.h's rewrites_of), the next opening
//   reads the entries whole again; so a screen opened after another
//   workstation renamed or removed an entry never offers its old name.
// Each opening asks the master's count, one row. A new connection (another
// company) forgets every source's entries.
class MasterNames {
public:
    explicit MasterNames(const MasterSource& source);

    const MasterSource& source() const { return source_; }
    int count() const { return int(entries_.size()); }

    // Each row holds `id`, `entry` (the text the list shows) and the source's
    // more columns.
    // The first n entries.
    Rows first(int n) const;
    // The entries whose text begins with `typed` (blanks around it skipped,
    // any letter case), then those that contain it, each in name order; at
    // most n. A miss reads the master's entries beginning with it first.
    Rows matches(const QString& typed, int n);

    // Reads every entry of the source.
    void read_all();
    // Whether rows of the master were changed or removed since read_all, by
    // this workstation or another (one statement).
    bool rewritten() const;
    // Reads the entries added since the last read.
    void read_added();
    // Reads the entry of this id and keeps it as read (none: the master has
    // no such entry, and the memory forgets it).
    std::optional<Row> read_entry(int id);
    // Reads the master's first n entries whose text begins with `typed` and
    // keeps them; they are returned.
    Rows read_beginning(const QString& typed, int n);
    // Forgets the entry of this id (its master no longer holds it).
    void forget(int id);

private:
    struct Entry {
        int id = 0;
        QString text;     // as the list shows it
        QString folded;   // trimmed, in one letter case: what typing is matched with
        QVector<QVariant> more;
    };
    QString selected() const;   // the select list: id, name, place, type, more columns
    QString index_hint() const;
    Entry entry_of(const Row& r) const;
    bool listed(const Row& r) const;  // of the source's type, a name that is not blank
    // Takes in entries read: each replaces the entry of its id, in its place
    // by name; one pass over the entries held, however many come.
    void keep(std::vector<Entry> read);
    void index_ids();
    Row row_of(const Entry& e) const;
    // The positions of the entries containing the text (folded), in order,
    // those beginning with it marked in `beginning`.
    void search(const QString& folded);

    MasterSource source_;
    std::shared_ptr<const QStringList> names_;  // id, entry, more columns
    std::vector<Entry> entries_;  // in name order
    QHash<int, int> at_;          // id -> position in entries_
    int highest_id_ = 0;
    qint64 rewrites_ = 0;  // rewrites_of(table) when the entries were read whole
    qint64 changes_ = 0;   // the master's count in master_change then
    // The last search: its text, the entries containing it and those of them
    // beginning with it (positions in entries_); cleared when entries change.
    QString searched_;
    std::vector<int> containing_;
    std::vector<int> beginning_;
    bool searched_valid_ = false;
    // Texts (folded) the master had no entry beginning with, since the last read.
    QStringList missed_;
};

// The entries of the source: read whole the first time in a run (and after
// this workstation rewrote the master's rows), else the ones added since
// read (MasterNames::read_added).
MasterNames& master_names(const MasterSource& source);
// The entries of the source as held, read whole only when none are.
MasterNames& held_master_names(const MasterSource& source);
// Forgets every source's entries: called when a connection is opened.
void forget_master_names();
// Forgets the entry `id` of the master `table` in every source of it held:
// a save found the master no longer holds it (chosen_entry.h).
void forget_master_entry(const QString& table, int id);
