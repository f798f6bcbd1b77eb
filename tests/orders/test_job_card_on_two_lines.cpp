// One job card ordered on two lines of different colours and rates, NAVY
// 100/200/200/100 at 250 and RED 50/100/100/50 at 275, followed through the
// screens that read the order: the despatch instructions, the fabric and trim
// orders, the cutting issue, the packing list and the invoice built from it.

#include "billing/billing_fixture.h"

#include "orders/po_dist.h"
#include "procurement/grey_poform.h"
#include "stores/material_issue.h"

#include <QLabel>
#include <QPushButton>

#include "core/kit/size_row.h"

using namespace billing_test;
using packing_test::button;
using packing_test::choose;
using packing_test::size_box;
using packing_test::entries;

namespace {

struct JobCardOnTwoLines : ErpTest {
    //   ZEN RETAIL with its despatch location North DC; style ST-1, job card
    //   JC1 ordered under PO-1 on the two lines; its bill of material: Twill
    //   1.5 MTR and Button 5 PCS per piece, carton weights 0.25 and 0.8.
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company("KK", "Kelmora Knits", 1);
        zen = packing_test::insert_buyer("ZEN RETAIL", "Head Office");
        north = packing_test::insert_buyer("ZEN RETAIL", "North DC", "DC-N", "Delhi North");
        // Sets North DC's type to ZEN RETAIL's id, which makes it one of that buyer's despatch
        // locations; it is the only one, so index 0 in despatch() is North DC.
        db_exec("UPDATE buyer SET type = ? WHERE id = ?", {zen, north});
        insert_record("sku", {{"name", "ST-1"}, {"track_code", "JC1"}, {"color", "NAVY"}, {"hsncode", "6109"},
                              {"gst_p", "5"}, {"detail", "polo"}});
        insert_record("po_master", {{"tran_no", 1}, {"party_no", "PO-1"}, {"party_date", "02/01/2027"},
                                    {"party", "ZEN RETAIL"}, {"party_id", zen}});
        // Both lines fall under order 1 (PO-1), so the job card's order is their sum:
        // 150/300/300/150, 900 pieces, of which 600 are NAVY and 300 RED.
        order_line("NAVY", {100, 200, 200, 100}, "250");
        order_line("RED", {50, 100, 100, 50}, "275");
        insert_record("fabric", {{"name", "Twill"}, {"unit", "MTR"}});
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Button', 'PCS')");
        insert_record("bomm", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"grey", "Twill"}, {"grey_id", 1},
                               {"grey_qty", "1.5"}, {"uom", "MTR"}});
        insert_record("bomm", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"`trim`", "Button"}, {"trim_qty", "5"},
                               {"uom", "PCS"}});
        // The bill of material carries RED, and both tests check that packing and reloading leave
        // that colour as it is.
        insert_record("bomm_sku", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"avg_wt", "0.25"},
                                   {"carton_wt_empty", "0.8"}, {"color", "RED"}});
        insert_record("supplier", {{"name", "Mill Fabrics"}, {"type", 1}});
        insert_record("supplier", {{"name", "Arun Cutting"}, {"type", 4}});
    }

    // Stores one po_det line of JC1 under order 1; tot_pc is the sum of the four sizes, e.g.
    // 100+200+200+100 = 600 for NAVY; the rate is kept as given.
    void order_line(const QString& colour, const QList<int>& sizes, const QString& rate)
    {
        const int pieces = sizes[0] + sizes[1] + sizes[2] + sizes[3];
        insert_record("po_det", {{"tran_no", 1}, {"sku", "ST-1"}, {"track_code", "JC1"}, {"color", colour},
                                 {"xs", sizes[0]}, {"s", sizes[1]}, {"m", sizes[2]}, {"l", sizes[3]},
                                 {"tot_pc", pieces}, {"rate", rate}, {"po_date", "02/01/2027"}});
    }

    // Reads the line edits named array_0 to array_(count-1); the default 9 covers the eight sizes
    // and the total box.
    QStringList boxes(QWidget* s, const QString& array, int count = 9)
    {
        QStringList texts;
        for (int k = 0; k < count; ++k)
            texts << control<QLineEdit>(s, array + "_" + QString::number(k))->text();
        return texts;
    }

    // Types a despatch line for North DC under PO-1 and presses Add.
    void despatch(po_dist* s, const QList<QString>& sizes)
    {
        control<ItemCombo>(s, "Combo1")->setCurrentIndex(0);
        // sizes.value(k) gives an empty string past the end of the list, so any size not given is
        // cleared rather than keeping the previous line's text.
        for (int k = 0; k < 8; ++k)
            retype(control<QLineEdit>(s, "s1_" + QString::number(k)), sizes.value(k));
        choose(control<ItemCombo>(s, "txt_pono"), "PO-1");
        click(s->add_button);
    }

    // A carton range of the packing list in the colour chosen.
    void pack(packing2* s, const QString& colour, const QString& first, const QString& last)
    {
        choose(list(s, "cmb_color"), colour);
        // Every carton holds 10+20+20+10 = 60 pieces, so cartons 1 to 10 make 600 NAVY and cartons
        // 11 to 15 make 300 RED.
        const QList<std::pair<QLineEdit*, QString>> typed = {
            {control<QLineEdit>(s, "txt_cn1"), first},
            {control<QLineEdit>(s, "txt_cn2"), last},
            {box(s, "txt_Carton_size"), "60X40X40"},
            {size_box(s, 0), "10"},
            {size_box(s, 1), "20"},
            {size_box(s, 2), "20"},
            {size_box(s, 3), "10"}};
        for (const auto& [box, text] : typed) {
            focus_on(box);
            retype(box, text);
        }
        click(control<QPushButton>(s, "okk"));
    }

    int zen = 0, north = 0;
};

} // namespace

// Despatched over both lines, packed in both colours, invoiced at each
// colour's own rate.
TEST_F(JobCardOnTwoLines, IsDespatchedPackedAndInvoicedInFull)
{
    run_menu("mnudespinsp");
    auto* d = screen_as<po_dist>("po_dist");
    ASSERT_NE(d, nullptr);
    choose(control<ItemCombo>(d, "cmb_Style"), "JC1");
    click(d->show_button);
    // Each size is summed over both lines (XS 100+50 = 150) for a total of 900; the four larger
    // sizes are not ordered.
    EXPECT_EQ(boxes(d, "ord"), (QStringList{"150", "300", "300", "150", "0", "0", "0", "0", "900"}));

    // The message is expected before the click because Add raises it; XS 151 is one above the 150
    // ordered.
    dialogs.expect_message("Balance Limit Crossed",
                           "Size XS of Job Card JC1 Colors NAVY, RED in Order PO-1: 150 ordered, 0 despatched, "
                           "150 left. 151 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    despatch(d, {"151", "300", "300", "150"});
    dialogs.verify();
    // One size over its balance refuses the whole line, including the sizes that were within it.
    EXPECT_EQ(count_rows("po_distribution"), 0) << "901 pieces are refused";

    // Exactly the balance passes.
    despatch(d, {"150", "300", "300", "150"});
    EXPECT_EQ(first_text("SELECT tot_pc FROM po_distribution"), "900.0000") << "all 900 are distributable";
    // This leaves nothing in any size.
    EXPECT_EQ(boxes(d, "b1"), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    dialogs.expect_message("Balance Limit Crossed",
                           "Size L of Job Card JC1 Colors NAVY, RED in Order PO-1: 150 ordered, 150 despatched, "
                           "0 left. 1 cannot be despatched. Nothing is saved.",
                           Icon::Information);
    // A single L piece is now over the balance, with every other size empty.
    despatch(d, {"", "", "", "1"});
    dialogs.verify();
    EXPECT_EQ(count_rows("po_distribution"), 1);
    click(d->exit_button);

    // The packing list offers both colours of the order and keeps each range's.
    run_menu("mnupack2");
    auto* p = screen_as<packing2>("packing2");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    choose(list(p, "cmb_job"), "JC1");
    focus_on(control<QComboBox>(p, "Combo1"));
    // The colours come from the two order lines, not from the sku (NAVY) or the bill of material
    // (RED).
    EXPECT_EQ(entries(list(p, "cmb_color")), (QStringList{"NAVY", "RED"}));
    EXPECT_TRUE(list(p, "cmb_color")->isEnabled());
    choose(control<QComboBox>(p, "Combo1"), "ZEN RETAIL ( North DC ) ");
    choose(list(p, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
    focus_on(list(p, "cmb_border"));
    choose(list(p, "cmb_border"), "PO-1");
    focus_on(box(p, "inv_no"));
    retype(box(p, "inv_no"), "41");
    click(control<QPushButton>(p, "Command6"));
    pack(p, "NAVY", "1", "10");   // 600 NAVY pieces
    pack(p, "RED", "11", "15");   // 300 RED pieces
    // tot_pc times total_cartoon gives each range's pieces, in the order the ranges were packed.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(color, ' ', tot_pc * total_cartoon) ORDER BY id) "
                         "FROM pack_det"),
              "NAVY 600,RED 300");
    EXPECT_EQ(first_text("SELECT color FROM bomm_sku"), "RED") << "the bill of material's colour is its own";
    click(control<QPushButton>(p, "Command2"));
    // Pending deferred deletions are run so the closed screen is gone before the menu opens the
    // packing list again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Loaded again, the list shows the colour of its last line among the order's.
    run_menu("mnupack2");
    p = screen_as<packing2>("packing2");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    focus_on(box(p, "tno"));
    // The packing list is loaded again by its tran_no as stored in pack_master.
    retype(box(p, "tno"), first_text("SELECT tran_no FROM pack_master"));
    focus_on(box(p, "inv_no"));
    EXPECT_EQ(entries(list(p, "cmb_color")), (QStringList{"NAVY", "RED"}));
    // RED was the colour of the last range packed.
    EXPECT_EQ(list(p, "cmb_color")->currentText(), "RED");
    EXPECT_EQ(first_text("SELECT color FROM bomm_sku"), "RED") << "and reloading keeps it";
    click(control<QPushButton>(p, "Command2"));

    // The invoice prices each colour from its own order line.
    run_menu("mnuinv");
    auto* inv = screen_as<invoice>("invoice");
    ASSERT_NE(inv, nullptr);
    // 41 is the invoice number typed on the packing list, given as the answer to the import
    // prompt.
    dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "41");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(control<QPushButton>(inv, "Command3"));
    dialogs.verify();
    // One invoice line is written per colour and size, each priced at its own colour's order rate.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(color, ' ', size, ' ', tot_pc, ' ', rate) ORDER BY id) "
                         "FROM inv_det WHERE tran_no = 41"),
              "NAVY XS 100.0000 250.0000,NAVY S 200.0000 250.0000,NAVY M 200.0000 250.0000,"
              "NAVY L 100.0000 250.0000,RED XS 50.0000 275.0000,RED S 100.0000 275.0000,"
              "RED M 100.0000 275.0000,RED L 50.0000 275.0000");
    // 600 × 250 = 150000 plus 300 × 275 = 82500 gives 232500.
    EXPECT_EQ(first_text("SELECT SUM(amt) FROM inv_det WHERE tran_no = 41"), "232500.0000");
}

// What the bill of material asks for, and the cutting issue's need, count
// the pieces of both lines.
TEST_F(JobCardOnTwoLines, MaterialIsOrderedAndIssuedForAllItsPieces)
{
    struct Case {
        const char* menu;
        const char* item;
        const char* need;
    };
    // Both menus open the same grey_poform screen; the quantity needed is the bill's per-piece
    // quantity times 900.
    for (const Case& c : {Case{"mnugrey", "Twill", "1350"}, Case{"mnuacc", "Button", "4500"}}) {
        SCOPED_TRACE(c.menu);
        // The screens are closed so that each menu builds a new screen.
        close_all_screens();
        run_menu(c.menu);
        auto* s = screen_as<grey_poform>("grey_poform");
        ASSERT_NE(s, nullptr);
        choose(control<ItemCombo>(s, "cmb_style"), "JC1");
        focus_on(control<ItemCombo>(s, "cmb_item"));
        // The total counts both lines before an item is chosen, and is checked again after the
        // choice to show that it does not change.
        EXPECT_EQ(s->order_total->text(), "Total Order 900");
        choose(control<ItemCombo>(s, "cmb_item"), c.item);
        EXPECT_EQ(control<QLineEdit>(s, "qty")->text(), c.need) << "1.5 x 900 and 5 x 900";
        EXPECT_EQ(s->order_total->text(), "Total Order 900");
    }
    close_all_screens();

    run_menu("mnucutiss");
    auto* s = screen_as<material_issue>("cut_iss");
    ASSERT_NE(s, nullptr);
    auto* job_cards = control<ItemCombo>(s, "cmb_style");
    // The job card is ordered on two lines but is listed once.
    EXPECT_EQ(entries(job_cards), QStringList{"JC1"}) << "one entry for the job card";
    choose(job_cards, "JC1");
    choose(control<ItemCombo>(s, "cmb_item"), "Twill");
    // The need is 1.5 × 900 = 1350; odet shows how it was worked out.
    EXPECT_EQ(control<QLabel>(s, "lorder")->text(), "1350");
    EXPECT_EQ(control<QLabel>(s, "odet")->text(), "1.5 X 900");
    // The balance equals the need because nothing has been issued against the job card.
    EXPECT_EQ(control<QLabel>(s, "l_bal")->text(), "1350");
}
