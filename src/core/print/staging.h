#pragma once
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// The frame steps of every print: empty the staging table, fill it (the stagers),
// stamp the title, run the report (report.h).
//
// Each connection stages into its own temporary copy of a staging table, so
// prints from two workstations never mix. Every routine that touches a staging
// or scratch table (bill and the subsystems' own staging tables) calls
// ensure_private_staging first; from then on every statement of this connection
// that names the table uses the copy, and its rows stay until this
// connection's next clear_staging.

// The staging tables: the only tables a report template may read (and so copy
// privately). bill to begin with; the subsystems whose prints stage into a
// table of their own add it when they register their screens.
bool is_staging_table(const QString& table);
void add_staging_table(const QString& table);

// Makes this connection's temporary copy of `table` unless it has one already.
// Returns the table's schema spelling for use in statement text. Throws
// DbError for a name that is not a table of the company database.
QString ensure_private_staging(const QString& table);

// True when this connection has its copy of `table` (and so may hold rows of it).
bool has_private_staging(const QString& table);

// Drops this connection's copy, if any, so that the statements that follow
// (maintenance that alters the table) reach the shared table again.
void drop_private_staging(const QString& table);

// Deletes every row of this connection's copy of the staging table.
void clear_staging(const QString& table = "bill");

// A stamp: fixed values (column, value) written at once, in one UPDATE, on
// every row of this connection's copy of a staging table: the rows it holds
// when the stamp is made, so the statements after it see them and rows staged
// after it have none. A print makes several (its company, party and document
// blocks, its totals); a later stamp of a column wins over an earlier one, as
// does a later value of a column within one stamp. Throws DbError when the
// write fails (a column the table does not have): no row is stamped then.
using Stamp = std::vector<std::pair<QString, QVariant>>;
void stamp(const Stamp& values, const QString& table = "bill");

// Stamps held together: while one lives, stamp() only gathers its values,
// and write() writes them, table by table, in one UPDATE on the rows the
// table holds then (each UPDATE rewrites every staged row, so a print of many
// lines stamped by several stagers pays that once). For a print whose lines
// are all staged before its stamps and whose statements in between read no
// stamped column. What is not written when it ends is dropped (a print that
// failed).
class HeldStamps {
public:
    HeldStamps();
    ~HeldStamps();
    HeldStamps(const HeldStamps&) = delete;
    HeldStamps& operator=(const HeldStamps&) = delete;
    void write();

private:
    bool owner_ = false;  // the outermost of nested ones gathers
};

// Sets doc_name to `title` on every row of this connection's `bill` (a stamp).
// The title is a literal of the printing screen, kept exactly (trailing blanks
// included).
void stage_doc_name(const QString& title);
