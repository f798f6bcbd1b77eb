#include "core/print/excel.h"
#include "support/harness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>

// Grids exported to a new workbook, read back with openpyxl.

namespace {

// Captures the workbooks that would be opened.
class Capture {
public:
    Capture()
    {
        set_excel_open_handler([this](const QString& path) {
            paths.push_back(path);
            return true;
        });
    }
    ~Capture()
    {
        set_excel_open_handler({});
        for (const QString& p : paths)
            QFile::remove(p);
    }
    std::vector<QString> paths;
};

void set_text(QTableWidget& g, int r, int c, const QString& text)
{
    g.setItem(r, c, new QTableWidgetItem(text));
}

} // namespace

class ExcelExport : public ErpTest {};

TEST_F(ExcelExport, EveryCellAsTextWithCaptionsAndTheHiddenIdColumn)
{
    QTableWidget grid(4, 30);
    grid.setColumnWidth(1, 0);
    for (int c = 0; c < 30; ++c)
        set_text(grid, 0, c, c == 0 ? "S.No" : c == 1 ? "ID" : QString("Col %1").arg(c));
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 30; ++c)
            set_text(grid, r, c, QString("r%1c%2").arg(r).arg(c));
    set_text(grid, 1, 0, "1");
    set_text(grid, 1, 1, "4711");
    set_text(grid, 1, 2, "12.50");
    set_text(grid, 1, 3, "01/04/2017");
    set_text(grid, 1, 4, "007");
    set_text(grid, 2, 5, "");
    delete grid.takeItem(3, 6);  // no item at all

    Capture capture;
    export_grid_to_excel(&grid);
    ASSERT_EQ(capture.paths.size(), 1u);
    EXPECT_TRUE(capture.paths[0].endsWith(".xlsx"));

    const QJsonObject cells = read_workbook(capture.paths[0], true);
    QJsonObject expected;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 30; ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            if (item && !item->text().isEmpty())
                expected[excel_cell_ref(r + 1, c + 1)] = QJsonArray{item->text(), "s"};
        }
    EXPECT_EQ(expected.size(), 4 * 30 - 2);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(cells["A1"].toArray()[0].toString(), "S.No");
    EXPECT_EQ(cells["B2"].toArray()[0].toString(), "4711");
    EXPECT_EQ(cells["C2"].toArray()[0].toString(), "12.50");
    EXPECT_EQ(cells["E2"].toArray()[0].toString(), "007");
    EXPECT_EQ(cells["AD1"].toArray()[0].toString(), "Col 29");
    EXPECT_EQ(cells["AD4"].toArray()[0].toString(), "r3c29");
}

TEST_F(ExcelExport, EachExportIsANewWorkbook)
{
    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "Caption");
    Capture capture;
    export_grid_to_excel(&grid);
    set_text(grid, 0, 0, "Changed");
    export_grid_to_excel(&grid);
    ASSERT_EQ(capture.paths.size(), 2u);
    EXPECT_NE(capture.paths[0], capture.paths[1]);
    EXPECT_EQ(read_workbook(capture.paths[0], true)["A1"].toArray()[0].toString(), "Caption");
    EXPECT_EQ(read_workbook(capture.paths[1], true)["A1"].toArray()[0].toString(), "Changed");
}

TEST_F(ExcelExport, LargeGridExportsQuickly)
{
    QTableWidget grid(2000, 20);
    for (int r = 0; r < 2000; ++r)
        for (int c = 0; c < 20; ++c)
            set_text(grid, r, c, QString("%1.%2").arg(r).arg(c));
    Capture capture;
    QElapsedTimer timer;
    timer.start();
    export_grid_to_excel(&grid);
    const qint64 ms = timer.elapsed();
    ASSERT_EQ(capture.paths.size(), 1u);
    EXPECT_LT(ms, 3000) << "took " << ms << " ms";
    const QJsonObject cells = read_workbook(capture.paths[0], true);
    EXPECT_EQ(cells.size(), 40000);
    EXPECT_EQ(cells["T2000"].toArray()[0].toString(), "1999.19");
}

TEST_F(ExcelExport, WorkbookThatCannotBeOpenedIsReported)
{
    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "x");
    QString written;
    set_excel_open_handler([&](const QString& path) {
        written = path;
        dialogs.expect_message("Export", "Excel export failed: no program could open " + path, Icon::Error);
        return false;
    });
    export_grid_to_excel(&grid);
    set_excel_open_handler({});
    EXPECT_FALSE(written.isEmpty());
    EXPECT_TRUE(QFile::exists(written)) << "the workbook stays for the user to open";
    QFile::remove(written);
}

TEST_F(ExcelExport, WorkbookThatCannotBeWrittenIsReported)
{
    // The temporary folder is a plain file: nothing can be created in it.
    QTemporaryFile not_a_folder;
    ASSERT_TRUE(not_a_folder.open());
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(not_a_folder.fileName()));

    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "x");
    bool opened = false;
    set_excel_open_handler([&](const QString&) { return opened = true; });
    dialogs.expect_message(
        "Export", "Excel export failed: cannot create the folder " + not_a_folder.fileName() + "/garment-erp",
        Icon::Error);
    export_grid_to_excel(&grid);

    set_excel_open_handler({});
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_FALSE(opened);
}

struct RefCase {
    int row;
    int column;
    const char* ref;
};

class CellRef : public ::testing::TestWithParam<RefCase> {};

TEST_P(CellRef, LettersOfTheColumnThenTheRow)
{
    EXPECT_EQ(excel_cell_ref(GetParam().row, GetParam().column).toStdString(), std::string(GetParam().ref));
}

INSTANTIATE_TEST_SUITE_P(Table, CellRef,
                         ::testing::Values(RefCase{1, 1, "A1"}, RefCase{5, 26, "Z5"}, RefCase{1, 27, "AA1"},
                                           RefCase{10, 28, "AB10"}, RefCase{3, 52, "AZ3"},
                                           RefCase{3, 53, "BA3"}, RefCase{7, 702, "ZZ7"},
                                           RefCase{1, 703, "AAA1"}, RefCase{2, 704, "AAB2"},
                                           RefCase{1, 16384, "XFD1"}, RefCase{32768, 30, "AD32768"},
                                           RefCase{1, 0, ""}));
