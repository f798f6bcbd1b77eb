#include "screens/start_screen.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"

void open_start_screen(const QString& user)
{
    QString stage, title;
    if (user == "CUT") {
        stage = "cutting";
        title = "Cutting";
    } else if (user == "STICH") {
        stage = "stich";
        title = "Stiching";
    } else {
        return;
    }
    g_drilldown = false;
    g_stage = stage;
    if (!screen_available("prod_process"))
        return;
    if (Screen* s = open_screen("prod_process", {.mode = stage})) {
        set_screen_control(s, "toplabel", title);
        show_screen("prod_process", {.mode = stage});
    }
}
