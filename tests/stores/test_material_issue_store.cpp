// The material issue's statements, driven without a window: what was issued
// of an item, the balance written on the bill of material, the lines read by
// job card and by number, and a line deleted with its balance.

#include "stores/material_issue_store.h"
#include "material_issue_fixture.h"
#include "support/row_texts.h"

using namespace issue_test;

namespace {

// Reads the balance back as the column's text, so expectations compare the stored four-decimal
// form, such as "83.5000", rather than a converted number.
QString balance_of(int bom_line)
{
    return first_text("SELECT bal_qty FROM bomm WHERE id = ?", {bom_line});
}

} // namespace

// Every test starts from JC1's bill of material, with a fabric at 1.5 and a trim at 6, and cutting
// issue lines that differ in padding, case, job card, header and variant.
class MaterialIssueStore : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_order_line("JC1", 100);
        twill = insert_fabric_line("JC1", "Cotton Twill", "1.5");
        button = insert_trim_line("JC1", "Button", "6");
        insert_issue("cut_iss", 1, "01/12/2026", 7, "Arun Cutting");
        insert_issue("cut_iss", 2, "02/12/2026", 8, "Bala Cutting");
        insert_issue_line("cut_iss", 1, "JC1", "Cotton Twill", "40");
        // Padded and in another case, yet counted as JC1's twill.
        insert_issue_line("cut_iss", 2, " jc1 ", "COTTON TWILL ", "25.5");
        insert_issue_line("cut_iss", 2, "JC1", "Button", "300");
        insert_issue_line("cut_iss", 2, "JC2", "Cotton Twill", "9");
        // No header 3 exists, so issued_so_far counts this line while the reads that join headers
        // leave it out.
        insert_issue_line("cut_iss", 3, "JC1", "Cotton Twill", "1");  // under no header
        // This line goes to the embroidery variant's tables, so the cutting totals never include
        // it.
        insert_issue_line("emb_iss", 1, "JC1", "Cotton Twill", "1000");  // the other variant's
    }

    // Bill-of-material line ids from SetUp, used as the keys that balance_of reads.
    int twill = 0, button = 0;
};

TEST_F(MaterialIssueStore, IssuedSoFarCountsEveryLineOfTheJobCardAndItemAsTypedInAnyCase)
{
    struct Case {
        const char* job;
        const char* item;
        const char* issued;
    } cases[] = {
        {"JC1", "Cotton Twill", "66.5000"},  // 40 + 25.5 + the line under no header
        {" jc1", "cotton twill ", "66.5000"},
        {"JC1", "Button", "300.0000"},
        {"JC2", "Cotton Twill", "9.0000"},
        {"JC3", "Cotton Twill", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.job) + " " + c.item);
        // The expected figure also goes through Decimal, so both sides are compared as Decimal
        // text rather than as raw strings.
        EXPECT_EQ(issued_so_far("cut_iss_det", c.job, c.item).text(), Decimal::from_stored(c.issued).text());
    }
}

TEST_F(MaterialIssueStore, TheBalanceIsTheNeedLessEverythingIssued)
{
    // 1.5 x 100 - 66.5 and 6 x 100 - 300
    EXPECT_EQ(write_item_balance("cut_iss_det", twill, Decimal(100)), 1);
    EXPECT_EQ(balance_of(twill), "83.5000");
    // Only the line whose id was passed is written, so the trim keeps its starting balance.
    EXPECT_EQ(balance_of(button), "0.0000") << "one line written";
    // The job card and item are matched padded and in any case, giving 6 x 100 less the 300
    // issued.
    EXPECT_EQ(write_item_balance_of("cut_iss_det", " jc1 ", "button", Decimal(100)), 1);
    EXPECT_EQ(balance_of(button), "300.0000");
    EXPECT_EQ(write_item_balance_of("emb_iss_det", "JC1", "Cotton Twill", Decimal(100)), 1);
    // 1.5 x 100 less the single 1000 line of the embroidery variant gives 150 - 1000.
    EXPECT_EQ(balance_of(twill), "-850.0000") << "measured against the embroidery issue's lines";
}

TEST_F(MaterialIssueStore, LinesAreReadWithTheirHeaderByJobCardOrByNumber)
{
    const Rows by_job = issue_lines_of_job_card("cut_iss_master", "cut_iss_det", "jc1");
    // Header 1's twill line comes first, then header 2's padded twill and its button; JC2 and
    // header 3 are left out.
    EXPECT_EQ(texts(by_job, "tran_no"), (QStringList{"1", "2", "2"})) << "the line under no header is not read";
    EXPECT_EQ(texts(by_job, "party_id"), (QStringList{"7", "8", "8"}));
    EXPECT_EQ(texts(by_job, "tran_date"), (QStringList{"01/12/2026", "02/12/2026", "02/12/2026"}));
    const Rows by_number = issue_lines_of_number("cut_iss_master", "cut_iss_det", 2);
    // All three lines of header 2, whatever their job card, in the order they were inserted.
    EXPECT_EQ(texts(by_number, "item"), (QStringList{"COTTON TWILL ", "Button", "Cotton Twill"}));
    EXPECT_TRUE(issue_lines_of_number("cut_iss_master", "cut_iss_det", 3).empty());
}

TEST_F(MaterialIssueStore, TheBillOfMaterialListsFabricsOrTrimsWithTheirConsumption)
{
    // The padded, lowercase job card still finds JC1; false picks the fabric and true the trim.
    const Rows fabrics = issue_bom_items(" jc1 ", false);
    ASSERT_EQ(fabrics.size(), 1u);
    EXPECT_EQ(fabrics[0].text("item"), "Cotton Twill");
    EXPECT_EQ(fabrics[0].decimal("consumption").text(), "1.5");
    EXPECT_EQ(fabrics[0].text("uom"), "MTR");
    const Rows trims = issue_bom_items("JC1", true);
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_EQ(trims[0].text("item"), "Button");
    EXPECT_EQ(trims[0].integer("id"), button);
    // JC2 has issue lines but no bill-of-material line.
    EXPECT_TRUE(issue_bom_items("JC2", false).empty());
}

// An issue line's delete, as the screen makes it: the balance follows in
// the delete's transaction when the job card has pieces.
static int delete_issue_line(const QString& lines, int id, const QString& touched, const std::optional<Decimal>& pieces)
{
    // The callback gets the removed row, so the balance is worked out again from that row's job
    // card and item over the lines left; rows is the number of lines deleted.
    return delete_doc_line({}, lines, id, false, touched, [&](const Row& gone) {
               if (pieces)
                   write_item_balance_of(lines, gone.text("track_code"), gone.text("item"), *pieces);
           })
        .rows;
}

TEST_F(MaterialIssueStore, ADeletedLineTakesItsIssueOffTheBalanceOnlyWhenItsJobCardHasPieces)
{
    // Adds a fourth twill line of 10 on header 1, making 76.5 issued before the delete.
    const int line = insert_issue_line("cut_iss", 1, "JC1", "Cotton Twill", "10");
    const auto read = issue_line("cut_iss_det", line);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text("tran_no"), "1");
    EXPECT_EQ(read->text("track_code"), "JC1");
    EXPECT_EQ(read->text("item"), "Cotton Twill");

    // With 100 pieces given, the callback rewrites the twill balance once the line is gone.
    EXPECT_EQ(delete_issue_line("cut_iss_det", line, "Line 4 (JC1 Cotton Twill) of Document No. 1", Decimal(100)), 1);
    EXPECT_FALSE(issue_line("cut_iss_det", line));
    EXPECT_EQ(balance_of(twill), "83.5000") << "150 less the 66.5 left";

    const int another = insert_issue_line("cut_iss", 1, "JC1", "Cotton Twill", "20");
    EXPECT_EQ(delete_issue_line("cut_iss_det", another, {}, std::nullopt), 1);
    EXPECT_EQ(balance_of(twill), "83.5000") << "no pieces: the balance is left as it was";
    EXPECT_EQ(delete_issue_line("cut_iss_det", another, {}, Decimal(100)), 0) << "a line already gone";
}
