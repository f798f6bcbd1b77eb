// The buyer order store without its screen: a buyer's styles matched as they
// are typed, the colours, an order's header and lines read back, and the
// copies its lines keep of the header.

#include "order_fixture.h"
#include "orders/buyer_order_store.h"
#include "support/row_texts.h"
#include "shared_store/master_lists.h"

using namespace order_test;

namespace {

// Three styles belong to Alpha Stores, with the buyer stored in three spellings of case and
// spacing, and one belongs to Zeta Retail. The names and job cards are picked so that some styles
// begin with a typed text and others only contain it. No buyer rows are written, because styles
// are matched on their own buyer text.
struct BuyerOrderStore : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_style("ST-10", "JC-A10", "Alpha Stores", "Polo tee", "red");
        insert_style("ST-20", "JC-A20", " alpha stores ", "Crew neck", "Navy");
        insert_style("XST-1", "JC-B1", "ALPHA STORES", "Henley", "");
        insert_style("ST-11", "JC-Z1", "Zeta Retail", "Zeta shirt", "Blue");
    }
};

} // namespace

TEST_F(BuyerOrderStore, StylesOfTheBuyerBeginningWithTheTextComeBeforeThoseContainingIt)
{
    struct Case {
        const char* prefix;
        bool on_job_card;
        int limit;
        QStringList names;
    };
    // Each case gives the typed text, whether it is matched against the job card (track_code)
    // rather than the name, the most rows to return, and the names expected in order.
    for (const Case& c : {
             Case{"", false, 20, {"ST-10", "ST-20", "XST-1"}},   // every style of the buyer, by name
             Case{"st-", false, 20, {"ST-10", "ST-20", "XST-1"}},  // XST-1 only contains it: last
             Case{"ST-1", false, 20, {"ST-10", "XST-1"}},          // ST-11 is another buyer's
             Case{"ST", false, 2, {"ST-10", "ST-20"}},             // at most the limit
             Case{"JC-B", true, 20, {"XST-1"}},                    // on the job card
             Case{"A2", true, 20, {"ST-20"}},                      // contained in the job card
             Case{"ZZ", false, 20, {}},
             Case{"%", false, 20, {}},  // a per cent sign typed matches itself: no style holds one
             Case{"_", true, 20, {}},   // likewise an underscore
         }) {
        SCOPED_TRACE(c.prefix);
        // The buyer is passed as " alpha STORES", yet all three Alpha styles come back, so the
        // buyer match ignores case and surrounding spaces.
        EXPECT_EQ(texts(buyer_styles_matching(" alpha STORES", c.prefix, c.on_job_card, c.limit), "name"), c.names);
    }
    // A matched row carries the style's job card, detail and colour besides its name.
    const Rows rows = buyer_styles_matching("Alpha Stores", "ST-2", false, 20);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("track_code"), "JC-A20");
    EXPECT_EQ(rows[0].text("detail"), "Crew neck");
    EXPECT_EQ(rows[0].text("color"), "Navy");
    // An unknown buyer gives an empty result, not an error.
    EXPECT_TRUE(buyer_styles_matching("Nobody", "", false, 20).empty());
}

TEST_F(BuyerOrderStore, WildcardsTypedMatchThemselves)
{
    // If % and _ acted as wildcards, these rows would match too. For example, "10%" would also
    // match 10XOFF, and "_1" would match the JC-X1 inside JCX10 and the S1 of JC-S1. Only 10%OFF
    // is expected, so both signs are compared as plain characters.
    insert_style("10%OFF", "JC_10", "Alpha Stores");
    insert_style("10XOFF", "JCX10", "Alpha Stores");
    insert_style("ST\\1", "JC-S1", "Alpha Stores");
    struct Case {
        const char* typed;
        bool on_job_card;
        QStringList names;
    };
    for (const Case& c : {
             Case{"10%", false, {"10%OFF"}},
             Case{" %off", false, {"10%OFF"}},  // contained, trimmed, any case
             Case{"jc_", true, {"10%OFF"}},
             Case{"_1", true, {"10%OFF"}},
             Case{"st\\", false, {"ST\\1"}},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(texts(buyer_styles_matching("Alpha Stores", c.typed, c.on_job_card, 20), "name"), c.names);
    }
}

TEST_F(BuyerOrderStore, ColoursByName)
{
    // The colours are inserted out of order, and the result comes back sorted by name.
    insert_color("Red");
    insert_color("Navy");
    insert_color("Blue");
    EXPECT_EQ(texts(colours_by_name(), "name"), (QStringList{"Blue", "Navy", "Red"}));
}

TEST_F(BuyerOrderStore, OrderReadBackByNumber)
{
    // party_id 3 is just the number stored on the header; no buyer row is needed.
    insert_order(7, "Alpha Stores", 3, "PO-77", "02/04/2026");
    insert_order_line(7, "ST-10", "JC-A10", {1, 2, 3, 4, 5, 6, 7, 8}, 12.5);
    // This line belongs to order 8, so it must not show among order 7's lines.
    insert_order_line(8, "ST-20", "JC-A20", {1});
    insert_order_line(7, "ST-20", "JC-A20", {10}, 3, "Navy");
    const auto header = buyer_order_header(7);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text("party"), "Alpha Stores");
    EXPECT_EQ(header->integer("party_id"), 3);
    EXPECT_EQ(header->text("party_no"), "PO-77");
    EXPECT_EQ(header->text("party_date"), "02/04/2026");
    EXPECT_EQ(header->text("party_comp"), "15/06/2026");
    EXPECT_EQ(header->text("party_exp"), "30/06/2026");
    // An order number without a header gives an empty optional.
    EXPECT_FALSE(buyer_order_header(9));

    const Rows lines = buyer_order_lines(7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(texts(lines, "sku"), (QStringList{"ST-10", "ST-20"}));
    EXPECT_EQ(texts(lines, "color"), (QStringList{"Red", "Navy"}));
    EXPECT_EQ(lines[0].decimal("fs").text(), "8");
    // The sizes 1 to 8 sum to 36, and fs, the eighth size, is 8.
    EXPECT_EQ(lines[0].decimal("tot_pc").text(), "36");
    EXPECT_EQ(lines[0].decimal("rate").text(), "12.5");
    EXPECT_TRUE(buyer_order_lines(9).empty());
}

TEST_F(BuyerOrderStore, CopiesOfTheHeaderAreKeptOnTheOrdersLinesOnly)
{
    insert_order(1, "Alpha Stores", 3, "PO-1", "01/04/2026");
    insert_order(2, "Alpha Stores", 3, "PO-2", "05/04/2026");
    insert_order_line(1, "ST-10", "JC-A10", {1});
    insert_order_line(2, "ST-20", "JC-A20", {1});
    // Both headers are changed after their lines were written, so the lines still hold the old
    // copies.
    db_exec("UPDATE po_master SET party_no = 'PO-1A', party_date = '03/04/2026' WHERE tran_no = 1");
    db_exec("UPDATE po_master SET party_no = 'PO-2A' WHERE tran_no = 2");
    keep_order_copies(1);
    // The line's po_date takes the header's party_date, not its tran_date.
    EXPECT_EQ(first_text("SELECT CONCAT(party_no, ' ', po_date) FROM po_det WHERE tran_no = 1"), "PO-1A 03/04/2026");
    // Order 2 was not named, so its line keeps the old PO number.
    EXPECT_NE(first_text("SELECT party_no FROM po_det WHERE tran_no = 2"), "PO-2A");
}
