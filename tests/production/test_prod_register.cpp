// The production register: its seven menu commands, the filters and modes,
// the date order, the totals row, the empty result, the job type list and
// the export.

#include "core/kit/default_choices.h"
#include "core/kit/item_combo.h"
#include "core/print/excel.h"
#include "production/prod_register.h"
#include "production_fixture.h"
#include "support/workbooks.h"

#include <QFile>

using namespace production_test;

namespace {

// Collects every item text of a combo in index order, so a whole list can be compared with one
// QStringList; an empty combo gives an empty list.
QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Column names handed to insert_stage_row by row(); their order must match the value list row()
// builds, which is date, remark, challan, bill, rej, type.
const QString STAGE_COLUMNS = "date, remark, challan_no, bill_no, rej, type";

} // namespace

class RegisterTest : public ProductionTest {
protected:

    // Runs the menu command, then looks up the screen named "prod_register" as a prod_register;
    // every caller asserts the result is not null before using it.
    prod_register* open_register(const QString& menu_name)
    {
        run_menu(menu_name);
        return screen_as<prod_register>("prod_register");
    }

    // A stage row with its date and the columns the register shows.
    int row(const QString& table, const QString& job_card, const QString& mode, const QList<Decimal>& sizes,
            int party, const QString& party_name, const QString& date, const QString& remark = {},
            const QString& challan = {}, const QString& bill = {}, int rej = 0, const QString& type = {})
    {
        // Returns what insert_stage_row returns, which later tests keep as the row id and query
        // with "WHERE id = ?".
        return insert_stage_row(table, job_card, mode, sizes, party, party_name, STAGE_COLUMNS,
                                {date, remark, challan, bill, rej, type});
    }

    // The stitching rows of the filter tests: dates whose text order differs
    // from their date order, a receipt of JC1 typed as " jc1 " and rejected,
    // and a balance row that is never listed.
    void stitching_rows()
    {
        // Worked totals: the issues are JC1 on 05/04 with 10+5=15 and JC2 on 20/03 with 2+6=8, so
        // 23 issued; the receipts are 4+3=7, 1 and 1, so 9 received.
        row("stich", "JC1", "I", {0, 10, 5}, ravi, "RAVI TAILORS", "05/04/2017", "first", "C1");
        row("stich", "JC1", "R", {0, 4, 3}, ravi, "RAVI TAILORS", "10/04/2017", {}, "C2", "B-9 of 11/04/2017");
        row("stich", "JC2", "I", {2, 0, 0, 0, 6}, anand, "ANAND STITCH", "20/03/2017");
        row("stich", " jc1 ", "R", {0, 1}, anand, "ANAND STITCH", "12/04/2017", "torn", {}, {}, 1);
        row("stich", "JC2", "R", {1}, ravi, "RAVI TAILORS", "02/01/2018");
        // The balance row gets no date or party and never appears in any mode.
        insert_stage_row("stich", "JC1", "B", {0, 6, 2});
    }

    // The dates of the listed rows, the empty row after them, and the totals row.
    static QStringList dates(const Grid* g)
    {
        QStringList out;
        for (int r = 1; r < g->rowCount() - 2; ++r)
            out << g->text(r, 2);
        return out;
    }

    // Records the path of each exported workbook so the export test can count and read them.
    CapturedWorkbooks workbooks;
};

TEST_F(RegisterTest, EachMenuCommandOpensTheRegisterOnItsStage)
{
    struct Case {
        const char* menu;
        const char* stage;
        bool process_list;
    };
    // Only the job work stage shows the job type list; every other stage hides it.
    const Case cases[] = {
        {"mnucutreginew", "cutting", false}, {"mnustichregi", "stich", false}, {"mnucheckingregi", "checking", false},
        {"mnuoack", "press", false},         {"mnupackregister", "packing", false}, {"mnujobregi", "job", true},
        {"mnuempre", "EMBROIDERY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // Closing every screen first makes each menu command open a fresh register instead of
        // reusing the previous case's screen.
        close_all_screens();
        prod_register* s = open_register(c.menu);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->stage(), c.stage);
        EXPECT_EQ(s->windowTitle(), "Production Process");
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_mode")), QStringList({"Issued only", "Received only", "All"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_mode")->currentText(), "Issued only");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->isVisible(), c.process_list);
        EXPECT_TRUE(s->process_label->isVisible()) << "the label stays in every stage";
        // The job type list is filled even where it is hidden, with the texts as stored, leading
        // and trailing spaces included.
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job_type")), QStringList({" print ", "Wash"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->currentIndex(), -1) << "the job type is the user's choice";
        // Index 0 of the party and job card lists is a placeholder; when it is left chosen, Show
        // applies no party or job card condition, as the filter cases below show.
        EXPECT_EQ(entries(control<ItemCombo>(s, "Combo1")),
                  QStringList({"<Select Party>", "ANAND STITCH", "MOHAN CUTTERS", "RAVI TAILORS"}));
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), 0);
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), QStringList({"<Select Job Card>", "JC1", "JC2"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentIndex(), 0);
        // The lists that open on an entry are the kit's table of default choices.
        for (QComboBox* list : {static_cast<QComboBox*>(control<ItemCombo>(s, "cmb_mode")), static_cast<QComboBox*>(control<ItemCombo>(s, "Combo1")),
                                static_cast<QComboBox*>(control<ItemCombo>(s, "cmb_style"))})
            EXPECT_NE(default_choice_of(list), nullptr) << list->objectName().toStdString();
        EXPECT_EQ(default_choice_of(control<ItemCombo>(s, "cmb_job_type")), nullptr);
        EXPECT_FALSE(s->register_grid->isVisible()) << "hidden until a Show finds rows";
    }
}

TEST_F(RegisterTest, StitchingFiltersModesDateOrderAndTotals)
{
    stitching_rows();
    struct Case {
        const char* mode;
        const char* party;
        const char* job_card;
        QStringList dates;
        const char* issued;
        const char* received;
    };
    // Worked row: Issued only with both placeholders lists the two issues in date order, 20/03
    // before 05/04 although "05..." sorts first as text, totalling 15+8=23 issued and 0 received.
    const Case cases[] = {
        {"Issued only", "<Select Party>", "<Select Job Card>", {"20/03/2017", "05/04/2017"}, "23", "0"},
        {"Received only", "<Select Party>", "<Select Job Card>", {"10/04/2017", "12/04/2017", "02/01/2018"}, "0", "9"},
        {"All",
         "<Select Party>",
         "<Select Job Card>",
         {"20/03/2017", "05/04/2017", "10/04/2017", "12/04/2017", "02/01/2018"},
         "23",
         "9"},
        {"All", "RAVI TAILORS", "<Select Job Card>", {"05/04/2017", "10/04/2017", "02/01/2018"}, "15", "8"},
        {"All", "<Select Party>", "JC1", {"05/04/2017", "10/04/2017", "12/04/2017"}, "15", "8"},
        {"Received only", "RAVI TAILORS", "JC1", {"10/04/2017"}, "0", "7"},
        {"Issued only", "ANAND STITCH", "JC2", {"20/03/2017"}, "8", "0"},
    };
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2 / %3").arg(c.mode, c.party, c.job_card).toStdString());
        choose(control<ItemCombo>(s, "cmb_mode"), c.mode);
        choose(control<ItemCombo>(s, "Combo1"), c.party);
        choose(control<ItemCombo>(s, "cmb_style"), c.job_card);
        click(s->show_button);
        ASSERT_TRUE(s->register_grid->isVisible());
        // The register always has 20 columns; the last two have blank captions.
        EXPECT_EQ(s->register_grid->columnCount(), 20);
        EXPECT_EQ(dates(s->register_grid), c.dates);
        const int n = int(c.dates.size());
        // With n listed rows the grid has n+3 rows: row n+1 is blank and row n+2 holds only the
        // issued total in column 13 and the received total in column 14.
        EXPECT_EQ(s->register_grid->rowCount(), n + 3) << "captions, the rows, one empty row, the totals row";
        EXPECT_EQ(grid_row(s->register_grid, n + 1, 0, 19), QStringList(20)) << "the empty row";
        QStringList totals(20);
        totals[13] = c.issued;
        totals[14] = c.received;
        EXPECT_EQ(grid_row(s->register_grid, n + 2, 0, 19), totals);
        // The serial column numbers the listed rows from 1 in display order.
        for (int r = 1; r <= n; ++r)
            EXPECT_EQ(s->register_grid->text(r, 0), QString::number(r));
    }
}

// The totals add the stored figures exactly: 18 significant digits, and
// fractions whose sum a double would not show as written.
TEST_F(RegisterTest, TotalsShowEveryDigitOfTheStoredFigures)
{
    // Builds one size figure straight from its stored text, so the test's input never passes
    // through a double.
    const auto pieces = [](const char* text) { return QList<Decimal>{Decimal::from_stored(text)}; };
    row("stich", "JC1", "I", pieces("12345678901234.5678"), ravi, "RAVI TAILORS", "01/04/2017");
    row("stich", "JC1", "I", pieces("0.0001"), ravi, "RAVI TAILORS", "02/04/2017");
    row("stich", "JC1", "R", pieces("0.1"), ravi, "RAVI TAILORS", "03/04/2017");
    row("stich", "JC1", "R", pieces("0.2"), ravi, "RAVI TAILORS", "04/04/2017");
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_mode"), "All");
    click(s->show_button);
    ASSERT_EQ(s->register_grid->rowCount(), 4 + 3);
    EXPECT_EQ(s->register_grid->text(1, 13), "12345678901234.5678");
    // 12345678901234.5678 + 0.0001 = 12345678901234.5679, a value whose last digit a double cannot
    // keep; row 6 is the totals row for four listed rows.
    EXPECT_EQ(s->register_grid->text(6, 13), "12345678901234.5679");
    EXPECT_EQ(s->register_grid->figure(6, 13).text(), "12345678901234.5679");
    // 0.1 + 0.2 must total exactly 0.3, where double addition gives 0.30000000000000004.
    EXPECT_EQ(s->register_grid->text(6, 14), "0.3");
    EXPECT_EQ(s->register_grid->figure(6, 14).text(), "0.3");
}

// Rows of one date keep the order they were entered in, across months and years.
TEST_F(RegisterTest, RowsOfOneDateKeepTheirEntryOrder)
{
    // Sorted by date, b (2016) comes first, then d (01/05/2017), then a, c and e, which share
    // 02/05/2017, in entry order; sorting by text would put d before b.
    row("stich", "JC1", "I", {1}, ravi, "RAVI TAILORS", "02/05/2017", "a");
    row("stich", "JC1", "R", {1}, ravi, "RAVI TAILORS", "01/06/2016", "b");
    row("stich", "JC2", "I", {1}, anand, "ANAND STITCH", "02/05/2017", "c");
    row("stich", "JC1", "I", {1}, ravi, "RAVI TAILORS", "01/05/2017", "d");
    row("stich", "JC2", "R", {1}, anand, "ANAND STITCH", "02/05/2017", "e");
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_mode"), "All");
    click(s->show_button);
    QStringList remarks;
    // Column 15 holds the remark.
    for (int r = 1; r <= 5; ++r)
        remarks << s->register_grid->text(r, 15);
    EXPECT_EQ(remarks, QStringList({"b", "d", "a", "c", "e"}));
}

TEST_F(RegisterTest, RowsShowTheirStoredValuesUnderTheirCaptions)
{
    stitching_rows();
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_mode"), "All");
    click(s->show_button);
    EXPECT_EQ(grid_row(s->register_grid, 0, 0, 19),
              QStringList({"Sno", "Job Card", "Date", "Party", "Type", "XS", "S", "M", "L", "XL", "XXL", "XXXL",
                           "FS", "Tot. Iss", "Tot. Rec", "Remark", "Challan", "Bill", "", ""}));
    // Row 2 is the JC1 issue, because the earlier-dated JC2 issue takes row 1; an issue leaves
    // Tot. Rec blank and a receipt leaves Tot. Iss blank.
    EXPECT_EQ(grid_row(s->register_grid, 2, 0, 19),
              QStringList({"2", "JC1", "05/04/2017", "RAVI TAILORS", "I", "0", "10", "5", "0", "0", "0", "0", "0",
                           "15", "", "first", "C1", "", "", ""}));
    EXPECT_EQ(grid_row(s->register_grid, 3, 0, 19),
              QStringList({"3", "JC1", "10/04/2017", "RAVI TAILORS", "R", "0", "4", "3", "0", "0", "0", "0", "0",
                           "", "7", "", "C2", "B-9 of 11/04/2017", "", ""}));
    // Only columns 0 to 17 are compared; the job card is shown as stored, spaces and lower case
    // kept.
    EXPECT_EQ(grid_row(s->register_grid, 4, 0, 17),
              QStringList({"4", " jc1 ", "12/04/2017", "ANAND STITCH", "R", "0", "1", "0", "0", "0", "0", "0", "0",
                           "", "1", "torn", "", ""}))
        << "a rejected receipt is listed and counted like any other";
    // Widths are compared in twips with a tolerance of one pixel's worth, since the grid holds
    // them in whole pixels.
    EXPECT_EQ(s->register_grid->width_twips(0), 0) << "Sno is not shown";
    EXPECT_NEAR(s->register_grid->width_twips(2), 1500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->register_grid->width_twips(3), 2500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->register_grid->width_twips(7), 600, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->register_grid->width_twips(13), 1500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(s->register_grid->width_twips(14), 1500, Grid::TWIPS_PER_PIXEL);
    EXPECT_GT(s->register_grid->width_twips(1), 0);
}

TEST_F(RegisterTest, AShowThatFindsNothingLeavesTheGridBlankWithoutAMessage)
{
    stitching_rows();
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    // MOHAN CUTTERS has no stitching rows, so the grid keeps the hidden state it opened with.
    choose(control<ItemCombo>(s, "Combo1"), "MOHAN CUTTERS");
    click(s->show_button);
    EXPECT_FALSE(s->register_grid->isVisible()) << "still hidden";

    choose(control<ItemCombo>(s, "Combo1"), "<Select Party>");
    click(s->show_button);
    ASSERT_TRUE(s->register_grid->isVisible());
    // The default Issued only mode lists the two issues, so 2 + 3 = 5 rows.
    EXPECT_EQ(s->register_grid->rowCount(), 5);

    // JC2's only receipt belongs to RAVI TAILORS, so this Show finds nothing; a grid already shown
    // is cut down to one blank row instead of being hidden again.
    choose(control<ItemCombo>(s, "cmb_style"), "JC2");
    choose(control<ItemCombo>(s, "cmb_mode"), "Received only");
    choose(control<ItemCombo>(s, "Combo1"), "ANAND STITCH");
    click(s->show_button);
    EXPECT_TRUE(s->register_grid->isVisible());
    EXPECT_EQ(s->register_grid->rowCount(), 1) << "no rows and no totals";
    for (int c = 0; c < s->register_grid->columnCount(); ++c)
        EXPECT_EQ(s->register_grid->text(0, c), "") << "no captions either";
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(RegisterTest, TheGridHoldsEveryRowFound)
{
    // More rows than a fixed 10,000-row grid could hold.
    db_exec("INSERT INTO stich (track_code, mode, party_id, party, s, tot_pc, date) "
            "SELECT 'JC1', 'I', ?, 'RAVI TAILORS', 1, 1, '01/04/2017' FROM seq_1_to_10050",
            {ravi});
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    click(s->show_button);
    EXPECT_EQ(s->register_grid->rowCount(), 10050 + 3);
    EXPECT_EQ(s->register_grid->text(10050, 0), "10050");
    EXPECT_EQ(s->register_grid->text(10052, 13), "10050");
}

TEST_F(RegisterTest, JobWorkListsOneJobTypeAndLeavingTheProcessListShows)
{
    row("job", "JC1", "I", {0, 5}, ravi, "RAVI TAILORS", "01/05/2017", {}, {}, {}, 0, "PRINT");
    row("job", "JC1", "R", {0, 5}, ravi, "RAVI TAILORS", "03/05/2017", {}, {}, {}, 0, "PRINT");
    row("job", "JC1", "I", {0, 0, 7}, anand, "ANAND STITCH", "02/05/2017", {}, {}, {}, 0, "WASH");
    row("job", "JC2", "I", {1}, anand, "ANAND STITCH", "04/05/2017", {}, {}, {}, 0, " wash ");
    prod_register* s = open_register("mnujobregi");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(control<ItemCombo>(s, "cmb_job_type")->isVisible());

    // No job type chosen: Show refuses naming the Process list; leaving it empty shows nothing.
    dialogs.expect_message("Invalid Process", "Process is blank", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "cmb_job_type"));
    // Leaving the still empty Process list lists nothing and raises no second message.
    focus_on(control<ItemCombo>(s, "Combo1"));
    EXPECT_FALSE(s->register_grid->isVisible());

    // " print " matches the rows stored as "PRINT", so the job type comparison also ignores case
    // and spaces; Issued only keeps only the 01/05 issue, and its total of 5 sits on row 3 (n =
    // 1).
    choose(control<ItemCombo>(s, "cmb_job_type"), " print ");
    click(s->show_button);
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/05/2017"}));
    EXPECT_EQ(s->register_grid->text(3, 13), "5");

    // Wash matches both "WASH" and " wash "; once the list is left, the two issues give 7+1=8 on
    // totals row 4.
    choose(control<ItemCombo>(s, "cmb_job_type"), "Wash");
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/05/2017"})) << "choosing alone refreshes nothing";
    focus_on(control<ItemCombo>(s, "Combo1"));
    EXPECT_EQ(dates(s->register_grid), QStringList({"02/05/2017", "04/05/2017"})) << "leaving the Process list shows";
    EXPECT_EQ(s->register_grid->text(4, 13), "8");

    // Neither WASH row is a receipt, so the grid falls back to its single blank row.
    choose(control<ItemCombo>(s, "cmb_mode"), "Received only");
    click(s->show_button);
    EXPECT_EQ(s->register_grid->rowCount(), 1) << "no WASH receipt";
    choose(control<ItemCombo>(s, "cmb_job_type"), " print ");
    choose(control<ItemCombo>(s, "cmb_mode"), "All");
    click(s->show_button);
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/05/2017", "03/05/2017"}));
    // In All mode the PRINT issue and receipt each count 5.
    EXPECT_EQ(grid_row(s->register_grid, 4, 13, 14), QStringList({"5", "5"}));
}

// Tab reaches the grid the register shows: leaving the Process list for
// Show lists the rows, and the next Tab goes into the grid.
TEST_F(RegisterTest, TabReachesTheGridTheRegisterShows)
{
    row("job", "JC1", "I", {0, 5}, ravi, "RAVI TAILORS", "01/05/2017", {}, {}, {}, 0, "PRINT");
    prod_register* s = open_register("mnujobregi");
    ASSERT_NE(s, nullptr);
    auto* process = control<ItemCombo>(s, "cmb_job_type");
    choose(process, " print ");
    focus_on(process);
    // Tab out of the Process list both moves focus to Show and triggers the same listing that
    // leaving the list does.
    press_key(process, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->show_button);
    ASSERT_TRUE(s->register_grid->isVisible());
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/05/2017"}));
    press_key(s->show_button, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->register_grid);
}

TEST_F(RegisterTest, CuttingOpensOnIssuedOnlyAndListsItsReceipts)
{
    // The receipt's sizes add to 30+40 = 70; the balance row, with its negative sizes, is never
    // listed.
    row("cutting", "JC1", "R", {0, 30, 40}, mohan, "MOHAN CUTTERS", "01/04/2017");
    insert_stage_row("cutting", "JC1", "B", {0, -30, -40});
    prod_register* s = open_register("mnucutreginew");
    ASSERT_NE(s, nullptr);
    click(s->show_button);
    EXPECT_FALSE(s->register_grid->isVisible()) << "cutting records receipts only";
    choose(control<ItemCombo>(s, "cmb_mode"), "Received only");
    click(s->show_button);
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/04/2017"}));
    // Row 3 is the totals row for one listed row: nothing issued and 70 received.
    EXPECT_EQ(grid_row(s->register_grid, 3, 13, 14), QStringList({"0", "70"}));
}

TEST_F(RegisterTest, AnotherStageOpensTheRegisterAfreshAndOtherOpenersChangeNothing)
{
    stitching_rows();
    row("job", "JC1", "I", {0, 2}, ravi, "RAVI TAILORS", "01/05/2017", {}, {}, {}, 0, "PRINT");
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_mode"), "All");

    // The pressing screen opened meanwhile; this register still lists stitching.
    run_menu("mnupress");
    ASSERT_NE(find_screen("prod_process"), nullptr);
    click(s->show_button);
    EXPECT_EQ(dates(s->register_grid).size(), 5);

    // Opening the register for another stage resets it: the job stage, Issued only mode, hidden
    // grid and a visible Process list.
    s = open_register("mnujobregi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stage(), "job");
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_job_type")->isVisible()) << "the lists are loaded for the job work stage";
    EXPECT_EQ(control<ItemCombo>(s, "cmb_mode")->currentText(), "Issued only");
    EXPECT_FALSE(s->register_grid->isVisible());
    choose(control<ItemCombo>(s, "cmb_job_type"), " print ");
    click(s->show_button);
    EXPECT_EQ(dates(s->register_grid), QStringList({"01/05/2017"}));

    // Returning to stitching hides the Process list again.
    s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(control<ItemCombo>(s, "cmb_job_type")->isVisible());
}

TEST_F(RegisterTest, EnterInTheJobCardListMovesToTheParty)
{
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    focus_on(control<ItemCombo>(s, "cmb_style"));
    press_key(control<ItemCombo>(s, "cmb_style"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "Combo1"));
}

TEST_F(RegisterTest, AnEmptyMasterIsToldAndTheRegisterStillShows)
{
    struct Case {
        const char* table;
        const char* text;
        const char* title;
        int job_types, parties, job_cards;
    };
    // The columns show the lists loading in the order job types, suppliers, SKUs and stopping at
    // the first empty master: deleting job types leaves all three lists empty, and deleting SKUs
    // still leaves two job types and two parties, the placeholder and RAVI TAILORS.
    const Case cases[] = {
        {"job_type", "Please Enter Job work Master", "Job Work Not Defined", 0, 0, 0},
        {"supplier", "Please Enter supplier Master", "Supplier Not Defined", 2, 0, 0},
        {"sku", "Sku not Found", "SKU Not Defined", 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Clearing these tables gives every case the same starting data.
        for (const char* t : {"stich", "sku", "supplier", "job_type"})
            db_exec(QString("DELETE FROM ") + t);
        insert_style("JC1");
        const int worker = insert_worker("RAVI TAILORS");
        insert_job_type("PRINT");
        insert_job_type("WASH");
        row("stich", "JC1", "I", {0, 3}, worker, "RAVI TAILORS", "01/04/2017");
        // This row's party id has no supplier row and JC2 no SKU row, yet both rows are listed,
        // since an empty party or job card list adds no condition to Show.
        row("stich", "JC2", "I", {0, 4}, worker + 1, "GONE", "02/04/2017");
        // Empties only the master the case names, through the table name mapping, after the stage
        // rows that point at it were written.
        db_exec("DELETE FROM " + table_name(c.table));
        close_all_screens();
        dialogs.expect_message(c.title, c.text, Icon::Information);
        prod_register* s = open_register("mnustichregi");
        dialogs.verify();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->count(), c.job_types);
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->count(), c.parties);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->count(), c.job_cards);
        // When loading stops at the job types, the Process list is left visible even on the
        // stitching stage.
        if (c.job_types == 0)
            EXPECT_TRUE(control<ItemCombo>(s, "cmb_job_type")->isVisible()) << "left visible when the load stops there";
        click(s->show_button);
        EXPECT_EQ(dates(s->register_grid), QStringList({"01/04/2017", "02/04/2017"})) << "no party or job card condition";
    }
}

TEST_F(RegisterTest, ExportWritesEveryCellWithTheHiddenSerialAndTheTotals)
{
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    click(s->export_button);
    // An export before any Show still writes a workbook, of the empty grid, and raises no message.
    ASSERT_EQ(workbooks.paths().size(), 1u) << "before any Show the empty grid is exported";
    EXPECT_TRUE(dialogs.seen().empty());

    stitching_rows();
    choose(control<ItemCombo>(s, "cmb_mode"), "All");
    click(s->show_button);
    click(s->export_button);
    ASSERT_EQ(workbooks.paths().size(), 2u);
    const QJsonObject cells = read_workbook(workbooks.paths()[1]);
    // Workbook row numbers are grid row numbers plus one: captions in row 1, the five listed rows
    // in rows 2 to 6 with serials 1 to 5, although the Sno column has width 0.
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["N1"].toString(), "Tot. Iss");
    EXPECT_EQ(cells["A2"].toString(), "1");
    EXPECT_EQ(cells["A6"].toString(), "5");
    EXPECT_EQ(cells["B3"].toString(), "JC1");
    EXPECT_EQ(cells["R4"].toString(), "B-9 of 11/04/2017");
    EXPECT_TRUE(cells["A7"].toString().isEmpty()) << "the empty row";
    // The totals land on workbook row 8, after the empty row 7, with the 23 issued and 9 received
    // worked out for the stitching rows; nothing is written past it.
    EXPECT_EQ(cells["N8"].toString(), "23");
    EXPECT_EQ(cells["O8"].toString(), "9");
    EXPECT_FALSE(cells.contains("A9"));
}

// Every list the register shows, on every stage (each mode, with and without a
// job worker or a job card), comes from an index in the order shown: the
// server reads it in that order and sorts none of the stage's rows.
TEST_F(RegisterTest, EveryListIsReadInDateOrderWithoutSorting)
{
    const std::pair<const char*, const char*> registers[] = {
        {"mnucutreginew", "cutting"}, {"mnustichregi", "stich"}, {"mnucheckingregi", "checking"},
        {"mnuoack", "press"},         {"mnupackregister", "packing"}, {"mnujobregi", "job"},
        {"mnuempre", "EMBROIDERY"},
    };
    for (const auto& [menu, table] : registers) {
        // Fills each stage table with 2000 rows that alternate the party, the job card, the mode
        // (I, R, B), the type and the dates across two years, so every filter combination below
        // finds rows.
        db_exec("INSERT INTO " + table_name(table) + " (track_code, mode, party_id, party, s, tot_pc, date, type) "
                "SELECT CONCAT('JC', 1 + (seq DIV 2) % 2), ELT(1 + seq % 3, 'I', 'R', 'B'), "
                "IF(seq % 2, ?, ?), '', 1, 1, "
                "CONCAT(LPAD(1 + seq % 28, 2, '0'), '/', LPAD(1 + seq % 12, 2, '0'), '/', 2017 + seq % 2), "
                "IF(seq % 2, 'Wash', ' print ') FROM seq_1_to_2000",
                {ravi, anand});
        // Refreshes the table statistics so EXPLAIN below reflects how the server would really
        // read the index.
        db_exec("ANALYZE TABLE " + table_name(table));
    }
    QString sql;
    QVariantList values;
    // Keeps the last statement containing ORDER BY together with its bound values, so the same
    // query can be explained afterwards.
    set_statement_observer([&](const QString& statement, const QVariantList& bound, qint64) {
        if (statement.contains("ORDER BY")) {
            sql = statement;
            values = bound;
        }
    });
    // Clears the observer when the test leaves scope, including when an ASSERT returns early, so
    // later tests are not observed.
    struct Unhear {
        ~Unhear() { set_statement_observer({}); }
    } unhear;
    for (const auto& [menu, table] : registers)
        for (const char* mode : {"Issued only", "Received only", "All"})
            for (const char* party : {"<Select Party>", "ANAND STITCH"})
                for (const char* job_card : {"<Select Job Card>", "JC2"}) {
                    SCOPED_TRACE(QString("%1 %2 / %3 / %4").arg(menu, mode, party, job_card).toStdString());
                    prod_register* s = open_register(menu);
                    ASSERT_NE(s, nullptr);
                    choose(control<ItemCombo>(s, "cmb_mode"), mode);
                    choose(control<ItemCombo>(s, "Combo1"), party);
                    choose(control<ItemCombo>(s, "cmb_style"), job_card);
                    // Only the job stage shows the Process list, and Show there refuses to run
                    // with no job type chosen.
                    if (control<ItemCombo>(s, "cmb_job_type")->isVisible())
                        choose(control<ItemCombo>(s, "cmb_job_type"), " print ");
                    // Clearing first stops a statement left over from the previous combination
                    // from passing the check.
                    sql.clear();
                    click(s->show_button);
                    ASSERT_TRUE(sql.contains("ORDER BY date_key, id")) << sql.toStdString();
                    EXPECT_GT(s->register_grid->rowCount(), 3) << "the list is not empty";
                    // Each step of the server's plan for the same statement and values must avoid
                    // a filesort and must not have type ALL, which would mean reading the whole
                    // table.
                    for (const Row& step : db_select("EXPLAIN " + sql, values)) {
                        EXPECT_FALSE(step.text("Extra").contains("filesort")) << step.text("Extra").toStdString();
                        EXPECT_NE(step.text("type"), "ALL") << "no scan of the whole table";
                    }
                }
}

// The stored date follows the date text: "Update Date" rewrites dates kept
// with other separators, and the register then lists those rows by their dates.
TEST_F(RegisterTest, RowsWhoseDatesUpdateDateRewritesMoveToTheirDates)
{
    // The date_key checks below look this row up by the id row() returned.
    const int late = row("stich", "JC1", "I", {1}, ravi, "RAVI TAILORS", "05/01/2018", "late");
    row("stich", "JC1", "I", {1}, ravi, "RAVI TAILORS", "28/12/2017", "early");
    // A date written with dashes is not dd/mm/yyyy text, and before the update it sorts ahead of
    // every other row.
    const int dashed = row("stich", "JC2", "I", {1}, anand, "ANAND STITCH", "30-12-2017", "dashed");
    row("stich", "JC2", "I", {1}, anand, "ANAND STITCH", "05/01/2018", "late too");
    const auto remarks = [](const Grid* g) {
        QStringList out;
        for (int r = 1; r < g->rowCount() - 2; ++r)
            out << g->text(r, 15);
        return out;
    };
    prod_register* s = open_register("mnustichregi");
    ASSERT_NE(s, nullptr);
    click(s->show_button);
    EXPECT_EQ(remarks(s->register_grid), QStringList({"dashed", "early", "late", "late too"}))
        << "a date that is no dd/mm/yyyy text comes first";

    dialogs.expect_message("Update Date", "Over");
    run_menu("mnudate");
    dialogs.verify();
    // date_key holds the date as yyyymmdd: 30-12-2017 becomes 20171230 and 05/01/2018 becomes
    // 20180105.
    EXPECT_EQ(db_value("SELECT date_key FROM stich WHERE id = ?", {dashed}).toInt(), 20171230);
    EXPECT_EQ(db_value("SELECT date_key FROM stich WHERE id = ?", {late}).toInt(), 20180105);
    s = open_register("mnustichregi");
    click(s->show_button);
    // With its key rewritten, the dashed row falls between 28/12/2017 and the two 05/01/2018 rows,
    // and those two keep their entry order.
    EXPECT_EQ(remarks(s->register_grid), QStringList({"early", "dashed", "late", "late too"}));
    EXPECT_EQ(s->register_grid->text(2, 2), "30/12/2017") << "the date as now stored";
}
