// The stock entry screens' reads, driven without a window: an entry's header
// and its lines read back from the table pair the opener handed over.

#include "stores/stock_entry_store.h"
#include "stores_fixture.h"

#include "core/data/identifier.h"

// Drives the store functions directly against the test database, with no screen opened.
class StockEntryStore : public ErpTest {};

TEST_F(StockEntryStore, AnEntryIsReadBackWithItsLinesInTheOrderTheyWereAdded)
{
    // Entry 4's line sits between entry 3's two lines, so reading entry 3 back proves the lines
    // are picked by number and kept in the order they were added, not sorted: by name "Cotton
    // Twill" would come before "Denim".
    db_insert("INSERT INTO grey_open_master (tran_no, tran_date, party, party_id) VALUES (3, '01/04/2026', 'Main Store', 9)");
    db_insert("INSERT INTO grey_open_master (tran_no, tran_date, party) VALUES (4, '02/04/2026', 'Side Store')");
    db_insert("INSERT INTO grey_open_det (tran_no, item, qty) VALUES (3, 'Denim', 5), (4, 'Lycra', 1), "
              "(3, 'Cotton Twill', 2.5)");

    const auto header = stock_entry_header("grey_open_master", 3);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text("tran_date"), "01/04/2026");
    EXPECT_EQ(header->text("party"), "Main Store");
    EXPECT_EQ(header->integer("party_id"), 9);
    // An entry number with no header row, or the right number in the other store's table, both
    // give an empty result.
    EXPECT_FALSE(stock_entry_header("grey_open_master", 5));
    EXPECT_FALSE(stock_entry_header("trim_open_master", 3)) << "the other store's table";

    const Rows lines = stock_entry_lines("grey_open_det", 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text("item"), "Denim");
    EXPECT_EQ(lines[1].text("item"), "Cotton Twill");
    // The 2.5 typed into the insert comes back as the text "2.5", not padded to the column's
    // decimals.
    EXPECT_EQ(lines[1].decimal("qty").text(), "2.5");

    struct Case {
        int number;
        bool has_lines;
    } cases[] = {{3, true}, {4, true}, {5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(stock_entry_has_lines("grey_open_det", c.number), c.has_lines) << c.number;
    EXPECT_FALSE(stock_entry_has_lines("trim_open_det", 3));
}

TEST_F(StockEntryStore, TheItemListReadsTheModesMasterWithItsUnitAndNote)
{
    stores_test::insert_item("fabric", "Cotton Twill", "MTR", "58");
    // Inserted with no note, so the unordered trim case expects an empty note.
    stores_test::insert_item("trim", "Button 4 Hole", "PCS");
    // With ordered set, the expected note is "0" for both tables, whatever the stored note was.
    struct Case {
        bool trims;
        bool ordered;
        const char* table;
        QStringList read;  // name, unit, note
    } cases[] = {
        {false, false, "fabric", {"Cotton Twill", "MTR", "58"}},
        {true, false, "trim", {"Button 4 Hole", "PCS", ""}},
        {false, true, "fabric", {"Cotton Twill", "MTR", "0"}},
        {true, true, "trim", {"Button 4 Hole", "PCS", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.ordered ? " ordered" : ""));
        const MasterSource items = stock_items(c.trims, c.ordered);
        EXPECT_EQ(items.table, c.table);
        // The list reads its more columns with each entry.
        const Rows rows = db_select("SELECT name, " + items.columns + " FROM " + quoted_identifier(items.table));
        // Each modes table holds the one item inserted above.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ((QStringList{rows[0].text("name"), rows[0].text("unit"), rows[0].text("note")}), c.read);
    }
}
