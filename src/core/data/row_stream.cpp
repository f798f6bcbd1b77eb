/*
 * Runs statements through the MariaDB client library instead of the Qt driver, so that rows reach
 * a callback as the server streams them. client_connection takes the library's handle out of
 * g_connection's driver. statement_with_values turns a statement with ? marks into one text with
 * its values written in as literals. stream_statement sends that text, hands each row over without
 * storing it, and returns the column names. Connection and mark-count problems throw DbError;
 * server errors throw statement_error, built from the library's error text and number.
 */
#include "core/data/row_stream.h"

#include "core/data/db.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>

#include <mysql.h>

namespace {

// Builds a QSqlError from the library's last error message, with its error number as the native
// code, so the caller sees the server's own reason beside the statement as shown and its values.
[[noreturn]] void fail(MYSQL* mysql, const QString& shown, const QVariantList& values)
{
    const QSqlError error(QString(), QString::fromUtf8(mysql_error(mysql)), QSqlError::StatementError,
                          QString::number(mysql_errno(mysql)));
    throw statement_error(error, shown, values);
}

QString escaped(MYSQL* mysql, const QByteArray& text)
{
    // mysql_real_escape_string may write up to two bytes for each input byte, plus a terminator,
    // which gives this size. It returns the escaped length, and the buffer is cut to that length.
    QByteArray out(text.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n = mysql_real_escape_string(mysql, out.data(), text.constData(), text.size());
    out.truncate(qsizetype(n));
    return "'" + QString::fromUtf8(out) + "'";
}

// A value as a literal of the same type it would have been bound as.
QString literal(MYSQL* mysql, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        // An empty text box gives a null QString: every column is NOT NULL,
        // so it is sent as empty text, as a bound value is.
        return v.typeId() == QMetaType::QString ? QString("''") : QString("NULL");
    }
    // Each branch writes the value in a form the server parses as the same type. Booleans become 1
    // or 0, and signed and unsigned integers go through 64-bit conversions so no value is cut.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // With an exponent the server reads a DOUBLE, as a bound double is.
        return QString::number(v.toDouble(), 'e', 17);
    case QMetaType::QDate:
        return "'" + v.toDate().toString("yyyy-MM-dd") + "'";
    case QMetaType::QTime:
        return "'" + v.toTime().toString("hh:mm:ss.zzz") + "'";
    case QMetaType::QDateTime:
        return "'" + v.toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz") + "'";
    case QMetaType::QByteArray:
        // Bytes go as a hex literal, so no byte needs escaping: the bytes 0x41 0x0A become
        // X'410a'.
        return "X'" + QString::fromLatin1(v.toByteArray().toHex()) + "'";
    default:
        // Any other type, a non-null QString included, is escaped for the connection's character
        // set and quoted.
        return escaped(mysql, v.toString().toUtf8());
    }
}

} // namespace

st_mysql* client_connection()
{
    if (!g_connection.isOpen() || !g_connection.driver())
        throw DbError("The statement could not be run (no connection)");
    // The driver's handle is a QVariant whose type name says what it holds. Its data is read as a
    // MYSQL pointer only when that name is one of the two spellings of it.
    const QVariant handle = g_connection.driver()->handle();
    const QByteArray type = handle.typeName() ? QByteArray(handle.typeName()) : QByteArray();
    if (type != "MYSQL*" && type != "st_mysql*")
        throw DbError("The connection is not a MariaDB connection");
    MYSQL* mysql = *static_cast<MYSQL* const*>(handle.constData());
    if (!mysql)
        throw DbError("The statement could not be run (no connection)");
    return mysql;
}

QString statement_with_values(const QString& sql, const QVariantList& values)
{
    if (values.isEmpty())
        return sql;
    // The connection is needed only for escaping text. With no values, the statement is returned
    // untouched before any connection is asked for.
    MYSQL* mysql = client_connection();
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    qsizetype used = 0;
    const qsizetype n = sql.size();
    // One pass copies the statement character by character. Quoted texts, names and comments are
    // copied whole, so a ? inside them is never replaced, and every other ? takes the next value
    // in order: "SELECT '?', ?" with {5} gives "SELECT '?', 5".
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A quoted text or name: a doubled quote or (not in a name) a
            // backslash keeps it going.
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (c != '`' && sql[j] == '\\') {
                    // A backslash skips the character after it, so \' does not end the text.
                    ++j;
                } else if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c)
                        ++j;
                    else
                        break;
                }
            }
            // For an unterminated quote, j reaches n and the copy stops at the last character;
            // setting i to j then ends the outer loop.
            out += QStringView(sql).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
        } else if (c == '#' || (c == '-' && i + 2 < n && sql[i + 1] == '-' && sql[i + 2].isSpace())) {
            qsizetype j = sql.indexOf('\n', i);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            qsizetype j = sql.indexOf("*/", i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == '?') {
            // Mismatches in both directions are refused, naming the original statement and its
            // values.
            if (used >= values.size())
                throw DbError("The statement has more ? marks than values", sql, values);
            out += literal(mysql, values[used++]);
        } else {
            out += c;
        }
    }
    if (used != values.size())
        throw DbError("The statement has fewer ? marks than values", sql, values);
    return out;
}

QStringList stream_statement(const QString& text, const StreamedRow& row, const QString& shown,
                             const QVariantList& values)
{
    MYSQL* mysql = client_connection();
    const QByteArray bytes = text.toUtf8();
    // The statement goes as UTF-8 bytes with its length given, so a zero byte inside a literal
    // does not end it.
    if (mysql_real_query(mysql, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        fail(mysql, shown, values);
    // mysql_use_result reads rows off the connection one at a time instead of storing them. A null
    // result is a failure only when the statement has columns to return.
    MYSQL_RES* result = mysql_use_result(mysql);
    if (!result) {
        if (mysql_field_count(mysql) > 0)
            fail(mysql, shown, values);
        return {};  // a statement that returns no rows
    }
    const int columns = int(mysql_num_fields(result));
    QStringList names;
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(fields[c].name, fields[c].name_length);
    // Every row is read to the end, even when one of them is refused, so the
    // connection is left ready for the next statement.
    try {
        // The lengths are passed because values may hold zero bytes; a NULL value arrives as a
        // null pointer in r.
        while (MYSQL_ROW r = mysql_fetch_row(result))
            row(r, mysql_fetch_lengths(result), columns);
    } catch (...) {
        while (mysql_fetch_row(result)) {
        }
        mysql_free_result(result);
        throw;
    }
    // mysql_fetch_row returns null both at the end of the rows and on a transfer error. The error
    // number tells the two apart, and it is read before the result is freed.
    const bool failed = mysql_errno(mysql) != 0;
    mysql_free_result(result);
    if (failed)
        fail(mysql, shown, values);
    return names;
}
