// The production stage screen: its openers, Show, the issue and receive grids
// with their totals and the previous stage's figures, the balance row, and
// the entry with its checks.

#include "core/kit/default_choices.h"
#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/kit/numbers.h"
#include "production/production_openers.h"
#include "production/stage_rules.h"
#include "production_fixture.h"

#include <optional>

using namespace production_test;

namespace {

// Collects the Mode combo's entries in display order so a case can compare the whole list with one
// QStringList; the screen passed in must have a control named "Combo2".
QStringList mode_entries(prod_process* s)
{
    const ItemCombo* modes = control<ItemCombo>(s, "Combo2");
    QStringList entries;
    for (int i = 0; i < modes->count(); ++i)
        entries << modes->itemText(i);
    return entries;
}

} // namespace

// ---------------------------------------------------------------- openers

TEST_F(ProductionTest, EveryMenuCommandHandsOverItsStage)
{
    // Each case pairs a menu command with what the opened screen must report: the stage key, its
    // caption, the stage whose receives count as delivered (empty where there is none), the Mode
    // entries offered, and whether the job type box shows.
    struct Case {
        const char* menu;
        const char* stage;
        const char* title;
        const char* prev_stage;
        QStringList modes;
        bool job_type_box;
    };
    const Case cases[] = {
        {"mnucutting", "cutting", "Cutting", "", {"Receive"}, false},
        {"mnustich", "stich", "STITCHING", "cutting", {"Issue", "Receive"}, false},
        {"mnu_qual", "checking", "Quality Checking", "stich", {"Issue", "Receive"}, false},
        {"mnupress", "press", "Ironing or Pressing", "checking", {"Issue", "Receive"}, false},
        {"mnufinalpack", "packing", "Final Packing", "press", {"Issue", "Receive"}, false},
        {"mnujobiss", "job", "Job Work Issue", "", {"Issue", "Receive"}, true},
        {"mnuebrec", "EMBROIDERY", "EMBROIDERY", "", {"Receive"}, false},
    };
    // Before every opening a dashboard hand-over is planted (track code JC2 and the drilldown
    // flag), so each case also checks that a menu opener clears both rather than acting on them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        g_track_code = "JC2";  // a job card left by the dashboard
        g_drilldown = true;
        prod_process* s = open_stage(c.menu);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->stage(), c.stage);
        EXPECT_EQ(s->title_label->text(), c.title);
        EXPECT_EQ(s->windowTitle(), "Production Process");
        EXPECT_EQ(s->hand_over().prev_stage, c.prev_stage);
        // Both globals come back cleared, so a hand-over left by the dashboard cannot carry into
        // the next screen opened.
        EXPECT_FALSE(g_drilldown);
        EXPECT_EQ(g_track_code, "");
        // Cutting and embroidery offer Receive alone; every other stage offers Issue then Receive,
        // and the first entry starts selected.
        EXPECT_EQ(mode_entries(s), c.modes);
        EXPECT_EQ(control<ItemCombo>(s, "Combo2")->currentIndex(), 0);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_rej")->currentText(), "OK");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->isVisible(), c.job_type_box);
        // The fixture's two job cards are both listed on a menu opening, unlike the dashboard
        // path, which lists only the card handed over.
        EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 2) << "every job card is listed";
        EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "cmb_Style"));
        EXPECT_FALSE(s->entry_panel->isVisible()) << "nothing to enter before Show";
        EXPECT_FALSE(s->balance_panel->isVisible());
        EXPECT_FALSE(s->issues_grid->isVisible());
        EXPECT_FALSE(s->receives_grid->isVisible());
        // The date box starts at today's date, while the worker, job card and job type boxes start
        // with nothing selected.
        EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), -1) << "no worker chosen for the user";
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "") << "no job card chosen for the user";
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->currentIndex(), -1) << "no job type chosen for the user";
        // Mode and Quality open on their first entry, named in the kit's table of default choices.
        EXPECT_NE(default_choice_of(control<ItemCombo>(s, "Combo2")), nullptr);
        EXPECT_NE(default_choice_of(control<ItemCombo>(s, "cmb_rej")), nullptr);
        // The worker, job card and job type boxes must have no entry in the default-choice table;
        // only Mode and Quality may start on a fixed entry.
        for (QComboBox* list : {static_cast<QComboBox*>(control<ItemCombo>(s, "Combo1")), static_cast<QComboBox*>(control<ItemCombo>(s, "cmb_Style")),
                                static_cast<QComboBox*>(control<ItemCombo>(s, "cmb_job_type"))})
            EXPECT_EQ(default_choice_of(list), nullptr) << list->objectName().toStdString();
    }
    // The two hidden commands stay hidden.
    EXPECT_EQ(find_menu_entry("mnusampledd")->kind, MenuKind::Hidden);
    EXPECT_EQ(find_menu_entry("mnurej")->kind, MenuKind::Hidden);
}

TEST_F(ProductionTest, AnOpenerOfAnotherStageOpensTheScreenAfresh)
{
    // Stitching shows JC1 and issues S 10, leaving one stich issue row; the press opener then
    // retargets the screen, and its S 4 issue must land in press alone.
    prod_process* stitching = show_job("mnustich", "JC1");
    ASSERT_NE(stitching, nullptr);
    enter(stitching, "Issue", "RAVI TAILORS", {"", "10"});
    ASSERT_EQ(count_rows("stich", "mode = 'I'"), 1);

    prod_process* pressing = show_job("mnupress", "JC1");
    ASSERT_NE(pressing, nullptr);
    EXPECT_EQ(pressing->stage(), "press");
    enter(pressing, "Issue", "RAVI TAILORS", {"", "4"});
    // The stich issue count staying at 1 shows the second Add wrote nothing to the stitching
    // table.
    EXPECT_EQ(count_rows("stich", "mode = 'I'"), 1) << "the stitching table is not written any more";
    EXPECT_EQ(count_rows("press", "mode = 'I' AND s = 4"), 1);
}

TEST_F(ProductionTest, LoginShortcutsOpenTheScreenBesideTheMainWindow)
{
    struct Case {
        const char* user;
        const char* stage;
        const char* title;
    };
    // The user names carry blanks (" cut ") and mixed case ("Stich"), so the login lookup is
    // checked to trim and ignore case; the login caption "Stiching" also differs from the menu's
    // "STITCHING".
    for (const Case& c : {Case{" cut ", "cutting", "Cutting"}, Case{"Stich", "stich", "Stiching"}}) {
        SCOPED_TRACE(c.user);
        // Each case starts with no screens and a fresh main window, so a screen found afterwards
        // can only have come from this login.
        close_all_screens();
        delete mainframe::instance();
        g_drilldown = true;
        main_window(c.user);
        auto* s = screen_as<prod_process>("prod_process");
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->stage(), c.stage);
        EXPECT_EQ(s->title_label->text(), c.title);
        // With no job card handed over, the job card number box stays editable; the dashboard path
        // disables it.
        EXPECT_TRUE(control<QLineEdit>(s, "bno")->isEnabled()) << "no job card handed over";
        EXPECT_EQ(s->hand_over().prev_stage, "");
    }
    close_all_screens();
    delete mainframe::instance();
    // A user name with no shortcut (ADMIN here) gets the main window and no production screen.
    main_window("ADMIN");
    EXPECT_EQ(find_screen("prod_process"), nullptr);
}

TEST_F(ProductionTest, DashboardOpensTheScreenForOneJobCardLaidOutAtOnce)
{
    // JC2 gets one stitching issue of S 12, so the issue grid laid out at once has a figure at row
    // 1, column 6, where the captions put S (column 5 is XS).
    insert_stage_row("stich", "JC2", "I", {0, 12}, ravi, "RAVI TAILORS");
    // The dashboard passes the column name "Stich" and the card " jc2 " with blanks and lower
    // case; both must resolve, the card to JC2.
    prod_process* s = dynamic_cast<prod_process*>(open_production_stage_for_job_card("Stich", " jc2 "));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stage(), "stich");
    // On this path the caption is the lower-case stage key itself, not the menu's "STITCHING".
    EXPECT_EQ(s->title_label->text(), "stich");
    EXPECT_EQ(s->hand_over().prev_stage, "cutting");
    ASSERT_EQ(control<ItemCombo>(s, "cmb_Style")->count(), 1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->itemText(0), "JC2");
    // A handed-over card locks the number box, and the screen is laid out without a Show click, so
    // the focus does not rest on the job card list.
    EXPECT_FALSE(control<QLineEdit>(s, "bno")->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_Style"));
    EXPECT_TRUE(s->entry_panel->isVisible());
    EXPECT_TRUE(s->issues_grid->isVisible());
    EXPECT_EQ(s->issues_grid->text(1, 6), "12");
    EXPECT_EQ(s->style_name_label->text(), "ST-2");

    // Another column of another row: the screen is loaded afresh for that job card.
    s = dynamic_cast<prod_process*>(open_production_stage_for_job_card("Job Work", "JC1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stage(), "job");
    EXPECT_EQ(s->title_label->text(), "Job Work");
    EXPECT_EQ(s->hand_over().prev_stage, "stich");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "JC1");
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_job_type")->isVisible());
    // Job work is listed by job type: the user's choice, shown on leaving its box.
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->currentIndex(), -1);
    EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "cmb_job_type"));
    EXPECT_FALSE(s->receives_grid->isVisible());
    // No job type chosen means no job balance row is written; the row appears only after WASH is
    // picked and the focus leaves its box, and it then carries WASH as its type.
    EXPECT_EQ(count_rows("job"), 0) << "no balance row for a job type nobody chose";
    choose(control<ItemCombo>(s, "cmb_job_type"), "WASH");
    focus_on(control<ItemCombo>(s, "Combo1"));
    EXPECT_TRUE(s->receives_grid->isVisible());
    EXPECT_EQ(first_text("SELECT type FROM job WHERE mode = 'B'"), "WASH");

    // "Final Chk" maps to the packing stage under its own caption, while a column such as
    // "Invoice" maps to no stage, and nullptr comes back.
    s = dynamic_cast<prod_process*>(open_production_stage_for_job_card("Final Chk", "JC1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stage(), "packing");
    EXPECT_EQ(s->title_label->text(), "Final Checking/Packing");
    EXPECT_EQ(open_production_stage_for_job_card("Invoice", "JC1"), nullptr);
}

// ---------------------------------------------------------------- load

TEST_F(ProductionTest, LoadListsJobTypesNormalisedAndEveryNamedSupplier)
{
    // The worker with an empty name is left out of the worker list, while the second inserted
    // worker is listed; the list comes out sorted by name.
    insert_worker("");
    insert_worker("BUYER SIDE PARTY", 1);
    prod_process* s = open_stage("mnujobiss");
    ASSERT_NE(s, nullptr);
    // The job_type table still holds " print " and "Wash" as stored; the screen lists them trimmed
    // and upper-cased without writing that form back.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(name ORDER BY id SEPARATOR '|') FROM job_type"), " print |Wash")
        << "opening the screen writes nothing";
    ASSERT_EQ(control<ItemCombo>(s, "cmb_job_type")->count(), 2);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->itemText(0), "PRINT");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->itemText(1), "WASH");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job_type")->currentText(), "") << "the job type is the user's choice";
    QStringList workers;
    for (int i = 0; i < control<ItemCombo>(s, "Combo1")->count(); ++i)
        workers << control<ItemCombo>(s, "Combo1")->itemText(i);
    EXPECT_EQ(workers, (QStringList{"ANAND STITCH", "BUYER SIDE PARTY", "MOHAN CUTTERS", "RAVI TAILORS"}));
    // The job card box accepts typed text, which a later test relies on when a card is typed whole
    // instead of picked.
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_Style")->isEditable()) << "a job card is found by typing its number";
}

TEST_F(ProductionTest, EmptyMastersStopTheLoadWithTheirMessage)
{
    struct Case {
        const char* table;
        const char* title;
        const char* text;
        const char* refill;  // puts one row back for the next case
    };
    // Each case empties one master table, then its refill puts one row back, so the next case
    // meets only its own table empty and gets its own message.
    const Case cases[] = {
        {"job_type", "Job Work Not Defined", "Please Enter Job work Master", "INSERT INTO job_type (name) VALUES ('X')"},
        {"supplier", "Supplier Not Defined", "Please Enter supplier Master", "INSERT INTO supplier (name) VALUES ('X')"},
        {"sku", "SKU Not Defined", "Sku not Found", "INSERT INTO sku (track_code) VALUES ('X')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        close_all_screens();
        db_exec("DELETE FROM " + table_name(c.table));
        dialogs.expect_message(c.title, c.text, Icon::Information);
        // The opener returns nullptr after the message, and no screen named prod_process is left,
        // so an empty master never leaves a half-filled screen open.
        EXPECT_EQ(open_stage("mnustich"), nullptr) << "told, and not opened half-filled";
        dialogs.verify();
        EXPECT_EQ(find_screen("prod_process"), nullptr);
        db_exec(c.refill);
    }
}

// ---------------------------------------------------------------- stitching

// Cutting delivered 120 pieces of JC1 (50 M) in two receives; stitching issued 80 (30 M) to two workers.
struct Stitching : ProductionTest {
    void SetUp() override
    {
        // The rows below fix the numbers every Stitching test starts from; balance rows (mode B)
        // are stored too, but they must count for nothing in the delivered figures.
        ProductionTest::SetUp();
        insert_stage_row("cutting", "JC1", "R", {10, 20, 30, 40}, mohan, "MOHAN CUTTERS");
        // This receive is stored as lower-case "jc1" and still adds M 20 to JC1's delivered
        // figures.
        insert_stage_row("cutting", "jc1", "R", {0, 0, 20}, mohan, "MOHAN CUTTERS");
        // Cutting's own balance row, with negative figures, must not reduce what stitching sees as
        // delivered.
        insert_stage_row("cutting", "JC1", "B", {-10, -20, -50, -40}, mohan, "MOHAN CUTTERS");
        // The trailing blank and lower case still match JC1; the date, remark and challan given
        // here reappear in grid row 1.
        insert_stage_row("stich", "jc1 ", "I", {0, 20, 30, 0}, ravi, "RAVI TAILORS", "date, remark, challan_no",
                         {"01/04/2017", "first lot", "C-1"});
        // rej 1 marks the issue as rejected, so row 2 shows REJ in the Quality column and OK
        // elsewhere.
        insert_stage_row("stich", "JC1", "I", {0, 0, 0, 30}, anand, "ANAND STITCH", "date, rej", {"02/04/2017", 1});
        // JC2's S 99 belongs to another card and must stay out of JC1's grid and totals.
        insert_stage_row("stich", "JC2", "I", {0, 99}, anand, "ANAND STITCH");
    }
};

TEST_F(Stitching, ShowListsIssuesWithTotalsAndThePreviousStagesFigures)
{
    prod_process* s = open_stage("mnustich");
    ASSERT_NE(s, nullptr);
    // The previous-stage box is ticked before Show, so the grid gets cutting's Total Rcv and
    // Pending rows under the issue totals.
    click(s->previous_stage_check);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);

    EXPECT_EQ(s->style_name_label->text(), "ST-1");
    EXPECT_EQ(s->style_color_label->text(), "NAVY");
    EXPECT_EQ(s->style_detail_label->text(), "Round neck tee");
    EXPECT_TRUE(s->entry_panel->isVisible());
    EXPECT_TRUE(s->balance_panel->isVisible());
    EXPECT_TRUE(s->issues_grid->isVisible());
    EXPECT_FALSE(s->cloth_grid->isVisible());
    EXPECT_EQ(s->issue_title->text(), "Job Issue");
    EXPECT_EQ(s->receive_title->text(), "Job Receive");

    // Row 0 holds the captions of columns 0 to 17 out of 20; Sno and ID have zero width, so the
    // record id is kept but not seen, and each size column is 600 twips wide.
    Grid* g = s->issues_grid;
    EXPECT_EQ(grid_row(g, 0, 0, 17),
              (QStringList{"Sno", "ID", "Date", "Party", "Type", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS",
                           "Total", "Remark", "Quality", "Challan", ""}));
    EXPECT_EQ(g->columnCount(), 20);
    EXPECT_EQ(g->width_twips(0), 0);
    EXPECT_EQ(g->width_twips(1), 0);
    EXPECT_EQ(g->width_twips(5), 600);
    // Row 1 is the first issue: S 20 and M 30 add to the Total 50 in column 13, followed by its
    // remark, Quality OK and challan.
    EXPECT_EQ(grid_row(g, 1, 2, 16), (QStringList{"01/04/2017", "RAVI TAILORS", "I", "0", "20", "30", "0", "0",
                                                  "0", "0", "0", "50", "first lot", "OK", "C-1"}));
    EXPECT_EQ(grid_row(g, 2, 2, 16), (QStringList{"02/04/2017", "ANAND STITCH", "I", "0", "0", "0", "30", "0",
                                                  "0", "0", "0", "30", "", "REJ", ""}));
    // The hidden ID column of row 1 holds the database id of the earliest stich row, so a listed
    // row can be traced back to its record.
    EXPECT_EQ(g->id_at(1), db_value("SELECT MIN(id) FROM stich").toInt());
    // Row 3 stays blank, separating the issue rows from the totals.
    EXPECT_EQ(grid_row(g, 3, 0, 16), QStringList(17, ""));
    // Total Iss sums both issues size by size: S 20, M 30, L 30, total 80; the two columns after
    // the total carry 0.
    EXPECT_EQ(grid_row(g, 4, 4, 15),
              (QStringList{"Total Iss", "0", "20", "30", "30", "0", "0", "0", "0", "80", "0", "0"}));
    // Total Rcv is cutting's receives alone: XS 10, S 20, M 30 + 20 = 50, L 40, total 120; the
    // cutting balance row adds nothing.
    EXPECT_EQ(grid_row(g, 5, 4, 13),
              (QStringList{"Total Rcv", "10", "20", "50", "40", "0", "0", "0", "0", "120"}));
    // Pending is Total Rcv minus Total Iss per size: XS 10 − 0 = 10, S 20 − 20 = 0, M 50 − 30 =
    // 20, L 40 − 30 = 10, total 120 − 80 = 40.
    EXPECT_EQ(grid_row(g, 6, 4, 13), (QStringList{"Pending", "10", "0", "20", "10", "0", "0", "0", "0", "40"}));
    EXPECT_EQ(g->rowCount(), 8) << "one empty row after Pending";
    EXPECT_EQ(g->id_at(4), 0) << "label rows name no record";

    // With no stitching receive, the receive grid holds only its caption row, whose last caption
    // column (17) is the bill number.
    EXPECT_EQ(s->receives_grid->rowCount(), 1) << "no receive: captions only";
    EXPECT_EQ(s->receives_grid->text(0, 17), "Bill no");
    EXPECT_EQ(first_text("SELECT party FROM stich WHERE mode = 'B'"), "ANAND STITCH")
        << "the balance row names the worker of the last issue listed";
    // The balance is stitching's issues less its receives per size; with no receive it equals the
    // issue totals, 0, 20, 30, 30 and 80 overall, both in the panel and in the one B row.
    EXPECT_EQ(balance_boxes(s), (QStringList{"0", "20", "30", "30", "0", "0", "0", "0", "80"}));
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "20", "30", "30", "0", "0", "0", "0", "80"}}));
    EXPECT_EQ(first_text("SELECT party_id FROM stich WHERE mode = 'B'"), QString::number(anand));

    // Without the check box the issue grid ends two empty rows after "Total Iss".
    click(s->previous_stage_check);
    click(s->show_button);
    // Unticked, the rows go: issues at 1 and 2, blank at 3, Total Iss at 4, two blank rows at 5
    // and 6, so 7 rows and no Total Rcv caption at row 5.
    EXPECT_EQ(s->issues_grid->rowCount(), 7);
    EXPECT_EQ(s->issues_grid->text(5, 4), "");
    // A second Show rewrites the existing balance row instead of adding another.
    EXPECT_EQ(balance_rows("stich", "JC1").size(), 1u) << "every refresh rewrites the one balance row";
}

TEST_F(Stitching, PreviousStageWithoutReceivesShowsLabelsOnly)
{
    // With no cutting rows at all, the previous stage's rows keep their captions but show empty
    // figures, not zeros.
    db_exec("DELETE FROM cutting");
    prod_process* s = open_stage("mnustich");
    click(s->previous_stage_check);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);
    EXPECT_EQ(s->issues_grid->text(5, 4), "Total Rcv");
    EXPECT_EQ(s->issues_grid->text(6, 4), "Pending");
    EXPECT_EQ(grid_row(s->issues_grid, 5, 5, 13), QStringList(9, ""));
    EXPECT_EQ(grid_row(s->issues_grid, 6, 5, 13), QStringList(9, ""));

    // A balance row alone delivers nothing; the receives do.
    insert_stage_row("cutting", "JC1", "B", {0, 0, -5});
    // After the cutting balance row of M −5 the figures stay empty, because only receives are
    // counted.
    click(s->show_button);
    EXPECT_EQ(grid_row(s->issues_grid, 5, 5, 13), QStringList(9, ""));
    insert_stage_row("cutting", "JC1", "R", {0, 0, 5});
    insert_stage_row("cutting", "JC1", "R", {0, 0, 2});
    // Two receives of M 5 and M 2 give Total Rcv 7 in column 7 (M), and Pending 7 − 30 issued =
    // −23: the pending figure may go negative.
    click(s->show_button);
    EXPECT_EQ(s->issues_grid->text(5, 7), "7");
    EXPECT_EQ(s->issues_grid->text(6, 7), "-23");
}

// One job card through every stage: each stage shows what its previous stage
// received back and what of it is still to be issued here, whatever the
// previous stage's own balance.
TEST_F(ProductionTest, EveryStageShowsWhatItsPreviousStageDelivered)
{
    // Each move writes one JC1 row of M pieces into one stage table; the B rows are each stage's
    // own balance, which the next stage must ignore.
    struct Move {
        const char* stage;
        const char* mode;
        int pieces;  // all M
    };
    const Move moves[] = {
        {"cutting", "R", 600}, {"cutting", "B", -600},
        {"stich", "I", 600},   {"stich", "R", 590},    {"stich", "B", 10},
        {"checking", "I", 590}, {"checking", "R", 590}, {"checking", "B", 0},
        {"press", "I", 580},   {"press", "R", 575},    {"press", "B", 5},
        {"packing", "I", 570},
    };
    for (const Move& m : moves)
        insert_stage_row(m.stage, "JC1", m.mode, {0, 0, m.pieces}, mohan, "MOHAN CUTTERS");
    // Checking shows the cloth issued to cutting beside its own figures.
    db_insert("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (1, '01/04/2017')");
    db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty, unit) VALUES (1, 'JC1', 'Twill', 900, 'MTR')");

    struct Case {
        const char* menu;
        QString delivered, pending;
    };
    // Delivered is the previous stage's receives and pending is delivered less this stage's
    // issues: stitching 600 − 600 = 0, checking 590 − 590 = 0, pressing 590 − 580 = 10, packing
    // 575 − 570 = 5; the stich B 10 and press B 5 change nothing.
    const Case cases[] = {
        {"mnustich", "600", "0"},
        {"mnu_qual", "590", "0"},
        {"mnupress", "590", "10"},
        {"mnufinalpack", "575", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        prod_process* s = open_stage(c.menu);
        ASSERT_NE(s, nullptr);
        // The box may already be ticked when the screen opens, so it is clicked only when
        // unticked, which keeps it on.
        if (!s->previous_stage_check->isChecked())
            click(s->previous_stage_check);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
        click(s->show_button);
        // One issue row, an empty row, "Total Iss", then the previous stage's two rows.
        EXPECT_EQ(grid_row(s->issues_grid, 4, 4, 13), (QStringList{"Total Rcv", "0", "0", c.delivered, "0", "0", "0", "0",
                                                         "0", c.delivered}));
        EXPECT_EQ(grid_row(s->issues_grid, 5, 4, 13),
                  (QStringList{"Pending", "0", "0", c.pending, "0", "0", "0", "0", "0", c.pending}));
    }
}

// Pieces rejected at checking stay there: pressing counts only the pieces
// checked OK as delivered, so its pending clears once every good piece has
// been issued to it.
TEST_F(ProductionTest, RejectedPiecesStopWhereTheyWereRejected)
{
    // Checking receives 500 OK, 10 rejected and 80 OK, so pressing counts 500 + 80 = 580 as
    // delivered.
    insert_stage_row("checking", "JC1", "I", {0, 0, 590}, mohan, "MOHAN CUTTERS");
    insert_stage_row("checking", "JC1", "R", {0, 0, 500}, mohan, "MOHAN CUTTERS", "rej", {0});
    insert_stage_row("checking", "JC1", "R", {0, 0, 10}, mohan, "MOHAN CUTTERS", "rej", {1});
    insert_stage_row("checking", "JC1", "R", {0, 0, 80}, mohan, "MOHAN CUTTERS", "rej", {0});
    struct Case {
        int issued_to_press;
        QString delivered, pending;
    };
    // The press issues accumulate across the cases: after 500 the pending is 580 − 500 = 80; the
    // second case adds 80 more, so 580 are issued and the pending is 0.
    const Case cases[] = {{500, "580", "80"}, {80, "580", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issued_to_press);
        insert_stage_row("press", "JC1", "I", {0, 0, c.issued_to_press}, mohan, "MOHAN CUTTERS");
        prod_process* s = open_stage("mnupress");
        ASSERT_NE(s, nullptr);
        if (!s->previous_stage_check->isChecked())
            click(s->previous_stage_check);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
        click(s->show_button);
        const int total_iss = s->issues_grid->rowCount() - 4;  // then "Total Rcv", "Pending", one empty row
        ASSERT_EQ(s->issues_grid->text(total_iss, 4), "Total Iss");
        EXPECT_EQ(grid_row(s->issues_grid, total_iss + 1, 4, 13),
                  (QStringList{"Total Rcv", "0", "0", c.delivered, "0", "0", "0", "0", "0", c.delivered}));
        EXPECT_EQ(grid_row(s->issues_grid, total_iss + 2, 4, 13),
                  (QStringList{"Pending", "0", "0", c.pending, "0", "0", "0", "0", "0", c.pending}));
    }
}

// The totals rows and the balance panel add the stored figures exactly (18
// significant digits).
TEST_F(ProductionTest, TotalsAndBalanceShowEveryDigitOfTheStoredFigures)
{
    // The figures have 18 significant digits, more than a double holds exactly;
    // 12345678901234.5678 + 0.0001 must sum to 12345678901234.5679 with no rounding.
    insert_stage_row("stich", "JC1", "I", {0, 0, Decimal::from_stored("12345678901234.5678")}, ravi, "RAVI TAILORS");
    insert_stage_row("stich", "JC1", "I", {0, 0, Decimal::from_stored("0.0001")}, ravi, "RAVI TAILORS");
    // A receive of 0.1 leaves the balance at 12345678901234.5679 − 0.1 = 12345678901234.4679 in
    // both the panel and the stored row.
    insert_stage_row("stich", "JC1", "R", {0, 0, Decimal::from_stored("0.1")}, ravi, "RAVI TAILORS");
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    // Rows 1 and 2 hold the issues, row 3 is blank, so Total Iss stands at row 4.
    const int total_iss = 2 + 2;  // the two issues, an empty row, then the totals
    ASSERT_EQ(s->issues_grid->text(total_iss, 4), "Total Iss");
    EXPECT_EQ(s->issues_grid->text(total_iss, 7), "12345678901234.5679");
    EXPECT_EQ(s->issues_grid->figure(total_iss, 13).text(), "12345678901234.5679");
    EXPECT_EQ(s->balance_labels[2]->text(), "12345678901234.4679");
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "0", "12345678901234.4679", "0", "0", "0", "0", "0",
                                         "12345678901234.4679"}}));
}

TEST_F(Stitching, ReceivesAreListedMarkedWhenBilledAndCountAgainstTheBalance)
{
    // This receive carries a bill number, so its row is marked red in the receive grid; the next
    // one is rejected and carries none.
    insert_stage_row("stich", "JC1", "R", {0, 5}, ravi, "RAVI TAILORS", "bill_no, date", {"B-17 of 02/04/2017", "03/04/2017"});
    insert_stage_row("stich", "JC1", "R", {0, 0, 4}, ravi, "RAVI TAILORS", "rej", {1});
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    Grid* g2 = s->receives_grid;
    // One caption row, the two receives, then three more: a blank row, Total at row 4 and one row
    // after it.
    ASSERT_EQ(g2->rowCount(), 1 + 2 + 3);
    // The receive grid shows its own Quality words (Ok, Rej), unlike the issue grid's OK and REJ,
    // and the bill number lands in the last column.
    EXPECT_EQ(grid_row(g2, 1, 2, 17), (QStringList{"03/04/2017", "RAVI TAILORS", "R", "0", "5", "0", "0", "0", "0",
                                                   "0", "0", "5", "", "Ok", "", "B-17 of 02/04/2017"}));
    EXPECT_EQ(g2->back_color(1, 2), QColor(Qt::red));
    EXPECT_EQ(grid_row(g2, 2, 14, 17), (QStringList{"", "Rej", "", ""}));
    EXPECT_FALSE(g2->back_color(2, 2).isValid()) << "an unbilled row keeps the grid's colours";
    EXPECT_EQ(grid_row(g2, 4, 4, 15),
              (QStringList{"Total", "0", "5", "4", "0", "0", "0", "0", "0", "9", "0", "0"}));
    EXPECT_EQ(first_text("SELECT party_id FROM stich WHERE mode = 'B'"), QString::number(ravi))
        << "the balance row names the worker of the last receive listed";
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "") << "no worker chosen yet: Show fills nothing the user left empty";
    // The balance is issues less receives, with the rejected receive counted like an OK one: S 20
    // − 5 = 15, M 30 − 4 = 26, L 30, total 80 − 9 = 71.
    EXPECT_EQ(balance_boxes(s), (QStringList{"0", "15", "26", "30", "0", "0", "0", "0", "71"}));
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "15", "26", "30", "0", "0", "0", "0", "71"}}));
}

TEST_F(Stitching, IssueAndReceiveThroughTheEntryRewriteTheBalanceRow)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "Combo2")->currentText(), "Issue");
    retype(control<DateBox>(s, "tdate"), "05/04/2017");
    // The eight entries are the size boxes XS to FS, so S 10 and FS 2 are entered, together with
    // challan CH-9 and remark "urgent".
    enter(s, "Issue", "RAVI TAILORS", {"", "10", "", "", "", "", "", "2"}, "CH-9", "urgent");
    const auto row = db_first("SELECT * FROM stich WHERE mode = 'I' ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->text("mode"), "I");
    EXPECT_EQ(row->text("track_code"), "JC1");
    EXPECT_EQ(row->text("sku"), "");
    EXPECT_EQ(row->text("date"), "05/04/2017");
    EXPECT_EQ(row->text("challan_no"), "CH-9");
    EXPECT_EQ(row->text("party"), "RAVI TAILORS");
    EXPECT_EQ(row->integer("party_id"), ravi);
    EXPECT_EQ(row->decimal("s"), Decimal(10));
    EXPECT_EQ(row->decimal("fs"), Decimal(2));
    // tot_pc is the sum of the sizes, 10 + 2 = 12; an issue stores rate and amount as 0 and no
    // bill number.
    EXPECT_EQ(row->decimal("tot_pc"), Decimal(12));
    EXPECT_EQ(row->decimal("rate"), Decimal(0));
    EXPECT_EQ(row->decimal("amt"), Decimal(0));
    EXPECT_EQ(row->text("remark"), "urgent");
    EXPECT_EQ(row->integer("rej"), 0);
    EXPECT_EQ(row->text("type"), "") << "no job type outside job work";
    EXPECT_EQ(row->text("bill_no"), "");

    // The size boxes are emptied; challan, remark, date and worker stay.
    for (QLineEdit* box : s->sizes->boxes())
        EXPECT_EQ(box->text(), "");
    EXPECT_EQ(s->sizes->total_box()->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_challan")->text(), "CH-9");
    EXPECT_EQ(control<QLineEdit>(s, "txt_remark")->text(), "urgent");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "05/04/2017");
    EXPECT_EQ(QApplication::focusWidget(), s->add_button);
    // The new issue is listed at row 3, after the fixture's two issues, with its total of 12.
    EXPECT_EQ(s->issues_grid->text(3, 13), "12");
    // The balance row is rewritten: S 20 + 10 = 30, FS 0 + 2 = 2, total 80 + 12 = 92.
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "30", "30", "30", "0", "0", "0", "2", "92"}}));

    // A receive of rejected pieces: stored with rej 1, the balance falls.
    choose(control<ItemCombo>(s, "cmb_rej"), "REJ");
    // S 30 equals the S balance, so this receive passes; it stores rej 1 and takes S to 30 − 30 =
    // 0, M to 30 − 5 = 25, and the total to 92 − 35 = 57.
    enter(s, "Receive", "ANAND STITCH", {"", "30", "5"});
    EXPECT_EQ(count_rows("stich", "mode = 'R' AND rej = 1 AND s = 30 AND m = 5 AND tot_pc = 35"), 1);
    EXPECT_EQ(balance_rows("stich", "JC1"),
              (std::vector<QStringList>{{"0", "0", "25", "30", "0", "0", "0", "2", "57"}}));
    EXPECT_EQ(balance_boxes(s), (QStringList{"0", "0", "25", "30", "0", "0", "0", "2", "57"}));
    EXPECT_EQ(balance_rows("stich", "JC2").size(), 0u) << "another job card is not touched";
}

// A receive after an issue is stored under the worker on screen, though the
// job card's last listed row (another workstation's receive) names another.
TEST_F(Stitching, AddAndShowLeaveTheWorkerBoxAsTheUserSetIt)
{
    // The job card's last listed row is a receive under anand, so any worker taken from the listed
    // rows would differ from the one on screen.
    insert_stage_row("stich", "JC1", "R", {0, 5}, anand, "ANAND STITCH");
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    enter(s, "Issue", "RAVI TAILORS", {"", "4"});
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "RAVI TAILORS") << "Add keeps the worker chosen";

    // Receive with the worker box untouched.
    choose(control<ItemCombo>(s, "Combo2"), "Receive");
    // Box 1 is S; Add now receives S 3 with the worker box left as the issue set it.
    retype(s->sizes->box(1), "3");
    click(s->add_button);
    const auto received = db_first("SELECT party, party_id FROM stich WHERE mode = 'R' ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->text("party"), "RAVI TAILORS");
    EXPECT_EQ(received->integer("party_id"), ravi);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "RAVI TAILORS");

    click(s->show_button);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "RAVI TAILORS") << "Show keeps it too";
}

// Every stage screen: a new job card, XS 10 and Alt+A store nothing under a
// worker nobody picked; Add refuses naming the worker box. Show fills no
// worker, and another job card starts the entry blank (no worker, no pieces,
// challan or remark), as the screen opens.
TEST_F(ProductionTest, NoRowIsStoredUnderAWorkerNobodyPicked)
{
    db_insert("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (1, '01/04/2017')");
    db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty, unit) VALUES (1, 'JC1', 'Twill', 90, 'MTR'), "
              "(1, 'JC2', 'Twill', 90, 'MTR')");
    db_insert("INSERT INTO emb_iss_master (tran_no, tran_date) VALUES (1, '01/04/2017')");
    db_insert("INSERT INTO emb_iss_det (tran_no, track_code, item, qty, unit) VALUES (1, 'JC1', 'Twill', 9, 'MTR'), "
              "(1, 'JC2', 'Twill', 9, 'MTR')");
    struct Stage {
        const char* menu;
        const char* table;
    };
    const Stage stages[] = {{"mnucutting", "cutting"}, {"mnustich", "stich"},       {"mnu_qual", "checking"},
                            {"mnupress", "press"},     {"mnufinalpack", "packing"}, {"mnujobiss", "job"},
                            {"mnuebrec", "EMBROIDERY"}};
    for (const Stage& st : stages) {
        SCOPED_TRACE(st.menu);
        // JC1's last row names a worker: Show does not choose him for the user.
        insert_stage_row(st.table, "JC1", "R", {0, 0, 0}, ravi, "RAVI TAILORS", "type", {"PRINT"});
        prod_process* s = open_stage(st.menu);
        ASSERT_NE(s, nullptr);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
        // Job work needs a job type before Show will lay out its panels.
        if (is_job_stage(st.table))
            choose(control<ItemCombo>(s, "cmb_job_type"), "PRINT");
        click(s->show_button);
        ASSERT_TRUE(s->entry_panel->isVisible());
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
        // Balance rows are left out of the count because Show rewrites them; only entered rows
        // must stay unchanged.
        const int rows = count_rows(st.table, "mode <> 'B'");
        focus_on(s->sizes->box(0));
        retype(s->sizes->box(0), "10");
        dialogs.expect_message("Invalid Job Worker Name", "Job Worker Name is blank", Icon::Information);
        // Pressing the button's shortcut must run the same checks as a click, refusing the blank
        // worker with the same message.
        press_by_key(s->add_button);
        dialogs.verify();
        EXPECT_EQ(count_rows(st.table, "mode <> 'B'"), rows);
        // After the refusal the focus lands in the worker box, so the user can pick one at once.
        EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "Combo1"));

        // The worker picked, the entry typed; then another job card: all blank again.
        choose(control<ItemCombo>(s, "Combo1"), "ANAND STITCH");
        retype(control<QLineEdit>(s, "txt_challan"), "CH-1");
        retype(control<QLineEdit>(s, "txt_remark"), "lot 2");
        // Picking JC2 clears the worker, the size boxes, their total, the challan, the remark and
        // the bill number, even after the user typed them.
        choose(control<ItemCombo>(s, "cmb_Style"), "JC2");
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
        for (QLineEdit* box : {s->sizes->box(0), control<QLineEdit>(s, "txt_challan"), control<QLineEdit>(s, "txt_remark"), s->sizes->total_box(), control<QLineEdit>(s, "bill_no")})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        // Closing every screen makes the next stage open as a fresh screen.
        close_all_screens();
    }
}

TEST_F(ProductionTest, StageWithoutRowsWritesABalanceRowOfZeros)
{
    // Pressing has no rows for JC2, yet Show still writes one balance row of nine zeros and lists
    // no receive.
    prod_process* s = show_job("mnupress", "JC2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(balance_rows("press", "JC2"), (std::vector<QStringList>{QStringList(9, "0")}));
    EXPECT_EQ(s->receives_grid->rowCount(), 1);
    EXPECT_EQ(balance_boxes(s), QStringList(9, "0"));
}

// ---------------------------------------------------------------- entry checks

TEST_F(Stitching, EntryChecksRunInTheirOrder)
{
    prod_process* s = show_job("mnustich", "JC1");  // balance: S 20, M 30, L 30
    ASSERT_NE(s, nullptr);
    const int before = count_rows("stich", "mode <> 'B'");
    struct Case {
        const char* name;
        QString worker;       // typed into the worker box
        QString mode;         // typed into the mode box
        QStringList sizes;
        QString title, text;  // empty: nothing shown
        Icon icon;
    };
    // The cases follow the check order: a blank worker is refused first, even before the S 99
    // over-balance; an over-balance receive of S 21 against 20 comes before the unlisted-worker
    // check, so "nobody" is not reached there.
    const Case cases[] = {
        {"no worker", "", "Issue", {"", "1"}, "Invalid Job Worker Name", "Job Worker Name is blank",
         Icon::Information},
        {"no worker before over balance", " ", "Receive", {"", "99"}, "Invalid Job Worker Name",
         "Job Worker Name is blank", Icon::Information},
        {"over balance before no quantity", "nobody", "Receive", {"", "21"}, "Balance Limit Crossed",
         "Over Balance Receive is being done: S 21 of job card JC1, 20 left", Icon::Information},
        {"no mode", "nobody", "", {}, "Invalid Mode", "Please Select Mode Properly: Issue or Receive", Icon::Information},
        {"no quantity", "nobody", "Issue", {"", "0"}, "Invalid Qty", "Please Enter Qty", Icon::Information},
        {"a negative size", "nobody", "Issue", {"5", "-5"}, "Invalid Size S", "Size S cannot be negative",
         Icon::Information},
        {"one size no number among good ones", "nobody", "Issue", {"5", "1e5"}, "Invalid Size S",
         "Size S is not a number", Icon::Information},
        {"a size no number comes before the worker", "", "Issue", {"", "1.000,5"}, "Invalid Size S",
         "Size S is not a number", Icon::Information},
        {"typed worker", "nobody", "Issue", {"", "1"}, "Invalid Job Worker Name", "Please Select Worker Name Properly", Icon::None},
        {"typed worker, receive", "nobody", "Receive", {"", "20"}, "Invalid Job Worker Name", "Please Select Worker Name Properly",
         Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(control<ItemCombo>(s, "Combo1"), c.worker);
        retype(control<ItemCombo>(s, "Combo2"), c.mode);
        // All eight boxes are retyped; value(k) gives an empty string past the end of the list,
        // which clears figures left by the previous case.
        for (int k = 0; k < 8; ++k)
            retype(s->sizes->box(k), c.sizes.value(k));
        if (!c.text.isEmpty())
            dialogs.expect_message(c.title, c.text, c.icon);
        click(s->add_button);
        dialogs.verify();
        // No case may store a row, so the count of entered rows stays at its value from before the
        // loop.
        EXPECT_EQ(count_rows("stich", "mode <> 'B'"), before);
    }
}

TEST_F(Stitching, ReceiveUpToTheBalanceOfEachSize)
{
    prod_process* s = show_job("mnustich", "JC1");  // balance M 30
    ASSERT_NE(s, nullptr);
    // Refused naming the size, the job card and what is left of it.
    dialogs.expect_message("Balance Limit Crossed", "Over Balance Receive is being done: M 31 of job card JC1, 30 left",
                           Icon::Information);
    // M 31 is one more than the 30 left; the message names the size, the card and the 30 left.
    enter(s, "Receive", "RAVI TAILORS", {"", "", "31"});
    dialogs.verify();
    // After the refusal the focus goes to the offending size box, box 2, which is M.
    EXPECT_EQ(QApplication::focusWidget(), s->sizes->box(2));
    EXPECT_EQ(count_rows("stich", "mode = 'R'"), 0);

    enter(s, "Receive", "RAVI TAILORS", {"", "", "30"});
    EXPECT_EQ(count_rows("stich", "mode = 'R' AND m = 30"), 1);
    // A receive of exactly the 30 left passes and brings the M balance to 0.
    EXPECT_EQ(s->balance_labels[2]->text(), "0");

    // Issues are never limited.
    enter(s, "Issue", "RAVI TAILORS", {"500"});
    EXPECT_EQ(count_rows("stich", "mode = 'I' AND xs = 500"), 1);
}

TEST_F(ProductionTest, ReceiveInAStageNeverIssuedIsRefused)
{
    // Pressing has no JC1 rows, so every size balance is 0 and a receive of XS 1 already exceeds
    // it.
    prod_process* s = show_job("mnupress", "JC1");
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Balance Limit Crossed", "Over Balance Receive is being done: XS 1 of job card JC1, 0 left",
                           Icon::Information);
    enter(s, "Receive", "RAVI TAILORS", {"1"});
    dialogs.verify();
    EXPECT_EQ(count_rows("press", "mode = 'R'"), 0);
    // A negative receive would raise the balance left to receive: refused.
    dialogs.expect_message("Invalid Size XS", "Size XS cannot be negative", Icon::Information);
    enter(s, "Receive", "RAVI TAILORS", {"-2"});
    dialogs.verify();
    EXPECT_EQ(count_rows("press", "mode = 'R'"), 0);
}

TEST_F(ProductionTest, SizeBoxesAddUpAndMoveTheFocus)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    // The total adds 2 + 1.5 = 3.5; the text "abc" in FS adds nothing to it.
    retype(s->sizes->box(0), "2");
    retype(s->sizes->box(3), "1.5");
    retype(s->sizes->box(7), "abc");
    EXPECT_EQ(s->sizes->total_box()->text(), "3.5");
    EXPECT_TRUE(s->sizes->total_box()->isReadOnly());
    // Boxes 8 to 11 stay hidden, so only the eight sizes XS to FS take entries.
    for (int k = 8; k < 12; ++k)
        EXPECT_FALSE(s->sizes->box(k)->isVisible());

    // Return moves to the next box and Up to the previous one; Up on the first box and Return on
    // the last box leave the focus where it is.
    focus_on(s->sizes->box(2));
    press_key(s->sizes->box(2), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->sizes->box(3));
    press_key(s->sizes->box(3), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s->sizes->box(2));
    focus_on(s->sizes->box(0));
    press_key(s->sizes->box(0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s->sizes->box(0));
    focus_on(s->sizes->box(7));
    press_key(s->sizes->box(7), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->sizes->box(7));

    // Enter in the job card list and in the date box moves to the worker box.
    focus_on(control<ItemCombo>(s, "cmb_Style"));
    press_key(control<ItemCombo>(s, "cmb_Style"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "Combo1"));
    focus_on(control<DateBox>(s, "tdate"));
    press_key(control<DateBox>(s, "tdate"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "Combo1"));
}

TEST_F(ProductionTest, ChoosingAJobCardHidesThePanelsUntilShow)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->entry_panel->isVisible());
    focus_on(s->sizes->box(0));  // the user works in the entry panel, then picks another job card
    choose(control<ItemCombo>(s, "cmb_Style"), "JC2");
    // Picking another card hides the panels, so the last card's figures are not left under the new
    // one.
    EXPECT_FALSE(s->entry_panel->isVisible());
    EXPECT_FALSE(s->receives_grid->isVisible());
    EXPECT_FALSE(s->balance_panel->isVisible());
    click(s->show_button);
    EXPECT_EQ(s->style_name_label->text(), "ST-2");
    // Show on JC2 writes JC2's own balance row.
    EXPECT_EQ(balance_rows("stich", "JC2").size(), 1u);

    // Another job card typed into the list (the focus already there) hides
    // the shown one's panels before Show.
    focus_on(control<ItemCombo>(s, "cmb_Style"));
    click(s->show_button);
    ASSERT_TRUE(s->entry_panel->isVisible());
    // Typing a card into the list hides the shown card's panels just as picking one does.
    retype(control<ItemCombo>(s, "cmb_Style"), "JC1");
    EXPECT_FALSE(s->entry_panel->isVisible());
    EXPECT_FALSE(s->issues_grid->isVisible());
    click(s->show_button);
    EXPECT_EQ(s->style_name_label->text(), "ST-1");

    // Coming back from the main window keeps Mode, Quality and the worker as
    // the user set them, and hides the panels again.
    choose(control<ItemCombo>(s, "Combo2"), "Receive");
    choose(control<ItemCombo>(s, "cmb_rej"), "REJ");
    choose(control<ItemCombo>(s, "Combo1"), "RAVI TAILORS");
    focus_on(main_window());
    QApplication::setActiveWindow(s);  // the user switches back to the screen
    QCoreApplication::processEvents();
    EXPECT_EQ(control<ItemCombo>(s, "Combo2")->currentText(), "Receive");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_rej")->currentText(), "REJ");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "RAVI TAILORS");
    // After the switch back the focus rests on the job card list.
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_Style"));
    EXPECT_FALSE(s->entry_panel->isVisible());
    EXPECT_FALSE(s->receives_grid->isVisible());
}

// ---------------------------------------------------------------- job work

TEST_F(ProductionTest, JobWorkListsOneJobTypeAndKeepsOneBalanceRow)
{
    // The ids are looked up by the names as stored, " print " with blanks and "Wash".
    const int print = db_value("SELECT id FROM job_type WHERE name = ' print '").toInt();
    const int wash = db_value("SELECT id FROM job_type WHERE name = 'Wash'").toInt();
    // The stored type is lower-case "print", yet it must be listed when PRINT is chosen.
    insert_stage_row("job", "JC1", "I", {10}, ravi, "RAVI TAILORS", "type, type_id", {"print", print});
    insert_stage_row("job", "JC1", "I", {0, 7}, ravi, "RAVI TAILORS", "type, type_id", {"WASH", wash});

    // Show waits for the job type, and names its box.
    prod_process* s = open_stage("mnujobiss");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    ASSERT_EQ(control<ItemCombo>(s, "cmb_job_type")->currentText(), "");
    // Show without a job type is refused, naming the job type box, and writes no balance row.
    dialogs.expect_message("Invalid Job Type", "Job Type is blank", Icon::Information);
    click(s->show_button);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_job_type"));
    EXPECT_EQ(count_rows("job", "mode = 'B'"), 0);
    EXPECT_FALSE(s->issues_grid->isVisible());
    choose(control<ItemCombo>(s, "cmb_job_type"), "PRINT");
    click(s->show_button);
    // Only the PRINT issue is listed: XS 10 at row 1, column 5, and row 2 is empty; its balance
    // total is 10.
    EXPECT_EQ(s->issues_grid->text(1, 5), "10");
    EXPECT_EQ(s->issues_grid->text(2, 4), "") << "only the PRINT rows";
    EXPECT_EQ(balance_boxes(s)[8], "10");

    enter(s, "Receive", "RAVI TAILORS", {"4"});
    // The receive stores the type in its listed form PRINT together with that type's id.
    const auto received = db_first("SELECT type, type_id FROM job WHERE mode = 'R'");
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->text("type"), "PRINT");
    EXPECT_EQ(received->integer("type_id"), print);

    // Choosing the other job type and leaving the box shows it.
    choose(control<ItemCombo>(s, "cmb_job_type"), "WASH");
    focus_on(s->add_button);
    EXPECT_EQ(s->issues_grid->text(1, 6), "7");
    EXPECT_EQ(s->receives_grid->rowCount(), 1);
    // After the switch there is still one job balance row, rewritten for WASH with its id and S 7.
    const Rows balance = db_select("SELECT type, type_id, s + 0, tot_pc + 0 FROM job WHERE mode = 'B'");
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0].text(0), "WASH");
    EXPECT_EQ(balance[0].integer(1), wash);
    EXPECT_EQ(balance[0].decimal(3), Decimal(7));

    // WASH has no receive: 8 S is above its 7.
    dialogs.expect_message("Balance Limit Crossed", "Over Balance Receive is being done: S 8 of job card JC1, 7 left",
                           Icon::Information);
    // WASH has S 7 issued and nothing received, so a receive of S 8 is over its balance.
    enter(s, "Receive", "RAVI TAILORS", {"", "8"});
}

// ---------------------------------------------------------------- a typed job card

// A job card typed whole into the box (any letter case, blanks around it) and
// settled by Enter, Tab, Escape or nothing at all is the job card Show shows
// and Add stores under, on every stage screen, after another job card was shown.
TEST_F(ProductionTest, ATypedJobCardIsShownAndStoredAsAPickedOneIs)
{
    db_insert("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (1, '01/04/2017')");
    db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty, unit) VALUES (1, 'JC1', 'Twill', 90, 'MTR'), "
              "(1, 'JC2', 'Poplin', 40, 'MTR')");
    struct Stage {
        const char* menu;
        const char* table;
        const char* mode;
    };
    const Stage stages[] = {{"mnucutting", "cutting", "Receive"}, {"mnustich", "stich", "Issue"},
                            {"mnu_qual", "checking", "Issue"},    {"mnupress", "press", "Issue"},
                            {"mnufinalpack", "packing", "Issue"}};
    struct Settle {
        const char* name;
        QString typed;
        std::optional<Qt::Key> key;
    };
    // Each way of settling the box comes with a different spelling of JC2: exact, lower case, or
    // mixed case with blanks around it.
    const Settle settles[] = {{"Enter", "JC2", Qt::Key_Return},
                              {"Tab", "jc2", Qt::Key_Tab},
                              {"Escape", " Jc2 ", Qt::Key_Escape},
                              {"Show alone", "JC2", std::nullopt}};
    for (const Stage& st : stages) {
        for (const Settle& how : settles) {
            SCOPED_TRACE(std::string(st.menu) + ", settled by " + how.name);
            // Each combination starts from an empty stage table, so the counts below see only this
            // entry.
            db_exec("DELETE FROM " + QString(st.table));
            // JC1 is shown first, so the typed card must replace a card already shown.
            prod_process* s = show_job(st.menu, "JC1");
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->style_name_label->text(), "ST-1");

            focus_on(control<ItemCombo>(s, "cmb_Style"));
            retype(control<ItemCombo>(s, "cmb_Style"), how.typed);
            if (how.key)
                press_key(control<ItemCombo>(s, "cmb_Style"), *how.key);
            screen_test::close_popup();
            click(s->show_button);
            // Whatever was typed, the box ends showing the listed form JC2.
            EXPECT_EQ(control<ItemCombo>(s, "cmb_Style")->currentText(), "JC2");
            EXPECT_EQ(s->style_name_label->text(), "ST-2") << "Show shows the job card typed";
            EXPECT_EQ(s->style_detail_label->text(), "Polo");

            // Cutting offers Receive alone, so its entry is a receive and the other stages issue;
            // each stores M 7.
            enter(s, st.mode, "RAVI TAILORS", {"", "", "7"});
            EXPECT_EQ(count_rows(st.table, "mode <> 'B' AND track_code = 'JC2' AND m = 7"), 1);
            EXPECT_EQ(count_rows(st.table, "mode <> 'B' AND track_code <> 'JC2'"), 0)
                << "nothing stored under another job card";
            close_all_screens();
        }
    }
}

// ---------------------------------------------------------------- what the user set stays

namespace {

// Where the controls the pointer reaches stand in the window, by name: the
// job card box, Show, the worker box, the entry panel and Exit, and (laid out
// from the first Show on) the entry panel's own boxes and the export buttons.
QStringList places(prod_process* s, bool entry_boxes = false)
{
    QStringList out;
    // The first set is laid out from the moment the screen opens; the second is laid out only from
    // the first Show on, so it is measured only after one.
    const QList<const QWidget*> controls =
        entry_boxes ? QList<const QWidget*>{s->add_button,         control<DateBox>(s, "tdate"),
                                            s->sizes->box(0),      control<QLineEdit>(s, "txt_remark"),
                                            s->export_issues_button, s->export_receives_button}
                    : QList<const QWidget*>{control<ItemCombo>(s, "cmb_Style"), s->show_button,
                                            control<ItemCombo>(s, "Combo1"),    s->previous_stage_check,
                                            s->entry_panel,                     s->exit_button};
    for (const QWidget* w : controls) {
        // Each position is taken relative to the screen's top-left corner, so moving the window
        // does not change the strings.
        const QPoint at = w->mapTo(s, QPoint(0, 0));
        // Each string holds the object name, the position and the size, so any move or resize of
        // one control changes the list.
        out << QString("%1 %2,%3 %4x%5").arg(w->objectName()).arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    }
    return out;
}

QStringList style_labels(const prod_process* s)
{
    return {s->style_name_label->text(), s->style_color_label->text(), s->style_detail_label->text()};
}

} // namespace

// Typing another job card hides what the last Show showed, but nothing moves
// under the pointer: the job card box, Show, the worker box, the entry panel's
// place and Exit stand where they stood when the screen opened, through
// Show, the typing and the next Show. The last job card's style labels go at
// the first key.
TEST_F(Stitching, NothingMovesUnderThePointerWhileAJobCardIsTyped)
{
    // A long style name and detail would push neighbouring controls aside if the layout let the
    // labels grow.
    db_exec("UPDATE sku SET name = 'TS-1000-CREW-NECK-LONG-SLEEVE', detail = 'Crew neck long sleeve tee "
            "with a printed chest logo' WHERE track_code = 'JC1'");
    prod_process* s = open_stage("mnustich");
    ASSERT_NE(s, nullptr);
    QCoreApplication::processEvents();
    // The baseline is taken after pending events are processed, so the screen's opening layout has
    // settled.
    const QStringList opened = places(s);

    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->entry_panel->isVisible());
    ASSERT_EQ(s->style_name_label->text(), "TS-1000-CREW-NECK-LONG-SLEEVE");
    EXPECT_EQ(places(s), opened) << "after Show";
    // The entry boxes' places are recorded after the first Show, the earliest point at which they
    // are laid out.
    const QStringList entry = places(s, true);

    focus_on(control<ItemCombo>(s, "cmb_Style"));
    // The first key typed already clears the three style labels and hides the entry panel.
    retype(control<ItemCombo>(s, "cmb_Style"), "J");
    QCoreApplication::processEvents();
    EXPECT_EQ(style_labels(s), QStringList({"", "", ""})) << "the first key clears the last job card's labels";
    EXPECT_FALSE(s->entry_panel->isVisible());
    EXPECT_EQ(places(s), opened) << "while the job card is typed";
    EXPECT_EQ(places(s, true), entry) << "while the job card is typed";
    type_text(control<ItemCombo>(s, "cmb_Style"), "C2");
    QCoreApplication::processEvents();
    EXPECT_EQ(style_labels(s), QStringList({"", "", ""}));
    EXPECT_EQ(places(s), opened) << "while the job card is typed";
    EXPECT_EQ(places(s, true), entry) << "while the job card is typed";

    // Show on JC2 fills the labels with that card's name, colour and detail, and still moves
    // nothing.
    click(s->show_button);
    QCoreApplication::processEvents();
    EXPECT_EQ(style_labels(s), QStringList({"ST-2", "RED", "Polo"}));
    EXPECT_EQ(places(s), opened) << "after the next Show";
    EXPECT_EQ(places(s, true), entry) << "after the next Show";
}

// Job Work Issue: a worker typed that is no worker stays in the box through
// Show (the job card's last worker does not replace it), and Add refuses it
// naming the box: nothing is stored under anybody.
TEST_F(ProductionTest, ATypedWorkerStaysThroughShowAndAnUnlistedOneIsRefusedAtAdd)
{
    // The job card's last row, of the job type the screen opens on, names another worker.
    const int print = db_value("SELECT id FROM job_type WHERE name = ' print '").toInt();
    // The job card's last PRINT row names anand, a worker other than the one about to be typed.
    insert_stage_row("job", "JC1", "I", {0, 10}, anand, "ANAND STITCH", "type, type_id", {"PRINT", print});
    prod_process* s = open_stage("mnujobiss");
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    choose(control<ItemCombo>(s, "cmb_job_type"), "PRINT");
    // A name that is not in the worker list is typed and settled with Enter.
    retype(control<ItemCombo>(s, "Combo1"), "Sakthi Trims");
    press_key(control<ItemCombo>(s, "Combo1"), Qt::Key_Return);
    click(s->show_button);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Sakthi Trims") << "Show keeps the worker typed";

    const int rows_before = count_rows("job", "mode <> 'B'");
    retype(s->sizes->box(0), "1");
    // Add refuses the unlisted name with the worker-list message, which carries no icon.
    dialogs.expect_message("Invalid Job Worker Name", "Please Select Worker Name Properly", Icon::None);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("job", "mode <> 'B'"), rows_before) << "nothing stored under the job card's last worker";
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Sakthi Trims") << "Add keeps it too";

    // A listed worker typed whole is the user's too: Show keeps it.
    retype(control<ItemCombo>(s, "Combo1"), "RAVI TAILORS");
    click(s->show_button);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "RAVI TAILORS");
    click(s->add_button);
    // The stored row carries the typed worker's name, ravi's id bound to the query's placeholder,
    // and XS 1.
    EXPECT_EQ(count_rows("job", "mode = 'I' AND party = 'RAVI TAILORS' AND party_id = ? AND xs = 1", {ravi}), 1);
}

// The Mode box takes only its entries: text that is neither "Issue" nor
// "Receive" is refused naming the box, whatever its first letter.
TEST_F(Stitching, TheModeBoxTakesOnlyItsEntries)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    struct Case {
        QString typed;
        QString stored;  // the mode stored; empty: refused
    };
    // Only a whole entry counts, trimmed and in any case; "I", "Inward" and "Received" share a
    // first letter or prefix with an entry and are still refused.
    const Case cases[] = {{"Inward", ""}, {"Rubbish", ""}, {"I", ""}, {"Received", ""},
                          {" issue ", "I"}, {"RECEIVE", "R"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int before = count_rows("stich", "mode <> 'B'");
        // The worker and S 1 are set before each Add, so the mode is the only check left to fail.
        choose(control<ItemCombo>(s, "Combo1"), "RAVI TAILORS");
        retype(control<ItemCombo>(s, "Combo2"), c.typed);
        retype(s->sizes->box(1), "1");
        if (c.stored.isEmpty())
            dialogs.expect_message("Invalid Mode", "Mode is not in the list", Icon::Information);
        click(s->add_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("stich", "mode <> 'B'"), before + (c.stored.isEmpty() ? 0 : 1));
        if (!c.stored.isEmpty())
            EXPECT_EQ(db_value("SELECT mode FROM stich WHERE mode <> 'B' ORDER BY id DESC LIMIT 1").toString(),
                      c.stored);
    }
}
