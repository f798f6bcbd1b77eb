#include "core/data/column_kinds.h"

#include "core/data/db.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// The kinds of columns in every table, and of columns one table gives a kind
// of its own ("table.column"), as registered; keys in lower case.
QHash<QString, ColumnKind>& any_table_kinds()
{
    static QHash<QString, ColumnKind> kinds;
    return kinds;
}

QHash<QString, ColumnKind>& table_kinds()
{
    static QHash<QString, ColumnKind> kinds;
    return kinds;
}

// The numeric columns of the schema: "table.column" and the bare column
// names, read once per database.
struct NumericColumns {
    QSet<QString> in_table;
    QSet<QString> anywhere;
};

const NumericColumns* numeric_columns()
{
    static QHash<QString, NumericColumns> by_database;
    const QString database = g_connection.databaseName();
    auto it = by_database.constFind(database);
    if (it != by_database.constEnd())
        return &it.value();
    NumericColumns numeric;
    try {
        const Rows rows = db_select(
            "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
            "AND data_type IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint', 'decimal', 'double', 'float')");
        for (const Row& r : rows) {
            numeric.in_table.insert((r.text(0) + "." + r.text(1)).toLower());
            numeric.anywhere.insert(r.text(1).toLower());
        }
    } catch (const DbError&) {
        return nullptr;  // no connection: nothing is known to be numeric, and it is asked again later
    }
    return &by_database.insert(database, numeric).value();
}

} // namespace

void register_column_kind(const QStringList& columns, ColumnKind kind)
{
    for (const QString& column : columns)
        any_table_kinds().insert(column.trimmed().toLower(), kind);
}

void register_table_column_kind(const QString& table, const QString& column, ColumnKind kind)
{
    table_kinds().insert(table.trimmed().toLower() + "." + column.trimmed().toLower(), kind);
}

ColumnKind column_kind(const QString& table, const QString& column)
{
    const QString c = column.trimmed().toLower();
    const QString t = table.trimmed().toLower();
    if (!t.isEmpty()) {
        const auto own = table_kinds().constFind(t + "." + c);
        if (own != table_kinds().constEnd())
            return own.value();
    }
    const auto kind = any_table_kinds().constFind(c);
    if (kind != any_table_kinds().constEnd())
        return kind.value();
    if (const NumericColumns* numeric = numeric_columns())
        if (t.isEmpty() ? numeric->anywhere.contains(c) : numeric->in_table.contains(t + "." + c))
            return ColumnKind::Number;
    return ColumnKind::Text;
}

namespace {

bool holds_line_break(const QString& text)
{
    return text.contains('\n') || text.contains('\r');
}

// Free text as typed, but for a line break at either end (a pasted line's
// own newline), which goes with the blanks and tabs beside it.
QString free_text_stored(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin].isSpace())
        ++begin;
    if (!holds_line_break(text.left(begin)))
        begin = 0;
    qsizetype end = text.size();
    while (end > begin && text[end - 1].isSpace())
        --end;
    if (!holds_line_break(text.mid(end)))
        end = text.size();
    return text.mid(begin, end - begin);
}

} // namespace

QVariant stored_as(ColumnKind kind, const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    if (kind == ColumnKind::Text) {
        const QString text = value.toString();
        return text.isNull() ? value : QVariant(free_text_stored(text));
    }
    const QString trimmed = value.toString().trimmed();
    return trimmed.isNull() ? QString("") : trimmed;  // a null text would be bound as NULL
}
