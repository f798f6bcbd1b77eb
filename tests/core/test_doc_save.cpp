#include "core/data/doc_number.h"
#include "core/kit/doc_tell.h"
#include "core/data/column_kinds.h"
#include "core/data/doc_save.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "support/harness.h"
#include "support/other_workstation.h"
#include "support/refused_statement.h"

// Header-and-lines saves: one transaction per user action, deletes that report
// the rows they really removed, and the item id filled from the item masters.

namespace {

class DocSave : public ErpTest {};

int add_item(const QString& master, const QString& name)
{
    return static_cast<int>(
        db_insert("INSERT INTO `" + master + "` (name, unit) VALUES (?, 'MTR')", {name}));
}

int saved_line(const QString& lines, int number, const QString& item)
{
    return static_cast<int>(
        db_value("SELECT MAX(id) FROM `" + lines + "` WHERE tran_no = ? AND item = ?", {number, item})
            .toInt());
}

} // namespace

TEST_F(DocSave, AFailedLineLeavesNeitherHeaderNorLine)
{
    DocNumber doc("grey_po_master");
    const int number = doc.propose();
    // The line's quantity is no number: the server refuses the line after the
    // header statement has run.
    EXPECT_THROW(save_document(doc, number, {{"tran_date", "14/12/2026"}, {"party", "Sri Fabrics"}},
                               "grey_po_det", {{"item", "Rib"}, {"tot_qty", "many"}}),
                 DbError);
    EXPECT_EQ(count_rows("grey_po_master"), 0);
    EXPECT_EQ(count_rows("grey_po_det"), 0);
    EXPECT_EQ(doc.owned(), 0);

    // A saved document keeps its header as it was when a later Add fails.
    ASSERT_EQ(save_document(doc, number, {{"party", "Sri Fabrics"}}, "grey_po_det",
                            {{"item", "Rib"}, {"tot_qty", 10}}),
              number);
    EXPECT_THROW(save_document(doc, number, {{"party", "Renamed"}}, "grey_po_det",
                               {{"item", "Lycra"}, {"no_such_column", 1}}),
                 DbError);
    EXPECT_EQ(first_text("SELECT party FROM grey_po_master WHERE tran_no = ?", {number}), "Sri Fabrics");
    EXPECT_EQ(count_rows("grey_po_det"), 1);
}

TEST_F(DocSave, ColumnNamesThatAreNotPlainNamesAreRefused)
{
    DocNumber doc("trim_po_master");
    EXPECT_THROW(save_document(doc, 1, {{"party = 'x', party_id", 1}}), DbError);
    EXPECT_THROW(save_document(doc, 1, {{"party", "A"}}, "trim_po_det; DELETE FROM trim",
                               {{"item", "Button"}}),
                 DbError);
    EXPECT_EQ(count_rows("trim_po_master"), 0);
}

TEST_F(DocSave, DeletesSayDoneOnlyWhenARowWentAway)
{
    DocNumber doc("grey_rec_master");
    const int number = doc.propose();
    save_document(doc, number, {{"party", "Sri Fabrics"}}, "grey_rec_det", {{"item", "Rib"}});
    save_document(doc, number, {{"party", "Sri Fabrics"}}, "grey_rec_det", {{"item", "Lycra"}});
    const int rib = saved_line("grey_rec_det", number, "Rib");
    ASSERT_GT(rib, 0);

    struct Case {
        const char* what;
        int id;
        std::optional<bool> answer;  // nullopt: no question may be asked
        int deleted;
    };
    const Case cases[] = {
        {"caption or empty row", 0, std::nullopt, 0},
        {"answered No", rib, false, 0},
        {"answered Yes", rib, true, 1},
        {"already gone", rib, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer == true)
            dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
        else if (c.answer == false)
            dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
        const int rows = ask_delete_line("grey_rec_master", "grey_rec_det", c.id, "Confirm Want to Delete this Entry",
                                         "Delete Confirmation")
                             .rows;
        EXPECT_EQ(rows, c.deleted);
        if (c.deleted)
            dialogs.expect_message("Confirm Deletion", "Deleted", Icon::Information);
        EXPECT_EQ(tell_if_affected(rows, "Deleted", "Confirm Deletion"), c.deleted > 0);
        dialogs.verify();
    }
    EXPECT_EQ(dialogs.seen().size(), 4u);
    EXPECT_EQ(count_rows("grey_rec_det"), 1);
    EXPECT_EQ(count_rows("grey_rec_det", "item = 'Lycra'"), 1);
}

// No header without a line: the delete of a document's last line is asked
// for with the document and takes the header with it; No keeps both. A line
// among others is asked the usual question and leaves the header.
TEST_F(DocSave, TheLastLineGoesWithItsHeaderAfterOneQuestionNamingTheDocument)
{
    DocNumber doc("grey_open_master");
    for (const char* item : {"Rib", "Lycra"})
        save_document(doc, 1, {{"party", "Store"}}, "grey_open_det", {{"item", item}});
    DocNumber other("grey_open_master");
    save_document(other, 2, {{"party", "Store"}}, "grey_open_det", {{"item", "Rib"}});
    const int rib = saved_line("grey_open_det", 1, "Rib");
    const int lycra = saved_line("grey_open_det", 1, "Lycra");
    const QString usual = "Confirm Want to Delete this Entry";
    const QString last = "Document No. 1 has no line left: delete the document?";

    struct Case {
        const char* what;
        int id;
        QString question;
        bool yes;
        int rows;       // deleted, the header counted
        bool document;  // the header went too
        int headers;    // of document 1 afterwards
        int lines;
    };
    const Case cases[] = {
        {"a line among others", rib, usual, true, 1, false, 1, 1},
        {"the last line, answered No", lycra, last, false, 0, false, 1, 1},
        {"the last line, answered Yes", lycra, last, true, 2, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.yes)
            dialogs.answer_yes("Delete Confirmation", c.question);
        else
            dialogs.answer_no("Delete Confirmation", c.question);
        const LineDelete done = ask_delete_line("grey_open_master", "grey_open_det", c.id, usual, "Delete Confirmation");
        dialogs.verify();
        EXPECT_EQ(done.rows, c.rows);
        EXPECT_EQ(done.document, c.document);
        EXPECT_FALSE(done.held);
        EXPECT_EQ(count_rows("grey_open_master", "tran_no = 1"), c.headers);
        EXPECT_EQ(count_rows("grey_open_det", "tran_no = 1"), c.lines);
    }
    EXPECT_EQ(count_rows("grey_open_master", "tran_no = 2"), 1) << "another document kept its header";
    EXPECT_EQ(count_rows("grey_open_det", "tran_no = 2"), 1);
}

// The lines changed between the question and the delete (another
// workstation added or deleted one): nothing is deleted, and the caller asks
// again as they are now.
TEST_F(DocSave, ALineDeleteAskedOnLinesThatChangedSinceDeletesNothing)
{
    DocNumber doc("trim_open_master");
    save_document(doc, 1, {{"party", "Store"}}, "trim_open_det", {{"item", "Button"}});
    const int button = saved_line("trim_open_det", 1, "Button");

    // Asked as one line among others, yet it is the last.
    LineDelete done = delete_doc_line("trim_open_master", "trim_open_det", button, false);
    EXPECT_TRUE(done.lines_changed);
    EXPECT_EQ(done.rows, 0);
    EXPECT_EQ(count_rows("trim_open_det"), 1);
    EXPECT_EQ(count_rows("trim_open_master"), 1);

    // Asked as the last line, yet another workstation added one meanwhile.
    ASSERT_TRUE(run_on_other_workstation({"INSERT INTO trim_open_det (tran_no, item) VALUES (1, 'Zip')"}));
    done = delete_doc_line("trim_open_master", "trim_open_det", button, true);
    EXPECT_TRUE(done.lines_changed);
    EXPECT_FALSE(done.document);
    EXPECT_EQ(count_rows("trim_open_det"), 2);
    EXPECT_EQ(count_rows("trim_open_master"), 1);

    // As it is now: a line among others.
    done = delete_doc_line("trim_open_master", "trim_open_det", button, false);
    EXPECT_FALSE(done.lines_changed);
    EXPECT_EQ(done.rows, 1);
    EXPECT_EQ(count_rows("trim_open_det", "item = 'Zip'"), 1);
    EXPECT_EQ(count_rows("trim_open_master"), 1);
}

// The server refuses the header's DELETE after the last line went: the whole
// delete goes back, the document keeps its header and its line.
TEST_F(DocSave, ALastLineDeleteRefusedAtItsHeaderKeepsTheLineAndTheHeader)
{
    DocNumber doc("grey_open_master");
    save_document(doc, 1, {{"party", "Store"}}, "grey_open_det", {{"item", "Rib"}});
    const int rib = saved_line("grey_open_det", 1, "Rib");
    {
        RefusedStatement refused("DELETE FROM `grey_open_master`", "refused");
        EXPECT_THROW(delete_doc_line("grey_open_master", "grey_open_det", rib, true), DbError);
        ASSERT_TRUE(refused.refused()) << "the header's DELETE was sent";
    }
    EXPECT_EQ(count_rows("grey_open_master"), 1);
    EXPECT_EQ(count_rows("grey_open_det"), 1) << "the line is gone while its header stays";
}

TEST_F(DocSave, UpdatesByLineIdReportTheRowsMatched)
{
    DocNumber doc("trim_rec_master");
    const int number = doc.propose();
    save_document(doc, number, {{"party", "Sri Trims"}}, "trim_rec_det", {{"item", "Button"}, {"rate", 2}});
    const int line = saved_line("trim_rec_det", number, "Button");

    EXPECT_EQ(update_doc_line("trim_rec_det", line, {{"remark", "short by 2"}, {"rate", 3}, {"color", "Bill 17"}}), 1);
    // Nothing changes, the row still matches.
    EXPECT_EQ(update_doc_line("trim_rec_det", line, {{"remark", "short by 2"}}), 1);
    EXPECT_EQ(update_doc_line("trim_rec_det", 0, {{"remark", "x"}}), 0);
    EXPECT_EQ(update_doc_line("trim_rec_det", line + 100, {{"remark", "x"}}), 0);
    const Rows lines = read_doc_lines("TRIM_REC_DET", number);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text("remark"), "short by 2");
    EXPECT_EQ(lines[0].decimal("rate"), Decimal(3));
    EXPECT_EQ(lines[0].text("color"), "Bill 17");
    EXPECT_EQ(lines[0].decimal("amt"), Decimal(0));
}

TEST_F(DocSave, DeletingADocumentRemovesItsHeaderAndEveryLine)
{
    DocNumber doc("dye_po_master");
    for (int n = 1; n <= 2; ++n) {
        const int number = doc.propose();
        for (const char* item : {"Rib", "Lycra", "Single Jersey"})
            save_document(doc, number, {{"party", QString("Dyer %1").arg(n)}}, "dye_po_det", {{"item", item}});
    }
    EXPECT_EQ(delete_document("Dye_Po_Master", "dye_po_det", 1), 4);
    EXPECT_FALSE(read_doc_header("dye_po_master", 1).has_value());
    EXPECT_TRUE(read_doc_lines("dye_po_det", 1).empty());
    EXPECT_EQ(read_doc_header("dye_po_master", 2)->text("party"), "Dyer 2");
    EXPECT_EQ(read_doc_lines("dye_po_det", 2).size(), 3u);
    EXPECT_EQ(delete_document("dye_po_master", "dye_po_det", 1), 0);
}

// The server refuses the header's DELETE after the lines went: the whole
// delete goes back, the document stays with every line.
TEST_F(DocSave, ADeleteRefusedBetweenItsLinesAndItsHeaderLeavesTheDocumentWhole)
{
    DocNumber doc("dye_po_master");
    const int number = doc.propose();
    for (const char* item : {"Rib", "Lycra"})
        save_document(doc, number, {{"party", "Dyer"}}, "dye_po_det", {{"item", item}});
    {
        RefusedStatement refused("DELETE FROM `dye_po_master`", "refused");
        EXPECT_THROW(delete_document("dye_po_master", "dye_po_det", number), DbError);
        ASSERT_TRUE(refused.refused()) << "the header's DELETE was sent";
    }
    EXPECT_TRUE(read_doc_header("dye_po_master", number).has_value());
    EXPECT_EQ(read_doc_lines("dye_po_det", number).size(), 2u) << "the lines are gone without their header";
}

TEST_F(DocSave, ItemIdIsFilledFromTheItemMasterByName)
{
    const int rib = add_item("fabric", "RIB 2X2");
    add_item("trim", "Rib 2x2");  // a trim of the same name does not count for fabric lines
    const int button = add_item("trim", "Button 4 Hole");
    const int jersey = add_item("fabric", "Single Jersey");

    struct Case {
        const char* lines;
        QString item;
        int item_id;
    };
    const Case cases[] = {
        {"grey_po_det", " rib 2x2 ", rib},
        {"trim_po_det", "BUTTON 4 HOLE", button},
        {"trim_iss_det", "button 4 hole  ", button},
        {"cut_iss_det", "Single Jersey", jersey},
        {"cut_iss_det", "Button 4 Hole", 0},  // issue lines look in the fabric master
        {"grey_rec_det", "Unknown Cloth", 0},
        {"trim_po_det", "Single Jersey", 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines) + " " + c.item.toStdString());
        ++number;
        const QString header = QString(c.lines).replace("_det", "_master");
        DocNumber doc(header);
        ASSERT_EQ(save_document(doc, number, {{"party", "P"}}, c.lines, {{"item", c.item}, {"qty", 1}}), number);
        const Rows lines = read_doc_lines(c.lines, number);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].integer("item_id"), c.item_id);
        EXPECT_EQ(lines[0].text("item"), c.item.trimmed());  // names are stored trimmed
    }

    // A line that brings the id of its picked item keeps it.
    DocNumber opening("grey_open_master");
    save_document(opening, 1, {{"party", "Store"}}, "grey_open_det", {{"item", "Rib 2x2"}, {"item_id", 999}});
    EXPECT_EQ(read_doc_lines("grey_open_det", 1).at(0).integer("item_id"), 999);
}

// The one table of column kinds: what each column holds decides how every
// save stores a text into it (codes, names, numbers and dates without blanks
// around them, free text as typed) and which grid columns keep their codes
// as text. A blank-only code is stored empty.
TEST_F(DocSave, OneTableOfColumnKindsDecidesTrimmingForSavesAndGrids)
{
    struct Case {
        QString table, column;
        ColumnKind kind;
    };
    const Case cases[] = {
        {"buyer", "detail_3", ColumnKind::Code},     // DC Code
        {"buyer", "detail_5", ColumnKind::Code},     // Vendor Code
        {"buyer", "detail_6", ColumnKind::Code},     // Job Card Prefix
        {"supplier", "detail_6", ColumnKind::Code},  // Vendor Code
        {"buyer", "email", ColumnKind::Code},
        {"supplier", "gstin", ColumnKind::Code},
        {"buyer", "name", ColumnKind::Name},
        {"supplier", "city", ColumnKind::Name},
        {"buyer", "detail_4", ColumnKind::Text},     // DC Name is free text
        {"supplier", "detail_3", ColumnKind::Text},  // other details
        {"buyer", "add1", ColumnKind::Text},
        {"po_master", "party_date", ColumnKind::Date},
        {"po_master", "party_no", ColumnKind::Code},
        {"po_det", "rate", ColumnKind::Number},
        {"sku", "name", ColumnKind::Text},           // the style number, stored as typed
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(column_kind(c.table, c.column)), int(c.kind)) << (c.table + "." + c.column).toStdString();

    // Stored through a save: each text column of the party tables typed with blanks around it.
    for (const QString table : {"buyer", "supplier"}) {
        Columns values;
        QStringList columns;
        for (const Case& c : cases)
            if (c.table == table) {
                values.push_back({c.column, " v-" + c.column + " "});
                columns << c.column;
            }
        values.push_back({"pan", "   "});
        const qlonglong id = insert_row(table, values);
        const auto row = db_first("SELECT * FROM `" + table + "` WHERE id = ?", {id});
        ASSERT_TRUE(row);
        for (const Case& c : cases)
            if (c.table == table) {
                const QString typed = " v-" + c.column + " ";
                EXPECT_EQ(row->text(c.column), c.kind == ColumnKind::Text ? typed : typed.trimmed())
                    << (table + "." + c.column).toStdString();
            }
        EXPECT_EQ(row->text("pan"), "") << table.toStdString() << ": a code of blanks only";
    }

    // A grid keeps the codes of its code columns as text, its other columns not.
    Grid grid;
    fill_grid(&grid, {{"Job", 1000, "track_code"}, {"Mail", 1000, "email"}, {"Name", 1000, "name"},
                      {"Remark", 1000, "remark"}, {"Rate", 1000, "rate", CellFormat::Number}},
              db_select("SELECT 'JC-1' AS track_code, 'a@b.in' AS email, 'Acme' AS name, 'x' AS remark, "
                        "1.5 AS rate"));
    QList<bool> codes;
    for (int col = 0; col < 5; ++col)
        codes << grid.model()->index(1, col).data(GridModel::CodeRole).toBool();
    EXPECT_EQ(codes, (QList<bool>{true, true, false, false, false}));
}

// Two workstations hold one document open. A's own saves in a row are never
// refused; once B has saved the header, A's next save is refused, stores
// nothing, not even its line, and says which document to open again. Opened
// again, it saves.
TEST_F(DocSave, AHeaderChangedAtAnotherWorkstationSinceItWasOpenedIsNotWrittenOver)
{
    DocNumber a("grey_po_master");
    const int number = a.propose();
    ASSERT_EQ(save_document(a, number, {{"party", "Sri Fabrics"}}, "grey_po_det", {{"item", "Rib"}, {"tot_qty", 10}}),
              number);
    ASSERT_EQ(save_document(a, number, {{"party", "Sri Fabrics"}, {"tran_date", "14/12/2026"}}, "grey_po_det",
                            {{"item", "Lycra"}, {"tot_qty", 5}}),
              number)
        << "its own save is no other workstation's change";

    on_other_workstation([&] {
        DocNumber b("grey_po_master");
        b.opened(number);
        EXPECT_EQ(save_document(b, number, {{"party", "Kovai Mills"}}), number);
    });
    try {
        save_document(a, number, {{"party", "Sri Fabrics"}, {"tran_date", "15/12/2026"}}, "grey_po_det",
                      {{"item", "Rib"}, {"tot_qty", 1}});
        ADD_FAILURE() << "saved over another workstation's change";
    } catch (const RecordChanged& e) {
        EXPECT_EQ(e.server_message,
                  "Document No. " + QString::number(number) +
                      " was changed at another workstation after you opened it: open it again");
    }
    EXPECT_EQ(first_text("SELECT CONCAT(party, '|', tran_date) FROM grey_po_master"), "Kovai Mills|14/12/2026");
    EXPECT_EQ(count_rows("grey_po_det"), 2);

    a.opened(number);
    EXPECT_EQ(save_document(a, number, {{"party", "Sri Fabrics"}, {"tran_date", "15/12/2026"}}, "grey_po_det",
                            {{"item", "Rib"}, {"tot_qty", 1}}),
              number);
    EXPECT_EQ(first_text("SELECT CONCAT(party, '|', tran_date) FROM grey_po_master"), "Sri Fabrics|15/12/2026");
    EXPECT_EQ(count_rows("grey_po_det"), 3);
}
