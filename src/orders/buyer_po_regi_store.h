#pragma once
#include "core/data/db.h"

#include <QString>

#include <memory>
#include <optional>

// The statements of the buyer order register (buyer_po_regi).

// The lines of the orders numbered above 0 in the header table `header` and
// its line table `lines` (names the opener handed over, checked as table
// names; a bad one throws DbError): an order without lines and lines without
// an order are not listed. One buyer's orders (by the header's party_id) when
// `party_id` is given. Sorted by the sort list's caption ("Entry No", "Date",
// "Job Card"), else by line. Columns tran_date, tran_no, party (of the
// order), sku, tot_pc, rate, amt, track_code (of the line). Kept as the
// server streams them.
std::shared_ptr<const RowSet> buyer_order_lines(const QString& header, const QString& lines,
                                                std::optional<int> party_id, const QString& sort);
