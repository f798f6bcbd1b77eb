#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "support/harness.h"

#include "core/app/screen_host.h"
#include "core/app/startup.h"
#include "core/kit/dialogs.h"
#include "core/kit/grid.h"
#include "support/kept_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>

namespace {

class Database : public ErpTest {};

TEST_F(Database, FailedStatementIsReportedAndTheProgramGoesOn)
{
    dialogs.expect_message("Database Error", "Unknown column 'nosuch' in 'SELECT'", Icon::Error);
    bool after = false;
    run_guarded([&] {
        db_select("SELECT nosuch FROM company WHERE code = ?", {"X"});
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(db_value("SELECT 1 + 1").toInt(), 2);
}

TEST_F(Database, ErrorCarriesStatementAndValues)
{
    try {
        db_exec("INSERT INTO company (code, nosuch) VALUES (?, ?)", {"A", 5});
        FAIL() << "no error raised";
    } catch (const DbError& e) {
        EXPECT_EQ(e.statement, "INSERT INTO company (code, nosuch) VALUES (?, ?)");
        EXPECT_EQ(e.values, (QVariantList{"A", 5}));
        EXPECT_TRUE(e.server_message.contains("nosuch"));
    }
}

TEST_F(Database, ActionFailingMidwayLeavesNoRows)
{
    dialogs.expect_message("Database Error", "Column 'name' cannot be null", Icon::Error);
    run_guarded([] {
        Transaction t;
        db_insert("INSERT INTO company (code, name) VALUES (?, ?)", {"A", "First"});
        db_insert("INSERT INTO company (code, name) VALUES (?, ?)", {"B", QVariant()});
        t.commit();
    });
    EXPECT_EQ(count_rows("company"), 0);

    {
        Transaction outer;
        db_insert("INSERT INTO company (code) VALUES (?)", {"A"});
        {
            Transaction inner;  // nested guards commit with the outermost
            db_insert("INSERT INTO company (code) VALUES (?)", {"B"});
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(count_rows("company"), 2);
}

// A statement that may change or remove rows of a table in place counts for
// that table (a list holding the table's entries reads them afresh); one that
// only adds rows, or only reads a table (a join, a subquery), counts for none.
TEST_F(Database, RewritesCountTheTablesAStatementMayChangeInPlace)
{
    struct Case {
        QString sql;
        QStringList rewritten;
    };
    const QStringList tables = {"supplier", "buyer", "fabric", "bomm", "po_master", "po_det", "unit", "color", "brand"};
    const Case cases[] = {
        {"INSERT INTO supplier (name) VALUES ('Kumar Mills')", {}},
        {"UPDATE `supplier` SET name = 'Kumar Mills Ltd' WHERE name = 'Kumar Mills'", {"supplier"}},
        {"UPDATE bomm b JOIN fabric f ON f.id = b.grey_id SET b.ocp = f.ocp", {"bomm"}},
        {"DELETE FROM buyer WHERE id NOT IN (SELECT party_id FROM po_master)", {"buyer"}},
        {"DELETE m, d FROM po_master m JOIN po_det d ON d.tran_no = m.tran_no WHERE m.tran_no = 0", {"po_master", "po_det"}},
        {"INSERT INTO unit (id, name) VALUES (1, 'KGS') ON DUPLICATE KEY UPDATE name = 'KGS'", {"unit"}},
        {"REPLACE INTO color (id, name) VALUES (1, 'Red')", {"color"}},
        {"TRUNCATE TABLE brand", {"brand"}},
        {"SELECT name FROM supplier", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        QMap<QString, qint64> before;
        for (const QString& t : tables)
            before[t] = rewrites_of(t);
        if (c.sql.startsWith("SELECT"))
            db_select(c.sql);
        else
            db_exec(c.sql);
        for (const QString& t : tables)
            EXPECT_EQ(rewrites_of(t.toUpper()) - before[t], c.rewritten.contains(t) ? 1 : 0) << t.toStdString();
    }
}

TEST_F(Database, TableNamesOnlyThroughTheWhitelist)
{
    EXPECT_EQ(table_name("COMPANY"), "company");
    EXPECT_EQ(table_name(" User "), "user");
    EXPECT_THROW(table_name("company; DROP TABLE user"), DbError);
    EXPECT_THROW(table_name("nosuch"), DbError);
}

TEST_F(Database, RowsReadByNameAndPositionNullAsEmpty)
{
    db_insert("INSERT INTO company (code, name, priority) VALUES ('C', 'Co', 7)");
    const Row r = *db_first("SELECT c.code, NULL AS nothing, c.priority, c.name AS CODE FROM company c");
    EXPECT_EQ(r.text("code"), "C");      // first of two columns of one name
    EXPECT_EQ(r.text("Code"), "C");      // names ignore case
    EXPECT_EQ(r.text(3), "Co");
    EXPECT_EQ(r.text("nothing"), "");
    EXPECT_EQ(r.integer("priority"), 7);
    EXPECT_THROW(r.text("absent"), DbError);
    EXPECT_FALSE(db_first("SELECT * FROM company WHERE code = ?", {"none"}).has_value());
}

// A long list reads its values from the result as the grid shows them: in any
// order, after other statements ran, and after the list itself is gone.
TEST_F(Database, RowsReadOnDemandHoldWhatASelectReturns)
{
    db_exec("INSERT INTO stich (track_code, date, mode, xs, tot_pc, remark, party_id) VALUES "
            "('JC-1', '02/04/2017', 'I', 12.5, 100, 'first', 4), ('JC-2', '03/04/2017', 'R', 0.125, 7, '', 5), "
            "('JC-3', '', 'I', 0, 0, 'third', 6)");
    const QString columns = "SELECT id, track_code, date, mode, xs, tot_pc, remark, party_id, NULL AS nothing FROM stich";
    for (const QVariantList& values : {QVariantList{}, QVariantList{"JC-"}}) {  // a plain and a bound statement
        SCOPED_TRACE(values.isEmpty() ? "plain" : "bound");
        const QString sql = columns + (values.isEmpty() ? "" : " WHERE track_code LIKE CONCAT(?, '%')") + " ORDER BY id";
        const Rows plain = db_select(sql, values);
        const Rows on_demand = db_select_on_demand(sql, values);
        ASSERT_EQ(plain.size(), 3u);
        ASSERT_EQ(on_demand.size(), plain.size());
        db_value("SELECT COUNT(*) FROM company");
        for (int r = 2; r >= 0; --r) {  // backwards, each row's columns last to first
            ASSERT_EQ(on_demand[size_t(r)].count(), plain[size_t(r)].count());
            for (int c = plain[size_t(r)].count() - 1; c >= 0; --c) {
                EXPECT_EQ(on_demand[size_t(r)].name(c), plain[size_t(r)].name(c));
                EXPECT_EQ(on_demand[size_t(r)].value(c), plain[size_t(r)].value(c)) << r << ", " << c;
            }
        }
        EXPECT_EQ(on_demand[0].decimal("XS"), Decimal::from_stored("12.5"));
        EXPECT_EQ(on_demand[1].text("xs"), "0.1250");
        EXPECT_EQ(on_demand[2].text("remark"), "third");
        EXPECT_EQ(on_demand[0].text("nothing"), "");
        EXPECT_FALSE(on_demand[0].text("nothing").isNull());
        EXPECT_EQ(on_demand[2].integer("party_id"), 6);
        EXPECT_EQ(on_demand[1].position("MODE"), 3);
        EXPECT_THROW(on_demand[1].text("absent"), DbError);
        EXPECT_THROW(on_demand[1].value(9), DbError);
    }
    Row kept;
    {
        const Rows on_demand = db_select_on_demand(columns + " ORDER BY id DESC");
        kept = on_demand[0];
    }
    EXPECT_EQ(kept.text("track_code"), "JC-3");
    EXPECT_TRUE(db_select_on_demand(columns + " WHERE id < 0").empty());
}

// A long list streamed from the server holds the texts of the same rows a
// bound statement returns; the values go into the statement as escaped
// literals, so typed text that looks like SQL is only ever compared.
TEST_F(Database, StreamedRowsHoldTheTextsOfTheBoundStatementsRows)
{
    db_exec("INSERT INTO stich (track_code, date, mode, xs, tot_pc, remark, party_id) VALUES "
            "('JC-1', '02/04/2017', 'I', 12.5, 100, 'it''s \\\\ first ?', 4), ('JC-2', '03/04/2017', 'R', 0.125, 7, '', 5), "
            "(?, '', 'I', 0, 0, 'third', 6)",
            {QString::fromUtf8("JC-3 \xe2\x82\xb9 ' OR ''='")});
    const QString columns = "SELECT id, track_code, date, mode, xs, tot_pc, remark, party_id, NULL AS nothing FROM stich";
    const struct {
        const char* what;
        QString where;
        QVariantList values;
        int rows;
    } cases[] = {
        {"no values", "", {}, 3},
        {"a text", " WHERE track_code LIKE CONCAT(?, '%')", {"JC-"}, 3},
        {"a ? in a literal and a comment before the marks", " WHERE remark <> '?' /* ? */ AND party_id >= ? AND xs >= ?",
         {5, 0.0}, 2},
        {"quotes and a backslash", " WHERE remark = ? -- ?\n", {"it's \\ first ?"}, 1},
        {"typed text that looks like SQL", " WHERE track_code = ?", {QString::fromUtf8("JC-3 \xe2\x82\xb9 ' OR ''='")}, 1},
        {"the same, cut before its quote", " WHERE track_code = ?", {"JC-3 ' OR ''='"}, 0},
        {"an empty text box", " WHERE remark = ?", {QVariant(QString())}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sql = columns + c.where + " ORDER BY id";
        const Rows bound = db_select(sql, c.values);
        const RowSet streamed = db_rows(sql, c.values);
        ASSERT_EQ(bound.size(), size_t(c.rows));
        ASSERT_EQ(streamed.count(), c.rows);
        ASSERT_EQ(streamed.columns(), 9);
        for (int r = c.rows - 1; r >= 0; --r)
            for (int col = 0; col < streamed.columns(); ++col) {
                EXPECT_EQ(streamed.row(r).name(col), bound[size_t(r)].name(col));
                EXPECT_EQ(streamed.text(r, col), bound[size_t(r)].text(col)) << r << ", " << col;
            }
    }
    EXPECT_EQ(db_rows(columns + " WHERE party_id = ?", {4}).row(0).text("REMARK"), "it's \\ first ?");
    EXPECT_THROW(db_rows(columns + " WHERE party_id = ?", {}), DbError);
    EXPECT_THROW(db_rows(columns + " WHERE party_id = ?", {1, 2}), DbError);
    EXPECT_THROW(db_rows("SELECT nosuch FROM stich"), DbError);
    // The connection goes on after a failure.
    EXPECT_EQ(db_value("SELECT COUNT(*) FROM stich").toInt(), 3);
}

// A streamed result of several blocks' worth of bytes keeps every value whole
// and in its place: rows that no longer fit the rest of a block, a value larger
// than a block among small rows, NULLs and empty texts, many-byte characters.
TEST_F(Database, StreamedRowsSpanningSeveralBlocksKeepEveryValue)
{
    const int rows = 9000;  // more than one chunk of row places
    const int big = 1700;  // the row whose value is larger than a block
    const qsizetype big_size = RowSet::block_bytes + 12345;
    const auto expected = [&](int i, int col) -> QString {
        switch (col) {
        case 0:
            return QString::number(i);
        case 1:
            if (i == big)
                return QString(big_size, 'z');
            if (i % 5 == 0)
                return "";  // NULL
            if (i % 7 == 0)
                return "";  // empty text
            return QString((i * 7919) % 3001, QChar('A' + i % 26));
        case 2:
            return QString::fromUtf8("\xe2\x82\xb9") + QString::number(i);
        default:
            return i % 3 == 0 ? QString() : QString(i % 11, 'x');
        }
    };
    const RowSet set = db_rows(
        "WITH d AS (SELECT 0 AS x UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
        "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9), "
        "n AS (SELECT 1 + a.x + 10 * b.x + 100 * c.x + 1000 * e.x AS i FROM d a, d b, d c, d e) "
        "SELECT i, CASE WHEN i = ? THEN REPEAT('z', ?) WHEN i % 5 = 0 THEN NULL WHEN i % 7 = 0 THEN '' "
        "ELSE REPEAT(CHAR(65 + i % 26), (i * 7919) % 3001) END AS txt, "
        "CONCAT(?, i) AS money, IF(i % 3 = 0, NULL, REPEAT('x', i % 11)) AS tail FROM n WHERE i <= ? ORDER BY i",
        {big, qlonglong(big_size), QString::fromUtf8("\xe2\x82\xb9"), rows});
    ASSERT_EQ(set.count(), rows);
    ASSERT_EQ(set.columns(), 4);
    qsizetype bytes = 0;
    int wrong = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            bytes += set.bytes(r, c).size();
            const QString text = set.text(r, c);
            if (text != expected(r + 1, c) && ++wrong <= 5)
                ADD_FAILURE() << "row " << r + 1 << ", column " << c << ": " << text.left(40).toStdString() << " ("
                              << text.size() << " characters)";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(bytes, 4 * RowSet::block_bytes);  // the result spans several blocks
    EXPECT_EQ(set.row(big - 1).text("TXT").size(), big_size);
    EXPECT_EQ(set.row(big).text("txt"), expected(big + 1, 1));
    EXPECT_EQ(set.row(rows - 1).text("money"), expected(rows, 2));
    // A copy reads the same rows; an empty result has no rows and its columns.
    const RowSet copy = set;
    EXPECT_EQ(copy.text(rows - 1, 1), expected(rows, 1));
    const RowSet none = db_rows("SELECT id, remark FROM stich WHERE id < 0");
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.columns(), 2);
}

TEST_F(Database, TextReadFromNullOrEmptyWritesBackAsEmptyText)
{
    const Row r = *db_first("SELECT NULL AS nothing, '' AS blank");
    for (const QString column : {"nothing", "blank"}) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_FALSE(r.text(column).isNull());
        db_insert("INSERT INTO company (code, name) VALUES (?, ?)", {column, r.text(column)});
    }
    EXPECT_EQ(count_rows("company", "name = ''"), 2);
}

TEST_F(Database, NamedLockKeepsAnotherWorkstationOut)
{
    QSqlDatabase other = open_workstation("second");
    {
        NamedLock lock("numbers");
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("SELECT GET_LOCK('numbers', 0)"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('numbers', 0)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    other.close();
}

} // namespace

namespace {

// While a transaction or a named lock is open, the dialog seam shows nothing:
// it refuses, so the action rolls back and is told afterwards.
TEST_F(Database, NoDialogIsShownWhileATransactionOrANamedLockIsHeld)
{
    struct Watch : DialogBackend {
        int shown = 0, refused = 0;
        std::vector<QString> texts;
        Answer message(const DialogRequest& r) override
        {
            ++shown;
            texts.push_back(r.text);
            return Answer::Ok;
        }
        std::optional<QString> text(const DialogRequest&) override { ++shown; return QString("x"); }
        QString open_file(const DialogRequest&) override { ++shown; return "x"; }
        QString save_file(const DialogRequest&) override { ++shown; return "x"; }
        void refused_under_lock(const DialogRequest&) override { ++refused; }
    } watch;
    set_dialog_backend(&watch);
    const std::vector<std::function<void()>> asks = {
        [] { message_box("Saved", "Save"); },
        [] { ask_yes_no("Replace it?", "Import"); },
        [] { input_box("Number?", "Import"); },
        [] { password_box("Password?", "Delete"); },
        [] { open_file_dialog("Select Image file", "*.pdf"); },
        [] { save_file_dialog("Save", "*.xlsx"); },
    };
    for (int holder = 0; holder < 2; ++holder) {
        for (const auto& ask : asks) {
            std::optional<Transaction> transaction;
            std::optional<NamedLock> lock;
            if (holder == 0)
                transaction.emplace();
            else
                lock.emplace("seam");
            EXPECT_TRUE(holds_database_locks());
            try {
                ask();
                ADD_FAILURE() << "the dialog was not refused";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.server_message.startsWith(DIALOG_UNDER_LOCK_TEXT)) << e.server_message.toStdString();
            }
        }
    }
    EXPECT_FALSE(holds_database_locks());
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(watch.refused, 12);

    // An action that asks inside its transaction writes nothing and is told after the rollback.
    run_guarded([] {
        Transaction t;
        db_insert("INSERT INTO company (code) VALUES ('ASKED')");
        message_box("Saved", "Save");
        t.commit();
    });
    EXPECT_EQ(count_rows("company", "code = 'ASKED'"), 0);
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_TRUE(watch.texts[0].startsWith(DIALOG_UNDER_LOCK_TEXT));
    message_box("Saved", "Save");
    EXPECT_EQ(watch.shown, 2) << "shown once the locks are let go";
    set_dialog_backend(&dialogs);
}

// A wait for another workstation's row lock or named lock ends before the
// connection's read timeout: the action is told the plain busy message,
// nothing of it is saved and the connection goes on working.
TEST_F(Database, ALockWaitEndsBeforeTheReadTimeoutWithNothingSaved)
{
    const ConnectionSettings settings;
    EXPECT_LT(db_value("SELECT @@SESSION.innodb_lock_wait_timeout").toInt(), settings.timeout_seconds);
    EXPECT_LT(db_value("SELECT @@SESSION.lock_wait_timeout").toInt(), settings.timeout_seconds);
    EXPECT_LT(lock_wait_seconds(), settings.timeout_seconds);

    db_insert("INSERT INTO company (code, name) VALUES ('HELD', 'old')");
    set_lock_wait_seconds(1);
    QSqlDatabase other = open_workstation("holder");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("START TRANSACTION"));
    ASSERT_TRUE(q.exec("SELECT * FROM company WHERE code = 'HELD' FOR UPDATE"));
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('held', 0)"));

    const std::vector<std::function<void()>> actions = {
        [] {
            Transaction t;
            db_insert("INSERT INTO company (code) VALUES ('NEW')");
            db_exec("UPDATE company SET name = 'new' WHERE code = 'HELD'");
            t.commit();
        },
        [] {
            NamedLock lock("held");
            db_insert("INSERT INTO company (code) VALUES ('NEW')");
        },
    };
    for (const auto& action : actions) {
        try {
            action();
            ADD_FAILURE() << "the wait did not end";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.server_message.startsWith(WORKSTATION_BUSY_TEXT)) << e.server_message.toStdString();
        }
        EXPECT_EQ(count_rows("company", "code = 'NEW'"), 0);
        EXPECT_EQ(db_value("SELECT 1 + 1").toInt(), 2) << "the connection is still usable";
    }
    ASSERT_TRUE(q.exec("ROLLBACK"));
    other.close();
    EXPECT_EQ(db_exec("UPDATE company SET name = 'new' WHERE code = 'HELD'"), 1);
}


// A named lock held by another workstation: the busy message names that
// workstation's host as the server reports it and its connection, which an
// administrator can end.
TEST_F(Database, TheBusyMessageNamesTheWorkstationThatHoldsTheLock)
{
    set_lock_wait_seconds(1);
    QSqlDatabase other = open_workstation("busy holder");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("SELECT CONNECTION_ID(), HOST FROM information_schema.PROCESSLIST WHERE ID = CONNECTION_ID()"));
    ASSERT_TRUE(q.next());
    const QString holder_id = q.value(0).toString();
    const QString holder_host = q.value(1).toString();
    ASSERT_FALSE(holder_host.isEmpty());
    ASSERT_NE(holder_host, db_value("SELECT HOST FROM information_schema.PROCESSLIST WHERE ID = CONNECTION_ID()")
                               .toString())
        << "the holder must be told apart from this connection";
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('docno.held', 0)"));

    try {
        NamedLock lock("docno.held");
        ADD_FAILURE() << "the lock was taken while another workstation held it";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.server_message.startsWith(WORKSTATION_BUSY_TEXT)) << e.server_message.toStdString();
        EXPECT_EQ(e.fault, DbFault::Busy);
        EXPECT_TRUE(e.server_message.endsWith("It is held by the workstation " + holder_host.section(':', 0, 0) +
                                              " (login " + test_server_settings().user + ", server connection " +
                                              holder_id + ")."))
            << e.server_message.toStdString();
    }
    ASSERT_TRUE(q.exec("SELECT RELEASE_LOCK('docno.held')"));
    other.close();
    NamedLock lock("docno.held");
    EXPECT_TRUE(holds_database_locks()) << "taken once the other workstation let go";
}

// A value its column cannot hold, where no box was named for it: the plain
// fallback words, its own title, nothing saved.
TEST_F(Database, AValueTheColumnCannotHoldIsToldPlainlyAndNothingIsSaved)
{
    dialogs.expect_message("Value Not Stored",
                           QString(VALUE_NOT_HELD_TEXT) + "\n\n(Out of range value for column 'priority' at row 1)",
                           Icon::Error);
    run_guarded([] {
        Transaction t;
        db_insert("INSERT INTO company (code) VALUES ('FIRST')");
        db_insert("INSERT INTO company (code, priority) VALUES ('BIG', ?)", {QString("99999999999999999999")});
        t.commit();
    });
    dialogs.verify();
    EXPECT_EQ(count_rows("company"), 0);
}

// Named locks carry the company database in their name, so two companies on
// one server never wait on each other, and stay within the server's 64
// characters.
TEST_F(Database, NamedLocksAreNamedForTheCompanyDatabase)
{
    const QString here = company_lock_name("bomm_det");
    EXPECT_TRUE(here.contains(test_database_name())) << here.toStdString();
    EXPECT_NE(company_lock_name("bomm_det"), company_lock_name("bomm_sku"));
    EXPECT_NE(company_lock_name("docno", "po_master"), company_lock_name("docno", "grey_po_master"));
    const QString long_key = company_lock_name("gerp_stage", QString(100, 'X'));
    EXPECT_LE(long_key.size(), 64);
    EXPECT_NE(long_key, company_lock_name("gerp_stage", QString(101, 'X')));

    // The same purpose in another company database is another lock.
    const QString other_company = test_database_name() + "_b";
    db_exec("CREATE DATABASE `" + other_company + "`");
    ConnectionSettings s = test_server_settings();
    open_connection(test_server_host(), other_company, s);
    const QString there = company_lock_name("bomm_det");
    const QString there_long = company_lock_name("gerp_stage", QString(100, 'X'));
    db_exec("DROP DATABASE `" + other_company + "`");
    open_connection(test_server_host(), test_database_name(), s);
    EXPECT_NE(here, there);
    EXPECT_NE(long_key, there_long);
}

TEST_F(Database, EmptyTextFromAControlIsStoredAsEmptyNotNull)
{
    // QLabel::text() and friends give a null QString when nothing was set.
    db_insert("INSERT INTO company (code, name) VALUES (?, ?)", {QString(), QString("")});
    EXPECT_EQ(count_rows("company", "code = '' AND name = ''"), 1);
}

} // namespace

namespace {

TEST_F(Database, SchemaFilesCanRunAgainOnAnExistingDatabase)
{
    // The set-up script runs every schema file on each start to add new tables.
    db_insert("INSERT INTO company (code) VALUES ('KEEP')");
    EXPECT_NO_THROW(load_schema());
    EXPECT_EQ(count_rows("company", "code = 'KEEP'"), 1);
}



// ---------------------------------------------------------------- a lost connection

// A server of this test's own (so that pausing or stopping it disturbs no other
// test executable), the program connected to it with a short timeout, and the
// name master open with a name typed.
class LostConnection : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GERP_SOURCE", source_dir());
        env.insert("LOST_PASSWORD", password_);
        p.setProcessEnvironment(env);
        p.start("bash", {"-c", R"(set -e
source "$GERP_SOURCE/scripts/mariadb.sh"
port=$(free_port)
mariadb_start "$1" "$port" >&2
mariadb_sql "$1" <<SQL
CREATE USER 'lost'@'127.0.0.1' IDENTIFIED BY '$LOST_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO 'lost'@'127.0.0.1';
CREATE DATABASE lostdb CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
SQL
echo "$mariadb_port")",
                         "start", folder_.path()});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString port = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        QFile pid_file(folder_.path() + "/mysqld.pid");
        ASSERT_TRUE(pid_file.open(QIODevice::ReadOnly));
        pid_ = QString::fromUtf8(pid_file.readAll()).trimmed();
        ASSERT_FALSE(pid_.isEmpty());

        ConnectionSettings s;
        s.user = "lost";
        s.password = password_;
        s.port = port;
        // The tables are made with the program's own timeout, so a busy
        // machine never ends the set-up; the test's actions then run with a
        // short one.
        s.timeout_seconds = 30;
        open_connection("127.0.0.1", "lostdb", s);
        load_schema();
        s.timeout_seconds = 1;
        open_connection("127.0.0.1", "lostdb", s);

        run_menu("mnucateg");
        screen_ = find_screen("sku_group");
        ASSERT_NE(screen_, nullptr);
        name_ = control<QLineEdit>(screen_, "my_name");
        retype(name_, "Indigo");
    }
    void TearDown() override
    {
        signal_server("CONT");
        signal_server("KILL");
        for (int i = 0; i < 100 && QProcess::execute("kill", {"-0", pid_}) == 0; ++i)
            QThread::msleep(50);
        set_dialog_backend(&dialogs);
        ErpTest::TearDown();
    }
    void signal_server(const QString& signal)
    {
        if (!pid_.isEmpty())
            QProcess::execute("kill", {"-" + signal, pid_});
    }
    // Stops the server and waits until the system shows it stopped: a thread
    // busy in the kernel takes the stop only when it returns from there.
    void pause_server()
    {
        signal_server("STOP");
        QString state;
        for (int i = 0; i < 200; ++i) {
            QFile status("/proc/" + pid_ + "/status");
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : status.readAll().split('\n'))
                    if (line.startsWith("State:"))
                        state = QString::fromUtf8(line.mid(6)).trimmed();
            }
            if (state.startsWith('T'))
                return;
            QThread::msleep(25);
        }
        ADD_FAILURE() << "the server " << pid_.toStdString() << " did not stop: " << state.toStdString();
    }
    // Presses Save and returns the messages shown.
    std::vector<DialogRecord> save_and_collect()
    {
        KeptDialogs capture(&dialogs);
        click(control<QPushButton>(screen_, "Command3"));
        return capture.seen;
    }
    static void expect_lost_message(const std::vector<DialogRecord>& seen)
    {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Connection Lost");
        EXPECT_EQ(seen[0].icon, Icon::Error);
        EXPECT_TRUE(seen[0].text.startsWith("The connection to the database server was lost. This action was "
                                            "not saved. Please close the program and start it again."))
            << seen[0].text.toStdString();
    }

    QTemporaryDir folder_{"/tmp/gerp-lost.XXXXXX"};
    QString password_ = "lost-" + QString::number(QCoreApplication::applicationPid());
    QString pid_;
    Screen* screen_ = nullptr;
    QLineEdit* name_ = nullptr;
};

TEST_F(LostConnection, AServerThatStopsAnsweringIsToldPlainlyAndTheTypedNameStays)
{
    pause_server();
    const std::vector<DialogRecord> seen = save_and_collect();
    signal_server("CONT");
    expect_lost_message(seen);
    EXPECT_EQ(name_->text(), "Indigo");
    EXPECT_TRUE(screen_->isVisible());

    // No reconnection: the next action is told the same.
    expect_lost_message(save_and_collect());
    EXPECT_EQ(name_->text(), "Indigo");
}

TEST_F(LostConnection, AServerStoppedUnderAnOpenScreenIsToldPlainlyAndTheTypedNameStays)
{
    signal_server("TERM");
    for (int i = 0; i < 200 && QProcess::execute("kill", {"-0", pid_}) == 0; ++i)
        QThread::msleep(50);
    ASSERT_NE(QProcess::execute("kill", {"-0", pid_}), 0) << "the server did not stop";
    expect_lost_message(save_and_collect());
    EXPECT_EQ(name_->text(), "Indigo");
    EXPECT_EQ(control<Grid>(screen_, "g")->text(1, 2), "") << "nothing listed as saved";
}

// A document screen opened after the server stopped: its building and its
// loading are told plainly, the screen stays closed and the program goes on.
// The table names were read at login, so building it asks the server nothing.
TEST_F(LostConnection, ADocumentScreenOpenedAfterTheServerStoppedIsToldPlainly)
{
    signal_server("TERM");
    for (int i = 0; i < 200 && QProcess::execute("kill", {"-0", pid_}) == 0; ++i)
        QThread::msleep(50);
    ASSERT_NE(QProcess::execute("kill", {"-0", pid_}), 0) << "the server did not stop";
    EXPECT_EQ(table_name("PACK_MASTER"), "pack_master");
    std::vector<DialogRecord> seen;
    {
        KeptDialogs capture(&dialogs);
        for (const char* menu : {"mnupack2", "mnugreyr", "mnuponew"})
            run_menu(menu);
        seen = capture.seen;
    }
    ASSERT_FALSE(seen.empty());
    for (const DialogRecord& r : seen)
        EXPECT_TRUE(r.text.startsWith(CONNECTION_LOST_TEXT)) << r.title.toStdString() << ": " << r.text.toStdString();
    for (const char* screen : {"packing2", "goods_rcv", "poform"})
        EXPECT_EQ(find_screen(screen), nullptr) << screen;
}

TEST(ConnectionLost, TheErrorCodesOfEachFault)
{
    struct Case {
        const char* code;
        const char* words;
        DbFault fault;
    };
    const std::vector<Case> cases = {
        {"2013", "Lost connection to server during query", DbFault::ConnectionLost},
        {"2006", "Server has gone away", DbFault::ConnectionLost},
        {"1205", "Lock wait timeout exceeded", DbFault::Busy},
        {"1213", "Deadlock found", DbFault::Busy},
        {"1114", "The table 'po_det' is full", DbFault::Full},
        {"1021", "Disk full (/var/tmp); waiting for someone to free some space...", DbFault::Full},
        {"1030", "Got error 28 \"No space left on device\" from storage engine InnoDB", DbFault::Full},
        {"1406", "Data too long for column 'code' at row 1", DbFault::ValueNotHeld},
        {"1264", "Out of range value for column 'tran_no' at row 1", DbFault::ValueNotHeld},
        {"1366", "Incorrect integer value: 'x' for column 'priority' at row 1", DbFault::ValueNotHeld},
        {"1030", "Got error 12 from storage engine", DbFault::Failed},
        {"1054", "Unknown column 'x'", DbFault::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fault_of(c.code, c.words), c.fault) << c.code << " " << c.words;

    for (const char* lost : {"2006", "2013", "2055"})
        EXPECT_TRUE(is_connection_lost(lost)) << lost;
    for (const char* other : {"1054", "1062", "1205", ""})
        EXPECT_FALSE(is_connection_lost(other)) << other;
    for (const char* busy : {"1205", "1213"})
        EXPECT_TRUE(is_lock_wait(busy)) << busy;
    for (const char* other : {"2013", "1062", ""})
        EXPECT_FALSE(is_lock_wait(other)) << other;
}

} // namespace
