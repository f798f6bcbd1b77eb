// The rooms of core depend only downward: data on nothing above it, kit on
// data, app on kit, print on kit and data. A file that includes a room above
// its own would let the data layer open dialogs, the kit reach the program's
// set-up, or a print read the login's values instead of being handed them.
//
// The shared store stands on core and below the subsystems: the statements
// several subsystems use (the order lines, the print stagers) live there, so
// core knows no business table. It includes core only; core never includes it.
//
// The subsystems (orders, billing, ...) stand side by side on the shared store
// and core: what two of them share lives there, so none includes another's header.

#include "support/harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The rooms a room may include, itself among them.
const QMap<QString, QStringList> MAY_INCLUDE = {
    {"data", {"data"}},
    {"kit", {"data", "kit"}},
    {"app", {"data", "kit", "app"}},
    {"print", {"data", "kit", "print"}},
};

// The folders of src that are subsystems. core, and the shared store on it,
// are below them all; screens
// (which registers every subsystem's screens) and tools (the bench and the
// demo data) stand above them and may include any of them.
const QStringList SUBSYSTEMS = {"admin",  "billing",    "masters", "monitoring", "orders", "packing",
                                "procurement", "production", "quality", "registers",  "stock",  "stores"};

// Includes of one subsystem by another that remain, each with its reason.
const QMap<QString, QString> KNOWN_CROSSINGS = {
    {"monitoring/dashboard_drilldown.cpp includes orders", "a dashboard cell opens the job card sheet"},
    {"monitoring/dashboard_drilldown.cpp includes procurement", "a dashboard cell opens the pending report"},
    {"monitoring/dashboard_drilldown.cpp includes production", "a dashboard cell opens a production stage"},
    {"monitoring/dashboard_drilldown.cpp includes quality", "a dashboard cell opens the document master"},
    {"monitoring/dashboard_drilldown.cpp includes registers", "a dashboard cell opens the stock register"},
};

// Every "#include "<folder>/..." of a file, with its line number.
std::vector<std::pair<int, QString>> included_folders(const QString& path, const QRegularExpression& include)
{
    std::vector<std::pair<int, QString>> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return found;
    }
    int line_no = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        ++line_no;
        const auto m = include.match(QString::fromUtf8(line));
        if (m.hasMatch())
            found.emplace_back(line_no, m.captured(1));
    }
    return found;
}

TEST(Rooms, CoreDependsOnlyDownward)
{
    const QRegularExpression include("^#include \"core/([a-z]+)/");
    QStringList faults;
    int files = 0;
    for (auto it = MAY_INCLUDE.cbegin(); it != MAY_INCLUDE.cend(); ++it) {
        const QDir room(source_dir() + "/src/core/" + it.key());
        for (const QString& name : room.entryList({"*.h", "*.cpp"}, QDir::Files)) {
            ++files;
            for (const auto& [line_no, folder] : included_folders(room.filePath(name), include))
                if (!it.value().contains(folder))
                    faults << QString("core/%1/%2:%3 includes core/%4").arg(it.key(), name).arg(line_no).arg(folder);
        }
    }
    EXPECT_GT(files, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Every "#include "<folder>/..." of the files under src/<folder>, as
// "<file>:<line> includes <folder>" for the folders `allowed` does not hold.
QStringList includes_outside(const QString& folder, const QStringList& allowed, int& files)
{
    const QRegularExpression include("^#include \"([a-z_]+)/");
    QStringList faults;
    const QString root = source_dir() + "/src/" + folder;
    if (!QDir(root).exists()) {
        ADD_FAILURE() << "no folder " << root.toStdString();
        return faults;
    }
    for (QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString name = QDir(source_dir() + "/src").relativeFilePath(path);
        ++files;
        for (const auto& [line_no, included] : included_folders(path, include))
            if (!allowed.contains(included))
                faults << QString("%1:%2 includes %3").arg(name).arg(line_no).arg(included);
    }
    return faults;
}

TEST(Rooms, SharedStoreStandsOnCoreOnly)
{
    int files = 0;
    const QStringList faults = includes_outside("shared_store", {"core", "shared_store"}, files);
    EXPECT_GT(files, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST(Rooms, CoreNeverIncludesTheSharedStore)
{
    int files = 0;
    const QStringList faults = includes_outside("core", {"core"}, files);
    EXPECT_GT(files, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST(Rooms, NoSubsystemIncludesAnother)
{
    const QRegularExpression include("^#include \"([a-z_]+)/");
    QStringList faults;
    QStringList crossings;
    int files = 0;
    for (const QString& subsystem : SUBSYSTEMS) {
        const QString root = source_dir() + "/src/" + subsystem;
        ASSERT_TRUE(QDir(root).exists()) << root.toStdString();
        for (QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            const QString name = QDir(source_dir() + "/src").relativeFilePath(path);
            ++files;
            for (const auto& [line_no, folder] : included_folders(path, include)) {
                if (folder == subsystem || !SUBSYSTEMS.contains(folder))
                    continue;
                const QString crossing = name + " includes " + folder;
                if (KNOWN_CROSSINGS.contains(crossing))
                    crossings << crossing;
                else
                    faults << QString("%1:%2 includes %3").arg(name).arg(line_no).arg(folder);
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // A crossing that is gone leaves the table: it must not hide a new one.
    for (auto it = KNOWN_CROSSINGS.cbegin(); it != KNOWN_CROSSINGS.cend(); ++it)
        EXPECT_TRUE(crossings.contains(it.key())) << "no longer true, remove it: " << it.key().toStdString();
}

} // namespace
