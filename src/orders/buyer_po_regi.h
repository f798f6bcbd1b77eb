#pragma once
#include "core/app/screen.h"

class Grid;
class ItemCombo;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Inventory Register" of buyer orders: one row per order line with the date,
// number and buyer of its order, for every main buyer or one, sorted by order
// number, order date or job card. The opener sets the title and the two table
// names. Read-only: nothing is opened, deleted or exported from here.
class buyer_po_regi : public Screen {
    Q_OBJECT
public:
    buyer_po_regi();

    bool load() override;

    QLabel* Label1;
    QLabel* Label7;
    ItemCombo* cmb_party;
    QLabel* Label3;
    QComboBox* stk_sort;
    QPushButton* Command1;  // "&Show"
    QPushButton* Command3;  // "E&xit"
    QFrame* chg_frame;
    Grid* g;
    QLineEdit* txt_master;
    QLineEdit* txt_detail;

private:
    void show_lines();
};
