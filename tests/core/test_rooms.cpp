// The rooms of core depend only downward: data on nothing above it, kit on
// data, app on kit, print on app. A file that includes a room above its own
// would let the data layer open dialogs or the kit reach the program's set-up.

#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The rooms a room may include, itself among them.
const QMap<QString, QStringList> MAY_INCLUDE = {
    {"data", {"data"}},
    {"kit", {"data", "kit"}},
    {"app", {"data", "kit", "app"}},
    {"print", {"data", "kit", "app", "print"}},
};

TEST(Rooms, CoreDependsOnlyDownward)
{
    const QRegularExpression include("^#include \"core/([a-z]+)/");
    QStringList faults;
    int files = 0;
    for (auto it = MAY_INCLUDE.cbegin(); it != MAY_INCLUDE.cend(); ++it) {
        const QDir room(source_dir() + "/src/core/" + it.key());
        for (const QString& name : room.entryList({"*.h", "*.cpp"}, QDir::Files)) {
            QFile file(room.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            int line_no = 0;
            for (const QByteArray& line : file.readAll().split('\n')) {
                ++line_no;
                const auto m = include.match(QString::fromUtf8(line));
                if (m.hasMatch() && !it.value().contains(m.captured(1)))
                    faults << QString("core/%1/%2:%3 includes core/%4").arg(it.key(), name).arg(line_no).arg(m.captured(1));
            }
        }
    }
    EXPECT_GT(files, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

} // namespace
