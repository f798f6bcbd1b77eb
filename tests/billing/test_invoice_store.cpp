// The invoice's statements without a window: what an invoice's header, lines
// and buyer orders read back, the choices of the entry frame, the saves held
// to the order line, and the accepted pieces of the goods received note.

#include "billing/invoice_store.h"
#include "billing_fixture.h"
#include "core/data/sizes.h"

#include <QStringList>

using namespace billing_test;

namespace {

struct InvoiceStore : BillingTest {
    // The header columns an invoice save stores for ACME shipped to the Chennai DC.
    Columns header_of(const QString& po) const
    {
        return {{"tran_date", "11/01/2027"}, {"party_no", po},        {"party", "ACME (Head Office)"},
                {"party_id", acme},          {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai}};
    }
};

} // namespace

TEST_F(InvoiceStore, HeaderLinesAndTheirOrdersReadBack)
{
    insert_record("inv_master", {{"tran_no", 4}, {"party_no", ""}, {"transport", "Blue Dart"}});
    // Stored out of order of PO, with blanks and letter case as typed over the years.
    const int first = insert_invoice_line(4, "JC2", "M", "10", "250", "5", {{"party_no", " po-9 "}});
    insert_invoice_line(4, "JC1", "L", "5", "250", "5", {{"party_no", "PO-3"}});
    insert_invoice_line(4, "JC1", "S", "7", "250", "5", {{"party_no", ""}});
    const int last = insert_invoice_line(4, "JC2", "XL", "2", "250", "5", {{"party_no", "PO-9"}, {"xxxs", "1"}});
    insert_invoice_line(5, "JC3", "M", "1", "100", "5", {{"party_no", "PO-5"}});

    const auto header = invoice_header(4);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->text("transport"), "Blue Dart");
    EXPECT_FALSE(invoice_header(6).has_value()) << "lines without a header are no header";

    EXPECT_EQ(invoice_orders(4), (QStringList{"PO-9", "PO-3"})) << "each PO once, in the order of its first line";
    EXPECT_EQ(invoice_orders(6), QStringList{});

    const Rows lines = invoice_lines(4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.front().integer("id"), first);
    EXPECT_EQ(lines.back().integer("id"), last);
    EXPECT_EQ(lines.front().decimal("rate").text(), "250");
    const Rows received = received_lines(4);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received.back().decimal("tot_pc").text(), "2");
    EXPECT_EQ(received.back().decimal("xxxs").text(), "1");
}

TEST_F(InvoiceStore, AcceptedPiecesAreStoredOnTheirLineOnly)
{
    const int line = insert_invoice_line(4, "JC1", "M", "38", "250", "5");
    const int other = insert_invoice_line(4, "JC1", "L", "15", "250", "5");
    EXPECT_EQ(despatched_pieces(line).value_or(Decimal(-1)).text(), "38");
    EXPECT_FALSE(despatched_pieces(other + 100).has_value());

    record_accepted_pieces(line, Decimal::from_stored("36.5"));
    EXPECT_EQ(first_text("SELECT xxxs FROM inv_det WHERE id = ?", {line}), "36.5000");
    EXPECT_EQ(first_text("SELECT xxxs FROM inv_det WHERE id = ?", {other}), "0.0000");
}

TEST_F(InvoiceStore, EntryFrameChoices)
{
    insert_style("ST-100", "JC1", "12");
    insert_record("color", {{"name", "Red"}});
    insert_record("color", {{"name", "Navy"}});
    packing_test::insert_job_card("ST-200", "JC2", "Navy", "0.25", "1.5", "ART");

    const auto style = style_of_job_card("JC1");
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(style->text("hsncode"), "61091");
    EXPECT_EQ(style->decimal("gst_p").text(), "12");
    EXPECT_FALSE(style_of_job_card("JC9").has_value());

    QStringList colours;
    for (const Row& r : colour_choices())
        colours << r.text("name");
    EXPECT_EQ(colours, (QStringList{"Navy", "Red"}));

    const Rows sizes = job_card_sizes(" jc2 ");
    ASSERT_EQ(sizes.size(), 1u) << "the job card is found trimmed, in any letter case";
    EXPECT_EQ(sizes.front().decimal("avg_wt").text(), "0.25");
    EXPECT_EQ(sizes.front().decimal("carton_wt_empty").text(), "1.5");
    EXPECT_TRUE(job_card_sizes("JC1").empty());
}

// A line added by hand is stored with its header when the order line leaves
// its pieces, and refused, nothing stored, when it does not.
TEST_F(InvoiceStore, LineIsHeldToWhatItsOrderLineLeaves)
{
    insert_order_line(1, "ST-100", "JC1", "100", "PO-77", "02/01/2027", "Navy");
    order_each_size(10);
    struct Case {
        int medium;
        bool stored;
    };
    const std::vector<Case> cases = {{11, false}, {6, true}, {5, false}, {4, true}};
    int lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medium);
        DocNumber doc("inv_master");
        const int number = doc.propose();
        SizePieces added{};
        added[2] = Decimal(c.medium);
        const Columns line = {{"track_code", "JC1"}, {"color", "Navy"}, {"party_no", "PO-77"}, {"size", "M"},
                              {"m", QString::number(c.medium)}, {"tot_pc", QString::number(c.medium)}};
        const InvoiceSave saved = store_invoice_line(doc, number, header_of("PO-77"), line,
                                                     OrderLineOf{"JC1", "Navy", "PO-77", chennai}, added);
        EXPECT_EQ(saved.beyond.has_value(), !c.stored);
        EXPECT_EQ(saved.claim.number, c.stored ? number : 0);
        if (c.stored)
            ++lines;
        EXPECT_EQ(count_rows("inv_det"), lines);
        EXPECT_EQ(count_rows("inv_master"), lines) << "a refused line leaves no header";
    }
}
