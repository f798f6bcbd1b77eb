#pragma once
#include "core/data/db.h"
#include "core/kit/master_names.h"

#include <QString>
#include <functional>
#include <optional>

class Field;
class QComboBox;

// An entry put before the rows of a query, such as "< All> " or "<Main>".
struct ComboEntry {
    QString text;
    int id = 0;
};

// The first entry of an item list that means every item.
inline const QString ALL_ITEMS = QStringLiteral("< All Items > ");

// How many characters wide a list is made when nothing else is said.
constexpr int COMBO_MIN_CHARS = 12;

// Sizes a combo box by a number of characters instead of measuring its
// entries, so a list of thousands of entries opens as fast as an empty one.
// A screen sizes the box as it builds it, before declaring its field.
void size_combo_by_length(QComboBox* combo, int chars = COMBO_MIN_CHARS);

// Refills a list from query rows: the optional first entry, then one entry per
// row showing its `text_column` and keeping its `id_column` as the entry's id.
// No entry is chosen afterwards, but the optional first entry (a filter's
// whole choice, such as "< All> "); no "picked" is sent. Returns the count of rows added (the first entry not counted).
int fill_combo(const Field& list, const Rows& rows, const QString& text_column = "name",
               const QString& id_column = "id", const std::optional<ComboEntry>& first = std::nullopt);

// The same with each entry's text made from its row, e.g. "name (location)".
int fill_combo_with(const Field& list, const Rows& rows, const std::function<QString(const Row&)>& text_of,
                    const QString& id_column = "id", const std::optional<ComboEntry>& first = std::nullopt);

// Runs the query (bound values only) and fills the list from its rows.
int fill_combo_from(const Field& list, const QString& sql, const QVariantList& values = {},
                    const QString& text_column = "name", const QString& id_column = "id",
                    const std::optional<ComboEntry>& first = std::nullopt);

// Reloads a list's entries and keeps what the user chose: `refill` fills the
// list again (fill_combo, fill_combo_from, ...), then the entry chosen before
// is chosen again when it is still an entry (the same id where the entries
// carry ids, else the same text), and the list is left with no entry chosen
// when it is not. Nothing is ever chosen for the user: a list that showed no
// entry shows none afterwards (text typed into it that is no entry stays as
// typed), whatever the refill chose. No "picked" is sent. A Refresh that
// brings a master's new entries in uses it for every list it fills.
void refill_keeping_choice(const Field& list, const std::function<void()>& refill);

// A job card box never holds every job card of the years: it holds the
// first job cards, as many as its drop-down shows, and with each key the job
// cards that begin with what the user typed, then those that contain it,
// from the style master's job cards held in memory (master_names.h).
constexpr int JOB_CARD_MATCHES = 20;

// The style master the job cards are read from (its table, with the columns
// name, track_code and track_key): registered at start-up by the subsystem
// that owns it.
void register_job_card_master(const QString& table);

// The job cards of the style master as a master list's source: each entry a
// job card, with its style (`name`) and job card (`track_code`) as more
// columns, in job card order; by style (MatchOn::Style) each entry a style,
// in style order.
enum class MatchOn { JobCard, Style };
MasterSource job_card_source(MatchOn on = MatchOn::JobCard);
// The job cards of the style master as the documents that keep them trimmed
// and upper-cased store them: each entry its job card as lookups compare it
// (track_key). A save storing a job card in that form reads the chosen one
// again from this source, so that it stores it exactly as before.
MasterSource stored_job_card_source();

// The style rows (id, entry, name, track_code) whose job card begins with
// `typed` (blanks around it skipped, any letter case), then those whose job
// card contains it, in job card order, at most JOB_CARD_MATCHES of them. By
// style: matched on the style, in style order. Taken from memory: no
// statement but on a miss (master_names.h).
Rows job_card_matches(const QString& typed, MatchOn on = MatchOn::JobCard);
// The first JOB_CARD_MATCHES of them, as a list opens: the job cards added
// since they were last read are read first.
Rows first_job_cards(MatchOn on = MatchOn::JobCard);

// Makes the box one the user types into: at each key that changes the text,
// `refill` runs with it and lists the matches (from memory, or read along an
// index: never a scan); the text typed and the cursor stay as they were.
// Entries are still chosen only as the box's own rules say. Calling it again
// puts the new refill in place of the last one, also after
// keep_entries_as_typed.
void refill_as_typed(const Field& list, const std::function<void(const QString& typed)>& refill);
// Stops the refill of a box as the user types: a screen that has filled the
// box with entries of its own keeps them whatever is typed.
void keep_entries_as_typed(const Field& list);

// Fills the job card box of a screen that shows one document or one job card:
// the first job cards of the style master, then the matches of what is typed
// (above, a master list of job_card_source), never the whole list; or only
// `only_track_code` (compared trimmed and upper-cased) when a drill-down
// names one. With no job card it says
// "Sku not Found" / "SKU Not Defined" and returns false.
bool fill_job_card_box(const Field& list, const QString& only_track_code = {});

// The box's text (trimmed), else the value kept for the entry chosen in the
// list, such as a line's unit taken from its item: a line never goes without
// what its item gives it.
QString typed_or_entry_value(const Field& box, const Field& list, const QStringList& entry_values);
