/*
 * Finds the stage whose status caption equals the dashboard column clicked, closes any open
 * production stage screen, then shows it anew for that job card, with the stage's drill-down title
 * and previous stage.
 */
#include "production/production_openers.h"

#include "core/app/screen_host.h"
#include "shared_store/production_stages.h"

Screen* open_production_stage_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const ProductionStage& stage : production_stages()) {
        // A stage with no status caption never matches, and the first stage whose caption matches
        // wins.
        if (!stage.status_caption || dashboard_column != stage.status_caption)
            continue;
        // Another job card may be open in the screen: load it afresh for this one.
        close_screen("prod_process");
        return show_screen("prod_process", {.mode = stage.table,
                                            .title = stage.drill_title,
                                            .stage = stage.table,
                                            .prev_stage = stage.drill_prev_stage,
                                            .track_code = track_code,
                                            .drilldown = true});
    }
    return nullptr;
}
