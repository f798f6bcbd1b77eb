// The statements of the set-up screen and the maintenance routines, driven
// without a window: the invoice prefix, the typed statement, the item ids.

#include "admin/maintenance_store.h"
#include "admin/setup_store.h"
#include "core/data/db.h"
#include "support/harness.h"

namespace {

// An empty fixture: every test uses ErpTest's helpers, such as insert_company, db_exec and
// count_rows, as they stand.
class AdminStore : public ErpTest {};

} // namespace

TEST_F(AdminStore, InvoicePrefixIsTheFirstCompanysAndIsWrittenToEveryCompany)
{
    // With no company row, the prefix reads back as an empty string rather than failing.
    EXPECT_EQ(stored_invoice_prefix(), "") << "no company yet";
    insert_company("AAA", "First Mills", 1);
    insert_company("BBB", "Second Mills", 2);
    db_exec("UPDATE company SET ser_Tax_no = 'KG/' WHERE code = 'AAA'");
    db_exec("UPDATE company SET ser_Tax_no = 'XX/' WHERE code = 'BBB'");
    // The two companies hold different prefixes, so the value read is whatever the first row of
    // company returns, not a mix of both.
    EXPECT_EQ(stored_invoice_prefix(), first_text("SELECT ser_Tax_no FROM company"));

    // The stamp is taken once, before the first write, and the same variable is passed to all
    // three calls below.
    RowStamp companies = company_rows_stamp();
    store_invoice_prefix({{"ser_Tax_no", "SR/25-26/"}}, companies);
    // One call writes the same prefix into both rows, replacing BBB's 'XX/' as well as AAA's
    // 'KG/'.
    EXPECT_EQ(count_rows("company", "ser_Tax_no = 'SR/25-26/'"), 2);
    EXPECT_EQ(stored_invoice_prefix(), "SR/25-26/");

    // The rows as written are what the next Update compares with; a change
    // made elsewhere since refuses it, nothing stored.
    store_invoice_prefix({{"ser_Tax_no", "SR/26-27/"}}, companies);
    EXPECT_EQ(stored_invoice_prefix(), "SR/26-27/");
    db_exec("UPDATE company SET ser_Tax_no = 'KG/' WHERE code = 'BBB'");
    // BBB changed after the last successful store, so the stamp no longer matches and the call
    // throws RecordChanged.
    EXPECT_THROW(store_invoice_prefix({{"ser_Tax_no", "SR/27-28/"}}, companies), RecordChanged);
    // Zero rows with the new prefix shows that AAA, which nobody touched, was not written either.
    EXPECT_EQ(count_rows("company", "ser_Tax_no = 'SR/27-28/'"), 0);
}

TEST_F(AdminStore, TypedStatementRunsOnceAndOnlyOne)
{
    insert_company("AAA", "First Mills", 1);
    run_typed_statement("UPDATE company SET name = 'Renamed' WHERE code = 'AAA'");
    EXPECT_EQ(first_text("SELECT name FROM company WHERE code = 'AAA'"), "Renamed");
    // Two statements joined by a semicolon are refused as a whole with DbError.
    EXPECT_THROW(run_typed_statement("UPDATE company SET name = 'Twice'; DROP TABLE sku"), DbError);
    // The name is still 'Renamed', so the first half, which sets it to 'Twice', did not run
    // either.
    EXPECT_EQ(first_text("SELECT name FROM company WHERE code = 'AAA'"), "Renamed");
}

TEST_F(AdminStore, ItemIdsFollowTheMasterOfTheLineTable)
{
    // Twelve line tables are filled, with grey_po_det first.
    EXPECT_EQ(item_id_tables().size(), 12);
    EXPECT_EQ(item_id_tables().first(), "grey_po_det");
    const int cotton = static_cast<int>(db_insert("INSERT INTO fabric (name) VALUES ('COTTON')"));
    const int button = static_cast<int>(db_insert("INSERT INTO `trim` (name) VALUES ('BUTTON')"));
    // The stored names differ from their masters in case and surrounding spaces, for example '
    // cotton' against 'COTTON', and still match.
    const int fabric_line = static_cast<int>(db_insert("INSERT INTO grey_rec_det (tran_no, item) VALUES (1, ' cotton')"));
    const int trim_line = static_cast<int>(db_insert("INSERT INTO trim_iss_det (tran_no, item) VALUES (1, 'Button ')"));
    const int other = static_cast<int>(db_insert("INSERT INTO dye_po_det (tran_no, item, item_id) VALUES (1, 'BUTTON', 5)"));
    fill_item_ids();
    EXPECT_EQ(db_value("SELECT item_id FROM grey_rec_det WHERE id = ?", {fabric_line}).toInt(), cotton);
    EXPECT_EQ(db_value("SELECT item_id FROM trim_iss_det WHERE id = ?", {trim_line}).toInt(), button);
    // dye_po_det looks its names up in fabric only, so 'BUTTON', which is a trim, finds nothing
    // and the existing id 5 stays.
    EXPECT_EQ(db_value("SELECT item_id FROM dye_po_det WHERE id = ?", {other}).toInt(), 5) << "no fabric of that name";
}

TEST_F(AdminStore, ReindexingLinksBillOfMaterialLinesToTheirMasters)
{
    const int fabric = static_cast<int>(db_insert("INSERT INTO fabric (name, unit, ocp) VALUES ('POPLIN', 'MTR', 1)"));
    // The grey name carries spaces and lower case, and the trim name is empty.
    const int line = static_cast<int>(db_insert("INSERT INTO bomm (grey, `trim`) VALUES (' poplin ', '')"));
    relink_bom_and_opening_ids();
    const auto row = db_first("SELECT grey_id, uom, ocp FROM bomm WHERE id = ?", {line});
    ASSERT_TRUE(row);
    // The line takes the fabric's id, the fabric's unit as uom, and its ocp flag.
    EXPECT_EQ(row->integer("grey_id"), fabric);
    EXPECT_EQ(row->text("uom"), "MTR");
    EXPECT_EQ(row->integer("ocp"), 1);
}
