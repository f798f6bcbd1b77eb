#pragma once
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

#include <QString>
#include <QStringList>

// The statements of the software setup screen: the invoice prefix kept in
// `company`, the one statement a user types, and the fixed repairs that bring
// an older database to the layout the screens expect. Nothing here asks or
// tells: the screen puts the questions and shows "Done" and "Over". A refused
// statement raises DbError, which the screen shows.

// The invoice prefix (company.ser_Tax_no) of the first company read; empty
// when there is no company.
QString stored_invoice_prefix();

// The company rows as they are now, for the prefix's Update to compare with
// (row_stamp.h).
RowStamp company_rows_stamp();

// Writes the prefix columns (ser_Tax_no, as the screen's box stores it) into
// every company, in one transaction that locks the company rows: refused when
// another workstation changed them since `loaded` was taken (RecordChanged,
// "The invoice prefix was changed at another workstation after you opened
// it: open it again"), nothing stored; else `loaded` becomes the rows as
// written.
void store_invoice_prefix(const Columns& prefix, RowStamp& loaded);

// Runs exactly one statement as typed (db_exec_typed_statement); its rows,
// if any, are not read.
void run_typed_statement(const QString& sql);

// bill.inv_no becomes VARCHAR(25) latin1; this workstation's private copy of
// the staging table is dropped first, so the shared table takes the change.
void widen_bill_invoice_number();

// Adds tot_no, st_no and fin_no to pack_det and then to the shared bill
// table. A database that has them refuses the first statement, and bill is
// left as it is.
void add_carton_number_columns();

// The line tables that carry item_id, in the order "Create Item Id" offers them.
const QStringList& item_id_tables();
// Adds item_id and its key to one of those tables; a table that has the
// column refuses it.
void add_item_id_column(const QString& lines);

// In one transaction, table by table (fabric lines first): each line gets the
// id of the master row (fabric or trim) of its item's name, trimmed, any
// letter case; a line whose item matches none keeps its id.
void fill_item_ids();
