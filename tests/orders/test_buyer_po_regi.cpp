// The buyer order register: the order lines of every buyer or of one, in the
// three sorts, with the empty-result message.

#include "order_fixture.h"
#include "orders/buyer_po_regi.h"
#include "orders/buyer_po_regi_store.h"
#include "shared_store/master_lists.h"

using namespace order_test;

namespace {

// Orders 3, 1 and 2 are listed. Order 3 has two lines, so four lines are listed in all. The rows
// numbered 0, the order without lines and the line without a header test what the register leaves
// out.
struct RegisterTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        zeta = insert_buyer("Zeta Retail");
        insert_buyer("Alpha Mumbai", alpha, "MUM");  // a despatch location: not offered
        insert_buyer("", 0);                          // a nameless row: not offered
        insert_order(3, "Alpha Stores", alpha, "A-3", "15/01/2018");
        insert_order(1, "Zeta Retail", zeta, "Z-1", "01/02/2018");
        insert_order(2, "Alpha Stores", alpha, "A-2", "01/02/2018");
        insert_order(0, "Alpha Stores", alpha, "A-0", "01/01/2018");  // numbered 0: never listed
        insert_order(9, "Alpha Stores", alpha, "A-9", "01/01/2018");  // no line: never listed
        // The sizes 4 and 6 make 10 pieces, and at 12.5 each the amount is 125.
        insert_order_line(3, "ST-3", "JC-B", {4, 6}, 12.5);
        insert_order_line(1, "ZT-1", "JC-C", {10}, 3);
        insert_order_line(2, "ST-2", "JC-A", {1, 1, 1}, 2.25);
        insert_order_line(3, "ST-3X", "JC-D", {2}, 5);
        insert_order_line(0, "ST-0", "JC-0", {1}, 1);
        insert_order_line(8, "ST-8", "JC-8", {1}, 1);  // no header: never listed
    }

    buyer_po_regi* open()
    {
        run_menu("mnuordreg");
        return screen_as<buyer_po_regi>("buyer_po_regi");
    }

    // Column `col` of the listed rows.
    QStringList column(buyer_po_regi* s, int col)
    {
        return screen_test::listed(control<Grid>(s, "g"), col);
    }

    int alpha = 0, zeta = 0;
};

} // namespace

TEST_F(RegisterTest, ListsEveryOrderLineWithItsHeader)
{
    buyer_po_regi* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Inventory Register");
    EXPECT_EQ(control<QLabel>(s, "Label1")->text(), "Buyer PO Register");
    // The screen gets its master and detail table names from its hand-over, not from text boxes.
    EXPECT_EQ(s->hand_over().master_table, "po_master");
    EXPECT_EQ(s->hand_over().detail_table, "po_det");
    EXPECT_EQ(s->findChild<QLineEdit*>("txt_master"), nullptr) << "the tables come with the screen's hand-over";
    // "< All> " is listed first, spelled as it stands, and the despatch location and the nameless
    // buyer are left out.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_party")), (QStringList{"< All> ", "Alpha Stores", "Zeta Retail"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "stk_sort")), (QStringList{"Entry No", "Date", "Job Card"}));
    EXPECT_EQ(control<ItemCombo>(s, "stk_sort")->currentText(), "Entry No");
    // The frame stays hidden until Command1 (Show) fills the grid.
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());

    click(control<QPushButton>(s, "Command1"));
    EXPECT_TRUE(control(s, "chg_frame")->isVisible());
    Grid* g = control<Grid>(s, "g");
    // The grid has one caption row, the four lines, and two blank rows after them.
    ASSERT_EQ(g->rowCount(), 1 + 4 + 2);
    EXPECT_EQ(grid_row(g, 0, 0, 14), (QStringList{"Sno", "Date", "Entry No", "Code", "Party Name", "", "Item", "Unit",
                                                  "Qty", "", "", "Rate", "Amt", "Job Card", ""}));
    // Zeta's order 1 comes first in Entry No order. Its 10 pieces at 3 show as 3.00 and 30.00.
    EXPECT_EQ(grid_row(g, 1, 0, 14), (QStringList{"1", "01/02/2018", "1", "", "Zeta Retail", "", "ZT-1", "Pc", "10",
                                                  "", "", "3.00", "30.00", "JC-C", ""}))
        << "money keeps two decimals";
    EXPECT_EQ(grid_row(g, 3, 0, 14), (QStringList{"3", "15/01/2018", "3", "", "Alpha Stores", "", "ST-3", "Pc", "10",
                                                  "", "", "12.50", "125.00", "JC-B", ""}));
    // Both lines of order 3 carry entry number 3.
    EXPECT_EQ(column(s, 2), (QStringList{"1", "2", "3", "3"}));
    EXPECT_EQ(grid_row(g, 5, 0, 14), QStringList(15, ""));
    EXPECT_EQ(grid_row(g, 6, 0, 14), QStringList(15, ""));
    // The Code column and the two columns after Qty are hidden with zero width.
    for (int c : {3, 9, 10})
        EXPECT_EQ(g->width_twips(c), 0) << c;
}

TEST_F(RegisterTest, SortsAndTheBuyerFilter)
{
    buyer_po_regi* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString party, sort;
        QStringList items;
    };
    const std::vector<Case> cases = {
        {"< All> ", "Entry No", {"ZT-1", "ST-2", "ST-3", "ST-3X"}},
        // 15/01/2018 before 01/02/2018; one date in number order
        {"< All> ", "Date", {"ST-3", "ST-3X", "ZT-1", "ST-2"}},
        {"< All> ", "Job Card", {"ST-2", "ST-3", "ZT-1", "ST-3X"}},
        {"Alpha Stores", "Entry No", {"ST-2", "ST-3", "ST-3X"}},
        {"Alpha Stores", "Job Card", {"ST-2", "ST-3", "ST-3X"}},
        {"Zeta Retail", "Date", {"ZT-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.party + " / " + c.sort).toStdString());
        choose(control<ItemCombo>(s, "cmb_party"), c.party);
        choose(control<ItemCombo>(s, "stk_sort"), c.sort);
        click(control<QPushButton>(s, "Command1"));
        EXPECT_EQ(column(s, 6), c.items);
        // There is always one caption row plus two blank rows, whatever the filter.
        EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1 + c.items.size() + 2);
    }

    // A typed party that is no entry filters nothing: it is refused, naming
    // the list, and the lines of the Show before go with it.
    focus_on(control<ItemCombo>(s, "cmb_party"));
    // setEditText types text that matches no entry, without choosing one.
    control<ItemCombo>(s, "cmb_party")->setEditText("Nobody");
    choose(control<ItemCombo>(s, "stk_sort"), "Entry No");
    dialogs.expect_message("Invalid Party", "Party is not in the list", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), control<ItemCombo>(s, "cmb_party"));
    EXPECT_EQ(column(s, 6), QStringList());
    // Only the caption row remains after the refusal.
    EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1);
    EXPECT_FALSE(control(s, "chg_frame")->isVisible());

    // The sort list takes only its entries: letters typed find one or none.
    focus_on(control<ItemCombo>(s, "stk_sort"));
    // An extra letter finds no entry, so the sort keeps "Entry No".
    type_text(control<ItemCombo>(s, "stk_sort"), "Entry Noo");
    EXPECT_EQ(control<ItemCombo>(s, "stk_sort")->currentText(), "Entry No");
    focus_on(control<ItemCombo>(s, "cmb_party"));
    // A typed party is matched after trimming it and ignoring case.
    control<ItemCombo>(s, "cmb_party")->setEditText(" zeta retail ");
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(column(s, 6), (QStringList{"ZT-1"}));
}

TEST_F(RegisterTest, NothingFoundIsTold)
{
    // This buyer is listed but has no orders, so Show finds nothing.
    const int empty = insert_buyer("Beta Kids");
    buyer_po_regi* s = open();
    ASSERT_NE(s, nullptr);
    choose(control<ItemCombo>(s, "cmb_party"), "Beta Kids");
    dialogs.expect_message("Material Issue", "No Record found", Icon::Information);
    click(control<QPushButton>(s, "Command1"));
    dialogs.verify();
    EXPECT_EQ(control<Grid>(s, "g")->rowCount(), 1);
    EXPECT_EQ(control<Grid>(s, "g")->text(0, 4), "Party Name");

    // An order entered elsewhere shows at the next Show.
    insert_order(5, "Beta Kids", empty, "B-5");
    insert_order_line(5, "BK-1", "JC-K", {2});
    // Each Show reads the database again, so the order inserted after opening appears.
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(column(s, 6), (QStringList{"BK-1"}));
}

// ---- the store, without the screen

TEST_F(RegisterTest, StoreListsMainBuyersAndTheirOrderLines)
{
    // Despatch locations and the nameless row are left out here as on the screen.
    const Rows buyers = main_buyers_by_name();
    QStringList names;
    for (const Row& r : buyers)
        names << r.text("name");
    EXPECT_EQ(names, (QStringList{"Alpha Stores", "Zeta Retail"}));

    struct Case {
        std::optional<int> party;
        QString sort;
        QStringList skus;
    };
    // std::nullopt lists every buyer. An empty sort text is also accepted; Zeta has one line, so
    // its order cannot differ.
    const std::vector<Case> cases = {
        {std::nullopt, "Entry No", {"ZT-1", "ST-2", "ST-3", "ST-3X"}},
        {std::nullopt, "Date", {"ST-3", "ST-3X", "ZT-1", "ST-2"}},
        {alpha, "Job Card", {"ST-2", "ST-3", "ST-3X"}},
        {zeta, "", {"ZT-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort.toStdString());
        // The store takes the master and detail table names as text, as the screen's hand-over
        // supplies them.
        const auto rows = buyer_order_lines("po_master", "po_det", c.party, c.sort);
        QStringList skus;
        for (int i = 0; i < rows->count(); ++i)
            skus << rows->row(i).text("sku");
        EXPECT_EQ(skus, c.skus);
    }
    const auto first = buyer_order_lines("po_master", "po_det", zeta, "Entry No");
    ASSERT_EQ(first->count(), 1);
    EXPECT_EQ(first->row(0).text("party"), "Zeta Retail");
    // The amount is 10 pieces at a rate of 3.
    EXPECT_EQ(first->row(0).decimal("amt"), Decimal(30));

    // A table name handed over that is none of the database's reaches no statement.
    EXPECT_THROW(buyer_order_lines("po_master; DROP TABLE po_det", "po_det", std::nullopt, "Entry No"), DbError);
}
