// The screen benchmark's floor: the statements a screen sent, fetched again
// on the same connection as the server sends them, return the same rows and
// columns as the screen's own statements.

#include "core/app/screen_host.h"
#include "core/kit/grid.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "tools/bench_floor.h"
#include "tools/year_data.h"

#include <QPushButton>

using screen_test::choose;

class BenchFloor : public ErpTest {};

TEST_F(BenchFloor, FetchesTheRowsAndColumnsOfTheScreensStatements)
{
    generate_year(0.004);
    StatementTally tally;
    tally.start();
    run_menu("mnustichregi");
    Screen* s = find_screen("prod_register");
    ASSERT_NE(s, nullptr);
    choose(control<QComboBox>(s, "cmb_mode"), "All");
    click(control<QPushButton>(s, "Command3"));
    // One job card's rows: a statement with a bound value.
    const QString card = db_value("SELECT track_code FROM stich WHERE mode <> 'B' ORDER BY id LIMIT 1").toString();
    ASSERT_FALSE(card.isEmpty());
    choose(control<QComboBox>(s, "cmb_style"), card);
    click(control<QPushButton>(s, "Command3"));
    tally.stop();

    ASSERT_GE(tally.selects().size(), 2u);  // the lists, then the register
    std::vector<Fetched> fetched;
    tally.replay_plainly(&fetched);
    ASSERT_EQ(fetched.size(), tally.selects().size());
    for (size_t i = 0; i < fetched.size(); ++i) {
        const auto& [sql, values] = tally.selects()[i];
        SCOPED_TRACE(sql.toStdString());
        const Rows rows = db_select(sql, values);
        EXPECT_EQ(fetched[i].rows, qlonglong(rows.size()));
        if (!rows.empty())
            EXPECT_EQ(fetched[i].columns, rows.front().count());
    }
    // The register's statement is among them: every stitching row it lists.
    const qlonglong listed = count_rows("stich", "mode <> 'B'");
    EXPECT_GT(listed, 0);
    bool register_heard = false;
    for (size_t i = 0; i < fetched.size(); ++i)
        register_heard = register_heard ||
            (tally.selects()[i].first.contains("FROM stich") && fetched[i].rows == listed &&
             fetched[i].columns > 10);
    EXPECT_TRUE(register_heard);
    const qlonglong carded = count_rows("stich", "mode <> 'B' AND track_key = UPPER(TRIM(?))", {card});
    EXPECT_GT(carded, 0);
    bool bound_heard = false;
    for (size_t i = 0; i < fetched.size(); ++i)
        bound_heard = bound_heard || (tally.selects()[i].first.contains("FROM stich") &&
                                      tally.selects()[i].second.contains(card) && fetched[i].rows == carded);
    EXPECT_TRUE(bound_heard);
}
