// The software setup screen: the query box, the invoice prefix, and the four
// repairs on a fresh schema and on one made to look old (columns dropped first).

#include "admin/setup.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/refused_statement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Type, character set, collation and nullability of a column of the shared
// table, as another workstation sees it; empty when the column is missing.
QString column_shape(const QString& table, const QString& column)
{
    QString shape;
    {
        // A separate named connection, so the column is read as another workstation sees the
        // shared table and not through anything held by this test's own connection.
        QSqlDatabase other = open_workstation("setup_check");
        QSqlQuery q(other);
        q.prepare("SELECT COLUMN_TYPE, IFNULL(CHARACTER_SET_NAME, ''), IFNULL(COLLATION_NAME, ''), IS_NULLABLE "
                  "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                  "AND COLUMN_NAME = ?");
        q.addBindValue(table);
        q.addBindValue(column);
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void, and this one returns a QString.
        EXPECT_TRUE(q.exec());
        // With no row the column is missing and the shape stays empty. Character set and collation
        // come back empty for numeric columns, so an int reads "int(10)   NO", with three spaces.
        if (q.next())
            shape = QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(' ');
    }
    // Reached only after the block has destroyed the query and the connection handle, which Qt
    // needs before a connection is removed.
    QSqlDatabase::removeDatabase("setup_check");
    return shape;
}

// The last `n` columns of a table, in order.
QStringList last_columns(const QString& table, int n)
{
    QStringList names;
    for (const Row& r : db_select("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                                  {table}))
        names << r.text(0);
    // With 5 columns and n = 3 this is mid(2), the last three. With n = 7 the start is clamped to
    // 0, so the whole list is returned.
    return names.mid(qMax(0, names.size() - n));
}

bool has_column(const QString& table, const QString& column)
{
    // Runs on the test's own connection, unlike column_shape.
    return db_value("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                    "AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                    {table, column})
               .toInt() > 0;
}

// The order in which CreateItemIdAsksTableByTable queues its expected dialogs, one per table,
// twelve in all.
const QStringList ITEM_ID_TABLES = {"grey_po_det",   "grey_rec_det", "grey_iss_det",   "trim_po_det",
                                    "trim_iss_det",  "trim_rec_det", "dye_po_det",     "dye_rec_det",
                                    "print_po_det",  "print_rec_det", "cut_iss_det",   "grey_open_det"};

// Each test may alter tables to look old. The names are kept so that TearDown can rebuild only
// when something was altered.
class SetupTest : public ErpTest {
protected:
    void TearDown() override
    {
        ErpTest::TearDown();
        // Tables a test altered are made again from the schema for the next test.
        if (!altered.isEmpty()) {
            clean_database();
            // DROP IF EXISTS lets a table be listed twice in altered. Dropping it before
            // load_schema makes the schema create it again in its current shape.
            for (const QString& table : altered)
                db_exec("DROP TABLE IF EXISTS " + table);
            load_schema();
            refresh_table_names();
        }
    }

    setup* open()
    {
        // The screen is reached through its menu command. The pointer may be null, so every test
        // asserts it before use.
        run_menu("mnusetup");
        return screen_as<setup>("setup");
    }

    // Makes a table look as in an older database.
    void alter(const QString& table, const QString& change)
    {
        // Recorded before the ALTER runs, so a table is still rebuilt if the statement fails
        // partway.
        altered << table;
        db_exec("ALTER TABLE " + table + " " + change);
    }

    QStringList altered;
};

} // namespace

TEST_F(SetupTest, InvoicePrefixIsReadFromTheFirstCompanyAndWrittenToEveryOne)
{
    insert_company("AAA", "First Mills", 1);
    insert_company("BBB", "Second Mills", 2);
    db_exec("UPDATE company SET ser_Tax_no = 'KG/' WHERE code = 'AAA'");
    db_exec("UPDATE company SET ser_Tax_no = 'XX/' WHERE code = 'BBB'");
    // The expected text is whatever the database returns first for an unordered select, not a
    // fixed company's value.
    const QString first = first_text("SELECT ser_Tax_no FROM company");

    setup* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Software Setup Parameters");
    EXPECT_EQ(s->prefix_caption->text(), "Invoice Prefix");
    EXPECT_EQ(control<QLineEdit>(s, "prefix")->text(), first);
    EXPECT_EQ(s->save_prefix_button->text(), "Update  ");
    EXPECT_EQ(s->widen_invoice_number_button->text(), "Update June-29-2018");

    // The leading blank is kept when the prefix is stored: the count below matches the text
    // exactly as typed.
    retype(control<QLineEdit>(s, "prefix"), " KG/24-25/");
    dialogs.expect_message("Software Setup Parameters", "Done");
    click(s->save_prefix_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("company", "ser_Tax_no = ' KG/24-25/'"), 2) << "every company, as typed";

    s->exit_screen();
    // Reopening proves the box is filled from the stored value and not from what the screen last
    // held.
    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLineEdit>(s, "prefix")->text(), " KG/24-25/");

    // An empty prefix is also written to every company, not skipped.
    retype(control<QLineEdit>(s, "prefix"), "");
    dialogs.expect_message("Software Setup Parameters", "Done");
    click(s->save_prefix_button);
    EXPECT_EQ(count_rows("company", "ser_Tax_no = ''"), 2);
}

TEST_F(SetupTest, NoCompanyLeavesThePrefixEmpty)
{
    setup* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLineEdit>(s, "prefix")->text(), "");
}

TEST_F(SetupTest, QueryBoxRunsOneStatementAfterTheQuestion)
{
    insert_company("AAA", "First Mills", 1);
    setup* s = open();
    ASSERT_NE(s, nullptr);
    const QString update = "UPDATE company SET name = 'Renamed Mills' WHERE code = 'AAA'";
    control<QPlainTextEdit>(s, "mtext")->setPlainText(update);

    // Answering No must leave the company name untouched.
    dialogs.answer_no("Confirm Updation", "Want to Execute This Query");
    click(s->run_query_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM company"), "First Mills");

    dialogs.answer_yes("Confirm Updation", "Want to Execute This Query");
    click(s->run_query_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM company"), "Renamed Mills");
    EXPECT_EQ(control<QPlainTextEdit>(s, "mtext")->toPlainText(), update) << "the box keeps its text";

    // A query runs and shows nothing.
    control<QPlainTextEdit>(s, "mtext")->setPlainText("SELECT * FROM company");
    // A select passes the same confirmation and is expected to raise no further dialog.
    dialogs.answer_yes("Confirm Updation", "Want to Execute This Query");
    click(s->run_query_button);
    dialogs.verify();

    // A second statement after ";" is refused with the first one.
    control<QPlainTextEdit>(s, "mtext")->setPlainText("UPDATE company SET name = 'Second' WHERE code = 'AAA'; DROP TABLE sku");
    // The server rejects the two statements as one syntax error. The first update is therefore not
    // applied either, and sku still exists, as the checks below show.
    dialogs.answer_yes("Confirm Updation", "Want to Execute This Query")
        .expect_message("Database Error",
                        "You have an error in your SQL syntax; check the manual that corresponds to your MariaDB "
                        "server version for the right syntax to use near 'DROP TABLE sku' at line 1",
                        Icon::Error);
    click(s->run_query_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM company"), "Renamed Mills");
    EXPECT_EQ(count_rows("sku"), 0) << "the table is still there";

    // A failing statement is told and changes nothing.
    control<QPlainTextEdit>(s, "mtext")->setPlainText("UPDATE company SET nosuchcolumn = 1");
    // The server's message is shown under "Database Error". Nothing else is expected to change.
    dialogs.answer_yes("Confirm Updation", "Want to Execute This Query")
        .expect_message("Database Error", "Unknown column 'nosuchcolumn' in 'SET'", Icon::Error);
    click(s->run_query_button);
    dialogs.verify();
}

TEST_F(SetupTest, WideningTheStagingInvoiceNumberReachesTheSharedTable)
{
    // Narrows inv_no and gives it another character set, as an older database would have it.
    alter("bill", "MODIFY inv_no VARCHAR(10) CHARACTER SET utf8mb4 NOT NULL DEFAULT ''");
    // A private staging copy exists first, so the widening has to reach the shared table, which
    // column_shape reads from another connection.
    ensure_private_staging("bill");  // this workstation has printed before
    setup* s = open();
    ASSERT_NE(s, nullptr);
    click(s->widen_invoice_number_button);
    EXPECT_EQ(column_shape("bill", "inv_no"), "varchar(25) latin1 latin1_swedish_ci NO");
    // A second click must be idempotent and must open no dialog at all.
    click(s->widen_invoice_number_button);  // again: nothing changes, nothing is said
    EXPECT_EQ(column_shape("bill", "inv_no"), "varchar(25) latin1 latin1_swedish_ci NO");
    EXPECT_TRUE(dialogs.seen().empty());
}

TEST_F(SetupTest, CartonNumberColumnsOnAnOldDatabase)
{
    // Both tables lose all three columns. The command is expected to append them again at the end,
    // in this order.
    for (const QString& table : {"pack_det", "bill"})
        alter(table, "DROP COLUMN tot_no, DROP COLUMN st_no, DROP COLUMN fin_no");
    ensure_private_staging("bill");
    setup* s = open();
    ASSERT_NE(s, nullptr);
    click(s->carton_columns_button);
    EXPECT_TRUE(dialogs.seen().empty());
    for (const QString& table : {"pack_det", "bill"}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(last_columns(table, 3), (QStringList{"tot_no", "st_no", "fin_no"}));
        EXPECT_EQ(column_shape(table, "st_no"), "int(10)   NO");
    }

    // Run again on the database that has them: refused on the packing lines.
    dialogs.expect_message("Database Error", "Duplicate column name 'tot_no'", Icon::Error);
    click(s->carton_columns_button);
    dialogs.verify();
}

TEST_F(SetupTest, CartonNumberColumnsPresentInPackingLinesLeaveTheStagingTableAlone)
{
    // Only bill lacks the columns. The refusal on pack_det must come before bill is touched, so
    // bill stays without them.
    alter("bill", "DROP COLUMN tot_no, DROP COLUMN st_no, DROP COLUMN fin_no");
    setup* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Database Error", "Duplicate column name 'tot_no'", Icon::Error);
    click(s->carton_columns_button);
    dialogs.verify();
    EXPECT_FALSE(has_column("bill", "tot_no"));
    EXPECT_FALSE(has_column("bill", "st_no"));
}

TEST_F(SetupTest, CreateItemIdAsksTableByTable)
{
    // Three tables are made to lack item_id. Every table is still named and asked about, whether
    // it lacks the column or not.
    alter("grey_iss_det", "DROP COLUMN item_id");
    alter("cut_iss_det", "DROP COLUMN item_id");
    alter("trim_rec_det", "DROP COLUMN item_id");
    setup* s = open();
    ASSERT_NE(s, nullptr);
    // Yes for two of the three tables without the column, No for every other.
    for (const QString& table : ITEM_ID_TABLES) {
        dialogs.expect_message("Software Setup Parameters", table);
        // trim_rec_det is answered No, so it must still lack the column afterwards.
        if (table == "grey_iss_det" || table == "cut_iss_det")
            dialogs.answer_yes("Confirm", "Update Yes/No");
        else
            dialogs.answer_no("Confirm", "Update Yes/No");
    }
    dialogs.expect_message("Software Setup Parameters", "Over");
    click(s->create_item_ids_button);
    dialogs.verify();
    EXPECT_EQ(last_columns("grey_iss_det", 1), QStringList{"item_id"});
    // The added column is an int(10) that is not nullable.
    EXPECT_EQ(column_shape("cut_iss_det", "item_id"), "int(10)   NO");
    EXPECT_FALSE(has_column("trim_rec_det", "item_id"));

    // No throughout changes nothing and still ends with "Over".
    for (const QString& table : ITEM_ID_TABLES) {
        dialogs.expect_message("Software Setup Parameters", table);
        dialogs.answer_no("Confirm", "Update Yes/No");
    }
    dialogs.expect_message("Software Setup Parameters", "Over");
    click(s->create_item_ids_button);
    dialogs.verify();
    EXPECT_FALSE(has_column("trim_rec_det", "item_id"));

    // Yes on a table that has the column is refused and the command stops there.
    dialogs.expect_message("Software Setup Parameters", "grey_po_det")
        .answer_yes("Confirm", "Update Yes/No")
        .expect_message("Database Error", "Duplicate column name 'item_id'", Icon::Error);
    click(s->create_item_ids_button);
    dialogs.verify();
}

TEST_F(SetupTest, UpdateItemIdMatchesNamesWhateverTheirCaseAndBlanks)
{
    const int cotton = static_cast<int>(db_insert("INSERT INTO fabric (name) VALUES ('COTTON 40S')"));
    const int button = static_cast<int>(db_insert("INSERT INTO `trim` (name) VALUES ('Button')"));
    const int zip_fabric = static_cast<int>(db_insert("INSERT INTO fabric (name) VALUES ('Zip')"));
    db_insert("INSERT INTO `trim` (name) VALUES ('Zip')");
    // before is the item_id stored on the line; after is the id expected once the command has run.
    struct Case {
        const char* table;
        const char* item;
        int before;
        int after;
    };
    // " cotton 40s" and "Cotton 40S " both match 'COTTON 40S', so blanks and case are ignored.
    // cut_iss_det looks only among fabrics, so "zip" takes the fabric Zip. Button on dye_rec_det
    // keeps 9 because no dye row of that name is made.
    const std::vector<Case> cases = {
        {"grey_po_det", " cotton 40s", 0, cotton},
        {"grey_open_det", "Cotton 40S ", 0, cotton},
        {"cut_iss_det", "Button", 77, 77},       // a trim on a fabric table: no fabric of that name
        {"cut_iss_det", "zip", 0, zip_fabric},   // ... unless a fabric has that name
        {"trim_po_det", "BUTTON", 0, button},
        {"trim_rec_det", "Velcro", 55, 55},      // no master row: kept
        {"dye_rec_det", "Button", 9, 9},
    };
    std::vector<int> ids;
    for (const Case& c : cases)
        ids.push_back(static_cast<int>(db_insert(QString("INSERT INTO %1 (tran_no, item, item_id) VALUES (1, ?, ?)")
                                                     .arg(c.table),
                                                 {c.item, c.before})));
    setup* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Software Setup Parameters", "Over");
    click(s->fill_item_ids_button);
    dialogs.verify();
    // Lines are found again by their own insert ids, so the cases sharing cut_iss_det are told
    // apart.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].table) + " " + cases[i].item);
        EXPECT_EQ(db_value(QString("SELECT item_id FROM %1 WHERE id = ?").arg(cases[i].table), {ids[i]}).toInt(),
                  cases[i].after);
    }
}

// The tables are filled in one transaction: a table refused midway leaves the
// tables before it as they were, so the command can be run again whole.
TEST_F(SetupTest, UpdateItemIdRefusedMidwayChangesNoTable)
{
    const int cotton = static_cast<int>(db_insert("INSERT INTO fabric (name) VALUES ('COTTON 40S')"));
    db_insert("INSERT INTO `trim` (name) VALUES ('Button')");
    // No item_id is given, so the line starts with 0, the value checked after the refusal.
    const int fabric_line = static_cast<int>(db_insert("INSERT INTO grey_po_det (tran_no, item) VALUES (1, 'cotton 40s')"));
    db_insert("INSERT INTO trim_po_det (tran_no, item) VALUES (1, 'BUTTON')");
    setup* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Database Error", "Table refused", Icon::Error);
    {
        // Refuses only statements beginning with this text, and only while this block lasts. The
        // click must happen inside it.
        RefusedStatement refused("UPDATE `trim_po_det`", "Table refused");
        click(s->fill_item_ids_button);
        // If nothing was refused, the trim lines were reached without the refusal, and the checks
        // below would prove nothing.
        ASSERT_TRUE(refused.refused()) << "the trim order lines were updated";
    }
    dialogs.verify();
    // grey_po_det is filled before trim_po_det. A 0 here shows that its change, which would have
    // set the id of cotton, was rolled back together with the refused table.
    EXPECT_EQ(db_value("SELECT item_id FROM grey_po_det WHERE id = ?", {fabric_line}).toInt(), 0)
        << "the fabric order lines kept the id of fabric " << cotton << " of a run that did not finish";
    // The trim lines stay at 0 as well.
    EXPECT_EQ(db_value("SELECT SUM(item_id) FROM trim_po_det").toInt(), 0);
}
