/*
 * Each function here runs one query for the list masters; table names are quoted as identifiers
 * and every value goes as a bound parameter.
 */
#include "masters/master_list_store.h"

#include "core/data/identifier.h"

int delete_listed(const QString& table, int id)
{
    return db_exec("DELETE FROM " + quoted_identifier(table) + " WHERE id = ?", {id});
}

RowSet name_list(const QString& table)
{
    return db_rows("SELECT id, name FROM " + quoted_identifier(table) + " ORDER BY name");
}

Rows unit_entries()
{
    return db_select("SELECT id, name FROM unit ORDER BY name");
}

Rows group_entries(const QString& group_table)
{
    // Names are trimmed in both the result and the order, so names stored with spaces sort as they
    // are shown.
    return db_select("SELECT id, TRIM(name) AS name FROM " + quoted_identifier(group_table) + " ORDER BY TRIM(name)");
}

RowSet item_list(const QString& table)
{
    return db_rows("SELECT id, name, unit, unit_id, width, categ, ocp FROM " + quoted_identifier(table) +
                   " ORDER BY TRIM(name)");
}

MasterSource step_buyers()
{
    return {"buyer", {}, "loc_name", 0};
}

Rows step_document_groups()
{
    return db_select("SELECT id, name FROM doc_group ORDER BY name");
}

QString document_group_code(int id)
{
    // An id of 0 or less skips the query and gives an empty code.
    return id > 0 ? db_value("SELECT code FROM doc_group WHERE id = ?", {id}).toString() : QString();
}

RowSet buyer_steps(int buyer_id)
{
    // A blank type never joins, so its step keeps grp_name '' and grp_id 0; steps with equal seq
    // fall back to id order.
    return db_rows("SELECT t.id, t.name, t.days, t.duration, t.seq, t.buyer_name, "
                   "COALESCE(d.name, '') AS grp_name, COALESCE(d.id, 0) AS grp_id FROM tna t "
                   "LEFT JOIN doc_group d ON d.code = TRIM(t.type) AND TRIM(t.type) <> '' "
                   "WHERE t.buyer_id = ? ORDER BY t.seq, t.id",
                   {buyer_id});
}

std::optional<int> step_buyer(int step_id)
{
    const QVariant buyer_id = db_value("SELECT buyer_id FROM tna WHERE id = ?", {step_id});
    // An invalid result is taken as the step being gone.
    if (!buyer_id.isValid())
        return std::nullopt;
    return buyer_id.toInt();
}
