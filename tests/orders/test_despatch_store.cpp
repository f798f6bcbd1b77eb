// The distribution sheet's store without its screen: the job card's buyer
// orders, the buyer's despatch locations, the despatch lines, the
// balance, and a despatch line stored or refused by its order.

#include "order_fixture.h"
#include "orders/despatch_store.h"
#include "support/row_texts.h"

using namespace order_test;

namespace {

// Turns each Decimal into its text so a whole list of balances can be compared with one
// QStringList.
QStringList figures(const QList<Decimal>& values)
{
    QStringList out;
    for (const Decimal& d : values)
        out << d.text();
    return out;
}

// Sizes not given come out as 0, because QList::value returns a default for an index past the end;
// {4, 20} gives 4 XS, 20 S and 0 for the rest.
SizePieces pieces(const QList<int>& sizes)
{
    SizePieces p;
    for (int k = 0; k < SIZE_COUNT; ++k)
        p[size_t(k)] = Decimal::from_stored(QString::number(sizes.value(k)));
    return p;
}

// Builds the despatch row with tot_pc as the sum of the sizes; {4, 20} gives tot_pc 24.
Columns despatch_columns(const QList<int>& sizes, const QString& date = "10/04/2026")
{
    Columns line = {{"desp_date", date}, {"party", "Alpha Stores"}, {"loc_name", "MUM"}, {"party_id", 2}};
    int total = 0;
    for (int k = 0; k < SIZE_COUNT; ++k) {
        line.push_back({size_columns()[k], sizes.value(k)});
        total += sizes.value(k);
    }
    line.push_back({"tot_pc", total});
    return line;
}

// JC1 on two orders of Alpha Stores: PO-1 (10 XS, 20 S) and PO-2 (5 XS).
struct DespatchStore : ErpTest {
    // The two DCs hang under Alpha Stores. Zeta's PNQ belongs to another buyer, so it must not
    // appear in Alpha's location list.
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        insert_buyer("Alpha Mumbai DC", alpha, "MUM");
        insert_buyer("Alpha Chennai DC", alpha, "CHN");
        insert_buyer("Zeta Pune DC", insert_buyer("Zeta Retail"), "PNQ");
        insert_order(1, "Alpha Stores", alpha, " PO-1 ");
        insert_order(2, "Alpha Stores", alpha, "PO-2");
        insert_order(3, "Alpha Stores", alpha, "");  // no PO number: never a buyer order of the list
        insert_order_line(1, "ST-10", "JC1", {10, 20});
        // Written lower-case with a trailing space, yet it still counts as JC1.
        insert_order_line(2, "ST-10", "jc1 ", {5});
        insert_order_line(3, "ST-10", "JC1", {1});
        // The lines' copies of their headers, as the order screen keeps them.
        db_exec("UPDATE po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                "SET d.po_date = m.party_date, d.party_no = m.party_no");
    }
    // Buyer id of Alpha Stores, set in SetUp and used as the parent of its despatch locations.
    int alpha = 0;
};

} // namespace

TEST_F(DespatchStore, BuyerOrdersAndLocations)
{
    EXPECT_EQ(texts(despatch_buyer_orders("JC1"), "po"), (QStringList{"PO-1", "PO-2"}));
    // CHN comes before MUM, so the list is sorted by location name.
    EXPECT_EQ(texts(despatch_locations(alpha), "loc_name"), (QStringList{"CHN", "MUM"}));
    EXPECT_TRUE(despatch_locations(-1).empty());
}

TEST_F(DespatchStore, BalanceOfTheJobCardAndOfOneBuyerOrder)
{
    // With no PO, XS is 16 = 10 (PO-1) + 5 (PO-2) + 1 (order 3). Order 3 has no PO number but
    // still counts toward the job card.
    EXPECT_EQ(figures(despatch_balance("JC1", std::nullopt)), (QStringList{"16", "20", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(figures(despatch_balance("JC1", QString("PO-2"))), (QStringList{"5", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(DespatchStore, ALineWithinItsOrderIsStoredWithItsCopy)
{
    // An empty optional means no refusal, so the line was stored.
    EXPECT_FALSE(add_despatch_line("JC1", "PO-1", despatch_columns({4, 20}), pieces({4, 20})));
    const Rows lines = despatch_lines("JC1");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text("po_no"), "PO-1");
    EXPECT_EQ(lines[0].text("loc_name"), "MUM");
    EXPECT_EQ(lines[0].decimal("s").text(), "20");
    EXPECT_EQ(first_text("SELECT CONCAT(track_code, '|', party_no) FROM po_distribution"), "JC1|01/04/2026");
    // 10 XS ordered minus 4 despatched leaves 6; S is 20 minus 20, which is 0.
    EXPECT_EQ(figures(despatch_balance("JC1", QString("PO-1"))), (QStringList{"6", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(DespatchStore, ALineBeyondItsOrderIsRefusedAndNothingIsStored)
{
    struct Case {
        const char* name;
        const char* po;
        QList<int> sizes;
    };
    // PO-2 orders only 5 XS, so 6 is refused. PO-1 and JC1 order 20 S, so 21 is refused.
    for (const Case& c : {Case{"beyond its buyer order", "PO-2", {6}}, Case{"beyond the job card", "PO-1", {0, 21}}}) {
        SCOPED_TRACE(c.name);
        const auto refusal = add_despatch_line("JC1", c.po, despatch_columns(c.sizes), pieces(c.sizes));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, "Balance Limit Crossed");
        EXPECT_EQ(count_rows("po_distribution"), 0);
    }
}
