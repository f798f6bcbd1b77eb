/*
 * Implements RowStamp with SHA-256 digests of rows. of and of_rows read the record without a lock
 * and keep its digest and first row; changed() reads it again with FOR UPDATE and compares
 * digests. open_listed ties a stamp to the list row the user chose, reading the list again once
 * when the two disagree. refuse_if_changed turns a detected change into a RecordChanged exception.
 */
#include "core/data/row_stamp.h"

#include "core/data/identifier.h"

#include <QCryptographicHash>

namespace {

// Every column's name and value as the row reads; NULL apart from ''.
void add_row(QCryptographicHash& hash, const Row& row)
{
    for (int c = 0; c < row.count(); ++c) {
        const QVariant v = row.value(c);
        hash.addData(row.name(c).toUtf8());
        // The tag byte tells NULL apart from '', since both give an empty string. The zero byte
        // ends each value, so "ab" then "c" and "a" then "bc" hash differently.
        hash.addData(QByteArrayView(v.isNull() ? "\x01" : "\x02", 1));
        hash.addData(v.toString().toUtf8());
        hash.addData(QByteArrayView("\x00", 1));
    }
}

QByteArray digest_of(const std::optional<Row>& row)
{
    // No row gives an empty digest, which changed() reads as a row that is gone.
    if (!row)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    add_row(hash, *row);
    return hash.result();
}

// Never empty: no row at all has a digest of its own.
QByteArray digest_of(const Rows& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Putting the count first and a separator byte before each row keeps differently split row
    // sets apart. Zero rows still give a full digest.
    hash.addData(QByteArray::number(qsizetype(rows.size())));
    for (const Row& row : rows) {
        hash.addData(QByteArrayView("\x1e", 1));
        add_row(hash, row);
    }
    return hash.result();
}

// The statement that reads a stamp's rows (`columns` of them, or all);
// `locked` inside the save.
QString stamp_select(const QString& table, const QString& key_column, bool in_order, bool locked,
                     const QStringList& columns = {})
{
    QStringList read;
    for (const QString& c : columns)
        read << quoted_identifier(c);
    QString sql = "SELECT " + (read.isEmpty() ? QString("*") : read.join(", ")) + " FROM " + quoted_identifier(table);
    if (!key_column.isEmpty())
        sql += " WHERE " + quoted_identifier(key_column) + " = ?";
    if (in_order)
        sql += " ORDER BY id";
    return sql + (locked ? " FOR UPDATE" : "");
}

std::optional<Row> read_row(const QString& table, const QString& key_column, const QVariant& key, bool locked)
{
    return db_first(stamp_select(table, key_column, false, locked), {key});
}

Rows read_rows(const QString& table, const QString& key_column, const QVariant& key, bool locked,
               const QStringList& columns)
{
    return db_select(stamp_select(table, key_column, true, locked, columns),
                     key_column.isEmpty() ? QVariantList{} : QVariantList{key});
}

} // namespace

RowStamp RowStamp::of(const QString& table, const QString& key_column, const QVariant& key)
{
    RowStamp s;
    // table_name() maps the name onto the company database. When the row is missing, a default
    // stamp is returned and the fields set above are dropped.
    s.table_ = table_name(table);
    s.key_column_ = key_column;
    s.key_ = key;
    const std::optional<Row> row = read_row(s.table_, key_column, key, false);
    if (!row)
        return {};
    s.row_ = *row;
    s.digest_ = digest_of(row);
    return s;
}

RowStamp RowStamp::of_rows(const QString& table, const QString& key_column, const QVariant& key,
                           const QStringList& columns)
{
    RowStamp s;
    s.table_ = table_name(table);
    s.key_column_ = key_column;
    s.key_ = key;
    s.rows_ = true;
    s.columns_ = columns;
    const Rows rows = read_rows(s.table_, key_column, key, false, columns);
    // row_ keeps the first row for text() and shows(); the digest covers every row, and is taken
    // even when there are none.
    if (!rows.empty())
        s.row_ = rows.front();
    s.digest_ = digest_of(rows);
    return s;
}

QString RowStamp::text(const QString& column) const
{
    return empty() || !row_.has(column) ? QString() : row_.text(column);
}

bool RowStamp::shows(const Row& listed) const
{
    if (empty())
        return false;
    for (int c = 0; c < listed.count(); ++c) {
        const QString name = listed.name(c);
        // Columns of the list that the table lacks are ignored; values are compared as text.
        if (row_.has(name) && row_.text(name) != listed.text(c))
            return false;
    }
    return true;
}

bool RowStamp::changed() const
{
    if (empty())
        return false;
    // A locking read sees what other workstations committed, whatever
    // snapshot the transaction has, and keeps them off the row until the save ends.
    if (rows_)
        return digest_of(read_rows(table_, key_column_, key_, true, columns_)) != digest_;
    // For a single row, a row that is gone gives an empty digest and counts as no change.
    const QByteArray now = digest_of(read_row(table_, key_column_, key_, true));
    return !now.isEmpty() && now != digest_;
}

std::optional<ListedRecord> open_listed(const QString& table, int id, const Row& listed,
                                        const std::function<const RowSet*()>& refill)
{
    // Stamped before the list is compared with it: a change in between
    // shows as a difference, never as a stale box.
    RowStamp stamp = RowStamp::of(table, "id", id);
    if (stamp.shows(listed))
        return ListedRecord{std::move(stamp), listed};
    // A refill that returns null leaves nothing to open.
    const RowSet* list = refill();
    // The record is stamped again after the refill, so the stamp is no older than the new list.
    stamp = RowStamp::of(table, "id", id);
    for (int r = 0; list && r < list->count(); ++r) {
        const Row row = list->row(r);
        if (row.integer("id") == id)
            return stamp.shows(row) ? std::optional<ListedRecord>(ListedRecord{std::move(stamp), row}) : std::nullopt;
    }
    // The record's id is not in the refilled list.
    return std::nullopt;
}

QString changed_elsewhere_text(const QString& record)
{
    // For example, " Document No. 12 " gives "Document No. 12 was changed at another workstation
    // ...".
    return record.trimmed() + " was changed at another workstation after you opened it: open it again";
}

RecordChanged::RecordChanged(const QString& record) : DbError(changed_elsewhere_text(record))
{
}

void refuse_if_changed(const RowStamp& stamp, const QString& record)
{
    if (stamp.changed())
        throw RecordChanged(record);
}
