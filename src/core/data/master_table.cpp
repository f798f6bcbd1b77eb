#include "core/data/master_table.h"

#include "core/data/column_kinds.h"
#include "core/data/db.h"
#include "core/data/identifier.h"

#include <algorithm>

QString master_table(const QString& name, const QStringList& allowed)
{
    for (const QString& a : allowed)
        if (a.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return table_name(a);
    throw DbError(QString("Unknown table: %1").arg(name));
}

QString duplicate_lock_name(const QString& table)
{
    return company_lock_name("names", table_name(table));
}

namespace {

// Adds (id 0) or rewrites the record `id` unless another record of the scope
// holds the name; the new record's id or the rows written, or -1 for a duplicate.
qlonglong store_if_new_name(const QString& table, int id, const Columns& values, const Columns& scope,
                            const RowStamp& loaded)
{
    const QString t = table_name(table);
    // The name is checked as it is stored (blanks, tabs and line breaks at
    // its ends dropped), so a pasted "Nimbus\n" meets the stored "Nimbus".
    Columns stored = values;
    QString name;
    for (auto& [column, value] : stored)
        if (column.compare("name", Qt::CaseInsensitive) == 0) {
            value = stored_as(column_kind(t, column), value.toString());
            name = value.toString();
        }
    NamedLock lock(duplicate_lock_name(t));
    Transaction transaction;
    transaction.names("The entry " + name);
    if (id > 0)
        refuse_if_changed(loaded, master_entry_name(loaded));
    // The record itself is no duplicate of its own name. Names are compared
    // upper-cased, character for character: the table's collation alone
    // would take "Rose" for "Rosé".
    QString sql = "SELECT COUNT(*) FROM " + quoted_identifier(t) +
                  " WHERE TRIM(UPPER(name)) COLLATE utf8mb4_bin = TRIM(UPPER(?)) AND id <> ?";
    QVariantList bound{name, id};
    // A number of the scope is compared as it is, a text as names are.
    for (const auto& [column, value] : scope) {
        const QString c = quoted_identifier(column);
        sql += column_kind(t, column) == ColumnKind::Number
                   ? " AND " + c + " = ?"
                   : " AND TRIM(UPPER(" + c + ")) COLLATE utf8mb4_bin = TRIM(UPPER(?))";
        bound << value;
    }
    if (db_value(sql, bound).toInt() > 0)
        return -1;
    const qlonglong written = id > 0 ? update_row(t, id, stored) : insert_row(t, stored);
    transaction.commit();
    return written;
}

} // namespace

qlonglong insert_if_new_name(const QString& table, const Columns& values, const Columns& scope)
{
    return std::max<qlonglong>(store_if_new_name(table, 0, values, scope, {}), 0);
}

int update_if_new_name(const QString& table, int id, const Columns& values, const Columns& scope,
                       const RowStamp& loaded)
{
    if (id <= 0)
        return 0;
    return int(store_if_new_name(table, id, values, scope, loaded));
}

QString master_entry_name(const RowStamp& loaded)
{
    return "The entry " + loaded.text("name").trimmed();
}
