#pragma once
#include <QString>

// Process-wide shared values of the login: the company, the user and the
// folders. One instance each per process; they keep their last value. A screen
// is handed its job in its set (hand_over.h), never through these.

// Start-up and login
extern QString g_server_ip;
extern QString g_report_dir;        // report folder (line 3 of message.txt)
extern QString g_style_image_dir;   // style picture folder (line 2)
extern QString g_rate_image_dir;    // piece-rate picture folder (line 1)
extern QString g_doc_share_dir;     // document share folder ([documents] share_folder of connection.ini)
extern QString g_image_dir;         // piece-rate screen's working copy of g_rate_image_dir
extern QString g_company_code;      // code of the company chosen at login
extern QString g_user_name;         // user name exactly as typed at login

// Hand-over values not yet moved into the screens' sets
extern QString g_track_code;
extern bool g_drilldown;

// Puts every shared value back to its start value (tests and a fresh login).
void reset_shared_values();
