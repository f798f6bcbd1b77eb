#pragma once
#include <QString>

// A table or column name as statement text takes it: in backticks, each
// backtick inside doubled ("order" -> `order`). The one way a name is quoted;
// values are never quoted, they are bound. A table name reaches it through
// table_name() (db.h), which refuses any name that is no table.
QString quoted_identifier(const QString& name);

// Text a LIKE pattern takes as it is: LIKE's own wildcards (and its escape
// character) in it stand for themselves. The stores escape what the user
// typed with it before they put it in a pattern.
QString like_escaped(const QString& text);
