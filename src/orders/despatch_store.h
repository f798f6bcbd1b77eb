#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "core/data/master_source.h"
#include "core/data/sizes.h"

#include <QList>
#include <QString>

#include <optional>

// The reads and the write of the buyer order distribution sheet: the despatch
// lines (po_distribution) of a job card, sent out of its buyer orders (po_det
// under po_master). Job cards and PO numbers compare trimmed and upper-cased.
// Nothing here tells the user anything.

// The server-wide lock taken while a despatch line of the job card is checked and added.
QString despatch_lock_name(const QString& job_card);

// The buyer orders the job card stands on: id (the order's first number) and
// po (its PO number, trimmed), one per PO number, the first order first; PO
// numbers left blank are left out.
Rows despatch_buyer_orders(const QString& job_card);

// The despatch locations of a buyer: id, name, loc_name, by name.
Rows despatch_locations(int buyer_id);
// The buyer master as the despatch party list shows those locations
// ("name ( loc_name ) "), so that Add reads the party chosen again by its id.
MasterSource despatch_location_source(int buyer_id);

// The job card's despatch lines: id, desp_date, party, loc_name, the sizes
// (sizes.h), tot_pc, remark, po_no, in entry order.
Rows despatch_lines(const QString& job_card);

// What a despatch line may still send per size: what is left of the job
// card's orders and, with a buyer order given, of that order too (the less
// of the two).
QList<Decimal> despatch_balance(const QString& job_card, const std::optional<QString>& po_no);

// A refused despatch line: what the user is told.
struct DespatchRefusal {
    QString text;
    QString title;
};

// Stores a despatch line of the job card under buyer order `po_no` (`line`:
// every column but track_code and po_no; `sizes` its pieces, XS first) with
// its copy of the order's PO date, under the job card's lock and in one
// transaction. The line is held by its buyer order's lines, then by all the
// job card's orders; a line beyond them is not stored and their refusal
// comes back.
std::optional<DespatchRefusal> add_despatch_line(const QString& job_card, const QString& po_no, Columns line,
                                                 const SizePieces& sizes);
