#include "screens/start_screen.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "shared_store/production_stages.h"

void open_start_screen(const QString& user)
{
    const ProductionStage* start = nullptr;
    for (const ProductionStage& s : production_stages())
        if (s.start_user && user == s.start_user)
            start = &s;
    if (!start)
        return;
    const QString stage = start->table;
    g_drilldown = false;
    g_stage = stage;
    if (!screen_available("prod_process"))
        return;
    if (Screen* s = open_screen("prod_process", {.mode = stage})) {
        set_screen_control(s, "toplabel", start->start_title);
        show_screen("prod_process", {.mode = stage});
    }
}
