#include "admin/maintenance_store.h"

#include "core/data/db.h"
#include "core/data/identifier.h"
#include "shared_store/order_copies.h"
#include "shared_store/production_stages.h"

#include <QStringList>

namespace {

// The tables whose text dates are rewritten, each with its date columns, in
// order; then the stages whose dates are rewritten (their date column).
struct DateColumns {
    const char* table;
    QStringList columns;
};

const DateColumns DATE_TABLES[] = {
    {"po_master", {"tran_date", "party_date", "party_comp", "party_exp"}},
    {"grey_open_master", {"tran_date"}},
    {"trim_open_master", {"tran_date"}},
    {"grey_po_master", {"tran_date"}},
    {"print_po_master", {"tran_date"}},
    {"dye_po_master", {"tran_date"}},
    {"grey_rec_master", {"tran_date"}},
    {"dye_rec_master", {"tran_date"}},
    {"print_rec_master", {"tran_date"}},
    {"trim_rec_master", {"tran_date"}},
    {"pack_master", {"tran_date"}},
    {"inv_master", {"tran_date"}},
};

std::vector<DateColumns> date_tables()
{
    std::vector<DateColumns> out(std::begin(DATE_TABLES), std::end(DATE_TABLES));
    for (const ProductionStage& s : production_stages())
        if (s.dates_rewritten)
            out.push_back({s.table, {"date"}});
    return out;
}

} // namespace

void rewrite_date_separators()
{
    Transaction t;
    for (const DateColumns& d : date_tables()) {
        const QString table = table_name(d.table);
        for (const QString& column : d.columns) {
            // Day, month and year keep their places; only the two separators
            // become "/" and anything after the year goes. A value of another
            // shape (empty, a one-digit day or month, the year first) never matches.
            const QString c = quoted_identifier(column);
            db_exec("UPDATE " + quoted_identifier(table) + " SET " + c + " = CONCAT(SUBSTRING(" + c + ", 1, 2), '/', SUBSTRING(" + c +
                    ", 4, 2), '/', SUBSTRING(" + c + ", 7, 4)) WHERE " + c +
                    " REGEXP '^[0-9]{2}[^0-9][0-9]{2}[^0-9][0-9]{4}([^0-9]|$)'");
        }
    }
    // The order lines' and despatch rows' copies of the rewritten dates.
    refresh_order_copies();
    t.commit();
}

void relink_bom_and_opening_ids()
{
    const QString same_fabric = " ON UPPER(TRIM(b.grey)) = UPPER(TRIM(f.name))";
    const QString same_trim = " ON UPPER(TRIM(b.`trim`)) = UPPER(TRIM(t.name))";
    Transaction tx;
    // Empty names never match: a trim line keeps no fabric id and a fabric line no trim id.
    db_exec("UPDATE bomm b JOIN fabric f" + same_fabric + " SET b.grey_id = f.id WHERE TRIM(b.grey) <> ''");
    db_exec("UPDATE bomm b JOIN `trim` t" + same_trim + " SET b.trim_id = t.id WHERE TRIM(b.`trim`) <> ''");
    db_exec("UPDATE bomm b JOIN fabric f ON b.grey_id = f.id SET b.ocp = f.ocp");
    db_exec("UPDATE bomm b JOIN `trim` t ON b.trim_id = t.id SET b.ocp = t.ocp");
    db_exec("UPDATE bomm b JOIN fabric f" + same_fabric +
            " SET b.uom = f.unit WHERE TRIM(b.grey) <> '' AND LENGTH(b.`trim`) = 0");
    db_exec("UPDATE bomm b JOIN `trim` t" + same_trim +
            " SET b.uom = t.unit WHERE TRIM(b.`trim`) <> '' AND LENGTH(b.grey) = 0");
    db_exec("UPDATE grey_open_master g JOIN supplier s ON UPPER(TRIM(g.party)) = UPPER(TRIM(s.name))"
            " SET g.party_id = s.id WHERE TRIM(g.party) <> ''");
    tx.commit();
}
