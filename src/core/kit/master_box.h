#pragma once
#include "core/data/db.h"

#include <QString>
#include <functional>
#include <optional>

class ItemCombo;

// A list of a master's entries (buyers with their locations, fabrics, trims)
// on a screen that shows one document never holds the whole master: it lists
// the entries whose text begins with what the user typed, as many as its
// drop-down shows, fetched again as the user types, along the master's index
// on its name. A stored document's entry is fetched by its id.
//
//   fill_master_box(cmb_item, {"fabric", "unit"}, [this](const Rows& rows) { keep units });
//   fill_master_box(Combo1, {"buyer", {}, "loc_name", 0});     // main buyers, along (type, name)
//   fill_master_box(cmb_worker, {"supplier", {}, {}, 4});      // one group, along (type, name)
//   choose_master_entry(cmb_item, {"fabric", "unit"}, stored_id);
//
// The matches are read along the master's index <table>_name (name), or
// <table>_type_name (type, name) for the rows of one type, named in the
// statement: the server walks the range of the typed prefix in name order and
// stops at the last entry shown, however few or many rows the master holds.
struct MasterSource {
    QString table;           // the master, as the table whitelist knows it
    QString columns;         // more columns read with each entry ("unit, width AS note"), or empty
    QString place;           // a column shown in brackets after the name ("loc_name"), or empty
    std::optional<int> type; // only the rows of this type (buyer 0: main buyers; supplier: its group), or all
    bool trimmed = false;    // entries show their name without the blanks around it
};

// How many entries a master list holds at a time.
constexpr int MASTER_MATCHES = 20;

// The master's rows (id, entry, the source's columns) whose entry text begins
// with `typed` (blanks before it skipped, any letter case), in name order, at
// most MASTER_MATCHES of them. Names left blank are no entries.
// With `containing`, when fewer than MASTER_MATCHES begin with it, those
// whose entry contains the text elsewhere follow, in name order, up to
// MASTER_MATCHES in all: what a list shows as the user types. Those are found
// by reading the master's names along its index until enough are found (a
// master of a few hundred names: the whole of it at worst), so only typing
// asks for them; a stored document's entry is read without them.
Rows master_matches(const MasterSource& source, const QString& typed, bool containing = false);
// The row of one entry by its id, in the same form; none when there is no such entry.
Rows master_entry(const MasterSource& source, int id);

// What a screen keeps beside the entries of a fill (their units, ...): it
// hears the rows of every fill, entry i of the list from row i.
using MasterRowsShown = std::function<void(const Rows& rows)>;

// Fills the box with the first entries and refills it with the matches of
// what the user types. Returns the count of entries of the first fill (0: the
// master is empty). No entry is chosen, as fill_combo does.
int fill_master_box(ItemCombo* box, const MasterSource& source, const MasterRowsShown& rows_shown = {});
// A filter of a register or a report: `all` first (id 0), then the master's
// first entries, refilled with the matches of what the user types, the text
// typed kept as typed; `all` is chosen.
void fill_master_filter(ItemCombo* box, const MasterSource& source, const QString& all);
// Fills the list with the one entry of this id and chooses it: a stored
// document's entry, read the same way whatever the list held before. False
// (the list unchanged) when the master has no such entry.
bool show_master_entry(ItemCombo* box, const MasterSource& source, int id, const MasterRowsShown& rows_shown = {});
// Chooses the entry with this id; when the list does not hold it, the list
// is filled with that entry first (show_master_entry). The entry is read
// either way, so the statements are the same whatever the list holds. False
// (the choice unchanged) when the master has no such entry.
bool choose_master_entry(ItemCombo* box, const MasterSource& source, int id, const MasterRowsShown& rows_shown = {});
// The entry of this text (ItemCombo::find_entry); when the list does not hold
// it, the list is filled with the matches of the text first (read either
// way, as above). -1 when the master has no such entry.
int find_master_entry(ItemCombo* box, const MasterSource& source, const QString& text,
                      const MasterRowsShown& rows_shown = {});
