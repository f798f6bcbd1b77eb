// The goods receipt screen: its five modes from the menu, the supplier → job
// card → item road, the net quantity, Add, Save, the lines grid, Delete, the
// correction panel and the receipt challan.

#include "stores/goods_rcv.h"
#include "stores_fixture.h"
#include "support/race.h"

#include "core/app/mainframe.h"
#include "core/kit/date_box.h"
#include "core/kit/fields.h"
#include "core/print/staging.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace stores_test;

namespace {

const QStringList LINE_COLUMNS = {"tran_no", "sku",    "track_code", "item", "item_id", "unit", "qty", "lshort",
                                  "shrinkage", "net_qty", "rate", "amt", "date", "remark", "color"};
const QStringList HEADER_COLUMNS = {"tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};

} // namespace

class GoodsRcv : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        anand = insert_supplier("Anand Fabrics");
        bharat = insert_supplier("Bharat Trims");
        chitra = insert_supplier("Chitra Embroidery");
        devi = insert_supplier("Devi Dyers");
        twill = insert_item("fabric", "Cotton Twill", "MTR", "58");
        denim = insert_item("fabric", "Denim 12oz", "YDS", "60");
        button = insert_item("trim", "Button 4 Hole", "PCS");
        zip = insert_item("trim", "Zip 7in", "NOS");
        insert_style("ST-100", "JC1", "Polo T-shirt");
        insert_style("ST-200", "JC2", "Round neck");
        insert_style("ST-300", "JC3", "Henley");
        for (const char* process : {"Reactive", "Pigment", "Discharge"})
            db_insert("INSERT INTO print_type (name) VALUES (?)", {process});

        insert_order("grey_po", 1, anand, "Anand Fabrics");
        insert_order_line("grey_po", 1, "JC1", "Cotton Twill", "MTR", "630");
        insert_order_line("grey_po", 1, "JC1", "Denim 12oz", "YDS", "125");
        insert_order_line("grey_po", 1, "JC2", "Cotton Twill", "MTR", "300");
        insert_order("grey_po", 2, bharat, "Bharat Trims");
        insert_order_line("grey_po", 2, "jc1 ", "Cotton Twill", "MTR", "50");
        insert_order("trim_po", 1, bharat, "Bharat Trims");
        insert_order_line("trim_po", 1, "JC2", "Button 4 Hole", "GROSS", "500");
        insert_order("grey_iss", 1, chitra, "Chitra Embroidery");
        insert_order_line("grey_iss", 1, "JC3", "Cotton Twill", "MTR", "40");
        insert_order("dye_po", 1, devi, "Devi Dyers");
        insert_order_line("dye_po", 1, "JC1", "Cotton Twill", "MTR", "200");
        insert_order("print_po", 1, devi, "Devi Dyers");
        insert_order_line("print_po", 1, "JC2", "Denim 12oz", "YDS", "80");
    }

    StockControls<goods_rcv> open(const QString& menu_item)
    {
        run_menu(menu_item);
        return StockControls<goods_rcv>(screen_as<goods_rcv>("goods_rcv"));
    }

    // Supplier, job card and item chosen as a user does, leaving each box for the next.
    void pick_line(const StockControls<goods_rcv>& s, const QString& supplier, const QString& job, const QString& item)
    {
        choose(s->party_list, supplier);
        choose(s->cmb_style, job);
        choose(s->cmb_item, item);
    }

    // Types the received quantity, shrinkage, L-short and rate and adds the line.
    void add(const StockControls<goods_rcv>& s, const QString& received, const QString& shrinkage, const QString& lshort,
             const QString& rate, const QString& remark = {})
    {
        retype(s->mqty, received);
        retype(s->sperc, shrinkage);
        retype(s->lno, lshort);
        retype(s->rate, rate);
        retype(s->txt_remark, remark);
        click(s->okk);
    }

    int anand = 0, bharat = 0, chitra = 0, devi = 0;
    int twill = 0, denim = 0, button = 0, zip = 0;
};

TEST(NetReceiptQty, ShrinkageThenLShort)
{
    struct Case {
        long long received, shrinkage, lshort;
        const char* net;
    };
    const Case cases[] = {
        {100, 5, 95, "90.25"}, {100, 5, 0, "95"}, {200, 0, 80, "160"}, {50, 0, 100, "50"},
        {100, 0, 0, "100"},    {80, 10, 50, "36"}, {-20, 0, 0, "-20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net_receipt_qty(Decimal(c.received), Decimal(c.lshort), Decimal(c.shrinkage)).text(), c.net)
            << c.received << " " << c.shrinkage << " " << c.lshort;
}

TEST_F(GoodsRcv, FabricReceiptAgainstAnOrderFromSupplierToChallan)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->windowTitle(), "Fabric Inward Module");
    EXPECT_EQ(s->toplabel->text(), "Fabric Inward Module");
    EXPECT_FALSE(s->received_frame->isHidden());
    EXPECT_EQ(s->tno->text(), "1");
    EXPECT_EQ(s->tdate->text(), today_text());
    EXPECT_EQ(entries(s->party_list),
              (QStringList{"Anand Fabrics", "Bharat Trims", "Chitra Embroidery", "Devi Dyers"}));
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC2", "JC3"}));
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
    // Nothing is chosen for the user: no supplier, job card or item.
    for (QComboBox* list : {static_cast<QComboBox*>(s->party_list), static_cast<QComboBox*>(s->cmb_style),
                            static_cast<QComboBox*>(s->cmb_item)}) {
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
        EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();
    }
    EXPECT_EQ(s->txt_unit->text(), "");
    EXPECT_EQ(s->lorder->text(), "");
    EXPECT_EQ(s->cmb_order->count(), 0);

    // The supplier's order lines give the job cards, repeated ones included.
    choose(s->party_list, "Anand Fabrics");
    move_to(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC1", "JC1", "JC2"}));
    // The job card's order lines of every supplier give the items.
    choose(s->cmb_style, "JC1");
    move_to(s->cmb_item);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz", "Cotton Twill"}));
    EXPECT_EQ(s->cmb_item->currentIndex(), -1);
    choose(s->cmb_item, "Denim 12oz");
    EXPECT_EQ(s->txt_unit->text(), "YDS");
    EXPECT_EQ(s->lorder->text(), "125");
    choose(s->cmb_item, "Cotton Twill");
    EXPECT_EQ(s->txt_unit->text(), "MTR");
    EXPECT_EQ(s->lorder->text(), "630");

    retype(s->mqty, "100");
    retype(s->sperc, "5");
    retype(s->lno, "95");
    EXPECT_EQ(s->qty->text(), "90.25");
    retype(s->rate, "10");
    EXPECT_EQ(s->txt_amt->text(), "902.5");
    retype(s->txt_remark, "first roll");
    click(s->okk);

    const Rows lines = db_select("SELECT * FROM grey_rec_det");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(row_texts(lines[0], LINE_COLUMNS),
              (QStringList{"1", "JC1", "JC1", "Cotton Twill", QString::number(twill), "MTR", "90.2500", "95.00",
                           "5.00", "100.00", "10.0000", "902.5000", "", "first roll", ""}));
    const Rows headers = db_select("SELECT * FROM grey_rec_master");
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(row_texts(headers[0], HEADER_COLUMNS),
              (QStringList{"1", today_text(), "0", "Anand Fabrics", QString::number(anand), ""}));

    // The boxes of the next line: received, L-short and shrinkage stay.
    EXPECT_EQ(s->qty->text(), "");
    EXPECT_EQ(s->rate->text(), "");
    EXPECT_EQ(s->txt_remark->text(), "");
    EXPECT_EQ(s->txt_unit->text(), "");
    EXPECT_EQ(s->txt_amt->text(), "0");
    EXPECT_EQ(s->mqty->text(), "100");
    EXPECT_EQ(s->lno->text(), "95");
    EXPECT_EQ(s->cmb_item->current_text(), "Cotton Twill");

    // The lines grid.
    EXPECT_EQ(s->g->rowCount(), 4);
    EXPECT_EQ(s->g->columnCount(), 15);
    EXPECT_EQ(grid_row(s->g, 0, 0, 13),
              (QStringList{"Sno", "ID", "job No", "Item", "Unit", "Qty Rec", "l_short", "Shrinkage", "Net Qty",
                           "Rate", "Amt", "Del Date", "Remark", "Bill"}));
    EXPECT_EQ(grid_row(s->g, 1, 0, 13),
              (QStringList{"1", lines[0].text("id"), "JC1", "Cotton Twill", "MTR", "100", "95", "5", "90.25", "10.00",
                           "902.50", "", "first roll", ""}))
        << "quantities and the rate as stored, the amount in money form";
    EXPECT_EQ(s->g->width_twips(11), 0);
    EXPECT_EQ(s->g->width_twips(2), 1500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(s->g->width_twips(12), 4500 / Grid::TWIPS_PER_PIXEL * Grid::TWIPS_PER_PIXEL);
    // The next line starts on its job card, its drop-down closed: the next
    // click or key is the user's, not one that only closes a list.
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_style);
    EXPECT_FALSE(s->cmb_style->view()->isVisible());

    // A second line of the other fabric, then the challan.
    choose(s->cmb_item, "Denim 12oz");
    add(s, "50", "", "100", "20");
    ASSERT_EQ(count_rows("grey_rec_det"), 2);
    EXPECT_EQ(first_text("SELECT qty FROM grey_rec_det WHERE item = 'Denim 12oz'"), "50.0000");

    const int other_fabric = int(db_insert("INSERT INTO bomm (track_code, grey, uom, width) "
                                           "VALUES ('JC9', 'Poplin', 'OLD', 'OLD')"));
    const int on_receipt = int(db_insert("INSERT INTO bomm (track_code, grey, uom, width) "
                                         "VALUES ('JC1', ' cotton twill', 'OLD', 'OLD')"));
    db_insert("INSERT INTO fabric (name, unit, width) VALUES ('Poplin', 'MTR', '44')");
    click(s->print_button);

    EXPECT_EQ(s->tno->text(), "2");  // the screen moved on to a new receipt
    EXPECT_EQ(first_text("SELECT CONCAT(uom, '/', width) FROM bomm WHERE id = ?", {on_receipt}), "MTR/58");
    EXPECT_EQ(first_text("SELECT CONCAT(uom, '/', width) FROM bomm WHERE id = ?", {other_fabric}), "OLD/OLD");

    const Rows staged =
        db_select("SELECT tran_no, item, qty, amt, doc_name, name, description FROM " +
                  ensure_private_staging("bill") + " ORDER BY row_id");
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(row_texts(staged[0], {"tran_no", "item", "qty", "amt", "doc_name", "name", "description"}),
              (QStringList{"1", "Cotton Twill", "90.2500", "902.5000", "Goods Receipt challan", "Anand Fabrics",
                           "Polo T-shirt"}));
    ASSERT_TRUE(was_printed("pur_in"));
    const QString page = printed("pur_in");
    for (const QString& expected : QStringList{"Kelmora Knits", "Goods Receipt challan", "Anand Fabrics", "Inward No: 1", "Date: " + today_text(),
          "JC1 Polo T-shirt Cotton Twill MTR 90.25 10.00 902.50 first roll",
          "JC1 Polo T-shirt Denim 12oz YDS 50 20.00 1000.00", "Total MTR 90.25 902.50",
          "Total YDS 50 1000.00", "Total Amount 1902.50"})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n--- in ---\n" << page.toStdString();
}

TEST_F(GoodsRcv, NetQuantityFollowsEveryBoxAsTyped)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    struct Case {
        const char* received;
        const char* shrinkage;
        const char* lshort;
        const char* net;
    };
    const Case cases[] = {
        {"100", "5", "95", "90.25"}, {"100", "5", "0", "95"}, {"200", "0", "80", "160"},
        {"50", "", "100", "50"},     {"abc", "5", "95", "0"}, {"33.3", "", "", "33.3"},
        // 9.81505 worked out: shown, like every quantity, with four decimals at most
        {"10.15", "3.3", "", "9.8151"},
        {"10", "", "33", "3.3"},
    };
    for (const Case& c : cases) {
        retype(s->mqty, c.received);
        retype(s->sperc, c.shrinkage);
        retype(s->lno, c.lshort);
        EXPECT_EQ(s->qty->text(), c.net) << c.received << " " << c.shrinkage << " " << c.lshort;
    }
    // Typed over, the net quantity holds until the next recomputation.
    retype(s->qty, "7");
    retype(s->rate, "2.5");
    EXPECT_EQ(s->txt_amt->text(), "17.5");
    retype(s->sperc, "0");
    EXPECT_EQ(s->qty->text(), "3.3");
    EXPECT_EQ(s->txt_amt->text(), "8.25");
}

TEST_F(GoodsRcv, AccessoriesReceiptHidesTheReceivedFrameAndStoresZeros)
{
    auto s = open("mnuuaccrec");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->windowTitle(), "Trims and Accessories Inward Module");
    EXPECT_TRUE(s->received_frame->isHidden());
    EXPECT_FALSE(s.screen->misc_inward());
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Button 4 Hole", "Zip 7in"}));
    EXPECT_EQ(s->txt_unit->text(), "");

    choose(s->party_list, "Bharat Trims");
    move_to(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC2"}));
    choose(s->cmb_style, "JC2");
    move_to(s->cmb_item);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Button 4 Hole"}));
    choose(s->cmb_item, "Button 4 Hole");
    EXPECT_EQ(s->txt_unit->text(), "GROSS");
    EXPECT_EQ(s->lorder->text(), "500");

    // Enter on the item goes past the hidden frame to the net quantity.
    s->cmb_item->hidePopup();
    press_key(s->cmb_item, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->qty);

    retype(s->qty, "25");
    retype(s->rate, "4");
    click(s->okk);
    const Rows lines = db_select("SELECT * FROM trim_rec_det");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(row_texts(lines[0], {"item", "item_id", "unit", "qty", "amt", "net_qty", "lshort", "shrinkage"}),
              (QStringList{"Button 4 Hole", QString::number(button), "GROSS", "25.0000", "100.0000", "0.00", "0.00",
                           "0.00"}));
    EXPECT_EQ(count_rows("grey_rec_det"), 0);
}

TEST_F(GoodsRcv, MiscInwardListsTheFabricIssueChallansAndKeepsTheTrimMaster)
{
    auto s = open("mnuaccinw");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_TRUE(s.screen->misc_inward());
    EXPECT_TRUE(s->received_frame->isHidden());
    EXPECT_EQ(s.screen->windowTitle(), "Trims and Accessories Inward Module");

    choose(s->party_list, "Chitra Embroidery");
    move_to(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"JC3"}));
    move_to(s->cmb_item);  // leaving the job card lists nothing new
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Button 4 Hole", "Zip 7in"}));

    // A supplier without challans: the job card list stays empty.
    dialogs.expect_message("Po not found", "No Po found", Icon::Information);
    choose(s->party_list, "Bharat Trims");
    move_to(s->cmb_style);
    EXPECT_EQ(s->cmb_style->count(), 0);

    // The fabric receipt opened after it is no misc one.
    run_menu("mnugreyr");
    s = StockControls<goods_rcv>(screen_as<goods_rcv>("goods_rcv"));
    ASSERT_NE(s.screen, nullptr);
    EXPECT_FALSE(s.screen->misc_inward());
    choose(s->party_list, "Anand Fabrics");
    choose(s->cmb_style, "JC2");
    move_to(s->cmb_item);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill"}));
}

// The job cards of a supplier's order lines, repeated ones included: the first
// twenty in job card order, then those beginning with what is typed. An order
// whose supplier changes takes its job cards to the new supplier's list.
TEST_F(GoodsRcv, TheJobCardListHoldsTheSuppliersFirstJobCardsThenThoseTyped)
{
    insert_order("grey_po", 3, anand, "Anand Fabrics");
    for (int i = 30; i >= 10; --i)
        insert_order_line("grey_po", 3, QString("JC%1").arg(i), "Cotton Twill", "MTR", "10");
    const auto numbered = [](int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString("JC%1").arg(i);
        return out;
    };
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    choose(s->party_list, "Anand Fabrics");
    move_to(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style), QStringList({"JC1", "JC1"}) + numbered(10, 19) + QStringList{"JC2"} +
                                         numbered(20, 26));
    s->cmb_style->hidePopup();
    retype(s->cmb_style, "jc2");
    EXPECT_EQ(entries(s->cmb_style), QStringList{"JC2"} + numbered(20, 29));
    EXPECT_EQ(s->cmb_style->currentText(), "jc2");
    choose(s->cmb_style, "JC27");
    move_to(s->cmb_item);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill"}));

    // Bharat's order saved again for Anand (as the order screen saves a header).
    db_exec("UPDATE grey_po_master SET party = 'Anand Fabrics', party_id = ? WHERE tran_no = 2", {anand});
    dialogs.expect_message("Po not found", "No Po found", Icon::Information);
    choose(s->party_list, "Bharat Trims");
    move_to(s->cmb_style);
    EXPECT_EQ(s->cmb_style->count(), 0);
    // The job card left the list, and so did its items: the item master again.
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
    EXPECT_EQ(s->cmb_item->currentIndex(), -1);
    choose(s->party_list, "Anand Fabrics");
    move_to(s->cmb_style);
    EXPECT_EQ(entries(s->cmb_style).mid(0, 4), (QStringList{"JC1", "JC1", "jc1 ", "JC10"}));
}

TEST_F(GoodsRcv, EmptyListsAndRefusedHeadersTellTheUser)
{
    // A job card nobody ordered.
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    choose(s->party_list, "Anand Fabrics");
    choose(s->cmb_style, "JC2");
    move_to(s->cmb_style);
    s->cmb_style->hidePopup();
    retype(s->cmb_style, "JC3");
    dialogs.expect_message("item not found", "No item found", Icon::Information);
    move_to(s->cmb_item);
    EXPECT_EQ(s->cmb_item->count(), 0);

    // A job card that is no entry of its list.
    dialogs.expect_message("Invalid Job Card No", "Job Card No is not in the list", Icon::Information);
    click(s->okk);
    dialogs.verify();
    retype(s->cmb_style, "");

    // A date that does not exist: nothing stored. Leaving the emptied job
    // card box brings the item master back, without a word.
    move_to(s->cmb_item);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz"}));
    choose(s->cmb_item, "Cotton Twill");
    retype(s->tdate, "31/02/2026");
    retype(s->qty, "5");
    dialogs.expect_message("Date not valid", "Invalid Date in format DD/MM/YYYY", Icon::Information);
    click(s->okk);
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
    EXPECT_EQ(count_rows("grey_rec_det"), 0);

    // A supplier typed that is no entry of the list, and none at all.
    retype(s->tdate, "10/12/2026");
    s->party_list->setEditText("Unknown Mills");
    dialogs.expect_message("Invalid Supplier", "Supplier is not in the list", Icon::Information);
    click(s->okk);
    s->party_list->setEditText("");
    dialogs.expect_message("Invalid Supplier", "Supplier is blank", Icon::Information);
    click(s->okk);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), s->party_list);
    EXPECT_EQ(count_rows("grey_rec_master"), 0);

    // No item, then no net quantity: each refused naming its box, no header stored.
    choose(s->party_list, "Anand Fabrics");
    s->cmb_item->setCurrentIndex(-1);
    dialogs.expect_message("Invalid Item Name", "Item Name is blank", Icon::Information);
    click(s->okk);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_item);
    choose(s->cmb_item, "Cotton Twill");
    retype(s->qty, "");
    dialogs.expect_message("Qty is Blank", "Please Enter Qty", Icon::Information);
    click(s->okk);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), s->qty);
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
    EXPECT_EQ(count_rows("grey_rec_det"), 0);

    // Print of a receipt without lines prints and stores nothing; the screen stays on it.
    dialogs.expect_message("Print", "Nothing to print for this document", Icon::Information);
    click(s->print_button);
    EXPECT_FALSE(was_printed("pur_in"));
    EXPECT_EQ(s->tno->text(), "1");
    EXPECT_EQ(s->party_list->current_text(), "Anand Fabrics");
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
}

// Print and Save on an untouched receipt, in every mode, say so and store
// nothing, however often they are pressed; the same with a receipt number
// typed and not left, which is opened instead.
TEST_F(GoodsRcv, PrintAndSaveStoreNothingOnAnUntouchedReceipt)
{
    struct Case {
        const char* menu;
        const char* stem;
        const char* supplier;  // one with orders of the mode
        const char* process;   // of the stored receipt: the dyeing and printing receipts have one
    };
    const Case cases[] = {
        {"mnugreyr", "grey_rec", "Anand Fabrics", ""},   {"mnuuaccrec", "trim_rec", "Bharat Trims", ""},
        {"mnudyerec", "dye_rec", "Devi Dyers", "Reactive"}, {"mnuprinrec", "print_rec", "Devi Dyers", "Reactive"},
        {"mnuaccinw", "trim_rec", "Chitra Embroidery", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const QString header = QString(c.stem) + "_master";
        const QString lines = QString(c.stem) + "_det";
        db_exec("DELETE FROM " + header);
        db_exec("DELETE FROM " + lines);
        db_insert("INSERT INTO " + header + " (tran_no, tran_date, party, party_id, user_time) VALUES (4, "
                  "'02/12/2026', 'Devi Dyers', ?, ?)", {devi, c.process});
        db_insert("INSERT INTO " + lines + " (tran_no, track_code, item, qty) VALUES (4, 'JC1', 'Cotton Twill', 6)");
        const QString stored =
            "SELECT CONCAT_WS('|', COUNT(*), SUM(tran_no), GROUP_CONCAT(party), GROUP_CONCAT(user_time)) FROM " + header;
        const QString before = first_text(stored);
        auto s = open(c.menu);
        ASSERT_NE(s.screen, nullptr);
        ASSERT_EQ(s->tno->text(), "5");
        for (int press = 0; press < 2; ++press) {
            dialogs.expect_message("Print", "Nothing to print for this document", Icon::Information);
            press_by_key(s->print_button);
            dialogs.expect_message("Nothing to Save",
                                   "Choose the Item Name and add a line: Document No. 5 holds no line to save",
                                   Icon::Information);
            press_by_key(s->save_button);
            dialogs.verify();
        }
        EXPECT_EQ(first_text(stored), before);
        EXPECT_EQ(count_rows(lines), 1);
        EXPECT_EQ(s->party_list->currentText(), "");

        // 4 typed over the supplier chosen for the new receipt, then Alt+S
        // without leaving the box: receipt 4 is opened and saved as stored
        // (not under the supplier chosen, nor under a new number).
        choose(s->party_list, c.supplier);
        focus_on(s->tno);
        retype(s->tno, "4");
        press_by_key(s->save_button);
        EXPECT_EQ(first_text(stored), before);
        EXPECT_EQ(count_rows(lines), 1);
        EXPECT_EQ(s->tno->text(), "5") << "the next receipt";
        EXPECT_EQ(s->party_list->current_text(), "");

        // 4 typed and Alt+P: receipt 4 is opened, printed as stored, and the screen moves on.
        EXPECT_FALSE(was_printed(s.screen->doc_mode()));
        focus_on(s->tno);
        retype(s->tno, "4");
        press_by_key(s->print_button);
        EXPECT_TRUE(was_printed(s.screen->doc_mode()));
        EXPECT_TRUE(printed(s.screen->doc_mode()).contains("Devi Dyers")) << printed(s.screen->doc_mode()).toStdString();
        EXPECT_EQ(first_text(stored), before);
        EXPECT_EQ(s->tno->text(), "5");
        click(s->exit_button);
        QFile::remove(QDir(out.path()).filePath(s.screen->doc_mode() + ".html"));
    }
}

// A second line added without choosing the item again keeps the item's unit;
// Save stores the header even with an item list holding text outside it, and
// the next receipt keeps nothing of the last one: received quantity, L-short
// and shrinkage (kept for the next line) are emptied with the rest.
TEST_F(GoodsRcv, LinesKeepTheirUnitAndTheNextReceiptStartsClean)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    pick_line(s, "Anand Fabrics", "JC1", "Denim 12oz");
    add(s, "100", "2", "", "10");
    ASSERT_EQ(s->txt_unit->text(), "") << "Add empties the unit box";
    retype(s->qty, "98");
    retype(s->rate, "10");
    click(s->okk);
    EXPECT_EQ(count_rows("grey_rec_det"), 2);
    EXPECT_EQ(count_rows("grey_rec_det", "unit = 'YDS'"), 2) << "no line without its unit";

    // Save stores the header only: the item list is no reason to refuse it.
    focus_on(s->cmb_item);
    s->cmb_item->setEditText("Silk Organza");
    click(s->save_button);
    EXPECT_EQ(count_rows("grey_rec_master"), 1);
    EXPECT_EQ(s->tno->text(), "2");
    for (QLineEdit* e : {s->mqty, s->lno, s->sperc, s->rate, s->txt_remark})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_TRUE(declared_field(s->qty)->number().is_zero()) << s->qty->text().toStdString();
    EXPECT_EQ(s->g->text(1, 3), "") << "no line of the last receipt in the grid";

    // The next receipt's line: 300 received, nothing taken off unasked.
    pick_line(s, "Anand Fabrics", "JC2", "Cotton Twill");
    retype(s->mqty, "300");
    retype(s->rate, "1");
    click(s->okk);
    EXPECT_EQ(first_text("SELECT CONCAT(net_qty, '/', shrinkage, '/', qty) FROM grey_rec_det WHERE tran_no = 2"),
              "300.00/0.00/300.0000");
}

// An item without a unit in its master, and none typed: the line is refused
// naming the unit box.
TEST_F(GoodsRcv, ALineWithoutAnyUnitIsRefused)
{
    db_exec("UPDATE fabric SET unit = '' WHERE name = 'Denim 12oz'");
    db_exec("UPDATE grey_po_det SET unit = '' WHERE item = 'Denim 12oz'");
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    pick_line(s, "Anand Fabrics", "JC1", "Denim 12oz");
    retype(s->txt_unit, "");
    dialogs.expect_message("Unit is Blank", "Please Enter Unit", Icon::Information);
    add(s, "100", "", "", "10");
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_rec_det"), 0);
    EXPECT_EQ(s.screen->focusWidget(), s->txt_unit);
}

// An empty source is told and the screen does not open half-filled.
TEST_F(GoodsRcv, LoadingStopsAtTheFirstEmptySource)
{
    struct Case {
        const char* menu;
        const char* emptied;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"mnugreyr", "supplier", "Supplier Not Defined", "Please Enter supplier Master"},
        {"mnudyerec", "print_type", "Process Not Defined", "Please Define Process"},
        {"mnuuaccrec", "`trim`", "Item Not Defined", "item not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        if (c.emptied != QString("supplier"))
            insert_supplier("Anand Fabrics");
        db_exec(QString("DELETE FROM ") + c.emptied);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        EXPECT_EQ(open(c.menu).screen, nullptr);
        dialogs.verify();
        EXPECT_EQ(find_screen("goods_rcv"), nullptr);
    }
}

TEST_F(GoodsRcv, CorrectionPanelRewritesRemarkRateAndBillWithTheAmount)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    pick_line(s, "Anand Fabrics", "JC1", "Cotton Twill");
    add(s, "100", "5", "95", "10", "first roll");
    choose(s->cmb_item, "Denim 12oz");
    add(s, "40", "", "", "30", "second");
    ASSERT_EQ(s->g->rowCount(), 5);
    const int first_id = s->g->id_at(1);
    const int second_id = s->g->id_at(2);

    // Entering a cell of a line copies its remark and rate; the bill box keeps what was typed.
    retype(s->txt_bill, "INV 55 dt 12/12");
    s->g->setCurrentCell(2, 3);
    EXPECT_EQ(s->new_remark->text(), "second");
    EXPECT_EQ(s->new_Rate->text(), "30");
    s->g->setCurrentCell(1, 3);
    EXPECT_EQ(s->new_remark->text(), "first roll");
    EXPECT_EQ(s->new_Rate->text(), "10");
    EXPECT_EQ(s->txt_bill->text(), "INV 55 dt 12/12");

    retype(s->new_remark, "short by 2 m");
    retype(s->new_Rate, "12");
    dialogs.expect_message("Confirm Updation", "Updated", Icon::Information);
    click(s->update_remark_button);
    EXPECT_EQ(first_text("SELECT CONCAT(remark, '|', rate, '|', color, '|', amt) FROM grey_rec_det WHERE id = ?",
                         {first_id}),
              "short by 2 m|12.0000|INV 55 dt 12/12|1083.0000");
    EXPECT_EQ(first_text("SELECT CONCAT(remark, '|', rate, '|', amt) FROM grey_rec_det WHERE id = ?", {second_id}),
              "second|30.0000|1200.0000");
    EXPECT_EQ(grid_row(s->g, 1, 9, 13),
              (QStringList{"12.00", "1083.00", "", "short by 2 m", "INV 55 dt 12/12"}));
    EXPECT_EQ(QApplication::focusWidget(), s->g);

    // An empty row names no line: nothing is asked or written.
    s->g->setCurrentCell(4, 3);
    retype(s->new_remark, "nowhere");
    click(s->update_remark_button);
    EXPECT_EQ(count_rows("grey_rec_det", "remark = 'nowhere'"), 0);
}

// A line corrected twice in a row is this workstation's own change; once
// another workstation changed the line, a correction is refused and stores
// nothing, until the line is shown again.
TEST_F(GoodsRcv, ACorrectionOverAnotherWorkstationsChangeIsRefused)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    pick_line(s, "Anand Fabrics", "JC1", "Cotton Twill");
    add(s, "100", "", "", "10", "first roll");
    const int id = s->g->id_at(1);
    const QString number = first_text("SELECT tran_no FROM grey_rec_det WHERE id = ?", {id});
    const QString stored = "SELECT CONCAT(remark, '|', rate) FROM grey_rec_det WHERE id = " + QString::number(id);
    s->g->setCurrentCell(1, 3);
    for (const QString remark : {"short", "short by 2 m"}) {
        retype(s->new_remark, remark);
        dialogs.expect_message("Confirm Updation", "Updated", Icon::Information);
        click(s->update_remark_button);
        dialogs.verify();
    }
    ASSERT_EQ(first_text(stored), "short by 2 m|10.0000");

    ASSERT_TRUE(run_on_other_workstation({"UPDATE grey_rec_det SET rate = 11 WHERE id = " + QString::number(id)}));
    retype(s->new_remark, "third look");
    dialogs.expect_message("Not Saved",
                           "The line (Cotton Twill) of Document No. " + number +
                               " was changed at another workstation after you opened it: open it again",
                           Icon::Information);
    click(s->update_remark_button);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), "short by 2 m|11.0000");

    // Shown again, it shows the other workstation's rate, and is corrected.
    s->g->setCurrentCell(2, 3);
    s->g->setCurrentCell(1, 3);
    EXPECT_EQ(s->new_Rate->text(), "11");
    retype(s->new_remark, "third look");
    dialogs.expect_message("Confirm Updation", "Updated", Icon::Information);
    click(s->update_remark_button);
    dialogs.verify();
    EXPECT_EQ(first_text(stored), "third look|11.0000");
}

// A correction typed for a line of one receipt, then another number typed
// over the receipt and not opened: the click on Update Remark leaves the
// number box, which opens the number typed, so the correction reaches no
// line, in every mode.
TEST_F(GoodsRcv, UpdateRemarkActsOnTheReceiptOfTheNumberTyped)
{
    struct Mode {
        const char* menu;
        const char* header;
        const char* lines;
    };
    const Mode modes[] = {
        {"mnugreyr", "grey_rec_master", "grey_rec_det"},   {"mnuuaccrec", "trim_rec_master", "trim_rec_det"},
        {"mnudyerec", "dye_rec_master", "dye_rec_det"},    {"mnuprinrec", "print_rec_master", "print_rec_det"},
        {"mnuaccinw", "trim_rec_master", "trim_rec_det"},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.menu);
        for (const char* table : {m.header, m.lines})
            db_exec(QString("DELETE FROM ") + table);
        db_insert(QString("INSERT INTO ") + m.header +
                      " (tran_no, tran_date, party, party_id) VALUES (7, '03/11/2026', 'Devi Dyers', ?)",
                  {devi});
        db_insert(QString("INSERT INTO ") + m.lines +
                  " (tran_no, sku, track_code, item, qty, rate, amt, remark) "
                  "VALUES (7, 'JC1', 'JC1', 'Cotton Twill', 5, 10, 50, 'as received')");
        const QString stored = QString("SELECT CONCAT(remark, '|', rate, '|', amt) FROM ") + m.lines;
        auto s = open(m.menu);
        ASSERT_NE(s.screen, nullptr);
        move_to(s->tno);
        retype(s->tno, "7");
        move_to(s->party_list);
        s->g->setCurrentCell(1, 3);
        ASSERT_EQ(s->new_remark->text(), "as received");
        retype(s->new_remark, "short by 2 m");
        retype(s->new_Rate, "12");

        move_to(s->tno);
        retype(s->tno, "9");
        QTest::mouseClick(s->update_remark_button, Qt::LeftButton);
        EXPECT_EQ(first_text(stored), "as received|10.0000|50.0000");
        // Receipt 9 is shown, new: no line, no supplier, the correction panel blank.
        EXPECT_EQ(s->tno->text(), "9");
        EXPECT_EQ(s->g->text(1, 3), "");
        EXPECT_EQ(s->party_list->currentText(), "");
        EXPECT_EQ(s->new_remark->text(), "");
        EXPECT_EQ(s->new_Rate->text(), "");
        dialogs.verify();
    }
}

TEST_F(GoodsRcv, DeleteAsksAndTheLastLineTakesTheHeaderWithIt)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    pick_line(s, "Anand Fabrics", "JC1", "Cotton Twill");
    add(s, "100", "", "", "10");
    add(s, "60", "", "", "10");
    ASSERT_EQ(count_rows("grey_rec_det"), 2);

    s->g->setCurrentCell(1, 2);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("grey_rec_det"), 2);

    // An empty row below the lines deletes nothing and asks nothing.
    s->g->setCurrentCell(4, 2);
    press_key(s->g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("grey_rec_det"), 2);

    // The last line is asked for with its receipt, and takes its header with it.
    const QString number = first_text("SELECT tran_no FROM grey_rec_master");
    for (const QString& question : {QString("Confirm Want to Delete this Entry"),
                                    "Document No. " + number + " has no line left: delete the document?"}) {
        s->g->setCurrentCell(1, 2);
        dialogs.answer_yes("Delete Confirmation", question);
        press_key(s->g, Qt::Key_Delete);
        dialogs.verify();
    }
    EXPECT_EQ(count_rows("grey_rec_det"), 0);
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
    EXPECT_EQ(s->g->text(0, 2), "job No");
    EXPECT_EQ(s->g->text(1, 1), "");
}

TEST_F(GoodsRcv, LeavingTheNumberBoxListsAStoredReceipt)
{
    db_insert("INSERT INTO grey_rec_master (tran_no, tran_date, party, party_id, user_time) "
              "VALUES (7, '03/11/2026', 'Bharat Trims', ?, '')",
              {bharat});
    for (const char* item : {"Cotton Twill", "Denim 12oz", "Cotton Twill", "Denim 12oz"})
        db_insert("INSERT INTO grey_rec_det (tran_no, sku, track_code, item, qty) VALUES (7, 'JC1', 'JC1', ?, 5)",
                  {item});
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s->tno->text(), "8");
    move_to(s->tno);
    retype(s->tno, "7");
    move_to(s->party_list);
    EXPECT_EQ(s->tdate->text(), "03/11/2026");
    EXPECT_EQ(s->party_list->current_text(), "Bharat Trims");
    EXPECT_EQ(s->g->rowCount(), 7);
    EXPECT_EQ(grid_row(s->g, 4, 0, 0), QStringList{"4"});
    EXPECT_EQ(QApplication::focusWidget(), s->g);

    // Its supplier's job cards are listed, none chosen, and the item master.
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"jc1 "}));
    EXPECT_EQ(s->cmb_style->currentText(), "");
    EXPECT_EQ(s->cmb_item->currentText(), "");

    // Adding to it updates its header in place.
    choose(s->cmb_item, "Denim 12oz");
    retype(s->qty, "3");
    click(s->okk);
    EXPECT_EQ(count_rows("grey_rec_master"), 1);
    EXPECT_EQ(count_rows("grey_rec_det", "tran_no = 7"), 5);

    // Switching away and back empties the grid and puts the focus in the number box.
    move_to(s->rate);
    switch_to(main_window());
    switch_to(s.screen);
    EXPECT_EQ(s->g->text(1, 3), "");
    EXPECT_EQ(QApplication::focusWidget(), s->tno);
}

// A stored receipt shows the process it was saved with, keeps it when the
// user comes back to the screen, and Save stores it unchanged; a new number
// starts with no process chosen.
TEST_F(GoodsRcv, AStoredReceiptKeepsItsProcess)
{
    db_insert("INSERT INTO print_rec_master (tran_no, tran_date, party_no, party, party_id, user_time) "
              "VALUES (3, '05/11/2026', '0', 'Devi Dyers', ?, 'Discharge')",
              {devi});
    db_insert("INSERT INTO print_rec_det (tran_no, sku, track_code, item, qty) VALUES (3, 'JC2', 'JC2', 'Denim 12oz', 5)");
    const QString stored = "SELECT CONCAT_WS('|', tran_date, party_no, party, party_id, user_time) FROM print_rec_master";
    const QString before = first_text(stored);
    auto s = open("mnuprinrec");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->cmb_order->currentIndex(), -1);
    ASSERT_EQ(s->cmb_order->current_text(), "");
    move_to(s->tno);
    retype(s->tno, "3");
    move_to(s->party_list);
    EXPECT_EQ(s->cmb_order->current_text(), "Discharge");
    switch_to(main_window());
    switch_to(s.screen);
    EXPECT_EQ(s->cmb_order->current_text(), "Discharge") << "coming back keeps the stored process";
    click(s->save_button);
    EXPECT_EQ(first_text(stored), before) << "Save stores the receipt as it was";
    EXPECT_EQ(count_rows("print_rec_master"), 1);

    move_to(s->tno);
    retype(s->tno, "9");
    move_to(s->party_list);
    EXPECT_EQ(s->cmb_order->current_text(), "") << "a new receipt starts with no process chosen";
    EXPECT_EQ(s->party_list->current_text(), "");
}

TEST_F(GoodsRcv, ModeIsCapturedAtOpeningAndAnotherCommandReloads)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s.screen->master_table(), "grey_rec_master");

    auto dye = open("mnudyerec");
    ASSERT_NE(dye.screen, nullptr);
    EXPECT_EQ(dye.screen->master_table(), "dye_rec_master");
    EXPECT_EQ(dye.screen->doc_mode(), "dye_in");
    EXPECT_EQ(dye.screen->windowTitle(), "Dyed Cloth Inward Module");
    EXPECT_EQ(entries(dye->cmb_order), (QStringList{"Reactive", "Pigment", "Discharge"}));
    EXPECT_EQ(dye->cmb_order->current_text(), "") << "the process is the user's choice";
    EXPECT_FALSE(dye->received_frame->isHidden());

    // A command of another screen runs under the open screen; it keeps writing its own tables.
    run_menu("mnugrey");
    ASSERT_NE(find_screen("grey_poform"), nullptr);
    focus_on(dye->party_list);
    pick_line(dye, "Devi Dyers", "JC1", "Cotton Twill");
    EXPECT_EQ(dye->lorder->text(), "200");
    // Without a process the line is refused naming the box.
    dialogs.expect_message("Invalid Type", "Type is blank", Icon::Information);
    add(dye, "10", "", "", "7");
    dialogs.verify();
    EXPECT_EQ(count_rows("dye_rec_det"), 0);
    EXPECT_EQ(QApplication::focusWidget(), dye->cmb_order);
    choose(dye->cmb_order, "Reactive");
    add(dye, "10", "", "", "7");
    EXPECT_EQ(count_rows("dye_rec_det"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(party_no, '/', user_time) FROM dye_rec_master"), "0/Reactive");
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
    EXPECT_EQ(count_rows("grey_rec_det"), 0);

    click(dye->print_button);
    EXPECT_TRUE(was_printed("dye_in"));
    EXPECT_FALSE(was_printed("pur_in"));

    // Printing: no process chosen; the one the user chooses stays chosen
    // when the user comes back to the screen.
    auto prn = open("mnuprinrec");
    ASSERT_NE(prn.screen, nullptr);
    EXPECT_EQ(prn.screen->windowTitle(), "Printed Cloth Inward Module");
    EXPECT_EQ(prn->cmb_order->current_text(), "");
    choose(prn->cmb_order, "Discharge");
    switch_to(main_window());
    switch_to(prn.screen);
    EXPECT_EQ(prn->cmb_order->current_text(), "Discharge");

    // The two accessories commands differ in the flag only, and still reload each other.
    auto acc = open("mnuuaccrec");
    ASSERT_NE(acc.screen, nullptr);
    EXPECT_FALSE(acc.screen->misc_inward());
    auto misc = open("mnuaccinw");
    ASSERT_NE(misc.screen, nullptr);
    EXPECT_TRUE(misc.screen->misc_inward());
}

TEST_F(GoodsRcv, EnterWalksTheHeaderThroughTheCalendarAndTheDropDowns)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    move_to(s->tno);
    press_key(s->tno, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->tdate);
    EXPECT_FALSE(s->tdate->calendar_open()) << "the focus alone opens no calendar";
    press_key(s->tdate, Qt::Key_F4);
    ASSERT_TRUE(s->tdate->calendar_open());
    s->tdate->calendar()->setSelectedDate(QDate(2026, 12, 3));
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(s->tdate->calendar_open());
    EXPECT_EQ(s->tdate->text(), "03/12/2026");
    press_key(s->tdate, Qt::Key_Return);

    // A list opens on F4, not by itself (the keys then go to its text); one
    // Enter on the open list takes the entry and moves on.
    EXPECT_EQ(QApplication::focusWidget(), s->party_list);
    EXPECT_FALSE(s->party_list->view()->isVisible()) << "the focus alone opens no list";
    press_key(s->party_list, Qt::Key_F4);
    ASSERT_TRUE(s->party_list->view()->isVisible());
    press_key(s->party_list->view(), Qt::Key_Down);
    press_key(s->party_list->view(), Qt::Key_Return);
    EXPECT_FALSE(s->party_list->view()->isVisible());
    EXPECT_EQ(s->party_list->current_text(), "Bharat Trims");
    EXPECT_EQ(entries(s->cmb_style), (QStringList{"jc1 "}));
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_style);
    EXPECT_FALSE(s->cmb_style->view()->isVisible());
    press_key(s->cmb_style, Qt::Key_F4);
    press_key(s->cmb_style->view(), Qt::Key_Return);
    EXPECT_EQ(entries(s->cmb_item), (QStringList{"Cotton Twill", "Denim 12oz", "Cotton Twill"}));
    EXPECT_EQ(QApplication::focusWidget(), s->cmb_item);
    EXPECT_FALSE(s->cmb_item->view()->isVisible());
    press_key(s->cmb_item, Qt::Key_F4);
    ASSERT_TRUE(s->cmb_item->view()->isVisible());
    s->cmb_item->view()->setCurrentIndex(s->cmb_item->model()->index(0, 0));
    press_key(s->cmb_item->view(), Qt::Key_Return);
    EXPECT_EQ(s->lorder->text(), "630");
    EXPECT_EQ(QApplication::focusWidget(), s->mqty);
    for (QWidget* next : std::initializer_list<QWidget*>{s->lno, s->qty, s->rate, s->txt_remark, s->okk}) {
        press_key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// A proposed number that another workstation saved under meanwhile is not
// opened when the number box is left: the receipt stays this user's, and its
// first Add moves on to the next free number.
TEST_F(GoodsRcv, AProposedNumberTakenMeanwhileStaysANewReceipt)
{
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    ASSERT_EQ(s->tno->text(), "1");
    ASSERT_TRUE(run_on_other_workstation(
        {"INSERT INTO grey_rec_master (tran_no, tran_date, party, party_id) VALUES (1, '01/12/2026', "
         "'Bharat Trims', " + QString::number(bharat) + ")",
         "INSERT INTO grey_rec_det (tran_no, track_code, item, qty) VALUES (1, 'JC1', 'Denim 12oz', 9)"}));

    move_to(s->tno);
    pick_line(s, "Anand Fabrics", "JC1", "Cotton Twill");
    EXPECT_EQ(s->party_list->current_text(), "Anand Fabrics");
    EXPECT_EQ(s->g->text(1, 3), "") << "the other workstation's receipt is not listed";

    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    add(s, "10", "", "", "5");
    dialogs.verify();
    EXPECT_EQ(s->tno->text(), "2");
    EXPECT_EQ(first_text("SELECT party FROM grey_rec_master WHERE tran_no = 1"), "Bharat Trims");
    EXPECT_EQ(count_rows("grey_rec_det", "tran_no = 1"), 1);
    EXPECT_EQ(first_text("SELECT party FROM grey_rec_master WHERE tran_no = 2"), "Anand Fabrics");
    EXPECT_EQ(count_rows("grey_rec_det", "tran_no = 2"), 1);
}

namespace {
struct GoodsRcvRaceWorker : GoodsRcv {
    void SetUp() override { ErpTest::SetUp(); }
};
} // namespace

// Each round every workstation adds the first line of a new receipt at the
// same moment as the others, a second line, then saves; the date and the rate
// carry the workstation and the round.
TEST_F(GoodsRcvRaceWorker, AddsReceiptsInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    auto s = open("mnugreyr");
    ASSERT_NE(s.screen, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        move_to(s->tdate);
        retype(s->tdate, race_date(round));
        pick_line(s, "Anand Fabrics", "JC1", "Cotton Twill");
        race_barrier_before_save();
        add(s, "10", "", "", tag);
        choose(s->cmb_item, "Denim 12oz");
        add(s, "20", "", "", tag);
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(GoodsRcv, RacingWorkstationsKeepTheirReceiptsApart)
{
    run_race("GoodsRcvRaceWorker.AddsReceiptsInRounds", 3, 8);
    expect_documents_apart("grey_rec_master", "grey_rec_det", RACE_DATE_TAG, "d.rate", 3 * 8, 2);
}
