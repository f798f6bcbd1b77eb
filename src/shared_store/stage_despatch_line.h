#pragma once
#include <QString>

// Stages one despatch instruction (a po_distribution row, by id) into this
// connection's `bill` for its print: one row with the job card, the style name,
// the pieces per size and their total, the buyer's PO number and the despatch
// date, then the block of the company `company_code`, the despatch location's party block (its
// `buyer` row) and the style details, and the title "Order Despatch
// Instructions". Returns the rows staged: 0 when the line no longer exists
// (`bill` is then left empty and no block is stamped).
int stage_despatch_line(const QString& company_code, int distribution_id);
