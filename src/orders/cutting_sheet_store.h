#pragma once
#include "core/data/db.h"

#include <QString>

// The reads of the cutting issue sheet: what one job card's orders, size plan
// and bill of material hold. Job cards compare trimmed and upper-cased.
// Nothing here tells the user anything.

// The orders the job card stands on: tran_no, party_date, party_comp, by number.
Rows sheet_orders(const QString& job_card);

// The job card's order lines: tran_no, po (the order's PO number, blank
// without a header), color and the sizes (sizes.h), in entry order.
Rows sheet_order_lines(const QString& job_card);

// The job card's size plan: bomm_seq (its kind), the sizes and tot, by kind
// and then entry.
Rows sheet_size_plan(const QString& job_card);

// The bill of material lines meant for issue (not those kept only for
// costing): grey, grey_qty, trim, trim_qty, uom, in entry order.
Rows sheet_bom_lines(const QString& job_card);

// The stored picture name of the job card's style; empty for none.
QString sheet_picture_name(const QString& job_card);
