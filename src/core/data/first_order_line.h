#pragma once
#include "core/data/db.h"

#include <QString>
#include <optional>

// The order of a job card, as every later document finds it: the first buyer
// order line (lowest po_det.id) whose job card, trimmed and upper-cased, equals
// the one asked for, with its order header. One job card may stand on several
// lines (colours, repeat orders); readers that need one line take this one.
//
// Columns of the row, line first (the sizes at positions 4 to 11):
//   id, sku, tran_no, color, xs, s, m, l, xl, xxl, xxxl, fs, xxxs, rate, tot_pc,
//   amt, track_code, po_date, then the header's tran_date, party_no,
//   party_date, party_exp, party_comp, party, party_id.
// No such line (or a line whose order header is missing), or a blank job
// card: nullopt.
std::optional<Row> first_order_line(const QString& job_card);
