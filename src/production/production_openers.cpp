#include "production/production_openers.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"

namespace {

struct DashboardOpener {
    const char* column;
    const char* stage;
    const char* title;
    const char* prev_stage;  // nullptr: left as it is
};

const DashboardOpener OPENERS[] = {
    {"Cutting", "cutting", "Cutting", nullptr},
    {"Stich", "stich", "stich", "cutting"},
    {"Job Work", "job", "Job Work", "stich"},
    {"Final Chk", "packing", "Final Checking/Packing", "stich"},
};

} // namespace

Screen* open_production_stage_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const DashboardOpener& o : OPENERS) {
        if (dashboard_column != o.column)
            continue;
        g_stage = o.stage;
        if (o.prev_stage)
            g_prev_stage = o.prev_stage;
        g_drilldown = true;
        g_track_code = track_code;
        // Another job card may be open in the screen: load it afresh for this one.
        close_screen("prod_process");
        Screen* s = open_screen("prod_process", {.mode = o.stage});
        if (!s)
            return nullptr;
        set_screen_control(s, "toplabel", o.title);
        return show_screen("prod_process", {.mode = o.stage});
    }
    return nullptr;
}
