#pragma once
// Reading back what a store returned or a print staged: the texts of one
// column over its rows, or of several columns of one row. A column the rows
// do not have fails the test (it would read as empty text and let a wrong
// read pass).

#include "core/data/db.h"
#include "core/print/staging.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// The texts of `column` over the rows, in their order.
inline QStringList texts(const Rows& rows, const QString& column)
{
    QStringList out;
    for (const Row& r : rows) {
        if (!r.has(column))
            ADD_FAILURE() << "No column " << column.toStdString() << " in the rows read";
        out << r.text(column);
    }
    return out;
}

inline QStringList texts(const RowSet& rows, const QString& column)
{
    QStringList out;
    const int at = rows.position(column);
    if (at < 0) {
        if (rows.count() > 0 || rows.columns() > 0)
            ADD_FAILURE() << "No column " << column.toStdString() << " in the rows read";
        return out;
    }
    for (int r = 0; r < rows.count(); ++r)
        out << rows.text(r, at);
    return out;
}

// The texts of the first column of a query's rows, in their order.
inline QStringList query_texts(const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    for (const Row& r : db_select(sql, values))
        out << r.text(0);
    return out;
}

// The texts of `columns` of one row, in the order named.
inline QStringList row_texts(const Row& row, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns) {
        if (!row.has(c))
            ADD_FAILURE() << "No column " << c.toStdString() << " in the row read";
        out << row.text(c);
    }
    return out;
}

// The texts of `columns` (names or expressions) of every row this connection
// staged for printing in `table`, in the order staged (the bill of
// material's staging table keeps it in its id, the others in row_id).
inline std::vector<QStringList> staged(const QStringList& columns, const QString& table = "bill")
{
    const QString key = table == "bomm_bill" ? "id" : "row_id";
    std::vector<QStringList> rows;
    for (const Row& r :
         db_select("SELECT " + columns.join(", ") + " FROM " + ensure_private_staging(table) + " ORDER BY " + key)) {
        QStringList texts;
        for (int i = 0; i < r.count(); ++i)
            texts << r.text(i);
        rows.push_back(texts);
    }
    return rows;
}
