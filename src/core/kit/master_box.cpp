/*
 * Fills master lists on screens from the in-memory entries of a master source, refilling on each
 * key typed with that source's matches. fill_box is the single path that puts rows into a list: it
 * sets the list's entry source and reports the rows to the screen's rows_shown callback. The
 * choose, show and find functions always read the master first, through held_master_names, and
 * refill the list only when it lacks the entry, so the statements sent do not depend on what the
 * list already holds.
 */
#include "core/kit/master_box.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/item_combo.h"

namespace {

void fill_box(const Field& box, const MasterSource& source, const Rows& rows, const MasterRowsShown& rows_shown)
{
    // The rows go in with the "entry" column as the text shown. The entry source is set after the
    // fill.
    fill_combo(box, rows, "entry");
    box.list()->set_entry_source(source);
    // The screen hears every fill, including the refills done by typing, so anything it keeps
    // beside the list stays aligned row for row.
    if (rows_shown)
        rows_shown(rows);
}

} // namespace

int fill_master_box(const Field& box, const MasterSource& source, const MasterRowsShown& rows_shown)
{
    // master_names refreshes the source here: it reads it whole if it was rewritten, otherwise it
    // reads only the rows added. MASTER_MATCHES caps the list at 20 entries.
    const Rows first = master_names(source).first(MASTER_MATCHES);
    fill_box(box, source, first, rows_shown);
    // The refills use held_master_names, which sends no statement when the source is held. A
    // server read happens only on a miss inside matches. The box is captured by pointer and the
    // source by value.
    refill_as_typed(box, [field = &box, source, rows_shown](const QString& typed) {
        fill_box(*field, source, held_master_names(source).matches(typed, MASTER_MATCHES), rows_shown);
    });
    return int(first.size());
}

int fill_master_filter(const Field& box, const MasterSource& source, const QString& all)
{
    // The fixed entry with id 0 is passed to every fill, the refills included, so each fill offers
    // it again.
    const ComboEntry whole{all, 0};
    const int listed = fill_combo(box, master_names(source).first(MASTER_MATCHES), "entry", "id", whole);
    refill_as_typed(box, [field = &box, source, whole](const QString& typed) {
        fill_combo(*field, held_master_names(source).matches(typed, MASTER_MATCHES), "entry", "id", whole);
    });
    return listed;
}

bool choose_master_entry(const Field& box, const MasterSource& source, int id, const MasterRowsShown& rows_shown)
{
    // Read whether or not the list holds it, so a stored document reads the
    // same statements whatever the master holds.
    if (id <= 0)
        return false;
    // The entry is read even when the list already holds the id, so the memory gets the server's
    // current text and the same statement is sent either way.
    const std::optional<Row> entry = held_master_names(source).read_entry(id);
    if (!entry)
        return false;
    // When the list already holds the id, it is selected without refilling.
    if (box.list()->select_id(id))
        return true;
    // On a miss the list shrinks to this one entry, for example a stored document's entry that
    // lies beyond the first 20.
    fill_box(box, source, {*entry}, rows_shown);
    return box.list()->select_id(id);
}

bool show_master_entry(const Field& box, const MasterSource& source, int id, const MasterRowsShown& rows_shown)
{
    if (id <= 0)
        return false;
    const std::optional<Row> entry = held_master_names(source).read_entry(id);
    if (!entry)
        return false;
    // Unlike choose_master_entry, this refills the list even when it already holds the id.
    fill_box(box, source, {*entry}, rows_shown);
    return box.list()->select_id(id);
}

int find_master_entry(const Field& box, const MasterSource& source, const QString& text, const MasterRowsShown& rows_shown)
{
    // A blank text is looked up in the list as it is, with no read.
    if (text.trimmed().isEmpty())
        return box.list()->find_entry(text);
    // The master's entries beginning with the text are read whether or not
    // the list holds the entry (as choose_master_entry reads its entry); the
    // list is refilled only when not.
    const Rows matches = held_master_names(source).read_beginning(text, MASTER_MATCHES);
    // The read above has already merged its rows into the memory, even when the list answers from
    // what it already holds.
    if (const int listed = box.list()->find_entry(text); listed >= 0)
        return listed;
    fill_box(box, source, matches, rows_shown);
    return box.list()->find_entry(text);
}
