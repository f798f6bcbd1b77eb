// The invoice arithmetic on its own: exact reading of typed and stored
// figures, line amounts rounded to paise and the totals block.

#include "billing/invoice_amounts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

InvoiceLine line(const QString& qty, const QString& rate, const QString& gst)
{
    return {read_fixed4(qty), read_fixed4(rate), read_fixed4(gst)};
}

} // namespace

TEST(InvoiceAmounts, ReadsFiguresExactlyAsTyped)
{
    struct Case {
        QString text;
        qint64 fixed4;
    };
    const std::vector<Case> cases = {
        {"12.5", 125000},  {"9500.0000", 95000000}, {"  7", 70000}, {"-0.5", -5000}, {"+3", 30000},
        {"abc", 0},        {"", 0},                 {"100kg", 1000000}, {"1.2.3", 12000}, {".25", 2500},
        {"0.00005", 1},    {"0.00004", 0},          {"-0.00005", -1}, {"12,5", 120000},
        {"123456789012345", 0},  // more digits than a stored amount can hold
        {"0.1", 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_fixed4(c.text), c.fixed4) << c.text.toStdString();
}

TEST(InvoiceAmounts, ShowsPaiseAndPlainFigures)
{
    EXPECT_EQ(paise_text(50), ".50");
    EXPECT_EQ(paise_text(0), ".00");
    EXPECT_EQ(paise_text(-50), "-.50");
    EXPECT_EQ(paise_text(1391250), "13912.50");
    EXPECT_EQ(paise_text(100), "1.00");
    EXPECT_EQ(paise_decimal(-5), "-0.05");
    EXPECT_EQ(paise_decimal(950000), "9500.00");
    EXPECT_EQ(fixed4_text(530000), "53");
    EXPECT_EQ(fixed4_text(75000), "7.5");
    EXPECT_EQ(fixed4_text(0), "0");
    EXPECT_EQ(fixed4_text(-12345), "-1.2345");
    EXPECT_EQ(read_paise("100.005"), 10001);
    EXPECT_EQ(read_paise("-100.005"), -10001);
}

TEST(InvoiceAmounts, LineAmountsAreRoundedToPaise)
{
    struct Case {
        QString qty, rate, gst;
        qint64 amount, igst, total;
    };
    const std::vector<Case> cases = {
        {"38", "250", "5", 950000, 47500, 997500},
        {"15", "250", "5", 375000, 18750, 393750},
        {"3", "99.99", "12", 29997, 3600, 33597},     // 35.9964 -> 36.00
        {"1", "0.05", "5", 5, 0, 5},                  // 0.0025 -> 0.00
        {"1", "0.10", "5", 10, 1, 11},                // 0.005 -> 0.01, halves away from zero
        {"7", "0.3333", "0", 233, 0, 233},            // 2.3331 -> 2.33
        {"2.5", "10.01", "18", 2503, 451, 2954},      // 25.025 -> 25.03; 4.5054 -> 4.51
        {"30", "0", "5", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LineAmounts a = line_amounts(c.qty, c.rate, c.gst);
        EXPECT_EQ(a.amount, c.amount) << c.qty.toStdString() << " x " << c.rate.toStdString();
        EXPECT_EQ(a.igst, c.igst) << c.qty.toStdString() << " x " << c.rate.toStdString();
        EXPECT_EQ(a.total, c.total) << c.qty.toStdString() << " x " << c.rate.toStdString();
    }
}

TEST(InvoiceAmounts, TotalsOfTheWorkedInvoice)
{
    struct Case {
        QString freight, packing;
        QString net;
    };
    const std::vector<Case> cases = {
        {"", "", "13912.50"},      {"100", "", "14012.50"}, {"", "50.25", "13962.75"},
        {"100", "abc", "14012.50"}, {"-12.50", "0", "13900.00"},
        // typed with digit grouping; text that is no number adds nothing (Save refuses it)
        {"1,000", "", "14912.50"}, {" 1,00,000 ", "", "113912.50"}, {"", "12abc", "13912.50"},
        {"1,5", "", "13912.50"},
    };
    const std::vector<InvoiceLine> lines = {line("38", "250", "5"), line("15", "250", "5")};
    for (const Case& c : cases) {
        const InvoiceTotals t = invoice_totals(lines, c.freight, c.packing);
        EXPECT_EQ(paise_text(t.taxable), "13250.00");
        EXPECT_EQ(paise_text(t.igst), "662.50");
        EXPECT_EQ(paise_text(t.total_gst), "662.50");
        EXPECT_EQ(fixed4_text(t.pieces), "53");
        EXPECT_EQ(t.igst_rate, "5");
        EXPECT_EQ(t.half_rate, "2.5");
        EXPECT_EQ(paise_text(t.net), c.net) << c.freight.toStdString() << " / " << c.packing.toStdString();
    }
}

TEST(InvoiceAmounts, MixedRatesSumTheLinesTax)
{
    // 5 % of 1000.00 and 12 % of 333.33 (39.9996 -> 40.00): 90.00, not 5 % of 1333.33.
    const InvoiceTotals t = invoice_totals({line("10", "100", "5"), line("1", "333.33", "12")}, "", "");
    EXPECT_EQ(paise_text(t.taxable), "1333.33");
    EXPECT_EQ(paise_text(t.igst), "90.00");
    EXPECT_EQ(paise_text(t.net), "1423.33");
    EXPECT_EQ(t.igst_rate, "");
    EXPECT_EQ(t.half_rate, "");

    // Many lines whose tax rounds up: the sum of the rounded amounts.
    std::vector<InvoiceLine> many(7, line("1", "0.10", "5"));  // 0.005 -> 0.01 each
    const InvoiceTotals m = invoice_totals(many, "", "");
    EXPECT_EQ(paise_text(m.taxable), ".70");
    EXPECT_EQ(paise_text(m.igst), ".07");
    EXPECT_EQ(m.igst_rate, "5");
}

TEST(InvoiceAmounts, NoLinesGiveZeroTotals)
{
    const InvoiceTotals t = invoice_totals({}, "100", "50");
    EXPECT_EQ(t.taxable, 0);
    EXPECT_EQ(t.igst, 0);
    EXPECT_EQ(t.net, 0);
    EXPECT_EQ(t.igst_rate, "");
    EXPECT_EQ(paise_text(t.net), ".00");
}

TEST(InvoiceAmounts, ASupplyWithinTheStateIsChargedCgstAndSgstAtHalfTheRateEach)
{
    struct Case {
        QString qty, rate, gst;
        TaxHeads heads;
        qint64 cgst_rate, igst_rate;  // ten-thousandths
        qint64 amount, cgst, sgst, igst, total;
    };
    const std::vector<Case> cases = {
        {"38", "250", "5", TaxHeads::CgstSgst, 25000, 0, 950000, 23750, 23750, 0, 997500},
        {"38", "250", "5", TaxHeads::Igst, 0, 50000, 950000, 0, 0, 47500, 997500},
        {"3", "99.99", "12", TaxHeads::CgstSgst, 60000, 0, 29997, 1800, 1800, 0, 33597},  // 17.9982 -> 18.00
        {"1", "0.10", "5", TaxHeads::CgstSgst, 25000, 0, 10, 0, 0, 0, 10},  // 0.0025 -> 0.00 per head
        {"7", "10.01", "18", TaxHeads::CgstSgst, 90000, 0, 7007, 631, 631, 0, 8269},  // 6.3063 -> 6.31
        {"30", "0", "5", TaxHeads::CgstSgst, 25000, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty.toStdString() + " x " + c.rate.toStdString() + " @ " + c.gst.toStdString());
        const HeadRates r = head_rates(read_fixed4(c.gst), c.heads);
        EXPECT_EQ(r.cgst, c.cgst_rate);
        EXPECT_EQ(r.sgst, c.cgst_rate);
        EXPECT_EQ(r.igst, c.igst_rate);
        const LineAmounts a = line_amounts(c.qty, c.rate, c.gst, c.heads);
        EXPECT_EQ((std::vector<qint64>{a.amount, a.cgst, a.sgst, a.igst, a.total}),
                  (std::vector<qint64>{c.amount, c.cgst, c.sgst, c.igst, c.total}));
    }

    // A stored line is charged the heads it was stored with.
    EXPECT_EQ(stored_heads("2.5000", "2.5000"), TaxHeads::CgstSgst);
    EXPECT_EQ(stored_heads("0.0000", "0.0000"), TaxHeads::Igst);
    EXPECT_EQ(stored_heads("", ""), TaxHeads::Igst);

    // The totals block adds each head; Total GST is their sum.
    const InvoiceTotals t = invoice_totals(
        {stored_invoice_line("38", "250", "5", "2.5", "2.5"), stored_invoice_line("15", "250", "5", "2.5", "2.5")},
        "100", "");
    EXPECT_EQ((QStringList{paise_text(t.taxable), paise_text(t.cgst), paise_text(t.sgst), paise_text(t.igst),
                           paise_text(t.total_gst), paise_text(t.net)}),
              (QStringList{"13250.00", "331.25", "331.25", ".00", "662.50", "14012.50"}));
    EXPECT_TRUE(t.within_state);
    EXPECT_FALSE(t.inter_state);
    EXPECT_EQ(t.half_rate, "2.5");
}
