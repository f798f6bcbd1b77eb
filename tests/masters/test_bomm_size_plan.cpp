// Size plans and article codes of a job card on the bill of material screen.

#include "bomm_fixture.h"
#include "masters/bomm_article_codes.h"
#include "masters/bomm_size_plan.h"
#include "support/race.h"
#include "support/refused_statement.h"

#include <QCheckBox>

using namespace bomm_test;

namespace {

// The job card's ordered pieces, 125/135/0/10/15/25/5/1, on two order lines.
const QList<int> FIRST_LINE = {100, 100, 0, 5, 10, 20, 5, 0};
const QList<int> SECOND_LINE = {25, 35, 0, 5, 5, 5, 0, 1};

struct SizePlan : BommTest {
    void SetUp() override
    {
        BommTest::SetUp();
        insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1", "10", "10");
        insert_order_line(3, "JC1", FIRST_LINE);
        insert_order_line(4, " jc1", SECOND_LINE);
    }

    // Opens the screen on a job card with the size plan panel showing.
    BommSizePlan* open_size_plan(const QString& job)
    {
        s = show_job(job);
        if (!s)
            return nullptr;
        click(s->size_plan->specs_check);
        return s->size_plan;
    }

    // Types the eight size boxes of the size plan panel.
    static void type_sizes(BommSizePlan* p, const QStringList& sizes)
    {
        for (int i = 0; i < 8; ++i)
            retype(box_named(p, QString("s1_%1").arg(i)), sizes.value(i));
    }
    static QStringList sizes_shown(BommSizePlan* p)
    {
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            shown << box_named(p, QString("s1_%1").arg(i))->text();
        return shown;
    }
    void save(BommSizePlan* p, const QString& kind, const QStringList& sizes)
    {
        choose(list_named(p, "cmb_spec"), kind);
        type_sizes(p, sizes);
        click(p->add_button);
    }

    bomm* s = nullptr;
};

} // namespace

TEST_F(SizePlan, PanelShowsWhileTickedAndThePercentageOnlyForExtraPieces)
{
    bomm* screen = show_job("JC1");
    ASSERT_NE(screen, nullptr);
    BommSizePlan* p = screen->size_plan;
    EXPECT_EQ(p->specs_check->text(), "Other Specifications");
    EXPECT_FALSE(p->spc_frame->isVisible());
    ASSERT_EQ(list_named(p, "cmb_spec")->count(), 4);
    EXPECT_EQ(list_named(p, "cmb_spec")->currentText(), "Size Ratio");
    EXPECT_FALSE(list_named(p, "cmb_spec")->isEditable());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list_named(p, "cmb_spec")->itemText(i), (QStringList{"Size Ratio", "Carton Pack", "PPK", "Add Qty(Perc)"})[i]);

    click(p->specs_check);
    EXPECT_TRUE(p->spc_frame->isVisible());
    EXPECT_FALSE(box_named(p, "t_perc")->isVisible());
    choose(list_named(p, "cmb_spec"), "Add Qty(Perc)");
    EXPECT_TRUE(box_named(p, "t_perc")->isVisible());
    EXPECT_TRUE(p->perc_label->isVisible());
    EXPECT_EQ(p->perc_label->text(), "Perc");
    choose(list_named(p, "cmb_spec"), "PPK");
    EXPECT_FALSE(box_named(p, "t_perc")->isVisible());
    EXPECT_FALSE(p->perc_label->isVisible());
    click(p->specs_check);
    EXPECT_FALSE(p->spc_frame->isVisible());
}

TEST_F(SizePlan, ExtraPercentageIsSpreadOverTheOrderedSizesHalvesToEven)
{
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);
    choose(list_named(p, "cmb_spec"), "Add Qty(Perc)");
    struct Case {
        QString perc;
        QStringList extra;  // of 125, 135, 0, 10, 15, 25, 5, 1
    };
    const std::vector<Case> cases = {
        {"10", {"12", "14", "0", "1", "2", "2", "0", "0"}},   // 12.5, 13.5, 1.5, 2.5, 0.5
        {"20", {"25", "27", "0", "2", "3", "5", "1", "0"}},
        {"50", {"62", "68", "0", "5", "8", "12", "2", "0"}},  // 62.5, 67.5, 7.5, 12.5, 2.5, 0.5
        {"", {"0", "0", "0", "0", "0", "0", "0", "0"}},
        {"-10", {"-12", "-14", "0", "-1", "-2", "-2", "0", "0"}},
    };
    for (const Case& c : cases) {
        retype(box_named(p, "t_perc"), c.perc);
        EXPECT_EQ(sizes_shown(p), c.extra) << c.perc.toStdString() << " %";
    }

    // Without an order line the proposal is 0 everywhere.
    choose(list_named(s, "cmb_job"), "JC2");
    click(s->show_button);
    retype(box_named(p, "t_perc"), "10");
    EXPECT_EQ(sizes_shown(p), QStringList(8, "0"));
}

TEST_F(SizePlan, SavedRowsAreShownWithThePlanRowAndTotals)
{
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);

    save(p, "Carton Pack", {"2", "2", "2", "2", "2", "2", "2", "2"});
    EXPECT_EQ(sizes_shown(p), QStringList(8, "")) << "the boxes are emptied after Add";
    save(p, "Size Ratio", {"1", "2", "3", "2", "1", "", "", "0.5"});
    choose(list_named(p, "cmb_spec"), "Add Qty(Perc)");
    retype(box_named(p, "t_perc"), "10");
    click(p->add_button);

    const Rows rows = db_select("SELECT sku, track_code, bomm_seq, xs, s, m, fs FROM bomm_det ORDER BY bomm_seq");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text("sku"), "ST-100");
    EXPECT_EQ(rows[0].text("track_code"), "JC1");
    EXPECT_EQ(rows[0].text("fs"), "0.5000");
    EXPECT_EQ(rows[1].integer("bomm_seq"), 1);
    EXPECT_EQ(rows[2].integer("bomm_seq"), 3);
    EXPECT_EQ(rows[2].text("xs"), "12.0000");
    EXPECT_EQ(rows[2].text("s"), "14.0000");

    Grid* t = p->plan_grid;
    EXPECT_EQ(grid_row(t, 0, 0, 9), (QStringList{"Detail", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS", "Tot"}));
    EXPECT_EQ(grid_row(t, 1, 0, 9), (QStringList{"Size Ratio", "1", "2", "3", "2", "1", "0", "0", "0.5", "9.5"}));
    EXPECT_EQ(grid_row(t, 2, 0, 9), (QStringList{"Carton Pack", "2", "2", "2", "2", "2", "2", "2", "2", "16"}));
    EXPECT_EQ(grid_row(t, 3, 0, 9), (QStringList{"Add Qty(Perc)", "12", "14", "0", "1", "2", "2", "0", "0", "31"}));
    // Extra pieces plus the pieces ordered on both order lines.
    EXPECT_EQ(grid_row(t, 4, 0, 9),
              (QStringList{"Plan Qty.", "137", "149", "0", "11", "17", "27", "5", "1", "347"}));
    EXPECT_EQ(grid_row(t, 5, 0, 9), QStringList(10, ""));
    EXPECT_EQ(t->width_twips(0), 1500);
}

// A save replaces the row of its kind stored under the style and job card texts
// the screen shows; rows under other texts, other kinds and other job cards stay.
TEST_F(SizePlan, SavingAKindAgainReplacesItsOneRow)
{
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs) VALUES ('ST-100', 'JC1', 1, 9)");
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs) VALUES ('ST-OLD', ' jc1 ', 1, 8)");
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs) VALUES ('ST-100', 'JC1', 0, 5)");
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs) VALUES ('ST-100', 'JC2', 1, 7)");
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(grid_row(p->plan_grid, 2, 0, 1), (QStringList{"Carton Pack", "9"}));

    save(p, "Carton Pack", {"4", "4", "4", "4", "4", "4", "4", "4"});
    save(p, "Carton Pack", {"6", "6", "6", "6", "6", "6", "6", "6"});

    EXPECT_EQ(count_rows("bomm_det", "sku = 'ST-100' AND track_code = 'JC1' AND bomm_seq = 1"), 1);
    EXPECT_EQ(first_text("SELECT xs FROM bomm_det WHERE sku = 'ST-100' AND track_code = 'JC1' AND bomm_seq = 1"),
              "6.0000");
    EXPECT_EQ(first_text("SELECT xs FROM bomm_det WHERE sku = 'ST-OLD'"), "8.0000") << "other texts keep theirs";
    EXPECT_EQ(first_text("SELECT xs FROM bomm_det WHERE bomm_seq = 0"), "5.0000") << "other kinds keep theirs";
    EXPECT_EQ(first_text("SELECT xs FROM bomm_det WHERE track_code = 'JC2'"), "7.0000") << "other job cards keep theirs";
    EXPECT_EQ(count_rows("bomm_det"), 4);
}

// A save replaces the row of its kind or leaves it: the new row refused
// after the old one was deleted keeps the old row.
TEST_F(SizePlan, ASaveRefusedMidwayKeepsTheRowItWouldReplace)
{
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs) VALUES ('ST-100', 'JC1', 1, 9)");
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);
    dialogs.expect_message("Database Error", "Row refused", Icon::Error);
    {
        RefusedStatement refused("INSERT INTO `bomm_det`", "Row refused");
        save(p, "Carton Pack", {"4", "4", "4", "4", "4", "4", "4", "4"});
        ASSERT_TRUE(refused.refused()) << "the new row was inserted";
    }
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(xs) FROM bomm_det WHERE track_code = 'JC1' AND bomm_seq = 1"),
              "9.0000")
        << "the size plan is deleted and no other stored";
}

// Two workstations saving one size plan take turns: the save holds the size
// plan's named lock while it replaces the row.
TEST_F(SizePlan, SaveHoldsTheSizePlanLockWhileItReplacesTheRow)
{
    // The lock is named for the company database.
    const QString lock = company_lock_name("bomm_det");
    ASSERT_TRUE(lock.contains(test_database_name()));
    db_exec("CREATE TABLE lock_seen (held INT NOT NULL DEFAULT 0)");
    db_exec("CREATE TRIGGER bomm_det_lock_seen BEFORE INSERT ON bomm_det FOR EACH ROW "
            "INSERT INTO lock_seen (held) VALUES (IFNULL(IS_USED_LOCK('" + lock + "') = CONNECTION_ID(), 0))");
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);
    save(p, "Size Ratio", {"1", "2", "3", "4", "5", "6", "7", "8"});
    db_exec("DROP TRIGGER bomm_det_lock_seen");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(held) FROM lock_seen"), "1");
    EXPECT_EQ(first_text("SELECT IFNULL(IS_USED_LOCK(?), 0)", {lock}), "0") << "released after the save";
}

TEST_F(SizePlan, WithoutExtraPiecesThereIsNoPlanRowAndAnotherJobCardShowsItsOwnRows)
{
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs, s, fs) VALUES ('ST-100', 'JC2', 2, 1, 1, 1)");
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, m, l) VALUES ('ST-100', 'JC2', 0, 3, 4.25)");
    BommSizePlan* p = open_size_plan("JC2");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(grid_row(p->plan_grid, 1, 0, 9), (QStringList{"Size Ratio", "0", "0", "3", "4.25", "0", "0", "0", "0", "7.25"}));
    EXPECT_EQ(grid_row(p->plan_grid, 2, 0, 9), (QStringList{"PPK", "1", "1", "0", "0", "0", "0", "0", "1", "3"}));
    EXPECT_EQ(grid_row(p->plan_grid, 3, 0, 9), QStringList(10, ""));

    // Choosing another job card empties the grid; showing one without rows leaves it empty.
    choose(list_named(s, "cmb_job"), "JC3");
    EXPECT_EQ(grid_row(p->plan_grid, 1, 0, 9), QStringList(10, ""));
    click(s->show_button);
    EXPECT_EQ(grid_row(p->plan_grid, 0, 0, 9), QStringList(10, ""));
    EXPECT_EQ(grid_row(p->plan_grid, 1, 0, 9), QStringList(10, ""));

    // Leaving the style list for a job card without rows does not keep the last one's.
    choose(list_named(s, "cmb_job"), "JC2");
    click(s->show_button);
    ASSERT_EQ(p->plan_grid->text(1, 0), "Size Ratio");
    choose(list_named(s, "cmb_style"), "ST-200");
    focus_on(box_named(s, "qty1"));
    EXPECT_EQ(list_named(s, "cmb_job")->currentText(), "JC3");
    EXPECT_EQ(p->plan_grid->text(1, 0), "");
}

// ---------------------------------------------------------------- article codes

namespace {

const QStringList CODES = {"A-XS", "A-S", "A-M", "A-L", "A-XL", "A-XXL", "", "A-FS"};

void type_codes(BommArticleCodes* a, const QStringList& codes, const QString& avg, const QString& empty,
                const QString& packed)
{
    for (int i = 0; i < 8; ++i)
        retype(box_named(a, QString("code_%1").arg(i)), codes.value(i));
    retype(box_named(a, "avg_wt"), avg);
    retype(box_named(a, "carton_wt_empty"), empty);
    retype(box_named(a, "carton_wt_packed"), packed);
}

QStringList codes_shown(BommArticleCodes* a)
{
    QStringList shown;
    for (int i = 0; i < 8; ++i)
        shown << box_named(a, QString("code_%1").arg(i))->text();
    return shown << box_named(a, "avg_wt")->text() << box_named(a, "carton_wt_empty")->text() << box_named(a, "carton_wt_packed")->text();
}

} // namespace

TEST_F(SizePlan, ArticleCodesAreSavedShownAndResavedInPlace)
{
    bomm* screen = show_job("JC1");
    ASSERT_NE(screen, nullptr);
    BommArticleCodes* a = screen->article_codes;
    EXPECT_EQ(a->band->text(), "StyleWise  Sku Code (IF Applicable)");
    EXPECT_EQ(codes_shown(a), QStringList(11, ""));

    type_codes(a, CODES, "0.185", "0.6", "12.5");
    click(a->update_button);

    const Rows rows = db_select("SELECT * FROM bomm_sku");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("sku"), "ST-100");
    EXPECT_EQ(rows[0].text("track_code"), "JC1");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[0].text(4 + i), CODES[i]) << "position " << 4 + i;
    EXPECT_EQ(rows[0].text("avg_wt"), "0.1850");
    EXPECT_EQ(rows[0].text("carton_wt_empty"), "0.6000");
    EXPECT_EQ(rows[0].text("carton_wt_packed"), "12.5000");
    EXPECT_EQ(codes_shown(a), CODES + QStringList({"0.185", "0.6", "12.5"})) << "the saved row is shown again";

    // A packing list screen copies the style's colour, description and code
    // onto the row; the clerk shows the job card again before typing over it.
    db_exec("UPDATE bomm_sku SET color = 'NAVY', detail = 'Polo Tee', article = 'P-77'");
    click(screen->show_button);
    QStringList changed = CODES;
    changed[6] = "A-XXXL";
    type_codes(a, changed, "0.2", "0.6", "13");
    click(a->update_button);

    const Rows again = db_select("SELECT * FROM bomm_sku");
    ASSERT_EQ(again.size(), 1u) << "a re-save leaves no second row";
    EXPECT_EQ(again[0].text("id"), rows[0].text("id"));
    EXPECT_EQ(again[0].text("xxxl"), "A-XXXL");
    EXPECT_EQ(again[0].text("avg_wt"), "0.2000");
    EXPECT_EQ(again[0].text("carton_wt_packed"), "13.0000");
    EXPECT_EQ(again[0].text("color"), "NAVY");
    EXPECT_EQ(again[0].text("detail"), "Polo Tee");
    EXPECT_EQ(again[0].text("article"), "P-77");
}

// Carton weights of eighteen significant digits (the most their columns
// hold) are shown whole and stored again unchanged.
TEST_F(SizePlan, CartonWeightsOfEighteenDigitsAreShownAndKeptWhole)
{
    db_insert("INSERT INTO bomm_sku (sku, track_code, avg_wt, carton_wt_empty, carton_wt_packed) "
              "VALUES ('ST-100', 'JC1', '12345678901234.5678', '0.0001', '99999999999999.9999')");
    bomm* screen = show_job("JC1");
    ASSERT_NE(screen, nullptr);
    BommArticleCodes* a = screen->article_codes;
    EXPECT_EQ(box_named(a, "avg_wt")->text(), "12345678901234.5678");
    EXPECT_EQ(box_named(a, "carton_wt_empty")->text(), "0.0001");
    EXPECT_EQ(box_named(a, "carton_wt_packed")->text(), "99999999999999.9999");

    click(a->update_button);
    EXPECT_EQ(first_text("SELECT CONCAT_WS('/', avg_wt, carton_wt_empty, carton_wt_packed) FROM bomm_sku"),
              "12345678901234.5678/0.0001/99999999999999.9999");
}

TEST_F(SizePlan, ArticleCodesAreFoundByTheJobCardWhateverItsLetterCase)
{
    db_insert("INSERT INTO bomm_sku (sku, track_code, xs, avg_wt, color, article) "
              "VALUES ('ST-OLD', ' jc3 ', 'OLD-XS', 0.3, 'RED', 'R-1')");
    bomm* screen = show_job("JC3");
    ASSERT_NE(screen, nullptr);
    BommArticleCodes* a = screen->article_codes;
    EXPECT_EQ(box_named(a, QString("code_%1").arg(0))->text(), "OLD-XS");
    EXPECT_EQ(box_named(a, "avg_wt")->text(), "0.3");

    retype(box_named(a, QString("code_%1").arg(0)), "NEW-XS");
    click(a->update_button);
    EXPECT_EQ(count_rows("bomm_sku"), 1);
    EXPECT_EQ(first_text("SELECT xs FROM bomm_sku"), "NEW-XS");
    EXPECT_EQ(first_text("SELECT sku FROM bomm_sku"), "ST-200");
    EXPECT_EQ(first_text("SELECT color FROM bomm_sku"), "RED");
    EXPECT_EQ(first_text("SELECT article FROM bomm_sku"), "R-1");

    // A job card without a row shows empty boxes, also right after one with codes.
    choose(list_named(screen, "cmb_job"), "JC2");
    click(screen->show_button);
    EXPECT_EQ(codes_shown(a), QStringList(11, ""));
}

namespace {

const QStringList PLAN_KINDS = {"Size Ratio", "Carton Pack", "PPK"};
const int PLAN_RACE_ROUNDS = 10;

struct SizePlanRaceWorker : SizePlan {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation saves the same kind of size plan of one job
// card at the same moment as the others, with sizes of its own that carry the
// workstation and the round.
TEST_F(SizePlanRaceWorker, SavesPlansInRounds)
{
    // A save refused because another workstation saved first is done again
    // as the message asks: the job card opened again, the plan typed again.
    RaceDialogs answers({{"Not Saved", Answer::Ok}});
    BommSizePlan* p = open_size_plan("JC1");
    ASSERT_NE(p, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const auto type_plan = [&] {
            choose(list_named(p, "cmb_spec"), PLAN_KINDS[round % PLAN_KINDS.size()]);
            type_sizes(p, QStringList(8, QString::number(race_tag(round))));
        };
        type_plan();
        race_barrier_before_save("^DELETE FROM bomm_det ");
        int refused = answers.count("Not Saved");
        click(p->add_button);
        for (int again = 0; answers.count("Not Saved") > refused; ++again) {
            ASSERT_LT(again, 20) << "round " << round << " never saved";
            refused = answers.count("Not Saved");
            s = show_job("JC1");
            ASSERT_NE(s, nullptr);
            if (!s->size_plan->specs_check->isChecked())
                click(s->size_plan->specs_check);
            p = s->size_plan;
            type_plan();
            click(p->add_button);
        }
    }
}

// One row of each kind is left, written whole by one workstation of the last
// round that saved that kind.
TEST_F(SizePlan, RacingWorkstationsLeaveOneRowOfEachKind)
{
    run_race("SizePlanRaceWorker.SavesPlansInRounds", 3, PLAN_RACE_ROUNDS);
    EXPECT_EQ(count_rows("bomm_det"), 3);
    for (int kind = 0; kind < PLAN_KINDS.size(); ++kind) {
        int last = kind;
        while (last + PLAN_KINDS.size() < PLAN_RACE_ROUNDS)
            last += PLAN_KINDS.size();
        const QStringList stored =
            first_text("SELECT CONCAT(COUNT(*), ' ', MIN(xs), ' ', MAX(fs)) FROM bomm_det WHERE bomm_seq = ?", {kind})
                .split(' ');
        ASSERT_EQ(stored.size(), 3) << PLAN_KINDS[kind].toStdString();
        EXPECT_EQ(stored[0], "1") << PLAN_KINDS[kind].toStdString();
        EXPECT_EQ(stored[1], stored[2]) << "one workstation's sizes";
        const int worker = (stored[1].toDouble() - last - 1) / 100 - 1;
        EXPECT_TRUE(worker >= 0 && worker < 3 && stored[1].toDouble() == 100 * (worker + 1) + last + 1)
            << PLAN_KINDS[kind].toStdString() << ": " << stored[1].toStdString();
    }
}

namespace {

const int CODE_RACE_ROUNDS = 10;

QString code_race_job_card(int round)
{
    return QString("JC-R%1").arg(round + 1);
}

struct ArticleCodeRaceWorker : SizePlan {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation saves the article codes of the round's job
// card, which has none yet, at the same moment as the others; every code
// carries the workstation and the round.
TEST_F(ArticleCodeRaceWorker, SavesCodesInRounds)
{
    // A save refused because another workstation saved first is done again
    // as the message asks: the job card shown again, the codes typed again.
    RaceDialogs answers({{"Not Saved", Answer::Ok}});
    bomm* screen = open_bomm();
    ASSERT_NE(screen, nullptr);
    BommArticleCodes* a = screen->article_codes;
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        const auto show_and_type = [&] {
            choose(list_named(screen, "cmb_job"), code_race_job_card(round));
            click(screen->show_button);
            type_codes(a, QStringList(8, "A-" + tag), tag, tag, tag);
        };
        show_and_type();
        race_barrier_before_save("^SELECT COUNT\\(\\*\\) FROM bomm_sku WHERE");
        int refused = answers.count("Not Saved");
        click(a->update_button);
        for (int again = 0; answers.count("Not Saved") > refused; ++again) {
            ASSERT_LT(again, 20) << "round " << round << " never saved";
            refused = answers.count("Not Saved");
            show_and_type();
            click(a->update_button);
        }
    }
}

// One row of codes per job card, written whole by one workstation.
TEST_F(SizePlan, RacingWorkstationsLeaveOneRowOfArticleCodes)
{
    for (int round = 0; round < CODE_RACE_ROUNDS; ++round)
        insert_style("ST-300", code_race_job_card(round));
    run_race("ArticleCodeRaceWorker.SavesCodesInRounds", 3, CODE_RACE_ROUNDS);
    for (int round = 0; round < CODE_RACE_ROUNDS; ++round) {
        SCOPED_TRACE(code_race_job_card(round).toStdString());
        const Rows rows = db_select("SELECT sku, xs, s, m, l, xl, xxl, xxxl, fs, avg_wt, carton_wt_empty, carton_wt_packed "
                                    "FROM bomm_sku WHERE track_key = ?",
                                    {code_race_job_card(round)});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text(0), "ST-300");
        const QString tag = rows[0].text(1).mid(2);
        EXPECT_EQ(tag.toInt() % 100, round + 1) << rows[0].text(1).toStdString();
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(rows[0].text(i), "A-" + tag) << "one workstation's codes";
        for (int i = 9; i <= 11; ++i)
            EXPECT_EQ(rows[0].text(i), tag + ".0000") << "one workstation's weights";
    }
    EXPECT_EQ(count_rows("bomm_sku"), CODE_RACE_ROUNDS);
}

// The size plans and article codes on screen are the shown job card's: they
// are stored under it only, never under a job card chosen and not shown, nor
// with no job card at all. Each refusal names what to do; nothing is stored.
TEST_F(SizePlan, PlansAndCodesAreStoredOnlyUnderTheShownJobCard)
{
    bomm* screen = open_bomm();
    ASSERT_NE(screen, nullptr);
    BommArticleCodes* a = screen->article_codes;
    BommSizePlan* p = screen->size_plan;
    press_by_key(p->specs_check);
    struct Case {
        QString job;  // chosen in the list ("" for none)
        QString text;
    };
    for (const Case& c : {Case{"", "Choose the Job Card No"}, Case{"JC3", "Press Show to see Job Card No JC3 first"}}) {
        SCOPED_TRACE(c.job.toStdString());
        if (!c.job.isEmpty()) {
            choose(list_named(screen, "cmb_job"), "JC1");
            press_by_key(screen->show_button);
            choose(list_named(screen, "cmb_job"), c.job);  // chosen, not shown: JC1's panels stay
        }
        type_codes(a, CODES, "0.185", "0.6", "12.5");
        dialogs.expect_message("Invalid Job Card No", c.text, Icon::Information);
        press_by_key(a->update_button);
        dialogs.verify();
        type_sizes(p, {"1", "2", "3", "4", "5", "6", "7", "8"});
        dialogs.expect_message("Invalid Job Card No", c.text, Icon::Information);
        press_by_key(p->add_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("bomm_sku") + count_rows("bomm_det"), 0);
    }
    // Shown, it is stored under it.
    press_by_key(screen->show_button);
    type_codes(a, CODES, "0.185", "0.6", "12.5");
    press_by_key(a->update_button);
    EXPECT_EQ(count_rows("bomm_sku", "track_code = 'JC3' AND sku = 'ST-200'"), 1);
}
