/*
 * Tests the export of a table widget to a new .xlsx workbook in the user's documents folder. Each
 * test fills a QTableWidget, calls export_grid_to_excel, and takes the workbook path that
 * CapturedWorkbooks recorded. It then reads the file back with read_workbook, either as shown text
 * or as value/type pairs. Further tests cover a failed open, an unwritable documents folder and
 * the column letters of excel_cell_ref.
 */
#include "core/print/excel.h"
#include "support/harness.h"
#include "support/workbooks.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>

// Grids exported to a new workbook, read back with openpyxl.

namespace {

void set_text(QTableWidget& g, int r, int c, const QString& text)
{
    // The table takes ownership of the new item and deletes any item already in that cell.
    g.setItem(r, c, new QTableWidgetItem(text));
}

} // namespace

class ExcelExport : public ErpTest {};

TEST_F(ExcelExport, EveryCellWithCaptionsAndTheHiddenIdColumn)
{
    QTableWidget grid(4, 30);
    // A zero width hides the ID column on screen, yet its cells are still expected in the
    // workbook.
    grid.setColumnWidth(1, 0);
    for (int c = 0; c < 30; ++c)
        set_text(grid, 0, c, c == 0 ? "S.No" : c == 1 ? "ID" : QString("Col %1").arg(c));
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 30; ++c)
            set_text(grid, r, c, QString("r%1c%2").arg(r).arg(c));
    // An item with empty text must leave no cell in the sheet, the same as a cell with no item.
    set_text(grid, 2, 5, "");
    // takeItem hands ownership back, so the item is deleted here and the cell is left with no
    // item.
    delete grid.takeItem(3, 6);  // no item at all

    // Row 2 of the sheet: numbers become number cells, shown as the grid showed them.
    struct Case {
        QString text;
        bool number;
        double value;
    };
    // Case i goes into grid row 1, column i, which is sheet row 2, column i + 1; for example ".50"
    // lands in E2.
    const std::vector<Case> cases = {
        {"1", true, 1},           {"4711", true, 4711},       {"12.50", true, 12.5},     {".50", true, 0.5},
        {"-3.25", true, -3.25},   {"0", true, 0},            {"90.2500", true, 90.25},  {"8901234567890", true, 8901234567890.0},
        {"01/04/2017", false, 0}, {"007", false, 0},         {"1-10", false, 0},        {" 12", false, 0},
        {"+5", false, 0},         {"1e5", false, 0},         {"12.", false, 0},         {"1,250.00", false, 0},
        {"1234567890123456", false, 0},  // more digits than a number cell keeps
    };
    for (int i = 0; i < int(cases.size()); ++i)
        set_text(grid, 1, i, cases[i].text);

    // Records the path of each workbook the export hands over to be opened; each test reads its
    // files through these paths.
    CapturedWorkbooks capture;
    export_grid_to_excel(&grid);
    ASSERT_EQ(capture.paths().size(), 1u);
    EXPECT_TRUE(capture.paths()[0].endsWith(".xlsx"));
    EXPECT_TRUE(capture.paths()[0].startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)))
        << capture.paths()[0].toStdString();

    const QJsonObject typed = read_workbook(capture.paths()[0], true);
    const QJsonObject shown = read_workbook(capture.paths()[0]);
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text.toStdString());
        // Typed mode gives each cell as a pair: its stored value, then a type code, "n" for a
        // number or "s" for a string.
        const QJsonArray cell = typed[excel_cell_ref(2, i + 1)].toArray();
        ASSERT_EQ(cell.size(), 2);
        EXPECT_EQ(cell[1].toString(), c.number ? "n" : "s");
        if (c.number)
            EXPECT_EQ(cell[0].toDouble(), c.value);
        else
            EXPECT_EQ(cell[0].toString(), c.text);
        // Both number and text cells must display exactly the grid's text, so "12.50" is not shown
        // as 12.5.
        EXPECT_EQ(shown[excel_cell_ref(2, i + 1)].toString(), c.text) << "the sheet shows the grid's text";
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 30; ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            const QString ref = excel_cell_ref(r + 1, c + 1);
            if (item && !item->text().isEmpty())
                EXPECT_EQ(shown[ref].toString(), item->text()) << ref.toStdString();
            else
                EXPECT_FALSE(shown.contains(ref)) << ref.toStdString();
        }
    // The 120 cells, less the empty-text cell at (2,5) and the removed item at (3,6), leave 118.
    EXPECT_EQ(shown.size(), 4 * 30 - 2);
    EXPECT_EQ(typed["A1"].toArray()[0].toString(), "S.No");
    // Column 30 is AD (26 + 4), and its caption is "Col 29" because captions count from column 0.
    EXPECT_EQ(typed["AD1"].toArray()[0].toString(), "Col 29");
    EXPECT_EQ(typed["AD4"].toArray()[0].toString(), "r3c29");
}

TEST_F(ExcelExport, EachExportIsANewWorkbook)
{
    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "Caption");
    CapturedWorkbooks capture;
    export_grid_to_excel(&grid);
    set_text(grid, 0, 0, "Changed");
    export_grid_to_excel(&grid);
    ASSERT_EQ(capture.paths().size(), 2u);
    // Distinct paths mean the second export does not overwrite the first, so each file keeps its
    // own A1.
    EXPECT_NE(capture.paths()[0], capture.paths()[1]);
    EXPECT_EQ(read_workbook(capture.paths()[0], true)["A1"].toArray()[0].toString(), "Caption");
    EXPECT_EQ(read_workbook(capture.paths()[1], true)["A1"].toArray()[0].toString(), "Changed");
}

// Its time is measured by the screen benchmark's "Excel export" case.
TEST_F(ExcelExport, LargeGridExportsEveryCell)
{
    QTableWidget grid(2000, 20);
    for (int r = 0; r < 2000; ++r)
        for (int c = 0; c < 20; ++c)
            set_text(grid, r, c, QString("%1.%2").arg(r).arg(c));
    CapturedWorkbooks capture;
    export_grid_to_excel(&grid);
    ASSERT_EQ(capture.paths().size(), 1u);
    const QJsonObject cells = read_workbook(capture.paths()[0]);
    // 2000 rows × 20 columns gives 40000. J1001 is grid row 1000, column 9; T2000 is grid row
    // 1999, column 19.
    EXPECT_EQ(cells.size(), 40000);
    EXPECT_EQ(cells["J1001"].toString(), "1000.9");
    EXPECT_EQ(cells["T2000"].toString(), "1999.19");
}

TEST_F(ExcelExport, WorkbookThatNoProgramOpensIsLeftInTheDocumentsFolderAndTheUserIsToldWhere)
{
    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "x");
    // No program opens the workbook: the user is told where it is.
    CapturedWorkbooks workbooks([this](const QString& path) {
        dialogs.expect_message("Export",
                               "The workbook is saved as " + path +
                                   ". It could not be opened (no program on this computer opens .xlsx files): "
                                   "open it from that folder.",
                               Icon::Information);
        // Returning false makes the open fail, which is what brings up the expected information
        // message.
        return false;
    });
    export_grid_to_excel(&grid);
    dialogs.verify();
    const QString written = workbooks.only();
    EXPECT_EQ(QFileInfo(written).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(QFile::exists(written)) << "the workbook stays for the user to open";
}

TEST_F(ExcelExport, WorkbookThatCannotBeWrittenIsReported)
{
    // The documents folder is a plain file: nothing can be created in it.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString documents = home.filePath("Documents");
    // An empty file named Documents takes the folder's place, so the export cannot create a folder
    // there.
    QFile blocker(documents);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved_home = qgetenv("HOME");
    const QByteArray saved_config = qgetenv("XDG_CONFIG_HOME");
    // Pointing HOME and the XDG config folder into the temporary directory makes QStandardPaths
    // resolve Documents to the blocking file, as the assertion below checks.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    QTableWidget grid(1, 1);
    set_text(grid, 0, 0, "x");
    CapturedWorkbooks workbooks;
    dialogs.expect_message("Export", "Excel export failed: cannot create the folder " + documents, Icon::Error);
    export_grid_to_excel(&grid);

    qputenv("HOME", saved_home);
    // A null value means the variable was unset before the test, so it is unset again rather than
    // set to empty.
    if (saved_config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved_config);
    EXPECT_TRUE(workbooks.paths().empty()) << "no workbook is opened";
}

struct RefCase {
    int row;
    int column;
    const char* ref;
};

// Google Test prints each parameter through this function, so a failure names the row and column
// under test.
void PrintTo(const RefCase& c, std::ostream* os)
{
    *os << "row " << c.row << ", column " << c.column;
}

class CellRef : public ::testing::TestWithParam<RefCase> {};

TEST_P(CellRef, LettersOfTheColumnThenTheRow)
{
    EXPECT_EQ(excel_cell_ref(GetParam().row, GetParam().column).toStdString(), std::string(GetParam().ref));
}

// The cases sit on the base-26 boundaries: 26→Z, 27→AA, 52→AZ, 53→BA, 702→ZZ, 703→AAA. Column
// 16384 gives XFD, and column 0 gives an empty reference.
INSTANTIATE_TEST_SUITE_P(Table, CellRef,
                         ::testing::Values(RefCase{1, 1, "A1"}, RefCase{5, 26, "Z5"}, RefCase{1, 27, "AA1"},
                                           RefCase{10, 28, "AB10"}, RefCase{3, 52, "AZ3"},
                                           RefCase{3, 53, "BA3"}, RefCase{7, 702, "ZZ7"},
                                           RefCase{1, 703, "AAA1"}, RefCase{2, 704, "AAB2"},
                                           RefCase{1, 16384, "XFD1"}, RefCase{32768, 30, "AD32768"},
                                           RefCase{1, 0, ""}));
