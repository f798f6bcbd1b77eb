#pragma once
#include "core/app/screen.h"

class Field;
class Grid;
class QLabel;
class QPushButton;

// The production register: the issue and receive rows of one stage table,
// issued only, received only or both, optionally of one job worker and one job
// card, and in the job work stage of one job type, in date order, with the
// pieces per size and the totals issued and received under the list. It only
// reads: entries are made, deleted and printed on the production stage screen.
//
// The stage is the screen's mode: the stage table the opener named, fixed
// when the screen is opened (an opener of another stage opens it afresh with
// its own lists).
class prod_register : public Screen {
    Q_OBJECT
public:
    prod_register();

    bool load() override;

    // The stage table this register lists.
    const QString& stage() const { return stage_; }

    QLabel* job_card_label;
    QLabel* party_label;
    QLabel* mode_label;
    QLabel* process_label;
    QPushButton* show_button;
    Grid* register_grid;
    QPushButton* export_button;
    QPushButton* exit_button;

private:
    bool fill_lists();
    void fill_register();

    QString stage_;
    Field* job_card_ = nullptr;
    Field* party_ = nullptr;     // the job worker
    Field* mode_ = nullptr;      // "Issued only", "Received only", "All"
    Field* job_type_ = nullptr;  // the job type of the job work stage
};
