/*
 * Wraps an entry chosen in a master list in a QVariant, then reads it again from its master when a
 * statement binds it. chosen_value copies the entry with the part to bind. It registers converters
 * once, so toString and toInt give that part as the list showed it. settled_values swaps each
 * wrapped entry for what the master holds now. It throws EntryRemoved when the row is gone or no
 * longer passes is_master_entry.
 */
#include "core/data/chosen_entry.h"

#include "core/data/identifier.h"

namespace {

// The part of the entry as the list showed it: the name before the place's
// opening bracket, the place inside the brackets.
QString shown_part(const ChosenEntry& e)
{
    const MasterSource& s = e.source;
    // open is -1 when the source has no place or the shown text lacks the opening bracket, so Name
    // gives the whole text and Place gives an empty one.
    const qsizetype open = s.place.isEmpty() ? -1 : e.shown.lastIndexOf(s.place_open);
    switch (e.part) {
    case EntryPart::Id:
        return QString::number(e.id);
    case EntryPart::Name:
        return open < 0 ? e.shown : e.shown.left(open);
    case EntryPart::Place: {
        if (open < 0)
            return {};
        const QString place = e.shown.mid(open + s.place_open.size());
        return place.endsWith(s.place_close) ? place.chopped(s.place_close.size()) : place;
    }
    case EntryPart::Text:
        break;
    }
    return e.shown;
}

void register_conversions()
{
    // The static's initializer runs only on the first call, so converters are registered once
    // however often chosen_value is called.
    static const bool registered = [] {
        QMetaType::registerConverter<ChosenEntry, QString>(shown_part);
        // Any part other than Id reads as 0 through toInt.
        QMetaType::registerConverter<ChosenEntry, int>(
            [](const ChosenEntry& e) { return e.part == EntryPart::Id ? e.id : 0; });
        return true;
    }();
    (void)registered;
}

// The entry as its master holds it now.
QVariant settled(const ChosenEntry& entry)
{
    const MasterSource& s = entry.source;
    // An id of 0 or less skips the query and is treated as removed.
    const std::optional<Row> row =
        entry.id > 0 ? db_first("SELECT " + master_entry_columns(s) + " FROM " + quoted_identifier(table_name(s.table)) +
                                    " WHERE id = ?",
                                {entry.id})
                     : std::nullopt;
    if (!row || !is_master_entry(s, *row))
        throw EntryRemoved(entry);
    const QString name = row->text(ENTRY_NAME_ALIAS);
    const QString place = s.place.isEmpty() ? QString() : row->text(ENTRY_PLACE_ALIAS);
    switch (entry.part) {
    case EntryPart::Id:
        return entry.id;
    case EntryPart::Name:
        // Only the name is trimmed by the source's setting; every part still passes through
        // stored_as for its column kind.
        return stored_as(entry.kind, s.trimmed ? name.trimmed() : name);
    case EntryPart::Place:
        return stored_as(entry.kind, place);
    case EntryPart::Text:
        break;
    }
    return stored_as(entry.kind, master_entry_text(s, name, place));
}

} // namespace

QVariant chosen_value(const ChosenEntry& entry, EntryPart part)
{
    register_conversions();
    ChosenEntry bound = entry;
    bound.part = part;
    return QVariant::fromValue(bound);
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
