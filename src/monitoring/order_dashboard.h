#pragma once
#include "core/app/screen.h"

#include <memory>
#include <optional>

class Field;
class Grid;
class OrderStatus;
class QLabel;
class QPushButton;
class RowSet;

// "Order Dashboard": the order lines of one buyer, narrowed by its PO, a job
// card and the month of the order's completion date, one grid row per line
// with its sizes and total and then how far each stage of the order has got
// (order_status_store.h). A double click on a stage cell opens that stage's screen
// for the row's job card (dashboard_drilldown.h).
//
// The buyer list opens with no buyer chosen. A buyer changed refills the PO
// list, a PO changed the job card list; "&View" fills the grid afresh; Exit
// (or the window's close box) clears the job card handed over by the
// drill-down.
class order_dashboard : public Screen {
    Q_OBJECT
public:
    order_dashboard();

    bool load() override;

    // View: rebuilds the grid from the filters.
    void fill_dashboard();

    QLabel* title_band;
    QPushButton* view_button;  // "&View"
    Grid* lines_grid;
    QPushButton* export_button;
    QPushButton* exit_button;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill_orders();
    void fill_job_cards();
    void clear_job_cards();
    // The buyer, and the buyer with the PO chosen, as the lists were filled for.
    QString buyer_key() const;
    QString job_cards_key() const;
    // The PO number chosen in its list; none for "<All Orders>" or no entry.
    std::optional<QString> chosen_po() const;
    // The month the Completion Month box names: 1 to 12, 0 for "<-Any->".
    int month_chosen() const;
    void lay_out_grid(int rows);
    void back_to_buyer();
    void drill_down(int row, int column);

    Field* buyer_ = nullptr;
    Field* order_ = nullptr;     // the buyer's PO
    Field* job_card_ = nullptr;
    Field* status_ = nullptr;    // "Pending", "Completed", "All"
    Field* month_ = nullptr;     // "<-Any->", then January .. December
    Field* year_ = nullptr;
    // The lines the grid shows (grid row r is line r - 1) and their stages.
    std::shared_ptr<const RowSet> shown_lines_;
    std::shared_ptr<const OrderStatus> shown_status_;

    bool returning_to_buyer_ = false;
    QString orders_of_;     // the buyer the PO list holds the orders of
    QString job_cards_of_;  // the buyer and PO the job card list holds the job cards of
};
