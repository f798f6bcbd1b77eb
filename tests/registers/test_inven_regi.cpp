// The document register over an order pair, a receipt pair, opening stock,
// packing lists and invoices (with the goods received note form): lists,
// filters, sorts, grid kinds and the export.

#include "register_fixture.h"

#include "core/print/excel.h"
#include "support/workbooks.h"

#include <QFile>

using namespace register_test;

namespace {

// Fabric purchase orders of three suppliers; order 4 names Kumar Mills but
// carries Zen Dyers' id. Order 0, order 9 (no line) and the lines of order 8
// (no header) are never listed.
class OrderRegister : public RegisterTest {
protected:
    // Every test of this fixture starts with three named suppliers, three job cards and the orders
    // described above. The supplier ids are kept because the party filter reads ids.
    void SetUp() override
    {
        RegisterTest::SetUp();
        kumar = insert_supplier("Kumar Mills");
        zen = insert_supplier("Zen Dyers");
        anna = insert_supplier("Anna Fabrics");
        insert_record("supplier", {{"name", ""}});  // a nameless row: not offered
        // The job cards go in as JC2, JC1, JC3, so the sorted job list on screen shows that the
        // order comes from the screen and not from insertion.
        for (const QString& job : {"JC2", "JC1", "JC3"})
            insert_job_card(job);
        insert_header("grey_po_master", 2, "05/01/2018", "Kumar Mills", kumar, {{"user_time", "Bulk"}});
        insert_header("grey_po_master", 1, "20/12/2017", "Zen Dyers", zen, {{"user_time", "Sample"}});
        insert_header("grey_po_master", 3, "01/01/2018", "Anna Fabrics", anna);
        insert_header("grey_po_master", 4, "02/01/2018", "Kumar Mills", zen);
        insert_header("grey_po_master", 0, "01/01/2018", "Kumar Mills", kumar);
        insert_header("grey_po_master", 9, "01/01/2018", "Kumar Mills", kumar);
        // The id of order 2's header is kept, since the grid's hidden ID column and the export
        // both show it.
        cotton_id = first_text("SELECT id FROM grey_po_master WHERE tran_no = 2");
        // This is the one fully filled line. 100.5 with 5 percent extra gives a total of 105.525,
        // and 105.525 at rate 80 gives the amount 8442, as the grid row and the export expect.
        insert_item_line("grey_po_det", 2, "JC2", "Cotton 40s",
                         {{"unit", "Mtr"}, {"qty", "100.5"}, {"ext_perc", "5"}, {"tot_qty", "105.525"},
                          {"rate", "80"}, {"amt", "8442"}, {"remark", "urgent"}, {"color", "Bill 12"}});
        // This line is in lower case with a trailing blank, yet it still counts for job card JC1
        // in the filters and sorts.
        insert_item_line("grey_po_det", 1, "jc1 ", "Rayon");
        insert_item_line("grey_po_det", 2, "JC1", "Lycra");
        insert_item_line("grey_po_det", 3, "JC3", "Denim");
        insert_item_line("grey_po_det", 4, "JC2", "Acrylic");
        insert_item_line("grey_po_det", 0, "JC1", "Zero");
        insert_item_line("grey_po_det", 8, "JC1", "Orphan");
    }
    // These are the supplier ids set in SetUp, used by the store test to filter by party.
    int kumar = 0, zen = 0, anna = 0;
    QString cotton_id;
};

} // namespace

TEST_F(OrderRegister, MenuCommandOpensTheOrderKindWithSuppliersAndJobCards)
{
    inven_regi* s = open("fab_regi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Inventory Register");
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Fabric Purchase Order Register");
    EXPECT_EQ(s->findChild<QLineEdit*>("txt_master"), nullptr) << "the tables come with the screen's hand-over";
    // The party list is sorted by name, starts with "< All> " selected at index 0, and leaves out
    // the nameless supplier row.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_party")), (QStringList{"< All> ", "Anna Fabrics", "Kumar Mills", "Zen Dyers"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentIndex(), 0);
    // The first job cards (here every one), refilled with the matches of what is typed.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<Select Job>", "JC1", "JC2", "JC3"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 0);
    EXPECT_EQ(entries(control<ItemCombo>(s, "stk_sort")), (QStringList{"Entry No", "Date", "Party", "Item", "Job Card"}));
    EXPECT_EQ(control<ItemCombo>(s, "stk_sort")->currentText(), "Entry No");
    EXPECT_FALSE(control(s, "chg_frame")->isVisible()) << "no list before the first Show";

    click(control<QPushButton>(s, "Command1"));
    ASSERT_TRUE(control(s, "chg_frame")->isVisible());
    const Grid* g = control<Grid>(s, "g");
    // The grid holds one caption row, one row for each of the five listed lines, and two more rows
    // at the end. The last of these is blank in all 18 columns.
    ASSERT_EQ(g->rowCount(), 1 + 5 + 2);
    // There are eighteen captions, columns 0 to 17. Code and ID keep their captions even though
    // their columns are hidden below.
    EXPECT_EQ(grid_row(g, 0, 0, 17),
              (QStringList{"Sno", "Date", "Tram No", "Code", "Party Name", "", "Item", "Unit", "Bomm Qty", "Ext Qty",
                           "Tot Qty", "Rate", "Amt", "Job Card", "Remark           ", "ID", "TYPE", "B_Detail"}));
    // Row 2 is order 2's first line, Cotton 40s. Rate and amount show two decimals and quantities
    // appear as stored. TYPE comes from the header's user_time and B_Detail from the line's color.
    EXPECT_EQ(grid_row(g, 2, 0, 17),
              (QStringList{"2", "05/01/2018", "2", "", "Kumar Mills", "", "Cotton 40s", "Mtr", "100.5", "5", "105.525",
                           "80.00", "8442.00", "JC2", "urgent", cotton_id, "Bulk", "Bill 12"}));
    // In entry order, order 1's Rayon comes first, then order 2's lines in insert order, then
    // orders 3 and 4. Orders 0 and 9 and the headerless lines of order 8 never show.
    EXPECT_EQ(listed(g, 6), (QStringList{"Rayon", "Cotton 40s", "Lycra", "Denim", "Acrylic"}));
    EXPECT_EQ(listed(g, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(grid_row(g, 7, 0, 17), QStringList(18, ""));
    // Code and ID are hidden by zero width, while the order kind shows Ext Qty, Tot Qty, Job Card,
    // TYPE and B_Detail.
    for (int c : {3, 15})
        EXPECT_EQ(g->width_twips(c), 0) << c;
    for (int c : {9, 10, 13, 16, 17})
        EXPECT_GT(g->width_twips(c), 0) << c;
}

TEST_F(OrderRegister, PartyJobCardAndSortChoices)
{
    inven_regi* s = open("fab_regi");
    ASSERT_NE(s, nullptr);
    struct Case {
        QString party, job, sort;
        QStringList items;
    };
    // Date sorts by the date itself, so 20/12/2017 (Rayon) comes first although its text would
    // sort last. Party sorts by the header's party text, so order 4, named Kumar Mills, follows
    // order 2's lines. Equal keys keep entry order.
    const std::vector<Case> cases = {
        {"< All> ", "<Select Job>", "Date", {"Rayon", "Denim", "Acrylic", "Cotton 40s", "Lycra"}},
        {"< All> ", "<Select Job>", "Party", {"Denim", "Cotton 40s", "Lycra", "Acrylic", "Rayon"}},
        {"< All> ", "<Select Job>", "Item", {"Acrylic", "Cotton 40s", "Denim", "Lycra", "Rayon"}},
        // "jc1 " is job card JC1; equal job cards keep the entry order of their lines
        {"< All> ", "<Select Job>", "Job Card", {"Rayon", "Lycra", "Cotton 40s", "Acrylic", "Denim"}},
        // the party filter reads the id: order 4 names Kumar Mills but holds Zen Dyers' id
        {"Kumar Mills", "<Select Job>", "Entry No", {"Cotton 40s", "Lycra"}},
        {"Zen Dyers", "<Select Job>", "Entry No", {"Rayon", "Acrylic"}},
        {"< All> ", "JC1", "Entry No", {"Rayon", "Lycra"}},
        {"Zen Dyers", "JC2", "Entry No", {"Acrylic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.party + " / " + c.job + " / " + c.sort).toStdString());
        // Each case sets all three combos, so no choice from an earlier case carries over.
        choose(control<ItemCombo>(s, "cmb_party"), c.party);
        choose(control<ItemCombo>(s, "cmb_job"), c.job);
        choose(control<ItemCombo>(s, "stk_sort"), c.sort);
        click(control<QPushButton>(s, "Command1"));
        EXPECT_EQ(listed(control<Grid>(s, "g"), 6), c.items);
        // As before, the grid holds a caption row, the lines and two rows at the end.
        EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1 + c.items.size() + 2);
    }

    // A party, job card or sort typed that is no entry is refused naming its
    // box; the rows of the Show before go with it, since they are not those
    // of the filters now on screen. The next good Show lists again.
    const QStringList shown = {"Acrylic", "Cotton 40s", "Denim", "Lycra", "Rayon"};
    struct Typed {
        ItemCombo* list;
        const char* text;
        const char* title;
        const char* message;
    };
    // The party's refusal names the typed text, but the job card and sort refusals do not. A blank
    // sort has its own message.
    const Typed typed[] = {
        {control<ItemCombo>(s, "cmb_party"), "Kumar", "Invalid Party", "Party Kumar is not in the list"},
        {control<ItemCombo>(s, "cmb_job"), "JC", "Invalid Job Card", "Job Card is not in the list"},
        {control<ItemCombo>(s, "stk_sort"), "Entry Noo", "Invalid Sorting By", "Sorting By is not in the list"},
        {control<ItemCombo>(s, "stk_sort"), "", "Invalid Sorting By", "Sorting By is blank"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        // A good Show runs first, so the check after the refusal sees that the rows were cleared.
        choose(control<ItemCombo>(s, "cmb_party"), "< All> ");
        choose(control<ItemCombo>(s, "cmb_job"), "<Select Job>");
        choose(control<ItemCombo>(s, "stk_sort"), "Item");
        click(control<QPushButton>(s, "Command1"));
        ASSERT_EQ(listed(control<Grid>(s, "g"), 6), shown);
        t.list->setEditText(t.text);
        // The message must be expected before the click that raises it.
        dialogs.expect_message(t.title, t.message, Icon::Information);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        // Focus returns to the refused box so the user can correct it.
        EXPECT_EQ(s->focusWidget(), t.list);
        EXPECT_FALSE(control(s, "chg_frame")->isVisible()) << "nothing of the Show before stays on screen";
        // Even the caption row is emptied, leaving one blank row, unlike a Show that finds
        // nothing.
        EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1);
        EXPECT_EQ(control<Grid>(s, "g")->text(0, 6), "");
    }
    // After the loop only the blank sort is still wrong, so choosing Item again is enough to list
    // the five lines.
    choose(control<ItemCombo>(s, "stk_sort"), "Item");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_TRUE(control(s, "chg_frame")->isVisible());
    EXPECT_EQ(listed(control<Grid>(s, "g"), 6), shown);

    // Coming back to the screen keeps what the user chose.
    choose(control<ItemCombo>(s, "cmb_party"), "Zen Dyers");
    choose(control<ItemCombo>(s, "cmb_job"), "JC2");
    choose(control<ItemCombo>(s, "stk_sort"), "Date");
    // Another window takes activation and then gives it back, so whatever the screen does on
    // activation runs. The three choices must survive it.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentText(), "Zen Dyers");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentText(), "JC2");
    EXPECT_EQ(control<ItemCombo>(s, "stk_sort")->currentText(), "Date");
}

TEST_F(OrderRegister, NothingFoundIsToldAndTheCaptionsStay)
{
    inven_regi* s = open("fab_regi");
    ASSERT_NE(s, nullptr);
    // Anna Fabrics has only order 3, whose line is JC3, so nothing matches JC1.
    choose(control<ItemCombo>(s, "cmb_party"), "Anna Fabrics");
    choose(control<ItemCombo>(s, "cmb_job"), "JC1");
    dialogs.expect_message("Material Issue", "No Record found", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    // Unlike a refused Show, this keeps the caption row: "Tram No" is still in column 2.
    EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1);
    EXPECT_EQ(control<Grid>(s, "g")->text(0, 2), "Tram No");
}

TEST_F(OrderRegister, ExportHoldsEveryColumnWithItsCaption)
{
    // The capture is created before the screen opens, so the workbook written by the export is
    // caught and its path is known.
    CapturedWorkbooks workbooks;
    inven_regi* s = open("fab_regi");
    ASSERT_NE(s, nullptr);
    click(control<QPushButton>(s, "Command1"));
    // Show fills the grid first, and the export then writes what the grid holds.
    click(control<QPushButton>(s, "Command2"));
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    // Each caption of row 0 lands in the workbook's first row, with grid column c in workbook
    // column c + 1. Grid row r goes to workbook row r + 1.
    for (int c = 0; c < 18; ++c) {
        const QString caption = control<Grid>(s, "g")->text(0, c);
        if (!caption.isEmpty())
            EXPECT_EQ(cells.value(excel_cell_ref(1, c + 1)).toString(), caption) << c;
    }
    // Hidden columns are exported too: Code in D and ID in P.
    EXPECT_EQ(cells.value("D1").toString(), "Code");
    EXPECT_EQ(cells.value("P1").toString(), "ID");
    EXPECT_EQ(cells.value("R1").toString(), "B_Detail");
    // Workbook row 3 is grid row 2, the Cotton 40s line.
    EXPECT_EQ(cells.value("G3").toString(), "Cotton 40s");
    EXPECT_EQ(cells.value("P3").toString(), cotton_id) << "the hidden id goes too";
    EXPECT_EQ(cells.value("R3").toString(), "Bill 12");
    EXPECT_EQ(cells.value("M3").toString(), "8442.00") << "money keeps two decimals in the workbook";
    // The fifth line, Acrylic, is workbook row 6. Nothing is written to G7, so the rows after the
    // lines add no item.
    EXPECT_EQ(cells.value("G6").toString(), "Acrylic");
    EXPECT_FALSE(cells.contains("G7"));
}

TEST_F(RegisterTest, ReceiptAndOpeningStockRegistersUseTheLineKind)
{
    const int kumar = insert_supplier("Kumar Mills");
    insert_job_card("JC1");
    insert_header("grey_rec_master", 1, "03/01/2018", "Kumar Mills", kumar, {{"user_time", "Inward"}});
    insert_item_line("grey_rec_det", 1, "JC1", "Cotton 40s",
                     {{"unit", "Mtr"}, {"qty", "40"}, {"rate", "12.5"}, {"amt", "500"}, {"color", "Bill 7"}});
    // Opening stock is a header whose party is Main Store, carrying Kumar's id, with one line that
    // has no job card.
    insert_header("grey_open_master", 1, "01/04/2017", "Main Store", kumar);
    insert_item_line("grey_open_det", 1, "", "Denim", {{"qty", "12"}});

    // The purchase register over the receipt pair uses the line kind, so Ext Qty and Tot Qty have
    // no place.
    inven_regi* s = open("purregigrey");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Purchase Register Grey");
    click(control<QPushButton>(s, "Command1"));
    const Grid* g = control<Grid>(s, "g");
    // Columns 9 and 10 have empty captions and are hidden below.
    EXPECT_EQ(grid_row(g, 0, 6, 10), (QStringList{"Item", "Unit", "Qty", "", ""}));
    // Rate and amount gain two decimals (12.50, 500.00). Column 15 is compared with itself, so
    // only its place is checked.
    EXPECT_EQ(grid_row(g, 1, 1, 17), (QStringList{"03/01/2018", "1", "", "Kumar Mills", "", "Cotton 40s", "Mtr", "40",
                                                  "", "", "12.50", "500.00", "JC1", "", g->text(1, 15), "Inward",
                                                  "Bill 7"}));
    EXPECT_EQ(g->rowCount(), 1 + 1 + 2);
    for (int c : {9, 10})
        EXPECT_EQ(g->width_twips(c), 0) << c;
    EXPECT_GT(g->width_twips(13), 0);

    // Another register closes this one and opens afresh on its own tables.
    s = open("fabricopen");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Fabric Opening Stock Register");
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 6), (QStringList{"Denim"}));
    EXPECT_EQ(control<Grid>(s, "g")->width_twips(13), 0) << "opening stock has no job card column";
    EXPECT_GT(control<Grid>(s, "g")->width_twips(17), 0);
}

TEST_F(RegisterTest, WithoutSuppliersTheSupplierRegisterSaysSo)
{
    // The message is expected before opening, since with no supplier rows it comes up while the
    // screen opens.
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    inven_regi* s = open("mnucutregi");
    ASSERT_NE(s, nullptr);
    dialogs.verify();
    // Only "< All> " is offered, and nothing is selected (index -1).
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_party")), (QStringList{"< All> "}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentIndex(), -1);
}

namespace {

// Packing lists 5 and 6 and invoices 7, 8 and 9 of two buyers. Packing list 5
// has lines of JC1, JC3 and (in between) JC2; invoice 7 has an accepted
// quantity on its JC3 line only, invoice 9 on both its lines, invoice 8 on none.
class BuyerRegister : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // Buyers carry a location, and parties appear as the name with the location in
        // parentheses, as the party list below shows.
        acme = insert_buyer("ACME", "Head Office");
        bengal = insert_buyer("Bengal Traders", "Kolkata");
        for (const QString& job : {"JC1", "JC2", "JC3"})
            insert_job_card(job);
        insert_header("pack_master", 5, "10/01/2018", "ACME ( Head Office )", acme,
                      {{"inv_no", "INV-7"}, {"inv_date", "12/01/2018"}});
        insert_header("pack_master", 6, "11/01/2018", "Bengal Traders ( Kolkata )", bengal,
                      {{"inv_no", "INV-8"}, {"inv_date", "13/01/2018"}});
        // The packing lines are interleaved by id: list 6's JC2 line comes between list 5's JC1
        // and JC2 lines.
        insert_job_line("pack_det", 5, "JC1");
        insert_job_line("pack_det", 6, "JC2");
        insert_job_line("pack_det", 5, "JC2");
        insert_job_line("pack_det", 5, "JC3");
        insert_header("inv_master", 7, "12/01/2018", "ACME ( Head Office )", acme);
        insert_header("inv_master", 8, "13/01/2018", "Bengal Traders ( Kolkata )", bengal);
        insert_header("inv_master", 9, "14/01/2018", "ACME ( Head Office )", acme);
        insert_job_line("inv_det", 7, "JC1", {{"size", "M"}, {"tot_pc", 10}});
        // The lines given xxxs are the accepted ones of the class comment: one line of invoice 7
        // and both lines of invoice 9.
        insert_job_line("inv_det", 7, "JC3", {{"size", "L"}, {"tot_pc", 10}, {"xxxs", 10}});
        insert_job_line("inv_det", 8, "JC2", {{"size", "M"}, {"tot_pc", 4}});
        insert_job_line("inv_det", 9, "JC1", {{"size", "S"}, {"tot_pc", 5}, {"xxxs", 5}});
        insert_job_line("inv_det", 9, "JC1", {{"size", "M"}, {"tot_pc", 5}, {"xxxs", 4}});
    }
    int acme = 0, bengal = 0;
};

} // namespace

TEST_F(BuyerRegister, PackingListsOneRowPerDocument)
{
    inven_regi* s = open("mnupackr");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Packing List Register");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_party")), (QStringList{"< All> ", "ACME ( Head Office )", "Bengal Traders ( Kolkata )"}));
    click(control<QPushButton>(s, "Command1"));
    const Grid* g = control<Grid>(s, "g");
    // The list has one row per document, not per line: the caption row, lists 5 and 6, and one row
    // after.
    ASSERT_EQ(g->rowCount(), 1 + 2 + 1);
    EXPECT_EQ(grid_row(g, 0, 0, 6), (QStringList{"Sno", "Date", "Tram No", "Code", "Party Name", "Inv No", "Inv Date"}));
    // Row 1 carries list 5's header id in hidden column 15 and its Inv No and Inv Date in columns
    // 5 and 6.
    const QString id5 = first_text("SELECT id FROM pack_master WHERE tran_no = 5");
    EXPECT_EQ(grid_row(g, 1, 0, 17),
              (QStringList{"1", "10/01/2018", "5", "", "ACME ( Head Office )", "INV-7", "12/01/2018", "", "", "", "",
                           "", "", "JC3", "", id5, "", ""}))
        << "the job card of the document's last line";
    EXPECT_EQ(grid_row(g, 2, 0, 6),
              (QStringList{"2", "11/01/2018", "6", "", "Bengal Traders ( Kolkata )", "INV-8", "13/01/2018"}));
    // Quantity, rate, amount and B_Detail are hidden, while Inv No, Inv Date, Job Card and Remark
    // show.
    for (int c : {7, 8, 9, 10, 11, 12, 17})
        EXPECT_EQ(g->width_twips(c), 0) << c;
    for (int c : {5, 6, 13, 14})
        EXPECT_GT(g->width_twips(c), 0) << c;

    struct Case {
        QString party, job, sort;
        QStringList numbers, jobs;
    };
    // With the JC2 filter both lists have a matching line, and each row shows that line's job card
    // rather than its last. By Item and by Date, list 5 (10/01/2018) stays first.
    const std::vector<Case> cases = {
        // list 6's JC2 line sorts between list 5's JC1 and JC2 lines: list 5 takes two rows
        {"< All> ", "<Select Job>", "Job Card", {"5", "6", "5"}, {"JC1", "JC2", "JC3"}},
        {"< All> ", "JC2", "Entry No", {"5", "6"}, {"JC2", "JC2"}},
        {"Bengal Traders ( Kolkata )", "<Select Job>", "Entry No", {"6"}, {"JC2"}},
        {"< All> ", "<Select Job>", "Item", {"5", "6"}, {"JC3", "JC2"}},
        {"< All> ", "<Select Job>", "Date", {"5", "6"}, {"JC3", "JC2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.party + " / " + c.job + " / " + c.sort).toStdString());
        choose(control<ItemCombo>(s, "cmb_party"), c.party);
        choose(control<ItemCombo>(s, "cmb_job"), c.job);
        choose(control<ItemCombo>(s, "stk_sort"), c.sort);
        click(control<QPushButton>(s, "Command1"));
        EXPECT_EQ(listed(g, 2), c.numbers);
        EXPECT_EQ(listed(g, 13), c.jobs);
        // A single row follows the documents, against two for the order kind.
        EXPECT_EQ(g->rowCount(), 1 + c.numbers.size() + 1);
    }
}

TEST_F(BuyerRegister, InvoiceRegisterAndTheGoodsReceivedNoteForm)
{
    inven_regi* s = open("grnregister");
    ASSERT_NE(s, nullptr);
    // The goods received note form comes with the hand-over's register_grn flag set.
    EXPECT_TRUE(s->hand_over().register_grn);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Invoice Register Register");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"7", "9"})) << "only invoices with an accepted quantity, once each";
    // Invoice 7 shows JC3, its accepted line, and invoice 9 appears once even though both its
    // lines are accepted.
    EXPECT_EQ(listed(control<Grid>(s, "g"), 13), (QStringList{"JC3", "JC1"}));
    // Columns 5 and 6 lose their captions and widths in the invoice kind.
    EXPECT_EQ(grid_row(control<Grid>(s, "g"), 0, 5, 6), (QStringList{"", ""}));
    for (int c : {5, 6, 7, 8, 17})
        EXPECT_EQ(control<Grid>(s, "g")->width_twips(c), 0) << c;

    // The plain invoice register lists every invoice with the job card of its last line, so
    // invoice 7 gives JC3.
    s = open("dd");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hand_over().register_grn);
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"7", "8", "9"}));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 13), (QStringList{"JC3", "JC2", "JC1"}));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 4), (QStringList{"ACME ( Head Office )", "Bengal Traders ( Kolkata )", "ACME ( Head Office )"}));
}

// The invoice register: a job card or party typed that is no entry clears the
// invoices listed before, as every register's refused Show does.
TEST_F(BuyerRegister, RefusedShowOfTheInvoiceRegisterLeavesNoRows)
{
    inven_regi* s = open("dd");
    ASSERT_NE(s, nullptr);
    const struct {
        const char* box;
        const char* text;
        const char* title;
        const char* message;
    } cases[] = {
        {"cmb_job", "JC-9", "Invalid Job Card", "Job Card is not in the list"},
        {"cmb_party", "ACME Mills", "Invalid Party", "Party ACME Mills is not in the list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        choose(control<ItemCombo>(s, "cmb_party"), "< All> ");
        choose(control<ItemCombo>(s, "cmb_job"), "<Select Job>");
        click(control<QPushButton>(s, "Command1"));
        ASSERT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"7", "8", "9"}));
        auto* list = control<ItemCombo>(s, c.box);
        // Focus is put on the box before typing into it, as a user would.
        focus_on(list);
        list->setEditText(c.text);
        dialogs.expect_message(c.title, c.message, Icon::Information);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        // No invoice stays listed after the refusal, and the frame is hidden.
        EXPECT_EQ(listed(control<Grid>(s, "g"), 2), QStringList());
        EXPECT_FALSE(control(s, "chg_frame")->isVisible());
    }
}

TEST_F(BuyerRegister, DashboardOpensTheInvoicesOfItsJobCardAtOnce)
{
    // The goods received register is open, listing another job card.
    ASSERT_NE(open("grnregister"), nullptr);
    // A job card is left over from before, to show that the drill-down replaces it.
    g_track_code = "JC3";
    // The dashboard's Inv column opens the invoice register on " jc1", which matches JC1 despite
    // the case and the blank.
    Screen* opened = open_register_for_job_card("Inv", " jc1");
    inven_regi* s = screen_as<inven_regi>("inven_regi");
    ASSERT_NE(s, nullptr);
    // The register that was open is replaced, and the returned screen is the one now shown.
    EXPECT_EQ(opened, s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(g_drilldown);
    EXPECT_EQ(g_track_code, " jc1") << "handed over as the dashboard read it";
    // Although the goods received register was open, the drill-down opens the plain invoice form.
    EXPECT_FALSE(s->hand_over().register_grn);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Invoice Register Register");
    EXPECT_EQ(s->hand_over().master_table, "inv_master");
    EXPECT_EQ(s->hand_over().detail_table, "inv_det");
    // The job list holds only the matched job card, already chosen.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<Select Job>", "JC1"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentText(), "JC1");
    ASSERT_TRUE(control(s, "chg_frame")->isVisible()) << "listed without pressing Show";
    // Invoices 7 and 9 both have a JC1 line. Each row shows that line's job card, so invoice 7
    // shows JC1 here, not JC3.
    EXPECT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"7", "9"}));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 13), (QStringList{"JC1", "JC1"}));
    // The party stays at "< All> ".
    EXPECT_EQ(control<ItemCombo>(s, "cmb_party")->currentIndex(), 0);

    // The packing list column, for another job card.
    s = dynamic_cast<inven_regi*>(open_register_for_job_card("Despatch", "JC2"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Packing List Register");
    EXPECT_EQ(s->hand_over().master_table, "pack_master");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<Select Job>", "JC2"}));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"5", "6"}));

    // The menu's register after the dashboard offers every job card again.
    s = open("mnupackr");
    ASSERT_NE(s, nullptr);
    // Opened from the menu, the register drops the drill-down's narrowing.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<Select Job>", "JC1", "JC2", "JC3"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), 0);

    // Neither name gives a register, so nothing is opened and null comes back.
    EXPECT_EQ(open_register_for_job_card("Cutting", "JC1"), nullptr);
    EXPECT_EQ(open_register_for_job_card("Grey O", "JC1"), nullptr);
}

TEST_F(BuyerRegister, JobCardMissingFromTheStyleMasterListsEverything)
{
    // NOPE has no sku row. The job list offers only the placeholder with nothing chosen, and no
    // job filter applies.
    open_register_for_job_card("Inv", "NOPE");
    inven_regi* s = screen_as<inven_regi>("inven_regi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<Select Job>"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentIndex(), -1);
    EXPECT_EQ(listed(control<Grid>(s, "g"), 2), (QStringList{"7", "8", "9"}));
}

// Only the register's own pairs reach a statement: any other table, or a
// header and a line table of two different pairs, is refused and nothing is listed.
TEST_F(OrderRegister, TablesOutsideTheRegisterPairsAreRefused)
{
    inven_regi* s = open("fab_regi");
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* master;
        const char* detail;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"user", "grey_po_det", "Unknown table: user"},
        {"grey_po_master", "trim_po_det", "Unknown table pair: grey_po_master / trim_po_det"},
        {"inv_master", "pack_det", "Unknown table: inv_master"},
        {"grey_po_master; DROP TABLE sku", "grey_po_det", "Unknown table: grey_po_master; DROP TABLE sku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        // The hand-over is built directly with the tables under test instead of through a menu
        // command.
        s = dynamic_cast<inven_regi*>(
            show_screen("inven_regi", {.mode = c.master, .master_table = c.master, .detail_table = c.detail}));
        ASSERT_NE(s, nullptr);
        // Each refusal comes as a Database Error naming the table, or both tables for a mismatched
        // pair. The grid keeps only its caption row.
        dialogs.expect_message("Database Error", c.error, Icon::Error);
        click(control<QPushButton>(s, "Command1"));
        dialogs.verify();
        EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1);
    }
    // The three sku rows are still there, so no part of a refused name ran as a statement.
    EXPECT_EQ(count_rows("sku"), 3);
}

// ---- the store, without the screen

TEST_F(RegisterTest, StoreNamesOnlyTheKnownTablePairs)
{
    struct Case {
        QString header, lines;
        QString expected_header;  // empty: refused
        // Refused cases leave kind at its default, and it is not checked for them.
        RegisterKind kind = RegisterKind::Line;
    };
    // Table names are trimmed and compared without case, and the header comes back in lower case.
    // Each accepted pair gives its kind.
    const std::vector<Case> cases = {
        {"GREY_PO_MASTER", " grey_po_det ", "grey_po_master", RegisterKind::Order},
        {"trim_po_master", "TRIM_PO_DET", "trim_po_master", RegisterKind::Order},
        {"grey_rec_master", "grey_rec_det", "grey_rec_master", RegisterKind::Line},
        {"cut_iss_master", "cut_iss_det", "cut_iss_master", RegisterKind::Line},
        {"Inv_Master", "inv_det", "inv_master", RegisterKind::Invoice},
        {"pack_master", "PACK_DET", "pack_master", RegisterKind::Packing},
        {"grey_po_master", "trim_po_det", {}},  // lines of another pair
        {"inv_master", "pack_det", {}},
        {"supplier", "grey_po_det", {}},
        {"grey_po_master; DELETE FROM grey_po_det", "grey_po_det", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.header + " / " + c.lines).toStdString());
        if (c.expected_header.isEmpty()) {
            // A refused pair throws DbError instead of returning tables, so no fields are checked
            // for it.
            EXPECT_THROW(register_tables(c.header, c.lines), DbError);
            continue;
        }
        const RegisterTables t = register_tables(c.header, c.lines);
        EXPECT_EQ(t.header, c.expected_header);
        EXPECT_EQ(t.kind, c.kind);
    }
    // Only the invoice and packing list headers count as buyer documents, trimmed and compared
    // without case. trim_open_master with a trailing blank counts as opening stock, but
    // trim_po_master does not.
    EXPECT_TRUE(is_buyer_document(" inv_master"));
    EXPECT_TRUE(is_buyer_document("PACK_MASTER"));
    EXPECT_FALSE(is_buyer_document("grey_po_master"));
    EXPECT_TRUE(is_opening_stock("trim_open_master "));
    EXPECT_FALSE(is_opening_stock("trim_po_master"));
}

TEST_F(OrderRegister, StoreReadsTheChosenLinesInTheChosenOrder)
{
    const RegisterTables orders = register_tables("grey_po_master", "grey_po_det");
    struct Case {
        std::optional<int> party;
        std::optional<QString> job;
        RegisterOrder order;
        QStringList items;
    };
    // An empty party or job card filters nothing. " jc1" matches JC1 and its lower-case line, and
    // Anna with JC1 gives no rows.
    const std::vector<Case> cases = {
        {{}, {}, RegisterOrder::EntryNo, {"Rayon", "Cotton 40s", "Lycra", "Denim", "Acrylic"}},
        {{}, {}, RegisterOrder::Item, {"Acrylic", "Cotton 40s", "Denim", "Lycra", "Rayon"}},
        {kumar, {}, RegisterOrder::EntryNo, {"Cotton 40s", "Lycra"}},
        {{}, QString(" jc1"), RegisterOrder::EntryNo, {"Rayon", "Lycra"}},
        {zen, QString("JC2"), RegisterOrder::Date, {"Acrylic"}},
        {anna, QString("JC1"), RegisterOrder::EntryNo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join(",").toStdString());
        // The filter is given as named fields, and those left out stay empty.
        const auto rows = read_inventory_register(orders, {.party_id = c.party, .job_card = c.job, .order = c.order});
        QStringList items;
        for (int i = 0; i < rows->count(); ++i)
            items << rows->row(i).text("item");
        EXPECT_EQ(items, c.items);
    }
    // Only the party is given here. Cotton 40s comes back first, and its row carries header
    // columns such as id and user_time along with the line columns.
    const auto rows = read_inventory_register(orders, {.party_id = kumar});
    ASSERT_EQ(rows->count(), 2);
    const Row cotton = rows->row(0);
    EXPECT_EQ(cotton.text("id"), cotton_id) << "each row keeps its document's record";
    // The total keeps all three decimals: 105.525 is compared as a decimal, not as text.
    EXPECT_EQ(cotton.decimal("tot_qty"), *Decimal::from_text("105.525"));
    EXPECT_EQ(cotton.text("user_time"), "Bulk");
    EXPECT_EQ(cotton.text("color"), "Bill 12");
}
