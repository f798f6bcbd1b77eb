#pragma once
#include "core/app/screen.h"

class Grid;
class ItemCombo;
class QLabel;
class QLineEdit;
class QPushButton;

// "Order Dashboard": the order lines of one buyer, narrowed by its PO, a job
// card and the month of the order's completion date, one grid row per line
// with its sizes and total and then how far each stage of the order has got
// (order_status.h). A double click on a stage cell opens that stage's screen
// for the row's job card (dashboard_drilldown.h).
//
// Leaving the buyer box refills the PO list, leaving the PO box refills the
// job card list; "&View" fills the grid afresh; Exit (or the window's close
// box) clears the job card handed over by the drill-down.
class order_dashboard : public Screen {
    Q_OBJECT
public:
    order_dashboard();

    bool load() override;

    // View: rebuilds the grid from the filters.
    void fill_dashboard();

    QLabel* toplabel;
    ItemCombo* cmb_buyer;
    ItemCombo* cmb_order;
    ItemCombo* cmb_job;
    ItemCombo* cmb_status;   // "Pending", "Completed", "All"
    ItemCombo* cmb_month;    // "<-Any->", then January .. December
    QLineEdit* cyear;
    QPushButton* view_button;  // "&View"
    Grid* g;
    QPushButton* export_button;
    QPushButton* exit_button;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill_orders();
    void fill_job_cards();
    void lay_out_grid(int rows);
    void back_to_buyer();

    bool returning_to_buyer_ = false;
};
