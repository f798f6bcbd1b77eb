/*
 * Turns a case's per-run timings into verdicts. spread_of sorts a copy of the runs to get their
 * least, median and greatest. judge_case checks one scale and keeps the first miss. judge_flat and
 * judge_growth then set a 1x verdict beside its 2x one. run_status folds every verdict into an
 * exit code.
 */
#include "tools/bench_verdict.h"

#include <algorithm>

// Taken by value, so sorting leaves the caller's figures alone; empty input gives an all-zero
// Spread.
Spread spread_of(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.min = v.front();
    s.max = v.back();
    // An even count averages the two middle values: {1,2,3,9} gives (2+3)/2 = 2.5, while {1,2,3}
    // gives v[1] = 2.
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return s;
}

CaseVerdict judge_case(const CaseFigures& f)
{
    CaseVerdict c;
    c.total = spread_of(f.total);
    c.floor = spread_of(f.floor);
    c.runs = int(f.total.size());
    c.document = f.document;
    if (!f.error.isEmpty()) {
        c.verdict = Verdict::CannotRun;
        return c;
    }
    // A missing or zero floor leaves ratio at 0, which never exceeds RATIO_LIMIT.
    if (c.floor.median > 0)
        c.ratio = c.total.median / c.floor.median;
    c.held_to_ratio = f.rows >= RATIO_ROWS && !f.floor.empty();
    c.rows = f.rows;
    // Rows shown from statements that read none are no data (a blank or
    // total row, a list of another company's names).
    if (f.rows <= 0 || f.read == 0)
        c.verdict = Verdict::NoContent;
    else if ((f.limit_each ? c.total.max : c.total.median) > f.limit_ms)
        c.verdict = Verdict::OverLimit;
    else if (c.held_to_ratio && c.ratio > RATIO_LIMIT)
        c.verdict = Verdict::OverFloor;
    // With a 50 ms limit, totals {10,12,60} pass on their median (12) but, under limit_each, fail
    // on their greatest (60).
    return c;
}

Verdict judge_flat(const CaseVerdict& single, const CaseVerdict& doubled)
{
    if (single.verdict != Verdict::Ok)
        return single.verdict;
    if (doubled.verdict != Verdict::Ok)
        return doubled.verdict;
    if (single.document != doubled.document)
        return Verdict::OtherDocument;
    if (single.runs < FLAT_RUNS || doubled.runs < FLAT_RUNS)
        return Verdict::Ok;
    const auto grew = [](const Spread& one, const Spread& two) {
        // Both must grow: a least of 10 to 11.5 (over 11) and a median of 12 to 13.5 (over 13.2)
        // count as growth.
        return one.min > 0 && two.min > one.min * (1 + FLAT_GROWTH) && two.median > one.median * (1 + FLAT_GROWTH);
    };
    return grew(single.total, doubled.total) || grew(single.floor, doubled.floor) ? Verdict::Grows : Verdict::Ok;
}

Verdict judge_growth(const CaseVerdict& single, const CaseVerdict& doubled)
{
    if (single.verdict != Verdict::Ok)
        return single.verdict;
    if (doubled.verdict != Verdict::Ok)
        return doubled.verdict;
    if (single.rows < RATIO_ROWS || doubled.rows <= 0)
        return Verdict::Ok;
    const auto per_row_grew = [&](double one, double two) {
        // Per row: 100 ms over 1000 rows is 0.1; 240 ms over 2000 is 0.12, over 0.115, so it grew.
        return one > 0 && two / doubled.rows > (one / single.rows) * (1 + ROW_GROWTH);
    };
    return per_row_grew(single.total.min, doubled.total.min) && per_row_grew(single.total.median, doubled.total.median)
               ? Verdict::OutgrowsRows
               : Verdict::Ok;
}

QString verdict_text(Verdict v)
{
    switch (v) {
    case Verdict::Ok:
        return "yes";
    case Verdict::CannotRun:
        return "NO: failed";
    case Verdict::NoContent:
        return "NO: empty";
    case Verdict::OverLimit:
        return "NO: slow";
    case Verdict::OverFloor:
        return "NO: ratio";
    case Verdict::Grows:
        return "NO: grows";
    case Verdict::OtherDocument:
        return "NO: another document";
    case Verdict::OutgrowsRows:
        return "NO: grows faster than its rows";
    }
    return {};
}

int run_status(const std::vector<Verdict>& verdicts, bool smoke)
{
    for (Verdict v : verdicts) {
        if (v == Verdict::CannotRun)
            return 1;
        // A smoke run fails only on CannotRun; any other miss fails a full run.
        if (!smoke && v != Verdict::Ok)
            return 1;
    }
    return 0;
}
