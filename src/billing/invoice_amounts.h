#pragma once
#include <optional>
#include <QString>
#include <QtGlobal>
#include <vector>

// The money arithmetic of a GST tax invoice, exact: no screen, no database and
// no double. Quantities, rates and percentages are read as the DECIMAL(18,4)
// columns hold them, in ten-thousandths ("12.5" -> 125000); amounts are whole
// paise. Every rounding to paise takes halves away from zero.

constexpr qint64 FIXED4_ONE = 10000;

// The leading number of a text, read as val() reads it (leading blanks, an
// optional sign, digits and one decimal point; 0 when there is none), exactly,
// in ten-thousandths; a fifth decimal rounds half away from zero. A number of
// more than fourteen whole digits reads 0.
qint64 read_fixed4(const QString& text);
// The same rounded to paise.
qint64 read_paise(const QString& text);
// A typed amount (typed_number(): digit grouping allowed, nothing else around
// the number), exactly, in ten-thousandths; nothing when it is no number.
std::optional<qint64> typed_fixed4(const QString& text);

// A ten-thousandths value rounded to paise.
qint64 fixed4_to_paise(qint64 value);
// quantity x rate, rounded to paise.
qint64 times_to_paise(qint64 quantity, qint64 rate);
// percent % of an amount, rounded to paise.
qint64 percent_of_paise(qint64 amount, qint64 percent);

// Paise as a decimal for a statement or a stored column: "9500.00", "-0.50".
QString paise_decimal(qint64 paise);
// Paise in the two-decimal form of the screens: "9500.00", ".50", ".00", "-.50".
QString paise_text(qint64 paise);
// A ten-thousandths value in plain form, no trailing zeros: "53", "7.5", "0".
QString fixed4_text(qint64 value);

// The tax heads of a supply. A supply whose place of supply lies in the
// supplier's own State is charged CGST and SGST, at half the GST rate each;
// any other supply is charged IGST at the GST rate.
enum class TaxHeads { Igst, CgstSgst };

// The rates of each head for a GST rate, in ten-thousandths: IGST the rate
// itself, CGST and SGST half of it each (0 for the heads not charged).
struct HeadRates {
    qint64 cgst = 0;
    qint64 sgst = 0;
    qint64 igst = 0;
};
HeadRates head_rates(qint64 gst_percent, TaxHeads heads);

// The amounts of one invoice line: taxable amount = pieces x rate, each head's
// tax = that amount x the head's rate / 100, total = amount + the taxes, each
// in paise.
struct LineAmounts {
    qint64 amount = 0;
    qint64 cgst = 0;
    qint64 sgst = 0;
    qint64 igst = 0;
    qint64 total = 0;
};
LineAmounts line_amounts(qint64 quantity, qint64 rate, qint64 gst_percent, TaxHeads heads = TaxHeads::Igst);
// The same from the texts of a stored line (tot_pc, rate, gst).
LineAmounts line_amounts(const QString& quantity, const QString& rate, const QString& gst_percent,
                         TaxHeads heads = TaxHeads::Igst);

// The heads a stored line was charged: CGST and SGST when either of its rates
// (cgst_p, sgst_p) is not zero, else IGST.
TaxHeads stored_heads(const QString& cgst_percent, const QString& sgst_percent);

// What a line brings to the invoice totals.
struct InvoiceLine {
    qint64 quantity = 0;     // ten-thousandths
    qint64 rate = 0;         // ten-thousandths
    qint64 gst_percent = 0;  // ten-thousandths
    TaxHeads heads = TaxHeads::Igst;
};
// A stored line from the texts of its tot_pc, rate, gst, cgst_p and sgst_p:
// taxed under the heads it was stored with.
InvoiceLine stored_invoice_line(const QString& quantity, const QString& rate, const QString& gst_percent,
                                const QString& cgst_percent, const QString& sgst_percent);

// The totals block of an invoice: each head's tax is the sum of the lines'
// amounts of that head, each rounded to paise. When every line has one GST
// rate the rate labels show it (IGST) and its halves (CGST, SGST); with mixed
// rates, or no line, they are empty. An invoice without lines has every figure 0.
struct InvoiceTotals {
    qint64 pieces = 0;    // ten-thousandths
    qint64 taxable = 0;   // paise, the lines' taxable amounts
    qint64 cgst = 0;      // paise
    qint64 sgst = 0;      // paise
    qint64 igst = 0;      // paise
    qint64 total_gst = 0; // paise: cgst + sgst + igst
    bool within_state = false;  // some line is charged CGST and SGST
    bool inter_state = false;   // some line is charged IGST
    qint64 freight = 0;   // paise
    qint64 packing = 0;   // paise
    qint64 net = 0;       // taxable + total GST + freight + packing charges
    QString igst_rate;    // "5"; "" for mixed rates or no line
    QString half_rate;    // "2.5"; "" likewise
};
InvoiceTotals invoice_totals(const std::vector<InvoiceLine>& lines, const QString& freight,
                             const QString& packing_charges);
