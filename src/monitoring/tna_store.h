#pragma once
#include "core/data/db.h"

#include <QDate>

// The reads of the TNA monitor. Reads only.

// The time-and-action steps of a buyer in their sequence: id, name, duration.
Rows tna_steps(int buyer_id);

// Every order line of the buyer at which one of its steps falls due on one of
// `days` days from `today` (today included): step_id, track_code, po_date,
// day (0 = today: the line's order date plus the step's duration) and status,
// the status of the newest quality document (highest id) of the step's
// document group and the line's job card, both compared trimmed and
// upper-cased, or "N/A" when there is none or the step names no group. Per
// step only the lines whose order date lies in the step's window are read,
// along the lines' index by date; a job card counts once per order, on its
// first line. In order of day, then line.
Rows tna_due_lines(int buyer_id, const QDate& today, int days);
