#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"

#include <QString>

class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Inventory Register": one register for every document kept as a header table
// and a line table (orders, receipts, opening stock, material issues, packing
// lists, invoices). The opener names the two tables (txt_master, txt_detail)
// and the title (title_label); the screen lists that pair's documents by party and
// job card in one of five orders, exports the list, and deletes a whole
// document (header and lines) with the Delete key behind the register delete
// password of connection.ini.
class inven_regi : public Screen {
    Q_OBJECT
public:
    inven_regi();

    bool load() override;
    void activate() override;

    QLabel* title_label;  // set by the opener
    QLabel* party_caption;
    ItemCombo* cmb_party;
    QLabel* job_card_caption;
    ItemCombo* cmb_job;
    QLabel* sort_caption;
    ItemCombo* stk_sort;
    QPushButton* show_button;
    QPushButton* exit_button;
    QFrame* chg_frame;
    Grid* g;
    QPushButton* export_button;
    QLineEdit* txt_master;
    QLineEdit* txt_detail;

    // The "&Show" button: lists the documents of the two tables as chosen.
    void show_register();

private:
    enum class Kind { Order, Line, Invoice, Packing };

    void fill_job_list();
    void fill_party_list();
    // Empties the grid to the kind's captions and widths; returns those columns.
    QList<GridColumn> setup_register_grid(Kind kind, const QString& header);
    void delete_register_document(int row);

    // The tables of the last Show: Delete works on these.
    QString shown_header_;
    QString shown_lines_;
};

// The order dashboard's drill-down into the register: the "Despatch" column
// opens the packing list register and the "Inv" column the invoice register,
// both listing job card `track_code` at once. Sets the drill-down flag, the job
// card and the goods received note flag (false) first, then the title and the
// two tables, and shows the register. nullptr for another column.
Screen* open_register_for_job_card(const QString& dashboard_column, const QString& track_code);
