// The copies an order's lines keep of their header, and the despatch rows of
// the newest line of their job card: refreshed for one order when it is saved,
// for every order by the maintenance command; only rows whose copy differs
// are written.

#include "order_fixture.h"

#include "shared_store/order_copies.h"

namespace {

struct OrderCopies : ErpTest {
    int insert_despatch(const QString& job_card, const QString& party_no, const QString& po_no = {})
    {
        return int(db_insert("INSERT INTO po_distribution (track_code, party_no, po_no) VALUES (?, ?, ?)",
                             {job_card, party_no, po_no}));
    }
    QString line_text(const QString& column, int tran_no)
    {
        return first_text("SELECT " + column + " FROM po_det WHERE tran_no = ?", {tran_no});
    }
};

} // namespace

TEST_F(OrderCopies, EveryOrderWhereTheCopyDiffers)
{
    db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (1, 'PO-1', '01/01/2027'),"
              " (2, 'PO-2', '02/02/2027'), (4, 'po-4', '04/04/2027')");
    db_insert("INSERT INTO po_det (tran_no, track_code, party_no, po_date) VALUES (1, 'JC10', '', ''),"
              " (2, 'JC77', 'PO-2', ''), (3, 'JC20', 'KEEP', 'KEEP'), (4, 'JC40', ' PO-4 ', '04/04/2027')");
    const int d10 = insert_despatch("jc10 ", "OLD");
    const int d77 = insert_despatch("JC77", "OLD");
    const int d99 = insert_despatch("JC99", "OLD");

    // Line 1: both copies; line 2: its date; line 4: the same PO number trimmed
    // and upper-cased is left as it is; despatch rows of JC10 and JC77.
    EXPECT_EQ(refresh_order_copies(), 5);
    EXPECT_EQ(line_text("party_no", 1), "PO-1");
    EXPECT_EQ(line_text("po_date", 1), "01/01/2027");
    EXPECT_EQ(line_text("po_date", 2), "02/02/2027");
    EXPECT_EQ(line_text("party_no", 3), "KEEP") << "no header: left alone";
    EXPECT_EQ(line_text("po_date", 3), "KEEP");
    EXPECT_EQ(line_text("party_no", 4), " PO-4 ");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d10}), "01/01/2027");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d77}), "02/02/2027");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d99}), "OLD") << "no order line";

    // Each row rewritten counts itself: a second refresh rewrites nothing.
    db_exec("CREATE TRIGGER po_det_count BEFORE UPDATE ON po_det FOR EACH ROW SET NEW.xxs = OLD.xxs + 1");
    db_exec("CREATE TRIGGER po_dist_count BEFORE UPDATE ON po_distribution FOR EACH ROW SET NEW.rate = OLD.rate + 1");
    EXPECT_EQ(refresh_order_copies(), 0);
    db_exec("DROP TRIGGER po_det_count");
    db_exec("DROP TRIGGER po_dist_count");
    EXPECT_EQ(first_text("SELECT SUM(xxs) FROM po_det"), "0.0000");
    EXPECT_EQ(first_text("SELECT SUM(rate) FROM po_distribution"), "0.0000");
}

TEST_F(OrderCopies, OneOrderAndTheDespatchRowsOfItsJobCards)
{
    db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (1, 'PO-1', '01/01/2027'),"
              " (2, 'PO-2', '02/02/2027')");
    db_insert("INSERT INTO po_det (tran_no, track_code) VALUES (1, 'JC10'), (2, 'JC20')");
    const int d10 = insert_despatch("JC10", "OLD");
    const int d20 = insert_despatch("JC20", "OLD");

    EXPECT_EQ(refresh_order_copies(1), 3);
    EXPECT_EQ(line_text("party_no", 1), "PO-1");
    EXPECT_EQ(line_text("po_date", 1), "01/01/2027");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d10}), "01/01/2027");
    EXPECT_EQ(line_text("party_no", 2), "") << "another order";
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {d20}), "OLD");
}

// A job card ordered twice (a repeat order): each despatch row takes the PO
// date of the order its PO number names, and the first order's when it names
// none of them.
TEST_F(OrderCopies, TheDespatchRowTakesThePoDateOfTheOrderOfItsPoNumber)
{
    db_insert("INSERT INTO po_master (tran_no, party_no, party_date) "
              "VALUES (1, 'PO-5', '01/01/2027'), (2, 'PO-6', '02/02/2027')");
    db_insert("INSERT INTO po_det (tran_no, track_code) VALUES (1, 'JC10'), (2, 'jc10'), (1, 'JC10')");
    const int first_order = insert_despatch("JC10", "", " po-5");
    const int repeat_order = insert_despatch("JC10", "", "PO-6");
    const int no_order = insert_despatch("JC10", "", "PO-9");

    refresh_order_copies();
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {first_order}), "01/01/2027");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {repeat_order}), "02/02/2027");
    EXPECT_EQ(first_text("SELECT party_no FROM po_distribution WHERE id = ?", {no_order}), "01/01/2027")
        << "the job card's first order line";
}
