/*
 * Builds the select list, the entry test and the shown text of master list entries from one
 * MasterSource.
 */
#include "core/data/master_source.h"

QString master_entry_columns(const MasterSource& source)
{
    // name, place and columns enter the text as given, unquoted: the default source gives "id,
    // name AS list_name".
    QString sql = "id, " + source.name + " AS " + ENTRY_NAME_ALIAS;
    if (!source.place.isEmpty())
        sql += ", " + source.place + " AS " + ENTRY_PLACE_ALIAS;
    if (source.type)
        sql += QString(", type AS ") + ENTRY_TYPE_ALIAS;
    if (!source.columns.isEmpty())
        sql += ", " + source.columns;
    return sql;
}

bool is_master_entry(const MasterSource& source, const Row& row)
{
    if (source.type && row.integer(ENTRY_TYPE_ALIAS) != *source.type)
        return false;
    return !row.text(ENTRY_NAME_ALIAS).trimmed().isEmpty();
}

QString master_entry_text(const MasterSource& source, const QString& name, const QString& place)
{
    const QString shown = source.trimmed ? name.trimmed() : name;
    // A source without a place column shows the name alone, whatever place is passed; with the
    // default brackets, "Nimbus" and "Rack 2" give "Nimbus (Rack 2)".
    return source.place.isEmpty() ? shown : shown + source.place_open + place + source.place_close;
}
