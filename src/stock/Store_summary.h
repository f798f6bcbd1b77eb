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

    QLabel* Label1;           // title "Stock Summary"
    QLabel* Label2;           // "PRODUCT"
    ItemCombo* Combo1;        // "< All Items > ", then the fabric names
    QLabel* Label3;           // "Category"
    ItemCombo* cmb_categ;     // "< All Category> ", then the fabric groups
    QLabel* Label4;           // "As on Date"
    QLineEdit* gdate1;
    QLineEdit* gdate2;
    QPushButton* Command1;    // "&Show"
    QPushButton* Command3;    // "E&xit"
    QGroupBox* chg_frame;
    Grid* g;
    QPushButton* cmd_excel;   // "Export to Excel"

private:
    void setup_summary_grid();
    void show_summary();
};
