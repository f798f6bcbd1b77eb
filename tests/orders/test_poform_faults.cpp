// What the buyer order screen tells after a fault of the server or the
// connection: a save whose COMMIT went unanswered, a read cut off, a full
// table, another workstation busy with the order numbers.

#include "order_fixture.h"
#include "support/over_relay.h"

#include "core/data/doc_number.h"
#include "core/data/statement_gate.h"
#include "core/kit/dialogs.h"
#include "support/kept_dialogs.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace order_test;

namespace {

// The order screen on a connection through a relay that can hold the server's
// answers back.
using PoformOverRelay = OverRelay<PoformScreen>;

} // namespace

// The server stores the order, but the answer to its COMMIT never comes back:
// the user is told the order may have been saved and which one to open, never
// that it was not saved.
TEST_F(PoformOverRelay, ACommitWhoseAnswerIsLostIsToldAsMaybeSavedNamingTheOrder)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    type_header(s);
    type_line(s, "ST-10", "Red", {"10"}, "5");
    relay->cut_after("COMMIT");
    std::vector<DialogRecord> seen;
    {
        KeptDialogs capture(&dialogs);
        click(s->add_button);
        seen = capture.seen;
    }
    ASSERT_TRUE(relay->cut()) << "the COMMIT went through the relay";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save Not Confirmed");
    EXPECT_EQ(seen[0].icon, Icon::Warning);
    EXPECT_TRUE(seen[0].text.startsWith(outcome_unknown_text("Document No. 1"))) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].text.contains("Document No. 1 may have been saved: open it before entering it again"))
        << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].text.contains("not saved")) << seen[0].text.toStdString();

    EXPECT_EQ(stored("SELECT COUNT(*) FROM po_master WHERE tran_no = 1 AND party_no = 'PO-778'"), 1)
        << "the server did store the order";
    EXPECT_EQ(stored("SELECT COUNT(*) FROM po_det WHERE tran_no = 1"), 1);
}

// The connection is lost between the order's header and its line (the
// line's INSERT never reaches the server): no part of the order is stored,
// the header goes back with the line.
TEST_F(PoformOverRelay, ASaveCutBetweenItsHeaderAndItsLineStoresNoPartOfTheOrder)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    type_line(s, "ST-10", "Red", {"10"}, "5");
    set_statement_gate([&](const QString& sql) {
        if (sql.startsWith("INSERT INTO `po_det`"))
            relay->cut_before(sql.toUtf8());
    });
    {
        KeptDialogs capture(&dialogs);
        click(s->add_button);
    }
    set_statement_gate({});
    ASSERT_TRUE(relay->cut()) << "the line's INSERT went through the relay";
    EXPECT_EQ(stored("SELECT COUNT(*) FROM po_det"), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM po_master"), 0) << "the header is stored without its line";
}

// A read whose answer is lost says the order could not be shown, and nothing
// about saving.
TEST_F(PoformOverRelay, AReadWhoseAnswerIsLostSaysNothingOfSaving)
{
    insert_order(5, "Zeta Retail", zeta, "ZPO-9", "10/03/2026");
    insert_order_line(5, "ZT-1", "JC-Z1", {10}, 12.5, "Blue");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "5");
    relay->cut_now();
    std::vector<DialogRecord> seen;
    {
        KeptDialogs capture(&dialogs);
        press_key(control<QLineEdit>(s, "tno"), Qt::Key_Return);
        seen = capture.seen;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].title, "Connection Lost");
    EXPECT_EQ(seen[0].icon, Icon::Error);
    EXPECT_TRUE(seen[0].text.startsWith(QString(CONNECTION_LOST_TEXT) + " " + LOST_NOT_SHOWN_TEXT + " " +
                                        RESTART_TEXT))
        << seen[0].text.toStdString();
    for (const DialogRecord& r : seen)
        EXPECT_FALSE(r.text.contains("saved", Qt::CaseInsensitive)) << r.text.toStdString();
    EXPECT_NE(control<QLineEdit>(s, "bno")->text(), "ZPO-9") << "the order is not shown";
}

namespace {

struct PoformFaults : PoformScreen {
    void TearDown() override
    {
        // The line table as the schema makes it, for the tests after this one.
        db_exec("DROP TABLE IF EXISTS po_det");
        load_schema();
        PoformScreen::TearDown();
    }
};

} // namespace

// The order line table is full: the user is told so in plain words, nothing of
// the order is kept, and once there is room again the same Add saves it.
TEST_F(PoformFaults, AFullTableIsToldPlainlyNothingIsHalfSavedAndTheNextSaveSucceeds)
{
    // A small table in memory (which keeps no worked-out column: the job
    // card key is a plain one, the PO date as a date goes), filled with
    // another order's lines.
    db_exec("SET SESSION max_heap_table_size = 16384");
    db_exec("ALTER TABLE po_det MODIFY track_key VARCHAR(100) NOT NULL DEFAULT '', DROP COLUMN po_day, "
            "ENGINE=MEMORY");
    int filler = 0;
    for (bool full = false; !full && filler < 10000; ++filler) {
        try {
            insert_order_line(9, "ZT-1", "JC-Z1", {1});
        } catch (const DbError& e) {
            ASSERT_EQ(e.fault, DbFault::Full) << e.server_message.toStdString();
            full = true;
        }
    }
    ASSERT_LT(filler, 10000) << "the table never filled";
    const int kept = count_rows("po_det");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    type_header(s);
    type_line(s, "ST-10", "Red", {"10"}, "5");
    dialogs.expect_message("Database Full", QString(SERVER_FULL_TEXT) + "\n\n(The table 'po_det' is full)",
                           Icon::Error);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_master"), 0) << "no header without its line";
    EXPECT_EQ(count_rows("po_det"), kept);

    db_exec("DELETE FROM po_det WHERE tran_no = 9 LIMIT 1");
    type_line(s, "ST-10", "Red", {"10"}, "5");
    click(s->add_button);
    EXPECT_EQ(count_rows("po_master", "tran_no = 1 AND party_no = 'PO-778'"), 1);
    EXPECT_EQ(count_rows("po_det", "tran_no = 1 AND sku = 'ST-10'"), 1);
}

// Another workstation holds the order numbers: the save waits its time, then
// says "busy" (not a database error), names that workstation, and saves nothing.
TEST_F(PoformFaults, ABusyNumberLockIsToldAsBusyNamingTheWorkstation)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    type_line(s, "ST-10", "Red", {"10"}, "5");
    set_lock_wait_seconds(1);
    QSqlDatabase other = open_workstation("holder");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("SELECT CONNECTION_ID(), USER()"));
    ASSERT_TRUE(q.next());
    const QString id = q.value(0).toString();
    const QString login = q.value(1).toString().section('@', 0, 0);
    const QString lock = DocNumber("po_master").lock_name();
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('" + lock + "', 0)"));
    dialogs.expect_message("Busy",
                           QString(WORKSTATION_BUSY_TEXT) + "\n\nIt is held by the workstation 127.0.0.1 (login " +
                               login + ", server connection " + id + ").",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_master"), 0);
    EXPECT_EQ(count_rows("po_det"), 0);
    other.close();
}
