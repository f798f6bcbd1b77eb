// One fabric and one trim moved through every kind of document: the stock
// registers and the stock summary count the same movements and agree.

#include "stock_fixture.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/numbers.h"
#include "stock/Store_summary.h"
#include "stock/stock_register_store.h"

#include <QPushButton>

using namespace stock_test;

namespace {

struct Move {
    QString stem;
    QString item;
    QString qty;
    int effect;  // what the move does to the item's stock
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
        Decimal balance;
    };
    Decimal fabric_balance = 0, trim_balance = 80;
    for (const Move& m : moves)
        (m.item == "Cotton Twill" ? fabric_balance : trim_balance) += m.effect;
    ASSERT_EQ(fabric_balance.text(), "332");
    ASSERT_EQ(trim_balance.text(), "430");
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
        EXPECT_EQ(format_stock_quantity(reg.closing_balance), format_stock_quantity(item.balance));

        choose(control<ItemCombo>(s, "Combo1"), item.name);
        click(control<QPushButton>(s, "Command1"));
        ASSERT_EQ(control<Grid>(s, "g")->rowCount(), 1 + 1 + 1) << "the item and the totals row";
        EXPECT_EQ(control<Grid>(s, "g")->text(1, 1), item.name);
        // OP, Pur. and Issue of the summary are the register's opening, inward and issue totals.
        EXPECT_EQ(control<Grid>(s, "g")->text(1, 7), format_stock_quantity(reg.opening_total));
        EXPECT_EQ(control<Grid>(s, "g")->text(1, 8), format_stock_quantity(reg.inward_total));
        EXPECT_EQ(control<Grid>(s, "g")->text(1, 9), format_stock_quantity(reg.issue_total));
        EXPECT_EQ(control<Grid>(s, "g")->text(1, 15), format_stock_quantity(reg.closing_balance));
    }
}

namespace {

// What moved, as a person counts it: the quantity of each document kind that
// goes in or out of the store, straight from the documents.
Decimal sum_of(const QString& sql, const QString& item)
{
    return Decimal::from_stored(db_value(sql, {item}).toString());
}

Decimal plain_sql_balance(const QString& item)
{
    const QString in =
        "SELECT COALESCE(SUM(b.qty), 0) FROM %1_det b JOIN %1_master a ON a.tran_no = b.tran_no "
        "WHERE UPPER(TRIM(b.item)) = UPPER(?)";
    Decimal balance =
        sum_of("SELECT COALESCE(SUM(qty), 0) FROM trim_open_det WHERE UPPER(TRIM(item)) = UPPER(?)", item);
    for (const char* stem : {"grey_open", "grey_rec", "dye_rec", "print_rec", "trim_rec"})
        balance += sum_of(QString(in).arg(stem), item);
    for (const char* stem : {"cut_iss", "emb_iss"})
        balance -= sum_of(QString(in).arg(stem), item);
    QString sent = in;
    sent.replace("SUM(b.qty)", "SUM(b.tot_qty)");
    for (const char* stem : {"grey_iss", "dye_po", "print_po", "trim_iss"})
        balance -= sum_of(sent.arg(stem), item);
    return balance;
}

// A figure the register shows, as the user reads it ("0.5000" is a half).
Decimal cell_figure(const Grid* g, int row, int col)
{
    return Decimal::from_text(g->text(row, col)).value_or(Decimal());
}

} // namespace

TEST_F(StockAgreement, RegisterTotalsSummaryAndDocumentsAgreeOnWhatWasSentAndReturned)
{
    struct Case {
        QString stem;
        QString item;
        QString qty;
        QString other_qty;  // tot_qty of an order or challan line, net_qty of a receipt line
        QString track_code;
    };
    const std::vector<Case> cases = {
        {"grey_open", "Cotton Twill", "447", "", "JC1"},
        {"grey_rec", "Cotton Twill", "180.5", "200", "JC1"},    // accepted 180.5 of 200 received
        {"cut_iss", "Cotton Twill", "2.1875", "", "JC1"},       // a four-decimal issue, twice
        {"cut_iss", "Cotton Twill", "2.1875", "", "JC1"},
        {"cut_iss", "Cotton Twill", "-50", "", "JC1"},          // material coming back from cutting
        {"dye_po", "Cotton Twill", "225", "100", "JC1"},        // planned 225, 100 sent to the dyer
        {"grey_iss", "Cotton Twill", "0", "30", "BULK"},        // a BULK challan: no plan, 30 sent
        {"trim_rec", "Woven Label", "1000", "1010", "JC1"},
        {"trim_iss", "Woven Label", "2.1875", "", "JC1"},
        {"trim_iss", "Woven Label", "2.1875", "", "JC1"},
        {"trim_iss", "Woven Label", "0", "150", "BULK"},
        {"cut_iss", "Woven Label", "-20", "", "JC1"},
    };
    int tran_no = 0;
    for (const Case& c : cases)
        insert_document(c.stem, ++tran_no, "10/04/2017", "PARTY", {{c.item, c.qty, c.track_code, "", c.other_qty}});
    insert_lines("trim_open", 90, {{"Woven Label", "80"}});

    struct Expected {
        QString item;
        QString menu;
        QString screen;
        QString balance;
        QString closing;  // as the register and the summary show it
        QString issue_total;
    };
    const Expected items[] = {
        // 447 + 180.5 - 2.1875 - 2.1875 + 50 - 100 - 30
        {"Cotton Twill", "mnustockregi", "stock_register_fabric", "543.125", "543.1250", "84.3750"},
        // 80 + 1000 - 2.1875 - 2.1875 - 150 + 20
        {"Woven Label", "mnustcoktrims", "stock_register_trim", "945.625", "945.6250", "134.3750"},
    };
    Store_summary* summary = open_summary();
    ASSERT_NE(summary, nullptr);
    for (const Expected& e : items) {
        SCOPED_TRACE(e.item.toStdString());
        EXPECT_EQ(plain_sql_balance(e.item).text(), e.balance);

        run_menu(e.menu);
        Screen* reg = screen_as<Screen>(e.screen);
        ASSERT_NE(reg, nullptr);
        auto* box = reg->findChild<QComboBox*>("Combo1");
        type_into(box, e.item);
        click(reg->findChild<QPushButton*>("Command1"));
        const Grid* g = reg->findChild<Grid*>("g");
        ASSERT_NE(g, nullptr);
        const int totals = g->rowCount() - 1;
        EXPECT_EQ(g->text(totals, 6), e.closing) << "the register's closing";
        EXPECT_EQ(g->text(totals, 5), e.issue_total);
        EXPECT_EQ((cell_figure(g, totals, 3) + cell_figure(g, totals, 4) - cell_figure(g, totals, 5)).text(),
                  cell_figure(g, totals, 6).text())
            << "the totals row adds up";
        EXPECT_EQ(g->text(totals - 1, 6), e.closing) << "the last movement's balance is the closing";
        // The negative cutting issue is listed as a negative issue.
        QStringList issues;
        for (int r = 1; r < totals; ++r)
            issues << g->text(r, 5);
        EXPECT_TRUE(issues.contains(e.item == "Cotton Twill" ? "-50.0000" : "-20.0000")) << issues.join(',').toStdString();
        click(reg->findChild<QPushButton*>("Command3"));

        choose(control<ItemCombo>(summary, "Combo1"), e.item);
        click(control<QPushButton>(summary, "Command1"));
        ASSERT_EQ(control<Grid>(summary, "g")->rowCount(), 3) << "the item and the totals row";
        EXPECT_EQ(control<Grid>(summary, "g")->text(1, 15), e.closing) << "the summary's balance";
        EXPECT_EQ(control<Grid>(summary, "g")->text(1, 9), e.issue_total) << "the summary's issue is the register's";
    }
}
