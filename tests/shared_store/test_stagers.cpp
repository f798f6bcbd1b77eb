/*
 * Checks the stagers that stamp header blocks onto the staging rows of the current connection.
 * stage_company_header fills the company columns on both the bill and bomm_bill staging tables,
 * while stage_buyer_header and stage_supplier_header fill the party block. stage_consignee_header
 * fills the ship-to block, and stage_sku_details fills the style columns. Each test clears
 * staging, inserts rows through ensure_private_staging, often preset or marked 'stale', then runs
 * one stager and reads the columns back with staged. Missing companies or parties must be
 * announced through the dialogs double: expect_message is registered before the call and verify is
 * checked after it.
 */
#include "core/data/db.h"
#include "shared_store/stagers.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/insert_record.h"
#include "support/row_texts.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

// The header stagers: the company, party and ship-to blocks and the style
// details stamped on this connection's staging rows.

namespace {

using test_rows::insert_record;
using test_rows::Values;

// One staging row of a document line; `extra` presets other columns.
void stage_row(const QString& track_code, const Values& extra = {})
{
    Values values = {{"tran_no", 7}, {"track_code", track_code}};
    values.insert(values.end(), extra.begin(), extra.end());
    // Rows go to this connection's bill staging table with tran_no 7 and the given job card. Extra
    // columns are appended after these two.
    insert_record(ensure_private_staging("bill"), values);
}

void stage_bom_row(const QString& item)
{
    insert_record(ensure_private_staging("bomm_bill"), {{"track_code", "JC-1"}, {"item", item}});
}

// Twelve columns, in the same order as company_block_of returns their expected values.
const QStringList company_columns = {"comp_name", "comp_add1",  "comp_add2",  "comp_add3",
                                     "comp_city", "comp_state", "comp_st_code", "comp_gstin",
                                     "comp_pan",  "comp_cin",   "comp_tel",   "comp_email"};

// Fills every company column the company block reads, with active and priority set to 1. Returns
// the new id.
int insert_full_company(const QString& code, const QString& name)
{
    return insert_record("company", {{"code", code},
                                     {"name", name},
                                     {"address1", "14 Avinashi Road"},
                                     {"address2", "Gandhi Nagar"},
                                     {"address3", "Near Railway Gate"},
                                     {"city", "Tiruppur"},
                                     {"state", "Tamil Nadu"},
                                     {"st_code", "33"},
                                     {"tin", "33AAKCK1234E1Z9"},
                                     {"phone", "0421 2471100"},
                                     {"email", "accounts@kelmora.in"},
                                     {"cin", "U18101TZ2004PTC011234"},
                                     {"active", 1},
                                     {"priority", 1}});
}

// The block expected after stamping a company made by insert_full_company. comp_pan is expected
// empty, and the test with a stale PAN shows it is overwritten rather than kept.
QStringList company_block_of(const QString& name)
{
    return {name,       "14 Avinashi Road", "Gandhi Nagar",          "Near Railway Gate",
            "Tiruppur", "Tamil Nadu",       "33",                    "33AAKCK1234E1Z9",
            "",         "U18101TZ2004PTC011234", "0421 2471100",     "accounts@kelmora.in"};
}

} // namespace

class Stagers : public ErpTest {};

// ---------------------------------------------------------------- company block

TEST_F(Stagers, CompanyCodeMatchesWhateverItsCaseAndBlanks)
{
    struct Case {
        const char* stored;
        const char* passed;
    };
    for (const Case c : {Case{"KEL01", "kel01 "}, Case{" kel01 ", "KEL01"}, Case{"Kel01", "  kEL01"}}) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.passed);
        clean_database();
        // A second company is stored first so that only the code, not row order, can select the
        // block.
        insert_full_company("OTHER", "Other Mills");
        insert_full_company(c.stored, "Kelmora Knits");
        clear_staging();
        // A stale PAN on the row shows that comp_pan is written empty.
        stage_row("JC-1", {{"comp_pan", "AAKCK1234E"}});
        stage_row("JC-2", {{"comp_pan", "AAKCK1234E"}});

        stage_company_header(c.passed);

        const auto rows = staged(company_columns);
        ASSERT_EQ(rows.size(), 2u);
        for (const QStringList& r : rows)
            EXPECT_EQ(r, company_block_of("Kelmora Knits"));
    }
}

// The company stamp also reaches bomm_bill rows staged earlier. A later print for another company
// restamps them without adding or removing any of them.
TEST_F(Stagers, CompanyBlockRestampsABillOfMaterialStagedEarlier)
{
    insert_full_company("KEL01", "Kelmora Knits");
    insert_full_company("ZEN02", "Zenith Apparels");
    clear_staging("bomm_bill");
    stage_bom_row("Single Jersey");
    stage_bom_row("Rib");
    stage_company_header("KEL01");
    ASSERT_EQ(staged({"comp_name"}, "bomm_bill"), (std::vector<QStringList>{{"Kelmora Knits"}, {"Kelmora Knits"}}));

    // A later print of some other document stamps its company on the bill of
    // material rows as well, and leaves the rows themselves alone.
    clear_staging();
    stage_row("JC-9");
    stage_company_header("ZEN02");

    const auto bom = staged(QStringList{"item"} + company_columns, "bomm_bill");
    ASSERT_EQ(bom.size(), 2u);
    EXPECT_EQ(bom[0], QStringList{"Single Jersey"} + company_block_of("Zenith Apparels"));
    EXPECT_EQ(bom[1], QStringList{"Rib"} + company_block_of("Zenith Apparels"));
    EXPECT_EQ(staged({"comp_name"}), (std::vector<QStringList>{{"Zenith Apparels"}}));
}

TEST_F(Stagers, CompanyColumnsThatAreNullStampEmptyText)
{
    // Company rows are set up outside the program and may hold NULLs.
    struct RestoreCompany {
        // Runs even when an ASSERT ends the test early, so the company table gets back its NOT
        // NULL schema.
        ~RestoreCompany()
        {
            db_exec("DELETE FROM company");
            db_exec("ALTER TABLE company MODIFY phone VARCHAR(100) NOT NULL DEFAULT '',"
                    " MODIFY address3 VARCHAR(100) NOT NULL DEFAULT ''");
        }
    } restore;
    db_exec("ALTER TABLE company MODIFY phone VARCHAR(100) NULL DEFAULT NULL,"
            " MODIFY address3 VARCHAR(100) NULL DEFAULT NULL");
    insert_record("company", {{"code", "KEL01"}, {"name", "Kelmora Knits"}, {"city", "Tiruppur"}});
    // Confirms that both columns really hold NULL before the stager reads them.
    ASSERT_EQ(count_rows("company", "phone IS NULL AND address3 IS NULL"), 1);
    clear_staging();
    stage_row("JC-1", {{"comp_tel", "old phone"}});

    stage_company_header("KEL01");

    EXPECT_EQ(staged({"comp_name", "comp_add3", "comp_tel", "comp_city"}),
              (std::vector<QStringList>{{"Kelmora Knits", "", "", "Tiruppur"}}));
}

// KEL0 is a prefix of a stored code and must not match. The bill row stays empty and the bomm_bill
// row keeps its earlier stamp, with one message.
TEST_F(Stagers, MissingCompanyIsReportedAndChangesNothing)
{
    insert_full_company("KEL01", "Kelmora Knits");
    clear_staging("bomm_bill");
    stage_bom_row("Rib");
    stage_company_header("KEL01");
    clear_staging();
    stage_row("JC-1");

    dialogs.expect_message("Company Not Defined", "Please Contact Service Provider", Icon::Error);
    stage_company_header("KEL0");
    dialogs.verify();

    EXPECT_EQ(staged(company_columns), (std::vector<QStringList>{QStringList(12, "")}));
    EXPECT_EQ(staged(company_columns, "bomm_bill"),
              (std::vector<QStringList>{company_block_of("Kelmora Knits")}));
    ASSERT_EQ(dialogs.seen().size(), 1u);
}

// ---------------------------------------------------------------- party blocks

namespace {

const QStringList party_columns = {"code", "name",    "add1",   "add2",  "add3",
                                   "city", "pin",     "state",  "st_code", "tel",
                                   "mobile", "email", "gstin",  "pan",   "cin"};

// The ship-to block. The expected values show detail_3 and detail_4 copied as they stand and
// vendor_code taken from the party's detail_5.
const QStringList consignee_columns = {"code",      "desp_pname", "desp_add1",    "desp_add2",
                                       "desp_add3", "desp_city",  "desp_pin",     "desp_state",
                                       "desp_st_code", "detail_3", "detail_4",    "desp_gstin",
                                       "vendor_code"};

// A party with every one of its columns filled, each value different.
Values full_party(const QString& name, int type = 0)
{
    return {{"code", "d"},
            {"name", name},
            {"add1", "12 Mill Road"},
            {"add2", "Phase II"},
            {"add3", "Near Bus Stand"},
            {"city", "Tiruppur"},
            {"pin", "641601"},
            {"state", "Tamil Nadu"},
            {"st_code", "33"},
            {"tel", "0421 223344"},
            {"mobile", "9840012345"},
            {"email", "orders@party.in"},
            {"cont_pers", "Mr Raman"},
            {"whatsapp", "9840054321"},
            {"detail_1", "Other one"},
            {"detail_2", "Other two"},
            {"detail_3", "DC-07"},
            {"detail_4", "Chennai Central DC"},
            {"detail_5", "VEND-4471"},
            {"detail_6", "JC"},
            {"pan", "AAACP1234F"},
            {"gstin", "33AAACP1234F1Z5"},
            {"cin", "U18101TZ2001PTC009876"},
            {"type", type},
            {"loc_name", "CHN"}};
}

// Replaces the value of each listed column that exists in values and ignores the others, returning
// the changed copy.
Values with(Values values, const Values& changes)
{
    for (const auto& [column, value] : changes)
        for (auto& v : values)
            if (v.first == column)
                v.second = value;
    return values;
}

// Marks every block column of the staging rows, so a column a step must
// write empty shows whether it did.
void mark_block(const QStringList& columns)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << c + " = 'stale'";
    db_exec("UPDATE " + ensure_private_staging("bill") + " SET " + sets.join(", "));
}

} // namespace

// The buyer block gets pin and cin but no telephone. The supplier block gets the telephone but
// neither pin nor cin. Mobile, email and pan stay empty in both, and the preset desp_pname is
// untouched.
TEST_F(Stagers, BuyerShowsPinAndSupplierShowsTelephone)
{
    const int buyer_id = insert_record("buyer", full_party("Kovai Retail"));
    const int supplier_id = insert_record("supplier", full_party("Sri Fabrics"));
    struct Case {
        const char* step;
        void (*stage)(int);
        int id;
        QStringList expected;
    };
    const Case cases[] = {
        {"buyer", stage_buyer_header, buyer_id,
         {" dd", "Kovai Retail", "12 Mill Road", "Phase II", "Near Bus Stand", "Tiruppur", "641601",
          "Tamil Nadu", "33", "", "", "", "33AAACP1234F1Z5", "", "U18101TZ2001PTC009876"}},
        {"supplier", stage_supplier_header, supplier_id,
         {" dd", "Sri Fabrics", "12 Mill Road", "Phase II", "Near Bus Stand", "Tiruppur", "",
          "Tamil Nadu", "33", "0421 223344", "", "", "33AAACP1234F1Z5", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        clear_staging();
        stage_row("JC-1", {{"desp_pname", "Ship To"}});
        stage_row("JC-2", {{"desp_pname", "Ship To"}});
        mark_block(party_columns);

        c.stage(c.id);

        const auto rows = staged(party_columns + QStringList{"desp_pname", "track_code"});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], c.expected + QStringList({"Ship To", "JC-1"}));
        EXPECT_EQ(rows[1], c.expected + QStringList({"Ship To", "JC-2"}));
    }
}

TEST_F(Stagers, DespatchLocationFillsTheShipToBlockAndLeavesThePartyBlock)
{
    const int main_buyer = insert_record("buyer", full_party("Kovai Retail"));
    const int location_id = insert_record(
        "buyer", with(full_party("Kovai Retail Chennai", main_buyer), {{"add1", "Plot 9, SIDCO Estate"},
                                                                       {"add2", "Ambattur"},
                                                                       {"add3", "Chennai"},
                                                                       {"city", "Chennai"},
                                                                       {"pin", "600098"}}));

    clear_staging();
    stage_row("JC-1");
    stage_buyer_header(main_buyer);
    // Marked after the buyer step, so only a full write by the consignee step can clear every
    // ship-to column.
    mark_block(consignee_columns);

    stage_consignee_header(location_id);

    const auto rows = staged(consignee_columns + QStringList{"name", "add1", "pin"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{" dd", "Kovai Retail Chennai", "Plot 9, SIDCO Estate", "Ambattur",
                                    "Chennai", "Chennai", "600098", "Tamil Nadu", "33", "DC-07",
                                    "Chennai Central DC", "33AAACP1234F1Z5", "VEND-4471",
                                    // the document's party block stays the main buyer's
                                    "Kovai Retail", "12 Mill Road", "641601"}));
}

// The value is 168 characters long and must reach both gstin and desp_gstin uncut.
TEST_F(Stagers, LongGstNumbersArriveWhole)
{
    // The party screens put no limit on the GST number.
    const QString gstin = "33AAACP1234F1Z5 / " + QString(150, 'X');
    const int id = insert_record("buyer", with(full_party("Kovai Retail"), {{"gstin", gstin}}));
    clear_staging();
    stage_row("JC-1");

    stage_buyer_header(id);
    stage_consignee_header(id);

    EXPECT_EQ(staged({"gstin", "desp_gstin"}), (std::vector<QStringList>{{gstin, gstin}}));
}

// The supplier's id 1 exists only among suppliers, so finding nothing with it proves the buyer and
// consignee steps read the buyer table. Each of the six cases raises exactly one message and
// leaves the block empty.
TEST_F(Stagers, MissingPartyIsReportedOnceAndTheBlockKeepsItsDefaults)
{
    // A supplier with id 1 and no buyer: the buyer steps must not read suppliers.
    const int supplier_id = insert_record("supplier", full_party("Sri Fabrics"));
    ASSERT_EQ(count_rows("buyer"), 0);
    struct Case {
        const char* step;
        void (*stage)(int);
        int id;
        QStringList columns;
    };
    const Case cases[] = {
        {"buyer, no such id", stage_buyer_header, supplier_id, party_columns},
        {"consignee, no such id", stage_consignee_header, supplier_id, consignee_columns},
        {"supplier, id 0", stage_supplier_header, 0, party_columns},
        {"supplier, no such id", stage_supplier_header, supplier_id + 1, party_columns},
        {"buyer, id 0", stage_buyer_header, 0, party_columns},
        {"consignee, id 0", stage_consignee_header, 0, consignee_columns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        clear_staging();
        stage_row("JC-1");
        stage_row("JC-2");

        dialogs.expect_message("Ledger Not Defined", "Please Contact Service Provider", Icon::Error);
        c.stage(c.id);
        dialogs.verify();

        const QStringList defaults(c.columns.size(), "");
        EXPECT_EQ(staged(c.columns), (std::vector<QStringList>{defaults, defaults}));
    }
    EXPECT_EQ(dialogs.seen().size(), std::size(cases));
}

// ---------------------------------------------------------------- style details

TEST_F(Stagers, StyleDetailsReachOnlyRowsWhoseJobCardIsAStyle)
{
    insert_record("sku", {{"name", "ST-100"},
                          {"track_code", "JC-100"},
                          {"detail", "Mens Polo T-Shirt"},
                          {"hsncode", "6105"},
                          {"eancode", "8901234567890"},
                          {"pcode", "KR-POLO-01"}});
    // A style saved with a blank job card is no style of lines without one.
    insert_record("sku", {{"name", "ST-000"},
                          {"track_code", "  "},
                          {"detail", "Sample Style"},
                          {"hsncode", "9999"},
                          {"eancode", "0000000000000"},
                          {"pcode", "NONE"}});
    const QStringList columns = {"track_code", "description", "hsn", "eancode", "pcode"};
    const Values kept = {{"description", "kept"}, {"hsn", "kept"}, {"eancode", "kept"}, {"pcode", "kept"}};
    struct Case {
        bool with_product_code;
        const char* pcode;
    };
    // Without the product-code flag pcode keeps its preset value; with it, pcode takes the style's
    // value.
    for (const Case c : {Case{false, "kept"}, Case{true, "KR-POLO-01"}}) {
        SCOPED_TRACE(c.with_product_code ? "with product code" : "without product code");
        clear_staging();
        stage_row("JC-100", kept);
        stage_row("JC-404", kept);
        stage_row("", kept);

        stage_sku_details(c.with_product_code);

        // Rows whose job card matches no style keep every preset value.
        EXPECT_EQ(staged(columns),
                  (std::vector<QStringList>{{"JC-100", "Mens Polo T-Shirt", "6105", "8901234567890", c.pcode},
                                            {"JC-404", "kept", "kept", "kept", "kept"},
                                            {"", "kept", "kept", "kept", "kept"}}));
    }
}

// ---------------------------------------------------------------- workstations

TEST_F(Stagers, TwoWorkstationsStampOnlyTheirOwnRows)
{
    insert_full_company("KEL01", "Kelmora Knits");
    insert_full_company("ZEN02", "Zenith Apparels");
    const int ours = insert_record("supplier", full_party("Sri Fabrics"));
    const int theirs = insert_record("buyer", full_party("Kovai Retail"));
    insert_record("sku", {{"track_code", "JC-100"}, {"detail", "Mens Polo"}, {"hsncode", "6105"}});

    clear_staging();
    clear_staging("bomm_bill");
    stage_row("JC-100");
    stage_bom_row("Rib");

    QSqlDatabase other = open_workstation("stagers_other");
    const QSqlDatabase own = g_connection;
    // The other workstation stages two rows and a bomm_bill row, then stamps its company, buyer
    // and ship-to blocks on its own connection.
    g_connection = other;
    clear_staging();
    clear_staging("bomm_bill");
    stage_row("JC-100");
    stage_row("JC-100");
    stage_bom_row("Single Jersey");
    stage_company_header("ZEN02");
    stage_buyer_header(theirs);
    stage_consignee_header(theirs);
    g_connection = own;

    // Our rows saw nothing of the other print.
    EXPECT_EQ(staged({"comp_name", "name", "desp_pname", "description"}),
              (std::vector<QStringList>{{"", "", "", ""}}));
    EXPECT_EQ(staged({"item", "comp_name"}, "bomm_bill"), (std::vector<QStringList>{{"Rib", ""}}));

    stage_company_header("KEL01");
    stage_supplier_header(ours);
    stage_sku_details(false);
    EXPECT_EQ(staged({"comp_name", "name", "desp_pname", "description"}),
              (std::vector<QStringList>{{"Kelmora Knits", "Sri Fabrics", "", "Mens Polo"}}));
    EXPECT_EQ(staged({"item", "comp_name"}, "bomm_bill"),
              (std::vector<QStringList>{{"Rib", "Kelmora Knits"}}));

    // ... and theirs nothing of ours.
    g_connection = other;
    // Their two rows show the buyer as both party and ship-to. description stays empty because
    // their connection ran no style step.
    EXPECT_EQ(staged({"comp_name", "name", "desp_pname", "description"}),
              (std::vector<QStringList>(2, {"Zenith Apparels", "Kovai Retail", "Kovai Retail", ""})));
    EXPECT_EQ(staged({"item", "comp_name"}, "bomm_bill"),
              (std::vector<QStringList>{{"Single Jersey", "Zenith Apparels"}}));
    g_connection = own;

    other.close();
    // The last handle is dropped before removeDatabase, so the named connection is no longer in
    // use when it is removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("stagers_other");
}
