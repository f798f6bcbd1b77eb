// The screen benchmark's verdict: a case over its bound, over its floor or
// with nothing to show fails the run; a smoke run fails only on a case that
// could not run.

#include "tools/bench_verdict.h"

#include <gtest/gtest.h>

// A verdict in a failure message, as the table shows it.
void PrintTo(Verdict v, std::ostream* os)
{
    *os << verdict_text(v).toStdString();
}

namespace {

// The rows shown, each run's total and floor times in ms, and the bound; read, document,
// limit_each and error keep CaseFigures' defaults unless set later.
CaseFigures figures(int rows, std::vector<double> total, std::vector<double> floor, double limit)
{
    CaseFigures f;
    f.rows = rows;
    f.total = std::move(total);
    f.floor = std::move(floor);
    f.limit_ms = limit;
    return f;
}

// The runs repeated until there are FLAT_RUNS or more: the least, the
// median and the greatest stay.
CaseFigures repeated(CaseFigures f)
{
    // Whole copies of the first n totals are appended until there are FLAT_RUNS or more (3 runs
    // become 6, 9, ...), which keeps the least, the median and the greatest. With no totals n is 0
    // and the n > 0 test ends the loop at once, since i += 0 would never advance.
    const size_t n = f.total.size();
    for (size_t i = n; n > 0 && i < size_t(FLAT_RUNS); i += n) {
        for (size_t k = 0; k < n; ++k)
            f.total.push_back(f.total[k]);
        // Each pass appends at most n floors, taken from the front, so a case without floors keeps
        // none.
        const size_t floors = f.floor.size();
        for (size_t k = 0; k < floors && k < n; ++k)
            f.floor.push_back(f.floor[k]);
    }
    return f;
}

CaseFigures read(CaseFigures f, qlonglong rows_read)
{
    // Rows the statements read; 5000 rows shown from statements that read 0 is expected to be
    // NoContent.
    f.read = rows_read;
    return f;
}

CaseFigures showing(CaseFigures f, const QString& document)
{
    f.document = document;
    return f;
}

} // namespace

TEST(BenchVerdict, EachCaseIsJudgedOnItsMedianAgainstBoundAndFloor)
{
    // The median decides: {100, 160, 170} has median 160, over 150, though its fastest is under,
    // while {400, 60, 70} has median 70. At 1000 rows and up the median may be at most twice the
    // floor: 310 over 100 misses, 200 over 100 passes; 999 rows at 30 times the floor passes.
    const struct {
        const char* what;
        CaseFigures f;
        Verdict expected;
    } cases[] = {
        {"within bound, small fill", figures(12, {40, 90, 60}, {5, 5, 5}, 150), Verdict::Ok},
        {"median over bound though the fastest run is under", figures(12, {100, 160, 170}, {}, 150),
         Verdict::OverLimit},
        {"one slow first run does not decide", figures(12, {400, 60, 70}, {}, 150), Verdict::Ok},
        {"no data row", figures(0, {10, 10, 10}, {1, 1, 1}, 150), Verdict::NoContent},
        {"rows shown by statements that read none", read(figures(5000, {300, 300, 300}, {1, 1, 1}, 1000), 0),
         Verdict::NoContent},
        {"rows shown by statements that read some", read(figures(12, {40, 40, 40}, {5, 5, 5}, 150), 12),
         Verdict::Ok},
        {"large fill over twice its floor", figures(5000, {300, 310, 320}, {100, 100, 140}, 1000),
         Verdict::OverFloor},
        {"large fill at twice its floor", figures(1000, {200, 200, 200}, {100, 100, 100}, 1000), Verdict::Ok},
        {"small fill over twice its floor is not held to it", figures(999, {300, 300, 300}, {10, 10, 10}, 1000),
         Verdict::Ok},
        {"large fill without a floor is held to its bound only", figures(5000, {300, 300, 300}, {}, 1000),
         Verdict::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judge_case(c.f).verdict, c.expected);
    }

    // Keys held to their bound each: one key over it misses, whatever the median.
    CaseFigures keys = figures(20, {3, 4, 5, 49.9}, {}, 50);
    // With limit_each every run is held to the bound: 50.5 misses against 50, though the median of
    // {3, 4, 5, 49.9, 50.5} is 5, which passes once it is cleared.
    keys.limit_each = true;
    EXPECT_EQ(judge_case(keys).verdict, Verdict::Ok);
    keys.total.push_back(50.5);
    EXPECT_EQ(judge_case(keys).verdict, Verdict::OverLimit);
    keys.limit_each = false;
    EXPECT_EQ(judge_case(keys).verdict, Verdict::Ok) << "by the median";

    // An error gives CannotRun even with 0 rows, which would otherwise be NoContent.
    CaseFigures failed = figures(0, {}, {}, 150);
    failed.error = "No control cmb_Style in prod_process";
    EXPECT_EQ(judge_case(failed).verdict, Verdict::CannotRun);
}

TEST(BenchVerdict, SpreadAndRatioComeFromTheRuns)
{
    // An even count averages the middle two: 30, 50, 60, 90 gives 55; floors {20, 40, 30} give 30,
    // so the ratio is about 1.83, and 2000 rows bring the ratio check in.
    const CaseVerdict v = judge_case(figures(2000, {90, 30, 60, 50}, {20, 40, 30}, 1000));
    EXPECT_DOUBLE_EQ(v.total.min, 30);
    EXPECT_DOUBLE_EQ(v.total.median, 55);
    EXPECT_DOUBLE_EQ(v.total.max, 90);
    EXPECT_DOUBLE_EQ(v.floor.median, 30);
    EXPECT_NEAR(v.ratio, 55.0 / 30.0, 1e-9);
    EXPECT_TRUE(v.held_to_ratio);
}

TEST(BenchVerdict, TheRunFailsOnAnyMissOutsideASmokeRun)
{
    using V = std::vector<Verdict>;
    // Status 1 fails the run. Outside a smoke run any verdict but Ok fails it; a smoke run fails
    // only on CannotRun.
    const struct {
        V verdicts;
        bool smoke;
        int status;
    } runs[] = {
        {V{Verdict::Ok, Verdict::Ok}, false, 0},
        {V{Verdict::Ok, Verdict::OverLimit}, false, 1},
        {V{Verdict::OverFloor}, false, 1},
        {V{Verdict::Ok, Verdict::NoContent}, false, 1},
        {V{Verdict::CannotRun}, false, 1},
        {V{Verdict::OverLimit, Verdict::NoContent, Verdict::OverFloor}, true, 0},
        {V{Verdict::Ok, Verdict::CannotRun}, true, 1},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(testing::Message() << "smoke " << r.smoke << ", " << r.verdicts.size() << " case(s)");
        EXPECT_EQ(run_status(r.verdicts, r.smoke), r.status);
    }
}

// A screen of one document measured on a year and on a doubled year in one
// run: more than a tenth more time or floor at 2x, by the least and by the
// median alike, is a miss, and a miss at either scale stands.
TEST(BenchVerdict, AOneDocumentScreenMayNotGrowWithTheYear)
{
    // Every case goes through repeated below, so each has enough runs. Growth needs both the least
    // and the median up by more than a tenth, in time or in floor: 20 to 22 is exactly a tenth and
    // passes, 20 to 24 grows, floors 4 to 6 grow with equal times, and {20, 90, 21} keeps least 20
    // and median 21. Floors {3, 4, 4.1} to {4, 4.1, 4.2} lift the least by a third but the median
    // by 2.5 %, so they pass.
    const struct {
        const char* what;
        CaseFigures single, doubled;
        Verdict expected;
    } cases[] = {
        {"the same time and floor", figures(8, {20, 22, 21}, {4, 4, 4}, 150), figures(8, {21, 22, 20}, {4, 4, 4}, 150),
         Verdict::Ok},
        {"a tenth more time is still flat", figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         figures(8, {22, 22, 22}, {4, 4, 4}, 150), Verdict::Ok},
        {"faster at 2x", figures(8, {30, 30, 30}, {5, 5, 5}, 150), figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         Verdict::Ok},
        {"every run a fifth longer", figures(8, {20, 21, 20}, {4, 4, 4}, 150),
         figures(8, {24, 25, 24}, {4, 4, 4}, 150), Verdict::Grows},
        {"the floor grows, the time not", figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         figures(8, {20, 20, 20}, {6, 6, 6}, 150), Verdict::Grows},
        {"the floor of every run a fifth longer", figures(8, {20, 20, 20}, {4, 5, 4}, 150),
         figures(8, {20, 20, 20}, {4.8, 5, 4.9}, 150), Verdict::Grows},
        {"one slow run at 2x does not decide", figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         figures(8, {20, 90, 21}, {4, 4, 4}, 150), Verdict::Ok},
        {"slow runs at 2x beside one as quick as at 1x", figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         figures(8, {26, 20, 27}, {4, 6, 6}, 150), Verdict::Ok},
        {"one quick floor at 1x beside the same median", figures(8, {20, 20, 20}, {3, 4, 4.1}, 150),
         figures(8, {20, 20, 20}, {4, 4.1, 4.2}, 150), Verdict::Ok},
        {"one quick time at 1x beside the same median", figures(8, {16, 20, 20}, {4, 4, 4}, 150),
         figures(8, {19, 20, 21}, {4, 4, 4}, 150), Verdict::Ok},
        {"the floor of most runs a fifth longer, one as quick", figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         figures(8, {20, 20, 20}, {4.9, 4.9, 4.0}, 150), Verdict::Ok},
        {"the least and the median of the time a fifth longer", figures(8, {20, 21, 22, 30}, {4, 4, 4}, 150),
         figures(8, {24, 25, 26, 26}, {4, 4, 4}, 150), Verdict::Grows},
        {"slow at 2x is slow", figures(8, {120, 120, 120}, {4, 4, 4}, 150),
         figures(8, {160, 160, 160}, {4, 4, 4}, 150), Verdict::OverLimit},
        {"empty at 1x is empty", figures(0, {20, 20, 20}, {4, 4, 4}, 150), figures(8, {20, 20, 20}, {4, 4, 4}, 150),
         Verdict::NoContent},
        {"a print without a floor grows by its time", figures(500, {200, 200, 200}, {}, 500),
         figures(500, {260, 260, 260}, {}, 500), Verdict::Grows},
    };
    // {20, 21, 22, 30} to {24, 25, 26, 26} grows by its least (20 to 24) and median (21.5 to 25.5)
    // though its greatest falls. A bound miss or an empty case at either scale comes first;
    // without floors the time alone decides, 200 to 260.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judge_flat(judge_case(repeated(c.single)), judge_case(repeated(c.doubled))), c.expected);
    }
    EXPECT_EQ(run_status({Verdict::Ok, Verdict::Grows}, false), 1);
    EXPECT_EQ(verdict_text(Verdict::Grows), "NO: grows");
}

// Growth is called over enough runs only, and only between two runs of the
// same document: a case that showed another document at 2x (other rows,
// other lines) misses as such, whatever its times.
TEST(BenchVerdict, AOneDocumentScreenIsComparedWithItselfOverEnoughRuns)
{
    // Repeated only where a case says so: growth is called only when both sides have enough runs.
    const CaseFigures year = figures(8, {20, 21, 20}, {4, 4, 4}, 150);
    const CaseFigures longer = figures(8, {24, 25, 24}, {4, 4, 4}, 150);
    // Differing document texts give OtherDocument even over three runs or when as quick, but a
    // bound miss still comes first: 160 over 150 at 2x stays OverLimit.
    const struct {
        const char* what;
        CaseFigures single, doubled;
        Verdict expected;
    } cases[] = {
        {"a fifth longer over enough runs", repeated(year), repeated(longer), Verdict::Grows},
        {"a fifth longer over three runs is not called growth", year, longer, Verdict::Ok},
        {"enough runs at 1x, too few at 2x", repeated(year), longer, Verdict::Ok},
        {"the same document", showing(repeated(year), "8 rows, 5 lines"),
         showing(repeated(year), "8 rows, 5 lines"), Verdict::Ok},
        {"another document, as quick", showing(repeated(year), "8 rows, 5 lines, 69 cartons"),
         showing(repeated(year), "8 rows, 5 lines, 83 cartons"), Verdict::OtherDocument},
        {"another document over too few runs", showing(year, "8 rows, 5 lines"), showing(longer, "8 rows, 4 lines"),
         Verdict::OtherDocument},
        {"another document, longer", showing(repeated(year), "20 rows, 20 lines"),
         showing(repeated(longer), "16 rows, 16 lines"), Verdict::OtherDocument},
        {"slow at 2x stands before another document", showing(year, "8 rows"),
         showing(figures(8, {160, 160, 160}, {4, 4, 4}, 150), "9 rows"), Verdict::OverLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judge_flat(judge_case(c.single), judge_case(c.doubled)), c.expected);
    }
    // OtherDocument fails an ordinary run, not a smoke run.
    EXPECT_EQ(run_status({Verdict::Ok, Verdict::OtherDocument}, false), 1);
    EXPECT_EQ(run_status({Verdict::OtherDocument}, true), 0);
    EXPECT_EQ(verdict_text(Verdict::OtherDocument), "NO: another document");
}

// A fill of many rows measured on a year and on a doubled year in one run:
// its time per row at 2x more than 15 % above the one at 1x, by the least and
// by the median alike, is a miss; a miss at either scale stands; a small fill
// is not judged on its rows.
TEST(BenchVerdict, AFillMayNotGrowFasterThanItsRows)
{
    // Time per row is total over rows: 300 for 100000 and 600 for 200000 match. 684 at 2x rises
    // about 14 % per row and the least 280 to 638 about the same, under 15 %; 720 is 20 % and
    // misses. Only the least and the median count, so a slow greatest, or slow runs beside one in
    // step, do not decide.
    const struct {
        const char* what;
        CaseFigures single, doubled;
        Verdict expected;
    } cases[] = {
        {"twice the rows in twice the time", figures(100000, {280, 300, 320}, {250, 250, 250}, 1000),
         figures(200000, {560, 600, 640}, {500, 500, 500}, 1000), Verdict::Ok},
        {"a seventh more per row", figures(100000, {280, 300, 320}, {250, 250, 250}, 1000),
         figures(200000, {638, 684, 700}, {500, 500, 500}, 1000), Verdict::Ok},
        {"a fifth more per row in every run", figures(100000, {280, 300, 320}, {250, 250, 250}, 1000),
         figures(200000, {672, 720, 768}, {500, 500, 500}, 1000), Verdict::OutgrowsRows},
        {"the least and the median a fifth more, the greatest not",
         figures(100000, {280, 300, 900}, {250, 250, 250}, 1000),
         figures(200000, {672, 720, 730}, {500, 500, 500}, 1000), Verdict::OutgrowsRows},
        {"slow runs at 2x beside one in step", figures(100000, {280, 300, 320}, {250, 250, 250}, 1000),
         figures(200000, {560, 900, 950}, {500, 500, 500}, 1000), Verdict::Ok},
        {"one quick run at 1x beside the same median", figures(100000, {200, 300, 320}, {250, 250, 250}, 1000),
         figures(200000, {560, 600, 640}, {500, 500, 500}, 1000), Verdict::Ok},
        {"the same rows in a fifth more time", figures(1000, {10, 10, 10}, {5, 5, 5}, 1000),
         figures(1000, {12, 12, 12}, {6, 6, 6}, 1000), Verdict::OutgrowsRows},
        {"twice the rows with the window's fixed cost: less per row", figures(1000, {9, 9, 9}, {5, 5, 5}, 1000),
         figures(2000, {11, 11, 11}, {6, 6, 6}, 1000), Verdict::Ok},
        {"a small fill is not judged on its rows", figures(400, {20, 20, 20}, {2, 2, 2}, 1000),
         figures(400, {30, 30, 30}, {3, 3, 3}, 1000), Verdict::Ok},
        {"the floor grows faster, the time not", figures(100000, {280, 300, 320}, {200, 200, 200}, 1000),
         figures(200000, {560, 600, 640}, {500, 500, 500}, 1000), Verdict::Ok},
        {"slow at 1x is slow", figures(100000, {1100, 1100, 1100}, {600, 600, 600}, 1000),
         figures(200000, {900, 900, 900}, {600, 600, 600}, 1000), Verdict::OverLimit},
        {"slow at 2x is slow", figures(100000, {400, 400, 400}, {300, 300, 300}, 1000),
         figures(200000, {1200, 1200, 1200}, {600, 600, 600}, 1000), Verdict::OverLimit},
        {"over its floor at 2x", figures(100000, {400, 400, 400}, {300, 300, 300}, 1000),
         figures(200000, {800, 800, 800}, {300, 300, 300}, 1000), Verdict::OverFloor},
        {"empty at 2x is empty", figures(100000, {400, 400, 400}, {300, 300, 300}, 1000),
         figures(0, {800, 800, 800}, {300, 300, 300}, 1000), Verdict::NoContent},
    };
    // Cases go in with three runs, not repeated. 1000 rows from 10 to 12 ms outgrow them; 400 rows
    // from 20 to 30 ms are not judged; 9 ms for 1000 rows against 11 for 2000 is less per row. A
    // floor of 200 to 500 passes with the time in step, but 800 over a floor of 300 at 2x is
    // OverFloor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judge_growth(judge_case(c.single), judge_case(c.doubled)), c.expected);
    }
    // OutgrowsRows, like Grows, fails an ordinary run only.
    EXPECT_EQ(run_status({Verdict::Ok, Verdict::OutgrowsRows}, false), 1);
    EXPECT_EQ(run_status({Verdict::OutgrowsRows}, true), 0);
    EXPECT_EQ(verdict_text(Verdict::OutgrowsRows), "NO: grows faster than its rows");
}
