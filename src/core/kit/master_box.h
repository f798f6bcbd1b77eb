#pragma once
#include "core/data/db.h"
#include "core/kit/master_names.h"

#include <QString>
#include <functional>
#include <optional>

class Field;

// A list of a master's entries (buyers with their locations, fabrics, trims,
// job cards) on a screen never holds the whole master: it holds the first
// entries, as many as its drop-down shows, and with each key the user types
// the entries that begin with the text, then those that contain it, taken
// from the master's entries held in memory (master_names.h says when those
// are read). Typing sends no statement but on a miss. A stored document's
// entry is read by its id.
//
//   fill_master_box(*item_, {"fabric", "unit"}, [this](const Rows& rows) { keep units });
//   fill_master_box(*buyer_, {"buyer", {}, "loc_name", 0});    // main buyers, "name (location)"
//   fill_master_box(*worker_, {"supplier", {}, {}, 4});        // one group
//   choose_master_entry(*item_, {"fabric", "unit"}, stored_id);

// How many entries a master list holds at a time.
constexpr int MASTER_MATCHES = 20;

// What a screen keeps beside the entries of a fill (their units, ...): it
// hears the rows of every fill, entry i of the list from row i.
using MasterRowsShown = std::function<void(const Rows& rows)>;

// Fills the box with the first entries and refills it with the matches of
// what the user types, at each key. Returns the count of entries of the first
// fill (0: the master is empty). No entry is chosen, as fill_combo does.
int fill_master_box(const Field& list, const MasterSource& source, const MasterRowsShown& rows_shown = {});
// A filter of a register or a report: `all` first (id 0), then the master's
// first entries, refilled with the matches of what the user types, the text
// typed kept as typed; `all` is chosen. Returns the count of the master's
// entries of the first fill (0: the master is empty).
int fill_master_filter(const Field& list, const MasterSource& source, const QString& all);
// Fills the list with the one entry of this id and chooses it: a stored
// document's entry, read the same way whatever the list held before. False
// (the list unchanged) when the master has no such entry.
bool show_master_entry(const Field& list, const MasterSource& source, int id, const MasterRowsShown& rows_shown = {});
// Chooses the entry with this id; when the list does not hold it, the list
// is filled with that entry first (show_master_entry). The entry is read
// either way, so the statements are the same whatever the list holds. False
// (the choice unchanged) when the master has no such entry.
bool choose_master_entry(const Field& list, const MasterSource& source, int id, const MasterRowsShown& rows_shown = {});
// The entry of this text (ItemCombo::find_entry); when the list does not hold
// it, the list is filled with the matches of the text first (the master's
// entries beginning with it read either way, as above). -1 when the master
// has no such entry.
int find_master_entry(const Field& list, const MasterSource& source, const QString& text,
                      const MasterRowsShown& rows_shown = {});
