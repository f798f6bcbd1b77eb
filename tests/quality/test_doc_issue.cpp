// The quality document issue log: listing the documents by category,
// choosing one, recording, listing and deleting its issues, the refusals, and
// View from the document share folder or the document store.

#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/register_screen.h"
#include "quality/doc_issue.h"
#include "quality/doc_master.h"
#include "quality_fixture.h"
#include "support/screen_moves.h"

#include <QCoreApplication>

using namespace quality_test;

namespace {

// Fixture for the issue-log tests. It registers three documents of job card JC-1, under the FIT,
// PP and FTR groups. Only the FIT one names a stored file. PP and FTR have an empty location, so
// View looks for them in the share folder by their id.
struct DocIssue : QualityTest {
    void SetUp() override
    {
        QualityTest::SetUp();
        // The location is written to both doc_location and doc_file_name. The View test expects
        // this PDF to open from the FIT group of the document store, not from the share folder.
        fit = insert_document("QC-FIT-", "Fit sample", "Fit Approval", "PDF", "JC-1-1.pdf", "FIT");
        // The group name has blanks and lower case. Even so, choosing "PP Approval" in the first
        // test lists this document, and its grp_id is the one for PP.
        pp = insert_document("QC-PP-", "PP sample", " pp approval ", "WORD", "", "PP");
        ftr = insert_document("QC-FTR-", "Fabric test", "Fabric Test Report", "Excel", "", "FTR");
        // The View test writes the WORD and Excel files under this folder, in its iso subfolder,
        // named by document id with .docx and .xlsx.
        g_doc_share_dir = "s:\\quality";
    }

    // Returns the new row's id. Start date, preparer, verifier, pending request and job card are
    // the same for every document. The group id is looked up from the short code.
    int insert_document(const QString& no, const QString& name, const QString& group, const QString& type,
                        const QString& location, const QString& code)
    {
        return static_cast<int>(
            db_insert("INSERT INTO doc_master (doc_no, doc_name, grp_name, grp_id, doc_type, doc_location, "
                      "doc_file_name, st_date, created_by, verified_by, change_req, track_code) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, '01/03/2026', 'Ravi', 'Mala', 'none', 'JC-1')",
                      {no, name, group, group_id(code), type, location, location}));
    }

    // Yields nullptr when the screen shown is not a doc_issue. That is why each test asserts on it
    // before use.
    doc_issue* open()
    {
        return dynamic_cast<doc_issue*>(show_screen("doc_issue"));
    }

    // The data rows of a grid, columns from..to, up to the first empty serial number.
    static QList<QStringList> rows(const Grid* g, int from, int to)
    {
        QList<QStringList> out;
        // Row 0 is the header, so counting starts at 1. The loop stops at the first blank Sno. For
        // example, three documents in a 5-row grid give rows 1 to 3, and row 4 is left out.
        for (int r = 1; r < g->rowCount() && !g->text(r, 0).isEmpty(); ++r)
            out << grid_row(g, r, from, to);
        return out;
    }

    void choose_row(doc_issue* s, int row)
    {
        // Selecting alone does not choose a document; Return on the selected row does. The View
        // test relies on this when it selects rows without pressing Return.
        s->view()->grid()->select_row(row);
        press_key(s->view()->grid(), Qt::Key_Return);
    }

    void issue_to(doc_issue* s, const QString& receiver)
    {
        // Save clears the receiver box afterwards, so each issue types its receiver again.
        retype(control<QLineEdit>(s, "txt_rec"), receiver);
        click(s->save_button);
    }

    int fit = 0, pp = 0, ftr = 0;
};

} // namespace

TEST_F(DocIssue, ListsTheDocumentsOfEveryJobCardByCategory)
{
    doc_issue* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "stk_type")).first(), "<All>");
    // "<All>" plus eight categories.
    EXPECT_EQ(entries(control<ItemCombo>(s, "stk_type")).size(), 9);
    // The list frame stays hidden until Show is pressed.
    EXPECT_FALSE(s->view()->frame()->isVisible());

    click(s->view()->show_button());
    EXPECT_TRUE(s->view()->frame()->isVisible());
    EXPECT_EQ(s->view()->grid()->columnCount(), 15);
    // Only the first 13 of the 15 columns are compared. The header spellings are matched exactly
    // as the screen shows them.
    EXPECT_EQ(grid_row(s->view()->grid(), 0, 0, 12),
              (QStringList{"Sno", "Doc Id", "Doc No", "Description", "Rev(0) Date", "Creaed By", "Verified By", "Group",
                           "Doc File Location", "Type", "Last Rev. Date ", "Total Revisions", "Req Pend"}));
    EXPECT_EQ(grid_row(s->view()->grid(), 1, 0, 12),
              (QStringList{"1", QString::number(fit), "QC-FIT-", "Fit sample", "01/03/2026", "Ravi", "Mala",
                           "Fit Approval", "JC-1-1.pdf", "PDF", "", "0", "none"}));
    // The header, the three documents and one empty row.
    EXPECT_EQ(s->view()->grid()->rowCount(), 3 + 2);

    struct Case {
        QString category;
        QStringList numbers;
    };
    const std::vector<Case> cases = {
        {"PP Approval", {"QC-PP-"}},
        {"Fabric Test Report", {"QC-FTR-"}},
        {"<All>", {"QC-FIT-", "QC-PP-", "QC-FTR-"}},
    };
    for (const Case& c : cases) {
        choose(control<ItemCombo>(s, "stk_type"), c.category);
        click(s->view()->show_button());
        QStringList numbers;
        // Column 2 is Doc No, so the listed numbers come out in grid order.
        for (const QStringList& r : rows(s->view()->grid(), 2, 2))
            numbers << r[0];
        EXPECT_EQ(numbers, c.numbers) << c.category.toStdString();
    }

    // Typed text chooses no entry: every document is listed.
    control<ItemCombo>(s, "stk_type")->setEditText("PP Appr");
    click(s->view()->show_button());
    EXPECT_EQ(rows(s->view()->grid(), 2, 2).size(), 3);

    // No document is in Size Set. The message is shown, and the grid is cut back to its header
    // row.
    choose(control<ItemCombo>(s, "stk_type"), "Size Set");
    dialogs.expect_message("Document Master", "No Record found", Icon::Information);
    click(s->view()->show_button());
    EXPECT_EQ(s->view()->grid()->rowCount(), 1);
}

TEST_F(DocIssue, RecordsListsAndDeletesTheIssuesOfTheChosenDocument)
{
    // This issue belongs to the PP document. Choosing FIT below must not show it in the log.
    db_insert("INSERT INTO doc_issue (doc_id, issuer_name, rec_name, issue_date, rec_department) "
              "VALUES (?, 'Old', 'Other', '01/01/2026', 'Cutting')",
              {pp});
    doc_issue* s = open();
    ASSERT_NE(s, nullptr);
    click(s->view()->show_button());
    choose_row(s, 1);
    EXPECT_EQ(s->chosen_document(), fit);
    EXPECT_TRUE(s->issue_panel->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "txt_docno")->text(), "QC-FIT-");
    EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "Fit sample");
    EXPECT_FALSE(control<QLineEdit>(s, "txt_docno")->isEnabled());
    EXPECT_EQ(control<DateBox>(s, "txt_Date")->text(), "") << "not preset";
    EXPECT_TRUE(rows(s->issue_log, 0, 5).isEmpty()) << "the other document's issue is not shown";
    // The log keeps 100 rows even when the chosen document has no issues, so rows() is used to
    // find the filled ones.
    EXPECT_EQ(s->issue_log->rowCount(), 100);

    focus_on(control<DateBox>(s, "txt_Date"));
    retype(control<DateBox>(s, "txt_Date"), "05/03/2026");
    retype(control<QLineEdit>(s, "txt_issue"), "Ravi");
    retype(control<QLineEdit>(s, "txt_department"), "Stitching");
    // After Save the receiver is emptied and the issuer stays. Focus goes back to the receiver
    // box, ready for the next issue of the same document.
    issue_to(s, "Kumar");
    EXPECT_EQ(control<QLineEdit>(s, "txt_rec")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_issue")->text(), "Ravi");
    // The next issue of the document chosen keeps its issuer, date and
    // department (the kit's table of carry-overs) and nothing else.
    EXPECT_EQ(shown_after_save(s->issue_panel, true),
              (QStringList{"txt_Date = 05/03/2026", "txt_department = Stitching", "txt_issue = Ravi"}));
    // The chosen document's number and name stay on show but are not values carried over.
    EXPECT_EQ(shown_after_save(s->issue_panel, false), (QStringList{"txt_docno = QC-FIT-", "txt_name = Fit sample"}))
        << "the document chosen, shown";
    EXPECT_EQ(focus_name(), "txt_rec");
    issue_to(s, "Leela");

    const Rows stored = db_select("SELECT id, doc_id, issuer_name, rec_name, issue_date, rec_department FROM doc_issue "
                                  "WHERE doc_id = ? ORDER BY id",
                                  {fit});
    // Two issues: Kumar, then Leela. The PP issue from set-up is not counted here.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].text("rec_name"), "Leela");
    EXPECT_EQ(stored[1].text("issue_date"), "05/03/2026");
    // The log columns are Sno, Date, Issued By, receiver, Department and the row id. Serials
    // follow insertion order.
    EXPECT_EQ(rows(s->issue_log, 0, 5),
              (QList<QStringList>{{"1", "05/03/2026", "Ravi", "Kumar", "Stitching", stored[0].text("id")},
                                  {"2", "05/03/2026", "Ravi", "Leela", "Stitching", stored[1].text("id")}}));
    EXPECT_EQ(grid_row(s->issue_log, 0, 0, 5), (QStringList{"Sno", "Date", "Issued By", "RecByeved ", "Department ", "ID"}));

    // A date that is no date, or none, stores nothing, changes no box and is
    // refused naming the Issue Date box.
    struct Refused {
        QString date, title, text;
    };
    const std::vector<Refused> refused = {
        {"31/02/2026", "Date not valid", "Invalid Issue Date in format DD/MM/YYYY"},
        {"5-3-2026", "Date not valid", "Invalid Issue Date in format DD/MM/YYYY"},
        {"", "Invalid Issue Date", "Issue Date is blank"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.date.toStdString());
        // A new receiver is typed for each case. The test then checks that a refused save leaves
        // it in the box.
        retype(control<DateBox>(s, "txt_Date"), r.date);
        retype(control<QLineEdit>(s, "txt_rec"), "Nobody");
        dialogs.expect_message(r.title, r.text, Icon::Information);
        press_by_key(s->save_button);
        dialogs.verify();
        // Three rows: the PP issue plus the two FIT issues. A refusal adds nothing.
        EXPECT_EQ(count_rows("doc_issue"), 3);
        EXPECT_EQ(control<QLineEdit>(s, "txt_rec")->text(), "Nobody");
        EXPECT_EQ(focus_name(), "txt_Date");
    }

    // Delete: No keeps the issue, Yes removes it; an empty log row removes nothing.
    s->issue_log->select_row(1);
    dialogs.answer_no("Confirm Deletion", "Are U sure want to Delete  this entry");
    press_key(s->issue_log, Qt::Key_Delete);
    EXPECT_EQ(count_rows("doc_issue"), 3);
    s->issue_log->select_row(1);
    dialogs.answer_yes("Confirm Deletion", "Are U sure want to Delete  this entry");
    press_key(s->issue_log, Qt::Key_Delete);
    EXPECT_EQ(count_rows("doc_issue"), 2);
    EXPECT_EQ(count_rows("doc_issue", "id = ?", {stored[0].text("id")}), 0);
    EXPECT_EQ(rows(s->issue_log, 3, 3), QList<QStringList>{{"Leela"}});
    // Row 5 lies past the one remaining issue. Even with Yes confirmed, the count stays at 2.
    s->issue_log->select_row(5);
    dialogs.answer_yes("Confirm Deletion", "Are U sure want to Delete  this entry");
    press_key(s->issue_log, Qt::Key_Delete);
    EXPECT_EQ(count_rows("doc_issue"), 2);

    // Cancel hides the panel; New Document shows it again as it was.
    click(s->cancel_button);
    EXPECT_FALSE(s->issue_panel->isVisible());
    click(s->new_document_button);
    EXPECT_TRUE(s->issue_panel->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "txt_docno")->text(), "QC-FIT-");
    EXPECT_EQ(s->chosen_document(), fit);
}

TEST_F(DocIssue, SaveWithoutAChosenDocumentIsRefused)
{
    doc_issue* s = open();
    ASSERT_NE(s, nullptr);
    click(s->view()->show_button());
    // New Document without pressing Return on a row leaves the chosen document at 0, so Save is
    // refused.
    click(s->new_document_button);
    retype(control<DateBox>(s, "txt_Date"), "05/03/2026");
    retype(control<QLineEdit>(s, "txt_rec"), "Kumar");
    dialogs.expect_message("Document Master", "Please choose a document", Icon::Information);
    click(s->save_button);

    // The empty row below the documents chooses no document either.
    choose_row(s, 4);
    EXPECT_EQ(s->chosen_document(), 0);
    retype(control<DateBox>(s, "txt_Date"), "05/03/2026");
    dialogs.expect_message("Document Master", "Please choose a document", Icon::Information);
    click(s->save_button);
    EXPECT_EQ(count_rows("doc_issue"), 0);
}

TEST_F(DocIssue, ViewOpensShareFilesByIdAndStoredCopiesAndNeverChangesTheChosenDocument)
{
    write_drive_file("s:\\quality\\iso\\" + QString::number(pp) + ".docx", "word");
    write_drive_file("s:\\quality\\iso\\" + QString::number(ftr) + ".xlsx", "excel");
    // The store copy is named after the stored name with the type's suffix. It sits in the
    // database's own folder within the FIT group.
    write_drive_file("d:\\erp\\FIT\\" + test_database_name() + "\\JC-1-1.pdf.PDF", "pdf");
    doc_issue* s = open();
    ASSERT_NE(s, nullptr);
    click(s->view()->show_button());
    choose_row(s, 1);
    // Only the View button is pressed on each row. Return is never pressed, so the chosen document
    // stays FIT throughout.
    for (int row : {1, 2, 3}) {
        s->view()->grid()->select_row(row);
        click(s->view_button);
    }
    // FIT opens its store copy. PP and FTR open share files named by id, with .docx for WORD and
    // .xlsx for Excel.
    EXPECT_EQ(opened, (QStringList{file_of("FIT", located("JC-1-1.pdf")),
                                   resolve_path("s:\\quality\\iso\\" + QString::number(pp) + ".docx"),
                                   resolve_path("s:\\quality\\iso\\" + QString::number(ftr) + ".xlsx")}));
    EXPECT_EQ(s->chosen_document(), fit);
    EXPECT_EQ(control<QLineEdit>(s, "txt_docno")->text(), "QC-FIT-");

    QFile::remove(resolve_path("s:\\quality\\iso\\" + QString::number(pp) + ".docx"));
    s->view()->grid()->select_row(2);
    // The missing share file is reported with its id and path. Nothing is opened, so the list
    // stays at three.
    dialogs.expect_message("Document", "Document file not found: Document Id " + QString::number(pp) + ", file " +
                                           resolve_path("s:\\quality\\iso\\" + QString::number(pp) + ".docx"));
    click(s->view_button);
    EXPECT_EQ(opened.size(), 3);
}

// Show paints the list once, the first time (the list appears) and again
// (the list refilled where it shows): every cell painted twice doubles the
// time a long list takes to show.
TEST_F(DocIssue, ShowPaintsTheListOnce)
{
    // Forty more FIT documents make the list long enough for repeated painting to matter.
    for (int i = 0; i < 40; ++i)
        insert_document(QString("QC-X-%1").arg(i), "Extra", "Fit Approval", "PDF", "", "FIT");
    doc_issue* s = open();
    ASSERT_NE(s, nullptr);
    // Three passes of the event loop let queued repaints run before counting starts or stops.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    screen_test::PaintCount paints;
    // The filter counts paint events on the grid's viewport, which is where the cells are drawn.
    s->view()->grid()->viewport()->installEventFilter(&paints);
    for (const char* when : {"first Show", "Show again"}) {
        // The count is reset for each press, so the first Show and the refill are each measured
        // alone.
        paints.count = 0;
        click(s->view()->show_button());
        settle();
        EXPECT_EQ(paints.count, 1) << when;
    }
    s->view()->grid()->viewport()->removeEventFilter(&paints);
}
