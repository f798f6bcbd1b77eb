#pragma once
#include "core/data/db.h"

#include <QString>

#include <optional>

// The reads of the order dashboard's lists and lines. Buyers, PO numbers and
// job cards are compared trimmed and upper-cased. Reads only.

// The PO numbers (party_no) of the buyer's order headers, one per header, by number.
Rows buyer_po_numbers(const QString& buyer);

// The job cards of the buyer's order lines, or of one PO's when `po` is
// given, each once (order_job_cards: id, track_code, sku, tot_pc), by job card.
Rows buyer_job_cards(const QString& buyer, const std::optional<QString>& po = std::nullopt);

// What the dashboard lists: a buyer, and optionally one PO, one job card and
// the month (1 to 12) of the order's completion date.
struct DashboardFilter {
    QString buyer;
    std::optional<QString> po;        // none: every PO of the buyer
    std::optional<QString> job_card;  // none: every job card
    int month = 0;     // 0: any month
};

// The order lines with a job card that pass the filter, by job card and line:
// id, sku, color, xs .. fs, xxs, track_code and the order's party_comp. A
// completion date that is no calendar date written dd/mm/yyyy matches no
// month. Kept as the server sends them.
RowSet dashboard_lines(const DashboardFilter& filter);
