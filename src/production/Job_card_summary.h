#pragma once
#include "core/app/screen.h"

#include <QList>
#include <QStringList>

class Field;
class Grid;
class QLabel;
class QPushButton;

// One job card's road in one grid, size by size: the buyer order lines, the
// pieces received back from cutting and stitching (good and rejected apart),
// from each job work type, from pressing, checking and final checking, the
// pieces packed in cartons, invoiced, and accepted by the buyer. Read-only.
//
// The job card list holds every style's job card, or only the one handed
// over in g_track_code; with g_drilldown set the summary is shown at once.
class Job_card_summary : public Screen {
    Q_OBJECT
public:
    Job_card_summary();

    bool load() override;
    void activate() override;

    QLabel* job_card_label;
    QPushButton* show_button;  // Show
    QLabel* title_band;         // title band
    Grid* summary_grid;
    QPushButton* export_button;
    QPushButton* exit_button;

private:
    void show_summary();
    void build_job_card_summary();

    Field* job_card_ = nullptr;  // picked or typed
};
