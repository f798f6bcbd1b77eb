// The packing lists' statements without a window: the cartons a list holds,
// its carton count, the invoice prefix, whether a save moves a list, and the
// saves held to what the order leaves.

#include "packing/packing_list_store.h"
#include "packing_fixture.h"

#include <vector>

using namespace packing_test;

namespace {

struct PackingListStore : PackingScreenTest {
    // The header of a list of ZEN's North DC under PO-1, as a save stores it.
    Columns header_of(const QString& po) const
    {
        return {{"tran_date", "10/01/2027"}, {"party_id", zen}, {"ship_id", north}, {"party_no", po}, {"style", 2}};
    }
};

} // namespace

TEST_F(PackingListStore, CartonsOfAList)
{
    insert_pack_header(5, zen, north, {{"party_no", "PO-1"}});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 3, 6, {1, 1});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 9, 9, {1});
    insert_range_line(6, "ST-10", "JC10", "NAVY", 20, 30, {1});

    struct Case {
        int first, last;
        bool taken;
    };
    const std::vector<Case> ranges = {{1, 2, false}, {1, 3, true}, {6, 8, true}, {7, 8, false},
                                      {9, 9, true},  {4, 5, true}, {10, 30, false}, {2, 10, true}};
    for (const Case& c : ranges)
        EXPECT_EQ(cartons_on_list(5, c.first, c.last), c.taken) << c.first << " .. " << c.last;

    EXPECT_TRUE(carton_on_list(5, "3-6"));
    EXPECT_TRUE(carton_on_list(5, "9"));
    EXPECT_FALSE(carton_on_list(5, "3"));
    EXPECT_FALSE(carton_on_list(6, "9")) << "another list's carton";

    EXPECT_EQ(next_carton_of_list(5), 10);
    EXPECT_EQ(next_carton_of_list(6), 31);
    EXPECT_EQ(next_carton_of_list(7), 1) << "a list of no line starts at carton 1";

    write_list_carton_count(5, 5);
    EXPECT_EQ(count_rows("pack_det", "tran_no = 5 AND tot_no = 5"), 2);
    EXPECT_EQ(count_rows("pack_det", "tran_no = 6 AND tot_no = 5"), 0);

    EXPECT_EQ(invoice_prefix(), "KK/");
    ASSERT_TRUE(packing_list_header(5).has_value());
    EXPECT_EQ(packing_list_header(5)->integer("ship_id"), north);
    EXPECT_FALSE(packing_list_header(6).has_value());
}

TEST_F(PackingListStore, SaveMovesAListToAnotherPartyOrOrder)
{
    insert_pack_header(5, zen, north, {{"party_no", " po-1 "}});
    struct Case {
        int ship_id;
        QString po;
        bool moves;
    };
    const std::vector<Case> cases = {
        {north, "PO-1", false}, {north, "Po-1 ", false}, {zen, "PO-1", true}, {north, "PO-2", true}};
    for (const Case& c : cases)
        EXPECT_EQ(list_moves(5, c.ship_id, c.po), c.moves) << c.po.toStdString();
    EXPECT_FALSE(list_moves(8, zen, "PO-9")) << "a new list moves nothing";
}

// JC10 sends the North DC 10 XS under PO-1: a line of more is refused,
// nothing stored, header included; a line within it is stored with the
// list's carton count.
TEST_F(PackingListStore, LineIsHeldToWhatTheOrderSendsTheParty)
{
    struct Case {
        int xs;
        bool stored;
    };
    const std::vector<Case> cases = {{11, false}, {6, true}, {5, false}, {4, true}};
    int lines = 0;
    DocNumber doc("pack_master");
    int number = doc.propose();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xs);
        SizePieces packs{};
        packs[0] = Decimal(c.xs);
        const Columns line = {{"track_code", "JC10"}, {"color", "NAVY"}, {"xs", c.xs}, {"tot_pc", c.xs},
                              {"st_no", lines + 1}, {"fin_no", lines + 1}, {"total_cartoon", 1}};
        const PackingSave saved = store_list_line(doc, number, header_of("PO-1"), line, false,
                                                  OrderLineOf{"JC10", "NAVY", "PO-1", north}, packs);
        EXPECT_EQ(saved.over.has_value(), !c.stored);
        EXPECT_EQ(saved.claim.number, c.stored ? number : 0);
        if (c.stored) {
            ++lines;
            doc.opened(number);
        }
        EXPECT_EQ(count_rows("pack_det"), lines);
        EXPECT_EQ(count_rows("pack_master"), lines > 0 ? 1 : 0);
    }
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = ?", {number}), "2")
        << "the list's carton count follows its lines";
}
