#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "support/harness.h"

#include <QSqlQuery>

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

} // namespace
