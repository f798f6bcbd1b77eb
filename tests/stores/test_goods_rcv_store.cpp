// The goods receipt's statements, driven without a window: the process
// types, a supplier's job cards as the list finds them, the correction of a
// stored line and the bill of material's fabric units after a receipt.

#include "stores/goods_rcv_store.h"
#include "stores_fixture.h"

#include "support/row_texts.h"
#include "shared_store/master_lists.h"

using namespace stores_test;

// Adds nothing to ErpTest; each test below inserts its own rows and calls the store's functions
// directly.
class GoodsRcvStore : public ErpTest {};

TEST_F(GoodsRcvStore, ProcessTypesComeInTheOrderTheyWereEntered)
{
    // The names are not in alphabetical order, so a list sorted by name would fail these checks;
    // the rising id shows the order follows insertion.
    db_insert("INSERT INTO print_type (name) VALUES ('Screen Print'), ('Block Print'), ('Acid Wash')");
    const Rows types = process_types();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].text("name"), "Screen Print");
    EXPECT_EQ(types[1].text("name"), "Block Print");
    EXPECT_EQ(types[2].text("name"), "Acid Wash");
    EXPECT_GT(types[2].integer("id"), types[0].integer("id"));
}

TEST_F(GoodsRcvStore, ASuppliersJobCardsBeginWithTheTypedTextThenContainIt)
{
    const int anand = insert_supplier("Anand Fabrics", 1);
    const int kumar = insert_supplier("Kumar Knit", 1);
    insert_order("grey_po", 1, anand, "Anand Fabrics");
    insert_order("grey_po", 2, kumar, "Kumar Knit");
    // Anand's order 1 gets a duplicate JC-10, which is expected twice in the results, and a code
    // with a literal percent sign.
    for (const char* job : {"JC-20", "AB-JC2", "JC-10", "JC-10", "XY-7", "J%C"})
        insert_order_line("grey_po", 1, job, "Cotton Twill", "MTR", "10");
    insert_order_line("grey_po", 2, "JC-30", "Cotton Twill", "MTR", "10");  // another supplier's
    // This line carries Anand's party id but no order number, and it never appears in any of
    // Anand's lists below.
    insert_order_line("grey_po", 0, "JC-40", "Cotton Twill", "MTR", "10");  // no order number
    db_exec("UPDATE grey_po_det SET party_id = ? WHERE tran_no = 0", {anand});

    // The list starts with codes that begin with the typed text, then codes that merely contain
    // it, each group sorted by code. Typing is case-insensitive and trimmed, and the limit cuts
    // the whole list: "jc" with limit 3 gives JC-10, JC-10, JC-20, which drops AB-JC2. Empty text
    // lists every code sorted.
    struct Case {
        const char* typed;
        int limit;
        QStringList listed;
    } cases[] = {
        {"", 20, {"AB-JC2", "J%C", "JC-10", "JC-10", "JC-20", "XY-7"}},
        {"jc", 20, {"JC-10", "JC-10", "JC-20", "AB-JC2"}},
        {"jc-1", 20, {"JC-10", "JC-10"}},
        {"jc", 2, {"JC-10", "JC-10"}},
        {"jc", 3, {"JC-10", "JC-10", "JC-20"}},
        {"J%", 20, {"J%C"}},  // a wildcard typed stands for itself
        {" j%c ", 20, {"J%C"}},
        {"C-2", 20, {"JC-20"}},
        {"zz", 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(texts(supplier_job_cards("grey_po_det", anand, c.typed, c.limit), "track_code"), c.listed);
    }
    EXPECT_EQ(texts(supplier_job_cards("grey_po_det", kumar, {}, 20), "track_code"), QStringList{"JC-30"});
    // Supplier 0 has no lines of its own; the order-number-0 line now carries Anand's id, so the
    // list is empty.
    EXPECT_TRUE(supplier_job_cards("grey_po_det", 0, {}, 20).empty());
}

TEST_F(GoodsRcvStore, ACorrectedLineKeepsItsQuantityAndTakesTheAmountOfTheNewRate)
{
    db_insert("INSERT INTO grey_rec_master (tran_no, tran_date, party) VALUES (1, '05/12/2026', 'Anand Fabrics')");
    // Quantity 2.55 is stored with two decimals so that multiplying by the new rate gives a result
    // that needs rounding.
    const int id = int(db_insert("INSERT INTO grey_rec_det (tran_no, item, qty, rate, amt, remark, color) "
                                 "VALUES (1, 'Cotton Twill', 2.55, 10, 25.5, 'first', '')"));
    const int other = int(db_insert("INSERT INTO grey_rec_det (tran_no, item, qty, rate, amt, remark) "
                                    "VALUES (1, 'Denim', 4, 5, 20, 'other')"));

    // The arguments are the remark, the new rate, and a text that the read-back below finds in the
    // color column.
    const LineCorrection done = correct_receipt_line("grey_rec_det", id, "short by two", "3.3333", "Bill 77");
    EXPECT_EQ(done.rows, 1);
    EXPECT_EQ(done.amount.text(), "8.5") << "2.55 x 3.3333 = 8.499915, rounded once to the paisa";
    const auto line = receipt_line("grey_rec_det", id);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text("remark"), "short by two");
    EXPECT_EQ(line->decimal("rate").text(), "3.3333");
    EXPECT_EQ(first_text("SELECT CONCAT(qty, '|', amt, '|', color) FROM grey_rec_det WHERE id = " +
                         QString::number(id)),
              "2.5500|8.5000|Bill 77");
    // The second line's rate and amount are unchanged, so the update touched only the chosen id.
    EXPECT_EQ(first_text("SELECT CONCAT(rate, '|', amt, '|', remark) FROM grey_rec_det WHERE id = " +
                         QString::number(other)),
              "5.0000|20.0000|other")
        << "no other line is touched";

    // Once the line is gone, the correction reports 0 rows and no line is returned.
    db_exec("DELETE FROM grey_rec_det WHERE id = ?", {id});
    EXPECT_EQ(correct_receipt_line("grey_rec_det", id, "gone", "1", "").rows, 0);
    EXPECT_FALSE(receipt_line("grey_rec_det", id));
}

TEST_F(GoodsRcvStore, AReceiptRefreshesTheUnitAndWidthOfItsFabricsOnTheBillOfMaterial)
{
    insert_item("fabric", "Cotton Twill", "MTR", "58");
    insert_item("fabric", "Denim", "YDS", "60");
    // The stored grey name has blanks and lower case, yet it still matches the item Cotton Twill
    // that receipt 1 holds.
    const int twill_line = int(db_insert("INSERT INTO bomm (track_code, grey, uom, width) VALUES ('JC1', ' cotton twill ', 'KG', '40')"));
    const int denim_line = int(db_insert("INSERT INTO bomm (track_code, grey, uom, width) VALUES ('JC1', 'Denim', 'KG', '40')"));
    db_insert("INSERT INTO grey_rec_det (tran_no, item) VALUES (1, 'Cotton Twill'), (2, 'Denim')");

    // Receipt 1 holds only Cotton Twill, so one bill-of-material row is refreshed; Denim's row
    // belongs to receipt 2 and keeps KG and 40.
    EXPECT_EQ(refresh_bom_fabrics("grey_rec_det", 1), 1);
    const QString read = "SELECT CONCAT(uom, '|', width) FROM bomm WHERE id = ";
    EXPECT_EQ(first_text(read + QString::number(twill_line)), "MTR|58");
    EXPECT_EQ(first_text(read + QString::number(denim_line)), "KG|40") << "a fabric of another receipt";
}
