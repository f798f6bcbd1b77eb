#pragma once
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Helpers of the list masters (name masters, item masters, time-and-action
// steps) that take their table from the opener and add names to it.

// The schema's spelling of `name` when it is one of `allowed` (any letter case);
// anything else is refused with a DbError. Screens that take their table from
// the opener pass it through here.
QString master_table(const QString& name, const QStringList& allowed);

// The server-wide lock insert_unless_duplicate holds for `table`, one per
// table of each company database.
QString duplicate_lock_name(const QString& table);

// Adds a record with `values` to `table` unless the table holds a record whose
// trimmed, upper-cased name equals the trimmed, upper-cased `name` of `values`
// (among the rows whose columns of `scope` hold its values, e.g. the steps of
// one buyer: {{"buyer_id", id}}; a text of the scope compared as names are,
// trimmed and upper-cased, a number as it is). Names are stored
// trimmed (insert_row). The test and the insert run in one transaction under a
// server-wide lock, so two workstations cannot add the same name. Returns the
// new record's id, or 0, with nothing written, for a duplicate; shows nothing
// (insert_unless_duplicate in doc_tell.h tells the user).
qlonglong insert_if_new_name(const QString& table, const Columns& values, const Columns& scope = {});

// Writes `values` over the record `id` under the same test, the record itself
// left out of it: a rename refuses what an add refuses. `loaded` is the
// record as the screen opened it (row_stamp.h): when another workstation
// changed it since, the update is refused with RecordChanged
// ("The entry <name> was changed at another workstation after you opened it:
// open it again"), nothing written. Returns the rows matched (0: the record
// is gone), or -1, with nothing written, for a duplicate.
int update_if_new_name(const QString& table, int id, const Columns& values, const Columns& scope = {},
                       const RowStamp& loaded = {});

// "The entry <name>": a master's record as the user knows it, by the name it
// was opened with.
QString master_entry_name(const RowStamp& loaded);
