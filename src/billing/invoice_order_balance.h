#pragma once
#include "shared_store/order_lines.h"

#include <optional>

// What an invoice's lines hold of their buyer orders. Each line takes its
// pieces from the order line of its job card and colour under its buyer PO
// (and from what the order sends the invoice's ship-to party), as every
// invoice line does (beyond_order_line).

// Whether invoice `tran_no`, as now stored (inside the transaction that
// stores it, under the invoice number lock every invoice save and import
// takes), takes any size of an order line beyond what the order leaves: its
// lines by buyer PO, job card and colour, each group counted as adding all
// its pieces, for the ship-to party of its header. The first refusal, or
// nullopt. For an invoice imported afresh, or one moved to another ship-to party.
std::optional<BeyondOrderLine> invoice_beyond_its_orders(int tran_no);
