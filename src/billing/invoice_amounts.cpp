/*
 * Exact invoice arithmetic on Decimal: reading a figure out of free text, splitting a GST rate
 * into its heads, pricing one line, and summing lines into the totals block. invoice_totals calls
 * line_amounts for each line, and line_amounts calls head_rates, so each head's tax is rounded per
 * line before it is summed. Nothing here keeps state between calls.
 */
#include "billing/invoice_amounts.h"

#include "core/kit/numbers.h"

namespace {

const Decimal HUNDRED(100);

} // namespace

Decimal leading_figure(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    int whole_digits = 0;
    bool any_digit = false;
    bool significant = false;
    // Only ASCII digits count. Leading zeros are not counted toward the fourteen whole digits, so
    // "000000000000000012" still reads 12.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        any_digit = true;
        significant = significant || text[i] != '0';
        if (significant && ++whole_digits > 14)
            return {};
    }
    QString number = text.mid(start, i - start);
    if (i < n && text[i] == '.') {
        // Five decimals decide the rounding to four; the rest cannot change it.
        number += '.';
        for (++i; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            any_digit = true;
            // The check runs before the digit is added, so five decimals are kept. For example, "
            // -0012.345678x" keeps "-0012.34567", which rounds to -12.3457.
            if (number.size() - number.indexOf('.') <= 5)
                number += text[i];
        }
    }
    // A bare sign or point, as in "-" or ".", has no digit and gives the default Decimal.
    if (!any_digit)
        return {};
    return Decimal::from_stored(number).rounded(4);
}

HeadRates head_rates(const Decimal& gst_percent, TaxHeads heads)
{
    HeadRates r;
    if (heads == TaxHeads::CgstSgst) {
        // Half of a rate of four decimals is exact for every rate in use
        // (5 -> 2.5, 12 -> 6, 0.25 -> 0.125); of a last odd ten-thousandth
        // the SGST half takes the larger part.
        r.sgst = gst_percent.divided(2, 4, Rounding::HalfAwayFromZero);
        r.cgst = gst_percent - r.sgst;
    } else {
        r.igst = gst_percent;
    }
    return r;
}

LineAmounts line_amounts(const Decimal& quantity, const Decimal& rate, const Decimal& gst_percent, TaxHeads heads)
{
    const HeadRates r = head_rates(gst_percent, heads);
    // The percent is divided by 100 only after multiplying, so the paise rounding happens once.
    // For example, 100.10 × 2.5 = 250.25, divided by 100 is 2.5025, which gives 2.50.
    const auto tax = [](const Decimal& amount, const Decimal& percent) {
        return (amount * percent).divided(HUNDRED, 2, Rounding::HalfAwayFromZero);
    };
    LineAmounts a;
    // Each head's tax is worked out from the amount already rounded to paise, not from the raw
    // quantity × rate. A head that is not charged has a rate of 0, so its tax is 0.
    a.amount = to_paise(quantity * rate);
    a.cgst = tax(a.amount, r.cgst);
    a.sgst = tax(a.amount, r.sgst);
    a.igst = tax(a.amount, r.igst);
    a.total = a.amount + a.cgst + a.sgst + a.igst;
    return a;
}

TaxHeads stored_heads(const Decimal& cgst_percent, const Decimal& sgst_percent)
{
    return !cgst_percent.is_zero() || !sgst_percent.is_zero() ? TaxHeads::CgstSgst : TaxHeads::Igst;
}

InvoiceLine stored_invoice_line(const Decimal& quantity, const Decimal& rate, const Decimal& gst_percent,
                                const Decimal& cgst_percent, const Decimal& sgst_percent)
{
    return {quantity, rate, gst_percent, stored_heads(cgst_percent, sgst_percent)};
}

InvoiceTotals invoice_totals(const std::vector<InvoiceLine>& lines, const Decimal& freight,
                             const Decimal& packing_charges)
{
    InvoiceTotals t;
    if (lines.empty())
        return t;
    // This stays true only while every line has the first line's rate. With lines at 5 and 12,
    // both rate texts are left empty.
    bool one_rate = true;
    for (const InvoiceLine& line : lines) {
        const LineAmounts a = line_amounts(line.quantity, line.rate, line.gst_percent, line.heads);
        t.pieces += line.quantity;
        t.taxable += a.amount;
        t.cgst += a.cgst;
        t.sgst += a.sgst;
        t.igst += a.igst;
        (line.heads == TaxHeads::CgstSgst ? t.within_state : t.inter_state) = true;
        one_rate = one_rate && line.gst_percent == lines.front().gst_percent;
    }
    // The heads are sums of per-line rounded taxes, so they can differ by paise from the tax
    // worked out on the summed taxable amount.
    t.total_gst = t.cgst + t.sgst + t.igst;
    // Their boxes take paise; a figure of more decimals is still rounded only once.
    t.freight = to_paise(freight);
    t.packing = to_paise(packing_charges);
    t.net = t.taxable + t.total_gst + t.freight + t.packing;
    if (one_rate) {
        t.igst_rate = lines.front().gst_percent.text();
        t.half_rate = head_rates(lines.front().gst_percent, TaxHeads::CgstSgst).cgst.text();
    }
    return t;
}
