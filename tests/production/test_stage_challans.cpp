// Commands on the rows of the production stage screen: deleting issue and
// receive rows, printing a row's challan on job.rpt, the job worker's bill
// details, the remark line and the three Excel exports.

#include "core/print/staging.h"
#include "support/read_back.h"
#include "core/print/excel.h"
#include "core/print/report.h"
#include "production_fixture.h"
#include "support/workbooks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace production_test;

namespace {

// Moves the grid's current cell to a row, as a click on it does, and presses a key there.
void key_on_row(Grid* grid, int row, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The grid takes focus first so the key reaches it. Column 3 is an arbitrary data column; only
    // the row picks the record.
    focus_on(grid);
    grid->setCurrentCell(row, 3);
    press_key(grid, key, modifiers);
}

// A mouse click on a cell of a grid.
void click_cell(Grid* grid, int row, int col)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport at the cell's
    // centre.
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// What the window system delivers for a double-click: press, release, then the double-click.
void double_click_cell(Grid* grid, int row, int col)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    // The single click comes first so the current row already points at the clicked record when
    // the double-click arrives.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

// JC1 in stitching: two issues (to RAVI, challan typed "CH-77") and a receive of RAVI.
struct StageRows : ProductionTest {
    void SetUp() override
    {
        ProductionTest::SetUp();
        // The first issue has eight sizes 1 to 8, 36 pieces in all. It carries a typed challan
        // number and the remark "rush order".
        issue1 = insert_stage_row("stich", "JC1", "I", {1, 2, 3, 4, 5, 6, 7, 8}, ravi, "RAVI TAILORS",
                                  "date, challan_no, remark", {"04/04/2017", "CH-77", "rush order"});
        // ANAND's issue is 0 XS and 10 S. These 10 S are what keep RAVI's receive covered once
        // issue1 is gone.
        issue2 = insert_stage_row("stich", "JC1", "I", {0, 10}, anand, "ANAND STITCH");
        // The only receive is 4 S from RAVI, with a bill number and the remark "second lot".
        receive1 = insert_stage_row("stich", "JC1", "R", {0, 4}, ravi, "RAVI TAILORS", "date, remark, bill_no",
                                    {"06/04/2017", "second lot", "B-17 of 02/04/2017"});
    }
    int issue1 = 0, issue2 = 0, receive1 = 0;
};

TEST_F(StageRows, DeletingAnIssueRowAsksTellsAndRewritesTheBalance)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    // The balance total in column 8 is 36 + 10 issued minus 4 received, which gives 42.
    ASSERT_EQ(balance_rows("stich", "JC1")[0][8], "42");

    // No: nothing changes.
    dialogs.answer_no("Confirmation Delete", "Sure Want to Delete Entry");
    // Grid rows 1 and 2 hold the two issues in insert order, and row 3 holds the total, so row 2
    // is issue2. Answering No must leave both issues.
    key_on_row(s->issues_grid, 2, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "mode = 'I'"), 2);

    // The first issue: ANAND's 10 S still cover the 4 S received.
    dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry")
        .expect_message("Deleted Sussesfully", "Deleted", Icon::Information);
    // Removing issue1 leaves 10 S issued against 4 received, so the delete goes through. The
    // balance becomes 0 XS, 6 S, total 6.
    key_on_row(s->issues_grid, 1, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "id = ?", {issue1}), 0);
    EXPECT_EQ(count_rows("stich", "id = ?", {issue2}), 1);
    EXPECT_EQ(s->issues_grid->text(2, 4), "") << "the grid is refreshed";
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "6", "0", "0", "0", "0", "0", "0", "6"}}));

    // The total row names no record: the Delete key does nothing there.
    key_on_row(s->issues_grid, 3, Qt::Key_Delete);
    EXPECT_EQ(count_rows("stich", "mode = 'I'"), 1);
}

// An issue row is held by what its job card's receives hold: without
// ANAND's 10 S, RAVI's 2 S would not cover the 4 S received.
TEST_F(StageRows, AnIssueRowIsNotDeletedUnderWhatItsJobCardReceived)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry")
        .expect_message("Held by Later Documents",
                        "Size S of Job Card JC1 is held by later documents: 4 received; without this issue 2 would "
                        "be issued. Nothing is deleted.",
                        Icon::Information);
    // Without issue2 only 2 S would be issued against 4 received, so the delete is refused. The
    // balance stays at 42.
    key_on_row(s->issues_grid, 2, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "mode = 'I'"), 2);
    EXPECT_EQ(balance_rows("stich", "JC1")[0][8], "42");

    // Once the receive is gone, so is the hold.
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    // Receive deletion uses its own question title and text, different from the issue delete.
    key_on_row(s->receives_grid, 1, Qt::Key_Delete);
    dialogs.verify();
    dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry")
        .expect_message("Deleted Sussesfully", "Deleted", Icon::Information);
    // With no receive left, nothing holds issue2 and the same delete now succeeds.
    key_on_row(s->issues_grid, 2, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "id = ?", {issue2}), 0);
}

TEST_F(StageRows, DeletingAReceiveRowAsksAndRewritesTheBalance)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    key_on_row(s->receives_grid, 1, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "mode = 'R'"), 1);

    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    key_on_row(s->receives_grid, 1, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("stich", "mode = 'R'"), 0);
    // After the only receive is deleted the grid keeps a single row.
    EXPECT_EQ(s->receives_grid->rowCount(), 1);
    // The balance is now all 46 issued pieces with nothing received, still held in one balance
    // row.
    EXPECT_EQ(balance_rows("stich", "JC1")[0][8], "46");
    EXPECT_EQ(balance_rows("stich", "JC1").size(), 1u);
}

TEST_F(StageRows, RemarkLineShowsTheClickedRowsRemark)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    // A single click on a row shows its remark. On a receive row, the bill number also becomes the
    // grid's tooltip.
    click_cell(s->issues_grid, 1, 3);
    EXPECT_EQ(s->remark_label->text(), "rush order");
    click_cell(s->receives_grid, 1, 3);
    EXPECT_EQ(s->remark_label->text(), "second lot");
    EXPECT_EQ(s->receives_grid->toolTip(), "B-17 of 02/04/2017") << "the bill number of the current receive row";
}

TEST_F(StageRows, BillDetailsOfAReceiveRow)
{
    // A second receive, 1 S from ANAND, with no bill yet.
    const int receive2 = insert_stage_row("stich", "JC1", "R", {0, 1}, anand, "ANAND STITCH");
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);

    // Double-clicking a billed row shows its bill in the bill box.
    double_click_cell(s->receives_grid, 1, 3);
    EXPECT_TRUE(s->bill_panel->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "bill_no")->text(), "B-17 of 02/04/2017");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "bill_no"));

    // The other row gets a bill; the grid shows it at once. A Show between
    // the typing and the update leaves the bill box as the user typed it.
    double_click_cell(s->receives_grid, 2, 3);
    EXPECT_EQ(control<QLineEdit>(s, "bill_no")->text(), "");
    retype(control<QLineEdit>(s, "bill_no"), "B-20 dt 09/04/2017");
    // Show must not overwrite text the user has typed but not yet saved.
    click(s->show_button);
    EXPECT_EQ(control<QLineEdit>(s, "bill_no")->text(), "B-20 dt 09/04/2017");
    dialogs.expect_message("Updated", "Bill Detail Updated", Icon::Information);
    // Update writes only the row picked by the last double-click, then hides the box. The grid
    // then shows the bill in column 17 and a red background at column 2.
    click(s->update_bill_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT bill_no FROM stich WHERE id = ?", {receive2}), "B-20 dt 09/04/2017");
    EXPECT_EQ(first_text("SELECT bill_no FROM stich WHERE id = ?", {receive1}), "B-17 of 02/04/2017");
    EXPECT_FALSE(s->bill_panel->isVisible());
    EXPECT_EQ(s->receives_grid->text(2, 17), "B-20 dt 09/04/2017");
    EXPECT_EQ(s->receives_grid->back_color(2, 2), QColor(Qt::red));

    // An empty box clears the bill.
    double_click_cell(s->receives_grid, 1, 3);
    retype(control<QLineEdit>(s, "bill_no"), "");
    dialogs.expect_message("Updated", "Bill Detail Updated", Icon::Information);
    click(s->update_bill_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT bill_no FROM stich WHERE id = ?", {receive1}), "");
    EXPECT_EQ(s->receives_grid->text(1, 17), "");

    // A double-click on the totals row chooses nothing: the update then does nothing.
    double_click_cell(s->receives_grid, 4, 3);
    EXPECT_FALSE(s->bill_panel->isVisible());
    EXPECT_EQ(count_rows("stich", "bill_no <> ''"), 1);
}

// ---------------------------------------------------------------- challans

class StageChallans : public StageRows {
protected:
    void SetUp() override
    {
        StageRows::SetUp();
        // Stops the test if the temporary folder could not be made, since the rendered files go
        // there.
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        // The report folder is set to a drive path, and job.rpt from the source tree is written at
        // that path for the print to load.
        g_report_dir = "D:\\rep";
        write_drive_file("D:\\rep\\job.rpt", read_bytes(source_dir() + "/reports/job.rpt"));
        g_company_code = "KK";
        // The company row, the supplier's address and GSTIN, and the SKU's HSN and EAN codes give
        // the challan header and item lines their text.
        db_insert("INSERT INTO company (code, name, city, active) VALUES ('KK', 'Kelmora Knits', 'Tiruppur', 1)");
        db_exec("UPDATE supplier SET add1 = '7 Loom Street', city = 'Erode', gstin = '33ABCDE1234F1Z9' WHERE id = ?",
                {ravi});
        db_exec("UPDATE sku SET hsncode = '6109', eancode = '8901234' WHERE track_code = 'JC1'");
        // A pressing issue of 9 pieces in the third size, used by the pressing challan test.
        insert_stage_row("press", "JC1", "I", {0, 0, 9}, ravi, "RAVI TAILORS");
    }
    void TearDown() override
    {
        // Clears the output folder before the temporary folder is deleted with the fixture.
        set_report_output_folder({});
        StageRows::TearDown();
    }
    QString output(const QString& name) const { return QDir(out.path()).filePath(name); }
    // The rendered challan, or empty when none was rendered.
    QString challan()
    {
        // Returns the PDF text and deletes the PDF and HTML, so the next call sees only a new
        // rendering. An empty result means nothing was printed.
        if (!QFile::exists(output("job.pdf")))
            return {};
        const QString text = pdf_text(output("job.pdf"));
        QFile::remove(output("job.pdf"));
        QFile::remove(output("job.html"));
        return text;
    }

    QTemporaryDir out;
};

TEST_F(StageChallans, IssueChallanAndReceiveConfirmationOfStitching)
{
    // The job worker is paid 12.50 a piece: 36 pieces, 450.00.
    db_exec("UPDATE stich SET rate = 12.5, amt = 450 WHERE id = ?", {issue1});
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);

    dialogs.answer_yes("Printing Confirmation", "Sure Want to Print Issue Challan ");
    key_on_row(s->issues_grid, 1, Qt::Key_P);
    dialogs.verify();
    const QString issue = challan();
    EXPECT_TRUE(issue.contains("Kelmora Knits")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("Stiching Work Order & Challan")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("To: RAVI TAILORS")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("7 Loom Street")) << issue.toStdString();
    // The challan number printed is the record id. The typed "CH-77" must not appear.
    EXPECT_TRUE(issue.contains(QString("No: %1").arg(issue1))) << "the record id, not the typed challan";
    EXPECT_FALSE(issue.contains("CH-77"));
    EXPECT_TRUE(issue.contains("Date: 04/04/2017")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("Job Card No: JC1")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("HSN: 6109")) << issue.toStdString();
    EXPECT_TRUE(issue.contains("Round neck tee")) << issue.toStdString();
    // The item line lists the eight sizes, then the total 36, the rate and the amount, each with
    // two decimals.
    EXPECT_TRUE(issue.split('\n').contains("1 2 3 4 5 6 7 8 36 12.50 450.00")) << issue.toStdString();
    // The staged header of the last print is read back from the private staging table, and one
    // bill row is expected.
    const auto staged = db_first("SELECT * FROM " + ensure_private_staging("bill"));
    ASSERT_TRUE(staged.has_value());
    EXPECT_EQ(staged->text("doc_name"), "Stiching Work Order & Challan");
    EXPECT_EQ(count_rows("bill"), 1);

    dialogs.answer_yes("Printing Confirmation", "Sure Want to Print Receive Challan ");
    // Shift+P on a receive row prints the receive confirmation and restages only receive1.
    key_on_row(s->receives_grid, 1, Qt::Key_P, Qt::ShiftModifier);
    dialogs.verify();
    const QString receive = challan();
    EXPECT_TRUE(receive.contains("Stiching Receive Confirmation")) << receive.toStdString();
    EXPECT_TRUE(receive.contains(QString("No: %1").arg(receive1))) << receive.toStdString();
    EXPECT_FALSE(receive.contains("1 2 3 4 5 6 7 8 36")) << "only the second record is staged";
    EXPECT_EQ(first_text("SELECT doc_name FROM " + ensure_private_staging("bill")), "Stiching Receive Confirmation ") << "trailing blank kept";

    // No to the question: nothing is staged or printed.
    dialogs.answer_no("Printing Confirmation", "Sure Want to Print Issue Challan ");
    // Answering No must leave the staging table as the receive print left it.
    key_on_row(s->issues_grid, 2, Qt::Key_P);
    dialogs.verify();
    EXPECT_EQ(challan(), "");
    EXPECT_EQ(first_text("SELECT tran_no FROM " + ensure_private_staging("bill")), QString::number(receive1));

    // P on a row without a record asks nothing and prints nothing.
    key_on_row(s->issues_grid, 4, Qt::Key_P);
    EXPECT_EQ(challan(), "");
}

TEST_F(StageChallans, PressingPrintsWithoutATitleAndCheckingWithItsOwn)
{
    prod_process* s = show_job("mnupress", "JC1");
    ASSERT_NE(s, nullptr);
    dialogs.answer_yes("Printing Confirmation", "Sure Want to Print Issue Challan ");
    key_on_row(s->issues_grid, 1, Qt::Key_P);
    dialogs.verify();
    const QString pressed = challan();
    // The pressing line shows the 9 pieces with a rate and amount of 0.00, since no rate was set.
    // The staged title is empty.
    EXPECT_TRUE(pressed.split('\n').contains("0 0 9 0 0 0 0 0 9 0.00 0.00")) << pressed.toStdString();
    EXPECT_EQ(first_text("SELECT doc_name FROM " + ensure_private_staging("bill")), "");

    db_insert("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (1, '01/04/2017')");
    db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty) VALUES (1, 'JC1', 'Twill', 10)");
    // The cut issue gives the checking screen cloth to show. Its challan is titled "Checking
    // Challan(In House)".
    insert_stage_row("checking", "JC1", "I", {0, 3}, ravi, "RAVI TAILORS");
    s = show_job("mnu_qual", "JC1");
    ASSERT_NE(s, nullptr);
    dialogs.answer_yes("Printing Confirmation", "Sure Want to Print Issue Challan ");
    key_on_row(s->issues_grid, 1, Qt::Key_P);
    dialogs.verify();
    EXPECT_TRUE(challan().contains("Checking Challan(In House)"));
    EXPECT_EQ(first_text("SELECT doc_name FROM " + ensure_private_staging("bill")), "Checking Challan(In House)");
}

// ---------------------------------------------------------------- exports

class StageExports : public StageRows {
protected:
    CapturedWorkbooks workbooks;
};

TEST_F(StageExports, EachGridExportsEveryCell)
{
    db_insert("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (5, '01/04/2017')");
    db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty, unit) VALUES (5, 'JC1', 'Twill', 10, 'MTR')");
    insert_stage_row("checking", "JC1", "I", {0, 3}, ravi, "RAVI TAILORS");
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);

    // The issue export includes hidden columns, so A1 is "Sno". Row 5 is the total row: "Total
    // Iss" with 36 + 10 = 46.
    click(s->export_issues_button);
    ASSERT_EQ(workbooks.paths().size(), 1u);
    QJsonObject cells = read_workbook(workbooks.paths()[0]);
    EXPECT_EQ(cells["A1"].toString(), "Sno") << "the hidden columns too";
    EXPECT_EQ(cells["B2"].toString(), QString::number(issue1));
    EXPECT_EQ(cells["D2"].toString(), "RAVI TAILORS");
    EXPECT_EQ(cells["E5"].toString(), "Total Iss");
    EXPECT_EQ(cells["N5"].toString(), "46");

    // The receive export has the bill number in column R, and its total row is row 4.
    click(s->export_receives_button);
    ASSERT_EQ(workbooks.paths().size(), 2u);
    cells = read_workbook(workbooks.paths()[1]);
    EXPECT_EQ(cells["R1"].toString(), "Bill no");
    EXPECT_EQ(cells["R2"].toString(), "B-17 of 02/04/2017");
    EXPECT_EQ(cells["E4"].toString(), "Total");

    s = show_job("mnu_qual", "JC1");
    ASSERT_NE(s, nullptr);
    // On the checking screen the issue export is hidden, and the cloth export writes the cloth
    // issue grid. E2 shows the quantity as stored, 10.
    EXPECT_FALSE(s->export_issues_button->isVisible()) << "the cloth issue grid's export takes its place";
    click(s->export_cloth_button);
    ASSERT_EQ(workbooks.paths().size(), 3u);
    cells = read_workbook(workbooks.paths()[2]);
    EXPECT_EQ(cells["H1"].toString(), "PC(Expected)");
    EXPECT_EQ(cells["D2"].toString(), "Twill");
    EXPECT_EQ(cells["E2"].toString(), "10") << "the quantity as stored";
}
