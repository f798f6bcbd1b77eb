#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"

class Grid;
class ItemCombo;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Pending Reports": what was ordered against what came in, for one kind of
// order (fabric, accessories, printing or dyeing). The opener hands over the
// title (title_label), the order tables (txt_master, txt_detail) and the receipt
// tables (g_pending_rec_master, g_pending_rec_detail); the screen takes all
// four when an opener shows it and keeps to them, refusing any table that is
// not the matching member of the order and receipt family.
//
// An opener's showing fills the job card, party, item and sort lists (once,
// and again when the job card handed over in g_track_code changes); with a
// job card handed over the list holds only that job card and the report is
// shown at once. Coming back from another window changes nothing. Show lists the matching order lines in g and the
// matching receipt lines in G2, with the issued and received totals and their
// balance. Read-only.
class pend_regi : public Screen {
    Q_OBJECT
public:
    pend_regi();

    void activate() override;

    QLabel* title_label;  // the title
    QLineEdit* txt_master;
    QLineEdit* txt_detail;

    QLabel* job_card_label;
    ItemCombo* cmb_job;
    QLabel* party_label;
    ItemCombo* cmb_party;
    QLabel* item_label;
    ItemCombo* item_list;
    QLabel* sort_label;
    QComboBox* sort_type;
    QPushButton* show_button;
    QPushButton* exit_button;

    QFrame* chg_frame;
    Grid* g;
    QPushButton* export_orders_button;  // of g
    Grid* G2;
    QPushButton* export_receipts_button;  // of G2
    QLabel* issued_label;
    QLabel* tissue;
    QLabel* received_label;
    QLabel* trec;
    QLabel* balance_label;
    QLabel* tbal;

private:
    void take_tables();
    void fill_lists();
    void show_report();
    void setup_pending_grids();
    void fill_pending_orders();
    void fill_pending_receipts();

    // The lists were filled, for this job card handed over (empty: none).
    bool lists_filled_ = false;
    QString lists_job_card_;
    QString order_header_;
    QString order_lines_;
    QString receipt_header_;
    QString receipt_lines_;
    // The quantities issued and received in the lists, per unit.
    QList<UnitSum> issued_;
    QList<UnitSum> received_;
};

// The order dashboard's drill-down into the pending report of its "Dye" or
// "Print" column: hands over the report's title and tables for that column and
// the job card (g_drilldown true, g_track_code), then shows the report, which
// lists that job card at once. Returns the screen, or nullptr for another
// column or when it could not open.
Screen* open_pending_report_for_job_card(const QString& dashboard_column, const QString& track_code);
