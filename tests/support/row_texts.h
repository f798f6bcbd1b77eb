#pragma once
// Reading back what a store returned: the texts of one column over its rows,
// or of several columns of one row. A column the rows do not have fails the
// test (it would read as empty text and let a wrong read pass).

#include "core/data/db.h"

#include <QStringList>
#include <gtest/gtest.h>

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
