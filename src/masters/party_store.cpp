/*
 * Reads and writes the rows of the two party tables for the master screens and their lists.
 * party_columns fixes the column order that the screens index by position; party_record and
 * party_stamp read a row and stamp it before editing, and store_party writes it back. Buyers are
 * written through the duplicate-name checks scoped by location, suppliers through a transaction
 * that refuses a row changed since its stamp. main_buyers and supplier_groups fill the type lists,
 * and party_list_rows orders a list only by fixed column expressions chosen in sort_column.
 */
#include "masters/party_store.h"

#include "core/data/identifier.h"
#include "core/data/master_table.h"


const QStringList& party_columns()
{
    // The order matters: the master's box Text1_k holds position k + 2, so Text1_0 is "name",
    // Text1_19 is "pan" (21) and Text1_20 is "gstin" (22).
    static const QStringList columns = {
        "id",       "code",     "name",     "add1",     "add2",     "add3",     "city",
        "pin",      "state",    "st_code",  "tel",      "mobile",   "email",    "cont_pers",
        "whatsapp", "detail_1", "detail_2", "detail_3", "detail_4", "detail_5", "detail_6",
        "pan",      "gstin",    "cin",      "type",     "loc_name", "sn"};
    return columns;
}

std::optional<Row> party_record(const QString& table, int id)
{
    return db_first("SELECT * FROM " + table_name(table) + " WHERE id = ?", {id});
}

RowStamp party_stamp(const QString& table, int id)
{
    return RowStamp::of(table, "id", id);
}

int store_party(const QString& table, int id, Columns values, const RowStamp& loaded)
{
    if (table_name(table) == "buyer") {
        // A buyer is told apart by its name and location in every list and
        // document: another buyer of both (trimmed, any letter case) is refused.
        QString location;
        // Without a loc_name among the values the scope is the empty location.
        for (const auto& [column, value] : values)
            if (column == "loc_name")
                location = value.toString();
        const Columns scope{{"loc_name", location}};
        if (id > 0)
            return update_if_new_name("buyer", id, values, scope, loaded) < 0 ? -1 : id;
        // The code is prepended only for a new row, so an update never touches it.
        values.insert(values.begin(), {"code", "d"});
        const qlonglong stored = insert_if_new_name("buyer", values, scope);
        return stored > 0 ? int(stored) : -1;
    }
    if (id > 0) {
        Transaction transaction;
        // The stamp is checked inside the transaction, before update_row, so a record changed
        // since it was loaded stops the write with nothing stored.
        transaction.names(master_entry_name(loaded));
        refuse_if_changed(loaded, master_entry_name(loaded));
        update_row(table, id, values);
        transaction.commit();
        return id;
    }
    values.insert(values.begin(), {"code", "d"});
    return int(insert_row(table, values));
}

Rows main_buyers(int except_id)
{
    // Type 0 marks a main buyer; excluding except_id keeps a buyer from being offered as its own
    // main buyer.
    return db_select("SELECT id, name FROM buyer WHERE LENGTH(name) > 0 AND type = 0 AND id <> ? ORDER BY name, id",
                     {except_id});
}

Rows supplier_groups()
{
    return db_select("SELECT id, name FROM sup_group ORDER BY name, id");
}

const QStringList& party_sort_choices()
{
    static const QStringList choices = {"name", "address1", "address2", "city"};
    return choices;
}

namespace {

// The column a sort choice orders by; nothing else reaches the statement.
QString sort_column(const QString& choice)
{
    if (choice == "address1")
        return "p.add1";
    if (choice == "address2")
        return "p.add2";
    if (choice == "city")
        return "p.city";
    // Names are saved trimmed; older rows may still carry blanks around them.
    return "TRIM(p.name)";
}

} // namespace

Rows party_list_rows(const QString& table, const QString& sort_choice, bool group_name)
{
    const QString order = " ORDER BY " + sort_column(sort_choice) + ", p.id";
    // The LEFT JOIN keeps suppliers whose type matches no group, and IF falls back to their
    // detail_6.
    return group_name ? db_select("SELECT p.*, IF(g.id IS NULL, p.detail_6, g.name) AS group_name FROM " +
                                  table_name(table) + " p LEFT JOIN sup_group g ON g.id = p.type" + order)
                      : db_select("SELECT p.* FROM " + table_name(table) + " p" + order);
}
