#include "billing/invoice_amounts.h"

#include "core/kit/numbers.h"

#include <cstdlib>

namespace {

// n / d rounded half away from zero (d > 0).
qint64 divide_rounded(__int128 n, __int128 d)
{
    const __int128 half = d / 2;
    const __int128 q = n >= 0 ? (n + half) / d : -((-n + half) / d);
    return static_cast<qint64>(q);
}

// Digits of a whole value with `places` decimals: "-12.5000".
QString fixed_text(qint64 value, qint64 scale, int places)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    const QString whole = QString::number(magnitude / quint64(scale));
    const QString fraction = QString::number(magnitude % quint64(scale)).rightJustified(places, '0');
    return (negative ? "-" : "") + whole + "." + fraction;
}

} // namespace

qint64 read_fixed4(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 whole = 0;
    int whole_digits = 0;
    bool any_digit = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i].unicode() - '0');
        any_digit = true;
        if (whole > 0 && ++whole_digits > 14)
            return 0;
        ++i;
    }
    qint64 fraction = 0;  // five places, the fifth for the rounding
    if (i < n && text[i] == '.') {
        ++i;
        int places = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            if (places < 5) {
                fraction = fraction * 10 + (text[i].unicode() - '0');
                ++places;
            }
            any_digit = true;
            ++i;
        }
        for (; places < 5; ++places)
            fraction *= 10;
    }
    if (!any_digit)
        return 0;
    const qint64 value = whole * FIXED4_ONE + (fraction + 5) / 10;
    return negative ? -value : value;
}

std::optional<qint64> typed_fixed4(const QString& text)
{
    if (!typed_number(text))
        return std::nullopt;
    return read_fixed4(QString(text).remove(QLatin1Char(',')).trimmed());
}

qint64 read_paise(const QString& text)
{
    return fixed4_to_paise(read_fixed4(text));
}

qint64 fixed4_to_paise(qint64 value)
{
    return divide_rounded(value, 100);
}

qint64 times_to_paise(qint64 quantity, qint64 rate)
{
    // ten-thousandths x ten-thousandths = 1e-8; paise are 1e-2.
    return divide_rounded(__int128(quantity) * rate, 1000000);
}

qint64 percent_of_paise(qint64 amount, qint64 percent)
{
    // paise x ten-thousandths of a percent / 100 / 10000.
    return divide_rounded(__int128(amount) * percent, 100 * FIXED4_ONE);
}

QString paise_decimal(qint64 paise)
{
    return fixed_text(paise, 100, 2);
}

QString paise_text(qint64 paise)
{
    QString s = paise_decimal(paise);
    if (s.startsWith("0."))
        s.remove(0, 1);
    else if (s.startsWith("-0."))
        s.remove(1, 1);
    return s == "-.00" ? ".00" : s;
}

QString fixed4_text(qint64 value)
{
    QString s = fixed_text(value, FIXED4_ONE, 4);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == "-0" ? "0" : s;
}

HeadRates head_rates(qint64 gst_percent, TaxHeads heads)
{
    HeadRates r;
    if (heads == TaxHeads::CgstSgst) {
        // Half of a rate in ten-thousandths is exact for every rate in use
        // (5 -> 2.5, 12 -> 6, 0.25 -> 0.125).
        r.cgst = gst_percent / 2;
        r.sgst = gst_percent - r.cgst;
    } else {
        r.igst = gst_percent;
    }
    return r;
}

LineAmounts line_amounts(qint64 quantity, qint64 rate, qint64 gst_percent, TaxHeads heads)
{
    const HeadRates r = head_rates(gst_percent, heads);
    LineAmounts a;
    a.amount = times_to_paise(quantity, rate);
    a.cgst = percent_of_paise(a.amount, r.cgst);
    a.sgst = percent_of_paise(a.amount, r.sgst);
    a.igst = percent_of_paise(a.amount, r.igst);
    a.total = a.amount + a.cgst + a.sgst + a.igst;
    return a;
}

LineAmounts line_amounts(const QString& quantity, const QString& rate, const QString& gst_percent, TaxHeads heads)
{
    return line_amounts(read_fixed4(quantity), read_fixed4(rate), read_fixed4(gst_percent), heads);
}

TaxHeads stored_heads(const QString& cgst_percent, const QString& sgst_percent)
{
    return read_fixed4(cgst_percent) != 0 || read_fixed4(sgst_percent) != 0 ? TaxHeads::CgstSgst : TaxHeads::Igst;
}

InvoiceLine stored_invoice_line(const QString& quantity, const QString& rate, const QString& gst_percent,
                                const QString& cgst_percent, const QString& sgst_percent)
{
    return {read_fixed4(quantity), read_fixed4(rate), read_fixed4(gst_percent),
            stored_heads(cgst_percent, sgst_percent)};
}

InvoiceTotals invoice_totals(const std::vector<InvoiceLine>& lines, const QString& freight,
                             const QString& packing_charges)
{
    InvoiceTotals t;
    if (lines.empty())
        return t;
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
    t.total_gst = t.cgst + t.sgst + t.igst;
    t.freight = fixed4_to_paise(typed_fixed4(freight).value_or(0));
    t.packing = fixed4_to_paise(typed_fixed4(packing_charges).value_or(0));
    t.net = t.taxable + t.total_gst + t.freight + t.packing;
    if (one_rate) {
        t.igst_rate = fixed4_text(lines.front().gst_percent);
        t.half_rate = fixed4_text(lines.front().gst_percent / 2);
    }
    return t;
}
