/*
 * Carries out the setup screen's database work: the invoice prefix kept in company, the one typed
 * statement, and the fixed layout repairs. The screen takes company_rows_stamp when it reads the
 * prefix. store_invoice_prefix compares that stamp inside its transaction and, once the write is
 * committed, replaces it with the stamp of the rows as written. fill_item_ids runs one joined
 * UPDATE per line table, matching each line's item to its master's name.
 */
#include "admin/setup_store.h"

#include "core/data/db.h"
#include "core/data/identifier.h"
#include "core/print/staging.h"

namespace {

// The line tables that carry item_id, each with the master its id points into.
struct ItemIdTable {
    // The line table's name as passed to table_name.
    const char* lines;
    // The master table whose id and name the lines' item is matched against.
    const char* master;
};

// The order "Update Item Id" fills them: the fabric lines first.
const ItemIdTable FILL_ORDER[] = {
    {"grey_po_det", "fabric"},   {"grey_rec_det", "fabric"}, {"grey_iss_det", "fabric"},
    {"dye_po_det", "fabric"},    {"dye_rec_det", "fabric"},  {"print_po_det", "fabric"},
    {"print_rec_det", "fabric"}, {"cut_iss_det", "fabric"},  {"grey_open_det", "fabric"},
    {"trim_po_det", "trim"},     {"trim_iss_det", "trim"},   {"trim_rec_det", "trim"},
};

} // namespace

QString stored_invoice_prefix()
{
    // There is no ORDER BY, so with several companies the database decides which row comes first.
    const std::optional<Row> r = db_first("SELECT ser_Tax_no FROM company");
    return r ? r->text("ser_Tax_no") : QString();
}

RowStamp company_rows_stamp()
{
    return RowStamp::of_rows("company");
}

void store_invoice_prefix(const Columns& prefix, RowStamp& loaded)
{
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : prefix) {
        sets << quoted_identifier(column) + " = ?";
        values << value;
    }
    // With no columns the statement would end at "SET", so nothing runs and loaded keeps its
    // stamp.
    if (sets.isEmpty())
        return;
    Transaction transaction;
    transaction.names("The invoice prefix");
    refuse_if_changed(loaded, "The invoice prefix");
    db_exec("UPDATE company SET " + sets.join(", "), values);
    // The stamp is taken before the commit, so it shows exactly these rows, and loaded is assigned
    // only after commit returns.
    RowStamp stored = company_rows_stamp();
    transaction.commit();
    loaded = std::move(stored);
}

void run_typed_statement(const QString& sql)
{
    db_exec_typed_statement(sql);
}

void widen_bill_invoice_number()
{
    drop_private_staging("bill");
    db_exec("ALTER TABLE bill"
            " CHANGE inv_no inv_no VARCHAR(25) CHARACTER SET latin1 COLLATE latin1_swedish_ci NOT NULL DEFAULT ''");
}

void add_carton_number_columns()
{
    const QString columns =
        " ADD tot_no INT(10) NOT NULL DEFAULT 0, ADD st_no INT(10) NOT NULL DEFAULT 0, ADD fin_no INT(10) NOT NULL "
        "DEFAULT 0";
    db_exec("ALTER TABLE pack_det" + columns);
    // The staging copy is dropped after pack_det's ALTER, so when pack_det refuses the columns the
    // copy stays.
    drop_private_staging("bill");
    db_exec("ALTER TABLE bill" + columns);
}

const QStringList& item_id_tables()
{
    static const QStringList tables = {"grey_po_det",  "grey_rec_det", "grey_iss_det",  "trim_po_det",
                                       "trim_iss_det", "trim_rec_det", "dye_po_det",    "dye_rec_det",
                                       "print_po_det", "print_rec_det", "cut_iss_det",  "grey_open_det"};
    return tables;
}

void add_item_id_column(const QString& lines)
{
    const QString table = table_name(lines);
    // The key's name is the mapped table name with "_item_id" appended.
    db_exec("ALTER TABLE " + quoted_identifier(table) + " ADD item_id INT(10) NOT NULL DEFAULT 0, ADD KEY " +
            quoted_identifier(table + "_item_id") + " (item_id)");
}

void fill_item_ids()
{
    Transaction tx;
    // There is no WHERE clause, so every line whose item matches a master name gets that id again
    // on each run.
    for (const ItemIdTable& t : FILL_ORDER)
        db_exec("UPDATE " + quoted_identifier(table_name(t.lines)) + " b JOIN " +
                quoted_identifier(table_name(t.master)) +
                " m ON UPPER(TRIM(m.name)) = UPPER(TRIM(b.item)) SET b.item_id = m.id");
    tx.commit();
}
