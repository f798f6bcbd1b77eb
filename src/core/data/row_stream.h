#pragma once
#include <QString>
#include <QVariantList>

#include <functional>

// The client library's side of the connection, for the statements whose rows
// are read as the server streams them (db_rows, and the screen benchmark's
// floor). Only db.cpp and the benchmark use it.

class RowSet;
struct st_mysql;

// The client library's handle of g_connection. Throws DbError when the
// connection is not a MariaDB one or not open.
st_mysql* client_connection();

// The statement with each "?" outside quotes, identifiers and comments
// replaced by its value as a literal: text escaped by the client library for
// the connection's character set, numbers and dates written as the server
// reads them. Throws DbError when the marks and the values do not pair up.
QString statement_with_values(const QString& sql, const QVariantList& values);

// Sends a statement (its values in it, see above) and hands each row to
// `row` as the server streams it: the values' bytes and lengths (a NULL
// value is a null pointer), `columns` of them. Nothing is stored by the client
// library. Returns the column names. Throws DbError, naming `shown` and its
// `values`, when the statement or the transfer fails.
using StreamedRow = std::function<void(const char* const* values, const unsigned long* lengths, int columns)>;
QStringList stream_statement(const QString& text, const StreamedRow& row, const QString& shown,
                             const QVariantList& values);
