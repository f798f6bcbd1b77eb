#pragma once
#include "core/app/screen.h"
#include "core/data/decimal.h"
#include "masters/bomm_store.h"

#include <QString>
#include <QStringList>

class BommArticleCodes;
class BommSizePlan;
class Field;
class Grid;
class JobCardPicker;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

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

    // One kind of line, fabric or trim: the band over its entry row, the entry
    // row (item, Qty, Rate, Amt and Add), the grid of the shown job card's
    // lines and the unit of the chosen item, with the bomm columns it is
    // stored in.
    struct LineBlock {
        QLabel* band = nullptr;
        QPushButton* add_button = nullptr;
        Grid* grid = nullptr;
        QLabel* unit = nullptr;
        Field* items = nullptr;
        Field* quantity = nullptr;
        Field* rate = nullptr;
        Field* amount = nullptr;
        QStringList units;     // the unit of each entry of `items`
        QString item;          // "Fabric" or "Trim": its master, and what a refusal calls it
        BomLine kind = BomLine::Fabric;
    };

    // Job card choice
    QFrame* main_frame;
    QFrame* job_card_panel;
    QLabel* job_card_label;
    QLabel* style_label;
    QPushButton* show_button;

    // Fabric lines ("cmb_grey", "qty1", "frate", "famt", "g1", "gunit"), then
    // trim lines ("cmb_acc", "qty2", "trate", "tamt", "g2", "tunit").
    LineBlock fabric_lines;
    LineBlock trim_lines;

    // Ordered pieces of the job card
    QLabel* order_label;
    Grid* order_grid;

    // Cost roll-up
    QFrame* cost_panel;
    QLabel* prod_cost;
    QLabel* rejection_amount;
    QLabel* overhead;
    QLabel* margin;
    QLabel* total_cost;

    BommSizePlan* size_plan;
    BommArticleCodes* article_codes;

    QPushButton* print_button;
    QPushButton* exit_button;

private:
    struct LineNames;
    void add_line_block(LineBlock& block, const LineNames& names, QVBoxLayout* lines);
    QWidget* build_cost_panel();

    bool fill_job_cards();
    bool fill_items(LineBlock& block);
    void show_unit(const LineBlock& block);

    void show_bom();
    // The Show button: a job card that is none of the list's is refused,
    // naming its box, and nothing of the one shown before stays.
    void show_chosen_bom();
    // The screen as before any job card is shown: no lines, no figures.
    void clear_bom();
    Decimal show_lines(const LineBlock& block);
    void show_order_panel();
    void load_cost_percentages();
    void roll_up_costs(const Field* edited = nullptr);

    void compute_line_amounts();
    void add_line(const LineBlock& block);
    void delete_line(Grid* grid, int row);

    // True (told) when no job card is chosen, or the one chosen is not shown.
    bool refused_unshown_job();
    void save_size_plan();
    void save_article_codes();
    void print();

    Field* job_card_ = nullptr;  // "cmb_job"
    Field* style_ = nullptr;     // "cmb_style"
    JobCardPicker* job_cards_;
    QString shown_job_;
    QString shown_style_;  // the style of the shown job card
    BomStamps shown_stamps_;  // the shown job card's bill of material as it was read
    // The production cost of the shown job card's lines as the panel shows
    // it (two decimals): the base of the roll-up.
    Decimal production_cost_;
    // The roll-up's percentages "rp", "op" and "mp".
    Field* rejection_ = nullptr;
    Field* overhead_ = nullptr;
    Field* margin_ = nullptr;
    // The last valid percentages, and those from before the typing in the
    // box being edited began: what stays stored while a box is refused.
    CostPercentages last_valid_, kept_;
    const Field* edited_ = nullptr;
};
