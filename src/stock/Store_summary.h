#pragma once
#include "core/app/screen.h"

class Grid;
class ItemCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Stock Summary Finished Goods": the opening, received, sent-out and balance
// quantities of every fabric in one grid with a totals row, narrowed to one
// item or one fabric group. Every Show works the summary out afresh.
class Store_summary : public Screen {
    Q_OBJECT
public:
    Store_summary();
    bool load() override;

    QLabel* title_label;
    QLabel* item_caption;
    ItemCombo* item_list;     // "< All Items > ", then the fabric names
    QLabel* category_caption;
    ItemCombo* cmb_categ;     // "< All Category> ", then the fabric groups
    QLabel* date_caption;
    QLineEdit* gdate1;
    QLineEdit* gdate2;
    QPushButton* show_button;
    QPushButton* exit_button;
    QGroupBox* chg_frame;
    Grid* g;
    QPushButton* cmd_excel;   // "Export to Excel"

private:
    void setup_summary_grid();
    void clear_summary();
    void show_summary();
};
