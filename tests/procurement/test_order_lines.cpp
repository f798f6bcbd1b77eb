// Order lines on the order and challan screen: Add, the line grid, Delete and
// the previous issues of a job card.

#include "order_fixture.h"
#include "support/race.h"

#include "core/kit/numbers.h"

#include <QSqlQuery>

using namespace order_test;

class OrderLines : public OrderTest {
protected:
    // Builds one SELECT of the listed columns for the row with this id. item_id and tran_no are
    // returned as stored text; every other column goes through Decimal, so a stored 42.5 reads
    // "42.5" and 26775 reads "26775", as the figures below expect.
    QStringList line(const QString& table, int id, const QStringList& columns)
    {
        const Row r = row_of("SELECT " + columns.join(", ") + " FROM " + table + " WHERE id = ?", {id});
        QStringList texts;
        for (int i = 0; i < r.count(); ++i)
            texts << (r.name(i) == "item_id" || r.name(i) == "tran_no" ? r.text(i) : r.decimal(i).text());
        return texts;
    }
};

TEST_F(OrderLines, AFabricPurchaseOrderOfThreeLines)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    type_into(control<DateBox>(s, "tdate"), "14/12/2026");
    choose_job(s, "JC1");

    // The arguments are item, extra percentage, order quantity, rate, delivery date and remark.
    // The stored amount is the order quantity times the rate: 630 × 42.5 = 26775.
    add(s, "Cotton Twill", "5", "630", "42.5", "20/01/2027", "urgent");
    // The boxes of the line are emptied; the item stays chosen with its unit and BOM quantity.
    EXPECT_EQ(control<QLineEdit>(s, "txt_remark")->text(), "");
    EXPECT_EQ(control<DateBox>(s, "mdate")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "rate")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "lshort")->text(), "");
    EXPECT_EQ(s->net_figure->text(), "");
    // The unit, BOM quantity (600), extra percentage and order quantity stay after Add, and the
    // amount box falls back to 0.
    EXPECT_EQ(control<QLineEdit>(s, "txt_unit")->text(), "MTR");
    EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "600");
    EXPECT_EQ(control<QLineEdit>(s, "ext_perc")->text(), "5");
    EXPECT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "630");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "0");
    // After a successful Add the focus goes to the line grid.
    EXPECT_EQ(s->focusWidget(), s->lines_grid);

    add(s, "Denim 12oz", "0", "250", "80", "25/01/2027", "");
    // A bulk line: the whole fabric master, no BOM quantity, no extra percentage.
    choose(control<ItemCombo>(s, "cmb_order_type"), "Bulk");
    move_to(control<ItemCombo>(s, "cmb_style"));
    move_to(control<ItemCombo>(s, "cmb_item"));
    close_popup();
    ASSERT_EQ(control<ItemCombo>(s, "cmb_style")->current_text(), "BULK");
    add(s, "Rib 1x1", "5", "50", "40", "30/01/2027", "stock");

    const Row h = row_of("SELECT * FROM grey_po_master");
    EXPECT_EQ(count_rows("grey_po_master"), 1);
    EXPECT_EQ(h.text("tran_no"), "1");
    EXPECT_EQ(h.text("tran_date"), "14/12/2026");
    EXPECT_EQ(h.text("party"), "Sri Ganesh Textiles");
    EXPECT_EQ(h.text("user_time"), "Bulk");  // the header is saved again on every Add

    const Rows lines = db_select("SELECT id, sku, track_code, item, unit, date, remark, color FROM grey_po_det ORDER BY id");
    ASSERT_EQ(lines.size(), 3u);
    const QStringList numbers = {"tran_no", "qty", "ext_perc", "tot_qty", "lshort", "shrinkage", "net_qty", "rate", "amt"};
    // The fabric id of Rib 1x1 is read here so that the check after the loop can show item_id
    // holds the master's id and not its name.
    const int rib = db_value("SELECT id FROM fabric WHERE name = 'Rib 1x1'").toInt();
    const std::vector<QStringList> texts = {
        {"JC1", "JC1", "Cotton Twill", "MTR", "20/01/2027", "urgent", ""},
        {"JC1", "JC1", "Denim 12oz", "YDS", "25/01/2027", "", ""},
        {"BULK", "BULK", "Rib 1x1", "KGS", "30/01/2027", "stock", ""},
    };
    const std::vector<QStringList> figures = {
        {"1", "600", "5", "630", "0", "0", "0", "42.5", "26775"},
        {"1", "240", "0", "250", "0", "0", "0", "80", "20000"},
        {"1", "0", "0", "50", "0", "0", "0", "40", "2000"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Row& r = lines[i];
        EXPECT_EQ((QStringList{r.text("sku"), r.text("track_code"), r.text("item"), r.text("unit"), r.text("date"),
                               r.text("remark"), r.text("color")}),
                  texts[i]);
        // Compares the numeric columns as texts in the fixed order of `numbers`. For example, the
        // Denim line keeps its BOM 240 while its order quantity is 250 and its amount is 250 × 80
        // = 20000.
        EXPECT_EQ(line("grey_po_det", int(r.integer("id")), numbers), figures[i]);
    }
    EXPECT_EQ(first_text("SELECT item_id FROM grey_po_det WHERE item = 'Rib 1x1'"), QString::number(rib));

    // The line grid of the document.
    Grid* g = s->lines_grid;
    EXPECT_EQ(g->columnCount(), 15);
    EXPECT_EQ(grid_row(g, 0, 0, 11), (QStringList{"Sno", "ID", "job No", "Item", "Unit", "BOM Qty", "Ext Perc",
                                                   "Total Qty", "Rate", "Amt", "Del Date", "Remark"}));
    // The grid has a header row, one row per line and two empty rows below. Here that is 1 + 3 + 2
    // = 6, and row 4 is checked below as fifteen empty cells.
    EXPECT_EQ(g->rowCount(), 3 + 3);
    // The grid shows rate and amount with two decimals (42.50, 26775.00), while the table holds
    // 42.5 and 26775.
    EXPECT_EQ(grid_row(g, 1, 0, 14), (QStringList{"1", lines[0].text("id"), "JC1", "Cotton Twill", "MTR", "600", "5",
                                                   "630", "42.50", "26775.00", "20/01/2027", "urgent", "", "", ""}));
    EXPECT_EQ(grid_row(g, 3, 0, 11), (QStringList{"3", lines[2].text("id"), "BULK", "Rib 1x1", "KGS", "0", "0", "50",
                                                   "40.00", "2000.00", "30/01/2027", "stock"}));
    // The Item column is 4500 twips wide.
    EXPECT_EQ(g->width_twips(3), 4500);
    EXPECT_EQ(grid_row(g, 4, 0, 14), QStringList(15));
}

// Another job card chosen after Add shows its own figures: the Order Qty of
// the last line is not offered for it, so Add without one stores nothing.
// The same job card left again keeps what was typed.
TEST_F(OrderLines, AnotherJobCardDoesNotKeepTheLastLinesOrderQty)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_job(s, "JC1");
    add(s, "Cotton Twill", "5", "630", "42.5", "20/01/2027", "");
    ASSERT_EQ(count_rows("grey_po_det"), 1);
    ASSERT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "630");

    // Changing the job card after Add must drop the item and the order quantity left over from
    // JC1's line.
    choose_job(s, "JC3");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->current_text(), "") << "no item of JC3 is chosen for the user";
    EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "");
    choose(control<ItemCombo>(s, "cmb_item"), "Rib 1x1");
    // JC3's BOM gives 0 pieces for Rib 1x1, so the BOM quantity box shows 0 rather than staying
    // empty.
    EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), "0") << "JC3's own BOM quantity: no pieces ordered";
    EXPECT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "") << "not the 630 of JC1's line";
    type_into(control<QLineEdit>(s, "rate"), "40");
    type_into(control<DateBox>(s, "mdate"), "25/01/2027");
    // The expected message is registered before the click so the box Add raises is answered, and
    // verify() then checks it was shown.
    dialogs.expect_message("Qty is Blank", "Please Enter Qty", Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_po_det"), 1) << "no line of JC3 with JC1's quantity";
    // The refusal puts the focus on the empty order quantity box.
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "tot_qty"));

    type_into(control<QLineEdit>(s, "tot_qty"), "75");
    // Leaving the job card box and coming back without choosing another card must not reset the
    // typed order quantity.
    move_to(control<ItemCombo>(s, "cmb_style"));
    move_to(control<ItemCombo>(s, "cmb_item"));
    close_popup();
    EXPECT_EQ(control<QLineEdit>(s, "tot_qty")->text(), "75") << "the same job card left again keeps the typed figure";
    type_into(control<QLineEdit>(s, "rate"), "40");
    type_into(control<DateBox>(s, "mdate"), "25/01/2027");
    click(s->add_button);
    const Row last = row_of("SELECT track_code, tot_qty FROM grey_po_det ORDER BY id DESC LIMIT 1");
    // The line is stored under JC3 with the 75 typed, not JC1's 630.
    EXPECT_EQ(last.text("track_code") + " " + last.decimal("tot_qty").text(), "JC3 75");
}

TEST_F(OrderLines, TheLShortOfAJobOrderLineIsStoredWithItsNetQuantity)
{
    grey_poform* s = open_order("mnudyeissus");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    // choose_line picks the job card and item together on the dyeing issue screen.
    choose_line(s, "JC1", "Cotton Twill");
    type_into(control<QLineEdit>(s, "tot_qty"), "200");
    type_into(control<QLineEdit>(s, "lshort"), "95");
    type_into(control<DateBox>(s, "mdate"), "20/01/2027");
    click(s->add_button);
    const auto stored = db_first("SELECT lshort, net_qty, tot_qty FROM dye_po_det");
    ASSERT_TRUE(stored.has_value());
    const Row& r = *stored;
    EXPECT_EQ(r.decimal("lshort"), Decimal(95));
    // The three stored figures fit net_qty = tot_qty × lshort / 100: 200 × 95 / 100 = 190.
    EXPECT_EQ(r.decimal("net_qty"), Decimal(190));
    EXPECT_EQ(r.decimal("tot_qty"), Decimal(200));
    // user_time held the order type Bulk for a fabric order. Here it holds the dyeing process.
    EXPECT_EQ(first_text("SELECT user_time FROM dye_po_master"), "Reactive Dyeing");
}

// Each refusal of Add names its box (the focus goes to it) and stores
// nothing: a document's header is stored with its first line, never alone.
TEST_F(OrderLines, ARefusedAddWritesNoLine)
{
    struct Case {
        const char* name;
        const char* menu;
        const char* supplier;  // empty: none chosen
        const char* type;      // the order type or process; empty: none chosen
        const char* job;
        const char* item;
        const char* doc_date;
        const char* order_qty;
        const char* delivery;
        const char* title;
        const char* text;
        const char* box;  // in focus after the refusal
    };
    // Each case leaves one box wrong. The two job card cases also leave the item empty, and their
    // refusal still names the job card, so the job card is checked before the item. Cases with an
    // empty type run on the accessories issue screen, where no type is chosen and none is asked
    // for.
    const Case cases[] = {
        {"document date", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "Zip 7in", "30/02/2026", "100", "20/01/2027",
         "Date not valid", "Invalid Date in format DD/MM/YYYY", "tdate"},
        {"no supplier", "mnuacciss", "", "", "JC1", "Zip 7in", "14/12/2026", "100", "20/01/2027", "Supplier Not Defined",
         "Please Enter supplier Master", "Combo1"},
        {"no process", "mnudyeissus", "Sri Ganesh Textiles", "", "JC1", "Cotton Twill", "14/12/2026", "100",
         "20/01/2027", "Invalid Order type", "Order type is blank", "cmb_order_type"},
        {"no order type", "mnugrey", "Sri Ganesh Textiles", "", "JC1", "Cotton Twill", "14/12/2026", "100",
         "20/01/2027", "Invalid Order type", "Order type is blank", "cmb_order_type"},
        {"process chosen, no job card", "mnudyeissus", "Sri Ganesh Textiles", "Pigment Printing", "", "",
         "14/12/2026", "100", "20/01/2027", "Invalid Job Card No", "Job Card No is blank", "cmb_style"},
        {"no job card", "mnuacciss", "Sri Ganesh Textiles", "", "", "", "14/12/2026", "100", "20/01/2027",
         "Invalid Job Card No", "Job Card No is blank", "cmb_style"},
        {"no item", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "", "14/12/2026", "100", "20/01/2027",
         "Item Not Defined", "Item Not Defined", "cmb_item"},
        {"no order qty", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "Zip 7in", "14/12/2026", "", "20/01/2027",
         "Qty is Blank", "Please Enter Qty", "tot_qty"},
        {"order qty 0", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "Zip 7in", "14/12/2026", "0", "20/01/2027",
         "Qty is Blank", "Please Enter Qty", "tot_qty"},
        {"order qty no number", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "Zip 7in", "14/12/2026", "abc",
         "20/01/2027", "Invalid Order Qty", "Order Qty is not a number", "tot_qty"},
        {"delivery date", "mnuacciss", "Sri Ganesh Textiles", "", "JC1", "Zip 7in", "14/12/2026", "100", "2027-01-20",
         "Date not valid", "Invalid Delivery Date in format DD/MM/YYYY", "mdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a freshly opened screen, so no box keeps a value from the previous
        // case.
        close_all_screens();
        grey_poform* s = open_order(c.menu);
        ASSERT_NE(s, nullptr);
        // An empty string in a case means the box is left untouched. `*c.supplier` is zero only
        // for an empty text.
        if (*c.supplier)
            choose(control<ItemCombo>(s, "Combo1"), c.supplier);
        if (*c.type)
            choose_type(s, c.type);
        if (*c.job)
            choose_job(s, c.job);
        if (*c.item)
            choose(control<ItemCombo>(s, "cmb_item"), c.item);
        type_into(control<DateBox>(s, "tdate"), c.doc_date);
        type_into(control<QLineEdit>(s, "tot_qty"), c.order_qty);
        type_into(control<DateBox>(s, "mdate"), c.delivery);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        // Add is pressed by key, and the refusal must leave the focus on the named box.
        press_by_key(s->add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.box);
        // All six header and line tables of the three kinds are checked, so a refused Add on any
        // screen writes neither a header nor a line.
        for (const char* table :
             {"trim_iss_master", "trim_iss_det", "dye_po_master", "dye_po_det", "grey_po_master", "grey_po_det"})
            EXPECT_EQ(count_rows(table), 0) << table;
    }
}

TEST_F(OrderLines, DeleteAsksForALineAndLeavesEmptyRowsAlone)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_job(s, "JC1");
    for (const char* item : {"Cotton Twill", "Denim 12oz"}) {
        choose(control<ItemCombo>(s, "cmb_item"), item);
        type_into(control<QLineEdit>(s, "tot_qty"), "100");
        type_into(control<DateBox>(s, "mdate"), "20/01/2027");
        click(s->add_button);
    }
    ASSERT_EQ(count_rows("grey_po_det"), 2);
    Grid* g = s->lines_grid;

    // No keeps the line, Yes deletes it.
    g->select_row(1);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_po_det"), 2);

    g->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_po_det"), 1);
    EXPECT_EQ(first_text("SELECT item FROM grey_po_det"), "Denim 12oz");
    // After the delete the remaining Denim line moves up into row 1. The grid then has 1 header +
    // 1 line + 2 empty rows.
    EXPECT_EQ(g->text(1, 3), "Denim 12oz");
    EXPECT_EQ(g->rowCount(), 1 + 1 + 2);

    // An empty row names no line: nothing is asked and nothing deleted.
    g->select_row(2);
    press_key(g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("grey_po_det"), 1);
}

// A purchase or job order line is held by what its supplier's receipts of
// the kind hold of its job card and item: its delete is refused, naming
// them, while they would then hold more than the supplier's lines left
// order; receipts of another supplier or item leave it free.
TEST_F(OrderLines, AnOrderLineIsNotDeletedUnderWhatItsSupplierReceived)
{
    struct Case {
        const char* name;
        const char* menu;
        const char* receipts;  // the receipt tables' stem
        QString item;          // the line deleted (the other line orders `other`)
        QString other;
        QString received_item;
        QString received_from;
        QString received;
        QString refusal;  // "" when the line goes
    };
    // %1 is the item, %2 the quantity received and %3 what the supplier's remaining lines would
    // still order. Deletion is refused when %2 exceeds %3. For example, 101 received against 100
    // left is refused, while 100 against 100 is allowed.
    const QString held = "Job Card JC1 Item %1 of Sri Ganesh Textiles is held by later documents: %2 received; "
                         "without this line %3 would be ordered. Nothing is deleted.";
    // Each case adds two lines of 100, for `item` and then `other`, and deletes the first. With
    // another item as `other`, nothing of the received item is left ordered, so any receipt of it
    // holds the line.
    const std::vector<Case> cases = {
        {"fabric received", "mnugrey", "grey_rec", "Cotton Twill", "Denim 12oz", "Cotton Twill", "Sri Ganesh Textiles",
         "60", held.arg("Cotton Twill", "60", "0")},
        {"fabric received within a second line", "mnugrey", "grey_rec", "Cotton Twill", "Cotton Twill",
         "Cotton Twill", "Sri Ganesh Textiles", "100", ""},
        {"fabric received beyond a second line", "mnugrey", "grey_rec", "Cotton Twill", "Cotton Twill",
         "Cotton Twill", "Sri Ganesh Textiles", "101", held.arg("Cotton Twill", "101", "100")},
        {"another item received", "mnugrey", "grey_rec", "Cotton Twill", "Denim 12oz", "Denim 12oz",
         "Sri Ganesh Textiles", "100", ""},
        {"received from another supplier", "mnugrey", "grey_rec", "Cotton Twill", "Denim 12oz", "Cotton Twill",
         "Amman Dyeing Works", "60", ""},
        {"trims received", "mnuacc", "trim_rec", "Button 4 Hole", "Zip 7in", "Button 4 Hole", "Sri Ganesh Textiles",
         "1", held.arg("Button 4 Hole", "1", "0")},
        {"dyed cloth received", "mnudyeissus", "dye_rec", "Cotton Twill", "Denim 12oz", "Cotton Twill",
         "Sri Ganesh Textiles", "5", held.arg("Cotton Twill", "5", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        // Processes pending deferred deletions from closing the screens, so the previous case's
        // screen is gone before this case opens one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Maps the menu to its order tables: mnugrey to grey_po, mnuacc to trim_po, and any other
        // (mnudyeissus here) to dye_po.
        const QString stem = QString(c.menu) == "mnugrey" ? "grey_po" : QString(c.menu) == "mnuacc" ? "trim_po" : "dye_po";
        // All cases share one database, so each empties its order and receipt tables. Otherwise
        // the previous case's lines and receipts would count toward this one.
        for (const QString& table : {stem + "_master", stem + "_det", QString(c.receipts) + "_master",
                                     QString(c.receipts) + "_det"})
            db_exec("DELETE FROM " + table);
        grey_poform* s = open_order(c.menu);
        ASSERT_NE(s, nullptr);
        choose_header(s);
        choose_job(s, "JC1");
        for (const QString& item : {c.item, c.other}) {
            choose(control<ItemCombo>(s, "cmb_item"), item);
            type_into(control<QLineEdit>(s, "tot_qty"), "100");
            type_into(control<DateBox>(s, "mdate"), "20/01/2027");
            click(s->add_button);
        }
        ASSERT_EQ(count_rows(stem + "_det"), 2);
        // The receipt header stores both the supplier's name and its id. Only a receipt from the
        // order's own supplier may hold the line.
        const int supplier = first_text("SELECT id FROM supplier WHERE name = ?", {c.received_from}).toInt();
        db_exec("INSERT INTO " + QString(c.receipts) + "_master (tran_no, party, party_id) VALUES (1, ?, ?)",
                {c.received_from, supplier});
        // The receipt line is on JC1, the job card of both order lines.
        db_exec("INSERT INTO " + QString(c.receipts) + "_det (tran_no, track_code, item, qty) VALUES (1, 'JC1', ?, ?)",
                {c.received_item, c.received});

        s->lines_grid->select_row(1);
        ASSERT_EQ(s->lines_grid->text(1, 3), c.item);
        dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
        if (!c.refusal.isEmpty())
            dialogs.expect_message("Held by Later Documents", c.refusal, Icon::Information);
        press_key(s->lines_grid, Qt::Key_Delete);
        dialogs.verify();
        // A refused delete keeps both lines. In every case the header survives, because at least
        // one line remains.
        EXPECT_EQ(count_rows(stem + "_det"), c.refusal.isEmpty() ? 1 : 2);
        EXPECT_EQ(count_rows(stem + "_master"), 1);
    }
}

TEST_F(OrderLines, PreviousIssuesListTheJobCardsLinesOfThisKindFromEverySupplier)
{
    auto doc = [](const QString& stem, int no, const QString& date, const QString& party, const QString& job,
                  const QString& item, const QString& tot) {
        // Inserts the header only once per number, so the second call for number 2 adds a line to
        // the same document.
        if (db_value("SELECT COUNT(*) FROM " + stem + "_master WHERE tran_no = ?", {no}).toInt() == 0)
            db_insert("INSERT INTO " + stem + "_master (tran_no, tran_date, party, user_time) VALUES (?, ?, ?, 'Job Card Wise')",
                      {no, date, party});
        db_insert("INSERT INTO " + stem + "_det (tran_no, sku, track_code, item, unit, tot_qty) VALUES (?, ?, ?, ?, 'MTR', ?)",
                  {no, job, job, item, tot});
    };
    doc("grey_po", 1, "01/11/2026", "Sri Ganesh Textiles", "JC1", "Cotton Twill", "100");
    // The job card is stored as " jc1". It still appears in JC1's list below, so the match ignores
    // case and surrounding spaces.
    doc("grey_po", 2, "05/11/2026", "Amman Dyeing Works", " jc1", "Denim 12oz", "150.5");
    doc("grey_po", 2, "05/11/2026", "Amman Dyeing Works", "JC3", "Rib 1x1", "70");
    // A dyeing order of JC1 is of another kind and is left out of the fabric list.
    doc("dye_po", 1, "06/11/2026", "Amman Dyeing Works", "JC1", "Cotton Twill", "90");  // another kind
    // A document numbered 0 is left out, although its line is on JC1.
    db_insert("INSERT INTO grey_po_master (tran_no, tran_date, party) VALUES (0, '07/11/2026', 'Unnumbered')");
    db_insert("INSERT INTO grey_po_det (tran_no, sku, track_code, item, tot_qty) VALUES (0, 'JC1', 'JC1', 'x', 5)");

    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->previous_grid->isVisible()) << "no job card is chosen on opening";
    EXPECT_EQ(control<ItemCombo>(s, "cmb_item")->count(), 0);
    choose_job(s, "JC1");
    Grid* g2 = s->previous_grid;
    ASSERT_TRUE(g2->isVisible());
    EXPECT_TRUE(s->previous_caption->isVisible());
    EXPECT_EQ(s->previous_caption->text(), "Previous Issues");
    EXPECT_EQ(g2->columnCount(), 16);
    // The list has a header row, the two JC1 lines, an empty row 3 and the total row 4. JC3's line
    // and the number-0 and dyeing documents are not listed.
    EXPECT_EQ(g2->rowCount(), 2 + 3);
    EXPECT_EQ(grid_row(g2, 0, 1, 10), (QStringList{"Date", "T. No", "", "Party", "", "Item", "Unit", "", "", "Iss Qty"}));
    EXPECT_EQ(grid_row(g2, 1, 1, 10),
              (QStringList{"01/11/2026", "1", "", "Sri Ganesh Textiles", "", "Cotton Twill", "MTR", "0", "0", "100"}));
    EXPECT_EQ(grid_row(g2, 2, 1, 10),
              (QStringList{"05/11/2026", "2", "", "Amman Dyeing Works", "", "Denim 12oz", "MTR", "0", "0", "150.5"}));
    // Column 11 carries the header's user_time of each listed document.
    EXPECT_EQ(g2->text(2, 11), "Job Card Wise");
    EXPECT_EQ(grid_row(g2, 3, 0, 15), QStringList(16));
    EXPECT_EQ(g2->text(4, 7), "Total MTR");
    // The total adds the listed order quantities of one unit: 100 + 150.5 = 250.5.
    EXPECT_EQ(g2->text(4, 10), "250.5");
    for (int hidden : {0, 3, 5, 8, 9, 11, 12, 13, 14, 15})
        EXPECT_EQ(g2->width_twips(hidden), 0) << hidden;
    // Widths in whole pixels of 15 twips.
    EXPECT_EQ(g2->width_twips(4), 3500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(g2->width_twips(10), 2000 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);

    // A job card with none: the list and its caption are hidden again.
    dialogs.expect_message("Bom Not Defined", "Bom Not Defined", Icon::Information);
    // JC2 has no bill of material. Choosing it raises this message and hides the list.
    choose_job(s, "JC2");
    dialogs.verify();
    EXPECT_FALSE(s->previous_grid->isVisible());
    EXPECT_FALSE(s->previous_caption->isVisible());
}

TEST_F(OrderLines, ANumberTakenByAnotherWorkstationMovesTheDocumentOn)
{
    grey_poform* s = open_order("mnuacc");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    {
        // A second connection stands for another workstation taking number 1 first.
        QSqlDatabase other = open_workstation("lines_other");
        QSqlQuery q(other);
        EXPECT_TRUE(q.exec("INSERT INTO trim_po_master (tran_no, tran_date, party) VALUES (1, '13/12/2026', 'Other')"));
        other.close();
    }
    // The connection is removed only after the block has destroyed `other` and `q`, since Qt
    // expects no open handles on a connection when it is removed.
    QSqlDatabase::removeDatabase("lines_other");

    choose_header(s);
    choose_line(s, "JC1", "Button 4 Hole");
    type_into(control<QLineEdit>(s, "tot_qty"), "500");
    type_into(control<DateBox>(s, "mdate"), "20/01/2027");
    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    // The screen's number box follows the number the document was actually saved under.
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    EXPECT_EQ(first_text("SELECT party FROM trim_po_master WHERE tran_no = 1"), "Other");
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 2"), 1);
    EXPECT_EQ(s->lines_grid->text(1, 3), "Button 4 Hole");

    // The next Add updates this screen's own document 2 in place.
    type_into(control<DateBox>(s, "mdate"), "21/01/2027");
    click(s->add_button);
    EXPECT_EQ(count_rows("trim_po_master"), 2);
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 2"), 2);
}

// The date box takes no more than a date; the remark box takes a text whole
// and Add refuses more than its column holds, naming the box.
TEST_F(OrderLines, TheBoxesTakeNoMoreThanTheirColumnsHold)
{
    grey_poform* s = open_order("mnuacciss");
    ASSERT_NE(s, nullptr);
    choose_header(s);
    choose_line(s, "JC1", "Zip 7in");
    type_into(control<QLineEdit>(s, "tot_qty"), "10");
    // The trailing letters are not kept, as the stored date below shows.
    type_into(control<DateBox>(s, "mdate"), "20/01/2027xyz");
    type_into(control<QLineEdit>(s, "txt_remark"), QString(300, 'r'));
    // The box itself accepts all 300 characters. The limit is enforced only by Add.
    EXPECT_EQ(control<QLineEdit>(s, "txt_remark")->text(), QString(300, 'r'));
    dialogs.expect_message("Invalid Remark (If Any)", "Remark (If Any) takes at most 255 characters",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("trim_iss_det"), 0);
    // 255 characters, the column's limit, are accepted and stored whole.
    control<QLineEdit>(s, "txt_remark")->setText(QString(255, 'r'));
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT date FROM trim_iss_det"), "20/01/2027");
    EXPECT_EQ(first_text("SELECT CHAR_LENGTH(remark) FROM trim_iss_det"), "255");
}

namespace {
// Overrides SetUp to run only ErpTest::SetUp, bypassing OrderTest::SetUp. The worker starts from
// the base setup alone.
struct OrderRaceWorker : OrderLines {
    void SetUp() override { ErpTest::SetUp(); }
};
} // namespace

// Each round every workstation adds the first line of a new fabric order at
// the same moment as the others, a second line, then saves; the date and the
// rate carry the workstation and the round.
TEST_F(OrderRaceWorker, OrdersInRounds)
{
    // Racing workstations ask for the same number, so the Number Changed message is expected and
    // answered with Ok.
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        // The rate typed on each line is this tag, and the date comes from race_date. Together
        // they let the checker tell each workstation's document and round apart.
        const QString tag = QString::number(race_tag(round));
        choose_header(s);
        type_into(control<DateBox>(s, "tdate"), race_date(round));
        choose_job(s, "JC1");
        // All workstations wait here, so the first Adds, which also store the header, happen
        // together.
        race_barrier_before_save();
        add(s, "Cotton Twill", "0", "10", tag, "20/01/2027", "");
        add(s, "Denim 12oz", "0", "10", tag, "20/01/2027", "");
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(OrderLines, RacingWorkstationsKeepTheirOrdersApart)
{
    // Runs the worker test in 3 workstations for 8 rounds. The check expects 3 × 8 = 24 documents
    // of 2 lines each (one per Add), grouped by the date tag and the line's rate.
    run_race("OrderRaceWorker.OrdersInRounds", 3, 8);
    expect_documents_apart("grey_po_master", "grey_po_det", RACE_DATE_TAG, "d.rate", 3 * 8, 2);
}
