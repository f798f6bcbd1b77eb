// No header without a line. Every screen that saves numbered documents,
// opened by its menu command (or its opener): a document is made as a user
// makes it and opened again by its number; the Delete key takes its lines
// one by one, each after the usual question, and the last after one
// question naming the document. Answered No, the document keeps its header
// and its line; answered Yes, both go, and the grid shows no line of it.

#include "core/app/screen_host.h"
#include "core/kit/grid.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/sweeps.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>

using namespace sweep_test;

namespace {

class LastLineSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        insert_documents_in_use(JOB);
    }
};

// The first row of the grid that shows a line of `ids`; -1 when none does.
int first_row_of(const Grid* g, const QSet<int>& ids)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (ids.contains(g->id_at(r)))
            return r;
    return -1;
}

// The ids of the lines of document `number`.
QSet<int> line_ids(const QString& lines, int number)
{
    QSet<int> ids;
    for (const Row& r : db_select("SELECT id FROM `" + lines + "` WHERE tran_no = ?", {number}))
        ids << int(r.integer(0));
    return ids;
}

TEST_P(LastLineSweep, TheLastLineGoesWithItsDocumentAfterOneQuestion)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const DocumentScreen* d = document_screen(name);
    ASSERT_NE(d, nullptr);
    const SavedDocument saved = save_filled_document(s, *d, dialogs);
    ASSERT_GT(saved.number, 0) << name;
    const int number = saved.number;
    const QString of_number = "tran_no = " + QString::number(number);

    s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr);
    open_number(s, QString::number(number));
    auto* g = control<Grid>(s, "g");
    ASSERT_NE(g, nullptr);
    const int lines = count_rows(d->lines, of_number);
    ASSERT_GE(lines, 1) << name;

    // From here on every dialog is one the test expects.
    dialogs.answer_any(false);
    const auto press_delete = [&](const QString& question, bool yes) {
        const int row = first_row_of(g, line_ids(d->lines, number));
        ASSERT_GT(row, 0) << name << ": the grid shows no line of document " << number;
        g->select_row(row);
        if (yes)
            dialogs.answer_yes("Delete Confirmation", question);
        else
            dialogs.answer_no("Delete Confirmation", question);
        press_key(g, Qt::Key_Delete);
        QCoreApplication::processEvents();
        dialogs.verify();
    };
    for (int k = 1; k < lines; ++k)
        press_delete("Confirm Want to Delete this Entry", true);
    ASSERT_EQ(count_rows(d->lines, of_number), 1) << name;

    const QString question = QString("Document No. %1 has no line left: delete the document?").arg(number);
    press_delete(question, false);
    EXPECT_EQ(count_rows(d->header, of_number), 1) << name << ": answered No, the header went";
    EXPECT_EQ(count_rows(d->lines, of_number), 1) << name << ": answered No, the line went";

    const QSet<int> last = line_ids(d->lines, number);
    press_delete(question, true);
    EXPECT_EQ(count_rows(d->header, of_number), 0) << name << ": the header stays without a line";
    EXPECT_EQ(count_rows(d->lines, of_number), 0) << name;
    EXPECT_LT(first_row_of(g, last), 0) << name << ": the grid still shows the deleted line";
    RecordProperty("lines_deleted", lines);
}

// The screens of the document table, as the menu opens them.
std::vector<Opening> document_openings()
{
    std::vector<Opening> out;
    for (const Opening& o : screen_openings())
        if (document_screen(o.name))
            out.push_back(o);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Documents, LastLineSweep, ::testing::ValuesIn(document_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// Every screen of the document table is one the sweep opens (the new
// document sweep holds that every screen saving numbered documents has a row).
TEST(LastLineSweepTable, EveryDocumentScreenIsOneTheSweepOpens)
{
    EXPECT_EQ(document_openings().size(), document_screens().size());
}

} // namespace
