#pragma once
#include <QString>

// Process-wide shared values. A screen hands work to the next one only through
// these: the opener writes what the target reads, sets a few of its controls and
// then shows it. One instance each per process; they keep their last value.

// Start-up and login
extern QString g_server_ip;
extern QString g_report_dir;        // report folder (line 3 of message.txt)
extern QString g_style_image_dir;   // style picture folder (line 2)
extern QString g_rate_image_dir;    // piece-rate picture folder (line 1)
extern QString g_doc_share_dir;     // document share folder ([documents] share_folder of connection.ini)
extern QString g_image_dir;         // piece-rate screen's working copy of g_rate_image_dir
extern QString g_company_code;      // code of the company chosen at login
extern QString g_user_name;         // user name exactly as typed at login

// Hand-over values
extern QString g_master_table;
extern QString g_detail_table;
extern QString g_doc_mode;
extern QString g_track_code;
extern bool g_drilldown;
extern QString g_name_table;
extern QString g_name_caption;
extern int g_party_id;
extern QString g_party_form_mode;
extern QString g_pending_rec_master;
extern QString g_pending_rec_detail;
extern bool g_register_grn;
extern bool g_misc_inward;
extern QString g_doc_type;
extern bool g_stock_summary_flag;

// Puts every shared value back to its start value (tests and a fresh login).
void reset_shared_values();
