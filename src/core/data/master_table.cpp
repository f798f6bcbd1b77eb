#include "core/data/master_table.h"

#include "core/data/column_kinds.h"
#include "core/data/db.h"
#include "core/data/identifier.h"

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

bool insert_if_new_name(const QString& table, const Columns& values, const QString& scope,
                        const QVariantList& scope_values)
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
    bool duplicate = false;
    {
        NamedLock lock(duplicate_lock_name(t));
        Transaction transaction;
        transaction.names("The entry " + name);
        QString sql =
            "SELECT COUNT(*) FROM " + quoted_identifier(t) + " WHERE TRIM(UPPER(name)) = TRIM(UPPER(?))";
        QVariantList bound{name};
        if (!scope.isEmpty()) {
            sql += " AND (" + scope + ")";
            bound += scope_values;
        }
        duplicate = db_value(sql, bound).toInt() > 0;
        if (!duplicate) {
            insert_row(t, stored);
            transaction.commit();
        }
    }
    return !duplicate;
}
