/*
 * Gives the stock entry screens their item master and passes each entry's header, line and
 * line-presence reads straight to the shared document reads.
 */
#include "stores/stock_entry_store.h"

#include "core/data/doc_save.h"

MasterSource stock_items(bool trims, bool ordered)
{
    // Ordered wins over trims, so ordered trims also note 0.
    const QString note = ordered ? "0" : trims ? "''" : "width";
    return {trims ? "trim" : "fabric", "unit, " + note + " AS note"};
}

std::optional<Row> stock_entry_header(const QString& header_table, int number)
{
    return read_doc_header(header_table, number);
}

Rows stock_entry_lines(const QString& line_table, int number)
{
    return read_doc_lines(line_table, number);
}

bool stock_entry_has_lines(const QString& line_table, int number)
{
    return document_has_lines(line_table, number);
}
