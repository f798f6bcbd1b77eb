// The order and challan line stager: one staging row per line of one document
// of the order/challan tables, with the company, supplier and style blocks.

#include "core/app/globals.h"
#include "core/data/db.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/row_texts.h"

#include <QSqlQuery>

namespace {

// Adds a supplier with fixed address lines, state and GST number, and returns its new id. The four
// bound values fill the placeholders in the order name, city, pin, tel.
int insert_supplier(const QString& name, const QString& city, const QString& tel, const QString& pin)
{
    return static_cast<int>(db_insert("INSERT INTO supplier (name, add1, add2, add3, city, pin, state, tel, gstin) "
                                      "VALUES (?, 'Plot 7', 'SIDCO Estate', 'Stage II', ?, ?, 'Tamil Nadu', ?, "
                                      "'33AABCS9999K1Z2')",
                                      {name, city, pin, tel}));
}

// Writes the master row of one document of the family named by stem. party_id is the link the
// stager follows to the supplier block; party_no and party are fixed filler.
void insert_header(const QString& stem, int tran_no, const QString& date, int party_id)
{
    db_insert("INSERT INTO " + table_name(stem + "_master") +
                  " (tran_no, tran_date, party_no, party, party_id) VALUES (?, ?, '0', 'x', ?)",
              {tran_no, date, party_id});
}

struct Line {
    QString job;
    QString item;
    QString unit;
    QString qty;
    QString ext_perc;
    QString tot_qty;
    QString rate;
    QString amt;
    QString date;
    QString remark;
};

// A line of an order-group table (ext_perc and tot_qty) or of any other member.
void insert_line(const QString& stem, int tran_no, const Line& l)
{
    const QString table = table_name(stem + "_det");
    // A table of the order group is recognised by its tot_qty column: SHOW COLUMNS ... LIKE
    // returns one row when that column exists and none otherwise.
    const bool order = db_select("SHOW COLUMNS FROM " + table + " LIKE 'tot_qty'").size() == 1;
    // Order-group lines get no colour. Other tables drop ext_perc and tot_qty but get the fixed
    // colour 'Bill 44/2', which the test later expects back unchanged.
    if (order)
        db_insert("INSERT INTO " + table +
                      " (tran_no, sku, track_code, item, unit, qty, ext_perc, tot_qty, rate, amt, date, remark) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {tran_no, l.job, l.job, l.item, l.unit, l.qty, l.ext_perc, l.tot_qty, l.rate, l.amt, l.date,
                   l.remark});
    else
        db_insert("INSERT INTO " + table +
                      " (tran_no, sku, track_code, item, unit, qty, rate, amt, date, remark, color) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Bill 44/2')",
                  {tran_no, l.job, l.job, l.item, l.unit, l.qty, l.rate, l.amt, l.date, l.remark});
}

// Indexes 6 to 10 (qty, EXT_QTY, TTOT_QTY, rate, amt) hold the decimals the test normalises. A
// line's ext_perc and tot_qty are expected under EXT_QTY and TTOT_QTY.
const QStringList line_columns = {"tran_no", "tran_date", "sku",   "track_code", "item",    "unit",   "qty",
                                  "EXT_QTY", "TTOT_QTY",  "rate",  "amt",        "date",    "remark", "color"};

// SetUp gives styles to JC1 and JC2. line3's BULK has no style, so its style columns stage empty,
// and its zero qty shows that a line with no quantity still stages.
const Line line1 = {"JC1", "Cotton Twill", "MTR", "600", "5", "630", "42.5", "26775", "20/01/2027", "urgent"};
const Line line2 = {"JC2", "Denim 12oz", "YDS", "120", "0", "125", "80", "10000", "25/01/2027", ""};
const Line line3 = {"BULK", "Cotton Twill", "MTR", "0", "0", "50", "40", "2000", "30/01/2027", "stock"};

} // namespace

class StageOrderLines : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // Stored as KEL01 below, so this lower-case code with a trailing blank checks that the
        // company is matched whatever its case and blanks.
        g_company_code = "kel01 ";
        db_insert("INSERT INTO company (code, name, city, tin, active) "
                  "VALUES ('KEL01', 'Kelmora Knits', 'Tiruppur', '33AAKCK1234E1Z9', 1)");
        supplier = insert_supplier("Sri Ganesh Textiles", "Erode", "0424 225566", "638001");
        db_insert("INSERT INTO sku (name, track_code, detail, hsncode, eancode) "
                  "VALUES ('ST-100', 'JC1', 'Polo T-shirt', '6105', '8901234000011')");
        db_insert("INSERT INTO sku (name, track_code, detail, hsncode, eancode) "
                  "VALUES ('ST-200', 'JC2', 'Round neck', '6109', '8901234000028')");
        clear_staging();
    }

    // Id of the supplier SetUp inserts. Each case reruns SetUp, so the id is read afresh after
    // that.
    int supplier = 0;
};

TEST_F(StageOrderLines, StagesEveryLineInIdOrderWithTheBlocksOfEachFamilyMember)
{
    struct Case {
        const char* stem;
        const char* passed_detail;  // as a caller hands it over
        bool order_table;           // EXT_QTY and TTOT_QTY staged
        bool order_group;           // lines without a colour
    };
    // Each detail table is passed in a different case or with blanks, while the call upper-cases
    // the master name, so both table names must match loosely.
    const Case cases[] = {
        {"grey_po", "grey_po_det", true, true},     {"trim_po", "TRIM_PO_DET", true, true},
        {"dye_po", " Dye_Po_Det ", true, true},     {"print_po", "print_po_DET", true, true},
        {"grey_iss", "grey_iss_det", true, true},   {"trim_iss", "trim_iss_DET", true, true},
        {"grey_rec", "grey_rec_DET", false, false}, {"cut_iss", "cut_iss_det", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        // Every case reuses tran_no 4, so the rows and staging of the previous case must be gone
        // before this one starts.
        clean_database();
        SetUp();
        insert_header(c.stem, 4, "14/12/2026", supplier);
        insert_line(c.stem, 4, line1);
        insert_line(c.stem, 4, line2);
        insert_line(c.stem, 4, line3);

        EXPECT_EQ(stage_order_lines(g_company_code, 4, QString(c.stem).toUpper() + "_MASTER", c.passed_detail), 3);

        const auto rows = staged(line_columns);
        ASSERT_EQ(rows.size(), 3u);
        int i = 0;
        for (const Line& l : {line1, line2, line3}) {
            SCOPED_TRACE(i);
            // Order-group lines were stored without a colour, so they stage it empty. EXT_QTY and
            // TTOT_QTY stage as 0 where the detail table lacks those columns.
            const QString color = c.order_group ? QString() : QString("Bill 44/2");
            const QString ext = c.order_table ? l.ext_perc : "0";
            const QString tot = c.order_table ? l.tot_qty : "0";
            QStringList expected = {"4",   "14/12/2026", l.job,  l.job,  l.item, l.unit, l.qty, ext,
                                    tot,   l.rate,       l.amt,  l.date, l.remark, color};
            QStringList got = rows[i++];
            for (int k : {6, 7, 8, 9, 10})  // decimals as the user reads them
                got[k] = QString::number(got[k].toDouble());
            EXPECT_EQ(got, expected);
        }
        // Every row carries the company and supplier blocks. pin is expected empty even though the
        // supplier has one, because the supplier block stages the telephone instead.
        for (const QStringList& r : staged({"comp_name", "comp_city", "code", "name", "add1", "add3", "city", "pin",
                                            "tel", "gstin"}))
            EXPECT_EQ(r, (QStringList{"Kelmora Knits", "Tiruppur", " dd", "Sri Ganesh Textiles", "Plot 7", "Stage II",
                                      "Erode", "", "0424 225566", "33AABCS9999K1Z2"}));
        const auto styles = staged({"description", "hsn", "eancode"});
        EXPECT_EQ(styles[0], (QStringList{"Polo T-shirt", "6105", "8901234000011"}));
        EXPECT_EQ(styles[1], (QStringList{"Round neck", "6109", "8901234000028"}));
        EXPECT_EQ(styles[2], (QStringList{"", "", ""}));  // BULK is no style
    }
}

// Document 4's lines straddle a line of document 5, and number 4 also exists in two other tables.
// Only the grey_po lines of tran_no 4 may stage, line2 first and then line3, in insertion order.
TEST_F(StageOrderLines, LinesOfOtherDocumentsAreNotStaged)
{
    insert_header("grey_po", 4, "14/12/2026", supplier);
    insert_line("grey_po", 4, line2);
    insert_header("grey_po", 5, "15/12/2026", supplier);
    insert_line("grey_po", 5, line1);
    insert_line("grey_po", 4, line3);
    // The same number in the fabric issue challans and the dyeing job orders.
    insert_header("grey_iss", 4, "16/12/2026", supplier);
    insert_line("grey_iss", 4, line1);
    insert_header("dye_po", 4, "17/12/2026", supplier);
    insert_line("dye_po", 4, line1);

    EXPECT_EQ(stage_order_lines(g_company_code, 4, "grey_po_master", "grey_po_det"), 2);

    const auto rows = staged({"tran_no", "tran_date", "item", "track_code"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"4", "14/12/2026", "Denim 12oz", "JC2"}));
    EXPECT_EQ(rows[1], (QStringList{"4", "14/12/2026", "Cotton Twill", "BULK"}));
}

// A missing supplier or company raises one error message, yet both lines still stage with
// whichever block could be found.
TEST_F(StageOrderLines, AMissingPartyOrCompanyIsToldAndTheLinesStillStage)
{
    struct Case {
        const char* name;
        int party;           // -1: the fixture's supplier
        const char* company;
        const char* title;   // the message expected
    };
    const Case cases[] = {
        {"party 0", 0, "KEL01", "Ledger Not Defined"},
        {"deleted supplier", 9999, "KEL01", "Ledger Not Defined"},
        {"unknown company", -1, "NOPE", "Company Not Defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clean_database();
        SetUp();
        g_company_code = c.company;
        insert_header("trim_po", 9, "01/12/2026", c.party < 0 ? supplier : c.party);
        insert_line("trim_po", 9, line1);
        insert_line("trim_po", 9, line2);
        dialogs.expect_message(c.title, "Please Contact Service Provider", Icon::Error);

        EXPECT_EQ(stage_order_lines(g_company_code, 9, "trim_po_master", "trim_po_det"), 2);
        dialogs.verify();

        const auto rows = staged({"item", "TTOT_QTY", "comp_name", "name", "city", "description"});
        ASSERT_EQ(rows.size(), 2u);
        // Cases with a non-negative party lose the supplier, and the remaining case loses the
        // company, so exactly one of the two blocks is filled.
        const bool party_missing = c.party >= 0;
        for (const QStringList& r : rows) {
            EXPECT_EQ(r[2], party_missing ? "Kelmora Knits" : "");
            EXPECT_EQ(r[3], party_missing ? "" : "Sri Ganesh Textiles");
            EXPECT_EQ(r[4], party_missing ? "" : "Erode");
        }
        EXPECT_EQ(rows[0][0], "Cotton Twill");
        EXPECT_EQ(rows[0][5], "Polo T-shirt");  // the style step still runs
    }
}

TEST_F(StageOrderLines, ANumberWithoutLinesStagesNothingAndAsksNothing)
{
    insert_header("grey_po", 3, "14/12/2026", supplier);  // saved before any Add
    insert_header("grey_po", 4, "14/12/2026", supplier);
    insert_line("grey_po", 4, line1);

    // Number 3 has a master row but no lines, and number 77 has neither. Both stage nothing and
    // raise no message.
    EXPECT_EQ(stage_order_lines(g_company_code, 3, "grey_po_master", "grey_po_det"), 0);
    EXPECT_EQ(stage_order_lines(g_company_code, 77, "grey_po_master", "grey_po_det"), 0);
    EXPECT_TRUE(staged({"item"}).empty());
    EXPECT_TRUE(dialogs.seen().empty());
}

// Staging rows belong to one connection. Another workstation clearing and staging between this
// one's staging and its title stamp must neither remove nor add to this one's rows.
TEST_F(StageOrderLines, TwoWorkstationsStagingAtOnceKeepTheirOwnLines)
{
    insert_header("grey_po", 1, "14/12/2026", supplier);
    insert_line("grey_po", 1, line1);
    insert_header("grey_po", 2, "15/12/2026", supplier);
    insert_line("grey_po", 2, line2);
    insert_line("grey_po", 2, line3);

    // This workstation stages order 1; the other stages order 2 in between,
    // before this one stamps its title.
    clear_staging();
    ASSERT_EQ(stage_order_lines(g_company_code, 1, "grey_po_master", "grey_po_det"), 1);
    const QSqlDatabase mine = g_connection;
    g_connection = open_workstation("stage_other");
    clear_staging();
    EXPECT_EQ(stage_order_lines(g_company_code, 2, "grey_po_master", "grey_po_det"), 2);
    stage_doc_name("Purchase Order ");
    const auto theirs = staged({"tran_no", "item"});
    // The other connection is closed and g_connection pointed back before removeDatabase, so no
    // handle still uses that name.
    g_connection.close();
    g_connection = mine;
    QSqlDatabase::removeDatabase("stage_other");
    stage_doc_name("Purchase Order ");

    const auto ours = staged({"tran_no", "item", "doc_name"});
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0], (QStringList{"1", "Cotton Twill", "Purchase Order "}));
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(theirs[0], (QStringList{"2", "Denim 12oz"}));
    EXPECT_EQ(theirs[1], (QStringList{"2", "Cotton Twill"}));
}

// The detail tables of the grey, trim, dye and print orders and of the grey and trim issue
// challans qualify whatever their case and blanks. Receipts, other issues, openings, masters and
// an empty name do not.
TEST(OrderLineTables, OnlyOrdersAndIssueChallansCarryTheOrderedOrSentQuantity)
{
    for (const char* yes : {"grey_po_det", "TRIM_PO_DET", " dye_po_Det ", "Print_PO_det", "grey_iss_det", " TRIM_iss_det"})
        EXPECT_TRUE(is_order_line_table(yes)) << yes;
    for (const char* no : {"grey_rec_det", "trim_rec_det", "cut_iss_det", "emb_iss_det", "grey_open_det", "grey_po_master",
                           "grey_iss_master", ""})
        EXPECT_FALSE(is_order_line_table(no)) << no;
}
