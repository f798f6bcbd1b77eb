#pragma once
#include "core/data/db.h"

#include <QString>

// The reads of the job card summary: one job card's road from the buyer
// order to the goods received note. Every read compares the job card trimmed
// and upper-cased, so all spellings of it count in one row. The figure rows
// name their sizes as the stage tables do: xs, s, m, l, xl, xxl, xxxl, fs and
// tot_pc. Reads only.

// Whether a style has this job card (a style line with a job card).
bool job_card_known(const QString& job_card);

// The job card's order lines, by line: kind ("Buyer Po", the buyer PO number
// and the colour, blanks left out) and the figures of the line.
Rows summary_order_lines(const QString& job_card);

// The receives of the job card in a stage, summed: one row (or none), or with
// `per_job_type` one row per job type (kind, trimmed and upper-cased, by
// kind). `rej` keeps the good (0) or rejected (1) receives only; -1 both.
Rows summary_received(const QString& stage, const QString& job_card, int rej, bool per_job_type = false);

// The pieces packed in cartons (each packing line's sizes times its cartons),
// summed: one row, or none without packing lines.
Rows summary_packed(const QString& job_card);

// The invoice lines, one size each, summed per size: size_name (trimmed and
// upper-cased), invoiced (tot_pc) and accepted on the goods received note (xxxs).
Rows summary_invoiced_per_size(const QString& job_card);
