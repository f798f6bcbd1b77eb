// The cutting issue sheet's store without its screen: what a job card's
// orders, size plan, bill of material and style picture hold.

#include "order_fixture.h"
#include "orders/cutting_sheet_store.h"
#include "support/row_texts.h"

using namespace order_test;

namespace {

//   JC1: orders 7 (PO-77, a Red and a Blue line) and 8 (no header), a size
//        plan of kinds 2 and 0, three bill lines (one for costing only), a picture.
//   JC2: a style without an order.
struct CuttingSheetStore : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_style("ST-1", "JC1", "Alpha Stores");
        insert_style("ST-2", "JC2", "Alpha Stores");
        db_exec("UPDATE sku SET path1 = ' jc1.png ' WHERE track_code = 'JC1'");
        insert_order(7, "Alpha Stores", 3, "PO-77", "01/04/2026");
        insert_order_line(7, "ST-1", "JC1", {10, 20}, 10, "Red");
        insert_order_line(7, "ST-1", "jc1 ", {1, 1}, 10, "Blue");
        insert_order_line(8, "ST-1", "JC1", {2}, 10, "Red");
        db_exec("INSERT INTO bomm_det (track_code, bomm_seq, xs, tot) VALUES ('JC1', 2, 4, 4), ('JC1', 0, 1, 1), "
                "('JC2', 0, 9, 9)");
        db_exec("INSERT INTO bomm (track_code, grey, grey_qty, `trim`, trim_qty, uom, ocp) VALUES "
                "('JC1', 'Cotton Twill', 1.25, '', 0, 'MTR', 0), ('JC1', 'Overhead', 9, '', 0, 'MTR', 1), "
                "('jc1', '', 0, 'Button', 4, 'PCS', 0)");
    }
};

} // namespace

TEST_F(CuttingSheetStore, OrdersOfTheJobCard)
{
    EXPECT_EQ(texts(sheet_orders("JC1"), "tran_no"), QStringList{"7"});  // order 8 has no header
    const Rows lines = sheet_order_lines("JC1");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(texts(lines, "po"), (QStringList{"PO-77", "PO-77", ""}));
    EXPECT_EQ(texts(lines, "color"), (QStringList{"Red", "Blue", "Red"}));
    EXPECT_EQ(lines[0].decimal("s").text(), "20");
}

TEST_F(CuttingSheetStore, SizePlanBillOfMaterialAndPicture)
{
    EXPECT_EQ(texts(sheet_size_plan("JC1"), "bomm_seq"), (QStringList{"0", "2"}));
    EXPECT_EQ(texts(sheet_bom_lines("JC1"), "grey"), (QStringList{"Cotton Twill", ""}));  // not the costing line
    EXPECT_EQ(texts(sheet_bom_lines("JC1"), "trim"), (QStringList{"", "Button"}));
    EXPECT_TRUE(sheet_bom_lines("JC2").empty());
    EXPECT_EQ(sheet_picture_name("JC1"), "jc1.png");
    EXPECT_EQ(sheet_picture_name("JC2"), "");
    EXPECT_EQ(sheet_picture_name("JC9"), "");
}
