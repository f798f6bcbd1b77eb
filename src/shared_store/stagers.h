#pragma once
#include <QString>

// The header stagers: after a line stager has inserted a document's rows into
// this connection's `bill`, these stamp the heading data on every row of it.
// A missing company or party record is reported ("Please Contact Service
// Provider", error icon) and the step changes nothing; the print goes on
// without that block.

// Company block (comp_name ... comp_email) from the company whose code, trimmed
// and upper-cased, equals `company_code` trimmed and upper-cased; written into
// this connection's `staging_table` and into every table named by
// also_stamp_company_on(). The screens pass the company of the login, g_company_code.
void stage_company_header(const QString& company_code, const QString& staging_table = "bill");

// A staging table whose rows every later company stamp refreshes as well (a
// subsystem names its own print tables when it registers its screens).
void also_stamp_company_on(const QString& staging_table);

// The company block of `company_code` and the party block of a document's
// counterparty (a `buyer` or `supplier` row by id), written on this
// connection's `bill` in one stamp, the company block also on the tables of
// also_stamp_company_on() that this connection holds: what the line stagers
// write after their lines. A missing company or party is told as by its own
// step below, and the other block is still written.
enum class DocumentParty { Buyer, Supplier };
void stage_document_blocks(const QString& company_code, DocumentParty party, int party_id);

// Party block (code, name, add1 ... cin) of the document's counterparty, from
// `buyer` or from `supplier` by id.
void stage_buyer_header(int party_id);
void stage_supplier_header(int party_id);

// Ship-to block (desp_pname ... vendor_code) from the `buyer` row with that id
// (a main buyer or one of its despatch locations).
void stage_consignee_header(int party_id);

// Style details (description, hsn, eancode, and pcode when asked) from the
// style whose job card equals the row's track_code. Rows without a job card, or
// whose job card is no style's, keep theirs.
void stage_sku_details(bool with_product_code);
