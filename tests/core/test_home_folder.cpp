// A test program runs in a home folder of its own: an Excel export (written
// into the user's documents folder) and everything else a test writes under
// the user's folders lands there, never in the developer's home.

#include "core/print/excel.h"
#include "support/harness.h"
#include "support/workbooks.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableWidget>

#include <pwd.h>
#include <unistd.h>

namespace {

// The account's own home, as the system knows it (not $HOME).
QString account_home()
{
    const passwd* pw = getpwuid(getuid());
    return pw ? QDir(QString::fromLocal8Bit(pw->pw_dir)).canonicalPath() : QString();
}

bool inside(const QString& path, const QString& folder)
{
    return QDir(folder).relativeFilePath(path).split('/').first() != "..";
}

} // namespace

TEST(HomeFolder, AnExportLandsInTheTestsOwnHome)
{
    const QString home = QDir(QDir::homePath()).canonicalPath();
    ASSERT_FALSE(account_home().isEmpty());
    EXPECT_NE(home, account_home()) << "the tests run in a home of their own";
    EXPECT_TRUE(inside(home, QDir(QDir::tempPath()).canonicalPath())) << home.toStdString();

    CapturedWorkbooks workbooks;
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem("x"));
    export_grid_to_excel(&grid);

    const QString written = workbooks.only();
    ASSERT_FALSE(written.isEmpty());
    const QString folder = QFileInfo(written).canonicalPath();
    EXPECT_TRUE(inside(folder, home)) << folder.toStdString();
    EXPECT_FALSE(inside(folder, account_home())) << folder.toStdString();
}
