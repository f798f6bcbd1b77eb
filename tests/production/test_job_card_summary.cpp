// The job card summary: one job card's order lines, receives of every stage,
// packed cartons, invoiced and accepted pieces, row by row and size by size;
// its two notices, the job card box, the drill-down and the export.

#include "core/print/excel.h"
#include "production/Job_card_summary.h"
#include "production_fixture.h"
#include "support/workbooks.h"

#include <QFile>
#include <QFontMetricsF>
#include <QStyle>

using namespace production_test;

namespace {

// The extra columns that received() fills on every stage row: the rejection flag and the job work
// type.
const QString STAGE_COLUMNS = "rej, type";

// A heading row: only its text in Particular.
QStringList heading(const QString& text)
{
    // Fourteen cells match the summary's columns 0 to 13: Sno, ID, Date, Particular, Type, the
    // eight sizes and Total. Index 3 is Particular.
    QStringList cells(14);
    cells[3] = text;
    return cells;
}

// A data row: its row number, Particular, label, XS..FS and the total.
QStringList summary_row(int row, const QString& particular, const QString& label, const QStringList& figures)
{
    // Row number, blank ID and Date, Particular and Type, then the nine figures from XS to Total:
    // fourteen cells.
    QStringList cells = {QString::number(row), "", "", particular, label};
    cells << figures;
    return cells;
}

QStringList blank() { return QStringList(14); }

} // namespace

class SummaryTest : public ProductionTest {
protected:

    Job_card_summary* open_summary()
    {
        run_menu("Jobcardsummary");
        return screen_as<Job_card_summary>("Job_card_summary");
    }

    // One purchase order line; tot_pc is written as the sum of the eight sizes.
    static void order_line(const QString& job_card, const QList<Decimal>& sizes)
    {
        Decimal total;
        QVariantList values = {job_card};
        for (int k = 0; k < 8; ++k) {
            values << sizes.value(k).text();
            total += sizes.value(k);
        }
        values << total.text();
        db_insert("INSERT INTO po_det (track_code, xs, s, m, l, xl, xxl, xxxl, fs, tot_pc) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  values);
    }

    // rej = 1 marks the row as rejected. type is the job work type used by the job table. The mode
    // defaults to a receive.
    static void received(const QString& table, const QString& job_card, const QList<Decimal>& sizes, int rej = 0,
                         const QString& type = {}, const QString& mode = "R")
    {
        insert_stage_row(table, job_card, mode, sizes, 0, {}, STAGE_COLUMNS, {rej, type});
    }

    // A packing list line: pieces per carton of one size over a carton range.
    static void carton_line(const QString& job_card, const QString& size, int per_carton, int first, int last)
    {
        // The size name is used as the column name. total_cartoon counts the cartons from first to
        // last, so 5..8 is 4 cartons: at 12 M each that packs 48 M.
        db_insert("INSERT INTO pack_det (track_code, " + size + ", tot_pc, st_no, fin_no, total_cartoon) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {job_card, per_carton, per_carton, first, last, last - first + 1});
    }

    static void invoice_line(const QString& job_card, const QString& size, const Decimal& pieces,
                             const Decimal& accepted)
    {
        // The accepted pieces go into xxxs. The summary's GRN row reads them from there, and its
        // Billing row reads tot_pc.
        db_insert("INSERT INTO inv_det (tran_no, track_code, size, tot_pc, xxxs) VALUES (1, ?, ?, ?, ?)",
                  {job_card, size, pieces.text(), accepted.text()});
    }

    // Skips the header row and reads columns 0 to 13 of each data row.
    static std::vector<QStringList> grid_rows(const Grid* g)
    {
        std::vector<QStringList> rows;
        for (int r = 1; r < g->rowCount(); ++r)
            rows.push_back(grid_row(g, r, 0, 13));
        return rows;
    }

    CapturedWorkbooks workbooks;
};

TEST_F(SummaryTest, EverySectionInItsRowsWithEverySpellingOfTheJobCard)
{
    // Two order lines of the same job card give two Buyer Po rows, one per line, not one summed
    // row.
    order_line("JC1", {0, 10, 20, 20, 10});
    order_line(" jc1 ", {0, 0, 5, 5});
    // Good cutting is summed over every spelling: {0,10,20,20,10} + {0,2,2,1,1} = {0,12,22,21,11},
    // total 66. The rej row goes whole to Rejected.
    received("cutting", "JC1", {0, 10, 20, 20, 10});
    received("cutting", " jc1 ", {0, 2, 2, 1, 1});
    received("cutting", "JC1", {0, 1, 0, 1}, 1);
    received("stich", "JC1", {0, 6, 10, 10, 5});
    received("stich", " jc1 ", {0, 4, 10, 10, 5});
    received("stich", "Jc1", {0, 0, 1}, 1);
    // The Issue and Balance rows of stich are not receives and are left out of Stitched.
    received("stich", "JC1", {0, 12, 22, 21, 11}, 0, {}, "I");
    received("stich", "JC1", {0, 2, 1}, 0, {}, "B");
    // "PRINT" and " print " are one type: S 3 + 2 = 5 and M 2 + 3 = 5. The rejected PRINT row is
    // listed apart, with "Rejected" as its Particular.
    received("job", "JC1", {0, 3, 2}, 0, "PRINT");
    received("job", "JC1", {0, 2, 3}, 0, " print ");
    received("job", "JC1", {0, 0, 0, 8}, 0, "WASH");
    received("job", "JC1", {0, 1}, 1, "PRINT");
    received("job", "JC1", {0, 9, 9}, 0, "PRINT", "I");
    // In press the rejected row is added into the Press row: M 3 + 1 = 4, total 7, with no
    // Rejected row.
    received("press", "JC1", {0, 3, 3});
    received("press", "JC1", {0, 0, 1}, 1);
    received("press", "JC1", {0, 5, 5}, 0, {}, "I");
    received("checking", "JC1", {0, 2, 2, 2});
    // The packing table feeds Final Check, its rejected row included: L 1 + 1 = 2, total 5.
    received("packing", "JC1", {0, 1, 1, 1, 1});
    received("packing", "JC1", {0, 0, 0, 1}, 1);
    // EMBROIDERY, sample and Rejection receives do not appear anywhere in the summary.
    received("EMBROIDERY", "JC1", {9, 9, 9});
    received("sample", "JC1", {9, 9, 9});
    received("Rejection", "JC1", {9, 9, 9});
    received("stich", "JC2", {7, 7, 7});
    // Packing comes from the carton lines: S 6 × 2 = 12, M 12 × 4 = 48, L 6 × 2 = 12, total 72.
    // The JC2 line is left out.
    carton_line("JC1", "m", 12, 5, 8);
    carton_line(" jc1 ", "s", 6, 1, 2);
    carton_line(" jc1 ", "l", 6, 3, 4);
    carton_line("JC2", "m", 50, 1, 1);
    // Billing adds invoiced pieces by size with spelling merged: XL 5 + 3 = 8. The line with no
    // size is not in the total, so 10 + 40 + 8 = 58. GRN gives 0, 38 and 3, total 41.
    invoice_line("JC1", "M", 40, 38);
    invoice_line("JC1", "Xl", 5, 0);
    invoice_line("JC1", " xl ", 3, 3);
    invoice_line("JC1", "", 7, 7);
    invoice_line(" jc1 ", "s", 10, 0);
    invoice_line("JC2", "M", 99, 99);

    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_Style")->select_text("JC1"));
    click(s->show_button);
    ASSERT_TRUE(s->summary_grid->isVisible());

    const std::vector<QStringList> expected = {
        summary_row(1, "Purchase Order", "Buyer Po", {"0", "10", "20", "20", "10", "0", "0", "0", "60"}),
        summary_row(2, "", "Buyer Po", {"0", "0", "5", "5", "0", "0", "0", "0", "10"}),
        blank(),
        heading("Cutting"),
        summary_row(5, "", "Cutting", {"0", "12", "22", "21", "11", "0", "0", "0", "66"}),
        summary_row(6, "", "Rejected", {"0", "1", "0", "1", "0", "0", "0", "0", "2"}),
        blank(),
        heading("Stitching"),
        summary_row(9, "", "Stitched", {"0", "10", "20", "20", "10", "0", "0", "0", "60"}),
        summary_row(10, "", "Rejected", {"0", "0", "1", "0", "0", "0", "0", "0", "1"}),
        blank(),
        heading("Job Work"),
        summary_row(13, "", "PRINT", {"0", "5", "5", "0", "0", "0", "0", "0", "10"}),
        summary_row(14, "", "WASH", {"0", "0", "0", "8", "0", "0", "0", "0", "8"}),
        summary_row(15, "Rejected", "PRINT", {"0", "1", "0", "0", "0", "0", "0", "0", "1"}),
        blank(),
        heading("Ironing"),
        summary_row(18, "", "Press", {"0", "3", "4", "0", "0", "0", "0", "0", "7"}),
        blank(),
        heading("Checking"),
        summary_row(21, "", "Checking", {"0", "2", "2", "2", "0", "0", "0", "0", "6"}),
        blank(),
        heading("Final Check"),
        summary_row(24, "", "Checking", {"0", "1", "1", "2", "1", "0", "0", "0", "5"}),
        blank(),
        heading("Despatching"),
        summary_row(27, "", "Packing", {"0", "12", "48", "12", "0", "0", "0", "0", "72"}),
        blank(),
        heading("Invoice"),
        summary_row(30, "", "Billing", {"", "10", "40", "", "8", "", "", "", "58"}),
        blank(),
        heading("Goods Receipt Note"),
        summary_row(33, "", "GRN", {"", "0", "38", "", "3", "", "", "", "41"}),
    };
    const std::vector<QStringList> shown = grid_rows(s->summary_grid);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "grid row " << i + 1;
    // With an order line and good cutting, neither notice is raised.
    EXPECT_TRUE(dialogs.seen().empty()) << "an order and good cutting exist: no notice";

    // Fourteen headed columns followed by six blank ones.
    EXPECT_EQ(s->summary_grid->columnCount(), 20);
    EXPECT_EQ(grid_row(s->summary_grid, 0, 0, 19),
              QStringList({"Sno", "ID", "Date", "Particular", "Type", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS",
                           "Total", "", "", "", "", "", ""}));
    // Sno, ID and Date are hidden at zero width, yet Sno still shows in the export.
    for (int c : {0, 1, 2})
        EXPECT_EQ(s->summary_grid->width_twips(c), 0);
    EXPECT_NEAR(s->summary_grid->width_twips(3), 2500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->summary_grid->width_twips(4), 2500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->summary_grid->width_twips(5), 1100, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->summary_grid->width_twips(13), 1100, Grid::TWIPS_PER_PIXEL);
}

// A long buyer PO number with its colour shows whole: its column is widened,
// the figures keep their widths.
// The invoiced and accepted totals add the sizes exactly: 18 significant
// digits, and fractions whose sum a double would not show as written.
TEST_F(SummaryTest, TheInvoiceTotalsAreEveryDigitOfTheirSizes)
{
    order_line("JC1", {0, 0, 1});
    received("cutting", "JC1", {0, 0, 1});
    invoice_line("JC1", "M", Decimal::from_stored("12345678901234.5678"), Decimal::from_stored("0.1"));
    invoice_line("JC1", "S", Decimal::from_stored("0.0001"), Decimal::from_stored("0.2"));
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_Style")->select_text("JC1"));
    click(s->show_button);
    const std::vector<QStringList> shown = grid_rows(s->summary_grid);
    ASSERT_GE(shown.size(), 2u);
    // The Billing row sits three rows above the last (blank, GRN heading, GRN row). Its row number
    // equals its 1-based index: with 20 rows it is row 17.
    const int billing = int(shown.size()) - 3;  // then a blank row, the heading and the GRN row
    // 12345678901234.5678 + 0.0001 = 12345678901234.5679, every digit kept.
    EXPECT_EQ(shown[size_t(billing - 1)],
              summary_row(billing, "", "Billing", {"", "0.0001", "12345678901234.5678", "", "", "", "", "",
                                                   "12345678901234.5679"}));
    EXPECT_EQ(shown.back(),
              summary_row(billing + 3, "", "GRN", {"", "0.2", "0.1", "", "", "", "", "", "0.3"}));
    // figure() reads the cell's Decimal, checking the stored value as well as its text.
    EXPECT_EQ(s->summary_grid->figure(billing, 13).text(), "12345678901234.5679");
    EXPECT_EQ(s->summary_grid->figure(billing + 3, 13).text(), "0.3");
}

TEST_F(SummaryTest, ALongBuyerPoNumberShowsWhole)
{
    order_line("JC1", {0, 10});
    const QString po = "B0001/PO/400123/2017-18/AAROHI";
    // The order line gets issue 7 and a colour; po_master holds the buyer PO number for that
    // issue.
    db_exec("UPDATE po_det SET tran_no = 7, color = 'NAVY BLUE MELANGE'");
    db_insert("INSERT INTO po_master (tran_no, party_no) VALUES (7, ?)", {po});
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_Style")->select_text("JC1"));
    // No cutting exists, so the cutting notice still comes up.
    dialogs.expect_message("Process Information", "No Cutting found", Icon::Information);
    click(s->show_button);
    const QString shown = "Buyer Po " + po + " NAVY BLUE MELANGE";
    ASSERT_EQ(s->summary_grid->text(1, 4), shown);
    // The focus frame margin plus one pixel on each side; the Type column must fit the whole text
    // within them.
    const int margin = s->summary_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, s->summary_grid) + 1;
    EXPECT_GE(s->summary_grid->columnWidth(4), QFontMetricsF(s->summary_grid->font()).horizontalAdvance(shown) + 2 * margin);
    // The size columns keep their width while Type widens.
    EXPECT_NEAR(s->summary_grid->width_twips(5), 1100, Grid::TWIPS_PER_PIXEL);
}

// JC2 has only its style: no order lines and no stage rows.
TEST_F(SummaryTest, AJobCardWithNothingButItsStyleGivesBothNoticesAndEveryHeading)
{
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_Style")->select_text("JC2"));
    dialogs.expect_message("Process Information", "No Order found", Icon::Information);
    dialogs.expect_message("Process Information", "No Cutting found", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    // With no order line there is no blank row after Purchase Order. Billing and GRN still show,
    // with a total of 0 and blank sizes.
    const std::vector<QStringList> expected = {
        heading("Purchase Order"), heading("Cutting"),  blank(), heading("Stitching"), blank(),
        heading("Job Work"),       blank(),             heading("Ironing"), blank(),   heading("Checking"),
        blank(),                   heading("Final Check"), blank(), heading("Despatching"), blank(),
        heading("Invoice"),
        summary_row(17, "", "Billing", {"", "", "", "", "", "", "", "", "0"}),
        blank(),
        heading("Goods Receipt Note"),
        summary_row(20, "", "GRN", {"", "", "", "", "", "", "", "", "0"}),
    };
    EXPECT_EQ(grid_rows(s->summary_grid), expected);
}

TEST_F(SummaryTest, OnlyRejectedCuttingFollowsTheCuttingNotice)
{
    order_line("JC2", {0, 4});
    // Only a rejected cutting row: the notice still says no cutting, yet the Rejected row is
    // listed.
    received("cutting", "JC2", {0, 1}, 1);
    invoice_line("JC2", "M", 6, 0);
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_Style")->select_text("JC2"));
    dialogs.expect_message("Process Information", "No Cutting found", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    EXPECT_EQ(grid_row(s->summary_grid, 3, 0, 13), heading("Cutting"));
    EXPECT_EQ(grid_row(s->summary_grid, 4, 0, 13), summary_row(4, "", "Rejected", {"0", "1", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(grid_row(s->summary_grid, 6, 0, 13), heading("Stitching"));
    // Invoiced M, nothing accepted yet: "0" under M, blanks under the sizes never invoiced.
    EXPECT_EQ(grid_row(s->summary_grid, 19, 0, 13), summary_row(19, "", "Billing", {"", "", "6", "", "", "", "", "", "6"}));
    // The invoice line's accepted pieces are 0, so GRN shows 0 under M and in the total.
    EXPECT_EQ(grid_row(s->summary_grid, 22, 0, 13), summary_row(22, "", "GRN", {"", "", "0", "", "", "", "", "", "0"}));
}

TEST_F(SummaryTest, TheJobCardBoxTakesTypedTextAndHidesTheGrid)
{
    order_line("JC1", {0, 0, 3});
    received("cutting", "JC1", {0, 0, 3});
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Job Card Summary");
    EXPECT_EQ(s->title_band->text(), "Job Card Summary");
    EXPECT_EQ(s->job_card_label->text(), "Job Order Ref No");
    // Both job cards are in the list, and none is selected when the screen opens.
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 2);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "") << "no job card is chosen for the user";
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentIndex(), -1);
    EXPECT_FALSE(s->summary_grid->isVisible());
    focus_on(control<ItemCombo>(s, "cmb_Style"));  // the user is at the screen

    // Typed text with spaces and lower case still finds JC1.
    retype(control<ItemCombo>(s, "cmb_Style"), " jc1 ");
    click(s->show_button);
    ASSERT_TRUE(s->summary_grid->isVisible());
    // Column 7 is M of the order line's Buyer Po row.
    EXPECT_EQ(s->summary_grid->text(1, 7), "3");

    dialogs.expect_message("Job Work Code Not found", "No Job Work code Found", Icon::Information);
    // An unknown job card raises the notice, hides the grid and puts the focus back in the box.
    retype(control<ItemCombo>(s, "cmb_Style"), "JC9");
    click(s->show_button);
    dialogs.verify();
    EXPECT_FALSE(s->summary_grid->isVisible());
    EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "cmb_Style"));
    EXPECT_EQ(s->summary_grid->text(1, 7), "3") << "the previous summary stays in the grid";

    dialogs.expect_message("Job Work Code Not found", "No Job Work code Found", Icon::Information);
    // An empty box gives the same notice as an unknown job card.
    retype(control<ItemCombo>(s, "cmb_Style"), "");
    click(s->show_button);
    dialogs.verify();

    retype(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);
    EXPECT_TRUE(s->summary_grid->isVisible());
    // Moving the focus to the export button keeps the summary shown.
    focus_on(s->export_button);
    EXPECT_TRUE(s->summary_grid->isVisible());
    focus_on(control<ItemCombo>(s, "cmb_Style"));
    EXPECT_FALSE(s->summary_grid->isVisible()) << "a click into the job card box hides the summary";
    click(s->show_button);
    EXPECT_TRUE(s->summary_grid->isVisible());

    // Coming back to the screen from another window hides the summary until
    // the next Show.
    QWidget other;
    // The focus goes to another window first; coming back to the screen then hides the summary.
    other.show();
    focus_on(&other);
    focus_on(s->export_button);
    EXPECT_FALSE(s->summary_grid->isVisible());
}

TEST_F(SummaryTest, TheHandedJobCardNarrowsTheListAndADrillDownShowsAtOnce)
{
    order_line("JC2", {0, 5});
    received("cutting", "JC2", {0, 5});
    // The handed job card is matched with its spaces and case ignored. g_drilldown makes the
    // screen show it as soon as it opens.
    g_track_code = " jc2 ";
    g_drilldown = true;
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "JC2");
    EXPECT_TRUE(s->summary_grid->isVisible());
    // Column 13 is the total of the Buyer Po row: 5.
    EXPECT_EQ(s->summary_grid->text(1, 13), "5");
    close_all_screens();

    // g_track_code still holds the job card, so the list stays narrowed to it, but nothing is
    // chosen.
    g_drilldown = false;
    s = open_summary();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "") << "no drill-down: the user picks the job card";
    EXPECT_FALSE(s->summary_grid->isVisible()) << "no drill-down: nothing is shown before Show";

    close_all_screens();
    // A handed job card with no style gives the SKU notice and an empty list.
    g_track_code = "JC9";
    g_drilldown = true;
    dialogs.expect_message("SKU Not Defined", "Sku not Found", Icon::Information);
    s = open_summary();
    dialogs.verify();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 0);
    EXPECT_FALSE(s->summary_grid->isVisible());
}

TEST_F(SummaryTest, ExportWritesTheGridCellByCell)
{
    order_line("JC1", {0, 10, 20});
    received("cutting", "JC1", {0, 10, 20});
    Job_card_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);
    click(s->export_button);
    // The export writes exactly one workbook.
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["N1"].toString(), "Total");
    // Each grid row lands one workbook row lower, since row 1 holds the headings. The hidden Sno
    // column is exported too.
    EXPECT_EQ(cells["A2"].toString(), "1");
    EXPECT_EQ(cells["D2"].toString(), "Purchase Order");
    EXPECT_EQ(cells["E2"].toString(), "Buyer Po");
    // The order total 10 + 20 = 30, in column N.
    EXPECT_EQ(cells["N2"].toString(), "30");
    EXPECT_EQ(cells["D4"].toString(), "Cutting");
    EXPECT_EQ(cells["A5"].toString(), "4");
    // Column G is S; cutting's S is 10.
    EXPECT_EQ(cells["G5"].toString(), "10");
    // Grid row 21 is the GRN heading, and grid row 22 is the GRN row.
    EXPECT_EQ(cells["D22"].toString(), "Goods Receipt Note");
    EXPECT_EQ(cells["E23"].toString(), "GRN");
}
