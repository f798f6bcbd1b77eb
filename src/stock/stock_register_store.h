#pragma once
#include "core/data/db.h"

#include <QString>
#include <vector>

// The stock register of one fabric or trim item: every opening, inward and
// issue line of the item, read into this connection's own copy of
// `stock_register` and listed with a running balance.
//
// Items are matched by name only, trimmed and without regard to case (the
// lines' stored item_key); the item text is written unchanged into `item` of
// every row. A fill is one
// INSERT ... SELECT over all sources, so the rows never pass through the
// program; it inserts them in register order (date, undated first, then type
// 1 opening, 2 inward, 4 issue, then source and line) and works out each
// row's running balance in the same statement.

// The movements are those of stock_movement_store.h, the same the stock summary
// counts.
// Fabric: opening stock, fabric, dyed and printed cloth receipts, fabric issue
// challans, dyeing and printing job orders, cutting and embroidery issues.
void fill_fabric_stock_table(const QString& item);
// Trims: opening stock lines (without their header), accessories receipts,
// accessories issue challans, cutting and embroidery issues; the Particular is
// the party followed at once by the job card.
void fill_trim_stock_table(const QString& item);

// The listed movements and their totals.
struct StockRegisterView {
    // One row per movement, in register order, as stored, read by name:
    // date, sno, name (the Particular), open, pur and dept_in (the opening,
    // inward and issue quantities, 0 where the movement has none), balance
    // (the running balance after the movement), track_code and remark.
    Rows lines;
    // The totals row: the three sums and the closing balance, exact.
    Decimal opening_total;
    Decimal inward_total;
    Decimal issue_total;
    Decimal closing_balance;
};

// The movements of this connection's stock_register whose quantity is not 0
// (a negative one, such as material coming back on a cutting issue, is
// listed with its sign), in register order, and the totals, which add up to
// the closing balance: balances and totals are worked from the stored
// quantities. The screen shows them with the decimals they are stored with.
StockRegisterView read_stock_register();
