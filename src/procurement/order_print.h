#pragma once
#include <QString>

// The print of an order or challan document.

// Stages document `number` of the two tables into this connection's `bill`
// with the title `title` and runs the template <report folder>\<report>.rpt.
// A number with no header or no lines prints nothing: the user is told
// ("Nothing to print for this document" / "Print") and false comes back.
bool print_order_document(int number, const QString& master_table, const QString& detail_table,
                          const QString& report, const QString& title);
