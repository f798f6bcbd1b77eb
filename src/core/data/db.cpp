#include "core/data/db.h"
#include "core/data/chosen_entry.h"
#include "core/data/row_stream.h"
#include "core/data/statement_gate.h"


#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <utility>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QSqlDatabase g_connection;

DbError::DbError(const QString& message, const QString& sql, const QVariantList& bound, DbFault kind)
    : std::runtime_error((message + (sql.isEmpty() ? QString() : "\n" + sql)).toStdString()),
      server_message(message), statement(sql), values(bound), fault(kind)
{
}

// ---------------------------------------------------------------- Row

Row::Row(std::shared_ptr<const QStringList> names, QVector<QVariant> values)
    : names_(std::move(names)), values_(std::move(values))
{
}

// A result kept with the client library, its values converted as they are read.
class StoredResult {
public:
    explicit StoredResult(QSqlQuery query) : query_(std::move(query)) {}
    QVariant value(int at, int pos)
    {
        // Reading on from the row before costs nothing; a jump walks the
        // client library's list of rows.
        if (query_.at() != at && !query_.seek(at))
            return {};
        return query_.value(pos);
    }

private:
    QSqlQuery query_;
};

Row::Row(std::shared_ptr<const QStringList> names, std::shared_ptr<StoredResult> stored, int at)
    : names_(std::move(names)), stored_(std::move(stored)), at_(at)
{
}

Row::Row(const RowSet& set, int at) : names_(set.names()), set_(&set), at_(at) {}

int Row::count() const
{
    return stored_ || set_ ? int(names_->size()) : int(values_.size());
}

int Row::index_of(const QString& name) const
{
    if (names_) {
        for (int i = 0; i < names_->size(); ++i)
            if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

bool Row::has(const QString& name) const
{
    return index_of(name) >= 0;
}

QString Row::name(int pos) const
{
    return names_ && pos >= 0 && pos < names_->size() ? names_->at(pos) : QString();
}

QVariant Row::value(int pos) const
{
    if (pos < 0 || pos >= count())
        throw DbError(QString("No column at position %1").arg(pos));
    if (set_)
        return set_->text(at_, pos);
    return stored_ ? stored_->value(at_, pos) : values_.at(pos);
}

QVariant Row::value(const QString& name) const
{
    const int i = index_of(name);
    if (i < 0)
        throw DbError(QString("No column named %1").arg(name));
    return value(i);
}

// Never a null QString: one would bind as SQL NULL when the text is written
// back, and every column is NOT NULL.
static QString to_text(const QVariant& v)
{
    const QString text = v.toString();
    return text.isNull() ? QString("") : text;
}

QString Row::text(int pos) const { return to_text(value(pos)); }
QString Row::text(const QString& name) const { return to_text(value(name)); }
Decimal Row::decimal(int pos) const { return Decimal::from_stored(text(pos)); }
Decimal Row::decimal(const QString& name) const { return Decimal::from_stored(text(name)); }
qlonglong Row::integer(int pos) const { return value(pos).toLongLong(); }
qlonglong Row::integer(const QString& name) const { return value(name).toLongLong(); }

// ---------------------------------------------------------------- statements

bool is_connection_lost(const QString& native_error_code)
{
    // Client errors: server gone away, connection lost during a query or while
    // reading (a read or write timeout ends this way too); server errors: the
    // connection was killed, or closed for inactivity.
    static const QStringList lost = {"2006", "2013", "2055", "1927", "4031"};
    return lost.contains(native_error_code.trimmed());
}

bool is_lock_wait(const QString& native_error_code)
{
    // Lock wait timeout exceeded; deadlock found when trying to get lock.
    static const QStringList waits = {"1205", "1213"};
    return waits.contains(native_error_code.trimmed());
}

bool is_server_full(const QString& native_error_code, const QString& server_words)
{
    // The table is full; the disk is full; the storage engine's error 28
    // (no space left on the device).
    static const QStringList full = {"1114", "1021"};
    return full.contains(native_error_code.trimmed()) ||
           server_words.contains("No space left on device", Qt::CaseInsensitive);
}

bool is_value_not_held(const QString& native_error_code)
{
    // Out of range, data too long, data truncated, an incorrect value of the
    // column's kind, a truncated incorrect value, a BIGINT out of range.
    static const QStringList values = {"1264", "1406", "1265", "1366", "1292", "1690"};
    return values.contains(native_error_code.trimmed());
}

DbFault fault_of(const QString& native_error_code, const QString& server_words)
{
    if (is_connection_lost(native_error_code))
        return DbFault::ConnectionLost;
    if (is_lock_wait(native_error_code))
        return DbFault::Busy;
    if (is_server_full(native_error_code, server_words))
        return DbFault::Full;
    if (is_value_not_held(native_error_code))
        return DbFault::ValueNotHeld;
    return DbFault::Failed;
}

namespace {
int lock_wait = 10;
int transaction_depth = 0;
int named_locks_held = 0;
QString transaction_document;  // what the open transaction touches, as the user knows it
Change transaction_change = Change::Saved;  // and whether it saves or deletes it

// A plain text, then the server's own words in brackets.
QString with_words(const QString& plain, const QString& words)
{
    return words.isEmpty() ? plain : plain + "\n\n(" + words + ")";
}

QString lost_text(const char* what_became_of_it)
{
    return QString(CONNECTION_LOST_TEXT) + " " + what_became_of_it + " " + RESTART_TEXT;
}

// Whether a statement deletes rows: a lost one may have deleted them.
bool deletes(const QString& sql)
{
    return sql.trimmed().section(' ', 0, 0).toUpper() == "DELETE";
}

// Whether a statement only reads: a lost read was not shown, nothing else.
bool only_reads(const QString& sql)
{
    const QString head = sql.trimmed().section(' ', 0, 0).toUpper();
    return head == "SELECT" || head == "WITH" || head == "SHOW" || head == "DESCRIBE" || head == "EXPLAIN";
}

} // namespace

// The DbError of a failed statement, in plain words for a fault the user
// can act on. A lost connection says what became of the action: inside a
// transaction or a save's lock it was not saved (the server undoes what was
// not committed); a read was not shown; a lone write may have been stored.
DbError statement_error(const QSqlError& error, const QString& sql, const QVariantList& values)
{
    QString words = error.databaseText();
    if (words.isEmpty())
        words = error.text();
    if (words.isEmpty())
        words = "The statement could not be run (no connection)";
    const DbFault fault = fault_of(error.nativeErrorCode(), words);
    switch (fault) {
    case DbFault::ConnectionLost:
        if (transaction_depth > 0 || named_locks_held > 0)
            return DbError(with_words(lost_text(LOST_NOT_SAVED_TEXT), words), sql, values, fault);
        if (only_reads(sql))
            return DbError(with_words(lost_text(LOST_NOT_SHOWN_TEXT), words), sql, values, fault);
        return DbError(with_words(outcome_unknown_text({}, deletes(sql) ? Change::Deleted : Change::Saved), words),
                       sql, values, DbFault::OutcomeUnknown);
    case DbFault::Busy:
        return DbError(with_words(WORKSTATION_BUSY_TEXT, words), sql, values, fault);
    case DbFault::Full:
        return DbError(with_words(SERVER_FULL_TEXT, words), sql, values, fault);
    case DbFault::ValueNotHeld:
        return DbError(with_words(VALUE_NOT_HELD_TEXT, words), sql, values, fault);
    default:
        return DbError(words, sql, values, fault);
    }
}

QString outcome_unknown_text(const QString& touched, Change change)
{
    const QString named = touched.trimmed();
    QString what;
    if (change == Change::Deleted)
        what = (named.isEmpty() ? QString("This entry") : named) +
               " may have been deleted: look whether it is still there before going on.";
    else if (named.isEmpty())
        what = "This action may have been saved: look for it before entering it again.";
    else
        what = named + " may have been saved: open it before entering it again.";
    const char* unconfirmed = change == Change::Deleted ? " The server did not confirm the deletion. "
                                                        : " The server did not confirm the save. ";
    return QString(CONNECTION_LOST_TEXT) + unconfirmed + what + " " + RESTART_TEXT;
}

QString document_line(const QString& serial, const QString& detail, const QString& document)
{
    QString line = serial.trimmed().isEmpty() ? QString("The line") : "Line " + serial.trimmed();
    if (!detail.simplified().isEmpty())
        line += " (" + detail.simplified() + ")";
    if (!document.trimmed().isEmpty())
        line += " of " + document.trimmed();
    return line;
}

namespace {

StatementObserver statement_observer;
StatementGate statement_gate;

// Lets the gate, if any, hold a statement before it
// runs, and tells the observer, if any, about it when it goes out of scope.
class Heard {
public:
    Heard(const QString& sql, const QVariantList& values) : sql_(sql), values_(values)
    {
        if (statement_gate)
            statement_gate(sql);
        if (statement_observer)
            clock_.start();
    }
    ~Heard()
    {
        if (statement_observer && clock_.isValid())
            statement_observer(sql_, values_, clock_.nsecsElapsed());
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

private:
    const QString& sql_;
    const QVariantList& values_;
    QElapsedTimer clock_;
};

QSqlQuery run(const QString& sql, const QVariantList& values, bool forward_only = true)
{
    QSqlQuery q(g_connection);
    q.setForwardOnly(forward_only);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : values) {
                // Every column is NOT NULL: an empty text box or label gives a
                // null QString, which the driver would send as NULL.
                if (v.typeId() == QMetaType::QString && v.toString().isNull())
                    q.addBindValue(QString(""));
                else
                    q.addBindValue(v);
            }
            ok = q.exec();
        }
    }
    if (!ok)
        throw statement_error(q.lastError(), sql, values);
    return q;
}

// The values as a statement binds them: each entry chosen in a master list
// read again from its master (chosen_entry.h).
QVariantList bound_values(const QVariantList& values)
{
    return holds_chosen_entries(values) ? settled_values(values) : values;
}

// A statement that writes a chosen entry runs in a transaction, its own when
// none is open, so the entry read again stays as read until it is stored.
template <class Write>
auto written_with_entries(const QVariantList& values, Write write)
{
    if (transaction_depth > 0 || !holds_chosen_entries(values))
        return write(bound_values(values));
    Transaction transaction;
    auto result = write(settled_values(values));
    transaction.commit();
    return result;
}

} // namespace

void set_statement_observer(StatementObserver observer)
{
    statement_observer = std::move(observer);
}

void set_statement_gate(StatementGate gate)
{
    statement_gate = std::move(gate);
}

Rows db_select(const QString& sql, const QVariantList& given)
{
    const QVariantList values = bound_values(given);
    Heard heard(sql, values);
    QSqlQuery q = run(sql, values);
    Rows rows;
    const QSqlRecord rec = q.record();
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < rec.count(); ++i)
        names->append(rec.fieldName(i));
    std::shared_ptr<const QStringList> shared = names;
    while (q.next()) {
        QVector<QVariant> vals;
        vals.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            vals.append(q.value(i));
        rows.emplace_back(shared, std::move(vals));
    }
    return rows;
}

Rows db_select_on_demand(const QString& sql, const QVariantList& given)
{
    const QVariantList values = bound_values(given);
    Heard heard(sql, values);
    // The driver keeps every row with the client library either way; a query
    // that may move back reads any of them when asked.
    QSqlQuery q = run(sql, values, false);
    const QSqlRecord rec = q.record();
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < rec.count(); ++i)
        names->append(rec.fieldName(i));
    const int n = q.size();
    if (n < 0)
        throw DbError("The server did not tell how many rows it returned", sql, values);
    std::shared_ptr<const QStringList> shared = names;
    auto stored = std::make_shared<StoredResult>(std::move(q));
    Rows rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.emplace_back(shared, stored, i);
    return rows;
}

int RowSet::position(const QString& name) const
{
    for (int i = 0; i < columns_; ++i)
        if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSet::Store::add(int row, const char* const* values, const unsigned long* lengths, int columns)
{
    qsizetype data = 0;
    for (int c = 0; c < columns; ++c)
        data += qsizetype(values[c] ? lengths[c] : 0);
    // Records start on a 4-byte boundary, for the ends before their bytes.
    const qsizetype size = (qsizetype(sizeof(quint32)) * columns + data + 3) & ~qsizetype(3);
    char* record;
    if (size > block_bytes) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        record = blocks.back().get();
    } else {
        if (size > left) {
            blocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(block_bytes)));
            free = blocks.back().get();
            left = block_bytes;
        }
        record = free;
        free += size;
        left -= size;
    }
    auto* ends = reinterpret_cast<quint32*>(record);
    char* bytes = record + sizeof(quint32) * size_t(columns);
    quint32 end = 0;
    for (int c = 0; c < columns; ++c) {
        if (values[c]) {
            memcpy(bytes + end, values[c], lengths[c]);
            end += quint32(lengths[c]);
        }
        ends[c] = end;
    }
    if ((size_t(row) & (chunk_rows - 1)) == 0)
        starts.push_back(std::make_unique_for_overwrite<const char*[]>(chunk_rows));
    starts.back()[size_t(row) & (chunk_rows - 1)] = record;
}

RowSet db_rows(const QString& sql, const QVariantList& given)
{
    const QVariantList values = bound_values(given);
    Heard heard(sql, values);
    RowSet set;
    RowSet::Store& store = *set.store_;
    int rows = 0;
    const QStringList names = stream_statement(
        statement_with_values(sql, values),
        [&store, &rows](const char* const* row, const unsigned long* lengths, int columns) {
            store.add(rows, row, lengths, columns);
            ++rows;
        },
        sql, values);
    set.rows_ = rows;
    set.columns_ = int(names.size());
    set.names_ = std::make_shared<const QStringList>(names);
    return set;
}

std::optional<Row> db_first(const QString& sql, const QVariantList& values)
{
    Rows rows = db_select(sql, values);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

QVariant db_value(const QString& sql, const QVariantList& given)
{
    const QVariantList values = bound_values(given);
    Heard heard(sql, values);
    QSqlQuery q = run(sql, values);
    if (!q.next())
        return {};
    return q.value(0);
}

namespace {

QHash<QString, qint64> rewrites;  // lower-cased table name -> statements that rewrote its rows

// The tables a statement may change or remove rows of in place: the table
// an UPDATE names first (a table it joins is only read), those a DELETE
// names after FROM and JOIN before its conditions, the table a REPLACE or an
// INSERT ... ON DUPLICATE KEY UPDATE writes into, and the table of TRUNCATE,
// ALTER TABLE and DROP TABLE. A statement that only adds rows names none.
QStringList rewritten_tables(const QString& sql)
{
    using RE = QRegularExpression;
    const auto first = [&sql](const RE& re) {
        const QRegularExpressionMatch m = re.match(sql);
        return m.hasMatch() ? QStringList{m.captured(1)} : QStringList();
    };
    static const RE update("^\\s*UPDATE\\s+(?:LOW_PRIORITY\\s+|IGNORE\\s+)*`?(\\w+)`?", RE::CaseInsensitiveOption);
    static const RE delete_verb("^\\s*DELETE\\b", RE::CaseInsensitiveOption);
    static const RE delete_table("\\b(?:FROM|JOIN)\\s+`?(\\w+)`?", RE::CaseInsensitiveOption);
    static const RE conditions("\\bWHERE\\b|\\(", RE::CaseInsensitiveOption);
    static const RE into("^\\s*(?:REPLACE|INSERT)\\b[^(]*?\\bINTO\\s+`?(\\w+)`?", RE::CaseInsensitiveOption);
    static const RE truncate("^\\s*TRUNCATE\\s+(?:TABLE\\s+)?`?(\\w+)`?", RE::CaseInsensitiveOption);
    static const RE alter_drop("^\\s*(?:ALTER|DROP)\\s+(?:TEMPORARY\\s+)?TABLE\\s+(?:IF\\s+EXISTS\\s+)?`?(\\w+)`?",
                               RE::CaseInsensitiveOption);
    static const RE replace_verb("^\\s*REPLACE\\b", RE::CaseInsensitiveOption);
    if (const QStringList t = first(update); !t.isEmpty())
        return t;
    if (delete_verb.match(sql).hasMatch()) {
        const qsizetype end = sql.indexOf(conditions);
        const QString tables = end < 0 ? sql : sql.left(end);
        QStringList named;
        for (auto it = delete_table.globalMatch(tables); it.hasNext();)
            named << it.next().captured(1);
        return named;
    }
    if (replace_verb.match(sql).hasMatch() || sql.contains("ON DUPLICATE KEY UPDATE", Qt::CaseInsensitive))
        return first(into);
    if (const QStringList t = first(truncate); !t.isEmpty())
        return t;
    return first(alter_drop);
}

void note_rewrites(const QString& sql)
{
    for (const QString& table : rewritten_tables(sql))
        ++rewrites[table.toLower()];
}

} // namespace

qint64 rewrites_of(const QString& table)
{
    return rewrites.value(table.toLower());
}

int db_exec(const QString& sql, const QVariantList& given)
{
    return written_with_entries(given, [&sql](const QVariantList& values) {
        Heard heard(sql, values);
        note_rewrites(sql);
        QSqlQuery q = run(sql, values);
        return q.numRowsAffected();
    });
}

qlonglong db_insert(const QString& sql, const QVariantList& given)
{
    return written_with_entries(given, [&sql](const QVariantList& values) {
        Heard heard(sql, values);
        note_rewrites(sql);
        QSqlQuery q = run(sql, values);
        return q.lastInsertId().toLongLong();
    });
}

void db_exec_typed_statement(const QString& sql)
{
    note_rewrites(sql);
    QSqlQuery q(g_connection);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || !q.exec())
        throw statement_error(q.lastError(), sql, {});
}

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << "?";
    return marks.join(',');
}

// ---------------------------------------------------------------- table names

namespace {
QHash<QString, QString> table_names;  // lower-cased -> schema spelling
QString table_names_db;               // connection the list was read from
}

void refresh_table_names()
{
    table_names.clear();
    const Rows rows = db_select(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()");
    for (const Row& r : rows)
        table_names.insert(r.text(0).toLower(), r.text(0));
    table_names_db = g_connection.connectionName() + "/" + g_connection.databaseName();
}

QString table_name(const QString& name)
{
    const QString key = g_connection.connectionName() + "/" + g_connection.databaseName();
    if (table_names.isEmpty() || table_names_db != key)
        refresh_table_names();
    auto it = table_names.constFind(name.trimmed().toLower());
    if (it == table_names.constEnd())
        throw DbError(QString("Unknown table: %1").arg(name));
    return it.value();
}

// ---------------------------------------------------------------- lock waits

void set_lock_wait_seconds(int seconds)
{
    lock_wait = std::max(1, seconds);
    db_exec(QString("SET SESSION innodb_lock_wait_timeout = %1, SESSION lock_wait_timeout = %1").arg(lock_wait));
}

int lock_wait_seconds()
{
    return lock_wait;
}

bool holds_database_locks()
{
    return transaction_depth > 0 || named_locks_held > 0;
}

// ---------------------------------------------------------------- transactions

Transaction::Transaction()
{
    outer_ = transaction_depth == 0;
    if (outer_ && !g_connection.transaction()) {
        const DbError e = statement_error(g_connection.lastError(), "START TRANSACTION", {});
        // Nothing was written yet: a lost connection here saved nothing.
        if (e.fault == DbFault::ConnectionLost || e.fault == DbFault::OutcomeUnknown)
            throw DbError(lost_text(LOST_NOT_SAVED_TEXT), "START TRANSACTION", {}, DbFault::ConnectionLost);
        throw e;
    }
    if (outer_) {
        transaction_document.clear();
        transaction_change = Change::Saved;
    }
    ++transaction_depth;
}

// The depth counts the guards not yet committed: a committed guard still in
// scope holds nothing.
Transaction::~Transaction()
{
    if (done_)
        return;
    --transaction_depth;
    if (outer_) {
        transaction_document.clear();
        transaction_change = Change::Saved;
        g_connection.rollback();
    }
}

void Transaction::names(const QString& touched, Change change)
{
    transaction_document = touched;
    transaction_change = change;
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    --transaction_depth;
    if (!outer_)
        return;
    const QString document = std::exchange(transaction_document, QString());
    const Change change = std::exchange(transaction_change, Change::Saved);
    if (g_connection.commit())
        return;
    const QSqlError error = g_connection.lastError();
    // The COMMIT was sent and its answer lost: the server may have stored it.
    if (is_connection_lost(error.nativeErrorCode()))
        throw DbError(with_words(outcome_unknown_text(document, change), error.databaseText()), "COMMIT", {},
                      DbFault::OutcomeUnknown);
    // Refused: the server undid the transaction; nothing was saved.
    const DbError refused = statement_error(error, "COMMIT", {});
    g_connection.rollback();
    throw refused;
}

QString company_lock_name(const QString& purpose, const QString& key)
{
    // Lock names are server-wide and at most 64 characters: the database and
    // the key go in whole when they fit, else as a digest of both.
    const QString plain = purpose + "." + g_connection.databaseName() + (key.isEmpty() ? QString() : "." + key);
    if (plain.size() <= 64)
        return plain;
    const QByteArray digest =
        QCryptographicHash::hash((g_connection.databaseName() + "|" + key).toUtf8(), QCryptographicHash::Md5).toHex();
    return purpose.left(64 - 1 - digest.size()) + "." + QString::fromLatin1(digest);
}

// ---------------------------------------------------------------- named locks

namespace {

// The busy message for a named lock that another connection holds, naming
// that connection's workstation (its host name or address as the server
// knows it, without the connection's port), its database login and the
// connection's id, which an administrator can end with KILL.
QString busy_text(const QString& lock)
{
    QString text = WORKSTATION_BUSY_TEXT;
    try {
        const std::optional<Row> holder = db_first(
            "SELECT l.id, COALESCE(p.HOST, '') AS host, COALESCE(p.USER, '') AS login "
            "FROM (SELECT IS_USED_LOCK(?) AS id) l "
            "LEFT JOIN information_schema.PROCESSLIST p ON p.ID = l.id WHERE l.id IS NOT NULL",
            {lock});
        if (!holder)
            return text;  // let go meanwhile
        static const QRegularExpression port(":[0-9]+$");
        const QString host = holder->text("host").remove(port);
        const QString login = holder->text("login");
        text += "\n\nIt is held by " + (host.isEmpty() ? QString("a workstation") : "the workstation " + host) +
                " (" + (login.isEmpty() ? QString() : "login " + login + ", ") + "server connection " +
                holder->text("id") + ").";
    } catch (const DbError&) {
        // Who holds it is only a help; the message stands without it.
    }
    return text;
}

} // namespace

NamedLock::NamedLock(const QString& name, int timeout_seconds) : name_(name)
{
    const int wait = timeout_seconds < 0 ? lock_wait : timeout_seconds;
    // Counted from the claim on: a connection lost while claiming a save's
    // lock has saved nothing.
    ++named_locks_held;
    try {
        if (db_value("SELECT GET_LOCK(?, ?)", {name_, wait}).toInt() != 1)
            throw DbError(busy_text(name_), "SELECT GET_LOCK(?, ?)", {name_, wait}, DbFault::Busy);
    } catch (...) {
        --named_locks_held;
        throw;
    }
}

NamedLock::~NamedLock()
{
    --named_locks_held;
    try {
        db_value("SELECT RELEASE_LOCK(?)", {name_});
    } catch (const DbError&) {
        // The lock ends with the session anyway.
    }
}
