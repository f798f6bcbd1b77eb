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

    QLabel* title_band;
    QLabel* party_label;
    ItemCombo* cmb_party;
    QLabel* sort_label;
    QComboBox* stk_sort;
    QPushButton* show_button;
    QPushButton* exit_button;
    QFrame* chg_frame;
    Grid* g;
    QLineEdit* txt_master;
    QLineEdit* txt_detail;

private:
    void show_lines();
};
