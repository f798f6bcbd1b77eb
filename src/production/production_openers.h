#pragma once
#include <QString>

class Screen;

// The order dashboard's drill-down into the production stage screen: opens it
// afresh for one job card in the stage of the dashboard column clicked (a
// stage's status column), laid out at once for that job card. The dashboard
// calls it only for a cell it lets open the screen (the cutting column only
// when the cell reads "Y").
//
// Returns the screen, or nullptr for another column or when it could not open.
Screen* open_production_stage_for_job_card(const QString& dashboard_column, const QString& track_code);
