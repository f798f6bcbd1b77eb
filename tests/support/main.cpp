// main() of every test executable: a headless QApplication, a fresh database
// of its own on the private test server, the drives in a temporary folder, and
// a home folder of its own, so that nothing a test runs (an Excel export into
// the documents folder, a saved PDF, a settings file) lands in the
// developer's home.
#include "core/data/db.h"
#include "core/app/screen_host.h"
#include "screens/all_screens.h"
#include "core/app/startup.h"
#include "support/harness.h"
#include "support/race.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class TestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        drives_ = std::make_unique<QTemporaryDir>();
        qputenv("GARMENT_ERP_DRIVES", drives_->path().toLocal8Bit());
        install_fixed_templates();

        const ConnectionSettings s = test_server_settings();
        if (race_worker_mode()) {
            // Another workstation on the database of the test that started it.
            try {
                open_connection(test_server_host(), test_database_name(), s);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Cannot open the race database: %s\n", e.what());
                std::exit(1);
            }
            return;
        }
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase("QMYSQL", "test_admin");
            admin.setHostName(test_server_host());
            admin.setUserName(s.user);
            admin.setPassword(s.password);
            admin.setPort(s.port.toInt());
            if (!admin.open()) {
                std::fprintf(stderr, "Cannot reach the test server: %s\n",
                             admin.lastError().text().toLocal8Bit().constData());
                std::exit(1);
            }
            const QString db = test_database_name();
            QSqlQuery(admin).exec("DROP DATABASE IF EXISTS `" + db + "`");
            QSqlQuery q(admin);
            if (!q.exec("CREATE DATABASE `" + db + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")) {
                std::fprintf(stderr, "Cannot create the test database: %s\n",
                             q.lastError().text().toLocal8Bit().constData());
                std::exit(1);
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase("test_admin");
        try {
            open_connection(test_server_host(), test_database_name(), s);
            load_schema();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Cannot set up the test database: %s\n", e.what());
            std::exit(1);
        }
    }

    void TearDown() override
    {
        if (race_worker_mode())
            return;
        try {
            db_exec("DROP DATABASE `" + test_database_name() + "`");
        } catch (const std::exception&) {
        }
    }

private:
    std::unique_ptr<QTemporaryDir> drives_;
};

} // namespace

int main(int argc, char** argv)
{
    // The user folders (documents, settings, caches) then all lie under it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(xdg);
    QTemporaryDir platform_dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", headless_desktop_platform(platform_dir.path()));
    QApplication app(argc, argv);
    tune_process();  // as the program does
    // As the program starts: the screens, the menu and the other tables of
    // the program installed first, before the parameterized sweeps list the
    // screens of the menu (their cases are made when the tests are set up).
    register_all_screens();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);
    // Race workers run only when a race starts them (support/race.h).
    if (!race_worker_mode()) {
        std::string filter = ::testing::GTEST_FLAG(filter);
        filter += filter.find('-') == std::string::npos ? "-*RaceWorker.*" : ":*RaceWorker.*";
        ::testing::GTEST_FLAG(filter) = filter;
    }
    return RUN_ALL_TESTS();
}
