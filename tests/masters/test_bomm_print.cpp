// The bill of material print: bomm_bill staged from the job card's lines with
// the company block, and bomm.rpt rendered from it.

#include "core/print/staging.h"
#include "support/read_back.h"
#include "bomm_fixture.h"
#include "core/app/globals.h"
#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "support/captured_prints.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace bomm_test;

namespace {



// JC1: a fabric line, a trim line, a second fabric line and a line whose
// fabric name is only blanks; JC2 one trim line. The company of the login.
struct Print : BommTest {
    // The lower-case code with a trailing blank is still expected to find the company row stored
    // as 'KK'. JC1's lines are, in order, fabric, trim, fabric, and a line whose fabric name is
    // three blanks.
    void SetUp() override
    {
        BommTest::SetUp();
        out.start();
        install_template(g_report_dir, "bomm.rpt");
        g_company_code = "kk ";
        db_insert("INSERT INTO company (code, name, address1, city, state, tin, phone, email, active) "
                  "VALUES ('KK', 'Kelmora Knits', '14 Mill Road', 'Tiruppur', 'Tamil Nadu', '33AAACK1234F1Z5', "
                  "'0421-220011', 'accounts@kelmora.in', 1)");
        insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1.25", "80", "100");
        insert_trim_line("ST-100", "JC1", "Button 4 Hole", "5", "2.5", "12.5");
        insert_fabric_line("ST-100", "JC1", "Denim 12oz", "0.5", "50", "25", "YDS");
        db_insert("INSERT INTO bomm (sku, track_code, grey, `trim`, trim_qty, trate, tamt, uom) "
                  "VALUES ('ST-100', 'JC1', '   ', 'Zip 7in', 1, 0.75, 0.75, 'NOS')");
        insert_trim_line("ST-100", "JC2", "Zip 7in", "2", "4", "8", "NOS");
    }
    // Returns where the captured print wrote the named output file.
    QString output(const QString& name) const { return out.file(name); }

    CapturedPrints out;
};

} // namespace

// The production cost is 100 + 12.5 + 25 + 0.75 = 138.25. Then 2 % is 2.765 and gives 3, 10 % is
// 13.825 and gives 14, and 15 % is 20.7375 and gives 21. The staged total keeps 176.25, while the
// screen and the PDF show 176.00.
TEST_F(Print, StagesTheLinesInOrderWithTheRollUpAndCompanyBlock)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->print_button->text(), "            &Print   ");
    retype(box_named(s, "rp"), "2");
    retype(box_named(s, "op"), "10");
    retype(box_named(s, "mp"), "15");
    ASSERT_EQ(s->total_cost->text(), "176.00");  // 138.25 + 3 + 14 + 21, rounded

    click(s->print_button);

    // ensure_private_staging gives this workstation's own staging table. Ordering by id returns
    // the rows in the order they were staged.
    const Rows rows = db_select("SELECT * FROM " + ensure_private_staging("bomm_bill") + " ORDER BY id");
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<QStringList> lines = {
        {"Cotton Twill", "1.2500", "80.0000", "100.0000", "MTR"},
        {"Button 4 Hole", "5.0000", "2.5000", "12.5000", "PCS"},
        {"Denim 12oz", "0.5000", "50.0000", "25.0000", "YDS"},
        {"Zip 7in", "1.0000", "0.7500", "0.7500", "NOS"},  // blank fabric name: a trim line
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ((QStringList{r.text("item"), r.text("qty"), r.text("rate"), r.text("amt"), r.text("unit")}), lines[i]);
        EXPECT_EQ(r.text("tran_no"), "0");
        EXPECT_EQ(r.text("tran_date"), today_text());
        EXPECT_EQ(r.text("doc_name"), "Bill of Material(BOM)");
        EXPECT_EQ(r.text("sku"), "ST-100");
        EXPECT_EQ(r.text("track_code"), "JC1");
        EXPECT_EQ(r.text("rej_p"), "2.0000");
        EXPECT_EQ(r.text("over_p"), "10.0000");
        EXPECT_EQ(r.text("margin_p"), "15.0000");
        EXPECT_EQ(r.text("tot_cost"), "176.2500");  // 138.25 + 3 + 14 + 21, unrounded
        EXPECT_EQ(r.text("comp_name"), "Kelmora Knits");
        EXPECT_EQ(r.text("comp_city"), "Tiruppur");
        EXPECT_EQ(r.text("comp_gstin"), "33AAACK1234F1Z5");
    }

    // This workstation's own copy: the shared table stays empty.
    {
        // A second connection reads the shared bomm_bill name and finds it empty, so the staged
        // rows stay private to this workstation.
        QSqlDatabase other = open_workstation("bomm_print_other");
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM bomm_bill"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        other.close();
    }
    // The connection is removed only after the block ends, once its QSqlDatabase and QSqlQuery
    // handles are gone, because Qt warns when a connection is removed while handles still use it.
    QSqlDatabase::removeDatabase("bomm_print_other");

    const QString pdf = pdf_text(output("bomm.pdf"));
    for (const QString& expected : QStringList{"Kelmora Knits", "14 Mill Road", "Tiruppur Tamil Nadu", "GSTIN: 33AAACK1234F1Z5",
                                    "Bill of Material(BOM)", "Job Card No: JC1", "Style No: ST-100",
                                    "Cotton Twill MTR 1.25 80.00 100.00", "Button 4 Hole PCS 5 2.50 12.50",
                                    "Denim 12oz YDS 0.5 50.00 25.00", "Zip 7in NOS 1 0.75 0.75",
                                    "Production Cost 138.25", "Rejection 2.00 % 3.00", "OverHeads 10.00 % 14.00",
                                    "Margin 15.00 % 21.00", "Total Cost " + s->total_cost->text()})
        EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString() << "\n--- in ---\n" << pdf.toStdString();
    // The unrounded 176.25 must not reach the PDF; the print has to use the same total the screen
    // shows.
    EXPECT_FALSE(pdf.contains("176.25")) << "the print's total is the screen's, rounded as shown";
    EXPECT_LT(pdf.indexOf("Cotton Twill"), pdf.indexOf("Button 4 Hole"));
    EXPECT_LT(pdf.indexOf("Button 4 Hole"), pdf.indexOf("Denim 12oz"));
    EXPECT_LT(pdf.indexOf("Denim 12oz"), pdf.indexOf("Zip 7in"));
    EXPECT_TRUE(pdf.contains("Date: " + today_text()));
}

// Print uses the job card chosen in the list, even though it was never shown. The staging table is
// refilled with JC2's single line only, and the grid on screen still shows JC1.
TEST_F(Print, PrintsTheChosenJobCardsStoredLinesWithoutShowingIt)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    click(s->print_button);
    ASSERT_EQ(count_rows("bomm_bill"), 4);

    choose(list_named(s, "cmb_job"), "JC2");
    click(s->print_button);

    const Rows rows = db_select("SELECT item, track_code, amt, tot_cost FROM " + ensure_private_staging("bomm_bill"));
    ASSERT_EQ(rows.size(), 1u) << "the last print's rows only";
    EXPECT_EQ(rows[0].text("item"), "Zip 7in");
    EXPECT_EQ(rows[0].text("track_code"), "JC2");
    EXPECT_EQ(rows[0].text("tot_cost"), "0.0000") << "JC2's roll-up as stored: never rolled up";
    EXPECT_EQ(s->fabric_lines.grid->text(1, 1), "Cotton Twill") << "the screen is unchanged";
    EXPECT_TRUE(pdf_text(output("bomm.pdf")).contains("Job Card No: JC2"));
}

// The first print's files are deleted so the checks can prove that printing JC3, which has no
// lines, writes no new files.
TEST_F(Print, JobCardWithoutLinesPrintsNothing)
{
    bomm* s = show_job("JC1");
    ASSERT_NE(s, nullptr);
    click(s->print_button);
    ASSERT_TRUE(QFile::remove(output("bomm.pdf")));
    ASSERT_TRUE(QFile::remove(output("bomm.html")));

    choose(list_named(s, "cmb_job"), "JC3");
    dialogs.expect_message("Print", "Nothing to print for this job card", Icon::Information);
    click(s->print_button);

    EXPECT_FALSE(QFile::exists(output("bomm.pdf")));
    EXPECT_FALSE(QFile::exists(output("bomm.html")));
    EXPECT_EQ(count_rows("bomm_bill"), 0);
}

// With no company under code ZZ, an error message appears, but the bill still prints with the
// company fields left empty.
TEST_F(Print, MissingCompanyIsToldAndTheBillStillPrints)
{
    g_company_code = "ZZ";
    bomm* s = show_job("JC2");
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Company Not Defined", "Please Contact Service Provider", Icon::Error);
    click(s->print_button);

    EXPECT_EQ(first_text("SELECT comp_name FROM " + ensure_private_staging("bomm_bill")), "");
    const QString pdf = pdf_text(output("bomm.pdf"));
    EXPECT_TRUE(pdf.contains("Zip 7in NOS 2 4.00 8.00"));
    EXPECT_FALSE(pdf.contains("Kelmora"));
}
