#include "production/production_openers.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "shared_store/production_stages.h"

Screen* open_production_stage_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const ProductionStage& stage : production_stages()) {
        if (!stage.status_caption || dashboard_column != stage.status_caption)
            continue;
        g_stage = stage.table;
        if (stage.drill_prev_stage)
            g_prev_stage = stage.drill_prev_stage;
        g_drilldown = true;
        g_track_code = track_code;
        // Another job card may be open in the screen: load it afresh for this one.
        close_screen("prod_process");
        Screen* s = open_screen("prod_process", {.mode = stage.table});
        if (!s)
            return nullptr;
        set_screen_control(s, "toplabel", stage.drill_title);
        return show_screen("prod_process", {.mode = stage.table});
    }
    return nullptr;
}
