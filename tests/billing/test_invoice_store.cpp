// The invoice's statements without a window: what an invoice's header, lines
// and buyer orders read back, the choices of the entry frame, the saves held
// to the order line, and the accepted pieces of the goods received note.

#include "billing/invoice_import_store.h"
#include "billing/invoice_print_store.h"
#include "billing/invoice_store.h"
#include "billing_fixture.h"
#include "core/data/sizes.h"
#include "shared_store/master_lists.h"

#include <QStringList>

using namespace billing_test;
using packing_test::insert_range_line;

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

    record_accepted_pieces(line, Decimal::from_stored("36.5"), invoice_line_stamp(line));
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
    for (const Row& r : colours_by_name())
        colours << r.text("name");
    EXPECT_EQ(colours, (QStringList{"Navy", "Red"}));

    const Rows sizes = job_card_sizes(" jc2 ");
    ASSERT_EQ(sizes.size(), 1u) << "the job card is found trimmed, in any letter case";
    EXPECT_EQ(sizes.front().decimal("avg_wt").text(), "0.25");
    EXPECT_EQ(sizes.front().decimal("carton_wt_empty").text(), "1.5");
    EXPECT_TRUE(job_card_sizes("JC1").empty());
}

TEST_F(InvoiceStore, JobCardsOfABuyerPoEachOnce)
{
    insert_order_line(1, "ST-100", "JC1", "250", "PO-77");
    insert_order_line(1, "ST-100", "JC1", "250", "PO-77");
    insert_order_line(2, "ST-200", "JC2", "250", " po-8 ");
    insert_order_line(3, "ST-300", "JC3", "250", "PO-7");
    const auto job_cards = [](const QString& po_no) {
        QStringList found;
        for (const Row& r : po_job_cards(po_no))
            found << r.text("track_code") + " " + r.text("sku");
        return found;
    };
    EXPECT_EQ(job_cards("PO-77"), QStringList{"JC1 ST-100"});
    EXPECT_EQ(job_cards("PO-8"), QStringList{"JC2 ST-200"}) << "POs are compared trimmed, in any letter case";
    EXPECT_EQ(job_cards(" po-7"), QStringList{"JC3 ST-300"});
    EXPECT_TRUE(job_cards("PO-9").isEmpty());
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

// A party's State code reads back trimmed with the names that tell the user
// which party lacks one; the company's is found by its code in any letter
// case and blanks, the first record of that code.
TEST_F(InvoiceStore, StateCodesOfPartiesAndOfTheCompany)
{
    db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {" 07 ", chennai});
    const auto ship_to = party_state_code(chennai);
    ASSERT_TRUE(ship_to.has_value());
    EXPECT_EQ(ship_to->text("code"), "07");
    EXPECT_EQ(ship_to->text("name"), "ACME");
    EXPECT_EQ(ship_to->text("loc_name"), "Chennai DC");
    EXPECT_FALSE(party_state_code(chennai + acme + bengal + 100).has_value());

    insert_record("company", {{"code", "KK"}, {"name", "Kelmora Knits"}, {"st_code", "33"}});
    insert_record("company", {{"code", "KK"}, {"name", "Kelmora Knits Two"}, {"st_code", "29"}});
    insert_record("company", {{"code", "ZZ"}, {"name", "Zenith"}, {"st_code", "07"}});
    struct Case {
        const char* code;
        const char* state;
    };
    for (const Case& c : {Case{"KK", "33"}, Case{" kk ", "33"}, Case{"zz", "07"}, Case{"QQ", ""}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(company_state_code(c.code), c.state);
    }
}

// The packing lists of an invoice are those whose invoice number is its
// number in digits, blanks around it allowed; their pieces are summed per
// buyer PO, job card and colour (size x cartons), lowest list first.
TEST_F(InvoiceStore, PackingListsOfAnInvoiceNumber)
{
    insert_style("ST-100", "JC1", "5");
    insert_pack_list(3, " 7 ", acme, chennai, {{"no_cartons", "4 boxes"}});
    insert_pack_list(1, "7", acme, chennai);
    insert_pack_list(2, "7A", acme, chennai);
    insert_pack_list(4, "17", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 3, {0, 0, 10, 5});
    insert_range_line(3, "ST-100", "JC1", "Red", 1, 2, {0, 0, 4, 0});
    insert_range_line(2, "ST-100", "JC1", "Red", 1, 1, {0, 0, 100, 0});
    insert_range_line(4, "ST-100", "JC1", "Red", 1, 1, {0, 0, 100, 0});

    const Rows groups = packed_groups(7);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front().text("po"), "PO-77");
    EXPECT_EQ(groups.front().decimal("m").text(), "38");
    EXPECT_EQ(groups.front().decimal("l").text(), "15");
    EXPECT_EQ(groups.front().text("hsn"), "61091");
    EXPECT_EQ(groups.front().decimal("gst").text(), "5");
    EXPECT_TRUE(group_has_pieces(groups.front()));
    EXPECT_TRUE(packed_groups(8).empty());

    const Rows lists = invoice_lists(7);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].integer("tran_no"), 1);
    EXPECT_EQ(lists[1].integer("tran_no"), 3);
    EXPECT_EQ(lists[0].integer("ship_id"), chennai);
    const Rows printed = invoice_packing_lists(7);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text("dc_code"), "DC1");
    EXPECT_EQ(printed[1].text("no_cartons"), "4 boxes");
}

// The import replaces the invoice only while what is stored under its number
// and its packing lists are what the user agreed to; otherwise it writes
// nothing and returns what it found, so the user is asked again.
TEST_F(InvoiceStore, PackingImportReplacesOnlyWhatTheUserAgreedTo)
{
    insert_style("ST-100", "JC1", "5");
    insert_order_line(1, "ST-100", "JC1", "250");
    order_each_size(1000);
    insert_pack_list(1, "7", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 3, {0, 0, 10, 5});
    const int old_line = insert_invoice_line(7, "JC9", "S", "1", "10", "5");
    insert_record("inv_master", {{"tran_no", 7}, {"transport", "Old"}});

    const StoredInvoice agreed = stored_invoice(7);
    EXPECT_TRUE(agreed.exists());
    EXPECT_FALSE(agreed.received);
    EXPECT_EQ(agreed.last_line_id, old_line);
    const Rows groups = packed_groups(7);
    const Rows lists = invoice_lists(7);
    const QString seen = packing_text(7, groups);

    // The packing lists changed since: nothing is written.
    insert_range_line(1, "ST-100", "JC1", "Red", 4, 4, {0, 0, 1, 0});
    const PackingImport stale = replace_invoice_from_packing(7, agreed, seen, groups, {"250"}, lists);
    EXPECT_FALSE(stale.imported);
    EXPECT_FALSE(stale.beyond.has_value());
    EXPECT_EQ(stale.now, agreed);
    EXPECT_EQ(first_text("SELECT COUNT(*) FROM inv_det WHERE tran_no = 7"), "1");

    const Rows now_groups = packed_groups(7);
    const PackingImport done =
        replace_invoice_from_packing(7, agreed, packing_text(7, now_groups), now_groups, {"250"}, lists);
    EXPECT_TRUE(done.imported);
    EXPECT_FALSE(done.beyond.has_value());
    const Rows figures = invoice_line_figures(7);
    ASSERT_EQ(figures.size(), 2u) << "the old line is replaced by one line per size";
    EXPECT_EQ(figures[0].decimal("tot_pc").text(), "31");
    EXPECT_EQ(figures[1].decimal("tot_pc").text(), "15");
    EXPECT_EQ(figures[0].decimal("rate").text(), "250");
    const auto transport = invoice_transport(7);
    ASSERT_TRUE(transport.has_value());
    EXPECT_EQ(transport->text("transport"), "Blue Dart");
    EXPECT_EQ(transport->text("pack_format"), "Carton Pack");
    EXPECT_EQ(first_text("SELECT party_no FROM inv_master WHERE tran_no = 7"), "PO-77");
    EXPECT_FALSE(invoice_transport(8).has_value());

    // Goods received on it: the stored invoice says so.
    db_exec("UPDATE inv_det SET xxxs = 1 WHERE tran_no = 7");
    EXPECT_TRUE(stored_invoice(7).received);
}
