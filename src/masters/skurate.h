#pragma once
#include "core/app/screen.h"

class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The piece rates of the styles: pick a style in the grid (double-click or
// Enter) and save its cutting, stitching, pressing and packing rates.
class skurate : public Screen {
    Q_OBJECT
public:
    skurate();
    bool load() override;

    void fill_rate_grid();
    void pick_style(int row);
    // Stores the four rates of the picked style.
    void update_style_rates();

    QFrame* main_frame;
    QFrame* entry_panel;
    QLineEdit* my_name;
    QLineEdit* desc;
    ItemCombo* cmb_buyer;
    ItemCombo* cmb_brand;
    ItemCombo* cmb_color;
    ItemCombo* cmb_categ;
    QLineEdit* track_code;
    QLineEdit* cut_rate;
    QLineEdit* st_Rate;
    QLineEdit* pr_rate;
    QLineEdit* pk_rate;
    QLabel* picture;
    QLabel* sort_label;
    ItemCombo* cmb_sort;
    QPushButton* save_button;
    QPushButton* exit_button;
    QPushButton* refresh_button;
    Grid* g;

private:
    void leave_picked_mode();

    int picked_id_ = 0;  // the style picked in the grid; 0 while none is
};
