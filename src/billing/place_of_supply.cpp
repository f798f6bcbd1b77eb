/*
 * Works out the State code a supply goes to and, from it, which tax heads apply. The ship-to party
 * is asked first and then the bill-to party, and the first non-blank code wins. The company's code
 * and the place code are reduced to the same key before they are compared.
 */
#include "billing/place_of_supply.h"

#include "billing/invoice_store.h"
#include "core/app/globals.h"

#include <QStringList>

namespace {

QString state_code_key(const QString& code)
{
    QString key = code.trimmed().toUpper();
    // Leading zeros go but one character always stays: " 033" and "33" both give "33", and "0"
    // stays "0".
    while (key.size() > 1 && key.startsWith('0'))
        key.remove(0, 1);
    return key;
}

} // namespace

PlaceOfSupply place_of_supply(int ship_id, int party_id)
{
    PlaceOfSupply place;
    QStringList lacking;
    for (const int id : {ship_id, party_id}) {
        const auto party = party_state_code(id);
        if (!party)
            continue;
        // A blank code falls through to the next party, just as a missing record does.
        if (!party->text("code").isEmpty()) {
            place.code = party->text("code");
            return place;
        }
        const QString name = party->text("name") + " ( " + party->text("loc_name") + " )";
        // When ship_id and party_id are the same party and it has no code, its name is listed only
        // once.
        if (!lacking.contains(name))
            lacking << name;
    }
    place.lacking = lacking.join(" and ");
    return place;
}

TaxHeads supply_tax_heads(int ship_id, int party_id)
{
    const QString supplier = state_code_key(company_state_code(g_company_code));
    const QString place = state_code_key(place_of_supply(ship_id, party_id).code);
    // A blank company code gives IGST, even when the place code is blank too.
    return !supplier.isEmpty() && supplier == place ? TaxHeads::CgstSgst : TaxHeads::Igst;
}
