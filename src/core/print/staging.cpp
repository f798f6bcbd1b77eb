#include "core/print/staging.h"

#include "core/data/db.h"

#include <QStringList>

#include <algorithm>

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

// The stamps not yet written, by connection (each writes its own, on its own
// copy) and table (its schema spelling): each column once, with the value of
// its latest stamp.
struct PendingStamps {
    QString connection;
    QString table;
    Stamp values;
};
std::vector<PendingStamps>& pending_stamps()
{
    static std::vector<PendingStamps> pending;
    return pending;
}

// Writes the stamps of `table` (its schema spelling) gathered so far in one
// UPDATE, on the copy the caller has made sure of. They leave the list only
// once written; inside a transaction they stay on it as well, so that a roll
// back cannot lose them: the next routine that touches the table writes them
// again.
void write_stamps(const QString& table)
{
    auto& pending = pending_stamps();
    const QString connection = g_connection.connectionName();
    const auto at = std::find_if(pending.begin(), pending.end(), [&](const PendingStamps& p) {
        return p.connection == connection && p.table == table;
    });
    if (at == pending.end())
        return;
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : at->values) {
        sets << "`" + QString(column).replace("`", "``") + "` = ?";
        values << value;
    }
    db_exec("UPDATE " + table + " SET " + sets.join(", "), values);
    if (!holds_database_locks())
        pending.erase(at);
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

namespace {

// This connection's copy of `table`, made when it has none yet; its schema
// spelling.
QString private_copy(const QString& table)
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

} // namespace

QString ensure_private_staging(const QString& table)
{
    const QString name = private_copy(table);
    write_stamps(name);
    return name;
}

void drop_private_staging(const QString& table)
{
    db_exec("DROP TEMPORARY TABLE IF EXISTS " + table_name(table));
}

void clear_staging(const QString& table)
{
    // Stamps not yet written would reach no row: they go with the rows.
    const QString name = private_copy(table);
    db_exec("DELETE FROM " + name);
    auto& pending = pending_stamps();
    const QString connection = g_connection.connectionName();
    std::erase_if(pending, [&](const PendingStamps& p) { return p.connection == connection && p.table == name; });
}

void stamp(const Stamp& values, const QString& table)
{
    if (values.empty())
        return;
    const QString name = table_name(table);
    const QString connection = g_connection.connectionName();
    auto& pending = pending_stamps();
    auto stamps = std::find_if(pending.begin(), pending.end(), [&](const PendingStamps& p) {
        return p.connection == connection && p.table == name;
    });
    if (stamps == pending.end()) {
        pending.push_back({connection, name, {}});
        stamps = pending.end() - 1;
    }
    for (const auto& [column, value] : values) {
        auto same = std::find_if(stamps->values.begin(), stamps->values.end(), [&](const auto& written) {
            return written.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (same != stamps->values.end())
            same->second = value;
        else
            stamps->values.emplace_back(column, value);
    }
}

void stage_doc_name(const QString& title)
{
    stamp({{"doc_name", title}});
}
