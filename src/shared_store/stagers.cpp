#include "shared_store/stagers.h"

#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/staging.h"

#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace {

// One column of a staging block: the column it writes and the source column it
// copies, or, without a source, the fixed text it writes.
struct Field {
    const char* column;
    const char* source;
    const char* fixed = "";
};
using Block = std::vector<Field>;

const Block company_block = {
    {"comp_name", "name"},       {"comp_add1", "address1"}, {"comp_add2", "address2"},
    {"comp_add3", "address3"},   {"comp_city", "city"},     {"comp_state", "state"},
    {"comp_st_code", "st_code"}, {"comp_gstin", "tin"},     {"comp_pan", nullptr},
    {"comp_cin", "cin"},         {"comp_tel", "phone"},     {"comp_email", "email"},
};

const Block buyer_block = {
    {"code", nullptr, " dd"}, {"name", "name"},   {"add1", "add1"},       {"add2", "add2"},
    {"add3", "add3"},         {"city", "city"},   {"pin", "pin"},         {"state", "state"},
    {"st_code", "st_code"},   {"tel", nullptr},   {"mobile", nullptr},    {"email", nullptr},
    {"gstin", "gstin"},       {"pan", nullptr},   {"cin", "cin"},
};

const Block supplier_block = {
    {"code", nullptr, " dd"}, {"name", "name"},   {"add1", "add1"},       {"add2", "add2"},
    {"add3", "add3"},         {"city", "city"},   {"pin", nullptr},       {"state", "state"},
    {"st_code", "st_code"},   {"tel", "tel"},     {"mobile", nullptr},    {"email", nullptr},
    {"gstin", "gstin"},       {"pan", nullptr},   {"cin", nullptr},
};

const Block consignee_block = {
    {"code", nullptr, " dd"},  {"desp_pname", "name"},   {"desp_add1", "add1"},
    {"desp_add2", "add2"},     {"desp_add3", "add3"},    {"desp_city", "city"},
    {"desp_pin", "pin"},       {"desp_state", "state"},  {"desp_st_code", "st_code"},
    {"detail_3", "detail_3"},  {"detail_4", "detail_4"}, {"desp_gstin", "gstin"},
    {"vendor_code", "detail_5"},
};

// The source columns a block reads, for the select list.
QString source_columns(const Block& block)
{
    QStringList names;
    for (const Field& f : block)
        if (f.source)
            names << f.source;
    return names.join(", ");
}

// The block's columns with their values from the source record (NULL reads
// as empty text).
Stamp block_values(const Block& block, const Row& record)
{
    Stamp values;
    for (const Field& f : block)
        values.emplace_back(f.column, f.source ? record.text(f.source) : QString(f.fixed));
    return values;
}

// A party block from `source_table` by id; nothing, after telling the user,
// when there is no such record.
std::optional<Stamp> party_values(const QString& source_table, int party_id, const Block& block)
{
    const auto record = db_first("SELECT " + source_columns(block) + " FROM " +
                                     table_name(source_table) + " WHERE id = ?",
                                 {party_id});
    if (!record) {
        message_box("Please Contact Service Provider", "Ledger Not Defined", Icon::Error, Buttons::Ok);
        return std::nullopt;
    }
    return block_values(block, *record);
}

void stage_party(const QString& source_table, int party_id, const Block& block)
{
    if (const auto values = party_values(source_table, party_id, block))
        stamp(*values);
}

// The company block of `company_code`; nothing, after telling the user, when
// there is no such company.
std::optional<Stamp> company_values(const QString& company_code)
{
    const auto company = db_first("SELECT " + source_columns(company_block) +
                                      " FROM company WHERE UPPER(TRIM(COALESCE(code, ''))) = UPPER(TRIM(?))"
                                      " ORDER BY id LIMIT 1",
                                  {company_code});
    if (!company) {
        message_box("Please Contact Service Provider", "Company Not Defined", Icon::Error, Buttons::Ok);
        return std::nullopt;
    }
    return block_values(company_block, *company);
}

} // namespace

namespace {
QStringList& company_staging_tables()
{
    static QStringList tables;
    return tables;
}
} // namespace

void also_stamp_company_on(const QString& staging_table)
{
    if (!company_staging_tables().contains(staging_table, Qt::CaseInsensitive))
        company_staging_tables() << staging_table;
}

namespace {
// The company block on the tables of also_stamp_company_on() but `staging_table`;
// their rows are this connection's only where it has a copy.
void stamp_company_elsewhere(const Stamp& values, const QString& staging_table)
{
    for (const QString& t : company_staging_tables())
        if (t.compare(staging_table, Qt::CaseInsensitive) != 0 && has_private_staging(t))
            stamp(values, t);
}
} // namespace

void stage_company_header(const QString& company_code, const QString& staging_table)
{
    const auto values = company_values(company_code);
    if (!values)
        return;
    stamp(*values, staging_table);
    stamp_company_elsewhere(*values, staging_table);
}

void stage_document_blocks(const QString& company_code, DocumentParty party, int party_id)
{
    const auto company = company_values(company_code);
    const auto counterparty = party == DocumentParty::Buyer ? party_values("buyer", party_id, buyer_block)
                                                            : party_values("supplier", party_id, supplier_block);
    Stamp values = company.value_or(Stamp());
    if (counterparty)
        values.insert(values.end(), counterparty->begin(), counterparty->end());
    stamp(values);
    if (company)
        stamp_company_elsewhere(*company, "bill");
}

void stage_buyer_header(int party_id)
{
    stage_party("buyer", party_id, buyer_block);
}

void stage_supplier_header(int party_id)
{
    stage_party("supplier", party_id, supplier_block);
}

void stage_consignee_header(int party_id)
{
    stage_party("buyer", party_id, consignee_block);
}

void stage_sku_details(bool with_product_code)
{
    const QString bill = ensure_private_staging("bill");
    // A line without a job card is no style's line, even when some style was
    // saved with a blank job card.
    db_exec("UPDATE " + bill + " b JOIN sku s ON b.track_code = s.track_code"
            " SET b.description = s.detail, b.hsn = s.hsncode, b.eancode = s.eancode" +
            QString(with_product_code ? ", b.pcode = s.pcode" : "") +
            " WHERE TRIM(b.track_code) <> ''");
}
