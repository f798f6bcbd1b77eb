// The order of a job card as every later document finds it: the first order
// line (lowest id) of the job card, compared trimmed and upper-cased, with its header.

#include "order_fixture.h"

#include "core/data/first_order_line.h"

using namespace order_test;

namespace {
struct FirstOrderLine : ErpTest {};
}

TEST_F(FirstOrderLine, LowestLineOfTheJobCardWithItsHeader)
{
    const int buyer = insert_buyer("Alpha Stores");
    insert_order(3, "Alpha Stores", buyer, "PO-3", "11/05/2026");
    insert_order(2, "Alpha Stores", buyer, "PO-2", "10/05/2026");
    insert_order_line(3, "ST-9", "JC-OTHER", {9, 9});
    insert_order_line(3, "ST-0", "", {4});  // a line without a job card belongs to none
    const int first = insert_order_line(3, "ST-1", "JC-7", {1, 2, 3, 4, 5, 6, 7, 8}, 2.5, "Navy");
    insert_order_line(2, "ST-1", " jc-7 ", {100});  // a later line, though of an earlier order
    insert_order_line(99, "ST-1", "JC-7", {50});   // no header: never the order

    for (const QString& asked : {"JC-7", " jc-7", "Jc-7  "}) {
        SCOPED_TRACE(asked.toStdString());
        const auto line = first_order_line(asked);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->integer("id"), first);
        EXPECT_EQ(line->text("sku"), "ST-1");
        EXPECT_EQ(line->text("color"), "Navy");
        QStringList sizes;
        for (int pos = 4; pos <= 11; ++pos)
            sizes << QString::number(line->number(pos));
        EXPECT_EQ(sizes, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"})) << "sizes at positions 4 to 11";
        EXPECT_EQ(line->number("tot_pc"), 36);
        EXPECT_EQ(line->number("rate"), 2.5);
        EXPECT_EQ(line->text("party"), "Alpha Stores");
        EXPECT_EQ(line->integer("party_id"), buyer);
        EXPECT_EQ(line->text("party_no"), "PO-3") << "the header's PO number";
        EXPECT_EQ(line->text("party_date"), "11/05/2026");
    }
    EXPECT_FALSE(first_order_line("JC-8").has_value());
    EXPECT_FALSE(first_order_line("").has_value());

    db_exec("DELETE FROM po_det WHERE id = ?", {first});
    EXPECT_EQ(first_order_line("JC-7")->text("party_no"), "PO-2");
}
