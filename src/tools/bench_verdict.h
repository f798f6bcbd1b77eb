#pragma once
#include <QString>
#include <vector>

// The benchmark's verdict on one case and on a whole run, kept apart from the
// timing so that it can be checked on made-up figures.

// The least, middle and greatest of a case's runs.
struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread spread_of(std::vector<double> values);

// A fill of this many data rows or more is held to its floor.
constexpr int RATIO_ROWS = 1000;
// ... and may take at most this many times its floor.
constexpr double RATIO_LIMIT = 2;

// What one case measured, run by run.
struct CaseFigures {
    QString error;               // set when the case could not run
    int rows = 0;                // data rows shown (captions, blank and total rows left out)
    // The rows the screen's own SELECT statements returned, as its floor
    // streamed them again; -1 where no floor replays them.
    qlonglong read = -1;
    std::vector<double> total;   // ms the user waited (open + show), per run
    std::vector<double> floor;   // ms of the floor, per run; empty when the case has none
    double limit_ms = 0;         // the bound of the median total
    bool limit_each = false;     // ... of every figure instead (the greatest): no key may wait longer
    // What was shown: the rows and the shape of the document or job card
    // (the same at both scales when both runs showed the same document).
    QString document;
};

enum class Verdict {
    Ok,
    CannotRun,   // the case stopped with an error
    NoContent,   // it ran but showed no data row, or its statements read none
    OverLimit,   // its median total (or, held to it each, its greatest) is over its bound
    OverFloor,   // a fill of RATIO_ROWS or more took over RATIO_LIMIT times its floor
    Grows,       // a screen of one document took, or read, more at twice the year (judge_flat)
    OtherDocument,  // ... or showed another document there than on the year (judge_flat)
    OutgrowsRows,  // a fill's time per row grew at twice the year (judge_growth)
};

struct CaseVerdict {
    Verdict verdict = Verdict::Ok;
    Spread total, floor;
    double ratio = 0;          // median total / median floor; 0 without a floor
    bool held_to_ratio = false;
    int rows = 0;              // data rows shown
    int runs = 0;              // the runs measured
    QString document;          // what was shown (CaseFigures::document)
};
CaseVerdict judge_case(const CaseFigures& f);

// A screen that shows one document or one job card reads the same rows
// whatever the company holds: measured in one run on a year and on a doubled
// year, its runs at 2x may not be slower as a whole. Its time, or its floor,
// grows when both its least and its median grew more than this much. The
// least of the runs is what the work itself takes, since what else the machine
// does only adds to a run; yet on a floor of a few round trips one quick run
// at 1x sets it apart by a third, while the median stays. Work that grows with
// the year moves both.
constexpr double FLAT_GROWTH = 0.10;
// How many runs at each scale it takes to call a screen of one document
// growing: with five, an idle machine called two to four different cases
// growing in each of three runs of the whole benchmark (one quick or slow run
// moves a least or a median of a few milliseconds by a tenth); with eleven,
// none grew by its time, and one or two by a floor of under 4 ms (see
// docs/bench.md).
constexpr int FLAT_RUNS = 11;
// The verdict at 1x (`single`, as judge_case gave it) with the same case at
// 2x (`doubled`) beside it. A miss at either scale stands first; then
// OtherDocument when the two showed different documents (other rows, another
// shape: their times say nothing of each other); then Grows when the time or
// the floor grew more than FLAT_GROWTH, by the least and by the median alike,
// over FLAT_RUNS runs or more at each scale (fewer are not judged on growth).
Verdict judge_flat(const CaseVerdict& single, const CaseVerdict& doubled);

// A fill of RATIO_ROWS rows or more, measured in one run on a year and on a
// doubled year, takes time in step with its rows: its time per row at 2x may
// be at most this much above the one at 1x, by the least of the runs and by
// their median. Above it on both, the fill grows faster than its rows.
constexpr double ROW_GROWTH = 0.15;
// The verdict at 1x (`single`, as judge_case gave it) with the same fill at
// 2x (`doubled`) beside it: OutgrowsRows when its time per row grew more than
// ROW_GROWTH by the least and by the median alike; a miss at either scale
// stands first; a case of fewer than RATIO_ROWS rows at 1x is not judged on
// its rows (what it does besides its rows, building and painting the window,
// outweighs them).
Verdict judge_growth(const CaseVerdict& single, const CaseVerdict& doubled);

// The word the table shows for a verdict ("yes", "NO: slow", ...).
QString verdict_text(Verdict v);

// The exit status of a run: 0 when every case passed, 1 otherwise. A smoke run
// (a tiny year, one run) fails only on a case that could not run, since its
// times and row counts say nothing.
int run_status(const std::vector<Verdict>& verdicts, bool smoke);
