#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"
#include "procurement/pend_regi_store.h"

#include <optional>

class Field;
class Grid;
class QLabel;
class RegisterScreen;

// "Pending Reports": what was ordered against what came in, for one kind of
// order (fabric, accessories, printing or dyeing). The opener's set names the
// title (shown in the band Label1), the order tables (master_table,
// detail_table) and the receipt tables (pending_rec_master,
// pending_rec_detail); the screen takes all four when an opener shows it
// and keeps to them, refusing any table that is not the matching member of
// the order and receipt family.
//
// An opener's showing fills the job card, party, item and sort lists (once,
// and again when the job card handed over in g_track_code changes); with a
// job card handed over the list holds only that job card and the report is
// shown at once. Coming back from another window changes nothing. Show lists
// the matching order lines in the grid g and the matching receipt lines in
// G2, with the issued and received totals and their balance. Read-only.
class pend_regi : public Screen {
    Q_OBJECT
public:
    pend_regi();

    void activate() override;

    RegisterScreen* view() const { return view_; }

private:
    void take_tables();
    void fill_lists();
    void show_report();
    // Lists one side's lines in its grid with their totals per unit, and
    // writes those totals; returns them.
    QList<UnitSum> show_side(PendingSide side, Grid* grid, const PendingChoice& choice, QLabel* total);

    RegisterScreen* view_;
    Field* job_card_;
    Field* party_;
    Field* item_;
    Field* sort_;
    Grid* receipts_grid_;
    QLabel* issued_total_;
    QLabel* received_total_;
    QLabel* balance_total_;

    // The lists were filled, for this job card handed over (empty: none).
    bool lists_filled_ = false;
    QString lists_job_card_;
    std::optional<PendingTables> tables_;
};

// The order dashboard's drill-down into the pending report of its "Dye" or
// "Print" column: hands over the report's title and tables for that column and
// the job card (g_drilldown true, g_track_code), then shows the report, which
// lists that job card at once. Returns the screen, or nullptr for another
// column or when it could not open.
Screen* open_pending_report_for_job_card(const QString& dashboard_column, const QString& track_code);
