#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"
#include "production/stage_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the production stage screens: reading a job card's
// issue and receive rows, its balance row, saving an entry, the stage
// register's rows, the cloth issued for a job card and the lists the
// screens offer.
//
// Several shop-floor workstations issue and receive the same job card at once.
// Every write of a job card in a stage (an entry, the balance row) runs in one
// transaction under a server-wide lock on that stage and job card
// (StageGuard), so the balance row is always exactly one row and a receive is
// checked against the rows as they stand at that moment.

// The nine stage tables, as the schema spells them.
const QStringList& stage_tables();
// The table of a stage named in any letter case; a DbError for a name that is
// not a stage table, so only a stage table can reach a statement through here.
QString stage_table(const QString& stage);

// Name of the server-wide lock of one job card in one stage of this database.
QString stage_lock_name(const QString& stage, const QString& job_card);

// The lock of a stage and job card and a transaction, for one action. The
// transaction rolls back unless committed; the lock is let go afterwards.
class StageGuard {
public:
    StageGuard(const QString& stage, const QString& job_card);
    void commit() { transaction_.commit(); }

private:
    NamedLock lock_;
    Transaction transaction_;
};

// The issue ('I') or receive ('R') rows of a job card (compared trimmed and
// upper-cased) in id order; in the job stage only those of the job type.
Rows stage_rows(const QString& stage, const QString& job_card, QChar mode, const QString& job_type = {});

// XS..FS and tot_pc of a row, by name.
StageFigures row_figures(const Row& row);

// What a stage delivered onward of a job card: the sum of its receive rows
// received OK, of every job type (rejected pieces stay in the stage that
// rejected them); nullopt when it has no receive row.
std::optional<StageFigures> received_in(const QString& stage, const QString& job_card);

// Issued less received of a job card as the rows stand now (in the job stage,
// of the job type), every digit as stored.
StageFigures live_balance(const QString& stage, const QString& job_card, const QString& job_type = {});

// What the balance row of a job card records besides its figures.
struct BalanceRow {
    QString stage;
    QString job_card;    // as the screen holds it
    QString date;        // the date box text
    QString party;       // the worker box text
    int party_id = 0;    // the selected worker's id; 0 when none is selected
    QString job_type;    // job stage only
    int job_type_id = 0;
};

// Replaces the job card's balance rows in the stage (of every job type) by one
// row of issued less received; returns those nine figures, every digit kept.
StageFigures write_balance_row(const BalanceRow& row, const StageFigures& issued, const StageFigures& received);
// The same for the issue and receive rows listed: their figure columns summed.
StageFigures write_balance_row(const BalanceRow& row, const Rows& issues, const Rows& receives);

// One issue or receive of pieces to or from a job worker.
struct StageEntry {
    QString stage;
    QString job_card;
    QChar mode;              // 'I' or 'R'
    QString job_type;        // job stage only
    QVariant job_type_id = 0;  // its id, or the entry chosen (chosen_entry.h)
    // Every other column of the row: what the entry panel's boxes store
    // (challan_no, date, party, the sizes xs .. fs exactly as typed, rate,
    // amt, remark) and the figures that are no box (party_id, tot_pc, rej).
    Columns columns;
};

enum class EntryResult { Saved, OverBalance };

// Inserts the entry. A receive in a stage that limits receives is checked
// again against the job card's balance as the rows stand now, under the lock:
// a size (its column among the entry's) above it gives OverBalance and
// nothing is written.
EntryResult save_stage_entry(const StageEntry& entry);

// What the delete of a stage row did: deleted, or refused because the
// receives of its job card hold pieces of the issue (`held`, the words for
// the user), or nothing when the stage has no such row.
struct StageRowDelete {
    bool deleted = false;
    QString held;
};

// Deletes one issue or receive row by id, under the job card's lock and in
// one transaction. In a stage whose receives are held to what was issued, an
// issue row is not deleted while its job card's receives would then hold more
// of one of its sizes than the issues left:
//   "Size M of Job Card JC1 is held by later documents: 120 received; without
//    this issue 100 would be issued. Nothing is deleted."
StageRowDelete delete_stage_row(const QString& stage, qlonglong id);

// A receive row of a stage as it is now, for its bill details' update to
// compare with (row_stamp.h); empty when there is no such row.
RowStamp stage_row_stamp(const QString& stage, qlonglong id);

// Writes the job worker's bill details (bill_no, the bill number and date)
// on one receive row; false when the stage has no receive row of that id.
// Refused when another workstation changed the row since `loaded` was
// stamped (RecordChanged, nothing written).
bool set_bill_details(const QString& stage, qlonglong id, const Columns& bill, const RowStamp& loaded = {});

// The style of a job card (compared trimmed and upper-cased): name, color and
// detail; none when no style has that job card.
std::optional<Row> job_card_style(const QString& job_card);

// The job types (id, name) by name; `as_written` keeps the names as stored,
// else they are read trimmed and upper-cased (as the stage rows take them).
Rows job_types(bool as_written);

// What the stage register lists: issued only, received only or both (never
// the balance rows), optionally of one job worker and one job card, and in
// the job stage of one job type.
struct StageRegisterFilter {
    QString stage;
    std::optional<QChar> mode;        // 'I' or 'R'; none: both
    std::optional<int> party_id;      // none: every job worker
    std::optional<QString> job_card;  // none: every job card
    QString job_type;                 // job stage only
};

// The register's rows (id, track_code, date, party, mode, the sizes XS..FS,
// tot_pc, remark, challan_no, bill_no) in date order, rows of one date in the
// order they were entered. Each list is read along an index already in that
// order, so the server sorts none of the stage's rows; kept as the server
// sends them.
RowSet register_rows(const StageRegisterFilter& filter);

// The cloth issued for a job card to cutting (cut_iss_master/cut_iss_det) or
// to embroidery (emb_iss_master/emb_iss_det), by line: id, tran_no,
// tran_date, item, qty, unit and, from the job card's bill of material, the
// first fabric line of that item (bom_id, 0 when none, and grey_qty, its
// consumption per piece).
Rows cloth_issue_lines(const QString& job_card, bool embroidery);
