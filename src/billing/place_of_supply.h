#pragma once
#include "billing/invoice_amounts.h"

// The tax heads of a supply from this company to the ship-to party `ship_id`
// (the bill-to party `party_id` when there is no ship-to record): CGST and
// SGST when the ship-to party's State code, the place of supply, is the
// company's own State code, IGST otherwise, and IGST when either code is
// blank. Codes are compared trimmed, without leading zeros ("33", " 033").
TaxHeads supply_tax_heads(int ship_id, int party_id);
