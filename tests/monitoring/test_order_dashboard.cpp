// The order dashboard through its menu command: the filter lists and their
// refreshes, a View's rows, totals and colours, the filters, the empty View,
// the export, Exit, and the cost of a View in statements.

#include "core/print/excel.h"
#include "dashboard_fixture.h"
#include "monitoring/order_status_store.h"
#include "orders/order_fixture.h"
#include "support/workbooks.h"
#include "support/screen_reader.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLocale>

using namespace dashboard_test;
using order_test::choose;
using order_test::entries;

namespace {

const QColor RED(255, 0, 0);
const QColor WHITE(255, 255, 255);

struct DashboardTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        zeta = insert_buyer("Zeta Retail");
        insert_buyer("Alpha Mumbai", alpha);  // a despatch location: not offered
        insert_buyer("", 0);                  // a nameless row: not offered
        groups = document_groups();

        insert_order(1, "Alpha Stores", alpha, "PO-11", "15/06/2026");
        insert_order(2, " alpha STORES ", alpha, "PO-12", "03/07/2026");
        insert_order(3, "Alpha Stores", alpha, "PO-13", "");
        insert_order(4, "Alpha Stores", alpha, "PO-14", "31/02/2026");  // no calendar date
        insert_order(5, "Zeta Retail", zeta, "PO-51", "10/06/2026");

        insert_line(1, "ST-1", "JC-B", {1, 2, 3, 4, 5, 6, 7, 8}, "Red", 10, 100);
        insert_line(1, "ST-3", "JC-C", {10, 20}, "Blue");
        insert_line(1, "ST-9", "", {4});  // no job card: never listed
        insert_line(2, "ST-1", "JC-A", {5});
        insert_line(2, "ST-3", "JC-C", {1});
        insert_line(3, "ST-2", "JC-D", {2.5});
        insert_line(4, "ST-2", "JC-E", {1});
        insert_line(5, "ZT-1", "JC-Z", {7});

        insert_bom_line("ST-3", "JC-C");
        insert_document(groups["FIT"], "JC-C", "Approved");
        insert_document(groups["INS"], "JC-B", "Send");
        insert_item_line("grey_open_det", "JC-C");
        insert_item_line("grey_po_det", "JC-C");
        insert_item_line("dye_rec_det", "JC-B");
        insert_pieces("cutting", "JC-B", 40);   // cut, but no cutting issue
        insert_pieces("cutting", "JC-C", 30);
        insert_item_line("cut_iss_det", "JC-C");
        insert_pieces("packing", "JC-C", 30);
        insert_pieces("inv_det", "JC-C", 30);
    }

    order_dashboard* open()
    {
        run_menu("mnuordermon");
        return screen_as<order_dashboard>("order_dashboard");
    }

    // Types a buyer and leaves the box, then leaves the PO box: both lists refilled.
    void take_buyer(order_dashboard* s, const QString& buyer)
    {
        focus_on(control<ItemCombo>(s, "cmb_buyer"));
        retype(control<ItemCombo>(s, "cmb_buyer")->lineEdit(), buyer);
        focus_on(control<ItemCombo>(s, "cmb_order"));
        focus_on(control<ItemCombo>(s, "cmb_job"));
    }

    void view(order_dashboard* s) { click(s->view_button); }

    int alpha = 0, zeta = 0;
    QHash<QString, int> groups;
};

QStringList months()
{
    QStringList out = {"<-Any->"};
    for (int m = 1; m <= 12; ++m)
        out << QLocale::system().standaloneMonthName(m, QLocale::LongFormat);
    return out;
}

} // namespace

TEST_F(DashboardTest, OpensWithItsListsAndAnEmptyGrid)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Order Dashboard");
    EXPECT_EQ(s->title_band->text(), "Order Dashboard");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_buyer")), (QStringList{"Alpha Stores", "Zeta Retail"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->chosen_index(), -1) << "no buyer is chosen for the user";
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->current_text(), "");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"< ALL PO >"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"< All Job No >"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_status")), (QStringList{"Pending", "Completed", "All"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_status")->current_text(), "Pending");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_month")), months());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_month")->chosen_index(), 0);
    EXPECT_EQ(control<QLineEdit>(s, "cyear")->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(s->lines_grid->rowCount(), 500);
    EXPECT_EQ(s->lines_grid->columnCount(), 60);
    EXPECT_EQ(s->view_button->text(), "&View");
    EXPECT_EQ(s->export_button->text(), "&Export ");
    EXPECT_EQ(s->exit_button->text(), "E&xit");
}

TEST_F(DashboardTest, NoMainBuyerIsToldAndTheScreenStaysOpen)
{
    db_exec("DELETE FROM buyer WHERE type = 0");
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    order_dashboard* s = open();
    dialogs.verify();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->count(), 0);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_status")->count(), 3);
}

TEST_F(DashboardTest, ChoosingTheBuyerAndPoRefillsTheNextListsAtOnce)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);

    // Leaving the buyer box with no buyer chosen fills nothing.
    focus_on(control<ItemCombo>(s, "cmb_buyer"));
    focus_on(control<ItemCombo>(s, "cmb_order"));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"< ALL PO >"}));

    choose(control<ItemCombo>(s, "cmb_buyer"), "Alpha Stores");
    // One entry per order header, by PO number; a header with other case and blanks counts.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"<All Orders>", "PO-11", "PO-12", "PO-13", "PO-14"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->current_text(), "<All Orders>");
    // One entry per job card of the lines, by job card (JC-C stands on two lines).
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<All>", "JC-A", "JC-B", "JC-C", "JC-D", "JC-E"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->current_text(), "<All>");

    choose(control<ItemCombo>(s, "cmb_order"), "PO-12");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<All>", "JC-A", "JC-C"}));
    choose(control<ItemCombo>(s, "cmb_job"), "JC-C");

    // Passing through the boxes with the same buyer and PO changes nothing the user chose.
    focus_on(control<ItemCombo>(s, "cmb_buyer"));
    focus_on(control<ItemCombo>(s, "cmb_order"));
    focus_on(control<ItemCombo>(s, "cmb_job"));
    focus_on(control<ItemCombo>(s, "cmb_month"));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->current_text(), "PO-12");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->current_text(), "JC-C");

    // Another buyer: both lists are the new buyer's at once.
    choose(control<ItemCombo>(s, "cmb_buyer"), "Zeta Retail");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"<All Orders>", "PO-51"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->current_text(), "<All Orders>");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<All>", "JC-Z"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->current_text(), "<All>");
}

// View refuses a filter that is none of its entries, naming the box, and
// shows nothing; no buyer is refused the same way.
TEST_F(DashboardTest, ViewRefusesAFilterOutsideItsEntriesNamingTheBox)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString box, typed, title, text;
    };
    const std::vector<Case> cases = {
        {"cmb_buyer", "", "Invalid Buyer Name", "Choose the Buyer Name"},
        {"cmb_status", "Pendng", "Invalid Status", "Status is not in the list"},
        {"cmb_month", "Febuary", "Invalid Completion Month", "Completion Month is not in the list"},
        {"cmb_month", "13", "Invalid Completion Month", "Completion Month is not in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (c.box != "cmb_buyer")
            take_buyer(s, "Alpha Stores");
        auto* box = control<ItemCombo>(s, c.box);
        focus_on(box);
        retype(box->lineEdit(), c.typed);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(s->view_button);
        dialogs.verify();
        EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == box)
            << "the focus on the box refused";
        EXPECT_EQ(s->lines_grid->columnCount(), 60) << "nothing shown";
        if (c.box != "cmb_buyer")
            retype(box->lineEdit(), c.box == "cmb_status" ? "Pending" : "<-Any->");
    }
    // The entries typed in another case are the entries.
    take_buyer(s, "Alpha Stores");
    retype(control<ItemCombo>(s, "cmb_status")->lineEdit(), "completed");
    retype(control<ItemCombo>(s, "cmb_month")->lineEdit(), " june ");
    press_by_key(s->view_button);
    EXPECT_EQ(listed(s->lines_grid, 15), (QStringList{"JC-B", "JC-C"}));
}

TEST_F(DashboardTest, ABuyerWithoutOrdersAndAPoWithoutJobCardsAreTold)
{
    insert_buyer("Beta Kids");
    insert_order(6, "Gamma", 0, "PO-61");
    insert_line(6, "GX-1", "", {3});  // only a line without a job card
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);

    dialogs.expect_message("Order Dashboard", "No Order Available  for this Buyer", Icon::None);
    focus_on(control<ItemCombo>(s, "cmb_buyer"));
    retype(control<ItemCombo>(s, "cmb_buyer")->lineEdit(), "Beta Kids");
    focus_on(control<ItemCombo>(s, "cmb_order"));
    dialogs.verify();
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"<All Orders>"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->chosen_index(), -1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->chosen_index(), -1) << "no job card of another buyer stays";
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_buyer")->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == control<ItemCombo>(s, "cmb_buyer"));

    // "Gamma" is no main buyer, yet its typed name finds its order, which has
    // no line with a job card: told as the buyer box is left.
    retype(control<ItemCombo>(s, "cmb_buyer")->lineEdit(), "Gamma");
    dialogs.expect_message("Order Dashboard", "No Job Work Available  for this Order", Icon::None);
    focus_on(control<ItemCombo>(s, "cmb_order"));
    dialogs.verify();
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"<All Orders>", "PO-61"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{"<All>"}));
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_buyer")->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == control<ItemCombo>(s, "cmb_buyer"));
}

TEST_F(DashboardTest, AViewListsEachLineWithItsStatusTotalsAndColours)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Alpha Stores");
    view(s);
    Grid* g = s->lines_grid;
    ASSERT_EQ(g->columnCount(), 37);
    ASSERT_EQ(g->rowCount(), 6 + 3);
    EXPECT_EQ(grid_row(g, 0, 0, 36),
              (QStringList{"Sno", "ID", "Style No", "Color", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS", "OS",
                           "MS", "Total", "Job No", "BOM", "FIT", "PP", "SZS", "TOP", "FTR", "GTR", "HLP", "Grey O",
                           "Grey P", "Dye", "Print", "Trims", "Cutting", "Stich", "Job Work", "Insp.", "Final Chk",
                           "Despatch", "Inv", "Date"}));
    EXPECT_EQ(listed(g, 15), (QStringList{"JC-A", "JC-B", "JC-C", "JC-C", "JC-D", "JC-E"}));
    EXPECT_EQ(listed(g, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));

    const QString jc_b_id = first_text("SELECT id FROM po_det WHERE track_code = 'JC-B'");
    // xxs counts in the total, xxxs does not: 36 + 10.
    EXPECT_EQ(grid_row(g, 2, 1, 15), (QStringList{jc_b_id, "ST-1", "Red", "1", "2", "3", "4", "5", "6", "7", "8", "",
                                                  "", "46", "JC-B"}));
    EXPECT_EQ(grid_row(g, 2, 16, 36),
              (QStringList{"No", "No", "No", "No", "No", "No", "No", "No", "N/", "N/N", "N/Y", "N/N", "N/N", "YX",
                           "N", "N", "Send", "N", "N", "N", "15/06/2026"}));
    EXPECT_EQ(grid_row(g, 3, 2, 36),
              (QStringList{"ST-3", "Blue", "10", "20", "0", "0", "0", "0", "0", "0", "", "", "30", "JC-C", "Yes",
                           "Approved", "No", "No", "No", "No", "No", "No", "Y/", "Y/N", "N/N", "N/N", "N/N", "Y", "N",
                           "N", "No", "Y", "N", "Y", "15/06/2026"}));
    // The same job card on another order shows the same stage cells, with its own date.
    EXPECT_EQ(grid_row(g, 4, 16, 35), grid_row(g, 3, 16, 35));
    EXPECT_EQ(g->text(4, 36), "03/07/2026");
    EXPECT_EQ(g->text(5, 14), "2.5");
    EXPECT_EQ(g->text(5, 36), "");

    // An empty row, then the grand total alone.
    EXPECT_EQ(grid_row(g, 7, 0, 36), QStringList(37, ""));
    QStringList totals(37, "");
    totals[14] = "85.5";  // 5 + 46 + 30 + 1 + 2.5 + 1
    EXPECT_EQ(grid_row(g, 8, 0, 36), totals);

    // Job No red with white text from the captions to the totals; the cutting
    // cell without an issue red; every other cell the grid's own.
    for (int r = 0; r < g->rowCount(); ++r) {
        EXPECT_EQ(g->back_color(r, 15), RED) << r;
        EXPECT_EQ(g->fore_color(r, 15), WHITE) << r;
    }
    EXPECT_EQ(g->back_color(2, 29), RED);
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 37; ++c)
            if (c != 15 && !(r == 2 && c == 29))
                EXPECT_FALSE(g->back_color(r, c).isValid()) << r << "," << c;

    for (int c : {1, 12, 13, 33})
        EXPECT_EQ(g->width_twips(c), 0) << c;
    const QList<std::pair<int, int>> widths = {{2, 2100}, {3, 1000}, {4, 500}, {14, 800}, {15, 1200}, {35, 500}};
    for (const auto& [c, w] : widths)
        EXPECT_NEAR(g->width_twips(c), w, Grid::TWIPS_PER_PIXEL) << c;
    // "Sno" and "BOM" are wider than 400 and 500 twips: their columns widen to their headings.
    const QFontMetrics metrics(g->font());
    for (int c : {0, 16}) {
        EXPECT_GT(g->width_twips(c), c == 0 ? 400 : 500) << c;
        EXPECT_GE(g->columnWidth(c), metrics.horizontalAdvance(g->text(0, c))) << c;
    }
    EXPECT_GT(g->width_twips(36), 0);
    EXPECT_TRUE(g->wordWrap());
    EXPECT_NEAR(g->rowHeight(0) * Grid::TWIPS_PER_PIXEL, 1000, Grid::TWIPS_PER_PIXEL);
}

TEST_F(DashboardTest, FiltersByBuyerPoJobCardAndMonth)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString buyer, po, job;
        int month;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"Alpha Stores", "", "", 0, {"JC-A", "JC-B", "JC-C", "JC-C", "JC-D", "JC-E"}},
        {"  zeta RETAIL", "", "", 0, {"JC-Z"}},
        {"Alpha Stores", "PO-12", "", 0, {"JC-A", "JC-C"}},
        {"Alpha Stores", "", "JC-C", 0, {"JC-C", "JC-C"}},
        {"Alpha Stores", "PO-11", "JC-C", 0, {"JC-C"}},
        // June: the order of 15/06; no empty or impossible completion date matches.
        {"Alpha Stores", "", "", 6, {"JC-B", "JC-C"}},
        {"Alpha Stores", "", "", 7, {"JC-A", "JC-C"}},
        {"Zeta Retail", "", "", 6, {"JC-Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.buyer + "/" + c.po + "/" + c.job + "/" + QString::number(c.month)).toStdString());
        take_buyer(s, c.buyer);
        choose(control<ItemCombo>(s, "cmb_order"), c.po.isEmpty() ? "<All Orders>" : c.po);
        choose(control<ItemCombo>(s, "cmb_job"), c.job.isEmpty() ? "<All>" : c.job);
        choose(control<ItemCombo>(s, "cmb_month"), months().at(c.month));
        view(s);
        EXPECT_EQ(listed(s->lines_grid, 15), c.shown);
        EXPECT_EQ(s->lines_grid->rowCount(), c.shown.size() + 3);
    }

    // A job card chosen for one buyer goes with it: another buyer typed and
    // not yet left brings its own job cards, and the View finds its lines.
    take_buyer(s, "Alpha Stores");
    choose(control<ItemCombo>(s, "cmb_job"), "JC-A");
    choose(control<ItemCombo>(s, "cmb_month"), "<-Any->");
    focus_on(control<ItemCombo>(s, "cmb_buyer"));
    retype(control<ItemCombo>(s, "cmb_buyer")->lineEdit(), "Zeta Retail");
    press_by_key(s->view_button);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->current_text(), "<All>");
    EXPECT_EQ(listed(s->lines_grid, 15), QStringList{"JC-Z"});
}

TEST_F(DashboardTest, AViewFindingNothingLeavesTheCaptionsOverEmptyRows)
{
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Alpha Stores");
    view(s);  // a filled grid first: nothing of it may stay
    choose(control<ItemCombo>(s, "cmb_month"), months().at(2));  // February: only an impossible date
    dialogs.expect_message("PO Error", "No PO Found", Icon::Information);
    view(s);
    dialogs.verify();
    Grid* g = s->lines_grid;
    ASSERT_EQ(g->rowCount(), 1000);
    ASSERT_EQ(g->columnCount(), 37);
    EXPECT_EQ(g->text(0, 15), "Job No");
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 37; ++c)
            if (!g->text(r, c).isEmpty() || g->back_color(r, c).isValid())
                FAIL() << "cell " << r << "," << c << " not empty";
    EXPECT_FALSE(g->back_color(0, 15).isValid());
}

TEST_F(DashboardTest, TheGridGrowsWithTheLines)
{
    QStringList marks;
    QVariantList values;
    for (int k = 0; k < 1000; ++k) {
        marks << "(7, 'BULK-ST', ?, 1)";
        values << QString("JB-%1").arg(k, 4, 10, QChar('0'));
    }
    insert_order(7, "Zeta Retail", zeta, "PO-BIG");
    db_exec("INSERT INTO po_det (tran_no, sku, track_code, xs) VALUES " + marks.join(", "), values);
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Zeta Retail");
    view(s);
    Grid* g = s->lines_grid;
    ASSERT_EQ(g->rowCount(), 1001 + 3);
    EXPECT_EQ(g->text(1001, 0), "1001");
    EXPECT_EQ(g->text(1001, 15), "JC-Z");
    EXPECT_EQ(g->text(1000, 15), "JB-0999");
    EXPECT_EQ(g->text(1003, 14), "1007");
    EXPECT_EQ(g->back_color(1003, 15), RED);
}

// With a screen reader's accessibility bridge on, and the cells of the first
// View read by it, a View of a thousand lines takes the time it takes without
// the bridge (within half as much again): the grid is laid out afresh without
// a signal per row or cell (a second View once took minutes). The best of
// several Views each way, taken in turns, so what else the machine does
// weighs on both alike.
TEST_F(DashboardTest, AViewOfAThousandLinesTakesNoLongerWithAScreenReader)
{
    QStringList marks;
    QVariantList values;
    for (int k = 0; k < 1000; ++k) {
        marks << "(7, 'BULK-ST', ?, 1)";
        values << QString("JB-%1").arg(k, 4, 10, QChar('0'));
    }
    insert_order(7, "Zeta Retail", zeta, "PO-BIG");
    db_exec("INSERT INTO po_det (tran_no, sku, track_code, xs) VALUES " + marks.join(", "), values);
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Zeta Retail");
    view(s);
    ASSERT_EQ(s->lines_grid->rowCount(), 1001 + 3);

    auto timed_view = [&] {
        QElapsedTimer clock;
        clock.start();
        view(s);
        QApplication::processEvents();
        return clock.nsecsElapsed() / 1e6;
    };
    double without = 1e9, with = 1e9;
    for (int run = 0; run < 6; ++run) {
        without = std::min(without, timed_view());
        screen_reader::set_bridge_active(true);
        screen_reader::read_cells(s->lines_grid, 100);
        with = std::min(with, timed_view());
        EXPECT_EQ(s->lines_grid->rowCount(), 1001 + 3);
        EXPECT_EQ(s->lines_grid->text(1000, 15), "JB-0999");
        screen_reader::set_bridge_active(false);
    }
    EXPECT_LE(with, 1.5 * without) << "with the bridge " << with << " ms, without " << without << " ms";
}

TEST_F(DashboardTest, ExportWritesEveryCellHiddenColumnsAndTheTotalsRow)
{
    CapturedWorkbooks workbooks;
    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Zeta Retail");
    view(s);
    click(s->export_button);
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    const QString id = first_text("SELECT id FROM po_det WHERE track_code = 'JC-Z'");
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["B1"].toString(), "ID");          // hidden
    EXPECT_EQ(cells["M1"].toString(), "OS");          // hidden
    EXPECT_EQ(cells["AH1"].toString(), "Final Chk");  // hidden
    EXPECT_EQ(cells["AK1"].toString(), "Date");
    EXPECT_EQ(cells["B2"].toString(), id);
    EXPECT_EQ(cells["P2"].toString(), "JC-Z");
    EXPECT_EQ(cells["AH2"].toString(), "N");
    EXPECT_EQ(cells["AK2"].toString(), "10/06/2026");
    EXPECT_EQ(cells["O4"].toString(), "7");
    EXPECT_EQ(cells["A3"].toString(), "");  // the empty row
    EXPECT_EQ(cells["A4"].toString(), "");
}

TEST_F(DashboardTest, ExitAndTheCloseBoxClearTheHandedOverJobCard)
{
    for (bool close_box : {false, true}) {
        SCOPED_TRACE(close_box ? "close box" : "Exit");
        order_dashboard* s = open();
        ASSERT_NE(s, nullptr);
        g_track_code = "JC-B";
        g_drilldown = true;
        if (close_box)
            s->close();
        else
            click(s->exit_button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(find_screen("order_dashboard"), nullptr);
        EXPECT_EQ(g_track_code, "");
        EXPECT_FALSE(g_drilldown);
    }
}

namespace {

qlonglong statements_so_far()
{
    const Rows rows = db_select("SHOW SESSION STATUS LIKE 'Questions'");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? -1 : rows.front().integer(1);
}

// Job card k of a buyer, at one of several stages, so that every lookup finds something.
void insert_staged_lines(int tran_no, const QString& prefix, int count, const QHash<QString, int>& groups)
{
    for (int k = 0; k < count; ++k) {
        const QString job = QString("%1-%2").arg(prefix).arg(k);
        insert_line(tran_no, "S-" + job, job, {double(k + 1)});
        insert_bom_line("S-" + job, job);
        insert_document(groups["PP"], job, "Send");
        insert_item_line(k % 2 ? "grey_po_det" : "dye_rec_det", job);
        insert_pieces("cutting", job, 10);
        if (k % 3 == 0)
            insert_item_line("cut_iss_det", job);
        insert_pieces(k % 2 ? "pack_det" : "stich", job, 5);
    }
}

} // namespace

TEST_F(DashboardTest, AViewCostsTheSameStatementsForThreeLinesAsForThirty)
{
    const int few = insert_buyer("Few Lines");
    const int many = insert_buyer("Many Lines");
    insert_order(8, "Few Lines", few, "PO-F");
    insert_order(9, "Many Lines", many, "PO-M");
    insert_staged_lines(8, "F", 3, groups);
    insert_staged_lines(9, "M", 30, groups);

    order_dashboard* s = open();
    ASSERT_NE(s, nullptr);
    take_buyer(s, "Few Lines");
    view(s);  // the first View of the session may read the table list once

    qlonglong before = statements_so_far();
    view(s);
    const qlonglong for_three = statements_so_far() - before;
    ASSERT_EQ(s->lines_grid->rowCount(), 3 + 3);
    EXPECT_EQ(s->lines_grid->text(1, 29), "Y");

    take_buyer(s, "Many Lines");
    before = statements_so_far();
    view(s);
    const qlonglong for_thirty = statements_so_far() - before;
    ASSERT_EQ(s->lines_grid->rowCount(), 30 + 3);
    EXPECT_EQ(listed(s->lines_grid, 29).count("YX"), 20);
    EXPECT_EQ(listed(s->lines_grid, 18), QStringList(30, "Send"));

    EXPECT_GT(for_three, 1);
    EXPECT_EQ(for_thirty, for_three);
}
