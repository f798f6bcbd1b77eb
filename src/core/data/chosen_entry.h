#pragma once
#include "core/data/column_kinds.h"
#include "core/data/db.h"
#include "core/data/master_source.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The part of a chosen entry a column stores: the text a list shows for it
// (its name, with its place in brackets where the source has one), its id,
// or its name or its place alone (a save keeping them in columns of their own).
enum class EntryPart { Text, Id, Name, Place };

// An entry of a master that the user chose in a list, as a save stores it:
// its id in the master and the text the list showed when it was chosen. A
// save binds it as a value (a master list's Field::value, or chosen_value)
// and the statement helpers (db.h) read the entry again by its id as they
// bind it, inside the statement's transaction, so that the save rests on
// what the master holds when it is stored, not when the list was filled:
// - the master no longer holds it (removed, or moved out of the source's
//   type): EntryRemoved is thrown and the transaction stores nothing;
// - renamed: the part bound is read from what the master holds now, not
//   from the text shown.
// A statement binding one outside any transaction runs in one of its own.
struct ChosenEntry {
    MasterSource source;
    int id = 0;
    QString shown;    // the entry's text as the list showed it
    QString caption;  // the box it was chosen in ("Supplier")
    ColumnKind kind = ColumnKind::Name;  // how its text is stored (column_kinds.h)
    EntryPart part = EntryPart::Text;    // what of it is bound (chosen_value)
};
Q_DECLARE_METATYPE(ChosenEntry)

// The value a save binds for one part of the entry; a save storing several
// parts binds one value for each. Read as text (QVariant::toString) it is
// that part as the list showed it (the id's digits for the id).
QVariant chosen_value(const ChosenEntry& entry, EntryPart part = EntryPart::Text);
// Whether any of the values is a chosen entry.
bool holds_chosen_entries(const QVariantList& values);
// The values with each chosen entry read again from its master, as above.
// Throws EntryRemoved for the first entry its master no longer holds.
QVariantList settled_values(const QVariantList& values);

// An entry its master no longer holds: "<caption> <entry> is no longer in
// the master: choose again", title "Invalid <caption>". Shown as a refusal
// naming the box (show_db_error); nothing of the save was stored.
class EntryRemoved : public DbError {
public:
    explicit EntryRemoved(const ChosenEntry& entry);
    ChosenEntry entry;
    QString title;
};
