#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"

#include <QStringList>

class BommArticleCodes;
class BommSizePlan;
class Grid;
class ItemCombo;
class JobCardPicker;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "SKU BILL OF MATERIAL": the fabric and trim lines of a job card with their
// consumption per piece, rate and amount, the job card's cost roll-up, its
// ordered pieces, size plans and article codes, and its print.
//
// The style and job card lists are parallel (entry i of both is one style
// row) and kept on the same entry. The grids show the job card chosen at the
// last show_bom (the shown job card); the roll-up is stored on its lines.
class bomm : public Screen {
    Q_OBJECT
public:
    bomm();

    bool load() override;

    // Job card choice
    QFrame* main_frame;
    QFrame* Frame1;
    QLabel* Label11;
    ItemCombo* cmb_job;
    QLabel* Label1;
    ItemCombo* cmb_style;
    QPushButton* Command4;  // "&Show"

    // Fabric lines
    QLabel* Label2;
    ItemCombo* cmb_grey;
    QLabel* Label4;
    QLineEdit* qty1;
    QLabel* Label7;
    QLineEdit* frate;
    QLabel* Label9;
    QLineEdit* famt;
    QPushButton* Command1;  // "&Add"
    Grid* g1;
    QLabel* gunit;

    // Trim lines
    QLabel* Label3;
    ItemCombo* cmb_acc;
    QLabel* Label5;
    QLineEdit* qty2;
    QLabel* Label8;
    QLineEdit* trate;
    QLabel* Label10;
    QLineEdit* tamt;
    QPushButton* Command3;  // "&Add"
    Grid* g2;
    QLabel* tunit;

    // Ordered pieces of the job card
    QLabel* Label13;
    Grid* ogrid;

    // Cost roll-up
    QFrame* Shape1;
    QLabel* Label12;
    QLabel* prod_cost;
    QLabel* Label18;
    QLineEdit* rp;
    QLabel* Label17;
    QLabel* Rej;
    QLabel* Label20;
    QLineEdit* op;
    QLabel* Label25;
    QLabel* overhead;
    QLabel* Label22;
    QLineEdit* mp;
    QLabel* Label26;
    QLabel* margin;
    QLabel* Label24;
    QLabel* total_cost;

    BommSizePlan* size_plan;
    BommArticleCodes* article_codes;

    QPushButton* Command7;  // "            &Print   "
    QPushButton* Command2;  // "   E&xit"

private:
    // What differs between the fabric and the trim half of the screen.
    struct LineKind {
        ItemCombo* items;
        QLineEdit* qty;
        QLineEdit* rate;
        QLineEdit* amt;
        Grid* grid;
        QLabel* unit;
        QStringList* units;      // unit of each entry of `items`
        QString item_column;     // grey / trim
        QString qty_column;      // grey_qty / trim_qty
        QString rate_column;     // frate / trate
        QString amt_column;      // famt / tamt
    };
    LineKind fabric_kind();
    LineKind trim_kind();

    QWidget* line_entry_row(const LineKind& kind, QLabel* qty_label, QLabel* rate_label, QLabel* amt_label,
                            QPushButton* add);
    QWidget* build_cost_panel();

    bool fill_job_cards();
    bool fill_items(const QString& table, const LineKind& kind);
    void show_unit(const LineKind& kind);

    void show_bom();
    Decimal show_lines(const LineKind& kind);
    void show_order_panel();
    void load_cost_percentages();
    void roll_up_costs(QLineEdit* edited = nullptr);

    void compute_line_amounts();
    void add_line(const LineKind& kind);
    void delete_line(Grid* grid, int row);

    void save_size_plan();
    void save_article_codes();
    void print();

    JobCardPicker* job_cards_;
    QStringList grey_units_;
    QStringList acc_units_;
    QString shown_job_;
    struct Percentages {
        Decimal rejection, overhead, margin;
    };
    // The last valid percentages, and those from before the typing in the
    // box being edited began: what stays stored while a box is refused.
    Percentages last_valid_, kept_;
    QLineEdit* edited_box_ = nullptr;
};
