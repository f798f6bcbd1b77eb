#pragma once
#include "core/data/db.h"
#include "core/kit/master_box.h"

#include <QString>
#include <optional>

// The reads of the stock entry screens (opening stock, goods issue, goods
// receipt) on the table pair their opener handed over; their saves go
// through the kit's save_document (doc_tell.h). The tables pass the
// whitelist (table_name) or the read is refused.

// The item master of a mode as the item list reads it: the trim master for
// trims, else the fabric master; each item with its unit and a note shown
// under it when picked: a fabric's width (nothing for a trim), or with
// `ordered` the quantity ordered, 0 while no order is chosen.
MasterSource stock_items(bool trims, bool ordered);

// The header of entry `number` (every column); none when it is not stored.
std::optional<Row> stock_entry_header(const QString& header_table, int number);

// The lines of entry `number`, every column, in the order they were added.
Rows stock_entry_lines(const QString& line_table, int number);

// Whether entry `number` holds a line: what Save and Print work on.
bool stock_entry_has_lines(const QString& line_table, int number);
