/*
 * Defines the login and hand-over values shared across the process, and a single call that puts
 * every one of them back to its start value.
 */
#include "core/app/globals.h"

QString g_server_ip;
QString g_report_dir;
QString g_style_image_dir;
QString g_rate_image_dir;
QString g_doc_share_dir;
QString g_image_dir;
QString g_company_code;
QString g_user_name;

QString g_track_code;
bool g_drilldown = false;

// A fresh login then starts with no company, user, folder or drill-down left over from the
// previous one.
void reset_shared_values()
{
    g_server_ip.clear();
    g_report_dir.clear();
    g_style_image_dir.clear();
    g_rate_image_dir.clear();
    g_doc_share_dir.clear();
    g_image_dir.clear();
    g_company_code.clear();
    g_user_name.clear();
    g_track_code.clear();
    g_drilldown = false;
}
