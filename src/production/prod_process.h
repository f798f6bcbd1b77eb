#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/row_stamp.h"
#include "production/stage_rules.h"

#include <QList>

class Field;
class Grid;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class SizeRow;

// "Production Process": pieces of a job card issued to and received back from
// job workers, size by size, in one production stage, with the stage's
// balance per job card and, from the previous stage, what is still to be
// issued.
//
// The stage, handed over as the screen's mode, is the table it reads and
// writes, fixed when the screen is opened (an opener of another stage opens
// it afresh). The opener's set also gives the title `toplabel`, the previous stage and, from
// the order dashboard, the one job card to work on.
class prod_process : public Screen {
    Q_OBJECT
public:
    prod_process();

    bool load() override;
    void activate() override;

    // The stage table this screen works on.
    const QString& stage() const { return hand_over().stage; }

    // Selection panel
    QLabel* title_label;  // "toplabel": the stage title the opener hands over
    QLabel* job_card_label;
    QLabel* worker_label;
    QPushButton* show_button;
    QCheckBox* previous_stage_check;  // the previous stage's rows in the issue grid
    QLabel* style_name_label;
    QLabel* style_color_label;
    QLabel* style_detail_label;

    // Entry panel
    QFrame* entry_panel;
    SizeRow* sizes;          // s1_0 .. s1_7 and the total box tqty
    QPushButton* add_button;
    QFrame* bill_panel;
    QPushButton* update_bill_button;

    // Grids
    QLabel* issue_title;
    Grid* issues_grid;
    Grid* cloth_grid;        // cloth issued to cutting or embroidery
    QLabel* receive_title;
    Grid* receives_grid;
    QLabel* remark_label;    // the remark of the row clicked
    QPushButton* export_issues_button;
    QPushButton* export_cloth_button;
    QPushButton* export_receives_button;
    QPushButton* exit_button;

    // Balance panel
    QFrame* balance_panel;
    QList<QLabel*> balance_labels;  // b1_0 .. b1_8: XS .. FS and the total

    // The figures of the last grid refresh.
    const StageFigures& issue_totals() const { return issue_totals_; }
    const StageFigures& receive_totals() const { return receive_totals_; }

private:
    QWidget* build_selection_panel();
    QWidget* build_entry_panel();
    QWidget* build_grids();
    QWidget* build_balance_panel();

    bool fill_lists();
    void hide_panels();
    QList<QWidget*> grid_panels() const;  // the grids and their titles
    void show_job_card();
    bool show_cloth(bool embroidery);
    void refresh_process_grids();
    void fill_issue_grid(const Rows& rows);
    void fill_receive_grid(const Rows& rows);
    void add_entry();
    bool over_balance_refused(const QList<Decimal>& typed);
    void blank_entry();
    // The pieces typed, the sum of the size boxes.
    Decimal typed_total() const;
    void update_total();
    // The record grid row `row` of the issue or receive grid shows; nullptr
    // for a row of no record (the empty and totals rows).
    const Row* issue_at(int row) const;
    const Row* receive_at(int row) const;

    // Commands on grid rows and whole grids
    bool eventFilter(QObject* watched, QEvent* event) override;
    void delete_issue_row(int row);
    void delete_receive_row(int row);
    void print_challan(Grid* grid, bool receive);
    void open_bill_details(int row);
    void update_bill_details();

    Field* job_card_ = nullptr;        // the job card list
    Field* shown_job_card_ = nullptr;  // the job card that Show validated (never shown)
    Field* worker_ = nullptr;
    Field* job_type_ = nullptr;
    Field* mode_ = nullptr;            // "Issue", "Receive"
    Field* challan_ = nullptr;
    Field* date_ = nullptr;
    Field* quality_ = nullptr;         // "OK", "REJ"
    Field* remark_ = nullptr;
    Field* rate_ = nullptr;            // hidden
    Field* amount_ = nullptr;          // hidden
    Field* bill_no_ = nullptr;         // the bill number and date of a receive row

    // The rows the issue and receive grids list: grid row r shows row r - 1.
    Rows issue_rows_;
    Rows receive_rows_;
    StageFigures issue_totals_{};
    StageFigures receive_totals_{};
    // The balance the panel shows: what a receive is held against.
    StageFigures shown_balance_{};
    bool closed_ = false;
    RowStamp bill_row_stamp_;  // the receive row of the bill panel as it was opened
    qlonglong bill_row_id_ = 0;  // the receive row of the bill details
};
