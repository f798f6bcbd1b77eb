#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"

#include <QList>

class Field;
class Grid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeRow;

// "Buyer Order Distribution Sheet": how the pieces ordered for a job card go
// out, per despatch location of the order's buyer, buyer order and date. Show
// reads the job card's order and lists its despatch lines with the balance
// still to distribute per size; Add refuses a line above that balance or above
// what its buyer order has left (both checked against the database under a
// lock on the job card); the P key prints the despatch of a row.
class po_dist : public Screen {
    Q_OBJECT
public:
    po_dist();

    bool load() override;
    void activate() override;

    // The server-wide lock taken while a line of the job card is checked and added.
    static QString lock_name(const QString& job_card);

    // Shown, never read back: the title, the job card's ordered pieces and
    // balance per size (XS .. FS, then their sum), the entry row and the
    // despatch lines.
    QLabel* title;
    QPushButton* show_button;
    QList<QLineEdit*> ordered_figures;  // ord_0 .. ord_8, read-only
    QFrame* style_frame;
    SizeRow* sizes;  // s1_0 .. s1_7, total in tqty
    QPushButton* add_button;
    Grid* lines_grid;
    QFrame* balance_frame;
    QLabel* balance_label;
    QList<QLineEdit*> balance_figures;  // b1_0 .. b1_8, read-only
    QPushButton* exit_button;

private:
    QWidget* build_top_panel();
    QWidget* build_entry_row();
    QWidget* build_balance_panel();
    void hide_entry();
    void clear_shown();

    bool fill_job_cards();
    void show_order();
    bool fill_locations();
    void fill_distribution_lines();
    void show_balance();
    void fill_buyer_orders();
    void add_line();
    void delete_line(int row);
    void print_line(int row);

    QString shown_job_;   // the job card of the last Show
    Field* job_card_ = nullptr;
    Field* buyer_ = nullptr;     // shows the job card's buyer
    Field* location_ = nullptr;  // the despatch locations of the order's buyer
    Field* po_no_ = nullptr;     // the buyer orders (PO numbers) of the job card
    Field* date_ = nullptr;
    Field* remark_ = nullptr;
    int buyer_id_ = 0;    // the order's buyer

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
