// The pending order reports: order lines against receipt lines of one kind of
// order, narrowed by job card, supplier and item, sorted, totalled and
// exported; the four menu commands and the order dashboard's opener.

#include "order_fixture.h"
#include "procurement/pend_regi.h"

#include "core/kit/master_box.h"
#include "core/print/excel.h"
#include "support/workbooks.h"
#include "support/row_texts.h"

#include <QFile>
#include <QJsonObject>
#include <QPointer>

using namespace order_test;

namespace {

// Chooses an entry of a plain list (the sort order) from its drop-down.
void choose_plain(QComboBox* combo, const QString& text)
{
    // The ASSERT macros return from this helper alone, so the calling test carries on after a
    // failure here; a missing drop-down stops it before any use.
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    // findText gives -1 for a text the list lacks, and the text it looked for is printed with the
    // failure.
    ASSERT_GE(index, 0) << text.toStdString();
    // Opens the popup, moves its current row and presses Return, as a user's keyboard pick does,
    // so the combo takes the entry through its view rather than through setCurrentIndex.
    move_to(combo);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    press_key(list, Qt::Key_Return);
    close_popup();
    // Confirms the Return really selected the row before the caller goes on to Show.
    ASSERT_EQ(combo->currentIndex(), index);
}

// Reads every item text in index order, from 0 to count - 1, so callers can compare the whole list
// exactly, sort entries included.
QStringList plain_entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Makes another window of the program the active one, as a user's click does.
void switch_to(QWidget* window)
{
    // processEvents delivers the activation events at once, so the screen's activation handling
    // has run before the caller checks anything.
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// Two suppliers (and one with nothing), two fabrics and a trim, three job cards,
// fabric orders and receipts; each line's remark names it.
//   orders   (header ids in the order 3, 1, 2, 0)
//     no 3  02/01/2018  Sri Ganesh  L3 JC1 Denim 12oz 40     L4 "jc2 " Cotton Twill (no item id) 20
//     no 1  31/12/2017  Sri Ganesh  L1 JC1 Cotton Twill 105
//     no 2  02/01/2018  Amman       L2 JC2 Denim 12oz 55
//     no 0  (never listed)          L5 JC1 Cotton Twill 999
//   receipts
//     no 1  Sri Ganesh  R1 JC1 Cotton Twill 60      no 2  Amman  R2 JC2 Denim 12oz 70
//     no 3  Sri Ganesh  R3 JC1 Denim 12oz 50        no 0  R4 JC1 Cotton Twill 999 (never listed)
class PendingTest : public ErpTest {
protected:
    // Seeds the masters and the fabric order family so that each filter, sort and total case has
    // lines that differ in one respect only.
    void SetUp() override
    {
        ErpTest::SetUp();
        // The supplier ids are kept for comparing against the filters' current_id and the store's
        // party_id; Kumar Knits gets no documents and so yields empty reports.
        sri = insert_supplier("Sri Ganesh Textiles");
        amman = insert_supplier("Amman Dyeing Works", "Tiruppur");
        kumar = insert_supplier("Kumar Knits");
        twill = insert_named("fabric", "Cotton Twill", "MTR");
        denim = insert_named("fabric", "Denim 12oz", "YDS");
        // The trim is the only entry of its kind, so it is the first real entry the accessories
        // mode lists after its "all" entry.
        insert_named("trim", "Zip 7in", "NOS");
        // These styles give the job-card filter its entries JC1 to JC3; JC3 has no lines in any
        // table, which gives the empty reports.
        insert_style("ST-1", "JC1");
        insert_style("ST-2", "JC2");
        insert_style("ST-3", "JC3");

        // Headers go in as documents 3, 1, 2, 0, so record order and document-number order differ;
        // the "ID" sort follows record order and lists document 3 before 1.
        header("grey_po_master", 3, "02/01/2018", "Sri Ganesh Textiles", sri);
        header("grey_po_master", 1, "31/12/2017", "Sri Ganesh Textiles", sri);
        header("grey_po_master", 2, "02/01/2018", "Amman Dyeing Works", amman);
        header("grey_po_master", 0, "01/01/2018", "Sri Ganesh Textiles", sri);
        // Quantities go in as text: ordered qty, extra qty, and tot_qty, which is the figure that
        // is totalled (100 + 5 = 105).
        order_line("grey_po_det", 1, "JC1", "Cotton Twill", twill, "MTR", "100", "5", "105", "L1");
        order_line("grey_po_det", 2, "JC2", "Denim 12oz", denim, "YDS", "50", "10", "55", "L2");
        order_line("grey_po_det", 3, "JC1", "Denim 12oz", denim, "YDS", "40", "0", "40", "L3");
        // Saved with a lower-case, space-padded job card and item name and an item id of 0, so it
        // is found for JC2 and found by the name Cotton Twill when filtering by item.
        order_line("grey_po_det", 3, "jc2 ", "cotton twill ", 0, "MTR", "20", "0", "20", "L4");
        // Document 0 is never listed, so its 999 must never show in a grid, a total or the
        // balance.
        order_line("grey_po_det", 0, "JC1", "Cotton Twill", twill, "MTR", "999", "0", "999", "L5");

        header("grey_rec_master", 1, "05/01/2018", "Sri Ganesh Textiles", sri);
        header("grey_rec_master", 2, "06/01/2018", "Amman Dyeing Works", amman);
        header("grey_rec_master", 3, "07/01/2018", "Sri Ganesh Textiles", sri);
        header("grey_rec_master", 0, "07/01/2018", "Sri Ganesh Textiles", sri);
        receipt_line("grey_rec_det", 1, "JC1", "Cotton Twill", twill, "MTR", "60", "R1");
        receipt_line("grey_rec_det", 2, "JC2", "Denim 12oz", denim, "YDS", "70", "R2");
        receipt_line("grey_rec_det", 3, "JC1", "Denim 12oz", denim, "YDS", "50", "R3");
        // Like L5, a receipt on document 0 that must never be counted.
        receipt_line("grey_rec_det", 0, "JC1", "Cotton Twill", twill, "MTR", "999", "R4");

    }

    // Every header carries user_time 'Purchase', which the grids show in their Type column.
    static void header(const QString& table, int no, const QString& date, const QString& party, int party_id)
    {
        db_insert("INSERT INTO " + table_name(table) +
                      " (tran_no, tran_date, party, party_id, user_time) VALUES (?, ?, ?, ?, 'Purchase')",
                  {no, date, party, party_id});
    }

    // Each order line gets balance 0 and the delivery date 15/01/2018; these show in the Balance
    // and Delivery Date columns and in the store's "date" field.
    static void order_line(const QString& table, int no, const QString& job, const QString& item, int item_id,
                           const QString& unit, const QString& qty, const QString& ext, const QString& tot,
                           const QString& remark)
    {
        db_insert("INSERT INTO " + table_name(table) +
                      " (tran_no, track_code, item, item_id, unit, qty, ext_perc, tot_qty, balance, date, remark) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, '15/01/2018', ?)",
                  {no, job, item, item_id, unit, qty, ext, tot, remark});
    }

    // Receipt lines carry no extra or total quantity, which is why the receipt grid leaves those
    // columns empty and shows the quantity as Rec Qty.
    static void receipt_line(const QString& table, int no, const QString& job, const QString& item, int item_id,
                             const QString& unit, const QString& qty, const QString& remark)
    {
        db_insert("INSERT INTO " + table_name(table) +
                      " (tran_no, track_code, item, item_id, unit, qty, remark) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {no, job, item, item_id, unit, qty, remark});
    }

    // Runs a menu command and fetches the screen named pend_regi as that type; callers assert that
    // a screen came back before using it.
    pend_regi* open(const QString& command = "Feb_pending")
    {
        run_menu(command);
        return screen_as<pend_regi>("pend_regi");
    }

    // The remarks (column 15) of the listed lines of a grid.
    static QStringList listed(const Grid* grid) { return screen_test::listed(grid, 15); }

    // The totals rows of a listing of k lines, one per unit ("Total MTR|105"),
    // from row k + 2 on; the grid ends with them.
    static void expect_total_rows(const Grid* grid, int k, const QStringList& totals)
    {
        // The layout is captions in row 0, lines in rows 1 to k, an empty row k + 1, then one
        // totals row per unit: k = 2 with two units gives 6 rows.
        ASSERT_EQ(grid->rowCount(), k + 2 + totals.size());
        // Columns 0 to 16 make the 17 empty texts.
        EXPECT_EQ(grid_row(grid, k + 1, 0, 16), QStringList(17, "")) << "the row between stays empty";
        for (int i = 0; i < totals.size(); ++i)
            EXPECT_EQ(grid->text(k + 2 + i, 7) + "|" + grid->text(k + 2 + i, 10), totals[i]);
    }

    // Filled by SetUp from the inserted rows' ids; 0 until then.
    int sri = 0, amman = 0, kumar = 0, twill = 0, denim = 0;
    // Collects the paths of the workbooks the screen writes, in the order they are written, which
    // the export test indexes as 0, 1 and 2.
    CapturedWorkbooks workbooks;
};

} // namespace

TEST_F(PendingTest, EachMenuCommandOpensItsModeWithItsLists)
{
    struct Case {
        QString command, title, master, detail, first_item;
    };
    const std::vector<Case> cases = {
        {"Feb_pending", "Fabric Pending Purchase Orders", "grey_po_master", "grey_po_det", "Cotton Twill"},
        {"mnu_acc_pend", "Accessories(Trima) Pending Purchase Orders", "trim_po_master", "trim_po_det", "Zip 7in"},
        {"mnupendye", "Dye Pending Reports", "dye_po_master", "dye_po_det", "Cotton Twill"},
        {"mnupendprint", "Printing Pending Reports", "print_po_master", "print_po_det", "Cotton Twill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // Set before every command so that the check below proves each command clears the job
        // card, rather than finding it already empty.
        g_track_code = "JC1";  // every command clears it
        pend_regi* s = open(c.command);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        // The window title is the same for all four modes; only Label1 and the tables tell the
        // modes apart.
        EXPECT_EQ(s->windowTitle(), "Pending Reports");
        EXPECT_EQ(control<QLabel>(s, "Label1")->text(), c.title);
        EXPECT_EQ(s->hand_over().master_table, c.master);
        EXPECT_EQ(s->hand_over().detail_table, c.detail);
        EXPECT_EQ(s->findChild<QLineEdit*>("txt_master"), nullptr);
        EXPECT_EQ(g_track_code, "");
        // The results frame stays hidden until Command1 (Show) builds a report.
        EXPECT_FALSE(control(s, "chg_frame")->isVisible()) << "nothing shown before Show";
        // "< All> " comes first, then the job cards from the style master.
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"< All> ", "JC1", "JC2", "JC3"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 0);
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_party")),
                  (QStringList{"< All> ", "Amman Dyeing Works", "Kumar Knits", "Sri Ganesh Textiles"}));
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->itemText(0), "< All Items > ");
        // The item list is read from the master matching the mode: the trim for accessories,
        // fabrics for the others.
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->itemText(1), c.first_item);
        // plain_entries is used here because the sort list is plain text with no ids behind it.
        EXPECT_EQ(plain_entries(control<ItemCombo>(s, "sort_type")), (QStringList{"ID", "Date", "Party", "Item", "Job Card"}));
        EXPECT_EQ(control<ItemCombo>(s, "sort_type")->currentText(), "ID");
    }
}

TEST_F(PendingTest, FiltersAloneAndTogetherGiveTheirLinesTotalsAndBalance)
{
    struct Case {
        QString job, party, item;
        QStringList orders, receipts;
        QString issued, received, balance;
        int empty_messages;
        QStringList order_totals, receipt_totals;  // the grids' totals rows
    };
    // Metres and yards are never added: every figure is per unit.
    const std::vector<Case> cases = {
        {"JC1", "", "", {"L3", "L1"}, {"R1", "R3"}, "40 YDS, 105 MTR", "60 MTR, 50 YDS",
         "-10 YDS, 45 MTR", 0, {"Total YDS|40", "Total MTR|105"}, {"Total MTR|60", "Total YDS|50"}},
        {"", "Sri Ganesh Textiles", "", {"L3", "L4", "L1"}, {"R1", "R3"}, "40 YDS, 125 MTR",
         "60 MTR, 50 YDS", "-10 YDS, 65 MTR", 0, {"Total YDS|40", "Total MTR|125"},
         {"Total MTR|60", "Total YDS|50"}},
        // the line saved without an item id is found by its name
        {"", "", "Cotton Twill", {"L4", "L1"}, {"R1"}, "125", "60", "65", 0, {"Total MTR|125"},
         {"Total MTR|60"}},
        {"JC2", "Amman Dyeing Works", "", {"L2"}, {"R2"}, "55", "70", "-15", 0, {"Total YDS|55"},
         {"Total YDS|70"}},
        {"JC1", "Sri Ganesh Textiles", "Denim 12oz", {"L3"}, {"R3"}, "40", "50", "-10", 0,
         {"Total YDS|40"}, {"Total YDS|50"}},
        {"JC2", "Sri Ganesh Textiles", "", {"L4"}, {}, "20", "0", "20", 1, {"Total MTR|20"}, {}},
        {"", "Kumar Knits", "", {}, {}, "0", "0", "0", 2, {}, {}},
    };
    // One screen serves every case, so each Show has to replace the previous report completely.
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.job + "/" + c.party + "/" + c.item).toStdString());
        // All three filters are set in every case so that no choice carries over from the case
        // before.
        choose(control<ItemCombo>(s, "cmb_job"), c.job.isEmpty() ? "< All> " : c.job);
        choose(control<ItemCombo>(s, "cmb_party"), c.party.isEmpty() ? "< All> " : c.party);
        choose(control<ItemCombo>(s, "Combo1"), c.item.isEmpty() ? "< All Items > " : c.item);
        // One "No Record found" is expected for each grid that comes back empty: one when only the
        // receipts are empty, two for Kumar Knits.
        for (int k = 0; k < c.empty_messages; ++k)
            dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        EXPECT_TRUE(control(s, "chg_frame")->isVisible());
        EXPECT_EQ(listed(control<Grid>(s, "g")), c.orders);
        EXPECT_EQ(listed(control<Grid>(s, "G2")), c.receipts);
        EXPECT_EQ(control<QLabel>(s, "tissue")->text(), c.issued);
        EXPECT_EQ(control<QLabel>(s, "trec")->text(), c.received);
        EXPECT_EQ(control<QLabel>(s, "tbal")->text(), c.balance);
        // An empty grid keeps its caption row only, with no empty row and no totals.
        if (c.orders.isEmpty())
            EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1) << "only the captions";
        else
            expect_total_rows(control<Grid>(s, "g"), int(c.orders.size()), c.order_totals);
        if (c.receipts.isEmpty())
            EXPECT_EQ(control<Grid>(s, "G2")->rowCount(), 1);
        else
            expect_total_rows(control<Grid>(s, "G2"), int(c.receipts.size()), c.receipt_totals);
    }
}

// The item and supplier filters hold their "all" entry and the first entries
// of the master; one beyond them is found as it is typed, and Show narrows
// the report by it as a pick does.
TEST_F(PendingTest, FiltersListTheFirstEntriesAndFindOneTypedBeyondThem)
{
    // arg(k, 2, 10, '0') pads to "01" to "25"; these names come before Cotton Twill and Amman/Sri
    // Ganesh, so the filter lists, capped at MASTER_MATCHES entries, no longer hold the seeded
    // item and supplier.
    for (int k = 1; k <= 25; ++k) {
        insert_named("fabric", QString("Acrylic Fleece %1").arg(k, 2, 10, QChar('0')), "KGS");
        insert_supplier(QString("Abirami Mills %1").arg(k, 2, 10, QChar('0')));
    }
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    for (ItemCombo* filter : {control<ItemCombo>(s, "Combo1"), control<ItemCombo>(s, "cmb_party")}) {
        EXPECT_EQ(filter->count(), 1 + MASTER_MATCHES) << filter->objectName().toStdString();
        EXPECT_EQ(filter->find_entry("Cotton Twill"), -1);
        EXPECT_EQ(filter->find_entry("Sri Ganesh Textiles"), -1);
    }
    // With the job card at "all", only the typed supplier and item narrow the report.
    choose(control<ItemCombo>(s, "cmb_job"), "< All> ");
    move_to(control<ItemCombo>(s, "cmb_party"));
    // Typed in lower case and, for the item, with spaces around it; the checks below require that
    // the typed text still resolves to the master's id and spelling.
    retype(control<ItemCombo>(s, "cmb_party"), "sri ganesh textiles");
    // Tab leaves the field, which is when the typed text is looked up.
    press_key(control<ItemCombo>(s, "cmb_party"), Qt::Key_Tab);
    move_to(control<ItemCombo>(s, "Combo1"));
    retype(control<ItemCombo>(s, "Combo1"), " cotton twill ");
    press_key(control<ItemCombo>(s, "Combo1"), Qt::Key_Tab);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->current_id(), sri);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_id(), twill);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Cotton Twill");
    click(control<QPushButton>(s, "Command1"));
    // Sri Ganesh with Cotton Twill gives L4 (matched by name) and L1, and the balance is 125 - 60
    // = 65.
    EXPECT_EQ(listed(control<Grid>(s, "g")), QStringList({"L4", "L1"}));
    EXPECT_EQ(listed(control<Grid>(s, "G2")), QStringList({"R1"}));
    EXPECT_EQ(control<QLabel>(s, "tbal")->text(), "65");
}

TEST_F(PendingTest, GridsShowTheLinesColumnByColumn)
{
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_job"), "JC1");
    // With the Date sort, L1 (31/12/2017) comes before document 3 (02/01/2018), so row 1 is L1.
    choose_plain(control<ItemCombo>(s, "sort_type"), "Date");
    click(control<QPushButton>(s, "Command1"));
    // Captions are checked exactly as shown, including "Bomm Qty" and the trailing space in
    // "Delivery Date ".
    EXPECT_EQ(grid_row(control<Grid>(s, "g"), 0, 0, 16),
              (QStringList{"Sno", "Date", "Entry No", "Code", "Party Name", "", "Item", "Unit", "Bomm Qty", "Ext Qty",
                           "Iss Qty", "Type", "Balance", "Delivery Date ", "Job Card", "Remark", ""}));
    EXPECT_EQ(grid_row(control<Grid>(s, "g"), 1, 0, 16),
              (QStringList{"1", "31/12/2017", "1", "", "Sri Ganesh Textiles", "", "Cotton Twill", "MTR", "100", "5",
                           "105", "Purchase", "0", "15/01/2018", "JC1", "L1", ""}));
    EXPECT_EQ(control<Grid>(s, "g")->text(2, 0), "2");
    // The receipt grid renames column 10 Rec Qty, keeping the order grid's captions either side of
    // it.
    EXPECT_EQ(grid_row(control<Grid>(s, "G2"), 0, 8, 10), (QStringList{"Bomm Qty", "Ext Qty", "Rec Qty"}));
    // Receipt rows leave Bomm Qty, Ext Qty, Balance and Delivery Date empty, since receipt lines
    // have no such fields.
    EXPECT_EQ(grid_row(control<Grid>(s, "G2"), 1, 0, 16),
              (QStringList{"1", "05/01/2018", "1", "", "Sri Ganesh Textiles", "", "Cotton Twill", "MTR", "", "",
                           "60", "Purchase", "", "", "JC1", "R1", ""}));
    // A width of 0 hides a column (Code, the unnamed column and, on the order grid, Balance);
    // exports still write hidden columns.
    const QList<int> order_widths = {800, 1200, 900, 0, 2500, 0, 2500, 1000, 1100, 1000, 1000, 1500, 0, 1450, 1300,
                                     3500};
    const QList<int> receipt_widths = {800, 1200, 900, 0, 2500, 0, 2500, 1000, 0, 0, 3000, 1500, 0, 0, 2500, 3500};
    // A width is kept in whole pixels of 15 twips.
    for (int c = 0; c < order_widths.size(); ++c) {
        // A tolerance of 14 allows a width that was rounded to whole 15-twip pixels.
        EXPECT_NEAR(control<Grid>(s, "g")->width_twips(c), order_widths[c], 14) << "g column " << c;
        EXPECT_NEAR(control<Grid>(s, "G2")->width_twips(c), receipt_widths[c], 14) << "G2 column " << c;
    }
}

TEST_F(PendingTest, SortsOrderTheListedLines)
{
    struct Case {
        QString party, item, sort;
        QStringList orders;
    };
    const std::vector<Case> cases = {
        {"Sri Ganesh Textiles", "", "ID", {"L3", "L4", "L1"}},
        // 31/12/2017 comes before 02/01/2018
        {"Sri Ganesh Textiles", "", "Date", {"L1", "L3", "L4"}},
        {"Sri Ganesh Textiles", "", "Item", {"L1", "L4", "L3"}},
        {"Sri Ganesh Textiles", "", "Job Card", {"L1", "L3", "L4"}},
        {"", "Denim 12oz", "ID", {"L3", "L2"}},
        {"", "Denim 12oz", "Party", {"L2", "L3"}},
        // one date: by document number
        {"", "Denim 12oz", "Date", {"L2", "L3"}},
    };
    // Each case sets both filters and the sort before Show, so the order seen comes from the
    // chosen sort alone.
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.party + "/" + c.item + "/" + c.sort).toStdString());
        choose(control<ItemCombo>(s, "cmb_party"), c.party.isEmpty() ? "< All> " : c.party);
        choose(control<ItemCombo>(s, "Combo1"), c.item.isEmpty() ? "< All Items > " : c.item);
        choose_plain(control<ItemCombo>(s, "sort_type"), c.sort);
        click(control<QPushButton>(s, "Command1"));
        EXPECT_EQ(listed(control<Grid>(s, "g")), c.orders);
    }
}

TEST_F(PendingTest, ShowWithoutAFilterAsksForOne)
{
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    // With every filter at its "all" entry, Show refuses and builds nothing.
    dialogs.expect_message("No Selection Criteria Made", "Please Select   Parameters", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());

    // A sort order is no filter.
    choose_plain(control<ItemCombo>(s, "sort_type"), "Party");
    dialogs.expect_message("No Selection Criteria Made", "Please Select   Parameters", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());

    // After a report, a refused Show takes it away: its rows and totals are
    // not those of the filters now chosen.
    choose(control<ItemCombo>(s, "cmb_job"), "JC1");
    click(control<QPushButton>(s, "Command1"));
    ASSERT_EQ(listed(control<Grid>(s, "g")), (QStringList{"L3", "L1"}));
    choose(control<ItemCombo>(s, "cmb_job"), "< All> ");
    dialogs.expect_message("No Selection Criteria Made", "Please Select   Parameters", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    // The refused Show also empties the grid and hides the frame and the balance, so no report
    // stays up that the current filters did not produce.
    EXPECT_EQ(listed(control<Grid>(s, "g")), QStringList());
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());
    EXPECT_FALSE(control<QLabel>(s, "tbal")->isVisible());

    // Text typed into a filter that matches no entry would filter nothing: it
    // is refused naming the list, and the report shown before goes.
    choose_plain(control<ItemCombo>(s, "sort_type"), "ID");
    struct Typed {
        ItemCombo* list;
        const char* caption;
    };
    // Each list is named in the message by its own caption; the item list's is "PRODUCT".
    for (const Typed& t : {Typed{control<ItemCombo>(s, "cmb_party"), "Party"}, Typed{control<ItemCombo>(s, "cmb_job"), "Job Card"}, Typed{control<ItemCombo>(s, "Combo1"), "PRODUCT"}}) {
        SCOPED_TRACE(t.caption);
        choose(control<ItemCombo>(s, "cmb_job"), "JC1");
        click(control<QPushButton>(s, "Command1"));
        ASSERT_EQ(listed(control<Grid>(s, "g")), (QStringList{"L3", "L1"}));
        ASSERT_TRUE(control(s, "chg_frame")->isVisible());
        focus_on(t.list);
        // Text that matches no entry leaves the list without a current id, which would filter
        // nothing.
        t.list->setEditText("Nobody");
        dialogs.expect_message(QString("Invalid ") + t.caption, QString(t.caption) + " is not in the list",
                               Icon::Information);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        // Focus goes back to the list holding the bad text so it can be corrected.
        EXPECT_EQ(QApplication::focusWidget(), t.list);
        EXPECT_EQ(listed(control<Grid>(s, "g")), QStringList());
        EXPECT_FALSE(control(s, "chg_frame")->isVisible());
        // Putting the list back on its "all" entry keeps the bad text from reaching the next pass.
        choose(t.list, t.list->itemText(0));
    }

    // The sort list takes only its entries: letters typed find one or none.
    focus_on(control<ItemCombo>(s, "sort_type"));
    // Extra letters beyond an entry's name must not leave free text in the sort list.
    type_text(control<ItemCombo>(s, "sort_type"), "Entry Noo");
    EXPECT_TRUE(entries(control<ItemCombo>(s, "sort_type")).contains(control<ItemCombo>(s, "sort_type")->currentText()));
}

// Coming back from another window changes nothing: the filters and sort
// chosen and the report stay; the menu command showing the open screen again
// keeps them too.
TEST_F(PendingTest, ReturningKeepsTheChoicesAndTheReport)
{
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_party"), "Amman Dyeing Works");
    choose_plain(control<ItemCombo>(s, "sort_type"), "Item");
    click(control<QPushButton>(s, "Command1"));
    // Amman Dyeing Works has a single line, L2.
    ASSERT_EQ(listed(control<Grid>(s, "g")), (QStringList{"L2"}));

    // (The headless platform leaves the closed drop-down as the active window;
    // a desktop gives the activation back to the screen.)
    switch_to(s);
    // Index 1 is Amman Dyeing Works in the list "< All> ", Amman, Kumar, Sri Ganesh; the screen's
    // own drop-down closing must not count as a return and reset it.
    ASSERT_EQ(control<ItemCombo>(s, "cmb_party")->currentIndex(), 1) << "the screen's own drop-down is no return to it";
    Screen* other = show_screen("buyer_po_regi");
    ASSERT_NE(other, nullptr);
    switch_to(other);
    switch_to(s);
    // A real switch away and back is recorded as Returned, and must keep the filters, the sort and
    // the report.
    EXPECT_EQ(s->activation(), Screen::Activation::Returned);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentText(), "Amman Dyeing Works");
    EXPECT_EQ(control<ItemCombo>(s, "sort_type")->currentText(), "Item");
    EXPECT_EQ(listed(control<Grid>(s, "g")), (QStringList{"L2"}));
    EXPECT_EQ(control<QLabel>(s, "tissue")->text(), "55");

    // Running the command for the screen already open keeps its choices.
    run_menu("Feb_pending");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentText(), "Amman Dyeing Works");
    EXPECT_EQ(control<ItemCombo>(s, "sort_type")->currentText(), "Item");

    choose(control<ItemCombo>(s, "cmb_party"), "< All> ");
    choose(control<ItemCombo>(s, "cmb_job"), "JC2");
    click(control<QPushButton>(s, "Command1"));
    // After the repeated command, Show still reads grey_rec_master/grey_rec_det, so the receipts
    // are R2.
    EXPECT_EQ(listed(control<Grid>(s, "G2")), (QStringList{"R2"})) << "still the fabric receipts";
}

TEST_F(PendingTest, TablesOutsideTheOrderFamilyAreRefused)
{
    // A master table outside the order family is named in an Error message; the screen still
    // opens.
    dialogs.expect_message("Database Error", "Unknown table: company", Icon::Error);
    ASSERT_NE(show_screen("pend_regi", {.mode = "company",
                                        .title = "Bad",
                                        .master_table = "company",
                                        .detail_table = "user",
                                        .pending_rec_master = "grey_rec_master",
                                        .pending_rec_detail = "grey_rec_det"}),
              nullptr);
    dialogs.verify();

    // A receipt pair that does not belong together is refused too.
    close_screen("pend_regi");
    // Both receipt tables are named in the message when they are not a pair.
    dialogs.expect_message("Database Error", "Unknown table: grey_rec_master / trim_rec_det", Icon::Error);
    show_screen("pend_regi", {.mode = "grey_po_master",
                              .master_table = "grey_po_master",
                              .detail_table = "grey_po_det",
                              .pending_rec_master = "grey_rec_master",
                              .pending_rec_detail = "trim_rec_det"});
    dialogs.verify();
    auto* p = screen_as<pend_regi>("pend_regi");
    ASSERT_NE(p, nullptr);
    choose(control<ItemCombo>(p, "cmb_job"), "JC1");
    // Show then refuses, because the screen holds no usable tables, and the results frame stays
    // hidden.
    dialogs.expect_message("Database Error", "The pending report was opened without its tables", Icon::Error);
    click(control<QPushButton>(p, "Command1"));
    dialogs.verify();
    EXPECT_FALSE(control(p, "chg_frame")->isVisible());
}

TEST_F(PendingTest, ExportsWriteWhatEachGridShows)
{
    pend_regi* s = open();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_job"), "JC1");
    click(control<QPushButton>(s, "Command1"));
    // Command2 writes the order grid's workbook and Command4 the receipt grid's, in that order.
    click(control<QPushButton>(s, "Command2"));
    click(control<QPushButton>(s, "Command4"));
    ASSERT_EQ(workbooks.paths().size(), 2u);
    const QJsonObject orders = read_workbook(workbooks.paths()[0]);
    // Cells are keyed by column letter and row: A is column 0, H column 7, K column 10, M column
    // 12, P column 15; row 1 holds the captions.
    EXPECT_EQ(orders["A1"].toString(), "Sno");
    EXPECT_EQ(orders["D1"].toString(), "Code") << "hidden columns go too";
    EXPECT_EQ(orders["P2"].toString(), "L3");
    EXPECT_EQ(orders["M2"].toString(), "0");
    EXPECT_EQ(orders["P3"].toString(), "L1");
    // JC1 gives L3 and L1 in rows 2 and 3, the empty row 4 writes no cell, and the totals are in
    // rows 5 and 6 (40 YDS, then 105 MTR).
    EXPECT_FALSE(orders.contains("A4")) << "the empty row";
    EXPECT_EQ(orders["H5"].toString(), "Total YDS");
    EXPECT_EQ(orders["K5"].toString(), "40");
    EXPECT_EQ(orders["H6"].toString(), "Total MTR");
    EXPECT_EQ(orders["K6"].toString(), "105");
    // mid(1) drops the single column letter, so every written row must be 6 or less.
    for (auto it = orders.begin(); it != orders.end(); ++it)
        EXPECT_LE(it.key().mid(1).toInt(), 6) << it.key().toStdString();
    const QJsonObject receipts = read_workbook(workbooks.paths()[1]);
    // The receipts for JC1 are R1 and R3, totalled 60 MTR in row 5 and 50 YDS in row 6.
    EXPECT_EQ(receipts["K1"].toString(), "Rec Qty");
    EXPECT_EQ(receipts["P3"].toString(), "R3");
    EXPECT_EQ(receipts["K5"].toString(), "60");
    EXPECT_EQ(receipts["K6"].toString(), "50");

    // A grid that found nothing exports its caption row alone.
    choose(control<ItemCombo>(s, "cmb_job"), "JC3");
    // JC3 has neither orders nor receipts, so both grids report "No Record found".
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    click(control<QPushButton>(s, "Command2"));
    ASSERT_EQ(workbooks.paths().size(), 3u);
    const QJsonObject empty = read_workbook(workbooks.paths()[2]);
    EXPECT_EQ(empty["A1"].toString(), "Sno");
    // Every key must be in row 1: only the captions were written.
    for (auto it = empty.begin(); it != empty.end(); ++it)
        EXPECT_EQ(it.key().mid(1), "1") << it.key().toStdString();
}

// ---------------------------------------------------------------- the dashboard's opener

class PendingDrillDown : public PendingTest {
protected:
    // Adds dye and print documents so that a job card's report differs between the dye and print
    // modes.
    void SetUp() override
    {
        PendingTest::SetUp();
        header("dye_po_master", 4, "10/01/2018", "Amman Dyeing Works", amman);
        order_line("dye_po_det", 4, "JC1", "Cotton Twill", twill, "MTR", "30", "0", "30", "D1");
        // JC9 is not in the style master, so only the drill-down can ask for it.
        order_line("dye_po_det", 4, "JC9", "Cotton Twill", twill, "MTR", "12", "0", "12", "D9");
        order_line("dye_po_det", 4, "JC2", "Cotton Twill", twill, "MTR", "7", "0", "7", "D2");
        header("dye_rec_master", 8, "20/01/2018", "Amman Dyeing Works", amman);
        // The receipt's job card is saved in lower case and still has to match JC1.
        receipt_line("dye_rec_det", 8, "jc1", "Cotton Twill", twill, "MTR", "25", "E1");
        header("print_po_master", 6, "10/01/2018", "Amman Dyeing Works", amman);
        order_line("print_po_det", 6, "JC1", "Cotton Twill", twill, "MTR", "18", "0", "18", "P1");
    }
};

// Dye: " jc1" matches D1 (30) and E1 (25), a balance of 5; Print: P1 (18) with no receipts, which
// gives one "No Record found" and a balance of 18.
TEST_F(PendingDrillDown, DyeAndPrintColumnsShowTheJobCardAtOnce)
{
    struct Case {
        QString column, title, master;
        QStringList orders, receipts;
        QString balance;
    };
    const std::vector<Case> cases = {
        {"Dye", "Dye Pending Reports", "dye_po_master", {"D1"}, {"E1"}, "5"},
        {"Print", "Printing Pending Reports", "print_po_master", {"P1"}, {}, "18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        // Cleared before each call so the check below proves the opener sets the flag.
        g_drilldown = false;
        if (c.receipts.isEmpty())
            dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
        auto* s = dynamic_cast<pend_regi*>(open_pending_report_for_job_card(c.column, " jc1"));
        dialogs.verify();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(g_drilldown);
        EXPECT_EQ(g_track_code, " jc1") << "handed over unchanged";
        EXPECT_EQ(control<QLabel>(s, "Label1")->text(), c.title);
        EXPECT_EQ(s->hand_over().master_table, c.master);
        // The job-card list is cut down to "all" and the requested job card, which is selected.
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"< All> ", "JC1"}));
        EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 1);
        EXPECT_TRUE(control(s, "chg_frame")->isVisible());
        EXPECT_EQ(listed(control<Grid>(s, "g")), c.orders);
        EXPECT_EQ(listed(control<Grid>(s, "G2")), c.receipts);
        EXPECT_EQ(control<QLabel>(s, "tbal")->text(), c.balance);
    }
    // Columns other than Dye and Print open nothing, and the screen already open keeps the print
    // mode set by the last call.
    EXPECT_EQ(open_pending_report_for_job_card("Grey P", "JC1"), nullptr);
    EXPECT_EQ(open_pending_report_for_job_card("Cutting", "JC1"), nullptr);
    ASSERT_NE(screen_as<pend_regi>("pend_regi"), nullptr);
    EXPECT_EQ(screen_as<pend_regi>("pend_regi")->hand_over().master_table, "print_po_master");
}

TEST_F(PendingDrillDown, AJobCardTheStyleMasterDoesNotHoldStillFiltersByIt)
{
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    // JC9 has one dye line and no dye receipts, so one message comes up for the empty receipt
    // grid.
    auto* s = dynamic_cast<pend_regi*>(open_pending_report_for_job_card("Dye", "JC9"));
    dialogs.verify();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"< All> ", "JC9"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 1);
    // The job card is offered and selected even though the style master lacks it, so the filter is
    // not left at "all".
    EXPECT_EQ(listed(control<Grid>(s, "g")), (QStringList{"D9"})) << "never every job card";
    EXPECT_EQ(control<QLabel>(s, "tissue")->text(), "12");
}

TEST_F(PendingDrillDown, AnEmptyReportTellsOncePerActivationAndNeverLoops)
{
    // A dye header for Kumar Knits with no lines adds a document that lists nothing.
    header("dye_po_master", 5, "10/01/2018", "Kumar Knits", kumar);
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    QPointer<pend_regi> s = dynamic_cast<pend_regi*>(open_pending_report_for_job_card("Dye", "JC3"));
    // Queued events are run so that any repeated report would add messages before the count is
    // checked.
    QCoreApplication::processEvents();
    dialogs.verify();
    ASSERT_FALSE(s.isNull());
    // Exactly the two messages of the first activation: one per empty grid.
    EXPECT_EQ(dialogs.seen().size(), 2u);

    // Coming back changes nothing and reports nothing again.
    Screen* other = show_screen("buyer_po_regi");
    ASSERT_NE(other, nullptr);
    switch_to(other);
    switch_to(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.seen().size(), 2u);
    // Returning from the other screen leaves this screen active and shows no message.
    EXPECT_EQ(QApplication::activeWindow(), s.data());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentText(), "JC3");

    // The dashboard's drill-down again reports the job card again, once.
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    dialogs.expect_message("Pending Reports", "No Record found", Icon::Information);
    // A second drill-down on the open screen rebuilds the report and again gives one message per
    // empty grid.
    open_pending_report_for_job_card("Dye", "JC3");
    QCoreApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(dialogs.seen().size(), 4u);

    // A menu command clears the job card: its activation reports nothing by
    // itself and lists every job card again.
    run_menu("mnupendye");
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.seen().size(), 4u);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 0);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"< All> ", "JC1", "JC2", "JC3"}));
}

// ---- the store, without the screen

TEST_F(PendingTest, StoreReadsBothSidesNarrowedAlike)
{
    // Names are trimmed and lower-cased before being checked against the order and receipt
    // families.
    const PendingTables t = pending_tables(" GREY_PO_MASTER", "grey_po_det", "grey_rec_master", "GREY_REC_DET ");
    EXPECT_EQ(t.order_header, "grey_po_master");
    EXPECT_EQ(t.receipt_lines, "grey_rec_det");
    // Reads the remark of each returned row in order; the remark names the line.
    auto remarks = [&](PendingSide side, const PendingChoice& choice) {
        return texts(*pending_lines(t, side, choice), "remark");
    };
    struct Case {
        PendingChoice choice;
        QStringList orders, receipts;
    };
    const std::vector<Case> cases = {
        // "ID": by the document's record (order 3 was entered first)
        {{.job_card = QString("jc1 "), .sort = "ID"}, {"L3", "L1"}, {"R1", "R3"}},
        // an item matches by its id, or by its name for lines saved without one
        {{.item = PendingChoice::Item{twill, "Cotton Twill"}, .sort = "ID"}, {"L4", "L1"}, {"R1"}},
        {{.party_id = amman, .sort = "ID"}, {"L2"}, {"R2"}},
        {{.party_id = sri, .sort = "Job Card"}, {"L1", "L3", "L4"}, {"R1", "R3"}},
        {{.party_id = kumar}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders.join(",").toStdString());
        EXPECT_EQ(remarks(PendingSide::Orders, c.choice), c.orders);
        EXPECT_EQ(remarks(PendingSide::Receipts, c.choice), c.receipts);
    }
    const auto first = pending_lines(t, PendingSide::Orders, {.party_id = amman, .job_card = QString("JC2")});
    ASSERT_EQ(first->count(), 1);
    // tot_qty is read as a Decimal and the line's date is the delivery date 15/01/2018, not the
    // header date.
    EXPECT_EQ(first->row(0).decimal("tot_qty"), Decimal(55));
    EXPECT_EQ(first->row(0).text("date"), "15/01/2018");

    // Only one member of the order family and one of the receipt family reach a statement.
    for (const auto& bad : std::vector<QStringList>{{"grey_po_master", "grey_rec_det", "grey_rec_master", "grey_rec_det"},
                                                    {"grey_rec_master", "grey_rec_det", "grey_rec_master", "grey_rec_det"},
                                                    {"grey_po_master", "grey_po_det", "grey_po_master", "grey_po_det"},
                                                    {"supplier", "grey_po_det", "grey_rec_master", "grey_rec_det"}}) {
        SCOPED_TRACE(bad.join(" ").toStdString());
        EXPECT_THROW(pending_tables(bad[0], bad[1], bad[2], bad[3]), DbError);
    }
}
