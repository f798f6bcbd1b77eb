#pragma once
#include "core/data/decimal.h"
#include <QSqlDatabase>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSqlError;

// The one database connection of the process, opened at start-up. Every
// statement of every screen runs on it through the helpers below.
extern QSqlDatabase g_connection;

// What kind of failure a DbError is: the dialog layer picks the title and
// icon by it, the text already says what happened in plain words.
enum class DbFault {
    Failed,          // the statement was refused; the server's words
    ConnectionLost,  // the connection was lost or timed out
    OutcomeUnknown,  // the answer to a COMMIT was lost: the save may be stored
    Busy,            // another workstation holds the lock (wait or deadlock)
    Full,            // the server's disk or a table is full
    ValueNotHeld,    // a value the column cannot hold
};

// A failed statement: the message, the statement and its bound values.
class DbError : public std::runtime_error {
public:
    DbError(const QString& server_message, const QString& statement = {},
            const QVariantList& values = {}, DbFault fault = DbFault::Failed);
    QString server_message;
    QString statement;
    QVariantList values;
    DbFault fault = DbFault::Failed;
};

// The first words of every message of a lost (or timed-out) connection.
// There is no reconnection: the program is started again. What follows says
// what became of the action: not saved (a write of an open transaction or a
// save's lock), not shown (a read), or that a save may have been stored (a
// COMMIT or a lone write whose answer was lost).
inline const char* const CONNECTION_LOST_TEXT = "The connection to the database server was lost.";
inline const char* const LOST_NOT_SAVED_TEXT = "This action was not saved.";
inline const char* const LOST_NOT_SHOWN_TEXT = "The data asked for could not be read and is not shown.";
inline const char* const RESTART_TEXT = "Please close the program and start it again.";

// What an action did to what it touched: the message of an unknown outcome
// says it "may have been saved" or "may have been deleted".
enum class Change { Saved, Deleted };

// The message of a COMMIT whose answer was lost: the server may have stored
// the change. Names what the transaction touched, as the user knows it
// ("Document No. 17", "Line 2 (JC-04001 Rib 1x1) of Document No. 17"), when
// it was told, else the action; a deletion says "may have been deleted".
QString outcome_unknown_text(const QString& touched, Change change = Change::Saved);

// A line of a document as the user finds it again: "Line <serial> (<detail>)
// of <document>", the serial its row in the grid, the detail what the row
// shows of it (a job card and item); without a serial "The line (<detail>)
// of <document>".
QString document_line(const QString& serial, const QString& detail, const QString& document);

// What a statement reports that waited too long for another workstation's
// lock (or was chosen to give way in a deadlock). Its transaction is rolled
// back, nothing was saved, and the connection stays usable.
inline const char* const WORKSTATION_BUSY_TEXT =
    "Another workstation is busy with the same data. This action was not saved; please try again.";

// The server's disk or one of its tables is full: the statement and its
// transaction were undone.
inline const char* const SERVER_FULL_TEXT =
    "The database server has no room left: its disk or one of its tables is full. Nothing was saved. "
    "Please ask the administrator to free space on the server, then save again.";

// A value the column cannot hold (too long, too large, not of its kind), when
// the screen did not name the box itself.
inline const char* const VALUE_NOT_HELD_TEXT =
    "A value is too long or too large for the database to store. Nothing was saved. "
    "Please shorten or correct the value and save again.";

// True for the error codes of a lost or timed-out connection.
bool is_connection_lost(const QString& native_error_code);
// True for the error codes of a lock wait timeout or a deadlock.
bool is_lock_wait(const QString& native_error_code);
// True for the error codes of a full disk or table on the server.
bool is_server_full(const QString& native_error_code, const QString& server_words = {});
// True for the error codes of a value its column cannot hold.
bool is_value_not_held(const QString& native_error_code);
// The kind of failure of a server error code (and its words, for the
// storage engine's "error 28", a full disk).
DbFault fault_of(const QString& native_error_code, const QString& server_words = {});
// A failed statement reports the plain words above before the server's own
// (in brackets) for a lost connection, a busy lock, a full server or a value
// not held; any other failure reports the server's words alone.
DbError statement_error(const QSqlError& error, const QString& sql, const QVariantList& values);

class StoredResult;
class RowSet;

// One result row; columns by position or by name (name lookups ignore case and
// take the first column of that name, so a header-and-lines join gives the
// header's value for a name both tables have). NULL reads as empty text / 0.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, QVector<QVariant> values);
    // The row at `at` of a result read on demand (db_select_on_demand).
    Row(std::shared_ptr<const QStringList> names, std::shared_ptr<StoredResult> stored, int at);
    // A view of the row at `at` of a RowSet, valid while the set is; its
    // values read as text.
    Row(const RowSet& set, int at);

    int count() const;
    bool has(const QString& name) const;
    // Position of the first column of that name (any case); -1 when none.
    int position(const QString& name) const { return index_of(name); }
    QString name(int pos) const;

    QVariant value(int pos) const;
    QVariant value(const QString& name) const;
    QString text(int pos) const;
    QString text(const QString& name) const;
    // A figure exactly as stored (a DECIMAL column's text); 0 for NULL or text that is no plain decimal.
    Decimal decimal(int pos) const;
    Decimal decimal(const QString& name) const;
    qlonglong integer(int pos) const;
    qlonglong integer(const QString& name) const;

private:
    int index_of(const QString& name) const;
    std::shared_ptr<const QStringList> names_;
    QVector<QVariant> values_;
    std::shared_ptr<StoredResult> stored_;
    const RowSet* set_ = nullptr;
    int at_ = -1;
};
using Rows = std::vector<Row>;

// The rows of a statement kept as the server sent them, read from the
// connection as the server streams them (the client library stores no
// result; there is no object per row). Each value's bytes are copied once,
// from the connection's buffer into fixed-size blocks that are never grown
// or moved: a row is one record in a block (the ends of its values, then
// their bytes), a row larger than a block gets a block of its own size, and
// the rows' places are kept in fixed-size chunks. A value is turned into text
// only when it is read. For a list that shows a screenful of many thousand
// rows at a time. NULL reads as empty.
class RowSet {
public:
    static constexpr qsizetype block_bytes = qsizetype(1) << 20;

    int count() const { return rows_; }
    int columns() const { return columns_; }
    const std::shared_ptr<const QStringList>& names() const { return names_; }
    // Position of the first column of that name (any case); -1 when none.
    int position(const QString& name) const;
    QByteArrayView bytes(int row, int col) const
    {
        const char* record = store_->starts[size_t(row) >> chunk_shift][size_t(row) & (chunk_rows - 1)];
        const auto* ends = reinterpret_cast<const quint32*>(record);
        const quint32 begin = col == 0 ? 0 : ends[col - 1];
        return QByteArrayView(record + sizeof(quint32) * size_t(columns_) + begin, ends[col] - begin);
    }
    QString text(int row, int col) const { return QString::fromUtf8(bytes(row, col)); }
    Row row(int at) const { return Row(*this, at); }

private:
    friend RowSet db_rows(const QString& sql, const QVariantList& values);
    static constexpr int chunk_shift = 12;
    static constexpr size_t chunk_rows = size_t(1) << chunk_shift;
    struct Store {
        std::vector<std::unique_ptr<char[]>> blocks;
        std::vector<std::unique_ptr<const char*[]>> starts;  // chunks of chunk_rows records
        char* free = nullptr;                                // the unused end of the last block
        qsizetype left = 0;
        void add(int row, const char* const* values, const unsigned long* lengths, int columns);
    };
    std::shared_ptr<const QStringList> names_ = std::make_shared<QStringList>();
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    int columns_ = 0;
    int rows_ = 0;
};

// Runs a statement with positional "?" values. Every value a user typed goes
// in `values`, never into the statement text. Throws DbError on failure.
Rows db_select(const QString& sql, const QVariantList& values = {});
// The same rows, each value read from the client library's copy of the result
// only when it is asked for. The statement and the transfer of its rows cost
// what they cost db_select; turning every value into a QVariant, most of the
// time of a list of many thousand rows, is left to the values read. For a grid
// that shows a screenful of a long list at a time. The rows keep the result
// (not the connection) until the last of them goes; read them in the user
// interface thread.
Rows db_select_on_demand(const QString& sql, const QVariantList& values = {});
// The same rows as db_select, read as the server streams them into a RowSet.
// Values are put into the statement as literals escaped by the client library
// (a streamed statement cannot be a prepared one); a value a user typed is
// never written into a statement by hand. Throws DbError.
RowSet db_rows(const QString& sql, const QVariantList& values = {});
std::optional<Row> db_first(const QString& sql, const QVariantList& values = {});
// First column of the first row; an invalid QVariant when there is no row.
QVariant db_value(const QString& sql, const QVariantList& values = {});
// Rows affected (matched rows when the connection counts found rows).
int db_exec(const QString& sql, const QVariantList& values = {});
// The auto-numbered id of the row inserted.
qlonglong db_insert(const QString& sql, const QVariantList& values = {});

// Runs a statement a user typed as it is, and only one: it goes to the server
// as a prepared statement, which takes exactly one statement, so text after a
// ";" is refused instead of run. Rows it returns are not read. Throws DbError.
void db_exec_typed_statement(const QString& sql);

// How many statements this process sent through the helpers above that may
// have changed or removed rows of `table` in place (an UPDATE or DELETE of
// it, REPLACE or INSERT ... ON DUPLICATE KEY UPDATE into it, TRUNCATE, ALTER
// or DROP of it); statements that only add rows do not count, nor a table an
// UPDATE only joins. What holds a table's rows in
// memory reads them afresh when it changed (the kit's master lists).
qint64 rewrites_of(const QString& table);

// Hears every statement the helpers above run, with its values and the time
// it took (rows read included); none by default. The screen benchmark tallies
// and replays statements through it.
using StatementObserver = std::function<void(const QString& sql, const QVariantList& values, qint64 nsecs)>;
void set_statement_observer(StatementObserver observer);

// "?,?,?" for an IN list of n values.
QString placeholders(int n);

// The schema's spelling of a table name given in any letter case. Names that are
// not tables of the company database are refused with a DbError, so a table name
// can only reach a statement through here.
QString table_name(const QString& name);
// Re-reads the list of tables (after the schema changed, and at login, so no
// screen has to reach the server for it when it is built).
void refresh_table_names();

// How long a statement of this session waits for a row lock, and a NamedLock
// for its name, before giving up with WORKSTATION_BUSY_TEXT. Kept below the
// connection's read timeout, so a wait always ends with that message and not
// with a lost connection. Sets the session's lock wait timeouts.
void set_lock_wait_seconds(int seconds);
int lock_wait_seconds();

// Whether a Transaction or a NamedLock is open on the connection right now.
// While one is, no dialog may be shown (the dialog seam refuses): another
// workstation would wait on the locks for as long as the dialog stays open.
bool holds_database_locks();

// One user action that writes several statements: rolls back unless committed.
// Guards nest; only the outermost one commits or rolls back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    // What this transaction touches, as the user knows it ("Document No.
    // 17", document_line(...)), and whether it saves or deletes it: what to
    // look at when the answer to its COMMIT is lost. Inner guards name the
    // outermost one's.
    void names(const QString& touched, Change change = Change::Saved);
    // Commits; a COMMIT whose answer was lost throws DbFault::OutcomeUnknown
    // naming the document, any other failure is rolled back and thrown.
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    bool done_ = false;
    bool outer_ = false;
};

// The name of a named lock of the company database: named locks are
// server-wide, so the database is part of the name and two companies on one
// server never wait on each other. `purpose` says what the lock guards
// ("docno", "bomm_det"), `key` which of them (a table, a job card); the whole
// is at most 64 characters, the length the server allows.
QString company_lock_name(const QString& purpose, const QString& key = {});

// A server-wide named lock held for the life of the object, so that a check and
// the write that depends on it cannot interleave with another workstation's.
// Name it with company_lock_name().
class NamedLock {
public:
    // A timeout below 0 waits lock_wait_seconds(). Busy names the workstation
    // that holds the lock.
    explicit NamedLock(const QString& name, int timeout_seconds = -1);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    QString name_;
};
