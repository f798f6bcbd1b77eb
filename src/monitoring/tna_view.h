#pragma once
#include "core/app/screen.h"

class Field;
class Grid;
class QLabel;
class QPushButton;

// "TNA Monitoring": for one main buyer, the time-and-action steps in their
// sequence and, under each step, the buyer's order lines at which the step
// falls due (order date plus the step's duration) on one of the next N days,
// today included, with the status of the step's quality document for the
// line's job card: the newest document (highest id) of the step's document
// group and the job card, both compared trimmed and upper-cased, or "N/A"
// when there is none or the step names no group. An order date counts when it
// reads as a real day/month/year date, with or without leading zeros in the
// day and month. Reads only.
class tna_view : public Screen {
    Q_OBJECT
public:
    tna_view();

    bool load() override;

    QLabel* title_band;
    QLabel* buyer_label;
    QLabel* days_label;
    QPushButton* view_button;  // "&View"
    Grid* steps_grid;
    QPushButton* export_button;
    QPushButton* exit_button;

private:
    // The day count of the Next Days box: its exact number when it is a
    // whole number from 1 to 31; 0 for any other text (View refuses it,
    // naming the box).
    int day_count() const;
    void view();

    Field* buyer_ = nullptr;
    Field* days_ = nullptr;  // the next days shown
};
