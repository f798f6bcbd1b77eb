// One fabric and one trim moved through every kind of document: the stock
// registers and the stock summary count the same movements and agree.

#include "stock_fixture.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/numbers.h"
#include "stock/Store_summary.h"
#include "stock/stock_register_fill.h"

#include <QPushButton>

using namespace stock_test;

namespace {

struct Move {
    QString stem;
    QString item;
    QString qty;
    double effect;  // what the move does to the item's stock
};

class StockAgreement : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_fabric("Cotton Twill", "Cotton");
        insert_trim("Woven Label");
        db_insert("INSERT INTO fabric_group (name) VALUES ('Cotton')");
        db_insert("INSERT INTO trim_group (name) VALUES ('Labels')");
        db_exec("UPDATE `trim` SET categ = 'Labels'");
    }

    Store_summary* open_summary()
    {
        run_menu("mnustockSumm");
        return screen_as<Store_summary>("Store_summary");
    }
};

} // namespace

TEST_F(StockAgreement, RegisterAndSummaryCountEveryMovementOfAFabricAndATrim)
{
    const std::vector<Move> moves = {
        {"grey_open", "Cotton Twill", "500", 500},  // opening stock
        {"grey_rec", "Cotton Twill", "200", 200},   // bought
        {"grey_iss", "Cotton Twill", "40", -40},    // fabric issue challan
        {"dye_po", "Cotton Twill", "120", -120},    // sent to the dyer
        {"dye_rec", "Cotton Twill", "118", 118},    // back from the dyer
        {"print_po", "Cotton Twill", "60", -60},    // sent to the printer
        {"print_rec", "Cotton Twill", "59", 59},    // back from the printer
        {"cut_iss", "Cotton Twill", "300", -300},   // to cutting
        {"emb_iss", "Cotton Twill", "25", -25},     // to embroidery
        {"grey_po", "Cotton Twill", "999", 0},      // an order moves nothing
        {"trim_rec", "Woven Label", "1000", 1000},  // bought
        {"trim_iss", "Woven Label", "150", -150},   // accessories issue challan
        {"cut_iss", "Woven Label", "400", -400},    // trims of the cutting issue
        {"emb_iss", "Woven Label", "100", -100},    // labels to the embroidery worker
        {"trim_po", "Woven Label", "999", 0},
    };
    int tran_no = 0;
    for (const Move& m : moves)
        insert_document(m.stem, ++tran_no, "10/04/2017", "PARTY", {{m.item, m.qty, "JC1"}});
    insert_lines("trim_open", 90, {{"Woven Label", "80"}});  // trims opening stock: lines alone

    struct Item {
        QString name;
        bool fabric;
        double balance;
    };
    double fabric_balance = 0, trim_balance = 80;
    for (const Move& m : moves)
        (m.item == "Cotton Twill" ? fabric_balance : trim_balance) += m.effect;
    ASSERT_EQ(fabric_balance, 332);
    ASSERT_EQ(trim_balance, 430);
    const Item items[] = {{"Cotton Twill", true, fabric_balance}, {"Woven Label", false, trim_balance}};

    Store_summary* s = open_summary();
    ASSERT_NE(s, nullptr);
    for (const Item& item : items) {
        SCOPED_TRACE(item.name.toStdString());
        if (item.fabric)
            fill_fabric_stock_table(item.name);
        else
            fill_trim_stock_table(item.name);
        const StockRegisterView reg = read_stock_register();
        EXPECT_EQ(reg.closing_balance, format_stock_quantity(item.balance));

        choose(s->Combo1, item.name);
        click(s->Command1);
        ASSERT_EQ(s->g->rowCount(), 1 + 1 + 1) << "the item and the totals row";
        EXPECT_EQ(s->g->text(1, 1), item.name);
        // OP, Pur. and Issue of the summary are the register's opening, inward and issue totals.
        EXPECT_EQ(s->g->text(1, 7), reg.opening_total);
        EXPECT_EQ(s->g->text(1, 8), reg.inward_total);
        EXPECT_EQ(s->g->text(1, 9), reg.issue_total);
        EXPECT_EQ(s->g->text(1, 15), reg.closing_balance);
    }
}
