/*
 * Opens prod_process on the stage whose start user matches the login name, with the last match
 * winning. With no match, or with prod_process unavailable, nothing opens.
 */
#include "screens/start_screen.h"

#include "core/app/screen_host.h"
#include "shared_store/production_stages.h"

void open_start_screen(const QString& user)
{
    const ProductionStage* start = nullptr;
    for (const ProductionStage& s : production_stages())
        if (s.start_user && user == s.start_user)
            start = &s;
    if (!start || !screen_available("prod_process"))
        return;
    show_screen("prod_process", {.mode = start->table, .title = start->start_title, .stage = start->table});
}
