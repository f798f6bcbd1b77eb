#pragma once
#include "core/data/db.h"

#include <QString>

// The fabric stock summary: for every fabric of the item master, the opening
// stock, the quantity received from suppliers and the quantity sent out
// (fabric issue challans, dyeing and printing job orders, cutting issues),
// summed over every line whose item is the fabric's name (trimmed, any letter
// case) with no date bound, and the balance. Two fabrics of one name both get
// the sums of that name.
//
// One grouped query: nothing is written, so two workstations showing the
// summary at once never mix their figures.
//
// Columns, as the summary table store_regi holds them: id (the fabric's),
// name, code, hname (the fabric's group, trimmed), description, open, pur,
// dept_in, dept_out, job_in, job_out, balance = open + pur + dept_in -
// dept_out - job_out + job_in. dept_in, dept_out and job_in have no source
// and are 0.

// The fabrics with a non-empty name and any figure not zero, narrowed to one
// item and/or one group when given (compared trimmed, any letter case),
// ordered by group, then name.
Rows fabric_stock_summary(const QString& item = {}, const QString& group = {});
