#include "core/print/staging.h"

#include "core/data/db.h"
#include "core/data/identifier.h"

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
    static QStringList tables = {"bill"};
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
    return private_copy(table);
}

bool has_private_staging(const QString& table)
{
    return has_private_copy(table_name(table));
}

void drop_private_staging(const QString& table)
{
    db_exec("DROP TEMPORARY TABLE IF EXISTS " + table_name(table));
}

void clear_staging(const QString& table)
{
    db_exec("DELETE FROM " + private_copy(table));
}

namespace {

// The stamps a HeldStamps gathers, table by table in the order first stamped;
// null while none lives.
std::vector<std::pair<QString, Stamp>>* held_stamps = nullptr;

void write_stamp(const Stamp& values, const QString& table)
{
    // Each column once, with the last value given for it.
    Stamp columns;
    for (const auto& [column, value] : values) {
        auto same = std::find_if(columns.begin(), columns.end(), [&](const auto& written) {
            return written.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (same != columns.end())
            same->second = value;
        else
            columns.emplace_back(column, value);
    }
    QStringList sets;
    QVariantList bound;
    for (const auto& [column, value] : columns) {
        sets << quoted_identifier(column) + " = ?";
        bound << value;
    }
    db_exec("UPDATE " + ensure_private_staging(table) + " SET " + sets.join(", "), bound);
}

} // namespace

void stamp(const Stamp& values, const QString& table)
{
    if (values.empty())
        return;
    if (!held_stamps) {
        write_stamp(values, table);
        return;
    }
    auto same = std::find_if(held_stamps->begin(), held_stamps->end(), [&](const auto& held) {
        return held.first.compare(table, Qt::CaseInsensitive) == 0;
    });
    if (same == held_stamps->end()) {
        held_stamps->emplace_back(table, Stamp());
        same = std::prev(held_stamps->end());
    }
    same->second.insert(same->second.end(), values.begin(), values.end());
}

HeldStamps::HeldStamps() : owner_(!held_stamps)
{
    if (owner_)
        held_stamps = new std::vector<std::pair<QString, Stamp>>;
}

HeldStamps::~HeldStamps()
{
    if (!owner_)
        return;
    delete held_stamps;
    held_stamps = nullptr;
}

void HeldStamps::write()
{
    if (!held_stamps)
        return;
    const std::vector<std::pair<QString, Stamp>> tables = std::move(*held_stamps);
    held_stamps->clear();
    for (const auto& [table, values] : tables)
        write_stamp(values, table);
}

void stage_doc_name(const QString& title)
{
    stamp({{"doc_name", title}});
}
