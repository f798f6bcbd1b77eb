#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Start-up: the settings files in their fixed order, the connection string and
// the one database connection. A failure names what failed; the program then
// ends before any window opens.

class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Where the settings files live (resolved through the drive mapping).
inline const char* const SERVER_FILE = "c:\\zalvo\\IP.DAT";
inline const char* const FOLDERS_FILE = "C:\\zalvo\\sms\\message.txt";
inline const char* const CONNECTION_FILE = "c:\\zalvo\\connection.ini";
inline const char* const DATABASE_FILE = "MYDATA.TXT";  // in the program's folder

// The session's SQL mode, set on every connection the program opens: a value
// a column cannot hold is refused by the server, never cut or rounded, on a
// server configured otherwise too.
inline const char* const STRICT_SQL_MODE =
    "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";

// Account, password, port and driver options of the connection, and the
// stored form of the register delete password; kept in CONNECTION_FILE.
struct ConnectionSettings {
    QString user = "root";
    QString password;
    QString options = "3";
    QString port = "3306";
    QString delete_password;  // stored form (see password.h)
    QString document_share;   // [documents] share_folder: the document share folder
    int timeout_seconds = 30;  // read and write timeout of every statement
    // What connection.ini did not give, so that the defaults above stood in
    // for it: the missing file, its missing [connection] section or keys, in
    // plain words. A failed connection tells them.
    QStringList defaults_used;
};

// The free-format items of the server file; the last one is the server address.
QString parse_server_items(const QString& content);
// Reads the server file and sets g_server_ip.
void read_server_ip();
// Reads the three folder lines into g_rate_image_dir, g_style_image_dir, g_report_dir.
void read_folders();
// <prefix>20172018 from MYDATA.TXT in `folder`, or "kelmora" without that file.
QString read_database_name(const QString& folder);
// Where the database name `database` read from `folder` comes from, for a
// server that has no such database: MYDATA.TXT and its first line, or its
// absence (so "kelmora" was tried), and what to correct.
QString database_name_origin(const QString& folder, const QString& database);
// The values of an INI text by "section/key" (both lower-cased), each exactly as
// written after the first "=" of its line; scripts/ini.sh reads the same way.
QHash<QString, QString> parse_ini(const QString& content);
// The settings of CONNECTION_FILE; a missing file, section or key gives the
// defaults and is noted in defaults_used. Throws StartupError naming the file
// and the key when a key cannot be read (a port that is not a number).
ConnectionSettings read_connection_settings();
// Opens g_connection (connection name "erp"); throws StartupError when refused,
// naming the database, server, port and account tried, the settings that were
// missing, and what to check. A server without that database is told with
// `database_origin` (database_name_origin), the file that names it.
void open_connection(const QString& server, const QString& database,
                     const ConnectionSettings& settings, const QString& connection_name = "erp",
                     const QString& database_origin = {});

// How the process paints and keeps memory; called once the application
// object exists.
// - Qt paints a large area (a window's background, a gradient) in strips it
//   hands to its global thread pool. Waking a pool thread for each strip
//   costs more than the painting on a busy workstation, so one pool thread
//   paints them.
// - A large block (a window's backing store, a print's page) is taken from
//   the heap and stays there when freed, up to a bound: otherwise each one is
//   mapped afresh and the system zeroes its pages every time (a 500-line
//   invoice print spent a third of its time so).
void tune_process();

// The headless desktop the tests and the bench run on: the 1366 x 768 screen
// the program is made for, written into `folder` as the offscreen platform's
// configuration (the platform's own default screen is smaller, and a window
// wider than it is widened again whenever its layout changes). Returns the
// value for QT_QPA_PLATFORM; plain "offscreen" when the file cannot be written.
QByteArray headless_desktop_platform(const QString& folder);

// The whole start-up: settings, connection, login window. Returns 0 when the
// login window is up, else the exit status (the user has been told why).
int main_startup();
