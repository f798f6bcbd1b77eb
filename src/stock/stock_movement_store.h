#pragma once
#include <QString>
#include <vector>

// Every document that moves an item into or out of a store, in one list that
// the stock registers and the stock summary both read, so that a register and
// the summary always count the same movements.
//
// Each source is the line table of one document type, joined to its header on
// tran_no (the trims opening stock lines are read alone), each line giving one
// movement of its item, matched by its stored key item_key (the item name
// trimmed and upper-cased, indexed) against the item master's name_key.
//
// A line moves the stock by what actually went in or out: the quantity taken
// in (the net quantity accepted) of a receipt, the opening quantity, the
// quantity issued of a material issue, and the quantity ordered or issued
// (tot_qty) of an order-and-challan line that sends material out, never its
// bill-of-material quantity, which is 0 on a BULK line. Every line counts with
// its sign: a negative material issue line is material coming back, shown as
// a negative issue.

enum class StockMovement { Opening = 1, Inward = 2, Issue = 4 };

struct StockSource {
    QString lines;
    QString header;  // empty: the lines are read without their header
    StockMovement type;
    QString quantity = "qty";  // the line column that holds the quantity moved
};

// Fabric: opening stock, fabric, dyed and printed cloth receipts, fabric issue
// challans, dyeing and printing job orders, and the cutting and embroidery
// material issues.
const std::vector<StockSource>& fabric_stock_sources();
// Trims: opening stock, accessories receipts, accessories issue challans, and
// the cutting and embroidery material issues (which carry trims beside fabric).
const std::vector<StockSource>& trim_stock_sources();

// The date a line moves its item on, as SQL over the line `b` and its header
// `a`: the document's date, or the line's own for lines read without a header.
QString movement_date(const StockSource& source);

// A stored "dd/mm/yyyy" text (an SQL expression) as "yyyymmdd", for sorting
// and bounding by day; NULL for a text that is no such date. Plain text work,
// so an odd stored date never raises a conversion error inside an insert.
QString day_key(const QString& column);
