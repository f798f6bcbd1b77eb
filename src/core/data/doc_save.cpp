/*
 * Writes header-and-lines documents and plain table rows through bound statements. Column names
 * must match a plain-name pattern and are then quoted, text values are converted by column kind,
 * and table names pass through table_name(). store_document takes the header's number lock and
 * opens a transaction; it claims a number, writes the header, an optional line and the caller's
 * extra writes, commits, and hands the claim to DocNumber::finish once the lock is gone.
 * delete_doc_line takes the number lock and any locks a registered LineHold names, checks the line
 * is still (or still not) the last, deletes it and maybe the header, and lets the hold refuse. Two
 * process-wide registries, keyed by line table in lower case, give each line table its item master
 * and its hold.
 */
#include "core/data/doc_save.h"

#include "core/data/identifier.h"
#include "core/data/column_kinds.h"
#include "core/data/doc_number.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <deque>

namespace {

// A column name as the statement text takes it; anything but a plain name is
// refused, so no value can reach the text this way.
QString column(const QString& name)
{
    // Only a letter or underscore followed by letters, digits and underscores passes: "tot_pc"
    // becomes `tot_pc`, while "tot pc" or "a`b" throws DbError before any statement text is built.
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!plain.match(name).hasMatch())
        throw DbError(QString("Unknown column: %1").arg(name));
    return quoted_identifier(name);
}

bool has_column(const Columns& values, const QString& name)
{
    for (const auto& [n, v] : values)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Gives the value of the first pair whose name matches, ignoring case, or an invalid QVariant when
// no pair does.
QVariant value_of(const Columns& values, const QString& name)
{
    for (const auto& [n, v] : values)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Whether `table` (schema spelling) has `name`, asked once per database.
bool table_has_column(const QString& table, const QString& name)
{
    // Cached for the life of the process by database, table and lower-cased column name, so an
    // absent column is remembered too and a later schema change is not seen through this cache.
    static QHash<QString, bool> known;
    const QString key = g_connection.databaseName() + "/" + table + "/" + name.toLower();
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return it.value();
    const bool has = db_value("SELECT COUNT(*) FROM information_schema.columns "
                              "WHERE table_schema = DATABASE() AND table_name = ? "
                              "AND column_name = ?",
                              {table, name})
                         .toInt() > 0;
    known.insert(key, has);
    return has;
}

// The value as stored in `column` of `table`: as the table of column kinds says.
QVariant stored_value(const QString& table, const QString& column, const QVariant& value)
{
    // Only text goes through the column kind's conversion; numbers, dates and null values are
    // returned unchanged.
    if (value.typeId() != QMetaType::QString)
        return value;
    return stored_as(column_kind(table, column), value);
}

// The item masters of line tables, by line table in lower case.
QHash<QString, QString>& item_masters()
{
    static QHash<QString, QString> masters;
    return masters;
}

QString item_master_of(const QString& line_table)
{
    // Registration and lookup both trim and lower-case the key, so letter case never matters; an
    // unregistered table gives an empty string.
    return item_masters().value(line_table.trimmed().toLower());
}

void save_header(const QString& table, const NumberClaim& claim, const Columns& header)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : header) {
        // The screen's own tran_no is skipped because the claimed number is the one written: a
        // header showing 12 but claimed as 13 goes under 13.
        if (name.compare("tran_no", Qt::CaseInsensitive) == 0)
            continue;
        names << column(name);
        values << stored_value(table, name, value);
    }
    if (claim.update) {
        // A header with no column but tran_no would leave an empty SET list, so nothing runs.
        if (names.isEmpty())
            return;
        // The number is bound last to meet the WHERE placeholder: {date, party} gives "UPDATE `t`
        // SET `date` = ?, `party` = ? WHERE tran_no = ?" with date, party, 12.
        values << claim.number;
        db_exec("UPDATE " + quoted_identifier(table) + " SET " + names.join(" = ?, ") +
                    " = ? WHERE tran_no = ?",
                values);
        return;
    }
    names.prepend("tran_no");
    values.prepend(claim.number);
    db_insert("INSERT INTO " + quoted_identifier(table) + " (" + names.join(", ") + ") VALUES (" +
                  placeholders(names.size()) + ")",
              values);
}

// An update in place writes over the header only while it is as this screen
// opened or last saved it: another workstation's change is never overwritten.
void refuse_changed_header(const DocNumber& doc, const NumberClaim& claim)
{
    if (claim.update)
        refuse_if_changed(doc.loaded(), "Document No. " + QString::number(claim.number));
}

// What holds the lines of each line table, by line table in lower case.
QHash<QString, LineHold>& line_holds()
{
    static QHash<QString, LineHold> holds;
    return holds;
}

// Runs `work` holding the named locks `names`, taken in the order given; they
// are released together once it returned (or threw).
void under_locks(const QStringList& names, const std::function<void()>& work)
{
    // std::deque keeps each lock in place as more are added. The locks live until the deque is
    // destroyed, when this function returns or work throws.
    std::deque<NamedLock> held;
    for (const QString& name : names)
        held.emplace_back(name);
    work();
}

// Whether document `number` has a line other than `id`.
bool has_other_line(const QString& line_table, int number, int id)
{
    // Walks the index named <line table in lower case>_tran_no and stops at the first line of the
    // number other than id.
    return db_first("SELECT 1 FROM " + quoted_identifier(line_table) + " FORCE INDEX (" +
                        quoted_identifier(line_table.toLower() + "_tran_no") + ") WHERE tran_no = ? AND id <> ? LIMIT 1",
                    {number, id})
        .has_value();
}

} // namespace

qlonglong insert_row(const QString& table, const Columns& values)
{
    const QString t = table_name(table);
    QStringList names;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        names << column(name);
        bound << stored_value(t, name, value);
    }
    return db_insert("INSERT INTO " + quoted_identifier(t) + " (" + names.join(", ") + ") VALUES (" +
                         placeholders(names.size()) + ")",
                     bound);
}

int update_row(const QString& table, int id, const Columns& values)
{
    if (id <= 0)
        return 0;
    return update_rows_where(table, "id", id, values);
}

int update_rows_where(const QString& table, const QString& key, const QVariant& key_value, const Columns& values)
{
    // No columns means no SET list, so 0 is returned without a statement. The key column is
    // checked by column() like the others, and its value is bound last.
    if (values.empty())
        return 0;
    const QString t = table_name(table);
    QStringList sets;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        sets << column(name) + " = ?";
        bound << stored_value(t, name, value);
    }
    bound << key_value;
    return db_exec("UPDATE " + quoted_identifier(t) + " SET " + sets.join(", ") + " WHERE " + column(key) + " = ?",
                   bound);
}

NumberClaim store_document(DocNumber& doc, int number, const Columns& header, const QString& line_table,
                           const Columns& line, const std::function<void(const NumberClaim&)>& also)
{
    NumberClaim claim;
    RowStamp stored;
    // The lock is taken before the Transaction, and the Transaction ends inside the lambda, so the
    // commit happens while the lock is still held and the next claim elsewhere sees the committed
    // number.
    under_locks({doc.lock_name()}, [&] {
        Transaction transaction;
        claim = doc.claim(number);
        // A refused claim (number 0) writes nothing and never commits; finish() below still runs,
        // with an empty stamp.
        if (claim.number != 0) {
            transaction.names("Document No. " + QString::number(claim.number));
            // Checked before any write, so a header changed elsewhere refuses the save before
            // anything of it is written.
            refuse_changed_header(doc, claim);
            save_header(doc.header_table(), claim, header);
            if (!line.empty())
                insert_doc_line(line_table, claim.number, line);
            if (also)
                also(claim);
            // Read inside the transaction after every write, including also's, so the stamp is the
            // header as this save leaves it: the one the next update compares.
            stored = RowStamp::of(doc.header_table(), "tran_no", claim.number);
            transaction.commit();
        }
    });
    // Runs after under_locks returned, so the number lock is already released, the order
    // doc_number.h gives.
    doc.finish(claim, stored);
    return claim;
}

void register_item_master(const QString& line_table, const QString& item_table)
{
    item_masters().insert(line_table.trimmed().toLower(), item_table.trimmed());
}

qlonglong insert_doc_line(const QString& line_table, int number, const Columns& line)
{
    const QString table = table_name(line_table);
    QStringList names{"tran_no"};
    QStringList marks{"?"};
    // tran_no is always the first column and the document number its value, whatever the line
    // carries under that name.
    QVariantList values{number};
    for (const auto& [name, value] : line) {
        if (name.compare("tran_no", Qt::CaseInsensitive) == 0)
            continue;
        names << column(name);
        marks << "?";
        values << stored_value(table, name, value);
    }
    const QString item_master = item_master_of(table);
    // item_id is filled only when all four hold: a master is registered, the line gives item, it
    // gives no item_id, and the table has an item_id column. The item is bound to the subquery's
    // placeholder, so values stay in the order of marks; " shirt " matches a master name "SHIRT",
    // and an unknown name stores 0.
    if (!item_master.isEmpty() && has_column(line, "item") && !has_column(line, "item_id") &&
        table_has_column(table, "item_id")) {
        names << "item_id";
        marks << "COALESCE((SELECT MIN(id) FROM " + quoted_identifier(table_name(item_master)) +
                     " WHERE UPPER(TRIM(name)) = UPPER(TRIM(?))), 0)";
        values << value_of(line, "item");
    }
    return db_insert("INSERT INTO " + quoted_identifier(table) + " (" + names.join(", ") + ") VALUES (" +
                         marks.join(", ") + ")",
                     values);
}

int update_doc_line(const QString& line_table, int id, const Columns& values)
{
    return update_row(line_table, id, values);
}

HeldLine held_line(const QString& what, const QString& held, const QString& left, const QString& verb,
                   const QString& line)
{
    return {QString("%1 is held by later documents: %2; without this %3 %4 would be %5. Nothing is deleted.")
                .arg(what, held, line, left, verb),
            "Held by Later Documents"};
}

void register_line_hold(const QString& line_table, LineHold hold)
{
    line_holds().insert(line_table.trimmed().toLower(), std::move(hold));
}

std::optional<int> last_line_of(const QString& line_table, int id)
{
    if (id <= 0)
        return std::nullopt;
    const QString table = table_name(line_table);
    const auto line = db_first("SELECT tran_no FROM " + quoted_identifier(table) + " WHERE id = ?", {id});
    if (!line)
        return std::nullopt;
    const int number = int(line->integer(0));
    if (has_other_line(table, number, id))
        return std::nullopt;
    return number;
}

LineDelete delete_doc_line(const QString& header_table, const QString& line_table, int id, bool last,
                           const QString& touched, const std::function<void(const Row& line)>& also)
{
    LineDelete done;
    if (id <= 0)
        return done;
    const QString lines = table_name(line_table);
    const QString read_line = "SELECT * FROM " + quoted_identifier(lines) + " WHERE id = ?";
    // Read before any lock, so the hold can name its locks from the line as stored; the line is
    // read again under those locks.
    const auto seen = db_first(read_line, {id});
    if (!seen)
        return done;
    const LineHold hold = line_holds().value(lines.toLower());
    QStringList locks;
    if (!header_table.isEmpty())
        locks << DocNumber(header_table).lock_name();
    if (hold.locks)
        locks << hold.locks(*seen);
    under_locks(locks, [&] {
        Transaction line_delete;
        // The line as it is now that every save that counts it waits.
        const auto line = db_first(read_line, {id});
        if (!line)
            return;
        const int number = int(line->integer("tran_no"));
        const QString document = "Document No. " + QString::number(number);
        if (!touched.isEmpty() || !header_table.isEmpty())
            line_delete.names(touched.isEmpty() || last ? document : touched, Change::Deleted);
        if (!header_table.isEmpty()) {
            // Equal exactly when the lines no longer match what the user was asked: last true but
            // another line exists, or last false but no other line is left. Returns before any
            // delete, with rows 0.
            if (has_other_line(lines, number, id) == last) {
                done.lines_changed = true;
                return;
            }
        }
        const int deleted = db_exec("DELETE FROM " + quoted_identifier(lines) + " WHERE id = ?", {id});
        // The hold runs after the delete, so it sees the lines that would be left. A held line
        // returns before commit(), so the delete is not committed.
        if (hold.beyond) {
            done.held = hold.beyond(*line);
            if (done.held)
                return;
        }
        // The header goes only with a last line of a document that has a header; document is true
        // only when that statement deleted a row.
        if (last && !header_table.isEmpty())
            done.document = db_exec("DELETE FROM " + quoted_identifier(table_name(header_table)) +
                                        " WHERE tran_no = ?",
                                    {number}) > 0;
        // also runs after the deletes and before commit, and is given the line as read under the
        // locks.
        if (also)
            also(*line);
        line_delete.commit();
        // Set only after commit: the last line deleted with its header gives 1 + 1 = 2.
        done.rows = deleted + (done.document ? 1 : 0);
    });
    return done;
}

int delete_document(const QString& header_table, const QString& line_table, int number)
{
    const QString header = table_name(header_table);
    const QString lines = table_name(line_table);
    Transaction transaction;
    // Lines go before the header in one transaction; rows adds both counts, so three lines and a
    // header give 4.
    int rows = db_exec("DELETE FROM " + quoted_identifier(lines) + " WHERE tran_no = ?", {number});
    rows += db_exec("DELETE FROM " + quoted_identifier(header) + " WHERE tran_no = ?", {number});
    transaction.commit();
    return rows;
}

std::optional<Row> read_doc_header(const QString& header_table, int number)
{
    return db_first("SELECT * FROM " + quoted_identifier(table_name(header_table)) + " WHERE tran_no = ?",
                    {number});
}

bool document_has_lines(const QString& line_table, int number)
{
    const QString table = table_name(line_table);
    // The same index walk as has_other_line, but without leaving out any line.
    return db_first("SELECT 1 FROM " + quoted_identifier(table) + " FORCE INDEX (" +
                        quoted_identifier(table.toLower() + "_tran_no") + ") WHERE tran_no = ? LIMIT 1",
                    {number})
        .has_value();
}

Rows read_doc_lines(const QString& line_table, int number)
{
    // Walked on the document's number key whatever the table holds: with
    // ORDER BY id alone the server may walk the whole table in id order.
    const QString table = table_name(line_table);
    return db_select("SELECT * FROM " + quoted_identifier(table) + " FORCE INDEX (" +
                         quoted_identifier(table.toLower() + "_tran_no") + ") WHERE tran_no = ? ORDER BY id",
                     {number});
}
