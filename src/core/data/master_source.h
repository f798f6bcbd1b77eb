#pragma once
#include "core/data/db.h"

#include <QString>
#include <optional>

// Where the entries of a master list come from: a master table, the column
// its entries show (its name, or a job card's number), and what each entry
// carries besides. The entries are read along the master's index on that
// column, <table>_<name>, or <table>_type_<name> (type, name) for the rows of
// one type.
struct MasterSource {
    QString table;           // the master, as the table whitelist knows it
    QString columns;         // more columns read with each entry ("unit, width AS note"), or empty
    QString place;           // a column shown in brackets after the name ("loc_name"), or empty
    std::optional<int> type; // only the rows of this type (buyer 0: main buyers; supplier: its group), or all
    bool trimmed = false;    // entries show their name without the blanks around it
    QString name = "name";   // the column an entry shows and is found by
    QString place_open = " (";  // what stands before and after the place
    QString place_close = ")";
};

// The names a read of a source selects its entry's id, name, place and type
// under (master_entry_columns), so that no more column of a source takes them.
inline const char* const ENTRY_NAME_ALIAS = "list_name";
inline const char* const ENTRY_PLACE_ALIAS = "list_place";
inline const char* const ENTRY_TYPE_ALIAS = "list_type";

// The select list of a read of the source's entries: id, the name, the
// place and the type under the names above, then the source's more columns.
QString master_entry_columns(const MasterSource& source);
// Whether a row read with those columns is an entry of the source: of its
// type, with a name that is not blank.
bool is_master_entry(const MasterSource& source, const Row& row);
// The text a list shows for an entry of this name and place: the name
// ("trimmed" sources without the blanks around it), then the place in its
// brackets where the source has one.
QString master_entry_text(const MasterSource& source, const QString& name, const QString& place);
