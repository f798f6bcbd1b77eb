/*
 * Holds each master source's entries in memory in name order and answers what a list shows: the
 * first entries, then, for text typed, those that begin with it followed by those that only
 * contain it. One MasterNames per source key lives in a map held by a static function.
 * master_names refreshes a held source, reading it whole if its rows were rewritten and otherwise
 * reading only the rows added, while held_master_names reads only when nothing is held. Each
 * server read funnels through keep, which merges entries by name and rebuilds the id index; every
 * change to entries_ invalidates the last search's cached positions.
 */
#include "core/kit/master_names.h"
#include "core/kit/held_master_names.h"

#include "core/data/identifier.h"
#include "core/kit/combo_fill.h"

#include <QHash>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <iterator>

namespace {

// The columns every read selects first (master_entry_columns).
constexpr int ID_AT = 0, NAME_AT = 1;

// How often rows of the master were changed or removed, by any workstation:
// its count in master_change, kept by the master's triggers.
qint64 master_changes(const QString& table)
{
    // COALESCE gives 0 when master_change has no row for the table, so a table that has never
    // changed compares as 0.
    return db_value("SELECT COALESCE(MAX(changes), 0) FROM master_change WHERE name = ?", {table_name(table)})
        .toLongLong();
}

} // namespace

MasterNames::MasterNames(const MasterSource& source) : source_(source)
{
    // Until read_all runs there are no more columns: entry_of then computes more_from equal to the
    // row's width and adds nothing.
    names_ = std::make_shared<const QStringList>(QStringList{"id", "entry"});
}

QString MasterNames::selected() const
{
    return master_entry_columns(source_);
}

QString MasterNames::index_hint() const
{
    const QString table = table_name(source_.table);
    // The index name is the table name, then "_type_" or "_", then the name column. A typed source
    // therefore uses the index that starts with type.
    return " FORCE INDEX (" + table + (source_.type ? "_type_" : "_") + source_.name + ")";
}

bool MasterNames::listed(const Row& r) const
{
    return is_master_entry(source_, r);
}

MasterNames::Entry MasterNames::entry_of(const Row& r) const
{
    Entry e;
    e.id = int(r.integer(ID_AT));
    // The place is read by its alias only when the source has one. Otherwise an empty place is
    // passed.
    const QString place = source_.place.isEmpty() ? QString() : r.text(ENTRY_PLACE_ALIAS);
    e.text = master_entry_text(source_, r.text(NAME_AT), place);
    e.folded = e.text.trimmed().toCaseFolded();
    // The more columns are the row's last names_->size() - 2 columns. For example, with names_ =
    // id, entry, unit and a row of 5 columns, more_from is 4, so the last column becomes the one
    // more value.
    const int more_from = r.count() - (names_->size() - 2);
    for (int c = more_from; c < r.count(); ++c)
        e.more << QVariant(r.text(c));
    return e;
}

Row MasterNames::row_of(const Entry& e) const
{
    QVector<QVariant> values;
    values.reserve(2 + e.more.size());
    values << e.id << e.text;
    values += e.more;
    return Row(names_, std::move(values));
}

void MasterNames::read_all()
{
    // Both change counters are taken before the read, so a change made while the rows stream
    // raises the counter past the kept values and is seen by the next rewritten().
    rewrites_ = rewrites_of(source_.table);
    changes_ = master_changes(source_.table);
    // The highest id first: an entry added while the names are read is read
    // again by read_added, and kept once.
    highest_id_ = db_value("SELECT MAX(id) FROM " + quoted_identifier(table_name(source_.table))).toInt();
    QVariantList values;
    QString sql = "SELECT " + selected() + " FROM " + quoted_identifier(table_name(source_.table)) + index_hint() +
                  " WHERE ";
    if (source_.type) {
        sql += "type = ? AND ";
        values << *source_.type;
    }
    // The condition `> ''` leaves out NULL and empty names, and the ORDER BY matches the order
    // that keep maintains.
    sql += source_.name + " > '' ORDER BY " + source_.name + ", id";
    // Thousands of rows: kept as the server streams them, then made entries.
    const RowSet rows = db_rows(sql, values);
    QStringList names = {"id", "entry"};
    // The more columns follow id, name, the place if there is one, and the type if there is one.
    // With both a place and a type, they start at column 4.
    const int more_from = 2 + int(!source_.place.isEmpty()) + int(bool(source_.type));
    for (int c = more_from; c < rows.columns(); ++c)
        names << rows.names()->at(c);
    names_ = std::make_shared<const QStringList>(names);
    entries_.clear();
    entries_.reserve(size_t(rows.count()));
    for (int i = 0; i < rows.count(); ++i) {
        const Row r = rows.row(i);
        if (!listed(r))
            continue;
        entries_.push_back(entry_of(r));
        // The highest id can also rise from the rows themselves when one was added after MAX(id)
        // was read.
        highest_id_ = std::max(highest_id_, entries_.back().id);
    }
    index_ids();
    // The cached search positions and the missed texts refer to the old entries, so both are
    // dropped.
    searched_valid_ = false;
    missed_.clear();
}

bool MasterNames::rewritten() const
{
    // Either counter differing from its value at read_all counts as rewritten.
    return rewrites_of(source_.table) != rewrites_ || master_changes(source_.table) != changes_;
}

void MasterNames::read_added()
{
    const Rows rows = db_select("SELECT " + selected() + " FROM " + quoted_identifier(table_name(source_.table)) +
                                    " WHERE id > ? ORDER BY id",
                                {highest_id_});
    std::vector<Entry> added;
    for (const Row& r : rows) {
        // highest_id_ advances past rows that are not listed as well, so a blank or other-typed
        // row is not read again at every opening.
        highest_id_ = std::max(highest_id_, int(r.integer(ID_AT)));
        if (listed(r))
            added.push_back(entry_of(r));
    }
    keep(std::move(added));
}

std::optional<Row> MasterNames::read_entry(int id)
{
    const std::optional<Row> r =
        db_first("SELECT " + selected() + " FROM " + quoted_identifier(table_name(source_.table)) + " WHERE id = ?",
                 {id});
    // A missing or unlisted row removes any held copy, so lists stop offering it.
    if (!r || !listed(*r)) {
        forget(id);
        return std::nullopt;
    }
    Entry e = entry_of(*r);
    // The row returned has the list's layout (id, entry, more columns), not the server's select
    // list.
    const Row shown = row_of(e);
    std::vector<Entry> read;
    read.push_back(std::move(e));
    keep(std::move(read));
    return shown;
}

Rows MasterNames::read_beginning(const QString& typed, int n)
{
    // The name alone is matched along its index: text typed as far as the
    // place's bracket ("Aarohi Retail (Tir") reads the names beginning
    // "Aarohi Retail". LIKE's own wildcards in it are matched as themselves.
    QString name = typed.trimmed();
    if (!source_.place.isEmpty() && name.contains(source_.place_open.trimmed()))
        name = name.left(name.indexOf(source_.place_open.trimmed())).trimmed();
    QVariantList values;
    QString sql = "SELECT " + selected() + " FROM " + quoted_identifier(table_name(source_.table)) + index_hint() +
                  " WHERE ";
    if (source_.type) {
        sql += "type = ? AND ";
        values << *source_.type;
    }
    sql += source_.name + " > '' AND " + source_.name + " LIKE CONCAT(?, '%') ORDER BY " + source_.name +
           ", id LIMIT " + QString::number(n);
    // The name is escaped before CONCAT appends the single wildcard.
    values << like_escaped(name);
    Rows shown;
    std::vector<Entry> read;
    for (const Row& r : db_select(sql, values)) {
        if (!listed(r))
            continue;
        read.push_back(entry_of(r));
        shown.push_back(row_of(read.back()));
    }
    keep(std::move(read));
    return shown;
}

void MasterNames::keep(std::vector<Entry> read)
{
    // Entries held as read (the common case: a stored document's entry) change nothing.
    std::erase_if(read, [this](const Entry& e) {
        // A read entry whose text equals the held one only refreshes its more columns and is
        // dropped from the merge, which keeps a repeated read from resorting anything.
        const auto at = at_.constFind(e.id);
        if (at == at_.constEnd() || entries_[size_t(*at)].text != e.text)
            return false;
        entries_[size_t(*at)].more = e.more;
        return true;
    });
    if (read.empty())
        return;
    // An entry read again under another name leaves its old place.
    QSet<int> renamed;
    for (const Entry& e : read)
        if (at_.contains(e.id))
            renamed << e.id;
    if (!renamed.isEmpty())
        std::erase_if(entries_, [&renamed](const Entry& k) { return renamed.contains(k.id); });
    // In name order, as the server lists them (letter case aside), then by id.
    const auto before = [](const Entry& a, const Entry& b) {
        const int c = a.text.compare(b.text, Qt::CaseInsensitive);
        // Ties in text, ignoring case, are broken by id, matching the server's ORDER BY name, id.
        return c < 0 || (c == 0 && a.id < b.id);
    };
    std::sort(read.begin(), read.end(), before);
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + read.size());
    // A single merge pass works because entries_ is already in this order and read has just been
    // sorted into it.
    std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
               std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()), std::back_inserter(merged),
               before);
    entries_.swap(merged);
    index_ids();
    searched_valid_ = false;
    // New entries may begin with a text that missed before, so the missed texts are forgotten.
    missed_.clear();
}

void MasterNames::forget(int id)
{
    if (!at_.contains(id))
        return;
    // The missed texts are kept here, because removing an entry cannot make a missed text match.
    entries_.erase(entries_.begin() + at_.value(id));
    index_ids();
    searched_valid_ = false;
}

void MasterNames::index_ids()
{
    at_.clear();
    // at_ maps id to position, so every insert or erase in entries_ must be followed by this
    // rebuild.
    at_.reserve(qsizetype(entries_.size()));
    for (int i = 0; i < int(entries_.size()); ++i)
        at_.insert(entries_[size_t(i)].id, i);
}

void MasterNames::search(const QString& folded)
{
    // A text that goes on from the last one is looked for among the entries
    // that contained the last one only.
    const bool narrower = searched_valid_ && folded.startsWith(searched_);
    std::vector<int> from;
    if (narrower)
        from.swap(containing_);
    containing_.clear();
    beginning_.clear();
    // Both sides are already case-folded, so a case-sensitive match gives a case-insensitive
    // result.
    const QStringMatcher matcher(folded, Qt::CaseSensitive);
    const auto look = [&](int i) {
        const int at = matcher.indexIn(entries_[size_t(i)].folded);
        if (at < 0)
            return;
        containing_.push_back(i);
        if (at == 0)
            beginning_.push_back(i);
    };
    if (narrower)
        for (const int i : from)
            look(i);
    else
        for (int i = 0; i < int(entries_.size()); ++i)
            look(i);
    // Positions stay in entries_ order, so both result lists come out in name order.
    searched_ = folded;
    searched_valid_ = true;
}

Rows MasterNames::first(int n) const
{
    Rows rows;
    // n is capped by count, so a master with 3 entries and n = 20 gives 3 rows.
    for (int i = 0; i < n && i < count(); ++i)
        rows.push_back(row_of(entries_[size_t(i)]));
    return rows;
}

Rows MasterNames::matches(const QString& typed, int n)
{
    const QString folded = typed.trimmed().toCaseFolded();
    if (folded.isEmpty())
        return first(n);
    search(folded);
    // Any entry that begins with "abcd" also begins with "abc", so once "abc" has missed, "abcd"
    // is not asked of the server either.
    const bool missed_before = std::any_of(missed_.begin(), missed_.end(),
                                           [&folded](const QString& m) { return folded.startsWith(m); });
    if (beginning_.empty() && !missed_before) {
        // A miss: the master may hold an entry added or renamed since. What
        // the server's collation finds and the held entries do not (accents)
        // is asked once too.
        read_beginning(typed, n);
        // keep invalidated the search, so this searches all entries again, including the ones just
        // read.
        search(folded);
        // The text is recorded as missed only when even the server's read found nothing.
        if (beginning_.empty())
            missed_ << folded;
    }
    Rows rows;
    for (const int i : beginning_) {
        if (int(rows.size()) == n)
            return rows;
        rows.push_back(row_of(entries_[size_t(i)]));
    }
    // The entries that begin with the text were already added, so the startsWith check skips them.
    // With n = 20, 3 beginning and 30 containing, the result is those 3 followed by 17 of the
    // rest.
    for (const int i : containing_) {
        if (int(rows.size()) == n)
            break;
        if (!entries_[size_t(i)].folded.startsWith(folded))
            rows.push_back(row_of(entries_[size_t(i)]));
    }
    return rows;
}

namespace {

HeldMasterNames& held()
{
    // A single map, shared by every caller, keyed by the source's fields.
    static HeldMasterNames sources;
    return sources;
}

QString key_of(const MasterSource& s)
{
    // The table name is lower-cased and an untyped source is written as "*". Sources that differ
    // in any other field get separate holdings.
    return QStringList{s.table.toLower(), s.name,       s.place,
                       s.place_open,      s.place_close, s.columns,
                       s.type ? QString::number(*s.type) : "*", s.trimmed ? "trimmed" : ""}
        .join('|');
}

} // namespace

MasterNames& master_names(const MasterSource& source)
{
    const QString key = key_of(source);
    if (const auto it = held().constFind(key); it != held().constEnd()) {
        // A held source is checked with one counter read. A rewrite replaces all its entries, and
        // otherwise only rows above the highest id are read.
        if (it.value()->rewritten())
            it.value()->read_all();
        else
            it.value()->read_added();
        return *it.value();
    }
    // A source not held yet is read whole inside held_master_names, so there is nothing added to
    // read as well.
    return held_master_names(source);
}

MasterNames& held_master_names(const MasterSource& source)
{
    const QString key = key_of(source);
    if (const auto it = held().constFind(key); it != held().constEnd())
        return *it.value();
    auto names = std::make_shared<MasterNames>(source);
    names->read_all();
    held().insert(key, names);
    return *names;
}

void forget_master_names()
{
    held().clear();
}

HeldMasterNames take_master_names()
{
    HeldMasterNames taken;
    // The swap leaves the shared map empty.
    taken.swap(held());
    return taken;
}

void hold_master_names(HeldMasterNames names)
{
    held() = std::move(names);
}

void forget_master_entry(const QString& table, int id)
{
    for (const std::shared_ptr<MasterNames>& names : std::as_const(held()))
        if (names->source().table.compare(table, Qt::CaseInsensitive) == 0)
            names->forget(id);
}
