#pragma once
#include <QString>
#include <vector>

// Every document that moves an item into or out of a store, in one list that
// the stock registers and the stock summary both read, so that a register and
// the summary always count the same movements.
//
// Each source is the line table of one document type, joined to its header on
// tran_no (the trims opening stock lines are read alone), each line giving one
// movement of its item (matched by name, trimmed, any letter case).

enum class StockMovement { Opening = 1, Inward = 2, Issue = 4 };

struct StockSource {
    QString lines;
    QString header;  // empty: the lines are read without their header
    StockMovement type;
};

// Fabric: opening stock, fabric, dyed and printed cloth receipts, fabric issue
// challans, dyeing and printing job orders, and the cutting and embroidery
// material issues.
const std::vector<StockSource>& fabric_stock_sources();
// Trims: opening stock, accessories receipts, accessories issue challans, and
// the cutting and embroidery material issues (which carry trims beside fabric).
const std::vector<StockSource>& trim_stock_sources();
