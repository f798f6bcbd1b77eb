// The order lines of a job card as every later document reads them: the
// quantities summed over its lines, the price of the line of its colour (and
// PO), the first line only for what every line shares, each job card listed
// once. Job cards are compared trimmed and upper-cased.

#include "order_fixture.h"

#include "shared_store/order_lines.h"

using namespace order_test;

namespace {

struct OrderLines : ErpTest {
    //   JC-7: order 3 (PO-3) NAVY 1..8 at 2.5 and RED 10/20 at 3; order 2 (PO-2)
    //         " jc-7 " NAVY 100 at 2.75 (a repeat order); a line without a
    //         header (order 99) RED 50 at 3.
    //   JC-OTHER: one line of order 3. A line without a job card.
    void SetUp() override
    {
        ErpTest::SetUp();
        buyer = insert_buyer("Alpha Stores");
        insert_order(3, "Alpha Stores", buyer, "PO-3", "11/05/2026");
        insert_order(2, "Alpha Stores", buyer, "PO-2", "10/05/2026");
        insert_order_line(3, "ST-9", "JC-OTHER", {9, 9}, 1, "BLACK");
        insert_order_line(3, "ST-0", "", {4});
        first = insert_order_line(3, "ST-1", "JC-7", {1, 2, 3, 4, 5, 6, 7, 8}, 2.5, "NAVY");
        insert_order_line(3, "ST-1", "JC-7", {10, 20}, 3, "RED");
        insert_order_line(2, "ST-1", " jc-7 ", {100}, 2.75, "Navy ");
        insert_order_line(99, "ST-1", "JC-7", {50}, 3, "red");
    }
    int buyer = 0;
    int first = 0;
};

QStringList sizes_of(const Row& row)
{
    QStringList sizes;
    for (const char* c : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc"})
        sizes << row.decimal(c).text();
    return sizes;
}

} // namespace

TEST_F(OrderLines, TheFirstLineGivesWhatEveryLineShares)
{
    for (const QString& asked : {"JC-7", " jc-7", "Jc-7  "}) {
        SCOPED_TRACE(asked.toStdString());
        const auto line = first_order_line(asked);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->integer("id"), first);
        EXPECT_EQ(line->text("sku"), "ST-1");
        EXPECT_EQ(line->text("party"), "Alpha Stores");
        EXPECT_EQ(line->integer("party_id"), buyer);
        EXPECT_EQ(line->text("party_no"), "PO-3") << "the header's PO number";
        EXPECT_EQ(line->text("party_date"), "11/05/2026");
    }
    EXPECT_FALSE(first_order_line("JC-8").has_value());
    EXPECT_FALSE(first_order_line("").has_value());

    db_exec("DELETE FROM po_det WHERE id = ?", {first});
    EXPECT_EQ(first_order_line("JC-7")->text("party_no"), "PO-3") << "the RED line is now the first";
}

TEST_F(OrderLines, QuantitiesAreTheSumOfAllLinesSizeBySize)
{
    const auto sums = ordered_sizes(" jc-7");
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ(sizes_of(*sums), (QStringList{"161", "22", "3", "4", "5", "6", "7", "8", "216"}));
    EXPECT_EQ(sums->integer("line_count"), 4);
    EXPECT_FALSE(ordered_sizes("JC-8").has_value());
    EXPECT_FALSE(ordered_sizes(" ").has_value());

    // The same sums joined in a statement.
    const auto joined = db_first("SELECT o.* FROM " + ordered_sizes_table() + " o WHERE o.track_key = 'JC-7'");
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(sizes_of(*joined), sizes_of(*sums));
}

TEST_F(OrderLines, EachJobCardIsListedOnce)
{
    const Rows all = order_job_cards();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text("track_code"), "JC-7");
    EXPECT_EQ(all[0].integer("id"), first);
    EXPECT_EQ(all[0].decimal("tot_pc"), Decimal(216));
    EXPECT_EQ(all[1].text("track_code"), "JC-OTHER");

    const Rows of_po = order_job_cards("m.party_no = ?", {"PO-2"});
    ASSERT_EQ(of_po.size(), 1u);
    EXPECT_EQ(of_po[0].text("track_code"), " jc-7 ");
    EXPECT_EQ(of_po[0].decimal("tot_pc"), Decimal(100)) << "the pieces of the lines that pass";

    EXPECT_EQ(order_colours("JC-7"), (QStringList{"NAVY", "RED"}));
    EXPECT_EQ(db_value("SELECT COUNT(*) FROM " + first_order_lines_table() + " f").toInt(), 2);
}

TEST_F(OrderLines, ThePriceIsTheLineOfTheSameColourAndPo)
{
    const OrderRates rates({"jc-7", "JC-OTHER", "JC-8"});
    struct Case {
        const char* job;
        const char* colour;
        const char* po;
        OrderRate::Found found;
        QString rate;  // as stored
    };
    const Case cases[] = {
        {"JC-7", "RED", "", OrderRate::Found::Rate, "3.0000"},        // with the headerless line: both 3
        {" jc-7", " red", "PO-3", OrderRate::Found::Rate, "3.0000"},  // colour and PO compared trimmed, any case
        {"JC-7", "NAVY", "PO-3", OrderRate::Found::Rate, "2.5000"},
        {"JC-7", "NAVY", "PO-2", OrderRate::Found::Rate, "2.7500"},
        {"JC-7", "NAVY", "", OrderRate::Found::RatesDiffer, ""},       // two orders, two rates
        {"JC-7", "NAVY", "PO-9", OrderRate::Found::NoLine, ""},        // no line of that PO: no other order's price
        {"JC-7", "RED", "PO-2", OrderRate::Found::NoLine, ""},         // the repeat order has no RED
        {"JC-7", "GREEN", "PO-3", OrderRate::Found::NoLine, ""},
        {"JC-8", "NAVY", "", OrderRate::Found::NoLine, ""},
        {"JC-OTHER", "BLACK", "PO-3", OrderRate::Found::Rate, "1.0000"},
        {"JC-OTHER", "BLACK", "PO-2", OrderRate::Found::NoLine, ""},   // not ordered on PO-2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.job) + "/" + c.colour + "/" + c.po);
        const OrderRate r = rates.of(c.job, c.colour, c.po);
        EXPECT_EQ(r.found, c.found);
        if (c.found == OrderRate::Found::Rate)
            EXPECT_EQ(r.rate, c.rate);
        EXPECT_EQ(rate_problem(r, c.job, c.colour).has_value(), c.found != OrderRate::Found::Rate);
    }
    EXPECT_EQ(rate_problem(rates.of("JC-7", "GREEN"), "JC-7", "GREEN")->text,
              "No Order Line Found for Job Card JC-7 Color GREEN. Nothing is saved.");
    EXPECT_EQ(rate_problem(rates.of("JC-7", "NAVY"), "JC-7", "NAVY")->text,
              "Order Lines of Job Card JC-7 Color NAVY have different Rates. Nothing is saved.");
    EXPECT_EQ(rate_problem(rates.of("JC-7", "RED", "PO-2"), "JC-7", "RED", " PO-2")->text,
              "No Order Line Found for Job Card JC-7 Color RED in Order PO-2. Nothing is saved.");
    EXPECT_EQ(OrderRates({"JC-OTHER"}).of("JC-7", "RED").found, OrderRate::Found::NoLine)
        << "only the job cards read";
}

// A job card repeated on another order: the colours of each order, and the
// first line of each order.
TEST_F(OrderLines, EachOrderOfARepeatedJobCardKeepsItsOwnLines)
{
    EXPECT_EQ(order_colours_of_po("jc-7 ", " po-3"), (QStringList{"NAVY", "RED"}));
    EXPECT_EQ(order_colours_of_po("JC-7", "PO-2"), (QStringList{"Navy "}));
    EXPECT_TRUE(order_colours_of_po("JC-7", "PO-9").isEmpty());
    EXPECT_EQ(db_value("SELECT GROUP_CONCAT(d.tran_no ORDER BY d.tran_no) FROM " + first_order_lines_table(true) +
                       " f JOIN po_det d ON d.id = f.id WHERE d.track_key = 'JC-7'")
                  .toString(),
              "2,3,99");
}

TEST_F(OrderLines, TheLineOfAPoIsTheFirstOfThatOrderElseTheFirstOfTheJobCard)
{
    const int repeat = int(db_value("SELECT id FROM po_det WHERE tran_no = 2").toInt());
    auto line_of = [](const QString& po) {
        return db_value("SELECT " + order_line_of_po("'JC-7'", "?"), {po}).toInt();
    };
    EXPECT_EQ(line_of(" po-2 "), repeat);
    EXPECT_EQ(line_of("PO-3"), first);
    EXPECT_EQ(line_of("PO-9"), first);
}
