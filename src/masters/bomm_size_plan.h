#pragma once
#include "core/data/decimal.h"
#include "core/data/row_stamp.h"

#include <QStringList>
#include <QWidget>

class Field;
class Grid;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// "Other Specifications" of the bill of material screen: the size-wise rows
// of a job card in bomm_det, one per kind (size ratio, carton pack, pre-pack,
// extra pieces), and the planned quantity per size derived from them.
//
// The kind's index in the list is the row's bomm_seq. The extra pieces are
// proposed from a percentage of the ordered pieces in row 1 of the screen's
// order panel.
class BommSizePlan : public QWidget {
    Q_OBJECT
public:
    // "Size Ratio", "Carton Pack", "PPK", "Add Qty(Perc)"
    static const QStringList KINDS;
    static constexpr int EXTRA_KIND = 3;

    // order_panel: the grid whose row 1 holds the ordered pieces XS..FS in columns 0..7.
    explicit BommSizePlan(const Grid* order_panel, QWidget* parent = nullptr);

    // As the screen loads: the first kind chosen, the size boxes empty.
    void reset();
    // Empties every cell of the grid, captions included.
    void clear_grid();
    // The job card's rows in kind order, the "Plan Qty." row after the extra
    // pieces and the total of each row.
    void show_size_plan(const QString& job_card);
    // Replaces the job card's row of the chosen kind with the size boxes and
    // empties them; all in one transaction, the plan rows as `loaded` stamped
    // them when they were shown (BomStamps).
    void save_size_plan(const QString& style, const QString& job_card, RowStamp& loaded);

    QCheckBox* specs_check;
    QFrame* spc_frame;
    QLabel* kind_label;
    QLabel* perc_label;
    QPushButton* add_button;
    QLabel* grid_label;
    Grid* plan_grid;

signals:
    void add_clicked();

private:
    void show_percentage_box();
    void spread_extra_percentage();
    Decimal ordered(int size) const;

    const Grid* order_panel_;
    Field* kind_ = nullptr;        // "cmb_spec": the kind of plan row
    Field* perc_ = nullptr;        // "t_perc": the extra pieces' percentage
    Field* size_fields_[8] = {};   // "s1_0" .. "s1_7"
};
