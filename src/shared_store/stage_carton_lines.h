#pragma once
#include <QString>

// Stages a packing list into this connection's `bill`: one row per carton of
// every line that has pieces (tot_pc above 0), lines in id order and, within a
// line, carton numbers st_no, st_no + 1, ... fin_no. A line with st_no and
// fin_no both 0 (a single carton whose label is no number, such as "A5")
// gives one row carrying the line's own carton label; a line whose fin_no is
// below its st_no gives none. Each row carries the line's
// sizes, pieces, weights and style, the header's shipping data (the header's
// carton size, not the line's) and carton_no = that row's carton number.
// Then the company block (of `company_code`), the bill-to party block of the
// header's party_id and the style details are stamped on every row.
//
// `header_table` and `line_table` are the program's own names ("pack_master",
// "pack_det"). A number without a header and lines with pieces stages nothing
// and stamps nothing. Returns the rows staged. Does not empty `bill` first.
int stage_carton_lines(const QString& company_code, int tran_no, const QString& header_table, const QString& line_table);
