#include "core/print/staging.h"

#include "core/data/db.h"

#include <QRegularExpression>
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
    QRegularExpression named;  // the table's name as a word of a statement
    Stamp values;
};
std::vector<PendingStamps>& pending_stamps()
{
    static std::vector<PendingStamps> pending;
    return pending;
}

// Writes the stamps of `table` gathered so far in one UPDATE.
void write_stamps(PendingStamps stamps)
{
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : stamps.values) {
        sets << "`" + QString(column).replace("`", "``") + "` = ?";
        values << value;
    }
    db_exec("UPDATE " + ensure_private_staging(stamps.table) + " SET " + sets.join(", "), values);
}

// Before a statement that names a table with stamps not yet written, they are
// written (taken out first: the UPDATE names the table too).
void write_stamps_read_by(const QString& sql)
{
    auto& pending = pending_stamps();
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].connection == g_connection.connectionName() && pending[i].named.match(sql).hasMatch()) {
            PendingStamps stamps = std::move(pending[i]);
            pending.erase(pending.begin() + std::ptrdiff_t(i));
            write_stamps(std::move(stamps));
        } else {
            ++i;
        }
    }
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

void stamp(const Stamp& values, const QString& table)
{
    static const bool heard = (set_statement_prelude(write_stamps_read_by), true);
    Q_UNUSED(heard);
    if (values.empty())
        return;
    const QString name = table_name(table);
    const QString connection = g_connection.connectionName();
    auto& pending = pending_stamps();
    auto stamps = std::find_if(pending.begin(), pending.end(), [&](const PendingStamps& p) {
        return p.connection == connection && p.table == name;
    });
    if (stamps == pending.end()) {
        pending.push_back({connection, name,
                           QRegularExpression("\\b" + QRegularExpression::escape(name) + "\\b",
                                              QRegularExpression::CaseInsensitiveOption),
                           {}});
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
