#include "billing/place_of_supply.h"

#include "core/app/globals.h"
#include "core/data/db.h"

namespace {

QString state_code_key(const QString& code)
{
    QString key = code.trimmed().toUpper();
    while (key.size() > 1 && key.startsWith('0'))
        key.remove(0, 1);
    return key;
}

} // namespace

TaxHeads supply_tax_heads(int ship_id, int party_id)
{
    const auto row = db_first(
        "SELECT COALESCE((SELECT st_code FROM " + table_name("company") +
            " WHERE UPPER(TRIM(code)) = UPPER(TRIM(?)) ORDER BY id LIMIT 1), '') AS supplier, "
            "COALESCE((SELECT st_code FROM " + table_name("buyer") + " WHERE id = ?), "
            "(SELECT st_code FROM " + table_name("buyer") + " WHERE id = ?), '') AS place",
        {g_company_code, ship_id, party_id});
    const QString supplier = state_code_key(row->text("supplier"));
    const QString place = state_code_key(row->text("place"));
    return !supplier.isEmpty() && supplier == place ? TaxHeads::CgstSgst : TaxHeads::Igst;
}
