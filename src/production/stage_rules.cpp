/*
 * Decides what a stage allows from its key (the first one or two letters of the trimmed,
 * upper-cased name) or from its row in the stage list, and does the arithmetic on a stage's nine
 * figures. Only is_job_stage and challan_title look up the stage's row; the rest works on the name
 * or the figures alone.
 */
#include "production/stage_rules.h"

#include "shared_store/production_stages.h"

QString stage_key(const QString& stage)
{
    return stage.trimmed().toUpper();
}

static bool receive_only(const QString& stage)
{
    const QString key = stage_key(stage);
    // A checking stage starts with "C" but not "CU", so it still offers issues and limits
    // receives.
    return key.startsWith("CU") || key.startsWith("EM");
}

bool stage_offers_issue(const QString& stage) { return !receive_only(stage); }
bool stage_limits_receive(const QString& stage) { return !receive_only(stage); }
bool is_job_stage(const QString& stage)
{
    const ProductionStage* s = production_stage(stage);
    return s && s->job_types;
}
bool shows_cutting_cloth(const QString& stage) { return stage_key(stage).startsWith("C"); }
bool shows_embroidery_cloth(const QString& stage) { return stage_key(stage).startsWith("EM"); }

bool shows_balance_panel(const QString& stage)
{
    return !shows_cutting_cloth(stage) && !shows_embroidery_cloth(stage);
}

QList<QString> stage_modes(const QString& stage)
{
    if (stage_offers_issue(stage))
        return {"Issue", "Receive"};
    return {"Receive"};
}

void add_figures(StageFigures& into, const StageFigures& row)
{
    for (size_t k = 0; k < into.size(); ++k)
        into[k] += row[k];
}

StageFigures balance_of(const StageFigures& issued, const StageFigures& received)
{
    StageFigures b{};
    for (size_t k = 0; k < b.size(); ++k)
        b[k] = issued[k] - received[k];
    return b;
}

int first_size_over_balance(const QList<Decimal>& sizes, const StageFigures& balance)
{
    // Only the eight sizes are compared, and a shorter list checks only the sizes it has. For
    // example, sizes {0, 5} against a balance of XS 0 and S 4 give 1.
    for (int k = 0; k < 8 && k < sizes.size(); ++k)
        if (sizes[k] > balance[k])
            return k;
    return -1;
}

PendingFigures pending_figures(const StageFigures& delivered, const StageFigures& issued_here)
{
    PendingFigures p;
    p.delivered = delivered;
    for (size_t k = 0; k < p.delivered.size(); ++k) {
        // Nothing clamps the result: with more issued here than delivered, pending is negative.
        p.pending[k] = p.delivered[k] - issued_here[k];
    }
    return p;
}

QString expected_pieces_text(const Decimal& issued_qty, const Decimal& consumption_per_piece)
{
    if (consumption_per_piece <= Decimal(0))
        return {};
    // For example, 25 over 2 is 12.5, which rounds half to even to 12. 1 over 3 rounds to 0 and
    // gives empty text.
    const Decimal pieces = issued_qty.divided(consumption_per_piece, 0, Rounding::HalfToEven);
    if (pieces.is_zero())
        return {};
    return pieces.text();
}

QString challan_title(const QString& stage, bool receive)
{
    const QString key = stage_key(stage);
    QString chosen;
    if (key.startsWith("C"))
        chosen = receive ? "Cutting Receive Confirmation " : "Cutting Work Order ";
    if (key.startsWith("S"))
        chosen = receive ? "Stiching Receive Confirmation " : "Stiching Work Order & Challan";
    if (key.startsWith("J"))
        chosen = receive ? "Job Work Receive Confirmation " : "Job Work Order & Challan";
    // This test comes last, so a stage flagged with checking challans takes these titles even when
    // its name starts with "C", "S" or "J".
    if (const ProductionStage* s = production_stage(stage); s && s->checking_challans)
        chosen = receive ? "Checking Challan Receive Confirmation " : "Checking Challan(In House)";
    return chosen;
}
