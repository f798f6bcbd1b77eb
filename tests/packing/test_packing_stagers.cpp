// The packing list stagers: one staging row per carton of a stored list, with
// the header's shipping data and the stamped blocks, and the order quantities
// and PO reference of the despatch instructions.
#include "core/app/globals.h"
#include "shared_store/stage_carton_lines.h"
#include "shared_store/stage_po_distribution.h"
#include "core/print/staging.h"
#include "packing_fixture.h"

using namespace packing_test;

namespace {

// The given columns of every staged row, in staging order.
std::vector<QStringList> staged(const QStringList& columns)
{
    std::vector<QStringList> rows;
    // Reads the private "bill" staging table in row_id order; the column names are joined straight
    // into the SELECT, so each must be a staging column.
    for (const Row& r : db_select("SELECT " + columns.join(", ") + " FROM " + ensure_private_staging("bill") +
                                  " ORDER BY row_id")) {
        QStringList texts;
        // Every column is read as text, so decimal columns show their scale, e.g. "10.0000".
        for (int i = 0; i < r.count(); ++i)
            texts << r.text(i);
        rows.push_back(texts);
    }
    return rows;
}

QStringList staged_cartons()
{
    QStringList cartons;
    for (const QStringList& r : staged({"carton_no"}))
        cartons << r[0];
    return cartons;
}

} // namespace

class PackingStagers : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company("KEL", "Kelmora Knits", 1);
        db_exec("UPDATE company SET city = 'Tiruppur'");
        // The code is lowercase with a trailing blank while the company was inserted as "KEL", yet
        // the staged comp_name still reads "Kelmora Knits".
        g_company_code = "kel ";
        bill_to = insert_buyer("ZEN RETAIL", "Head Office");
        ship_to = insert_buyer("ZEN RETAIL", "North DC", "DC-N", "Delhi North");
        insert_job_card("ST-10", "JC10", "NAVY", "0.25", "0.8", "A10");
        insert_job_card("ST-20", "JC20", "RED", "0.3", "0.5", "A20");
    }
    int bill_to = 0, ship_to = 0;
};

TEST_F(PackingStagers, OneRowPerCartonOfEveryLineWithPieces)
{
    struct Line {
        int first, last;
        QList<int> sizes;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        QStringList cartons;
    };
    // Each line stages one row per carton from first to last, in line id order rather than carton
    // order; a line with no pieces or a reversed range stages nothing, while 0 to 0 stages carton
    // "0".
    const Case cases[] = {
        {"a range", {{5, 9, {0, 12}}}, {"5", "6", "7", "8", "9"}},
        {"lines in id order", {{4, 6, {1}}, {1, 3, {1}}}, {"4", "5", "6", "1", "2", "3"}},
        {"a line without pieces between two", {{1, 2, {3}}, {3, 4, {}}, {5, 5, {0, 0, 2}}}, {"1", "2", "5"}},
        {"cartons 0 to 0", {{0, 0, {0, 0, 0, 0, 0, 0, 0, 6}}}, {"0"}},
        {"a reversed range", {{7, 5, {4}}, {8, 8, {4}}}, {"8"}},
        {"only lines without pieces", {{1, 3, {0, 0}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case empties both tables and the staging so an earlier case's rows are not counted.
        db_exec("DELETE FROM pack_det");
        db_exec("DELETE FROM pack_master");
        clear_staging();
        insert_pack_header(3, bill_to, ship_to);
        for (const Line& l : c.lines)
            insert_range_line(3, "ST-10", "JC10", "NAVY", l.first, l.last, l.sizes);
        const int rows = stage_carton_lines(g_company_code, 3, "pack_master", "pack_det");
        // The returned count is the number of rows staged.
        EXPECT_EQ(rows, c.cartons.size());
        EXPECT_EQ(staged_cartons(), c.cartons);
    }
}

TEST_F(PackingStagers, RowsCarryLineHeaderAndStampedBlocks)
{
    insert_pack_header(7, bill_to, ship_to,
                       {{"carton_size", "HEADER SIZE"}, {"source", "Chennai"}, {"destination", "Delhi"},
                        {"asn", "ASN-1"}, {"dc_code", "DC-N"}, {"dc_name", "Delhi North"},
                        {"pack_format", "Ratio Pack"}, {"inv_no", "41"}, {"inv_date", "12/01/2027"},
                        {"no_cartons", "5"}, {"party_date", ""}});
    // List 8 and its nine cartons must not reach the staging of list 7.
    insert_pack_header(8, ship_to, ship_to);  // another list
    insert_range_line(7, "ST-10", "JC10", "NAVY", 1, 3, {0, 0, 10, 5}, 0.25, 0.8, "LINE SIZE");
    insert_range_line(8, "ST-10", "JC10", "NAVY", 1, 9, {1});
    insert_range_line(7, "ST-20", "JC20", "RED", 4, 5, {0, 0, 4}, 0.3, 0.5);
    db_exec("UPDATE pack_det SET tot_no = 5 WHERE tran_no = 7");

    ASSERT_EQ(stage_carton_lines(g_company_code, 7, "pack_master", "pack_det"), 5);
    const auto rows = staged({"tran_no", "tran_date", "sku", "track_code", "color", "m", "l", "tot_qty",
                              "total_cartoon", "st_no", "fin_no", "tot_no", "carton_no", "net_wt", "gross_wt",
                              "avg_wt", "rate", "carton_size"});
    ASSERT_EQ(rows.size(), 5u);
    // Carton 1 of the 1-3 line: 10 M + 5 L gives tot_qty 15; net 15 × 3 cartons × 0.25 = 11.25,
    // gross 11.25 + 3 × 0.8 = 13.65; rate repeats avg_wt and carton_size is the header's, not the
    // line's "LINE SIZE".
    EXPECT_EQ(rows[0], (QStringList{"7", "10/01/2027", "ST-10", "JC10", "NAVY", "10.0000", "5.0000", "15.0000",
                                    "3", "1", "3", "5", "1", "11.2500", "13.6500", "0.2500", "0.2500",
                                    "HEADER SIZE"}));
    EXPECT_EQ(rows[2][12], "3");
    // The 4-5 line: 4 M per carton, net 4 × 2 × 0.3 = 2.4, gross 2.4 + 2 × 0.5 = 3.4.
    EXPECT_EQ(rows[3], (QStringList{"7", "10/01/2027", "ST-20", "JC20", "RED", "4.0000", "0.0000", "4.0000", "2",
                                    "4", "5", "5", "4", "2.4000", "3.4000", "0.3000", "0.3000", "HEADER SIZE"}));

    // Every row carries the header's shipping data, the company's name and city, and the bill-to
    // buyer's name, address and pin; tel stays empty.
    for (const QStringList& r : staged({"source", "destination", "asn", "dc_code", "dc_name", "pack_format",
                                        "inv_no", "inv_date", "no_cartons", "comp_name", "comp_city", "name",
                                        "add1", "pin", "tel"}))
        EXPECT_EQ(r, (QStringList{"Chennai", "Delhi", "ASN-1", "DC-N", "Delhi North", "Ratio Pack", "41",
                                  "12/01/2027", "5", "Kelmora Knits", "Tiruppur", "ZEN RETAIL",
                                  "ZEN RETAIL Street", "600001", ""}));
    // Description, hsn and eancode follow each row's own job card, so the JC20 cartons show
    // ST-20's values.
    const auto styles = staged({"description", "hsn", "eancode", "pcode"});
    EXPECT_EQ(styles[0], (QStringList{"ST-10 tee", "6109", "890JC10", ""}));
    EXPECT_EQ(styles[4], (QStringList{"ST-20 tee", "6109", "890JC20", ""}));
}

TEST_F(PackingStagers, NumberWithoutHeaderOrLinesStagesAndStampsNothing)
{
    insert_range_line(4, "ST-10", "JC10", "NAVY", 1, 2, {1});  // lines without a header
    insert_pack_header(5, bill_to, ship_to);                   // a header without lines
    // Lines without a header, a header without lines and an unknown number each stage nothing and
    // raise no dialog.
    EXPECT_EQ(stage_carton_lines(g_company_code, 4, "pack_master", "pack_det"), 0);
    EXPECT_EQ(stage_carton_lines(g_company_code, 5, "pack_master", "pack_det"), 0);
    EXPECT_EQ(stage_carton_lines(g_company_code, 6, "pack_master", "pack_det"), 0);
    EXPECT_TRUE(staged({"carton_no"}).empty());
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(PackingStagers, MissingBillToPartyIsReportedAndTheRowsStay)
{
    insert_pack_header(9, 4711, ship_to);
    insert_range_line(9, "ST-10", "JC10", "NAVY", 1, 2, {1});
    // Party 4711 has no buyer row: the message is expected, yet both cartons stage with an empty
    // name and the company and style data still filled.
    dialogs.expect_message("Ledger Not Defined", "Please Contact Service Provider", Icon::Error);
    EXPECT_EQ(stage_carton_lines(g_company_code, 9, "pack_master", "pack_det"), 2);
    for (const QStringList& r : staged({"name", "comp_name", "description"}))
        EXPECT_EQ(r, (QStringList{"", "Kelmora Knits", "ST-10 tee"}));
}

class PoDistributionStager : public PackingStagers {
protected:
    void SetUp() override
    {
        PackingStagers::SetUp();
        other_party = insert_buyer("ANCHOR", "Hub");
        insert_pack_header(7, bill_to, ship_to);
        insert_range_line(7, "ST-10", "JC10", "NAVY", 1, 2, {1});
        insert_range_line(7, "ST-20", "JC20", "RED", 3, 3, {1});
        // Lists 7's three cartons (1 and 2 of JC10, 3 of JC20) are staged first;
        // stage_po_distribution then fills the order columns of those rows.
        ASSERT_EQ(stage_carton_lines(g_company_code, 7, "pack_master", "pack_det"), 3);
    }
    int other_party = 0;
};

// The order quantity is what all the despatch rows of the PO, job card and
// ship-to party add up to; the PO date is the buyer order's, not a despatch
// date.
TEST_F(PoDistributionStager, QuantitiesOfTheRowsJobCardAndShipToParty)
{
    insert_despatch("JC10", ship_to, "PO-5", {10, 20, 30, 40, 50, 60, 70, 80}, "01/02/2027");
    insert_despatch("JC10", ship_to, " po-5", {11, 21, 31, 41, 51, 61, 71, 81}, "02/02/2027");
    insert_despatch("JC20", ship_to, "PO-5", {5, 5, 5, 5, 5, 5, 5, 5}, "03/02/2027");
    insert_despatch("JC10", other_party, "PO-5", {99, 99, 99, 99, 99, 99, 99, 99}, "09/09/2027");
    insert_despatch("JC10", ship_to, "PO-6", {7, 7, 7, 7, 7, 7, 7, 7}, "07/07/2027");
    // PO-5 is buyer order 3 of 20/01/2027 for JC10; JC20 stands on no order of PO-5.
    db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (2, 'PO-6', '06/06/2026'), "
              "(3, 'po-5 ', '20/01/2027')");
    db_insert("INSERT INTO po_det (tran_no, track_code) VALUES (2, 'JC10'), (2, 'JC20'), (3, 'JC10')");

    // The PO is passed with blanks and mixed case and still matches "PO-5" and " po-5": ord_xs 10
    // + 11 = 21, ord_m 30 + 31 = 61, ord_fs 80 + 81 = 161, while the other party's row and PO-6
    // add nothing.
    stage_po_distribution(" Po-5 ", ship_to);
    const QStringList columns = {"track_code", "ord_xs", "ord_m", "ord_fs", "party_po_no", "party_po_date"};
    const auto rows = staged(columns);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"JC10", "21.0000", "61.0000", "161.0000", "PO-5", "20/01/2027"}));
    // Both JC10 cartons get the same order figures.
    EXPECT_EQ(rows[1], rows[0]);
    // JC20 gets its own quantities but no date, as order 3 holds no JC20 line.
    EXPECT_EQ(rows[2], (QStringList{"JC20", "5.0000", "5.0000", "5.0000", "PO-5", ""}));
}

TEST_F(PoDistributionStager, UnknownPoLeavesTheRowsAsStaged)
{
    // The header's party_date is staged as party_po_date, and an unknown PO leaves it there with
    // zero quantities and no PO number.
    db_exec("UPDATE pack_master SET party_date = '05/05/2026'");
    clear_staging();
    stage_carton_lines(g_company_code, 7, "pack_master", "pack_det");
    insert_despatch("JC10", ship_to, "PO-5", {1, 1, 1, 1, 1, 1, 1, 1});
    stage_po_distribution("PO-404", ship_to);
    for (const QStringList& r : staged({"ord_xs", "ord_fs", "party_po_no", "party_po_date"}))
        EXPECT_EQ(r, (QStringList{"0.0000", "0.0000", "", "05/05/2026"}));
}

TEST_F(PoDistributionStager, APrintRewritesNoOrderLineOrDespatchRow)
{
    db_insert("INSERT INTO po_master (tran_no, party_date) VALUES (1, '01/01/2027')");
    db_insert("INSERT INTO po_det (tran_no, track_code, po_date) VALUES (1, 'JC10', 'OLD')");
    const int d10 = insert_despatch("JC10", ship_to, "PO-5", {1});
    db_exec("UPDATE po_distribution SET party_no = 'OLD'");
    stage_po_distribution("PO-5", ship_to);
    // Staging reads the order line and the despatch row only; both keep "OLD".
    EXPECT_EQ(first_text("SELECT po_date FROM po_det"), "OLD");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d10}), "OLD");
}
