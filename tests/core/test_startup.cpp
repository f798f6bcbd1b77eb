/*
 * Tests start-up: how the server file, drive-letter paths, the folders file and the database-name
 * file are read, and main_startup run from end to end against the test server. The Startup fixture
 * clears the c:\zalvo drive folder and MYDATA.TXT before and after each test and hides any main
 * window that was shown, so each test writes only the settings files it needs through
 * write_drive_file. Start-up messages are checked through the dialogs recorder: expect_message
 * where the wording is fully fixed, and KeptDialogs where only part of the text is ours.
 * main_startup returns 1 after a failure and 0 once the login is shown. IniAsWritten checks that
 * the program and scripts/ini.sh, run through bash, read connection.ini the same way.
 */
#include "core/app/globals.h"
#include "core/data/paths.h"
#include "core/app/startup.h"
#include "support/harness.h"
#include "support/kept_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

// ---- the server file: free-format items, the last one wins

struct ServerFileCase {
    // The raw text of the server file, before any trimming or unquoting.
    const char* content;
    // The server name parse_server_items must return: the last non-blank item.
    const char* expected;
};

// Lets googletest name a failing case by its file text instead of dumping the struct's bytes.
void PrintTo(const ServerFileCase& c, std::ostream* os)
{
    *os << "file \"" << c.content << "\"";
}

class ServerFile : public ::testing::TestWithParam<ServerFileCase> {};

TEST_P(ServerFile, LastItemIsTheServer)
{
    EXPECT_EQ(parse_server_items(QString::fromUtf8(GetParam().content)), QString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ServerFile,
    ::testing::Values(ServerFileCase{"10.0.0.1\n10.0.0.2\n", "10.0.0.2"},
                      ServerFileCase{"10.0.0.1,10.0.0.2", "10.0.0.2"},
                      ServerFileCase{"   \"192.168.1.5\"\r\n", "192.168.1.5"},
                      ServerFileCase{"\"a, b\"", "a, b"},
                      ServerFileCase{"  127.0.0.1  \n", "127.0.0.1"},
                      ServerFileCase{"", ""},
                      ServerFileCase{"10.0.0.1\n\n", "10.0.0.1"}));

TEST(DrivePaths, DriveLetterMapsUnderDrivesFolder)
{
    // Drive paths land under this folder, so expectations are built from it rather than from a
    // fixed path.
    const QString d = drives_root();
    // The drive letter becomes a lowercase folder and backslashes become slashes, but the rest
    // keeps its case ("Rep" stays "Rep"). Relative and Unix paths only have their separators
    // changed.
    EXPECT_EQ(resolve_path("C:\\zalvo\\sms\\message.txt"), d + "/c/zalvo/sms/message.txt");
    EXPECT_EQ(resolve_path("d:\\Rep\\acc_chn.rpt"), d + "/d/Rep/acc_chn.rpt");
    EXPECT_EQ(resolve_path("reports\\x.rpt"), "reports/x.rpt");
    EXPECT_EQ(resolve_path("/abs/path"), "/abs/path");
}

// ---- the settings files on disk and the whole start-up

namespace {

class Startup : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // Removes the whole drive folder so that settings files left by an earlier test cannot
        // satisfy this one.
        QDir(resolve_path("c:\\zalvo")).removeRecursively();
        // MYDATA.TXT sits in the program folder, not the drive folder; removing it makes the
        // default database name apply.
        QFile::remove(program_dir() + "/MYDATA.TXT");
    }
    void TearDown() override
    {
        QFile::remove(program_dir() + "/MYDATA.TXT");
        // A successful start-up shows frm_main. Hiding it here keeps the next test's check for
        // visible windows from seeing a leftover one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm_main")
                w->hide();
        ErpTest::TearDown();
    }

    // Writes the three files a successful start needs; the password is a parameter so that tests
    // can give a wrong one.
    void write_settings(const QString& password)
    {
        // Two servers: the test host is last, so it is the one chosen.
        write_drive_file("c:\\zalvo\\IP.DAT", ("10.9.9.9\n" + test_server_host() + "\n").toUtf8());
        // The second line ends with a blank; the success test checks that the blank is kept.
        write_drive_file("C:\\zalvo\\sms\\message.txt", "c:\\rates\nc:\\styles \nc:\\reports\n");
        const ConnectionSettings s = test_server_settings();
        write_drive_file("c:\\zalvo\\connection.ini",
                         QString("[connection]\nuser=%1\npassword=%2\nport=%3\noptions=3\n")
                             .arg(s.user, password, s.port)
                             .toUtf8());
    }
};

TEST_F(Startup, FoldersKeptExactlyAndFurtherLinesIgnored)
{
    // CRLF endings are removed, but inner and trailing blanks stay, and the fourth line is never
    // read.
    write_drive_file("C:\\zalvo\\sms\\message.txt", "d:\\rate pics\r\nd:\\styles \r\nd:\\rep\r\nextra\r\n");
    read_folders();
    EXPECT_EQ(g_rate_image_dir, "d:\\rate pics");
    EXPECT_EQ(g_style_image_dir, "d:\\styles ");
    EXPECT_EQ(g_report_dir, "d:\\rep");
}

TEST_F(Startup, DatabaseNameFromTheDatabaseFile)
{
    QTemporaryDir dir;
    // With no MYDATA.TXT the name is the fixed default.
    EXPECT_EQ(read_database_name(dir.path()), "kelmora");
    QFile f(dir.path() + "/MYDATA.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("   ABC  \r\nXYZ\r\n");
    f.close();
    // The first line is trimmed and "20172018" is appended; the second line plays no part.
    EXPECT_EQ(read_database_name(dir.path()), "ABC20172018");
    // Truncate, so the shorter new content fully replaces the earlier text.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\nXYZ\n");
    f.close();
    // An empty first line gives only the suffix, "20172018", not the second line's XYZ.
    EXPECT_EQ(read_database_name(dir.path()), "20172018");
}

TEST_F(Startup, FileExistsOnlyForFiles)
{
    // write_drive_file returns the resolved path, so both spellings of one file are checked.
    const QString file = write_drive_file("c:\\zalvo\\probe.txt", "x");
    EXPECT_TRUE(file_exists("c:\\zalvo\\probe.txt"));
    EXPECT_TRUE(file_exists(file));
    EXPECT_FALSE(file_exists("c:\\zalvo\\missing.txt"));
    // A folder that exists is still not a file.
    EXPECT_FALSE(file_exists("c:\\zalvo"));
    EXPECT_FALSE(file_exists(""));
}

// The steps run in the order main_startup checks its files: each step repairs the failure before
// it, so the next check is reached.
TEST_F(Startup, EachFailureIsNamedAndEndsWithNonZeroStatus)
{
    // no server file
    dialogs.expect_message("Start-up Failed",
                           "The server file c:\\zalvo\\IP.DAT could not be read (" +
                               resolve_path("c:\\zalvo\\IP.DAT") + ").",
                           Icon::Error);
    // With no files at all, the first failure names the server file in both its drive form and its
    // resolved path.
    EXPECT_EQ(main_startup(), 1);

    // a folders file of two lines
    write_drive_file("c:\\zalvo\\IP.DAT", "127.0.0.1\n");
    write_drive_file("C:\\zalvo\\sms\\message.txt", "a\nb\n");
    dialogs.expect_message("Start-up Failed",
                           "The folders file C:\\zalvo\\sms\\message.txt must have three lines (piece-rate "
                           "picture folder, style picture folder, report folder); it has 2.",
                           Icon::Error);
    // A folders file with too few lines is refused, and its line count is given.
    EXPECT_EQ(main_startup(), 1);

    // an empty database file
    write_drive_file("C:\\zalvo\\sms\\message.txt", "a\nb\nc\n");
    // An empty MYDATA.TXT is refused, while a missing one falls back to the default name.
    QFile f(program_dir() + "/MYDATA.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    dialogs.expect_message("Start-up Failed",
                           "The database file " + program_dir() +
                               "/MYDATA.TXT is empty: its first line must hold the company prefix.",
                           Icon::Error);
    EXPECT_EQ(main_startup(), 1);
    // After a failure no window is left visible.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

TEST_F(Startup, RefusedConnectionIsAFailure)
{
    // The files are complete but the password is wrong, so the server refuses the account.
    write_settings("not-the-password");
    // The driver's wording is not ours: check only that start-up names the database and server.
    std::vector<DialogRecord> seen;
    int status = 0;
    {
        // While capture exists, dialogs are recorded into its seen list instead of being matched
        // against expectations; seen is copied out before the block ends.
        KeptDialogs capture(&dialogs);
        status = main_startup();
        seen = capture.seen;
    }
    dialogs.verify();
    EXPECT_EQ(status, 1);
    // Exactly one message: the failure is reported once.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Start-up Failed");
    EXPECT_TRUE(seen[0].text.startsWith("The database kelmora on the server " + test_server_host() + ", port " +
                                        test_server_settings().port + ", could not be opened with the account " +
                                        test_server_settings().user + "."))
        << seen[0].text.toStdString();
}

// connection.ini missing, without its section or key, or with a key that
// cannot be read: start-up stops and says which file or key, and what it tried.
TEST_F(Startup, ConnectionSettingsAreReadOrRefusedByName)
{
    // A port nothing listens on: one the system gave out and took back.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // A zeroed address leaves sin_port at 0, so bind lets the system choose a free loopback port.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    // getsockname reads back the port the system chose.
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&at), &size), 0);
    ::close(probe);
    // The socket is already closed, so nothing listens on this port while the test runs.
    const QString closed_port = QString::number(ntohs(at.sin_port));
    const ConnectionSettings test = test_server_settings();
    const QString ini = "c:\\zalvo\\connection.ini";
    struct Case {
        const char* what;
        std::optional<QString> file;  // nullopt: no connection.ini at all
        QStringList told;             // each part is in the message
    };
    // When the file, its section or its port is missing, defaults are used (port 3306, account
    // root when no user is given), the connection is tried, and the message says defaults were
    // used. A port of "abc" is refused before any connection is tried. A closed port fails the
    // connection and lists what to check.
    const std::vector<Case> cases = {
        {"no file", std::nullopt,
         {"port 3306, could not be opened with the account root.",
          "The connection settings file " + ini + " (" + resolve_path(ini) + ") was not found.",
          "Defaults stood in for what was missing."}},
        {"no section", QString("[register]\ndelete_password=x\n"),
         {"port 3306, could not be opened with the account root.",
          "The connection settings file " + ini + " has no [connection] section.",
          "Defaults stood in for what was missing."}},
        {"no port", QString("[connection]\nuser=%1\npassword=%2\noptions=3\n").arg(test.user, test.password),
         {"port 3306, could not be opened with the account " + test.user + ".",
          "The key port is missing from the [connection] section of " + ini + ".",
          "Defaults stood in for what was missing."}},
        {"port abc", QString("[connection]\nuser=%1\nport=abc\n").arg(test.user),
         {"The key port in the [connection] section of " + ini +
          " reads \"abc\", which is not a port number (1 to 65535). Please correct it in " + ini +
          " and start the program again."}},
        {"nothing listens",
         QString("[connection]\nuser=%1\npassword=x\nport=%2\noptions=3\n").arg(test.user, closed_port),
         {"The database kelmora on the server " + test_server_host() + ", port " + closed_port +
              ", could not be opened with the account " + test.user + ".",
          "Check that the server is running and can be reached, that c:\\zalvo\\IP.DAT names it and that " + ini +
              " gives its account, password and port; then start the program again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes all the settings files first, so only connection.ini differs between cases; it is
        // then overwritten or removed.
        write_settings("unused");
        if (c.file)
            write_drive_file(ini, c.file->toUtf8());
        else
            ASSERT_TRUE(QFile::remove(resolve_path(ini)));
        std::vector<DialogRecord> seen;
        {
            KeptDialogs capture(&dialogs);
            EXPECT_EQ(main_startup(), 1);
            seen = capture.seen;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Start-up Failed");
        for (const QString& part : c.told)
            EXPECT_TRUE(seen[0].text.contains(part)) << part.toStdString() << "\n--- in ---\n" << seen[0].text.toStdString();
        // Only the closed-port case had complete settings, so only it must not mention defaults.
        if (QString(c.what) != "nothing listens")
            continue;
        EXPECT_FALSE(seen[0].text.contains("Defaults stood in")) << "nothing was missing";
    }
}

// MYDATA.TXT names a company whose database the server does not have, or
// there is no MYDATA.TXT and the server has no kelmora: the message names
// MYDATA.TXT, where the name comes from, not the server or connection files.
TEST_F(Startup, AMissingCompanyDatabaseNamesMyDataTxt)
{
    // The right password, so the server is reached and the failure can only be the missing
    // database.
    write_settings(test_server_settings().password);
    const QString file = program_dir() + "/MYDATA.TXT";
    // The process id makes a database name that is unlikely to exist on a shared server.
    const QString prefix = QString("nocompany%1").arg(QCoreApplication::applicationPid());
    // Without kelmora, the case with no MYDATA.TXT also names a database the server lacks.
    db_exec("DROP DATABASE IF EXISTS `kelmora`");
    struct Case {
        const char* what;
        std::optional<QByteArray> first_line;  // nullopt: no MYDATA.TXT
        QString database;
        QString told;
    };
    // In the first case, the blanks and CRLF around the prefix are trimmed before the suffix is
    // added: " name \r\n" gives name20172018.
    const std::vector<Case> cases = {
        {"a company without a database", (" " + prefix + " \r\n").toUtf8(), prefix + "20172018",
         "The database name comes from MYDATA.TXT (" + file + "): its first line gives the company prefix"},
        {"no MYDATA.TXT", std::nullopt, "kelmora",
         "There is no MYDATA.TXT in " + program_dir() + " to name the company, so the database kelmora was tried. "
         "Please write the company's prefix on the first line of " + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        if (c.first_line) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.first_line);
        }
        std::vector<DialogRecord> seen;
        {
            KeptDialogs capture(&dialogs);
            EXPECT_EQ(main_startup(), 1);
            seen = capture.seen;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Start-up Failed");
        EXPECT_TRUE(seen[0].text.startsWith("The server " + test_server_host() + ", port " +
                                            test_server_settings().port + ", has no database " + c.database + "."))
            << seen[0].text.toStdString();
        EXPECT_TRUE(seen[0].text.contains(c.told)) << seen[0].text.toStdString();
        // The server answered, so the server file must not be named as the cause.
        EXPECT_FALSE(seen[0].text.contains("IP.DAT")) << "the server was reached: its file is not to blame";
    }
}

TEST_F(Startup, SuccessOpensTheNamedDatabaseAndShowsTheLogin)
{
    const QString prefix = QString("su%1").arg(QCoreApplication::applicationPid());
    // A database of the name start-up will build, with a company table copied from the test
    // database and holding one row.
    db_exec("CREATE DATABASE IF NOT EXISTS `" + prefix + "20172018`");
    db_exec("CREATE TABLE `" + prefix + "20172018`.company LIKE company");
    db_exec("INSERT INTO `" + prefix + "20172018`.company (code, name, active, priority) VALUES ('Z','Zed',1,1)");
    write_settings(test_server_settings().password);
    QFile f(program_dir() + "/MYDATA.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Blanks around the prefix are trimmed and the second line is ignored.
    f.write(("  " + prefix + " \nignored\n").toUtf8());
    f.close();

    EXPECT_EQ(main_startup(), 0);
    EXPECT_EQ(g_connection.databaseName(), prefix + "20172018");
    EXPECT_EQ(g_server_ip, test_server_host());
    // The trailing blank written by write_settings is kept.
    EXPECT_EQ(g_style_image_dir, "c:\\styles ");
    EXPECT_EQ(g_connection.hostName(), test_server_host());
    QWidget* login = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frm_main" && w->isVisible())
            login = w;
    ASSERT_NE(login, nullptr);
    // The login's company list shows Zed, which is proof that the new database, not the test one,
    // was opened.
    EXPECT_EQ(login->findChild<QComboBox*>("cmb_company")->currentText(), "Zed");
    db_exec("DROP DATABASE `" + prefix + "20172018`");
}

// ---- connection.ini read as written, by the program and by start.sh alike

struct IniCase {
    // Written after "password=" with CRLF around it, inside a file with other sections.
    const char* line;      // the password line as written in the file
    const char* password;  // what reaches the server
};

void PrintTo(const IniCase& c, std::ostream* os)
{
    *os << "line \"" << c.line << "\"";
}

// Runs with the Startup fixture, so the drive folder starts empty for each parameter.
class IniAsWritten : public Startup, public ::testing::WithParamInterface<IniCase> {
protected:
    // What scripts/ini.sh reads for `key` of [connection], or nullopt when it finds none.
    static std::optional<QString> script_value(const QString& file, const QString& key)
    {
        // In bash -c, $0 is the script path and $1 and $2 are the file and key, so the values
        // reach ini_value without being re-parsed by the shell. A timeout of 30 s or a non-zero
        // exit gives nullopt.
        QProcess p;
        p.start("bash", {"-c", "source \"$0\" && ini_value \"$1\" connection \"$2\"",
                         source_dir() + "/scripts/ini.sh", file, key});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString script_quote(const QString& value)
    {
        QProcess p;
        // The output of sql_quote is used as an SQL literal below.
        p.start("bash", {"-c", "source \"$0\" && sql_quote \"$1\"", source_dir() + "/scripts/ini.sh", value});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_P(IniAsWritten, PasswordReachesTheServerUnchangedAndTheScriptReadsTheSame)
{
    // The section header is in another case, the user line has blanks around '=', a comment line
    // comes first and a second section follows. The reader must find [connection] and the
    // [register] password regardless of these.
    const QString file = write_drive_file(
        "c:\\zalvo\\connection.ini",
        QString("; settings of this workstation\r\n[Connection]\r\nuser = gerp\r\n%1\r\nport=3306\r\n"
                "[register]\r\ndelete_password=x\r\n")
            .arg(QString::fromUtf8(GetParam().line))
            .toUtf8());
    const ConnectionSettings s = read_connection_settings();
    EXPECT_EQ(s.password, QString::fromUtf8(GetParam().password));
    // The blank after '=' is kept in the value, while the blank before '=' does not stop the key
    // from matching.
    EXPECT_EQ(s.user, " gerp");
    EXPECT_EQ(s.port, "3306");
    EXPECT_EQ(s.options, "3") << "not in the file: the default";
    EXPECT_EQ(s.delete_password, "x");

    // The script must read the same value; "USER" checks that keys match regardless of case.
    EXPECT_EQ(script_value(file, "password"), std::optional<QString>(s.password));
    EXPECT_EQ(script_value(file, "USER"), std::optional<QString>(s.user));
    // A key absent from the file makes the script fail instead of printing the program's default.
    EXPECT_EQ(script_value(file, "options"), std::nullopt);

    // The script's quoting keeps the value one literal, whatever it holds.
    EXPECT_EQ(first_text("SELECT " + script_quote(s.password)), s.password);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniAsWritten,
    ::testing::Values(IniCase{"password=a,b;c#d", "a,b;c#d"}, IniCase{"password=back\\slash\\", "back\\slash\\"},
                      IniCase{"password= two  blanks ", " two  blanks "},
                      IniCase{"password=it's \"quoted\"", "it's \"quoted\""},
                      IniCase{"password=x=y", "x=y"}, IniCase{"password=", ""},
                      IniCase{"password='; DROP USER 'gerp'@'%'; --", "'; DROP USER 'gerp'@'%'; --"}));

TEST_F(Startup, MatchedRowsAreCountedWhateverTheOptionsHold)
{
    // Reconnects with each options value before the same check.
    for (const char* options : {"0", "1", "3"}) {
        ConnectionSettings s = test_server_settings();
        s.options = options;
        open_connection(test_server_host(), test_database_name(), s);
        db_exec("DELETE FROM company");
        db_insert("INSERT INTO company (code, name) VALUES ('A', 'Same')");
        // The name already is 'Same', so nothing changes; the count must still be 1, the row
        // matched, for every options value.
        EXPECT_EQ(db_exec("UPDATE company SET name = 'Same' WHERE code = 'A'"), 1) << "options " << options;
    }
}

TEST_F(Startup, DemoDataCarriesTheSupplierGroupsWithFixedRoles)
{
    QFile f(source_dir() + "/scripts/demo.sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString sql;
    // Comment lines are dropped before splitting, so a ';' at the end of a comment line cannot cut
    // a statement.
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
        if (!line.trimmed().startsWith("--"))
            sql += line + "\n";
    // Run twice: a second run must leave the same rows as one run.
    for (int run = 0; run < 2; ++run)  // start.sh runs it on every start
        for (const QString& statement : sql.split(";\n"))
            if (!statement.trimmed().isEmpty())
                db_exec(statement);
    // The two supplier groups keep the fixed ids 4 and 6, and there are exactly two groups and one
    // company.
    EXPECT_EQ(first_text("SELECT name FROM sup_group WHERE id = 4"), "Cutting Job Workers");
    EXPECT_EQ(first_text("SELECT name FROM sup_group WHERE id = 6"), "Embroidery Job Workers");
    EXPECT_EQ(count_rows("sup_group"), 2);
    EXPECT_EQ(count_rows("company"), 1);
}

} // namespace
