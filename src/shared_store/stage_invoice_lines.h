#pragma once
#include <QString>

// Stages a GST tax invoice into this connection's `bill`: one row per line of
// invoice `invoice_no`, in line id order, with the invoice number and date of
// its header and the line's style, job card, description (item), size, pieces
// (qty) with the unit PCS, colour, rate, amount and tax columns as stored and
// its buyer PO number (party_po_no). Each line is staged
// once, with the invoice's (first) header row. Then the company block
// (of `company_code`), the bill-to party block of the header's party_id (from
// `buyer`) and the style details with the product code are stamped on every row.
// An invoice without lines stages nothing and stamps nothing. Returns the rows
// staged. Does not empty `bill` first.
int stage_invoice_lines(const QString& company_code, int invoice_no);
