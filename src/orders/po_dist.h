#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"

#include <QList>
#include <QStringList>

class Field;
class Grid;
class ItemCombo;
class DateBox;
class QComboBox;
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

    QLabel* toplabel;
    ItemCombo* cmb_Style;
    QPushButton* show_button;
    QComboBox* order_buyer;
    QList<QLineEdit*> ord;  // ord_0 .. ord_7 the ordered pieces, ord_8 their sum

    QFrame* style_frame;
    ItemCombo* location_list;  // the despatch locations of the order's buyer
    SizeRow* s1;            // s1_0 .. s1_7, total in tqty
    QLineEdit* tqty;
    ItemCombo* txt_pono;   // the buyer orders (PO numbers) of the job card
    DateBox* tdate;
    QLineEdit* txt_remark;
    QPushButton* add_button;

    Grid* g;
    QFrame* bframe;
    QLabel* balance_label;
    QList<QLineEdit*> b1;   // b1_0 .. b1_7 the balance, b1_8 its sum
    QPushButton* exit_button;

    // Shortcuts to the boxes the tests and the opener read most.
    QLineEdit* ord_8 = nullptr;
    QLineEdit* b1_0 = nullptr;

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
    QList<Field*> size_fields_;  // the boxes of s1, XS first
    Field* date_ = nullptr;
    int buyer_id_ = 0;    // the order's buyer
    QStringList location_names_;
    QStringList location_codes_;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
