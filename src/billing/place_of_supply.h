#pragma once
#include "billing/invoice_amounts.h"

#include <QString>

// The place of supply of goods billed to the party `party_id` and shipped to
// `ship_id`: the ship-to party's State code, else (no ship-to record, or a
// blank code) the bill-to party's. `lacking` names the parties that were
// asked and have no code, when neither has one.
struct PlaceOfSupply {
    QString code;     // as stored, trimmed; '' when neither party has one
    QString lacking;  // "ACME ( Chennai DC )" or the two names joined by " and "
};
PlaceOfSupply place_of_supply(int ship_id, int party_id);

// The tax heads of a supply from this company to that place: CGST and SGST
// when the place of supply is the company's own State code, IGST otherwise,
// and IGST when either code is blank. Codes are compared trimmed, without
// leading zeros ("33", " 033").
TaxHeads supply_tax_heads(int ship_id, int party_id);
