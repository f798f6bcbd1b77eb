// Quantities and rates that cannot be meant, on the stock entry screens
// (goods receipt, opening stock, goods issue): each row is typed as a user
// types it and Add pressed; a refused row names its box and stores nothing,
// a quantity that is no number is refused naming its box, a blank one gets
// "Please Enter Qty".

#include "stores/goods_iss.h"
#include "stores/stock_entry.h"
#include "stores_fixture.h"

#include "core/kit/date_box.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace stores_test;

namespace {

struct EntryScreen {
    const char* what;
    const char* header_table;
    const char* line_table;
    const char* quantity_box;  // the box the user types the quantity into
    const char* quantity_caption = "Qty";  // its caption in a refusal
};

struct Case {
    const char* what;
    const char* quantity;
    const char* rate;
    const char* title;     // empty: the line is stored
    const char* text;
    const char* box;       // the box the refusal names (it gets the focus)
    const char* stored;    // the stored quantity of a line that is stored
};

// Rows every stock entry screen shares.
const Case COMMON[] = {
    {"negative rate", "10", "-2", "Invalid Rate", "Rate cannot be negative", "rate", nullptr},
    // {qty}: the quantity box of the screen, and its caption
    {"quantity with an exponent", "1e5", "2", "Invalid {qty}", "{qty} is not a number", "{qty}", nullptr},
    {"quantity with letters after it", "12abc", "2", "Invalid {qty}", "{qty} is not a number", "{qty}", nullptr},
    {"quantity with a decimal comma", "1,5", "2", "Invalid {qty}", "{qty} is not a number", "{qty}", nullptr},
    {"rate that is no number", "10", "1.000,5", "Invalid Rate", "Rate is not a number", "rate", nullptr},
    {"no quantity", "", "2", "Qty is Blank", "Please Enter Qty", nullptr, nullptr},
    {"quantity with digit grouping", "1,000", "2", "", "", nullptr, "1000.0000"},
};

} // namespace

class RefusedEntries : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        anand = insert_supplier("Anand Fabrics", 1);
        insert_item("fabric", "Cotton Twill", "MTR", "58");
        insert_style("ST-100", "JC1", "Polo T-shirt");
        insert_order("grey_po", 1, anand, "Anand Fabrics");
        insert_order_line("grey_po", 1, "JC1", "Cotton Twill", "MTR", "630");
    }

    // Opens the screen and chooses its party, job card and item.
    StockControls<StockEntry> open(const QString& what)
    {
        StockEntry* opened = nullptr;
        if (what == "goods receipt") {
            run_menu("mnugreyr");
            opened = screen_as<StockEntry>("goods_rcv");
        } else if (what == "opening stock") {
            run_menu("mnufabopen");
            opened = screen_as<StockEntry>("Opening_stock");
        } else {
            main_window();
            open_goods_issue_challan();
            opened = screen_as<StockEntry>("goods_iss");
        }
        if (!opened)
            return {};
        const StockControls<StockEntry> s(opened);
        choose(s->party_list, "Anand Fabrics");
        if (!s->cmb_style->isHidden())
            choose(s->cmb_style, "JC1");
        choose(s->cmb_item, "Cotton Twill");
        return s;
    }

    // Types the row, presses Add and checks the answer and what was stored.
    void check(const StockControls<StockEntry>& s, const EntryScreen& screen, const Case& c, const std::function<void()>& type_more = {})
    {
        SCOPED_TRACE(std::string(screen.what) + ": " + c.what);
        const int headers = count_rows(screen.header_table);
        const int lines = count_rows(screen.line_table);
        retype(control<QLineEdit>(s.screen, screen.quantity_box), c.quantity);
        if (type_more)
            type_more();
        retype(s->rate, c.rate);
        const auto own = [&](const char* text) { return QString(text).replace("{qty}", screen.quantity_caption); };
        if (*c.title)
            dialogs.expect_message(own(c.title), own(c.text), Icon::Information);
        click(s->okk);
        dialogs.verify();
        if (*c.title) {
            EXPECT_EQ(count_rows(screen.line_table), lines) << "no line stored";
            if (c.box) {
                EXPECT_EQ(count_rows(screen.header_table), headers) << "nothing stored";
                EXPECT_EQ(QApplication::focusWidget(),
                          control<QLineEdit>(s.screen, QString(c.box).replace("{qty}", screen.quantity_box)));
            }
        } else {
            ASSERT_EQ(count_rows(screen.line_table), lines + 1);
            EXPECT_EQ(first_text("SELECT qty FROM " + table_name(screen.line_table) + " ORDER BY id DESC LIMIT 1"),
                      QString(c.stored));
        }
    }

    int anand = 0;
};

TEST_F(RefusedEntries, OpeningStockAndGoodsIssueRefuseANegativeRateAndKeepANegativeQuantity)
{
    const EntryScreen screens[] = {
        {"opening stock", "grey_open_master", "grey_open_det", "qty"},
        {"goods issue", "grey_iss_master", "grey_iss_det", "qty"},
    };
    for (const EntryScreen& screen : screens) {
        auto s = open(screen.what);
        ASSERT_NE(s.screen, nullptr) << screen.what;
        for (const Case& c : COMMON)
            check(s, screen, c);
        // A negative quantity has a meaning here (an opening correction,
        // material coming back) and is stored.
        check(s, screen, {"negative quantity", "-5", "2", "", "", nullptr, "-5.0000"});
        check(s, screen, {"quantity of five decimals", "0.00001", "2", "Invalid Qty", "Qty takes at most 4 decimals",
                          "qty", nullptr});
    }
}

TEST_F(RefusedEntries, GoodsReceiptRefusesNegativeQuantitiesRatesAndPercentagesOutsideTheirRange)
{
    const EntryScreen screen = {"goods receipt", "grey_rec_master", "grey_rec_det", "mqty", "Qty Received"};
    auto s = open(screen.what);
    ASSERT_NE(s.screen, nullptr);
    auto* shrinkage = control<QLineEdit>(s.screen, "sperc");
    auto* lshort = control<QLineEdit>(s.screen, "lno");
    const auto percentages = [&](const QString& shrink, const QString& l_short) {
        return [=] {
            retype(shrinkage, shrink);
            retype(lshort, l_short);
        };
    };

    for (const Case& c : COMMON)
        check(s, screen, c, percentages("0", "0"));

    struct ReceiptCase {
        Case c;
        const char* shrinkage;
        const char* lshort;
        const char* net;  // typed over the net quantity, or nullptr
    };
    const ReceiptCase cases[] = {
        {{"negative quantity received", "-20", "2", "Invalid Qty Received", "Qty Received cannot be negative", "mqty",
          nullptr}, "0", "0", nullptr},
        {{"shrinkage above 100", "100", "2", "Invalid Shrinkage %", "Shrinkage % must be between 0 and 100", "sperc",
          nullptr}, "150", "0", nullptr},
        {{"negative shrinkage", "100", "2", "Invalid Shrinkage %", "Shrinkage % must be between 0 and 100", "sperc",
          nullptr}, "-5", "0", nullptr},
        {{"L-short above 100", "100", "2", "Invalid L-short", "L-short must be between 0 and 100", "lno", nullptr},
         "0", "120", nullptr},
        {{"negative L-short", "100", "2", "Invalid L-short", "L-short must be between 0 and 100", "lno", nullptr},
         "0", "-1", nullptr},
        {{"negative net quantity typed", "100", "2", "Invalid Net Qty", "Net Qty cannot be negative", "qty", nullptr},
         "0", "0", "-3"},
        {{"shrinkage and L-short within range", "100", "2", "", "", nullptr, "90.2500"}, "5", "95", nullptr},
        // What the columns cannot hold: the quantity received and the
        // percentages keep two decimals, the rate four.
        {{"quantity received with three decimals", "1000.125", "2", "Invalid Qty Received",
          "Qty Received takes at most 2 decimals", "mqty", nullptr}, "0", "0", nullptr},
        {{"shrinkage with three decimals", "100", "2", "Invalid Shrinkage %", "Shrinkage % takes at most 2 decimals",
          "sperc", nullptr}, "12.345", "0", nullptr},
        {{"L-short with three decimals", "100", "2", "Invalid L-short", "L-short takes at most 2 decimals", "lno",
          nullptr}, "0", "12.345", nullptr},
        {{"rate of five decimals", "100", "0.00001", "Invalid Rate", "Rate takes at most 4 decimals", "rate", nullptr},
         "0", "0", nullptr},
        {{"rate beyond its column", "100", "99999999999999999999", "Invalid Rate",
          "Rate cannot be more than 99999999999999.9999", "rate", nullptr}, "0", "0", nullptr},
        // 1000.13 less 2.35 %: 976.626945, shown and stored with four decimals
        {{"net worked out from two decimals", "1000.13", "2", "", "", nullptr, "976.6269"}, "2.35", "0", nullptr},
    };
    for (const ReceiptCase& r : cases)
        check(s, screen, r.c, [&] {
            percentages(r.shrinkage, r.lshort)();
            if (r.net)
                retype(control<QLineEdit>(s.screen, "qty"), r.net);
        });
}

// The amount shown is the quantity times the rate as the line stores them,
// and the line stores that amount.
TEST_F(RefusedEntries, TheAmountShownIsTheAmountStored)
{
    const EntryScreen screens[] = {
        {"opening stock", "grey_open_master", "grey_open_det", "qty"},
        {"goods issue", "grey_iss_master", "grey_iss_det", "qty"},
        {"goods receipt", "grey_rec_master", "grey_rec_det", "mqty", "Qty Received"},
    };
    for (const EntryScreen& screen : screens) {
        SCOPED_TRACE(screen.what);
        auto s = open(screen.what);
        ASSERT_NE(s.screen, nullptr);
        // 2.55 x 3.3333 = 8.499915: rounded once to the paisa
        retype(control<QLineEdit>(s.screen, screen.quantity_box), "2.55");
        retype(s->rate, "3.3333");
        EXPECT_EQ(s->txt_amt->text(), "8.5");
        click(s->okk);
        const QString line = "SELECT amt FROM " + table_name(screen.line_table) + " ORDER BY id DESC LIMIT 1";
        EXPECT_EQ(first_text(line), "8.5000");
    }
}
