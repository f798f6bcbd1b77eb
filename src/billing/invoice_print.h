#pragma once
#include "billing/invoice_amounts.h"
#include "core/data/decimal.h"

#include <QString>

#include <optional>
#include <vector>

// "&Print" of the invoice screen: stages invoice `invoice_no` in this
// connection's `bill` (one row per line, stage_invoice_lines), the ship-to
// block of `ship_id`, the title "Tax Invoice", the totals block worked out from
// the stored lines with the freight and packing charges of their boxes, the Total GST
// and the Net Amount in words, the cartons, DC and buyer PO of the invoice's
// packing lists, the PO date of each job card's order, the transport data of
// the invoice header and the article code of each line's size, then runs
// inv.rpt of the report folder. Nothing is written to the invoice itself.
// An invoice without lines is only reported.
//
// Every total is printed exactly, and so is staged in a column of its own: a
// total beyond what that column holds is refused before anything is staged,
// returned (nothing is shown) for the screen to name its box.
enum class PrintedTotal { Freight, PackingCharges, TaxableAmount, TotalGst, NetAmount };
struct PrintedTotalRefused {
    PrintedTotal total;
    QString text;   // "<caption> cannot be more than 99999999999999.9999"
    QString title;  // "Invalid <caption>"
};
std::optional<PrintedTotalRefused> print_invoice(int invoice_no, int ship_id, const Decimal& freight,
                                                 const Decimal& packing_charges);

// The freight or the packing charges a printed invoice of these lines cannot
// hold: a charge beyond its own column or one that takes the Net Amount beyond
// its column, with the largest figure its box takes. The freight is taken
// first (beside the goods and their GST), the packing charges take what it
// leaves. Nothing when both fit. The screen refuses it at the box, before any print.
struct ChargeRefused {
    PrintedTotal charge;  // Freight or PackingCharges
    Decimal largest;      // in paise, 0 when the lines leave no room
};
std::optional<ChargeRefused> charge_refused(const std::vector<InvoiceLine>& lines, const Decimal& freight,
                                            const Decimal& packing_charges);

