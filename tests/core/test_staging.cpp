/*
 * Checks the staging table bill and the private copy of it that ensure_private_staging gives each
 * connection. Rows are written through the name that call returns, while count_rows and plain
 * queries on bill over g_connection read the private rows, and a second session from
 * open_workstation sees only the shared table, which stays empty. The cases fix the shared table's
 * column list and some types, show that stage_doc_name writes its title unchanged on every row and
 * that unwritten columns hold empty text or zero, never NULL. Clearing, reopening the connection
 * and dropping the copy each start from an empty set of rows.
 */
#include "core/data/db.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/row_texts.h"

#include <QSqlQuery>

// The staging table `bill`: its columns, the frame steps, and the private copy
// each connection stages into.

namespace {

QStringList bill_columns()
{
    // SHOW COLUMNS lists columns in table order, so the comparison checks order as well as names.
    return texts(db_select("SHOW COLUMNS FROM bill"), "Field");
}

void stage_line(int tran_no, const QString& item)
{
    // Only the transaction and item are written; every other column takes its default.
    db_exec("INSERT INTO " + ensure_private_staging("bill") + " (tran_no, item) VALUES (?, ?)",
            {tran_no, item});
}

// Rows of bill as a second workstation sees them (its own view of the table).
int rows_seen_elsewhere()
{
    // -1 marks a failed query, so it cannot be mistaken for an empty table's 0.
    int n = -1;
    {
        QSqlDatabase other = open_workstation("staging_elsewhere");
        QSqlQuery q(other);
        if (q.exec("SELECT COUNT(*) FROM bill") && q.next())
            n = q.value(0).toInt();
        other.close();
    }
    // The connection and its query have gone out of scope before the name is removed, as
    // QSqlDatabase::removeDatabase requires.
    QSqlDatabase::removeDatabase("staging_elsewhere");
    return n;
}

} // namespace

class Staging : public ErpTest {};

TEST_F(Staging, BillHasEveryDocumentColumnAndAnInsertionKey)
{
    const QStringList expected = {
        "tran_no", "tran_date", "sku", "track_code", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs",
        "color", "rate", "item", "unit", "remark", "date", "qty", "amt", "EXT_QTY", "TTOT_QTY", "size",
        "disc_p", "cgst_p", "sgst_p", "igst_p", "disc_amt", "cgst_amt", "sgst_amt", "igst_amt",
        "total_amt", "tot_qty", "gross_wt", "net_wt", "avg_wt", "carton_size", "article", "detail",
        "source", "destination", "asn", "dc_code", "dc_name", "pack_format", "inv_no", "inv_date",
        "no_cartons", "total_cartoon", "st_no", "fin_no", "tot_no", "carton_no",
        "description", "hsn", "eancode", "pcode",
        "comp_name", "comp_add1", "comp_add2", "comp_add3", "comp_city", "comp_state", "comp_st_code",
        "comp_gstin", "comp_pan", "comp_cin", "comp_tel", "comp_email",
        "code", "name", "add1", "add2", "add3", "city", "pin", "state", "st_code", "tel", "mobile",
        "email", "gstin", "pan", "cin",
        "desp_pname", "desp_add1", "desp_add2", "desp_add3", "desp_city", "desp_pin", "desp_state",
        "desp_st_code", "detail_3", "detail_4", "desp_gstin", "vendor_code",
        "ord_xs", "ord_s", "ord_m", "ord_l", "ord_xl", "ord_xxl", "ord_xxxl", "ord_fs", "party_po_no",
        "party_po_date", "doc_name",
        "gst_cap", "net_cap", "transport_mode", "document", "lr_no", "lr_date", "tmode", "e_way", "bcode",
        "art_xs", "art_s", "art_m", "art_l", "art_xl", "art_xxl",
        "taxable_amt", "gst_amt", "freight", "pack_charges", "net_amt",
        "row_id"};
    // Counting the list guards the literal itself against a lost or doubled name.
    ASSERT_EQ(expected.size(), 128);
    EXPECT_EQ(bill_columns(), expected);

    // inv_no must be varchar(25) in latin1 and NOT NULL.
    const auto inv_no = db_first(
        "SELECT column_type, character_set_name, is_nullable FROM information_schema.columns "
        "WHERE table_schema = DATABASE() AND table_name = 'bill' AND column_name = 'inv_no'");
    ASSERT_TRUE(inv_no);
    EXPECT_EQ(inv_no->text(0), "varchar(25)");
    EXPECT_EQ(inv_no->text(1), "latin1");
    EXPECT_EQ(inv_no->text(2), "NO");
    // These three number columns must be plain int, so all three names must come back.
    const Rows whole = db_select(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND table_name = 'bill' AND data_type = 'int' AND column_name IN ('st_no','fin_no','tot_no')");
    EXPECT_EQ(whole.size(), 3u);
}

TEST_F(Staging, TitleKeepsItsTrailingBlankOnEveryRow)
{
    clear_staging();
    stage_line(7, "Fabric A");
    stage_line(7, "Fabric B");
    stage_doc_name("Purchase Order ");

    const Rows rows = db_select("SELECT doc_name, CHAR_LENGTH(doc_name) FROM " + ensure_private_staging("bill"));
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) {
        EXPECT_EQ(r.text(0), "Purchase Order ");
        // The title keeps its trailing blank: 15 characters, not 14.
        EXPECT_EQ(r.integer(1), 15);
    }
}

TEST_F(Staging, ColumnsNoStepWritesReadEmptyOrZeroNeverNull)
{
    clear_staging();
    stage_line(3, "Button");
    stage_doc_name("Goods Receipt challan");

    QSqlQuery q(g_connection);
    // A plain query on bill over g_connection reaches the staged row in the private copy.
    ASSERT_TRUE(q.exec("SELECT * FROM bill"));
    ASSERT_TRUE(q.next());
    const QStringList text_types = {"varchar", "char", "text"};
    const Rows types = db_select(
        "SELECT column_name, data_type FROM information_schema.columns "
        "WHERE table_schema = DATABASE() AND table_name = 'bill'");
    for (const Row& t : types) {
        const QString column = t.text(0);
        const QVariant v = q.value(column);
        EXPECT_FALSE(v.isNull()) << column.toStdString();
        // These four are written by stage_line and stage_doc_name or are the key, so they are
        // skipped.
        if (column == "tran_no" || column == "item" || column == "doc_name" || column == "row_id")
            continue;
        if (text_types.contains(t.text(1)))
            EXPECT_EQ(v.toString(), "") << column.toStdString();
        else
            EXPECT_EQ(v.toDouble(), 0.0) << column.toStdString() << " = " << v.toString().toStdString();
    }
    EXPECT_EQ(q.value("gst_cap").toString(), "");
    // EXT_QTY reads back as "0.0000", a fixed four-place number, while gst_cap is empty text.
    EXPECT_EQ(q.value("EXT_QTY").toString(), "0.0000");
}

TEST_F(Staging, ClearStagingEmptiesThePreviousPrint)
{
    clear_staging();
    stage_line(1, "Invoice line 1");
    stage_line(1, "Invoice line 2");
    // The update goes through the name bill and lands in the private copy; the next clear must
    // wipe it, so the new row reads gst_cap empty.
    db_exec("UPDATE bill SET gst_cap = 'Rs. Ten Only'");
    stage_doc_name("Tax Invoice");

    clear_staging();
    stage_line(5, "PO line");
    stage_doc_name("Purchase Order ");

    const Rows rows = db_select("SELECT tran_no, item, gst_cap, doc_name FROM " + ensure_private_staging("bill"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer(0), 5);
    EXPECT_EQ(rows[0].text(1), "PO line");
    EXPECT_EQ(rows[0].text(2), "");
    EXPECT_EQ(rows[0].text(3), "Purchase Order ");
}

TEST_F(Staging, EachConnectionHasItsOwnRowsAndTheSharedTableStaysEmpty)
{
    clear_staging();
    stage_line(1, "Ours");
    // Asking again keeps the copy and its rows.
    ensure_private_staging("BILL");
    // Asking in capitals still finds the existing copy, so its one row is kept.
    EXPECT_EQ(count_rows("bill"), 1);
    EXPECT_EQ(rows_seen_elsewhere(), 0);

    QSqlDatabase other = open_workstation("staging_other");
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM bill"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "the other workstation sees our rows";
    }
    {
        // A clear on the other workstation leaves our rows alone.
        const QSqlDatabase ours = g_connection;
        // Swapping g_connection makes the staging helpers act on the other session until it is put
        // back.
        g_connection = other;
        clear_staging();
        stage_line(2, "Theirs");
        // The other session counts only its own row after its clear.
        EXPECT_EQ(count_rows("bill"), 1);
        g_connection = ours;
    }
    const Rows rows = db_select("SELECT item FROM " + ensure_private_staging("bill"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), "Ours");

    other.close();
    // The handle is emptied before removeDatabase so no copy of the connection is still held.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("staging_other");
}

TEST_F(Staging, AReopenedConnectionMakesAFreshCopy)
{
    clear_staging();
    stage_line(1, "Before");
    clean_database();  // reopens g_connection: a new session without temporary tables
    // The new session has no copy, so its first count finds no rows, neither the earlier row nor
    // any other.
    EXPECT_EQ(count_rows("bill"), 0);
    stage_line(2, "After");
    const Rows rows = db_select("SELECT item FROM " + ensure_private_staging("bill"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), "After");
    // The row staged after reopening went into a fresh private copy, not the shared table.
    EXPECT_EQ(rows_seen_elsewhere(), 0) << "staged into the shared table";
}

TEST_F(Staging, DroppingTheCopyReachesTheSharedTableAgain)
{
    clear_staging();
    stage_line(1, "Private");
    drop_private_staging("bill");
    // Once the copy is dropped, bill means the shared table again, which holds nothing.
    EXPECT_EQ(count_rows("bill"), 0);
    // A table with no shared original raises DbError rather than getting a copy.
    EXPECT_THROW(ensure_private_staging("no_such_table"), DbError);
}
