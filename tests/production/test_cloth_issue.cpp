// The stages that begin with cloth: cutting and checking show the cloth issued
// to cutting, embroidery the cloth issued to embroidery, with the pieces the
// cloth should give; without any issue the screen cannot go on.

#include "production/production_openers.h"
#include "production_fixture.h"

using namespace production_test;

namespace {

// One issue line under issue `tran_no` of a material issue pair ("cut_iss" or "emb_iss").
int insert_cloth_issue(const QString& stem, int tran_no, const QString& date, const QString& job_card,
                       const QString& item, const QString& qty, const QString& unit = "MTR")
{
    // Several lines can share one issue number. The master row is written only for the first line
    // of a tran_no, so issue 4 below gets a single header over its two detail lines.
    if (db_value("SELECT COUNT(*) FROM " + table_name(stem + "_master") + " WHERE tran_no = ?", {tran_no}).toInt() == 0)
        db_insert("INSERT INTO " + table_name(stem + "_master") + " (tran_no, tran_date) VALUES (?, ?)",
                  {tran_no, date});
    // Returns the id of the detail line; tran_no links it to its master row.
    return static_cast<int>(db_insert("INSERT INTO " + table_name(stem + "_det") +
                                          " (tran_no, track_code, item, qty, unit) VALUES (?, ?, ?, ?, ?)",
                                      {tran_no, job_card, item, qty, unit}));
}

// A bill of materials line for a job card. per_piece is the fabric used per piece: the cloth grid
// shows it as Avg and divides the issued quantity by it to get the expected pieces.
void insert_fabric_line(const QString& job_card, const QString& fabric, const QString& per_piece)
{
    db_insert("INSERT INTO bomm (track_code, grey, grey_qty) VALUES (?, ?, ?)", {job_card, fabric, per_piece});
}

} // namespace

TEST_F(ProductionTest, CuttingShowsTheClothIssuedWithTheExpectedPieces)
{
    insert_fabric_line("JC1", "Cotton Twill", "1.6");
    insert_fabric_line("jc1", "cotton twill", "9");  // a later line of the same fabric
    insert_fabric_line("JC1", "Denim", "0");
    insert_fabric_line("JC2", "Poplin", "2");
    // The item is stored with spaces and in capitals, yet it still meets JC1's "Cotton Twill"
    // fabric line below.
    insert_cloth_issue("cut_iss", 4, "01/04/2017", "JC1", " COTTON TWILL ", "50");
    insert_cloth_issue("cut_iss", 4, "01/04/2017", "jc1", "Denim", "12.5");
    insert_cloth_issue("cut_iss", 6, "03/04/2017", "JC1", "Poplin", "0.4", "YDS");
    insert_cloth_issue("cut_iss", 6, "03/04/2017", "JC2", "Poplin", "10");
    // An embroidery issue line of the same job card; the cutting screen must leave it out.
    insert_cloth_issue("emb_iss", 1, "01/04/2017", "JC1", "Cotton Twill", "99");

    prod_process* s = show_job("mnucutting", "JC1");
    ASSERT_NE(s, nullptr);
    Grid* c = s->cloth_grid;
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(s->issue_title->text(), "Cloth Issue");
    EXPECT_FALSE(s->balance_panel->isVisible());
    EXPECT_FALSE(s->issues_grid->isVisible()) << "cutting issues nothing";
    EXPECT_TRUE(s->receives_grid->isVisible());
    EXPECT_TRUE(s->export_cloth_button->isVisible());
    EXPECT_FALSE(s->export_issues_button->isVisible());
    // Columns 0 to 7 carry the headings checked here. The grid has 10 columns in all, as the next
    // line checks.
    EXPECT_EQ(grid_row(c, 0, 0, 7),
              (QStringList{"Sno", "Tran No", "Date", "Item", "Qty", "Unit", "Avg", "PC(Expected)"}));
    EXPECT_EQ(c->columnCount(), 10);
    // The header row plus 19 empty lines, before any issue line is counted.
    EXPECT_EQ(c->rowCount(), 20) << "room for 19 lines";
    EXPECT_NEAR(c->width_twips(3), 3500, Grid::TWIPS_PER_PIXEL);
    // Expected pieces 50 / 1.6 = 31.25, shown as 31. Avg takes the 1.6 of the first Cotton Twill
    // line, not the 9 of the lower-case line added after it.
    EXPECT_EQ(grid_row(c, 1, 0, 7), (QStringList{"1", "4", "01/04/2017", " COTTON TWILL ", "50", "MTR", "1.6", "31"}));
    // Denim has a per-piece figure of 0, so Avg shows 0 and the expected pieces stay blank rather
    // than being divided out.
    EXPECT_EQ(grid_row(c, 2, 0, 7), (QStringList{"2", "4", "01/04/2017", "Denim", "12.5", "MTR", "0", ""}));
    EXPECT_EQ(grid_row(c, 3, 0, 7), (QStringList{"3", "6", "03/04/2017", "Poplin", "0.4", "YDS", "", ""}))
        << "no fabric line of that item for the job card";
    // Only three lines belong to JC1 in cut_iss. JC2's line under issue 6 and the emb_iss line are
    // left out, so the fourth line stays empty.
    EXPECT_EQ(c->text(4, 3), "");

    // Receives from cutting are not limited, and the balance row holds minus the pieces.
    enter(s, "Receive", "MOHAN CUTTERS", {"40", "", "60"});
    enter(s, "Receive", "MOHAN CUTTERS", {"", "", "5"});
    EXPECT_EQ(count_rows("cutting", "mode = 'R'"), 2);
    // Cutting holds no issue, so the balance is zero less what was received: XS -40, M -(60 + 5) =
    // -65, total -105. Both receives update one balance row.
    EXPECT_EQ(balance_rows("cutting", "JC1"),
              (std::vector<QStringList>{{"-40", "0", "-65", "0", "0", "0", "0", "0", "-105"}}));
    EXPECT_EQ(first_text("SELECT party FROM cutting WHERE mode = 'B'"), "MOHAN CUTTERS");
}

TEST_F(ProductionTest, ClothIssueGridLengthensForMoreThanNineteenLines)
{
    // 21 issue lines, two more than the 19 the grid holds at first.
    for (int i = 1; i <= 21; ++i)
        insert_cloth_issue("cut_iss", i, "01/04/2017", "JC1", "Cotton Twill", QString::number(i));
    prod_process* s = show_job("mnucutting", "JC1");
    ASSERT_NE(s, nullptr);
    // The header row plus one row for each of the 21 lines.
    EXPECT_EQ(s->cloth_grid->rowCount(), 22);
    // Column 4 is Qty, so the last row shows the quantity of issue 21.
    EXPECT_EQ(s->cloth_grid->text(21, 4), "21");
}

TEST_F(ProductionTest, CheckingShowsCuttingClothBesideItsOwnIssues)
{
    insert_cloth_issue("cut_iss", 1, "01/04/2017", "JC1", "Cotton Twill", "30");
    // An issue of 8 S pieces to RAVI TAILORS written straight into checking. The receives below
    // are checked against it.
    insert_stage_row("checking", "JC1", "I", {0, 8}, ravi, "RAVI TAILORS");
    prod_process* s = open_stage("mnu_qual");
    ASSERT_NE(s, nullptr);
    // The checking screen's mode list starts with Issue.
    EXPECT_EQ(control<ItemCombo>(s, "Combo2")->itemText(0), "Issue");
    choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
    click(s->show_button);
    EXPECT_TRUE(s->cloth_grid->isVisible());
    EXPECT_EQ(s->issue_title->text(), "Cloth Issue");
    EXPECT_FALSE(s->balance_panel->isVisible()) << "checking keeps its balance panel hidden";
    EXPECT_TRUE(s->issues_grid->isVisible());
    // Column 6 of the issues grid holds S, the size the issue row filled.
    EXPECT_EQ(s->issues_grid->text(1, 6), "8");

    // The balance is enforced all the same.
    dialogs.expect_message("Balance Limit Crossed", "Over Balance Receive is being done: S 9 of job card JC1, 8 left",
                           Icon::Information);
    // 9 S pieces against the 8 issued raises the over-balance notice.
    enter(s, "Receive", "RAVI TAILORS", {"", "9"});
    dialogs.verify();
    // A receive of exactly the balance is written.
    enter(s, "Receive", "RAVI TAILORS", {"", "8"});
    EXPECT_EQ(count_rows("checking", "mode = 'R' AND s = 8"), 1);
}

TEST_F(ProductionTest, NoClothIssuedClosesTheScreen)
{
    struct Case {
        const char* menu;
        const char* title;
        const char* text;
    };
    // Cutting and checking both need a cut_iss line for the job card; embroidery needs an emb_iss
    // line.
    const Case cases[] = {
        {"mnucutting", "Critical Process Error(Not Cutting Issue )", "No Cutting Issue Found "},
        {"mnu_qual", "Critical Process Error(Not Cutting Issue )", "No Cutting Issue Found "},
        {"mnuebrec", "Critical Process Error(Not EMB. Issue )", "No EMB. Issued Found "},
    };
    // Both issues belong to JC1, so JC2, chosen below, has no cloth in either stage.
    insert_cloth_issue("cut_iss", 1, "01/04/2017", "JC1", "Cotton Twill", "30");  // another job card
    insert_cloth_issue("emb_iss", 1, "01/04/2017", "JC1", "Cotton Twill", "30");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        prod_process* s = open_stage(c.menu);
        ASSERT_NE(s, nullptr);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC2");
        dialogs.expect_message(c.title, c.text, Icon::Error);
        click(s->show_button);
        dialogs.verify();
        // The screen closes through deferred deletion. Posted deletes must run before find_screen
        // can report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(find_screen("prod_process"), nullptr);
        // Embroidery's own table is counted for the embroidery menu and cutting for the other two;
        // no row may be written.
        EXPECT_EQ(count_rows(c.menu == QString("mnuebrec") ? "EMBROIDERY" : "cutting"), 0) << "nothing written";
    }
}

TEST_F(ProductionTest, EmbroideryShowsEmbroideryClothAndReceivesWithoutLimit)
{
    insert_fabric_line("JC2", "Poplin", "0.5");
    insert_cloth_issue("emb_iss", 3, "02/04/2017", "JC2", "Poplin", "20");
    // A cutting issue of JC2; the embroidery screen must not list it, so its second line stays
    // empty.
    insert_cloth_issue("cut_iss", 3, "02/04/2017", "JC2", "Denim", "70");
    prod_process* s = show_job("mnuebrec", "JC2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->issue_title->text(), "EMB Cloth Issue");
    // Expected pieces 20 / 0.5 = 40.
    EXPECT_EQ(grid_row(s->cloth_grid, 1, 1, 7), (QStringList{"3", "02/04/2017", "Poplin", "20", "MTR", "0.5", "40"}));
    EXPECT_EQ(s->cloth_grid->text(2, 3), "");
    EXPECT_FALSE(s->balance_panel->isVisible());
    // 500 S pieces with nothing issued: embroidery accepts them with no limit notice.
    enter(s, "Receive", "MOHAN CUTTERS", {"", "500"});
    EXPECT_EQ(balance_rows("EMBROIDERY", "JC2"),
              (std::vector<QStringList>{{"0", "-500", "0", "0", "0", "0", "0", "0", "-500"}}));
}

TEST_F(ProductionTest, DashboardDrillDownWithoutClothLeavesNoScreen)
{
    dialogs.expect_message("Critical Process Error(Not Cutting Issue )", "No Cutting Issue Found ", Icon::Error);
    // With no cutting issue for JC1, the drill-down gives back no screen after the error notice.
    EXPECT_EQ(open_production_stage_for_job_card("Cutting", "JC1"), nullptr);
    dialogs.verify();
    // Runs the posted deletes so that find_screen sees the state after the screen has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find_screen("prod_process"), nullptr);
}

// The dashboard's cutting drill-down shows the job card as the menu command
// does after "&Show": the cloth issued under its "Cloth Issue" title.
TEST_F(ProductionTest, CuttingDrillDownShowsTheClothIssueTitleAsTheMenuDoes)
{
    insert_cloth_issue("cut_iss", 4, "01/04/2017", "JC1", "Cotton Twill", "50");
    struct Seen {
        bool title_visible;
        QString title;
        bool cloth_visible;
        bool issue_grid_visible;
    };
    // Records what the two ways of opening show, so they can be compared field by field.
    const auto seen = [](prod_process* s) {
        return Seen{s->issue_title->isVisible(), s->issue_title->text(), s->cloth_grid->isVisible(), s->issues_grid->isVisible()};
    };

    prod_process* s = show_job("mnucutting", "JC1");
    ASSERT_NE(s, nullptr);
    const Seen menu = seen(s);
    EXPECT_TRUE(menu.title_visible);
    EXPECT_EQ(menu.title, "Cloth Issue");
    EXPECT_TRUE(menu.cloth_visible);
    // The menu screen is closed, and its deletion run, so the drill-down opens a new screen.
    close_screen("prod_process");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s = static_cast<prod_process*>(open_production_stage_for_job_card("Cutting", "JC1"));
    ASSERT_NE(s, nullptr);
    const Seen drilled = seen(s);
    EXPECT_TRUE(drilled.title_visible) << "the title is lost";
    EXPECT_EQ(drilled.title, menu.title);
    EXPECT_TRUE(drilled.cloth_visible);
    // The issues grid is compared with what the menu path showed rather than with a fixed value.
    EXPECT_EQ(drilled.issue_grid_visible, menu.issue_grid_visible);
}
