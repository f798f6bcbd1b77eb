#pragma once
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

#include <QString>
#include <QStringList>

#include <optional>

// The reads and writes of the party masters (buyer, supplier) and their
// lists. `table` is "buyer" or "supplier".

// The 27 columns of the party tables buyer and supplier, in table order.
const QStringList& party_columns();

// Every column of party `id`; nothing when there is none.
std::optional<Row> party_record(const QString& table, int id);
// Party `id` as it is now, for its save to compare with (row_stamp.h).
RowStamp party_stamp(const QString& table, int id);

// Stores a party: over record `id`, its code left as it is, or (id 0) as a
// new party with the code "d". Returns the id stored; -1, with nothing
// written, for a buyer whose name and location another buyer holds (compared
// trimmed, in any letter case). An update is refused when another workstation
// changed the party since `loaded` was stamped (a RecordChanged, nothing
// written).
int store_party(const QString& table, int id, Columns values, const RowStamp& loaded = {});

// "<Main>"'s companions in the buyer's type list: the main buyers with a
// name (id, name) by name, never `except_id` (the buyer being edited).
Rows main_buyers(int except_id);
// The supplier groups (id, name) by name.
Rows supplier_groups();

// The sort choices of a party list, in the list's order.
const QStringList& party_sort_choices();
// Every party of the table, all its columns, sorted by `sort_choice` (one of
// party_sort_choices; the name for anything else) then id. With
// `group_name`, each supplier also gets its group's name as group_name (its
// vendor code, detail_6, when it has no known group).
Rows party_list_rows(const QString& table, const QString& sort_choice, bool group_name);
