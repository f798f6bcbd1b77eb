#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The one database connection of the process, opened at start-up. Every
// statement of every screen runs on it through the helpers below.
extern QSqlDatabase g_connection;

// A failed statement: the server's message, the statement and its bound values.
class DbError : public std::runtime_error {
public:
    DbError(const QString& server_message, const QString& statement = {},
            const QVariantList& values = {});
    QString server_message;
    QString statement;
    QVariantList values;
};

// What a statement that failed because the connection was lost (or timed out)
// reports, before the server's own words. There is no reconnection: the
// program is started again.
inline const char* const CONNECTION_LOST_TEXT =
    "The connection to the database server was lost. This action was not saved. "
    "Please close the program and start it again.";

// True for the error codes of a lost or timed-out connection.
bool is_connection_lost(const QString& native_error_code);
// The text a failed statement reports: the server's message, with the plain
// words above when the connection was lost.
class QSqlError;
QString error_text(const QSqlError& error);

// One result row; columns by position or by name (name lookups ignore case and
// take the first column of that name, so a header-and-lines join gives the
// header's value for a name both tables have). NULL reads as empty text / 0.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, QVector<QVariant> values);

    int count() const { return values_.size(); }
    bool has(const QString& name) const;
    QString name(int pos) const;

    QVariant value(int pos) const;
    QVariant value(const QString& name) const;
    QString text(int pos) const;
    QString text(const QString& name) const;
    double number(int pos) const;
    double number(const QString& name) const;
    qlonglong integer(int pos) const;
    qlonglong integer(const QString& name) const;

private:
    int index_of(const QString& name) const;
    std::shared_ptr<const QStringList> names_;
    QVector<QVariant> values_;
};
using Rows = std::vector<Row>;

// Runs a statement with positional "?" values. Every value a user typed goes
// in `values`, never into the statement text. Throws DbError on failure.
Rows db_select(const QString& sql, const QVariantList& values = {});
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
// Re-reads the list of tables (after the schema changed).
void refresh_table_names();

// One user action that writes several statements: rolls back unless committed.
// Guards nest; only the outermost one commits or rolls back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    bool done_ = false;
    bool outer_ = false;
};

// A server-wide named lock held for the life of the object, so that a check and
// the write that depends on it cannot interleave with another workstation's.
class NamedLock {
public:
    explicit NamedLock(const QString& name, int timeout_seconds = 20);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    QString name_;
};
