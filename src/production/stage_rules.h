#pragma once
#include "core/data/decimal.h"

#include <QList>
#include <QString>
#include <array>

// What a production stage allows and the arithmetic of its figures. No screen
// and no database here.
//
// A stage is named by its table (the rows of shared_store/production_stages.h).
// The rules look at the name trimmed and upper-cased: its first letter, its
// first two letters, or the stage's row.

// Nine figures of a job card in a stage: XS, S, M, L, XL, XXL, XXXL, FS and
// the total, every digit as stored.
using StageFigures = std::array<Decimal, 9>;
inline constexpr int FIGURE_TOTAL = 8;

// The stage name as the rules compare it: trimmed and upper-cased.
QString stage_key(const QString& stage);

// Cutting ("CU") and embroidery ("EM") only receive: nothing is issued there,
// and a receive there is never held against the balance.
bool stage_offers_issue(const QString& stage);
bool stage_limits_receive(const QString& stage);
// Job work (the stage whose rows carry a job type): the lists are per job type.
bool is_job_stage(const QString& stage);
// Stages beginning with "C" (cutting, checking) show the cloth issued to cutting;
// stages beginning with "EM" the cloth issued to embroidery.
bool shows_cutting_cloth(const QString& stage);
bool shows_embroidery_cloth(const QString& stage);
// The balance panel is shown in every stage but those two kinds.
bool shows_balance_panel(const QString& stage);
// The mode entries the entry panel offers: "Issue" (where issues are made), then "Receive".
QList<QString> stage_modes(const QString& stage);

// The sum of nine figures per row; rows hold figures XS..FS and the total.
void add_figures(StageFigures& into, const StageFigures& row);
// Issued less received, figure by figure.
StageFigures balance_of(const StageFigures& issued, const StageFigures& received);

// The first size (0 = XS .. 7 = FS) whose entered pieces are above the balance
// of that size, or -1 when none is. Equal passes; the total is not compared.
int first_size_over_balance(const QList<Decimal>& sizes, const StageFigures& balance);

// The previous stage's rows of the issue grid: what the previous stage
// delivered (what it received back from its workers) and what of it is still
// to be issued here (delivered less issued here).
struct PendingFigures {
    StageFigures delivered{};
    StageFigures pending{};
};
PendingFigures pending_figures(const StageFigures& delivered, const StageFigures& issued_here);

// Pieces the issued cloth should give: issued quantity over consumption per
// piece, worked out exactly and rounded to a whole number (halves to even);
// empty when the consumption is not positive or the pieces round to 0.
QString expected_pieces_text(const Decimal& issued_qty, const Decimal& consumption_per_piece);

// Title of a challan printed from a stage row. The four tests run in order and
// the last one that matches gives the title: stage beginning with "C" cutting,
// "S" stitching, "J" job work, the in-house checking stage checking. Empty
// when none matches.
QString challan_title(const QString& stage, bool receive);
