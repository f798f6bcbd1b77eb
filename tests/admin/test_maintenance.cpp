// "Update Date" and "Reindexing" from the main menu: the dates of the listed
// tables get "/" separators without damaging other values, the PO date reaches
// the order lines; bill of material lines and fabric opening stock headers are
// linked to their masters by name.

#include "core/data/db.h"
#include "support/harness.h"
#include "support/refused_statement.h"

namespace {

// Inserts one row with a placeholder for each value and returns the new row's id; column names go
// in as given, so callers backtick names such as trim and date themselves.
int insert_row(const QString& table, const QStringList& columns, const QVariantList& values)
{
    return static_cast<int>(db_insert("INSERT INTO " + table_name(table) + " (" + columns.join(", ") + ") VALUES (" +
                                          placeholders(values.size()) + ")",
                                      values));
}

// Reads one column of the row with that id as text, so numeric ids come back as strings such as
// "0".
QString text_of(const QString& table, const QString& column, int id)
{
    return db_value("SELECT `" + column + "` FROM " + table_name(table) + " WHERE id = ?", {id}).toString();
}

class Maintenance : public ErpTest {};

} // namespace

TEST_F(Maintenance, UpdateDateRewritesOnlyWellFormedDates)
{
    struct Case {
        const char* stored;
        const char* rewritten;
    };
    // Of these values, only a two-digit day and month and a four-digit year, separated by '-' or
    // '.', are rewritten: "01-02-2018" becomes "01/02/2018", and anything after the year is cut,
    // so "25-12-2018 10:30" becomes "25/12/2018".
    const std::vector<Case> cases = {
        {"1/2/2018", "1/2/2018"},          // a one-digit day or month: left alone
        {"01-02-2018", "01/02/2018"},
        {"01.02.2018", "01/02/2018"},
        {"", ""},
        {"2018/02/01", "2018/02/01"},      // the year first: left alone
        {"01/02/2018", "01/02/2018"},
        {"25-12-2018 10:30", "25/12/2018"},  // a time after the date goes
        {"01-02-20181", "01-02-20181"},    // a year of five digits: left alone
    };
    // Every listed table and column, and tables that are never touched.
    const std::vector<std::pair<QString, QString>> rewritten = {
        {"po_master", "tran_date"},      {"po_master", "party_date"},     {"po_master", "party_comp"},
        {"po_master", "party_exp"},      {"grey_open_master", "tran_date"}, {"trim_open_master", "tran_date"},
        {"grey_po_master", "tran_date"}, {"print_po_master", "tran_date"}, {"dye_po_master", "tran_date"},
        {"grey_rec_master", "tran_date"}, {"dye_rec_master", "tran_date"}, {"print_rec_master", "tran_date"},
        {"trim_rec_master", "tran_date"}, {"pack_master", "tran_date"},   {"inv_master", "tran_date"},
        {"cutting", "date"},             {"stich", "date"},               {"checking", "date"},
        {"press", "date"},
    };
    // These tables sit near the listed ones, some with the same column names, and must keep every
    // value exactly as stored.
    const std::vector<std::pair<QString, QString>> untouched = {
        {"trim_po_master", "tran_date"}, {"grey_iss_master", "tran_date"}, {"cut_iss_master", "tran_date"},
        {"packing", "date"},             {"job", "date"},                  {"EMBROIDERY", "date"},
        {"grey_po_det", "date"},
    };
    // One inserted row: the table and column it lives in, its id, the case it holds, and whether
    // the run should rewrite it.
    struct Stored {
        QString table, column;
        int id;
        // Points into cases, which outlives rows, so the pointer stays valid for the whole test.
        const Case* c;
        bool changes;
    };
    std::vector<Stored> rows;
    // Shared across all master tables, so each master row gets its own tran_no.
    int tran_no = 1;
    // Every case is stored once in every rewritten column and once in every untouched one, each in
    // its own row.
    for (bool changes : {true, false})
        for (const auto& [table, column] : changes ? rewritten : untouched)
            for (const Case& c : cases) {
                // Detail tables, and tables whose column is date, get only the value column; the
                // other masters also get a tran_no.
                const QStringList columns =
                    table.endsWith("_det") || column == "date" ? QStringList{"`" + column + "`"}
                                                               : QStringList{"tran_no", column};
                const QVariantList values = columns.size() == 1 ? QVariantList{c.stored}
                                                                : QVariantList{tran_no++, c.stored};
                rows.push_back({table, column, insert_row(table, columns, values), &c, changes});
            }

    // The routine ends with an "Over" message, which is queued before the run and checked after
    // it.
    dialogs.expect_message("Update Date", "Over");
    run_menu("mnudate");
    dialogs.verify();
    for (const Stored& r : rows) {
        // Names the table, column and stored value in any failure, since many rows share one
        // expectation.
        SCOPED_TRACE((r.table + "." + r.column + " " + r.c->stored).toStdString());
        // Rewritten rows must hold the case's new value, and untouched rows exactly what was
        // stored.
        EXPECT_EQ(text_of(r.table, r.column, r.id), r.changes ? r.c->rewritten : r.c->stored);
    }

    // A second run leaves every value as the first run wrote it.
    dialogs.expect_message("Update Date", "Over");
    run_menu("mnudate");
    dialogs.verify();
    for (const Stored& r : rows)
        EXPECT_EQ(text_of(r.table, r.column, r.id), r.changes ? r.c->rewritten : r.c->stored);
}

TEST_F(Maintenance, UpdateDateCopiesEachOrdersPoDateOntoItsLines)
{
    // Order 1's party date is in the dashed form, and order 2 has none.
    insert_row("po_master", {"tran_no", "party_date"}, {1, "05-01-2018"});
    insert_row("po_master", {"tran_no", "party_date"}, {2, ""});
    const int first = insert_row("po_det", {"tran_no", "po_date"}, {1, "old"});
    const int second = insert_row("po_det", {"tran_no", "po_date"}, {1, ""});
    const int blank = insert_row("po_det", {"tran_no", "po_date"}, {2, "01/01/2018"});
    const int orphan = insert_row("po_det", {"tran_no", "po_date"}, {7, "03/03/2018"});

    dialogs.expect_message("Update Date", "Over");
    run_menu("mnudate");
    dialogs.verify();
    // Lines are matched to orders by tran_no, and the line's earlier value 'old' is replaced.
    EXPECT_EQ(text_of("po_det", "po_date", first), "05/01/2018") << "the rewritten PO date";
    EXPECT_EQ(text_of("po_det", "po_date", second), "05/01/2018");
    // A blank PO date is copied too, wiping out the line's '01/01/2018'.
    EXPECT_EQ(text_of("po_det", "po_date", blank), "") << "an order with no PO date";
    EXPECT_EQ(text_of("po_det", "po_date", orphan), "03/03/2018") << "a line without its order keeps its date";
}

TEST_F(Maintenance, ReindexingLinksByTrimmedUpperCasedNames)
{
    // Master names are stored in upper or mixed case, and the lines below refer to them with other
    // casing and spacing.
    const int cotton = insert_row("fabric", {"name", "unit", "ocp"}, {"COTTON 40S", "Mtr", 1});
    const int old_fabric = insert_row("fabric", {"name", "unit", "ocp"}, {"Renamed Denim", "Yds", 1});
    const int button = insert_row("trim", {"name", "unit", "ocp"}, {"Button", "Gross", 0});
    const int store = insert_row("supplier", {"name"}, {"Main Store"});

    // A fabric line, a trim line, a fabric line whose name the master no longer
    // has (it keeps its id, takes that fabric's flag, keeps its unit), and lines
    // that match nothing.
    const int fabric_line = insert_row("bomm", {"grey", "grey_id", "ocp", "uom"}, {" cotton 40s", 0, 0, ""});
    const int trim_line = insert_row("bomm", {"`trim`", "trim_id", "ocp", "uom"}, {"BUTTON ", 0, 1, ""});
    // grey_id already points at the fabric now named 'Renamed Denim'; the line's unit, 'Mtr',
    // differs from that fabric's 'Yds'.
    const int renamed = insert_row("bomm", {"grey", "grey_id", "ocp", "uom"}, {"Denim", old_fabric, 0, "Mtr"});
    // Trim id 42 has no trim row and 'Velcro' matches no name, so the line must stay as stored.
    const int unknown_trim = insert_row("bomm", {"`trim`", "trim_id", "ocp", "uom"}, {"Velcro", 42, 1, "Pcs"});

    // Opening headers are matched to suppliers by party name in the same way; ' main store'
    // becomes 'MAIN STORE'.
    const int opening = insert_row("grey_open_master", {"tran_no", "party", "party_id"}, {1, " main store", 0});
    const int other_store = insert_row("grey_open_master", {"tran_no", "party", "party_id"}, {2, "Far Store", 9});
    const int trim_opening = insert_row("trim_open_master", {"tran_no", "party", "party_id"}, {1, "Main Store", 0});

    run_menu("mnureind");
    // Unlike Update Date, this routine shows nothing when it finishes.
    EXPECT_TRUE(dialogs.seen().empty()) << "no question and no message";

    auto number = [](const QString& table, const QString& column, int id) { return text_of(table, column, id).toInt(); };
    EXPECT_EQ(number("bomm", "grey_id", fabric_line), cotton);
    // ocp and uom come from the matched fabric: flag 1 and unit 'Mtr' replace the line's 0 and
    // empty string.
    EXPECT_EQ(number("bomm", "ocp", fabric_line), 1);
    EXPECT_EQ(text_of("bomm", "uom", fabric_line), "Mtr");
    // A fabric line gets no trim id.
    EXPECT_EQ(number("bomm", "trim_id", fabric_line), 0);

    EXPECT_EQ(number("bomm", "trim_id", trim_line), button);
    // The trim's flag 0 overwrites the line's 1.
    EXPECT_EQ(number("bomm", "ocp", trim_line), 0);
    EXPECT_EQ(text_of("bomm", "uom", trim_line), "Gross");
    EXPECT_EQ(number("bomm", "grey_id", trim_line), 0);

    EXPECT_EQ(number("bomm", "grey_id", renamed), old_fabric);
    // The flag goes from 0 to 1, while uom stays 'Mtr' rather than becoming the fabric's 'Yds'.
    EXPECT_EQ(number("bomm", "ocp", renamed), 1);
    EXPECT_EQ(text_of("bomm", "uom", renamed), "Mtr");

    EXPECT_EQ(number("bomm", "trim_id", unknown_trim), 42);
    EXPECT_EQ(number("bomm", "ocp", unknown_trim), 1);
    EXPECT_EQ(text_of("bomm", "uom", unknown_trim), "Pcs");

    EXPECT_EQ(number("grey_open_master", "party_id", opening), store);
    // 'Far Store' matches no supplier, so its existing id 9 stays.
    EXPECT_EQ(number("grey_open_master", "party_id", other_store), 9);
    EXPECT_EQ(number("trim_open_master", "party_id", trim_opening), 0) << "only fabric opening stock is linked";
}

// Each routine runs in one transaction: a statement refused midway leaves
// what the statements before it changed as it was, so the routine can be run
// again whole.
TEST_F(Maintenance, ARoutineRefusedMidwayChangesNothing)
{
    // The dashed dates and the unlinked line and header give each routine something to change both
    // before and after its refused statement.
    const int order = insert_row("po_master", {"tran_no", "tran_date"}, {1, "01-02-2018"});
    const int invoice = insert_row("inv_master", {"tran_no", "tran_date"}, {1, "03-02-2018"});
    insert_row("fabric", {"name", "unit", "ocp"}, {"COTTON 40S", "Mtr", 1});
    const int line = insert_row("bomm", {"grey", "grey_id", "ocp", "uom"}, {" cotton 40s", 0, 0, ""});
    insert_row("supplier", {"name"}, {"Main Store"});
    const int opening = insert_row("grey_open_master", {"tran_no", "party", "party_id"}, {1, "Main Store", 0});

    struct Case {
        const char* command;
        const char* refused;
    };
    // Update Date is refused at its inv_master update, and Reindexing at its grey_open_master
    // update.
    for (const Case& c : {Case{"mnudate", "UPDATE `inv_master`"}, Case{"mnureind", "UPDATE grey_open_master"}}) {
        SCOPED_TRACE(c.command);
        // The refusal shows up as a "Database Error" message with the error icon, in place of
        // "Over".
        dialogs.expect_message("Database Error", "Statement refused", Icon::Error);
        {
            // The refusal lasts only for this block, so the next case and the checks below run
            // normally.
            RefusedStatement refused(c.refused, "Statement refused");
            run_menu(c.command);
            // If the refusal never actually fired, the unchanged values checked below would prove
            // nothing.
            ASSERT_TRUE(refused.refused()) << c.refused << " was run";
        }
        dialogs.verify();
    }
    // Still dashed: the po_master rewrite from the stopped Update Date run was undone.
    EXPECT_EQ(text_of("po_master", "tran_date", order), "01-02-2018") << "a date rewritten by a run that stopped";
    EXPECT_EQ(text_of("inv_master", "tran_date", invoice), "03-02-2018");
    // The bomm link made by the stopped Reindexing run was undone as well.
    EXPECT_EQ(text_of("bomm", "grey_id", line), "0") << "a line linked by a run that stopped";
    EXPECT_EQ(text_of("bomm", "uom", line), "");
    EXPECT_EQ(text_of("grey_open_master", "party_id", opening), "0");
}
