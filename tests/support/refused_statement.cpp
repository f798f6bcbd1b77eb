/*
 * Installs a statement gate that throws DbError for the first statement whose text begins with
 * `start`, and installs an empty gate on destruction.
 */
#include "support/refused_statement.h"

#include "core/data/db.h"
#include "core/data/statement_gate.h"

RefusedStatement::RefusedStatement(const QString& start, const QString& message)
{
    set_statement_gate([start, message, refused = refused_](const QString& sql) {
        if (*refused || !sql.startsWith(start))
            return;
        *refused = true;
        throw DbError(message, sql);
    });
}

RefusedStatement::~RefusedStatement()
{
    set_statement_gate({});
}
