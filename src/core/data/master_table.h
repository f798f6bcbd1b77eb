#pragma once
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

// Adds a record unless `table` holds a record whose trimmed, upper-cased name
// equals `name` trimmed and upper-cased (among the rows `scope` selects, e.g.
// "buyer_id = ?"). The test and the insert run in one transaction under a
// server-wide lock, so two workstations cannot add the same name. A duplicate is
// reported ("Entry Already Exist" / "Duplicate Entry") and false returned.
bool insert_unless_duplicate(const QString& table, const QString& name, const QString& insert_sql,
                             const QVariantList& insert_values, const QString& scope = {},
                             const QVariantList& scope_values = {});
