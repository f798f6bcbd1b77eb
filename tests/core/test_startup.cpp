#include "core/globals.h"
#include "core/paths.h"
#include "core/startup.h"
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// ---- the server file: free-format items, the last one wins

struct ServerFileCase {
    const char* content;
    const char* expected;
};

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

TEST(ConnectionString, JoinedExactlyWithBothBlanksAroundDatabase)
{
    ConnectionSettings s;
    s.password = "pw";
    EXPECT_EQ(build_connection_string("10.1.1.1", "ABC20172018", s),
              "DRIVER={MySQL ODBC 3.51 Driver};SERVER=10.1.1.1 ;DATABASE= ABC20172018;UID=root;PWD=pw;"
              "OPTION=3;PORT=3306;");
}

TEST(DrivePaths, DriveLetterMapsUnderDrivesFolder)
{
    const QString d = drives_root();
    EXPECT_EQ(resolve_path("C:\\zalvo\\sms\\message.txt"), d + "/c/zalvo/sms/message.txt");
    EXPECT_EQ(resolve_path("d:\\Rep\\acc_chn.rpt"), d + "/d/Rep/acc_chn.rpt");
    EXPECT_EQ(resolve_path("reports\\x.rpt"), "reports/x.rpt");
    EXPECT_EQ(resolve_path("/abs/path"), "/abs/path");
}
