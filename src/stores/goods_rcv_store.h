#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/row_stamp.h"

#include <QString>
#include <QVariant>
#include <optional>

// The statements of the goods receipt screen. `lines` is a line table of the
// order and receipt family (grey_po_det, trim_po_det, grey_rec_det, ...), as
// the screen's mode names it; the whitelist (table_name) refuses any other.

// The job cards (track_code) of the order lines of `lines` that carry
// `supplier` and stand under a numbered order, repeated ones included, in
// job card order: those whose job card begins with `typed`, then those that
// contain it without beginning with it, at most `limit` in all. `typed` is
// the text as the user typed it: trimmed, compared upper-cased, LIKE's
// wildcards in it matching themselves; an empty one lists the first job
// cards. Read along the table's (party_id, track_key) index, stopping at
// `limit`: never the supplier's whole year.
Rows supplier_job_cards(const QString& lines, int supplier, const QString& typed, int limit);

// The receipt line `id` of `lines` as the correction panel shows it: its
// remark and rate as stored; none when it is gone.
std::optional<Row> receipt_line(const QString& lines, int id);
// The receipt line `id` of `lines` as it is now, for its correction to
// compare with (row_stamp.h); empty when it is gone.
RowStamp receipt_line_stamp(const QString& lines, int id);

// What a correction of a receipt line wrote: the lines matched (0: the line
// is gone) and the amount stored with the new rate.
struct LineCorrection {
    int rows = 0;
    Decimal amount;
    RowStamp stored;  // the line as written, for a further correction to compare with
};

// Rewrites the remark, rate and bill details (kept in `color`) of the line
// `id` of `lines`; the amount follows the new rate, worked out exactly by the
// server from the stored quantity. `rate` is the exact decimal text. Refused
// when another workstation changed the line since `loaded` was stamped
// (RecordChanged, nothing written).
LineCorrection correct_receipt_line(const QString& lines, int id, const QString& remark, const QVariant& rate,
                                    const QString& bill, const RowStamp& loaded = {});

// The unit and width of the fabrics received under receipt `number` of
// `lines`, copied from the fabric master onto every bill of material line of
// those fabrics (names compared trimmed and upper-cased through the indexed
// keys). Returns the bill of material lines matched.
int refresh_bom_fabrics(const QString& lines, int number);
