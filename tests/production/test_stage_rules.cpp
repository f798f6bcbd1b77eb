// What each production stage allows and the arithmetic of its figures.

#include "production/stage_rules.h"

#include <gtest/gtest.h>

namespace {

// Figures from their stored texts, XS first; those left out are 0.
StageFigures figures(std::initializer_list<const char*> texts)
{
    // Value-initialised, so every figure not given in `texts` stays zero; index 8 carries the
    // total in the calls below.
    StageFigures f{};
    int k = 0;
    for (const char* t : texts)
        f[size_t(k++)] = Decimal::from_stored(t);
    return f;
}

} // namespace

// Stage names are matched without regard to case or surrounding spaces ("Cutting ", " JOB"), yet
// "jobwork" is not a job stage. Only stages that offer Issue list it before Receive; the others
// offer Receive alone.
TEST(StageRules, WhatEachStageOffers)
{
    struct Case {
        const char* stage;
        bool issue, limits_receive, job, cutting_cloth, emb_cloth, balance_panel;
    };
    // Cutting and embroidery offer no issue and put no limit on receives; checking shows the
    // cutting cloth but no balance panel.
    const Case cases[] = {
        {"cutting", false, false, false, true, false, false},
        {"Cutting ", false, false, false, true, false, false},
        {"stich", true, true, false, false, false, true},
        {"checking", true, true, false, true, false, false},
        {"press", true, true, false, false, false, true},
        {"packing", true, true, false, false, false, true},
        {"job", true, true, true, false, false, true},
        {" JOB", true, true, true, false, false, true},
        {"jobwork", true, true, false, false, false, true},
        {"EMBROIDERY", false, false, false, false, true, false},
        {"embroidery", false, false, false, false, true, false},
        {"sample", true, true, false, false, false, true},
        {"Rejection", true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(stage_offers_issue(c.stage), c.issue);
        EXPECT_EQ(stage_limits_receive(c.stage), c.limits_receive);
        EXPECT_EQ(is_job_stage(c.stage), c.job);
        EXPECT_EQ(shows_cutting_cloth(c.stage), c.cutting_cloth);
        EXPECT_EQ(shows_embroidery_cloth(c.stage), c.emb_cloth);
        EXPECT_EQ(shows_balance_panel(c.stage), c.balance_panel);
        EXPECT_EQ(stage_modes(c.stage),
                  c.issue ? QList<QString>({"Issue", "Receive"}) : QList<QString>({"Receive"}));
    }
}

// Each figure, the total at index 8 included, is issued less received.
TEST(StageRules, BalanceIsIssuedLessReceived)
{
    // Cutting only receives: its balance is minus what it received.
    EXPECT_EQ(balance_of({}, figures({"40", "0", "60", "0", "0", "0", "0", "0", "100"})),
              figures({"-40", "0", "-60", "0", "0", "0", "0", "0", "-100"}));
    // Stitching: 100 S issued, 30 S received.
    EXPECT_EQ(balance_of(figures({"0", "100", "0", "0", "0", "0", "0", "0", "100"}),
                         figures({"0", "30", "0", "0", "0", "0", "0", "0", "30"})),
              figures({"0", "70", "0", "0", "0", "0", "0", "0", "70"}));
    // Fractions stay exact: 2.5 - 0.5 gives exactly 2.
    EXPECT_EQ(balance_of(figures({"2.5"}), figures({"0.5"}))[0], Decimal(2));

    // add_figures adds entry by entry into `sum`. Negative and fractional figures count too: 3 +
    // 0.5 = 3.5 in M and 36 - 0.5 = 35.5 in the total.
    StageFigures sum{};
    add_figures(sum, figures({"1", "2", "3", "4", "5", "6", "7", "8", "36"}));
    add_figures(sum, figures({"-1", "0", "0.5", "0", "0", "0", "0", "0", "-0.5"}));
    EXPECT_EQ(sum, figures({"0", "2", "3.5", "4", "5", "6", "7", "8", "35.5"}));
}

// first_size_over_balance gives the index of the first size whose receive is above its own
// balance, or -1 if there is none. The total is not checked on its own, so a total under 18 with S
// above its 5 still gives 1.
TEST(StageRules, ReceiveAboveTheBalanceOfAnySize)
{
    const auto exact = [](const QStringList& texts) {
        QList<Decimal> out;
        for (const QString& t : texts)
            out << Decimal::from_stored(t);
        return out;
    };
    // Entries missing from `texts` come from QList::value as a default-constructed Decimal.
    const auto balance_of_texts = [&](const QStringList& texts) {
        StageFigures b{};
        const QList<Decimal> figures = exact(texts);
        for (int k = 0; k < 9; ++k)
            b[size_t(k)] = figures.value(k);
        return b;
    };
    // S 5, M 10, FS (index 7) 3, total 18.
    const StageFigures balance = balance_of_texts({"0", "5", "10", "0", "0", "0", "0", "3", "18"});
    // Figures of 18 digits, one unit of the last apart (a double cannot tell them apart).
    const StageFigures long_balance =
        balance_of_texts({"0", "0", "12345678901234.5679", "0", "0", "0", "0", "0", "12345678901234.5679"});
    struct Case {
        const char* name;
        const StageFigures& balance;
        QStringList sizes;
        int over;
    };
    // The numbers are traced case by case. An M of 11 against 10 gives 2, and an XS of 1 against 0
    // gives 0. An FS of 3.5 against 3 gives 7. The last case compares .5680 with .5679, which
    // differ by one unit at the fourth decimal.
    const Case cases[] = {
        {"every size equal to its balance", balance, {"0", "5", "10", "0", "0", "0", "0", "3"}, -1},
        {"one above in M", balance, {"0", "0", "11", "0", "0", "0", "0", "0"}, 2},
        {"nothing to receive in XS", balance, {"1", "0", "0", "0", "0", "0", "0", "0"}, 0},
        {"FS, with a fraction", balance, {"0", "0", "0", "0", "0", "0", "0", "3.5"}, 7},
        {"a negative size passes", balance, {"0", "-20", "0", "0", "0", "0", "0", "0"}, -1},
        {"total 16 < 18; sizes under", balance, {"0", "4", "9", "0", "0", "0", "0", "3"}, -1},
        {"total under, S above its own", balance, {"0", "6", "0", "0", "0", "0", "0", "0"}, 1},
        {"18 digits equal to the balance", long_balance, {"0", "0", "12345678901234.5679"}, -1},
        {"18 digits one unit above", long_balance, {"0", "0", "12345678901234.568"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first_size_over_balance(exact(c.sizes), c.balance), c.over);
    }
}

// Delivered is what the previous stage received. Pending is delivered less issued: M is 50 - 30 =
// 20 and the total is 120 - 80 = 40.
TEST(StageRules, PendingIsWhatThePreviousStageDeliveredLessWhatWasIssued)
{
    // The previous stage received 120 in all, 50 M.
    const StageFigures received = figures({"0", "0", "50", "0", "0", "0", "0", "0", "120"});
    const StageFigures issued = figures({"0", "0", "30", "0", "0", "0", "0", "0", "80"});
    const PendingFigures p = pending_figures(received, issued);
    EXPECT_EQ(p.delivered, received);
    EXPECT_EQ(p.pending[2], 20);
    EXPECT_EQ(p.pending[8], 40);
    // More issued than delivered gives a negative pending figure.
    EXPECT_EQ(pending_figures(figures({"10"}), figures({"15"})).pending[0], -5);
    EXPECT_EQ(pending_figures(figures({"7"}), figures({"7"})).pending[0], 0);
}

TEST(StageRules, ExpectedPiecesOfTheIssuedCloth)
{
    struct Case {
        const char* qty;
        const char* per_piece;
        const char* expected;
    };
    // 50 / 1.6 = 31.25 gives 31.
    const Case cases[] = {
        {"50", "1.6", "31"},   {"50", "0", ""},     {"50", "-1", ""},       {"0.4", "1", ""},
        {"2.5", "1", "2"},     {"3.5", "1", "4"},   {"100", "0.25", "400"}, {"0.6", "1", "1"},
        // Halves worked out exactly, and figures of more digits than a double shows.
        {"0.3", "0.2", "2"},   {"0.5", "0.2", "2"}, {"12345678901234.5", "1", "12345678901234"},
        {"12345678901235.5", "1", "12345678901236"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expected_pieces_text(Decimal::from_stored(c.qty), Decimal::from_stored(c.per_piece)),
                  QString(c.expected))
            << c.qty << " / " << c.per_piece;
}

// Titles depend on the trimmed, case-insensitive stage name. Sample shares the stitching titles,
// and press, packing, embroidery and rejection get none. "checkings" gets the cutting titles.
TEST(StageRules, ChallanTitlesTheLastMatchingTestWins)
{
    struct Case {
        const char* stage;
        const char* issue;
        const char* receive;
    };
    const Case cases[] = {
        {"cutting", "Cutting Work Order ", "Cutting Receive Confirmation "},
        {"stich", "Stiching Work Order & Challan", "Stiching Receive Confirmation "},
        {"checking", "Checking Challan(In House)", "Checking Challan Receive Confirmation "},
        {"job", "Job Work Order & Challan", "Job Work Receive Confirmation "},
        {"sample", "Stiching Work Order & Challan", "Stiching Receive Confirmation "},
        {"press", "", ""},
        {"packing", "", ""},
        {"EMBROIDERY", "", ""},
        {"Rejection", "", ""},
        {" Cutting ", "Cutting Work Order ", "Cutting Receive Confirmation "},
        {" CHECKING ", "Checking Challan(In House)", "Checking Challan Receive Confirmation "},
        {"checkings", "Cutting Work Order ", "Cutting Receive Confirmation "},
    };
    // The flag is false for the issue title and true for the receive title.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(challan_title(c.stage, false), QString(c.issue));
        EXPECT_EQ(challan_title(c.stage, true), QString(c.receive));
    }
}
