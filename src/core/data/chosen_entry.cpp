#include "core/data/chosen_entry.h"

#include "core/data/identifier.h"

namespace {

void register_conversions()
{
    static const bool registered = [] {
        QMetaType::registerConverter<ChosenEntry, QString>(
            [](const ChosenEntry& e) { return e.as_id ? QString::number(e.id) : e.shown; });
        QMetaType::registerConverter<ChosenEntry, int>([](const ChosenEntry& e) { return e.as_id ? e.id : 0; });
        return true;
    }();
    (void)registered;
}

// The entry as its master holds it now.
QVariant settled(const ChosenEntry& entry)
{
    const MasterSource& s = entry.source;
    const std::optional<Row> row =
        entry.id > 0 ? db_first("SELECT " + master_entry_columns(s) + " FROM " + quoted_identifier(table_name(s.table)) +
                                    " WHERE id = ?",
                                {entry.id})
                     : std::nullopt;
    if (!row || !is_master_entry(s, *row))
        throw EntryRemoved(entry);
    if (entry.as_id)
        return entry.id;
    const QString place = s.place.isEmpty() ? QString() : row->text(ENTRY_PLACE_ALIAS);
    return stored_as(entry.kind, master_entry_text(s, row->text(ENTRY_NAME_ALIAS), place));
}

} // namespace

QVariant chosen_value(const ChosenEntry& entry)
{
    register_conversions();
    return QVariant::fromValue(entry);
}

bool holds_chosen_entries(const QVariantList& values)
{
    static const int chosen_type = qMetaTypeId<ChosenEntry>();
    for (const QVariant& v : values)
        if (v.typeId() == chosen_type)
            return true;
    return false;
}

QVariantList settled_values(const QVariantList& values)
{
    static const int chosen_type = qMetaTypeId<ChosenEntry>();
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant& v : values)
        out << (v.typeId() == chosen_type ? settled(v.value<ChosenEntry>()) : v);
    return out;
}

EntryRemoved::EntryRemoved(const ChosenEntry& e)
    : DbError(e.caption + " " + e.shown.trimmed() + " is no longer in the master: choose again"), entry(e),
      title("Invalid " + e.caption)
{
}
