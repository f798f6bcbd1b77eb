#pragma once
#include <QString>

// A table or column name as statement text takes it: in backticks, each
// backtick inside doubled ("order" -> `order`). The one way a name is quoted;
// values are never quoted, they are bound. A table name reaches it through
// table_name() (db.h), which refuses any name that is no table.
QString quoted_identifier(const QString& name);
