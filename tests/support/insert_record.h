#pragma once
// A row written straight into a table, as a fixture sets up what a test reads.

#include "core/data/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>
#include <vector>

namespace test_rows {

// The row's columns and their values, in order.
using Values = std::vector<std::pair<QString, QVariant>>;

// Inserts the row into `table`; returns its id.
inline int insert_record(const QString& table, const Values& values)
{
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        bound << value;
    }
    return static_cast<int>(db_insert("INSERT INTO " + table_name(table) + " (" + columns.join(", ") +
                                          ") VALUES (" + placeholders(bound.size()) + ")",
                                      bound));
}

} // namespace test_rows
