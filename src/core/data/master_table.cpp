#include "core/data/master_table.h"

#include "core/data/db.h"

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
    QString name;
    for (const auto& [column, value] : values)
        if (column.compare("name", Qt::CaseInsensitive) == 0)
            name = value.toString();
    bool duplicate = false;
    {
        NamedLock lock(duplicate_lock_name(t));
        Transaction transaction;
        transaction.names("The entry " + name.trimmed());
        QString sql = "SELECT COUNT(*) FROM `" + t + "` WHERE TRIM(UPPER(name)) = TRIM(UPPER(?))";
        QVariantList bound{name};
        if (!scope.isEmpty()) {
            sql += " AND (" + scope + ")";
            bound += scope_values;
        }
        duplicate = db_value(sql, bound).toInt() > 0;
        if (!duplicate) {
            insert_row(t, values);
            transaction.commit();
        }
    }
    return !duplicate;
}
