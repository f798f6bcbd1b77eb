#include "core/app/globals.h"

QString g_server_ip;
QString g_report_dir;
QString g_style_image_dir;
QString g_rate_image_dir;
QString g_doc_share_dir;
QString g_image_dir;
QString g_company_code;
QString g_user_name;

QString g_master_table;
QString g_detail_table;
QString g_doc_mode;
QString g_track_code;
bool g_drilldown = false;
QString g_name_table;
QString g_name_caption;
int g_party_id = 0;
QString g_party_form_mode;
QString g_pending_rec_master;
QString g_pending_rec_detail;
bool g_register_grn = false;
bool g_misc_inward = false;
QString g_doc_type;
bool g_stock_summary_flag = false;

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
    g_master_table.clear();
    g_detail_table.clear();
    g_doc_mode.clear();
    g_track_code.clear();
    g_drilldown = false;
    g_name_table.clear();
    g_name_caption.clear();
    g_party_id = 0;
    g_party_form_mode.clear();
    g_pending_rec_master.clear();
    g_pending_rec_detail.clear();
    g_register_grn = false;
    g_misc_inward = false;
    g_doc_type.clear();
    g_stock_summary_flag = false;
}
