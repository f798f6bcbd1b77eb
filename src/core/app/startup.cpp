/*
 * Reads the start-up settings and opens the program's one database connection. main_startup runs
 * the steps in a fixed order: the server file, the three folder lines, the database name from the
 * program folder, the INI connection settings, and then open_connection. A StartupError from any
 * of them stops there; its text is printed to stderr and shown, and the exit status is 1. Only
 * once the connection is open is the login window built, and it must load its companies to stay
 * up. The parsers work on text already read, so they can be used without files.
 */
#include "core/app/startup.h"

#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/kit/master_names.h"
#include "core/app/frm_main.h"
#include "core/app/globals.h"
#include "core/data/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QTextStream>
#include <QThreadPool>

#include <cstdio>
#include <malloc.h>

namespace {

// The message names both the Windows-style path and the path it resolved to, so the user can find
// the file on this machine.
QString read_whole_file(const QString& windows_path, const QString& what)
{
    QFile f(resolve_path(windows_path));
    if (!f.open(QIODevice::ReadOnly))
        throw StartupError(QString("The %1 %2 could not be read (%3).")
                               .arg(what, windows_path, resolve_path(windows_path)));
    return QString::fromUtf8(f.readAll());
}

QStringList text_lines(const QString& content)
{
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the \r are chopped and the trailing
    // empty entry is dropped, giving ["a", "b"].
    QStringList lines = content.split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty() && content.endsWith('\n'))
        lines.removeLast();
    // An empty text splits into one empty string that the final-break rule does not remove, so it
    // is cleared here to give no lines.
    if (content.isEmpty())
        lines.clear();
    return lines;
}

} // namespace

QString parse_server_items(const QString& content)
{
    // Items are separated by commas or line breaks; blanks before an item are
    // skipped; an item in double quotes is taken without them. The last wins.
    QString last;
    int i = 0;
    const int n = content.size();
    while (i < n) {
        while (i < n && (content[i] == ' ' || content[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (content[i] == '\n' || content[i] == '\r') {
            ++i;  // an empty line holds no item
            continue;
        }
        if (content[i] == '"') {
            ++i;
            // A quoted item ends at its closing quote or at the line end, so an unclosed quote
            // takes the rest of the line.
            while (i < n && content[i] != '"' && content[i] != '\n')
                item += content[i++];
            if (i < n && content[i] == '"')
                ++i;
            // Anything after the closing quote, up to the next comma or line break, is dropped.
            while (i < n && content[i] != ',' && content[i] != '\n')
                ++i;
        } else {
            while (i < n && content[i] != ',' && content[i] != '\n')
                item += content[i++];
            // Trailing blanks and a \r of a CRLF line are cut; leading blanks were already skipped
            // above.
            while (item.endsWith(' ') || item.endsWith('\t') || item.endsWith('\r'))
                item.chop(1);
        }
        // A separator at the very end leaves i at n and ends the loop, but two commas in a row
        // give an empty item, which then becomes the last one.
        if (i < n)
            ++i;  // the separator
        last = item;
    }
    return last;
}

void read_server_ip()
{
    g_server_ip = parse_server_items(read_whole_file(SERVER_FILE, "server file"));
}

void read_folders()
{
    const QStringList lines = text_lines(read_whole_file(FOLDERS_FILE, "folders file"));
    // Lines beyond the third are ignored; fewer than three stop the start-up.
    if (lines.size() < 3)
        throw StartupError(QString("The folders file %1 must have three lines (piece-rate picture "
                                   "folder, style picture folder, report folder); it has %2.")
                               .arg(FOLDERS_FILE)
                               .arg(lines.size()));
    g_rate_image_dir = lines[0];
    g_style_image_dir = lines[1];
    g_report_dir = lines[2];
}

QString read_database_name(const QString& folder)
{
    const QString path = folder + "/" + DATABASE_FILE;
    // Without the file the fixed name "kelmora" is used, and database_name_origin tells the user
    // so if the server lacks it.
    if (!file_exists(path))
        return "kelmora";
    QFile f(resolve_path(path));
    if (!f.open(QIODevice::ReadOnly))
        throw StartupError(QString("The database file %1 could not be read.").arg(path));
    const QString content = QString::fromUtf8(f.readAll());
    if (content.isEmpty())
        throw StartupError(QString("The database file %1 is empty: its first line must hold the "
                                   "company prefix.")
                               .arg(path));
    // Only the first line counts. Example: "  abc \r\nrest" gives "abc" after the chop and trim,
    // and so "abc20172018".
    QString first = content.section('\n', 0, 0);
    if (first.endsWith('\r'))
        first.chop(1);
    return first.trimmed() + "20172018";
}

QString database_name_origin(const QString& folder, const QString& database)
{
    const QString path = folder + "/" + DATABASE_FILE;
    if (!file_exists(path))
        return QString("There is no %1 in %2 to name the company, so the database %3 was tried. Please write the "
                       "company's prefix on the first line of %4 and start the program again.")
            .arg(DATABASE_FILE, folder, database, path);
    return QString("The database name comes from %1 (%2): its first line gives the company prefix, to which "
                   "20172018 is added. Please correct the first line of %1, or have the company's database made "
                   "on the server, and start the program again.")
        .arg(DATABASE_FILE, path);
}

QHash<QString, QString> parse_ini(const QString& content)
{
    // "[section]" lines open a section; "key=value" lines give the value exactly
    // as written after the first "=" (blanks, ',', ';', '#' and '\\' included);
    // lines starting with ';' or '#' are remarks. The first value of a key counts.
    QHash<QString, QString> values;
    QString section;
    // Sections and keys are trimmed and lower-cased, so "[Connection]" followed by " User =root"
    // gives "connection/user" = "root"; a key before any section is stored as "/key".
    for (QString line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString bare = line.trimmed();
        if (bare.isEmpty() || bare.startsWith(';') || bare.startsWith('#'))
            continue;
        if (bare.startsWith('[') && bare.endsWith(']')) {
            section = bare.mid(1, bare.size() - 2).trimmed().toLower();
            continue;
        }
        // The "=" is looked up in the untrimmed line, and everything after it is kept as the
        // value, blanks included; a line without "=" is skipped.
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = section + "/" + line.left(eq).trimmed().toLower();
        // A repeated key keeps its first value.
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1));
    }
    return values;
}

ConnectionSettings read_connection_settings()
{
    ConnectionSettings s;
    const QString path = resolve_path(CONNECTION_FILE);
    // A missing file is not an error: the struct defaults stand and the reason is noted for a
    // later failure message.
    if (!QFile::exists(path)) {
        s.defaults_used << QString("The connection settings file %1 (%2) was not found.").arg(CONNECTION_FILE, path);
        return s;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StartupError(QString("The connection settings %1 could not be read.").arg(CONNECTION_FILE));
    const QHash<QString, QString> ini = parse_ini(QString::fromUtf8(f.readAll()));
    const QStringList keys = {"user", "password", "port", "options"};
    bool has_section = false;
    // Sections are seen only through their keys, so a [connection] section with no keys is
    // reported as missing.
    for (auto it = ini.constBegin(); it != ini.constEnd(); ++it)
        has_section = has_section || it.key().startsWith("connection/");
    if (!has_section) {
        s.defaults_used << QString("The connection settings file %1 has no [connection] section.").arg(CONNECTION_FILE);
    } else {
        for (const QString& key : keys)
            if (!ini.contains("connection/" + key))
                s.defaults_used << QString("The key %1 is missing from the [connection] section of %2.")
                                       .arg(key, CONNECTION_FILE);
    }
    // A missing key keeps the struct default as the fallback value.
    s.user = ini.value("connection/user", s.user);
    s.password = ini.value("connection/password", s.password);
    s.options = ini.value("connection/options", s.options);
    // Trimmed because parse_ini keeps blanks: "port = 3306" stores " 3306", read here as "3306";
    // "0", "70000" or "abc" throw.
    s.port = ini.value("connection/port", s.port).trimmed();
    bool number = false;
    const int port = s.port.toInt(&number);
    if (!number || port < 1 || port > 65535)
        throw StartupError(QString("The key port in the [connection] section of %1 reads \"%2\", which is not a "
                                   "port number (1 to 65535). Please correct it in %1 and start the program again.")
                               .arg(CONNECTION_FILE, s.port));
    // Neither key is noted in defaults_used when missing, and each then reads as empty; the delete
    // password is kept exactly as written, since it is a stored hash compared as is.
    s.delete_password = ini.value("register/delete_password");
    s.document_share = ini.value("documents/share_folder").trimmed();
    return s;
}

namespace {

// The server's error code for a database it does not have.
const QString UNKNOWN_DATABASE = "1049";

// Why the connection could not be opened: what was tried (database, server,
// port, account), which settings were missing so that defaults stood in, and
// where each of them is set.
QString not_opened_text(const QString& server, const QString& database, const ConnectionSettings& s,
                        const QString& words)
{
    QString text = QString("The database %1 on the server %2, port %3, could not be opened with the account %4.")
                       .arg(database, server.isEmpty() ? QString("(none given)") : server, s.port, s.user);
    if (!s.defaults_used.isEmpty())
        text += "\n\n" + s.defaults_used.join(' ') + " Defaults stood in for what was missing.";
    text += QString("\n\nCheck that the server is running and can be reached, that %1 names it and that %2 gives "
                    "its account, password and port; then start the program again.")
                .arg(SERVER_FILE, CONNECTION_FILE);
    return text + "\n\n(" + words + ")";
}

} // namespace

void open_connection(const QString& server, const QString& database, const ConnectionSettings& s,
                     const QString& connection_name, const QString& database_origin)
{
    // An earlier connection of this name is dropped first; g_connection is emptied before
    // removeDatabase so that no handle to the old connection stays in use.
    if (QSqlDatabase::contains(connection_name)) {
        g_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", connection_name);
    db.setHostName(server);
    db.setDatabaseName(database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setPort(s.port.toInt());
    // Matched rows are always counted (an update that changes nothing still
    // finds its row), whatever the options setting holds. A server that stops
    // answering ends a statement after the read or write timeout instead of
    // freezing the program.
    const QStringList options{"MYSQL_OPT_CONNECT_TIMEOUT=10",
                              QString("MYSQL_OPT_READ_TIMEOUT=%1").arg(s.timeout_seconds),
                              QString("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(s.timeout_seconds),
                              "CLIENT_FOUND_ROWS"};
    // Qt's MySQL driver takes its connect options as one ';'-separated text.
    db.setConnectOptions(options.join(';'));
    // Numeric values come back at full precision rather than rounded through double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // The server answered: it has no database of that name.
        if (error.nativeErrorCode() == UNKNOWN_DATABASE && !database_origin.isEmpty())
            throw StartupError(QString("The server %1, port %2, has no database %3.")
                                   .arg(server, s.port, database) +
                               "\n\n" + database_origin + "\n\n(" + error.text() + ")");
        throw StartupError(not_opened_text(server, database, s, error.text()));
    }
    // g_connection is set only after the open succeeds; a failed open leaves it as it was.
    g_connection = db;
    // The masters' entries held for the lists were another connection's.
    forget_master_names();
    // A wait for another workstation's lock ends well before the read timeout
    // would end the connection; the table names are read now, so no screen
    // reaches the server for them while it is being built.
    try {
        db_exec(QString("SET SESSION sql_mode = '%1'").arg(STRICT_SQL_MODE));
        // With the default 30 seconds the lock wait is 15; max keeps it at least 1 when
        // timeout_seconds is 0 or 1.
        set_lock_wait_seconds(std::max(1, s.timeout_seconds / 2));
        refresh_table_names();
    } catch (const DbError& e) {
        throw StartupError(not_opened_text(server, database, s, e.server_message));
    }
}

void tune_process()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

QByteArray headless_desktop_platform(const QString& folder)
{
    const QString path = QDir(folder).filePath("screen.json");
    QFile file(path);
    // Without a writable folder the offscreen platform's default screen is used.
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // The path goes into an environment value, so it is given in the local 8-bit encoding.
    return "offscreen:configfile=" + path.toLocal8Bit();
}

int main_startup()
{
    try {
        read_server_ip();
        read_folders();
        const QString database = read_database_name(program_dir());
        const ConnectionSettings settings = read_connection_settings();
        g_doc_share_dir = settings.document_share;
        // The origin text is built up front but only used when the server reports an unknown
        // database.
        open_connection(g_server_ip, database, settings, "erp", database_name_origin(program_dir(), database));
    } catch (const StartupError& e) {
        // what() holds the UTF-8 bytes StartupError stored through toStdString, which
        // fromStdString decodes back.
        const QString text = QString::fromStdString(e.what());
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        message_box(text, "Start-up Failed", Icon::Error);
        return 1;
    }
    auto* login = new frm_main;
    // When the companies cannot be loaded, the login window is deleted unshown and the start-up
    // reports failure.
    if (!login->load_companies()) {
        delete login;
        return 1;
    }
    login->showMaximized();
    login->start_focus();
    return 0;
}
