/*
 * Copies one stage-table record into bill as a challan row by reading it and inserting its values,
 * then stamps the style details and the company and supplier blocks.
 */
#include "shared_store/stage_record_sizes.h"

#include "core/data/db.h"
#include "shared_store/stagers.h"
#include "core/print/staging.h"

bool stage_record_sizes(const QString& company_code, qlonglong record_id, const QString& stage_table)
{
    const QString bill = ensure_private_staging("bill");
    const Rows records = db_select("SELECT id, date, sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, rate, "
                                   "tot_pc, amt, party_id FROM " +
                                       table_name(stage_table) + " WHERE id = ?",
                                   {record_id});
    // With no record, nothing is staged and nothing is stamped.
    if (records.empty())
        return false;
    // The party is taken from the first record read.
    const int party_id = static_cast<int>(records.front().integer("party_id"));
    for (const Row& r : records) {
        QVariantList values;
        // These match the INSERT list position by position: id becomes tran_no, date becomes
        // tran_date and tot_pc becomes qty.
        for (const char* column : {"id", "date", "sku", "track_code", "xs", "s", "m", "l", "xl", "xxl", "xxxl",
                                   "fs", "rate", "tot_pc", "amt"})
            values << r.value(column);
        db_exec("INSERT INTO " + bill +
                    " (tran_no, tran_date, sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, rate, qty, amt) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
    }
    stage_sku_details(false);
    stage_document_blocks(company_code, DocumentParty::Supplier, party_id);
    return true;
}
