// The invoice arithmetic on its own: exact reading of typed and stored
// figures, line amounts rounded to paise and the totals block.

#include "billing/invoice_amounts.h"
#include "core/kit/numbers.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A figure as a DECIMAL column holds it.
Decimal d(const QString& text)
{
    // Builds a figure as read from a stored DECIMAL value, unlike leading_figure, which reads
    // typed text.
    return Decimal::from_stored(text);
}

InvoiceLine line(const QString& qty, const QString& rate, const QString& gst)
{
    // Fields in the order quantity, rate, GST percent.
    return {d(qty), d(rate), d(gst)};
}

} // namespace

TEST(InvoiceAmounts, ReadsFiguresExactlyAsTyped)
{
    struct Case {
        QString text;
        QString figure;
    };
    // leading_figure reads the number at the start of the text and stops at the first character
    // that cannot continue it: 100kg gives 100, 12,5 gives 12 and 1.2.3 gives 1.2. Leading blanks
    // and a plus sign are dropped, and text with no leading number gives 0. The result is rounded
    // to four places with halves away from zero, so 0.00005 gives 0.0001 and -0.00005 gives
    // -0.0001.
    const std::vector<Case> cases = {
        {"12.5", "12.5"},  {"9500.0000", "9500"}, {"  7", "7"}, {"-0.5", "-0.5"}, {"+3", "3"},
        {"abc", "0"},        {"", "0"},                 {"100kg", "100"}, {"1.2.3", "1.2"}, {".25", "0.25"},
        {"0.00005", "0.0001"},    {"0.00004", "0"},          {"-0.00005", "-0.0001"}, {"12,5", "12"},
        {"123456789012345", "0"},  // more digits than a stored amount can hold
        {"0.1", "0.1"},
        {"0.000049999999999999999999999999999999999999", "0"}, {"2.00005000000000000000000000000000000001", "2.0001"},
    };
    // The two long cases show that the rounding looks at every digit: 0.0000499…9 stays below the
    // half and gives 0, while 2.00005…01 is just above it and gives 2.0001. A 15-digit whole part
    // gives 0, while 14 digits are held.
    for (const Case& c : cases)
        EXPECT_EQ(leading_figure(c.text).text(), c.figure) << c.text.toStdString();
}

TEST(InvoiceAmounts, ShowsPaiseAndPlainFigures)
{
    // format_amount always shows two places. text(2) pads to two places, while text() drops
    // trailing zeros, so 53.0000 shows as 53 and 0.0000 as 0.
    EXPECT_EQ(format_amount(d("0.50")), "0.50");
    EXPECT_EQ(format_amount(d("0")), "0.00");
    EXPECT_EQ(format_amount(d("-0.50")), "-0.50");
    EXPECT_EQ(format_amount(d("13912.50")), "13912.50");
    EXPECT_EQ(format_amount(d("1")), "1.00");
    EXPECT_EQ(d("-0.05").text(2), "-0.05");
    EXPECT_EQ(d("9500").text(2), "9500.00");
    EXPECT_EQ(d("53.0000").text(), "53");
    EXPECT_EQ(d("7.5000").text(), "7.5");
    EXPECT_EQ(d("0.0000").text(), "0");
    EXPECT_EQ(d("-1.2345").text(), "-1.2345");
    // to_paise rounds to two places with halves away from zero on both signs: 100.005 gives 100.01
    // and -100.005 gives -100.01.
    EXPECT_EQ(to_paise(leading_figure("100.005")).text(2), "100.01");
    EXPECT_EQ(to_paise(leading_figure("-100.005")).text(2), "-100.01");
}

TEST(InvoiceAmounts, LineAmountsAreRoundedToPaise)
{
    struct Case {
        QString qty, rate, gst;
        QString amount, igst, total;
    };
    // The tax is taken from the amount already rounded to paise. 2.5 × 10.01 = 25.025 rounds to
    // 25.03, and 18 % of 25.03 is 4.5054, giving 4.51; 18 % of the unrounded 25.025 would be
    // 4.5045, giving 4.50. The total is the sum of the two rounded figures.
    const std::vector<Case> cases = {
        {"38", "250", "5", "9500.00", "475.00", "9975.00"},
        {"15", "250", "5", "3750.00", "187.50", "3937.50"},
        {"3", "99.99", "12", "299.97", "36.00", "335.97"},  // 35.9964 -> 36.00
        {"1", "0.05", "5", "0.05", "0.00", "0.05"},         // 0.0025 -> 0.00
        {"1", "0.10", "5", "0.10", "0.01", "0.11"},         // 0.005 -> 0.01, halves away from zero
        {"7", "0.3333", "0", "2.33", "0.00", "2.33"},       // 2.3331 -> 2.33
        {"2.5", "10.01", "18", "25.03", "4.51", "29.54"},   // 25.025 -> 25.03; 4.5054 -> 4.51
        {"30", "0", "5", "0.00", "0.00", "0.00"},
        {"-1", "0.10", "5", "-0.10", "-0.01", "-0.11"},     // halves away from zero below 0 too
        // the largest figures the columns hold: every digit of the amount
        {"99999999999999.9999", "99999999999999.9999", "5", "9999999999999999980000000000.00",
         "499999999999999999000000000.00", "10499999999999999979000000000.00"},
        {"123456789012.3456", "98765.4321", "18", "12193263112482845.42", "2194787360246912.18",
         "14388050472729757.60"},
    };
    for (const Case& c : cases) {
        const LineAmounts a = line_amounts(d(c.qty), d(c.rate), d(c.gst));
        EXPECT_EQ(a.amount.text(2), c.amount) << c.qty.toStdString() << " x " << c.rate.toStdString();
        EXPECT_EQ(a.igst.text(2), c.igst) << c.qty.toStdString() << " x " << c.rate.toStdString();
        EXPECT_EQ(a.total.text(2), c.total) << c.qty.toStdString() << " x " << c.rate.toStdString();
        // Checks that the amount itself carries no digit beyond the paisa, not only its shown
        // text.
        EXPECT_EQ(a.amount, a.amount.rounded(2)) << "whole paise";
    }
}

TEST(InvoiceAmounts, TotalsOfTheWorkedInvoice)
{
    struct Case {
        QString freight, packing;
        QString net;
    };
    // Taxable 9500.00 + 3750.00 = 13250.00 and tax 475.00 + 187.50 = 662.50 give a net of 13912.50
    // with no charges; freight and packing are added to it, and a negative freight lowers it.
    // Rounding each charge only once keeps 0.00495 at 0.00. Rounding it first to four places
    // (0.0050) and then to paise would add 0.01.
    const std::vector<Case> cases = {
        {"0", "0", "13912.50"},      {"100", "0", "14012.50"}, {"0", "50.25", "13962.75"},
        {"-12.50", "0", "13900.00"}, {"1000", "0.5", "14913.00"},
        // a charge of more decimals (its box refuses them) is rounded once to the paisa
        {"0.00495", "0", "13912.50"}, {"0.005", "0", "13912.51"}, {"0", "0.00499", "13912.50"},
        {"100.00499", "0", "14012.50"},
    };
    const std::vector<InvoiceLine> lines = {line("38", "250", "5"), line("15", "250", "5")};
    for (const Case& c : cases) {
        const InvoiceTotals t = invoice_totals(lines, d(c.freight), d(c.packing));
        EXPECT_EQ(format_amount(t.taxable), "13250.00");
        EXPECT_EQ(format_amount(t.igst), "662.50");
        EXPECT_EQ(format_amount(t.total_gst), "662.50");
        EXPECT_EQ(t.pieces.text(), "53");
        // The rate texts are filled because every line has the same 5 % rate.
        EXPECT_EQ(t.igst_rate, "5");
        EXPECT_EQ(t.half_rate, "2.5");
        EXPECT_EQ(format_amount(t.net), c.net) << c.freight.toStdString() << " / " << c.packing.toStdString();
    }
}

TEST(InvoiceAmounts, MixedRatesSumTheLinesTax)
{
    // 5 % of 1000.00 and 12 % of 333.33 (39.9996 -> 40.00): 90.00, not 5 % of 1333.33.
    const InvoiceTotals t = invoice_totals({line("10", "100", "5"), line("1", "333.33", "12")}, {}, {});
    EXPECT_EQ(format_amount(t.taxable), "1333.33");
    EXPECT_EQ(format_amount(t.igst), "90.00");
    EXPECT_EQ(format_amount(t.net), "1423.33");
    // Lines of different rates leave both rate texts empty.
    EXPECT_EQ(t.igst_rate, "");
    EXPECT_EQ(t.half_rate, "");

    // Many lines whose tax rounds up: the sum of the rounded amounts.
    std::vector<InvoiceLine> many(7, line("1", "0.10", "5"));  // 0.005 -> 0.01 each
    // Seven taxes of 0.01 sum to 0.07, where 5 % of the taxable 0.70 would be 0.035, rounding to
    // 0.04.
    const InvoiceTotals m = invoice_totals(many, {}, {});
    EXPECT_EQ(format_amount(m.taxable), "0.70");
    EXPECT_EQ(format_amount(m.igst), "0.07");
    EXPECT_EQ(m.igst_rate, "5");
}

TEST(InvoiceAmounts, NoLinesGiveZeroTotals)
{
    // With no line, freight 100 and packing 50 are not added, so the net stays zero.
    const InvoiceTotals t = invoice_totals({}, d("100"), d("50"));
    EXPECT_TRUE(t.taxable.is_zero());
    EXPECT_TRUE(t.igst.is_zero());
    EXPECT_TRUE(t.net.is_zero());
    EXPECT_EQ(t.igst_rate, "");
    EXPECT_EQ(format_amount(t.net), "0.00");
}

TEST(InvoiceAmounts, ASupplyWithinTheStateIsChargedCgstAndSgstAtHalfTheRateEach)
{
    struct Case {
        QString qty, rate, gst;
        TaxHeads heads;
        QString cgst_rate, igst_rate;
        QString amount, cgst, sgst, igst, total;
    };
    // Within the State each head is half the rate and is rounded on its own. For 7 × 10.01 =
    // 70.07, 4.5 % is 3.15315, giving 3.15, hmm—at 9 % it is 6.3063, giving 6.31 for CGST and
    // again for SGST, so the total is 70.07 + 12.62 = 82.69. Per-head rounding can differ from
    // IGST: 0.10 at 2.5 % gives 0.00 on each head and a total of 0.10, where 5 % IGST rounds 0.005
    // up to 0.01.
    const std::vector<Case> cases = {
        {"38", "250", "5", TaxHeads::CgstSgst, "2.5", "0", "9500.00", "237.50", "237.50", "0.00", "9975.00"},
        {"38", "250", "5", TaxHeads::Igst, "0", "5", "9500.00", "0.00", "0.00", "475.00", "9975.00"},
        {"3", "99.99", "12", TaxHeads::CgstSgst, "6", "0", "299.97", "18.00", "18.00", "0.00", "335.97"},  // 17.9982 -> 18.00
        {"1", "0.10", "5", TaxHeads::CgstSgst, "2.5", "0", "0.10", "0.00", "0.00", "0.00", "0.10"},  // 0.0025 -> 0.00 per head
        {"7", "10.01", "18", TaxHeads::CgstSgst, "9", "0", "70.07", "6.31", "6.31", "0.00", "82.69"},  // 6.3063 -> 6.31
        {"30", "0", "5", TaxHeads::CgstSgst, "2.5", "0", "0.00", "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty.toStdString() + " x " + c.rate.toStdString() + " @ " + c.gst.toStdString());
        const HeadRates r = head_rates(d(c.gst), c.heads);
        EXPECT_EQ(r.cgst.text(), c.cgst_rate);
        EXPECT_EQ(r.sgst.text(), c.cgst_rate);
        EXPECT_EQ(r.igst.text(), c.igst_rate);
        const LineAmounts a = line_amounts(d(c.qty), d(c.rate), d(c.gst), c.heads);
        EXPECT_EQ((QStringList{a.amount.text(2), a.cgst.text(2), a.sgst.text(2), a.igst.text(2), a.total.text(2)}),
                  (QStringList{c.amount, c.cgst, c.sgst, c.igst, c.total}));
    }
    // A rate of an odd last ten-thousandth: the two halves make the whole rate.
    const HeadRates odd = head_rates(d("0.0005"), TaxHeads::CgstSgst);
    // The odd ten-thousandth goes to SGST: 0.0005 splits into 0.0002 CGST and 0.0003 SGST.
    EXPECT_EQ((QStringList{odd.cgst.text(), odd.sgst.text()}), (QStringList{"0.0002", "0.0003"}));

    // A stored line is charged the heads it was stored with.
    EXPECT_EQ(stored_heads(d("2.5000"), d("2.5000")), TaxHeads::CgstSgst);
    // Zero or empty stored CGST and SGST rates mean the line is charged IGST.
    EXPECT_EQ(stored_heads(d("0.0000"), d("0.0000")), TaxHeads::Igst);
    EXPECT_EQ(stored_heads(d(""), d("")), TaxHeads::Igst);

    // The totals block adds each head; Total GST is their sum.
    const InvoiceTotals t = invoice_totals({stored_invoice_line(d("38"), d("250"), d("5"), d("2.5"), d("2.5")),
                                            stored_invoice_line(d("15"), d("250"), d("5"), d("2.5"), d("2.5"))},
                                           d("100"), {});
    // CGST is 237.50 + 93.75 = 331.25, and SGST is the same. Their sum, 662.50, is the total GST,
    // and 13250.00 + 662.50 + 100 freight gives the net of 14012.50.
    EXPECT_EQ((QStringList{format_amount(t.taxable), format_amount(t.cgst), format_amount(t.sgst), format_amount(t.igst),
                           format_amount(t.total_gst), format_amount(t.net)}),
              (QStringList{"13250.00", "331.25", "331.25", "0.00", "662.50", "14012.50"}));
    EXPECT_TRUE(t.within_state);
    EXPECT_FALSE(t.inter_state);
    EXPECT_EQ(t.half_rate, "2.5");
}
