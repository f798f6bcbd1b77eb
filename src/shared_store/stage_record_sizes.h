#pragma once
#include <QString>

// One issue or receive row of a production stage table as a challan: one row
// of this connection's `bill` with the row's id as the document number
// (tran_no), its date (tran_date), sku, job card, the eight sizes, rate,
// pieces (qty = tot_pc) and amount (amt), all as stored; then the company block of
// `company_code`, the job worker's party block (supplier by the row's
// party_id) and the style details by job card are stamped on the staged rows.
//
// The caller empties `bill` first and adds the title and the report run. The
// stage table is a table name chosen by the program (the whitelist maps its
// letter case); the id is a bound value. Returns false, staging nothing and
// stamping nothing, when the table holds no row with that id.
bool stage_record_sizes(const QString& company_code, qlonglong record_id, const QString& stage_table);
