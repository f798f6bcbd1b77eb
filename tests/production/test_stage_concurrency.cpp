// Several shop-floor workstations issue and receive the same job card at once:
// the receive limit holds across workstations, and a job card keeps exactly
// one balance row in a stage.

#include "core/data/sizes.h"
#include "production/stage_store.h"
#include "production_fixture.h"
#include "support/race.h"
#include "support/refused_statement.h"

#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <future>
#include <thread>

using namespace production_test;

namespace {

StageEntry receive_of(const QString& stage, const QString& job_card, int party_id, const QList<Decimal>& sizes)
{
    StageEntry e;
    e.stage = stage;
    e.job_card = job_card;
    e.mode = 'R';
    e.columns = {{"party", "RAVI TAILORS"}, {"party_id", party_id}};
    Decimal total;
    for (int k = 0; k < sizes.size(); ++k) {
        e.columns.push_back({size_columns()[k], sizes[k].text()});
        total += sizes[k];
    }
    e.columns.push_back({"tot_pc", total.text()});
    return e;
}

// Runs statements on a connection of its own, in the thread that opened it.
bool run_on(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return false;
    }
    return true;
}

// Another workstation, in a thread of its own: takes the job card's lock, runs
// `statements` in a transaction and tells `holding`; it commits and lets the
// lock go once a session of this database waits for a named lock (this
// workstation), or after ten seconds without one.
std::thread other_workstation(const QString& lock_name, QStringList statements, std::promise<void>& holding)
{
    return std::thread([lock_name, statements, &holding] {
        {
            QSqlDatabase db = open_workstation("concurrent_other");
            run_on(db, "SELECT GET_LOCK('" + lock_name + "', 10)");
            run_on(db, "START TRANSACTION");
            for (const QString& sql : statements)
                run_on(db, sql);
            holding.set_value();
            for (int i = 0; i < 1000; ++i) {
                QSqlQuery q(db);
                q.exec("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                       "WHERE STATE = 'User lock' AND DB = DATABASE()");
                if (q.next() && q.value(0).toInt() > 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            run_on(db, "COMMIT");
            run_on(db, "SELECT RELEASE_LOCK('" + lock_name + "')");
            db.close();
        }
        QSqlDatabase::removeDatabase("concurrent_other");
    });
}

} // namespace

// JC1 in stitching: 30 M issued.
struct TwoWorkstations : ProductionTest {
    void SetUp() override
    {
        ProductionTest::SetUp();
        insert_stage_row("stich", "JC1", "I", {0, 0, 30}, ravi, "RAVI TAILORS");
    }
};

TEST_F(TwoWorkstations, ReceiveIsCheckedAgainstWhatAnotherWorkstationReceived)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->balance_labels[2]->text(), "30");

    // Another workstation receives 20 M of the same job card meanwhile.
    QSqlDatabase ours = g_connection;
    QSqlDatabase other = open_workstation("stage_other");
    g_connection = other;
    EXPECT_EQ(save_stage_entry(receive_of("stich", "JC1", ravi, {0, 0, 20})), EntryResult::Saved);
    g_connection = ours;
    other.close();

    // This screen still shows 30 M; a receive of 20 M would make 40 of 30.
    // The refusal names what is left as it stands.
    dialogs.expect_message("Balance Limit Crossed", "Over Balance Receive is being done: M 20 of job card JC1, 10 left",
                           Icon::Information);
    enter(s, "Receive", "RAVI TAILORS", {"", "", "20"});
    dialogs.verify();
    EXPECT_EQ(Decimal::from_stored(db_value("SELECT SUM(m) FROM stich WHERE mode = \'R\'").toString()), Decimal(20));
    EXPECT_EQ(s->balance_labels[2]->text(), "10") << "the refusal shows the balance as it stands";
    EXPECT_EQ(s->sizes->box(2)->text(), "20") << "the entry stays for the user to correct";

    retype(s->sizes->box(2), "10");
    click(s->add_button);
    EXPECT_EQ(Decimal::from_stored(db_value("SELECT SUM(m) FROM stich WHERE mode = \'R\'").toString()), Decimal(30));
    EXPECT_EQ(balance_rows("stich", "JC1"), (std::vector<QStringList>{{"0", "0", "0", "0", "0", "0", "0", "0", "0"}}));
}

TEST_F(TwoWorkstations, SimultaneousReceivesNeverExceedTheBalance)
{
    // The other workstation is in the middle of receiving 20 M when this one receives 20 M.
    std::promise<void> holding;
    std::thread other = other_workstation(
        stage_lock_name("stich", "JC1"),
        {QString("INSERT INTO stich (track_code, mode, party_id, m, tot_pc) VALUES ('JC1', 'R', %1, 20, 20)")
             .arg(ravi)},
        holding);
    holding.get_future().wait();
    // Waits for the job card until the other workstation has committed.
    const EntryResult result = save_stage_entry(receive_of("stich", "jc1", ravi, {0, 0, 20}));
    other.join();

    EXPECT_EQ(result, EntryResult::OverBalance);
    EXPECT_EQ(Decimal::from_stored(db_value("SELECT SUM(m) FROM stich WHERE mode = \'R\'").toString()), Decimal(20));
}

TEST_F(TwoWorkstations, SimultaneousRefreshesLeaveOneBalanceRow)
{
    // The other workstation is rewriting the balance row of JC1 when this one does.
    std::promise<void> holding;
    std::thread other = other_workstation(
        stage_lock_name("STICH", " jc1"),
        {"DELETE FROM stich WHERE mode = 'B' AND track_key = 'JC1'",
         "INSERT INTO stich (track_code, mode, m, tot_pc) VALUES ('JC1', 'B', 30, 30)"},
        holding);
    holding.get_future().wait();

    BalanceRow row;
    row.stage = "stich";
    row.job_card = "JC1";
    row.party = "RAVI TAILORS";
    row.party_id = ravi;
    StageFigures issued{};
    issued[2] = 30;
    issued[8] = 30;
    const StageFigures balance = write_balance_row(row, issued, {});
    other.join();

    EXPECT_EQ(balance[2], 30);
    EXPECT_EQ(balance_rows("stich", "JC1"), (std::vector<QStringList>{{"0", "0", "30", "0", "0", "0", "0", "0", "30"}}));
    EXPECT_EQ(first_text("SELECT party FROM stich WHERE mode = 'B'"), "RAVI TAILORS") << "the later write stands";
}

TEST_F(TwoWorkstations, RefreshesFromTwoWorkstationsKeepOneBalanceRow)
{
    prod_process* s = show_job("mnustich", "JC1");
    ASSERT_NE(s, nullptr);
    QSqlDatabase ours = g_connection;
    QSqlDatabase other = open_workstation("refresh_other");
    g_connection = other;
    EXPECT_EQ(save_stage_entry(receive_of("stich", "JC1", ravi, {0, 0, 5})), EntryResult::Saved);
    BalanceRow row;
    row.stage = "stich";
    row.job_card = "JC1";
    StageFigures issued{}, received{};
    issued[2] = issued[8] = 30;
    received[2] = received[8] = 5;
    write_balance_row(row, issued, received);
    g_connection = ours;
    other.close();
    ASSERT_EQ(balance_rows("stich", "JC1").size(), 1u);

    click(s->show_button);
    EXPECT_EQ(balance_rows("stich", "JC1"), (std::vector<QStringList>{{"0", "0", "25", "0", "0", "0", "0", "0", "25"}}));
    EXPECT_EQ(s->receives_grid->text(1, 7), "5") << "the other workstation's receive is listed after the refresh";
}

// The balance row is replaced, never lost: a rewrite whose new row is
// refused after the old one was deleted keeps the old row.
TEST_F(TwoWorkstations, ABalanceRewriteRefusedMidwayKeepsTheOldRow)
{
    BalanceRow row;
    row.stage = "stich";
    row.job_card = "JC1";
    StageFigures issued{}, received{};
    issued[2] = issued[8] = 30;
    write_balance_row(row, issued, received);
    received[2] = received[8] = 5;
    {
        RefusedStatement refused("INSERT INTO `stich`", "Row refused");
        EXPECT_THROW(write_balance_row(row, issued, received), DbError);
        ASSERT_TRUE(refused.refused()) << "the new balance row was inserted";
    }
    EXPECT_EQ(balance_rows("stich", "JC1"), (std::vector<QStringList>{{"0", "0", "30", "0", "0", "0", "0", "0", "30"}}))
        << "the job card's balance row is deleted and no other written";
}

// ---------------------------------------------------------------- races

namespace {

const int STAGE_RACE_ROUNDS = 8;

// The job card of a race round: 30 M issued to RAVI TAILORS in stitching.
QString stage_race_job_card(int round)
{
    return QString("JC-R%1").arg(round + 1);
}

struct StageRaceWorker : ProductionTest {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation receives 20 of the 30 M of the round's job
// card at the same moment as the others, the remark carrying its tag.
TEST_F(StageRaceWorker, ReceivesInRounds)
{
    RaceDialogs answers({{"Balance Limit Crossed", Answer::Ok}});
    prod_process* s = open_stage("mnustich");
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        production_test::choose(control<ItemCombo>(s, "cmb_Style"), stage_race_job_card(round));
        click(s->show_button);
        ASSERT_EQ(s->balance_labels[2]->text(), "30");
        production_test::choose(control<ItemCombo>(s, "Combo2"), "Receive");
        production_test::choose(control<ItemCombo>(s, "Combo1"), "RAVI TAILORS");
        for (int k = 0; k < 8; ++k)
            retype(s->sizes->box(k), k == 2 ? "20" : "");
        retype(control<QLineEdit>(s, "txt_remark"), QString::number(race_tag(round)));
        race_barrier_before_save("^SELECT mode, SUM\\(xs\\)");
        click(s->add_button);
    }
}

// One receive per job card, by the workstation that came first; the others
// are told the balance is crossed; one balance row of the 10 M left.
TEST_F(ProductionTest, RacingWorkstationsReceiveTheBalanceOnce)
{
    using namespace production_test;
    for (int round = 0; round < STAGE_RACE_ROUNDS; ++round) {
        insert_style(stage_race_job_card(round), "ST-R");
        insert_stage_row("stich", stage_race_job_card(round), "I", {0, 0, 30}, ravi, "RAVI TAILORS");
    }
    const QStringList outputs = run_race("StageRaceWorker.ReceivesInRounds", 3, STAGE_RACE_ROUNDS);
    for (int round = 0; round < STAGE_RACE_ROUNDS; ++round) {
        const QString job_card = stage_race_job_card(round);
        SCOPED_TRACE(job_card.toStdString());
        const Rows receives =
            db_select("SELECT m, tot_pc, remark FROM stich WHERE mode = 'R' AND track_key = ?", {job_card});
        ASSERT_EQ(receives.size(), 1u) << "one receive of 20 of the 30 issued";
        EXPECT_EQ(receives[0].decimal("m"), Decimal(20));
        EXPECT_EQ(receives[0].decimal("tot_pc"), Decimal(20));
        EXPECT_EQ(receives[0].text("remark").toInt() % 100, round + 1) << receives[0].text("remark").toStdString();
        EXPECT_EQ(balance_rows("stich", job_card),
                  (std::vector<QStringList>{{"0", "0", "10", "0", "0", "0", "0", "0", "10"}}));
    }
    EXPECT_EQ(race_dialog_count(outputs, "Balance Limit Crossed"), 2 * STAGE_RACE_ROUNDS);
}

namespace {

// A job card of one workstation's own in one round: 30 M issued in stitching.
QString own_job_card(int worker, int round)
{
    return QString("JC-W%1-%2").arg(worker + 1).arg(round + 1, 2, 10, QChar('0'));
}

} // namespace

// Each round every workstation shows a job card of its own at the same moment
// as the others (which writes its balance row), then receives 1 M of it.
TEST_F(StageRaceWorker, WorksOnItsOwnJobCardsInRounds)
{
    RaceDialogs answers({});
    prod_process* s = open_stage("mnustich");
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        production_test::choose(control<ItemCombo>(s, "cmb_Style"), own_job_card(race_worker_index(), round));
        race_barrier_before_save();
        click(s->show_button);
        production_test::choose(control<ItemCombo>(s, "Combo2"), "Receive");
        production_test::choose(control<ItemCombo>(s, "Combo1"), "RAVI TAILORS");
        for (int k = 0; k < 8; ++k)
            retype(s->sizes->box(k), k == 2 ? "1" : "");
        click(s->add_button);
    }
}

// Workstations on different job cards of one stage never hold each other up
// nor are told another workstation is busy: every receive and balance row of
// each is stored.
TEST_F(ProductionTest, RacingWorkstationsOnTheirOwnJobCardsSaveEveryEntry)
{
    using namespace production_test;
    const int rounds = 6;  // 18 job cards and the fixture's 2: the 20 a job card list shows
    for (int round = 0; round < rounds; ++round)
        for (int w = 0; w < 3; ++w) {
            insert_style(own_job_card(w, round), "ST-W");
            insert_stage_row("stich", own_job_card(w, round), "I", {0, 0, 30}, ravi, "RAVI TAILORS");
        }
    run_race("StageRaceWorker.WorksOnItsOwnJobCardsInRounds", 3, rounds);
    for (int round = 0; round < rounds; ++round)
        for (int w = 0; w < 3; ++w) {
            const QString job_card = own_job_card(w, round);
            SCOPED_TRACE(job_card.toStdString());
            EXPECT_EQ(count_rows("stich", "mode = 'R' AND m = 1 AND track_key = ?", {job_card}), 1);
            EXPECT_EQ(balance_rows("stich", job_card),
                      (std::vector<QStringList>{{"0", "0", "29", "0", "0", "0", "0", "0", "29"}}));
        }
}

TEST(StageTables, OnlyTheNineStagesReachAStatement)
{
    EXPECT_EQ(stage_table("STICH"), "stich");
    EXPECT_EQ(stage_table(" embroidery "), "EMBROIDERY");
    EXPECT_EQ(stage_table("rejection"), "Rejection");
    for (const char* bad : {"sku", "stich; DROP TABLE sku", "", "bill"})
        EXPECT_THROW(stage_table(bad), DbError) << bad;
    EXPECT_EQ(stage_lock_name("stich", " jc1 "), stage_lock_name("STICH", "JC1"));
    EXPECT_NE(stage_lock_name("stich", "JC1"), stage_lock_name("press", "JC1"));
    EXPECT_LE(stage_lock_name("stich", QString(100, 'X')).size(), 64);
}
