#include "core/kit/master_box.h"

#include "core/data/identifier.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"

namespace {

QString entry_text(const MasterSource& s)
{
    const QString name = s.trimmed ? "TRIM(name)" : "name";
    return s.place.isEmpty() ? name : "CONCAT(" + name + ", ' (', " + s.place + ", ')')";
}

// The statement up to its conditions, the type's among them; `index` names
// the index the rows are read along.
QString select_of(const MasterSource& s, QVariantList& values, bool index = false)
{
    const QString table = table_name(s.table);
    QString sql = "SELECT id, " + entry_text(s) + " AS entry" + (s.columns.isEmpty() ? QString() : ", " + s.columns) +
                  " FROM " + quoted_identifier(table);
    if (index)
        sql += " FORCE INDEX (" + table + (s.type ? "_type_name" : "_name") + ")";
    sql += " WHERE ";
    if (s.type) {
        sql += "type = ? AND ";
        values << *s.type;
    }
    return sql;
}

void fill_box(ItemCombo* box, const Rows& rows, const MasterRowsShown& rows_shown)
{
    fill_combo(box, rows, "entry");
    if (rows_shown)
        rows_shown(rows);
}

} // namespace

Rows master_matches(const MasterSource& s, const QString& typed, bool containing)
{
    // The typed text is a prefix: LIKE's own wildcards in it are matched as
    // themselves. The name alone is matched along its index; the whole entry
    // (name and place) then narrows the rows found.
    QString prefix = typed;
    while (!prefix.isEmpty() && prefix.front().isSpace())
        prefix.remove(0, 1);
    QString name = prefix;
    if (!s.place.isEmpty() && name.contains(" ("))
        name = name.left(name.indexOf(" ("));
    for (QString* p : {&prefix, &name})
        *p = like_escaped(*p);
    QVariantList values;
    QString sql = select_of(s, values, true) + "name > '' AND name LIKE CONCAT(?, '%')";
    values << name;
    if (prefix != name) {
        sql += " AND " + entry_text(s) + " LIKE CONCAT(?, '%')";
        values << prefix;
    }
    Rows rows = db_select(sql + " ORDER BY name, id LIMIT " + QString::number(MASTER_MATCHES), values);
    const int more = MASTER_MATCHES - int(rows.size());
    if (!containing || prefix.isEmpty() || more <= 0)
        return rows;
    // Then the entries that contain the text but do not begin with it.
    QVariantList inside;
    const QString entry = entry_text(s);
    const QString rest = select_of(s, inside, true) + "name > '' AND " + entry + " LIKE CONCAT('%', ?, '%') AND " +
                         entry + " NOT LIKE CONCAT(?, '%') ORDER BY name, id LIMIT " + QString::number(more);
    inside << prefix << prefix;
    for (Row& r : db_select(rest, inside))
        rows.push_back(std::move(r));
    return rows;
}

Rows master_entry(const MasterSource& s, int id)
{
    QVariantList values;
    const QString sql = select_of(s, values) + "id = ? AND name > ''";
    values << id;
    return db_select(sql, values);
}

int fill_master_box(ItemCombo* box, const MasterSource& source, const MasterRowsShown& rows_shown)
{
    const Rows first = master_matches(source, {});
    fill_box(box, first, rows_shown);
    refill_as_typed(box, [box, source, rows_shown](const QString& typed) {
        fill_box(box, master_matches(source, typed.trimmed(), true), rows_shown);
    });
    return int(first.size());
}

void fill_master_filter(ItemCombo* box, const MasterSource& source, const QString& all)
{
    const auto fill = [box, source, all](const QString& typed) {
        fill_combo(box, master_matches(source, typed.trimmed(), true), "entry", "id", ComboEntry{all, 0});
    };
    fill({});
    refill_as_typed(box, fill);
}

bool choose_master_entry(ItemCombo* box, const MasterSource& source, int id, const MasterRowsShown& rows_shown)
{
    // Read whether or not the list holds it, so a stored document reads the
    // same statements whatever the master holds.
    if (id <= 0)
        return false;
    const Rows entry = master_entry(source, id);
    if (entry.empty())
        return false;
    if (box->select_id(id))
        return true;
    fill_box(box, entry, rows_shown);
    return box->select_id(id);
}

bool show_master_entry(ItemCombo* box, const MasterSource& source, int id, const MasterRowsShown& rows_shown)
{
    if (id <= 0)
        return false;
    const Rows entry = master_entry(source, id);
    if (entry.empty())
        return false;
    fill_box(box, entry, rows_shown);
    return box->select_id(id);
}

int find_master_entry(ItemCombo* box, const MasterSource& source, const QString& text, const MasterRowsShown& rows_shown)
{
    if (text.trimmed().isEmpty())
        return box->find_entry(text);
    // The matches are read whether or not the list holds the entry (as
    // choose_master_entry reads its entry); the list is refilled only when not.
    const Rows matches = master_matches(source, text.trimmed());
    if (const int listed = box->find_entry(text); listed >= 0)
        return listed;
    fill_box(box, matches, rows_shown);
    return box->find_entry(text);
}
