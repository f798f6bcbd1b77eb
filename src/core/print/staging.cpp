#include "core/print/staging.h"

#include "core/data/db.h"

#include <QStringList>

namespace {

// True when this session already has a temporary table of that name: it then
// shadows the shared table and SHOW CREATE TABLE describes the copy. Asking
// the server (rather than remembering) stays right when g_connection is
// reopened, since a new session starts without temporary tables.
bool has_private_copy(const QString& table)
{
    const auto row = db_first("SHOW CREATE TABLE " + table);
    return row && row->count() > 1 &&
           row->text(1).startsWith("CREATE TEMPORARY TABLE", Qt::CaseInsensitive);
}

QStringList& staging_tables()
{
    static QStringList tables = {"bill", "bomm_bill"};
    return tables;
}

} // namespace

bool is_staging_table(const QString& table)
{
    return staging_tables().contains(table.trimmed(), Qt::CaseInsensitive);
}

void add_staging_table(const QString& table)
{
    if (!is_staging_table(table))
        staging_tables().append(table.trimmed());
}

QString ensure_private_staging(const QString& table)
{
    const QString name = table_name(table);
    if (has_private_copy(name))
        return name;
    // A temporary table cannot be made LIKE the shared table of its own name
    // in one step; a differently named shape in between copies the columns,
    // defaults and keys.
    const QString shape = name + "__shape";
    db_exec("DROP TEMPORARY TABLE IF EXISTS " + shape);
    db_exec("CREATE TEMPORARY TABLE " + shape + " LIKE " + name);
    db_exec("CREATE TEMPORARY TABLE " + name + " LIKE " + shape);
    db_exec("DROP TEMPORARY TABLE " + shape);
    return name;
}

void drop_private_staging(const QString& table)
{
    db_exec("DROP TEMPORARY TABLE IF EXISTS " + table_name(table));
}

void clear_staging(const QString& table)
{
    db_exec("DELETE FROM " + ensure_private_staging(table));
}

void stage_doc_name(const QString& title)
{
    db_exec("UPDATE " + ensure_private_staging("bill") + " SET doc_name = ?", {title});
}
