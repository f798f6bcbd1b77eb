#pragma once
#include "core/data/decimal.h"

#include <QString>
#include <vector>

// The money arithmetic of a GST tax invoice, exact: no screen, no database and
// no double. Quantities, rates and percentages are the exact figures the
// DECIMAL(18,4) columns hold; amounts are worked out from them exactly and
// rounded to paise (two decimals), halves away from zero.

// The leading number of a stored text that is no figure column (the cartons
// of a packing list): leading blanks, an optional
// sign, digits and one decimal point, 0 when there is none; exactly, to four
// decimals, a fifth rounding half away from zero. A number of more than
// fourteen whole digits reads 0.
Decimal leading_figure(const QString& text);

// The tax heads of a supply. A supply whose place of supply lies in the
// supplier's own State is charged CGST and SGST, at half the GST rate each;
// any other supply is charged IGST at the GST rate.
enum class TaxHeads { Igst, CgstSgst };

// The rates of each head for a GST rate: IGST the rate itself, CGST and SGST
// half of it each (0 for the heads not charged).
struct HeadRates {
    Decimal cgst;
    Decimal sgst;
    Decimal igst;
};
HeadRates head_rates(const Decimal& gst_percent, TaxHeads heads);

// The amounts of one invoice line: taxable amount = pieces x rate, each head's
// tax = that amount x the head's rate / 100, total = amount + the taxes, each
// rounded to paise.
struct LineAmounts {
    Decimal amount;
    Decimal cgst;
    Decimal sgst;
    Decimal igst;
    Decimal total;
};
LineAmounts line_amounts(const Decimal& quantity, const Decimal& rate, const Decimal& gst_percent,
                         TaxHeads heads = TaxHeads::Igst);

// The heads a stored line was charged: CGST and SGST when either of its rates
// (cgst_p, sgst_p) is not zero, else IGST.
TaxHeads stored_heads(const Decimal& cgst_percent, const Decimal& sgst_percent);

// What a line brings to the invoice totals.
struct InvoiceLine {
    Decimal quantity;
    Decimal rate;
    Decimal gst_percent;
    TaxHeads heads = TaxHeads::Igst;
};
// A stored line from its tot_pc, rate, gst, cgst_p and sgst_p: taxed under
// the heads it was stored with.
InvoiceLine stored_invoice_line(const Decimal& quantity, const Decimal& rate, const Decimal& gst_percent,
                                const Decimal& cgst_percent, const Decimal& sgst_percent);

// The totals block of an invoice: each head's tax is the sum of the lines'
// amounts of that head, each rounded to paise. When every line has one GST
// rate the rate labels show it (IGST) and its halves (CGST, SGST); with mixed
// rates, or no line, they are empty. An invoice without lines has every figure 0.
struct InvoiceTotals {
    Decimal pieces;
    Decimal taxable;    // the lines' taxable amounts
    Decimal cgst;
    Decimal sgst;
    Decimal igst;
    Decimal total_gst;  // cgst + sgst + igst
    bool within_state = false;  // some line is charged CGST and SGST
    bool inter_state = false;   // some line is charged IGST
    Decimal freight;    // in paise
    Decimal packing;    // in paise
    Decimal net;        // taxable + total GST + freight + packing charges
    QString igst_rate;  // "5"; "" for mixed rates or no line
    QString half_rate;  // "2.5"; "" likewise
};
// Freight and packing charges are the figures of their boxes (Field::number:
// 0 for a blank box or text that is no number, which the buttons refuse),
// which take paise (to_paise: rounded once, should a figure hold more).
InvoiceTotals invoice_totals(const std::vector<InvoiceLine>& lines, const Decimal& freight,
                             const Decimal& packing_charges);
