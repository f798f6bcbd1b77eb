#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// What a column holds, which decides how every save stores a text into it
// and how every grid shows and exports it. One table for the whole program
// (src/shared_store/column_kind_rows.cpp), registered at start-up; a save, a
// grid and a declared box all ask it here.
enum class ColumnKind {
    Code,    // a code or reference number (job card, GSTIN, PAN, HSN, document,
             // challan, bill and article numbers, a DC or vendor code, an e-mail):
             // stored without blanks around it; a grid keeps it as text in a workbook
    Name,    // a name, or a master's name stored on a document: stored trimmed
    Text,    // free text (addresses, remarks, details): stored as typed, but
             // for a line break at either end, dropped with the blanks beside it
    Number,  // a numeric column of the schema: a number's text stored without blanks
    Date,    // a "dd/mm/yyyy" text: stored without blanks
};

// Registers the kind of each of `columns` in every table (Code, Name or Date;
// the schema says which columns are numbers), and the kind `table` gives
// `column` of its own. Any letter case; a later registration of a column wins.
void register_column_kind(const QStringList& columns, ColumnKind kind);
void register_table_column_kind(const QString& table, const QString& column, ColumnKind kind);

// The kind of `column` in `table` (any letter case). Codes, names and dates
// come from the table; a column it does not name is a Number when the
// schema's column is numeric, else Text. An empty table asks for the kind the
// column has in every table (a grid's source column): table-specific entries
// (the style number in sku.name, stored as typed; the buyer's DC code in
// detail_3) do not apply.
ColumnKind column_kind(const QString& table, const QString& column);

// A text as a column of that kind stores it: Code, Name, Number and Date
// without blanks, tabs or line breaks around it (a null text as ""); Text as
// given, less a line break at either end and the blanks beside it. Values
// that are not text are stored as given.
QVariant stored_as(ColumnKind kind, const QVariant& value);
