// The order and challan store without its screen: the lists a line is chosen
// from, the job card's pieces, the documents and earlier lines read back, and
// the fabric units the print refreshes.

#include "order_fixture.h"
#include "procurement/fabric_order_store.h"
#include "support/row_texts.h"
#include "shared_store/master_lists.h"

using namespace order_test;

namespace {

// Each test starts from the base fixture's own setup and only then loads the master rows; the
// lists, bills and job cards every test below expects come from those rows, not from the test
// itself.
struct FabricOrderStore : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_masters();
    }
};

} // namespace

TEST_F(FabricOrderStore, ProcessesAreListedByTheirIds)
{
    // The order is by id, not by name: alphabetically "Pigment Printing" would come first, but
    // here it comes last.
    EXPECT_EQ(texts(process_types(), "name"),
              (QStringList{"Reactive Dyeing", "Rotary Printing", "Pigment Printing"}));
}

// With false the call lists fabrics and with true the trims; each row carries its name and its
// unit.
TEST_F(FabricOrderStore, MasterItemsAreTrimmedNamedAndSortedWithTheirUnits)
{
    // The padded name comes back trimmed as "Alpaca" and, sorted by name, lands ahead of the three
    // loaded fabrics.
    insert_named("fabric", "  Alpaca  ", "MTR");
    insert_named("fabric", "", "MTR");  // no name: never listed
    const Rows fabrics = order_master_items(false);
    EXPECT_EQ(texts(fabrics, "name"), (QStringList{"Alpaca", "Cotton Twill", "Denim 12oz", "Rib 1x1"}));
    // Units stay paired with their names row by row after the sort, so Alpaca keeps the MTR it was
    // inserted with.
    EXPECT_EQ(texts(fabrics, "unit"), (QStringList{"MTR", "MTR", "YDS", "KGS"}));
    EXPECT_EQ(texts(order_master_items(true), "name"), (QStringList{"Button 4 Hole", "Zip 7in"}));
}

TEST_F(FabricOrderStore, BomItemsOfAJobCardByKind)
{
    struct Case {
        const char* job_card;
        bool trims;
        QStringList names;
        QStringList consumptions;
        QStringList units;
    };
    for (const Case& c : {
             // The job card is matched whatever its case and surrounding spaces, so " jc1 " finds
             // JC1's trims. Fabric rows follow grey_id and trim rows their order of entry. JC2 has
             // no bill at all, and JC3 has fabric but no trims, so both give empty lists.
             Case{"JC1", false, {"Denim 12oz", "Cotton Twill"}, {"0.5", "1.25"}, {"YDS", "MTR"}},  // by grey_id
             Case{" jc1 ", true, {"Button 4 Hole", "Zip 7in"}, {"5", "1"}, {"PCS", "NOS"}},          // by entry
             Case{"JC2", false, {}, {}, {}},
             Case{"JC3", true, {}, {}, {}},
         }) {
        SCOPED_TRACE(c.job_card);
        const Rows rows = order_bom_items(c.job_card, c.trims);
        EXPECT_EQ(texts(rows, "name"), c.names);
        QStringList consumptions;
        for (const Row& r : rows)
            consumptions << r.decimal("consumption").text();
        EXPECT_EQ(consumptions, c.consumptions);
        EXPECT_EQ(texts(rows, "uom"), c.units);
    }
}

TEST_F(FabricOrderStore, PiecesOfAJobCardAddEveryOrderLine)
{
    // 480 is the sum of the pieces on every buyer order line of JC1. Case and spaces in the job
    // card are ignored the same way as for the bill.
    EXPECT_EQ(order_job_card_pieces("JC1").text(), "480");
    EXPECT_EQ(order_job_card_pieces(" jc1").text(), "480");
    // A job card with no order lines gives zero rather than a missing value.
    EXPECT_TRUE(order_job_card_pieces("JC2").is_zero());
}

TEST_F(FabricOrderStore, DocumentReadBackByNumber)
{
    db_exec("INSERT INTO grey_po_master (tran_no, tran_date, party, party_id, user_time) "
            "VALUES (4, '01/04/2026', 'Sri Ganesh Textiles', 1, 'Bulk')");
    db_exec("INSERT INTO grey_po_det (tran_no, sku, item, tot_qty, rate) VALUES (4, 'JC1', 'Denim 12oz', 10, 2.5), "
            "(4, 'JC1', 'Cotton Twill', 20, 3), (5, 'JC3', 'Rib 1x1', 1, 1)");
    const auto header = order_header("grey_po_master", 4);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text("party"), "Sri Ganesh Textiles");
    EXPECT_EQ(header->text("user_time"), "Bulk");
    // Document 5 has a line but no header row, so no header is returned for it.
    EXPECT_FALSE(order_header("grey_po_master", 5));
    EXPECT_EQ(texts(order_lines("grey_po_det", 4), "item"), (QStringList{"Denim 12oz", "Cotton Twill"}));
    // Lines are found by number alone: document 5 counts even though it has no header, while
    // number 4 has no row in the trims table.
    EXPECT_TRUE(order_has_lines("grey_po_det", 5));
    EXPECT_FALSE(order_has_lines("grey_po_det", 6));
    EXPECT_FALSE(order_has_lines("trim_po_det", 4));
}

TEST_F(FabricOrderStore, PreviousLinesOfAJobCardAcrossDocumentsOfTheKind)
{
    db_exec("INSERT INTO trim_po_master (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'A'), "
            "(2, '02/04/2026', 'B')");
    db_exec("INSERT INTO trim_po_det (tran_no, track_code, item, tot_qty) VALUES (2, 'JC1', 'Zip 7in', 5), "
            "(1, 'jc1', 'Button 4 Hole', 9), (1, 'JC3', 'Zip 7in', 1), (9, 'JC1', 'No header', 1)");
    // Lines are read from the kind's detail table and joined to its headers. The 'jc1' line
    // matches regardless of case, the line of document 9 has no header and drops out, and rows
    // come in document order, with the party taken from each header.
    const Rows rows = previous_order_lines("trim_po_master", "JC1");
    EXPECT_EQ(texts(rows, "item"), (QStringList{"Button 4 Hole", "Zip 7in"}));
    EXPECT_EQ(texts(rows, "party"), (QStringList{"A", "B"}));
    // No fabric order line names JC1, so the fabric kind gives nothing.
    EXPECT_TRUE(previous_order_lines("grey_po_master", "JC1").empty());
}

TEST_F(FabricOrderStore, FabricUnitsOfTheDocumentsItemsAreRefreshed)
{
    db_exec("UPDATE fabric SET unit = 'KGS', width = '60' WHERE name = 'Denim 12oz'");
    db_exec("INSERT INTO grey_po_det (tran_no, item) VALUES (3, ' denim 12OZ ')");
    // The line's ' denim 12OZ ' matches the fabric 'Denim 12oz' whatever its case and spaces. The
    // bill row for that fabric takes the fabric's unit and width, and one row is counted.
    EXPECT_EQ(refresh_bom_fabric_units("grey_po_det", 3), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(uom, '/', width) FROM bomm WHERE grey = 'Denim 12oz'"), "KGS/60");
    // Cotton Twill is on no line of the document: its bill keeps its unit.
    db_exec("UPDATE fabric SET unit = 'YDS' WHERE name = 'Cotton Twill'");
    // Denim's bill row already holds KGS/60 and Cotton Twill is on no line, so nothing changes and
    // the count is 0.
    EXPECT_EQ(refresh_bom_fabric_units("grey_po_det", 3), 0);
    EXPECT_EQ(first_text("SELECT uom FROM bomm WHERE grey = 'Cotton Twill'"), "MTR");
}
