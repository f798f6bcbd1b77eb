// What the packing screens look up and work out: carton counts, weights,
// carton labels, the job cards of the bills of material, the despatch parties
// and POs of a job card, the ordered pieces and the DC of a ship-to party.
#include "packing/packing_figures.h"
#include "packing/packing_lookup_store.h"
#include "packing_fixture.h"

#include "core/kit/numbers.h"

using namespace packing_test;

class PackingArithmetic : public ::testing::Test {};

TEST_F(PackingArithmetic, RangeWeights)
{
    struct Case {
        int first, last;
        const char* pieces_per_carton;
        const char* avg;
        const char* empty;
        int cartons;
        const char* net;
        const char* gross;
    };
    const Case cases[] = {
        {1, 4, "24", "0.25", "0.8", 4, "24", "27.2"},     // 96 pieces
        {5, 9, "10", "0.2", "1.1", 5, "10", "15.5"},      // 50 pieces
        {12, 12, "7", "0.3", "0.5", 1, "2.1", "2.6"},     // one carton
        {3, 5, "0", "0.25", "0.8", 3, "0", "2.4"},        // cartons without pieces weigh their cartons
        {1, 2, "10", "-0.1", "0.5", 2, "-2", "-1"},       // negative weights pass
        {9, 5, "10", "0.25", "0.8", -3, "-7.5", "-9.9"},  // reversed range: the count goes below 1
        // Beyond the fifteen digits a double holds, every digit kept.
        {1, 1, "1", "12345678901234.5678", "0.5", 1, "12345678901234.5678", "12345678901235.0678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        const int cartons = range_cartons(c.first, c.last);
        EXPECT_EQ(cartons, c.cartons);
        const RangeWeights w = range_weights(*Decimal::from_text(c.pieces_per_carton) * Decimal(cartons),
                                             *Decimal::from_text(c.avg), *Decimal::from_text(c.empty), Decimal(cartons));
        EXPECT_EQ(w.net.text(), c.net);
        EXPECT_EQ(w.gross.text(), c.gross);
    }
}

TEST_F(PackingArithmetic, SingleCartonWeightsKeepTheirOwnRule)
{
    const RangeWeights w = carton_weights(Decimal(24), *Decimal::from_text("0.25"), *Decimal::from_text("0.8"));
    EXPECT_EQ(w.gross.text(), "6");
    EXPECT_EQ(w.net.text(), "5.2");
}

TEST_F(PackingArithmetic, CartonNumbersAndLabels)
{
    struct Case {
        const char* first;
        const char* last;
        int first_no, last_no;
        const char* label;
    };
    const Case cases[] = {
        {"4", "9", 4, 9, "4-9"},  {"10", "10", 10, 10, "10"},  {" 7", "7", 7, 7, " 7"},
        {" 7 ", " 8 ", 7, 8, "7-8"}, {"", "", 0, 0, ""},        {"abc", "3", 0, 3, "abc-3"},
        {"2.5", "3.5", 2, 4, "2.5-3.5"}, {"1,000", "1000", 1000, 1000, "1,000"},
        // Beyond a carton number's range no number; two numbers a double cannot tell apart differ.
        {"3000000000", "-3000000000", 0, 0, "3000000000--3000000000"},
        {"12345678901234567", "12345678901234568", 0, 0, "12345678901234567-12345678901234568"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.first << "] [" << c.last << "]");
        EXPECT_EQ(carton_number(c.first), c.first_no);
        EXPECT_EQ(carton_number(c.last), c.last_no);
        EXPECT_EQ(carton_label(c.first, c.last), c.label);
    }
}

class PackingLookups : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        main_buyer = insert_buyer("ZEN RETAIL", "Head Office");
        north = insert_buyer("ZEN RETAIL", "North DC", "DC-N", "Delhi North");
        anchor = insert_buyer("ANCHOR STORES", "Hub", "DC-A", "Anchor Hub");
        other = insert_buyer("OTHER", "Elsewhere", "DC-X", "X");
        insert_job_card("ST-10", "JC10", "NAVY", "0.25", "0.8");
        insert_job_card("ST-20", "JC20", "RED", "0.3", "0");
        // JC10 goes to two ship-to parties under two POs of the main buyer.
        insert_despatch("JC10", main_buyer, "PO-1", {1, 2, 3, 4, 5, 6, 7, 8});
        insert_despatch("jc10 ", north, "PO-1", {10, 20, 30, 40, 0, 0, 0, 5});
        insert_despatch("JC10", main_buyer, "PO-2", {2, 2, 2, 2, 2, 2, 2, 2});
        insert_despatch("JC10", anchor, "po-2", {9, 9, 9, 9, 9, 9, 9, 9});
        insert_despatch("JC20", other, "PO-9", {1, 1, 1, 1, 1, 1, 1, 1});
        insert_despatch("JC20", main_buyer, "PO-7", {1, 1, 1, 1, 1, 1, 1, 1});
    }
    int main_buyer = 0, north = 0, anchor = 0, other = 0;
};

TEST_F(PackingLookups, PartiesOfAJobCardByNameWithoutMarkingBuyers)
{
    db_exec("UPDATE buyer SET sn = 1 WHERE id = ?", {other});
    const std::vector<PartyEntry> parties = job_parties(" jc10");
    QStringList texts;
    QList<int> ids;
    for (const PartyEntry& p : parties) {
        texts << p.text;
        ids << p.id;
    }
    EXPECT_EQ(texts, (QStringList{"ANCHOR STORES ( Hub ) ", "ZEN RETAIL ( Head Office ) ", "ZEN RETAIL ( North DC ) "}));
    EXPECT_EQ(ids, (QList<int>{anchor, main_buyer, north}));
    EXPECT_TRUE(job_parties("JC99").empty());
    // Reading the parties rewrites no buyer.
    EXPECT_EQ(count_rows("buyer", "sn = 1"), 1);
    EXPECT_EQ(party_entry_text("SOLO", ""), "SOLO (  ) ");
}

TEST_F(PackingLookups, PoNumbersOfTheBillToPartyInEntryOrderEachOnce)
{
    insert_despatch("JC10", main_buyer, " po-1 ", {0, 0, 0, 0, 0, 0, 0, 1});  // the same PO again
    EXPECT_EQ(party_po_numbers(main_buyer, QString("jc10")), (QStringList{"PO-1", "PO-2"}));
    EXPECT_EQ(party_po_numbers(north, QString("JC10")), (QStringList{"PO-1"}));
    EXPECT_TRUE(party_po_numbers(other, QString("JC10")).isEmpty());
    // Without a job card: every PO of the party, each once.
    EXPECT_EQ(party_po_numbers(main_buyer, std::nullopt), (QStringList{"PO-1", "PO-2", "PO-7"}));
}

namespace {

// Pieces per size as texts, XS first.
QStringList texts(const SizePieces& pieces)
{
    QStringList out;
    for (const Decimal& p : pieces)
        out << p.text();
    return out;
}

} // namespace

TEST_F(PackingLookups, OrderedPiecesOfTheShipToRowOfThePo)
{
    auto q = ordered_quantities("JC10", north, " po-1 ");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(texts(*q), (QStringList{"10", "20", "30", "40", "0", "0", "0", "5"}));

    q = ordered_quantities("JC10", anchor, "PO-2");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->front().text(), "9");

    EXPECT_FALSE(ordered_quantities("JC10", north, "PO-2").has_value());
    EXPECT_FALSE(ordered_quantities("JC20", north, "PO-1").has_value());

    // Two rows of the same job card, party and PO: the order's pieces to the party are both.
    insert_despatch("JC10", north, "PO-1", {11, 21, 31, 41, 1, 1, 1, 6});
    q = ordered_quantities("JC10", north, "PO-1");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(texts(*q), (QStringList{"21", "41", "61", "81", "1", "1", "1", "11"}));
}

TEST_F(PackingLookups, DcOfTheShipToParty)
{
    auto dc = party_dc(north);
    ASSERT_TRUE(dc.has_value());
    EXPECT_EQ(dc->code, "DC-N");
    EXPECT_EQ(dc->name, "Delhi North");
    EXPECT_FALSE(party_dc(9999).has_value());
}

TEST_F(PackingLookups, JobCardListStartsWithThePlaceholderAndHoldsTheWeights)
{
    insert_record("bomm_sku", {{"sku", "ST-0"}, {"track_code", "  "}});  // no job card: not listed
    insert_job_card("ST-05", "JC05", "", "1.5", "2");
    const Rows rows = bom_job_card_rows(false);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text("track_code"), "<Select Job>");
    EXPECT_EQ(rows[0].text("name"), "<Select Style>");
    EXPECT_EQ(rows[0].text("color"), "<Select Color>");
    EXPECT_EQ(rows[0].decimal("avg_wt").text(), "0");
    EXPECT_EQ(rows[1].text("track_code"), "JC05");
    EXPECT_EQ(rows[2].text("track_code"), "JC10");
    EXPECT_EQ(rows[2].text("name"), "ST-10");
    EXPECT_EQ(rows[2].text("color"), "NAVY");  // the style's
    EXPECT_EQ(rows[2].decimal("avg_wt").text(), "0.25");
    EXPECT_EQ(rows[2].decimal("carton_wt_empty").text(), "0.8");
    EXPECT_EQ(rows[3].text("track_code"), "JC20");
    EXPECT_EQ(rows[3].decimal("carton_wt_empty").text(), "0");
}

// A job card with a second row is listed once, as its first row; asked for
// one job card, the list holds the placeholder and that job card's row.
TEST_F(PackingLookups, JobCardListHoldsEachJobCardOnceAndOneJobCardOnRequest)
{
    insert_record("bomm_sku", {{"sku", "ST-10B"}, {"track_code", " jc10 "}, {"avg_wt", "9"}});
    auto jobs = [](const Rows& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r.text("track_code") + "/" + r.text("name");
        return out;
    };
    EXPECT_EQ(jobs(bom_job_card_rows(false)),
              (QStringList{"<Select Job>/<Select Style>", "JC10/ST-10", "JC20/ST-20"}));
    EXPECT_EQ(jobs(bom_job_card_rows(false, " Jc20")), (QStringList{"<Select Job>/<Select Style>", "JC20/ST-20"}));
    EXPECT_EQ(jobs(bom_job_card_rows(true, "jc10")), (QStringList{"<Select Job>/<Select Style>", "JC10/ST-10"}));
    EXPECT_EQ(jobs(bom_job_card_rows(false, QString())), QStringList{"<Select Job>/<Select Style>"});
}

TEST_F(PackingLookups, TheListShowsTheStylesValuesAndWritesNothing)
{
    db_exec("UPDATE bomm_sku SET color = 'old', detail = 'old', article = 'old'");
    db_exec("UPDATE bomm_sku SET color = '  ' WHERE track_code = 'JC10'");  // no colour of its own
    insert_record("bomm_sku", {{"sku", "ST-77"}, {"track_code", "JC77"}, {"color", "OWN"}, {"detail", "own"},
                               {"article", "A-77"}});  // a job card without a style
    auto line = [](const Rows& rows, const QString& job) {
        for (const Row& r : rows)
            if (r.text("track_code") == job)
                return QStringList{r.text("color"), r.text("detail"), r.text("article")};
        return QStringList();
    };

    // The empty colour shows the style's; a colour the row holds is its own.
    const Rows carton_pack = bom_job_card_rows(false);  // the colour only
    EXPECT_EQ(line(carton_pack, "JC10"), (QStringList{"NAVY", "old", "old"}));
    EXPECT_EQ(line(carton_pack, "JC20"), (QStringList{"old", "old", "old"}));
    EXPECT_EQ(line(carton_pack, "JC77"), (QStringList{"OWN", "own", "A-77"}));
    const Rows single_carton = bom_job_card_rows(true);
    EXPECT_EQ(line(single_carton, "JC10"), (QStringList{"NAVY", "ST-10 tee", "P-JC10"}));
    EXPECT_EQ(line(single_carton, "JC20"), (QStringList{"old", "ST-20 tee", "P-JC20"}));
    EXPECT_EQ(line(single_carton, "JC77"), (QStringList{"OWN", "own", "A-77"}));

    EXPECT_EQ(count_rows("bomm_sku", "detail = 'old' AND article = 'old'"), 2) << "reading the list rewrites no row";
    EXPECT_EQ(count_rows("bomm_sku", "color = '  '"), 1);
}
