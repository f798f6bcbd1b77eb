// The dashboard's drill-down: a double click on a stage cell hands the row's
// job card over and opens that stage's screen for it, in the column's mode;
// cells whose text does not allow it, columns without a screen and rows
// without a job card open nothing.

#include "dashboard_fixture.h"
#include "core/kit/item_combo.h"
#include "masters/bomm.h"
#include "orders/job_card.h"
#include "procurement/pend_regi.h"
#include "orders/order_fixture.h"
#include "production/prod_process.h"
#include "quality/doc_master.h"
#include "registers/inven_regi.h"
#include "stores/Opening_stock.h"

#include <QLabel>
#include <functional>

using namespace dashboard_test;
using order_test::entries;

namespace {

// Every screen the drill-down can open.
const QStringList TARGETS = {"job_card", "bomm", "doc_master", "Opening_stock", "pend_regi", "prod_process",
                             "inven_regi"};

// Three job cards on one order of one buyer, each with a different set of stage records, so that
// one column reads differently from row to row and the drill-down cases can cover a cell that
// opens a screen and one that does not.
struct DrilldownTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        const int buyer = insert_buyer("Alpha Stores");
        insert_order(1, "Alpha Stores", buyer, "PO-11");
        // Each job card gets an order line with 10 pieces in XS and S, and a style named "ST-"
        // plus the job card; the bomm check later expects "ST-JC-B" as the only style of JC-B.
        for (const QString& job : {"JC-A", "JC-B", "JC-C"}) {
            insert_line(1, "ST-" + job, job, {10, 10});
            db_insert("INSERT INTO sku (name, track_code) VALUES (?, ?)", {"ST-" + job, job});
        }
        // insert_item_line always writes 'Cotton Twill', so the fabric master needs that name.
        db_insert("INSERT INTO fabric (name, unit) VALUES ('Cotton Twill', 'MTR')");
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Button', 'PCS')");
        db_insert("INSERT INTO supplier (name) VALUES ('Main Store')");
        db_insert("INSERT INTO job_type (name) VALUES ('PRINTING')");

        // JC-A: opening stock, dyed, cut with its issue, invoiced.
        insert_item_line("grey_open_det", "JC-A");
        // JC-A's dye order and receipt make column 26 read "Y/Y"; its invoice makes column 35 read
        // "Y".
        insert_document_line("dye_po", 1, "JC-A");
        insert_document_line("dye_rec", 1, "JC-A");
        insert_document_line("inv", 1, "JC-A");
        // JC-A's cutting comes with an issue below and its column 29 reads "Y"; JC-B's cutting has
        // no issue and reads "YX", which opens nothing.
        insert_pieces("cutting", "JC-A", 20);
        db_insert("INSERT INTO cut_iss_master (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Cutter')");
        db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty) VALUES (1, 'JC-A', 'Cotton Twill', 9)");
        // JC-B: dyed cloth received without an order, cut without an issue.
        insert_item_line("dye_rec_det", "JC-B");
        insert_pieces("cutting", "JC-B", 20);
        // JC-C: printing ordered, packed.
        insert_document_line("print_po", 1, "JC-C");
        insert_document_line("pack", 1, "JC-C");
        insert_bom_line("ST-JC-C", "JC-C");
        // document_groups reloads the schema, which puts back the groups that every test empties,
        // so the FIT id exists only after this call; JC-A's approved fit document makes column 17
        // read "Approved".
        const QHash<QString, int> groups = document_groups();
        insert_document(groups["FIT"], "JC-A", "Approved");
    }

    // A numbered document of a header and line pair (stem "dye_po": dye_po_master
    // and dye_po_det) with one line for the job card.
    void insert_document_line(const QString& stem, int tran_no, const QString& job)
    {
        // The header holds only tran_no; the detail line is written by the fixture helpers, which
        // take no tran_no.
        db_insert("INSERT INTO " + table_name(stem + "_master") +
                      " (tran_no, tran_date, party) VALUES (?, '01/04/2026', 'Anand Process')",
                  {tran_no});
        // Packing and invoice details record pieces, every other detail table records an item
        // line.
        if (stem == "pack" || stem == "inv")
            insert_pieces(stem + "_det", job, 10);
        else
            insert_item_line(stem + "_det", job);
        // The UPDATE has no WHERE, so it sets tran_no on every row of that detail table; SetUp
        // uses each stem once.
        db_exec("UPDATE " + table_name(stem + "_det") + " SET tran_no = ?", {tran_no});
    }

    // Opens the dashboard from its menu, picks the buyer and presses View; it returns null when
    // the screen is missing, and callers assert on that.
    order_dashboard* open_and_view()
    {
        run_menu("mnuordermon");
        order_dashboard* s = screen_as<order_dashboard>("order_dashboard");
        if (s) {
            order_test::choose(control<ItemCombo>(s, "cmb_buyer"), "Alpha Stores");
            click(s->view_button);
        }
        return s;
    }

    // Job card rows start at grid row 1, so the +1 turns the list position into the grid row. A
    // missing job card gives indexOf -1, so row 0, and the check fails.
    int row_of(order_dashboard* s, const QString& job)
    {
        const int row = int(listed(s->lines_grid, 15).indexOf(job)) + 1;
        EXPECT_GE(row, 1) << job.toStdString();
        return row;
    }

    // Closes every target screen, so that a case finds none open.
    void close_targets()
    {
        for (const QString& t : TARGETS)
            close_screen(t);
    }

    // Lists the target screens found open, in the order of TARGETS, so an exact comparison also
    // rules out a second screen opening.
    QStringList open_targets()
    {
        QStringList out;
        for (const QString& t : TARGETS)
            if (find_screen(t))
                out << t;
        return out;
    }
};

} // namespace

TEST_F(DrilldownTest, EachColumnOpensItsScreenInItsModeOrNothing)
{
    order_dashboard* s = open_and_view();
    ASSERT_NE(s, nullptr);
    // Column 15 holds the job cards, in the order SetUp inserted them.
    ASSERT_EQ(listed(s->lines_grid, 15), (QStringList{"JC-A", "JC-B", "JC-C"}));

    // check is called only when target is not empty, so cases that open nothing leave it unset.
    struct Case {
        int column;
        QString job;
        QString cell;    // what the cell reads (checked, so the case means what it says)
        QString target;  // "" opens nothing
        std::function<void(Screen*)> check = {};
        QString message = {};  // a notice the target itself gives, titled ""
    };
    // Builds the check of a production screen: its stage and previous stage, its title, the job
    // card in a locked "bno" box, and a style combo that offers only that job card.
    auto production = [](const QString& stage, const QString& prev, const QString& title, const QString& job) {
        return [=](Screen* screen) {
            auto* p = dynamic_cast<prod_process*>(screen);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->stage(), stage);
            EXPECT_EQ(p->hand_over().prev_stage, prev);
            EXPECT_EQ(p->title_label->text(), title);
            EXPECT_EQ(control<QLineEdit>(p, "bno")->text(), job);
            EXPECT_FALSE(control<QLineEdit>(p, "bno")->isEnabled());
            EXPECT_EQ(entries(control<ItemCombo>(p, "cmb_Style")), QStringList{job});
        };
    };
    // Builds the check of the document screen: the type code and job card it loaded, an order
    // combo that offers only the job card but has nothing chosen, and a group combo that shows the
    // group's name as doc_group stores it for the code.
    auto documents = [](const QString& code, const QString& job) {
        return [=](Screen* screen) {
            auto* d = dynamic_cast<doc_master*>(screen);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->loaded_doc_type(), code);
            EXPECT_EQ(d->loaded_track_code(), job);
            EXPECT_EQ(entries(control<ItemCombo>(d, "cmb_order")), QStringList{job});
            EXPECT_EQ(control<ItemCombo>(d, "cmb_order")->chosen_index(), -1) << "the user chooses the job card of a document";
            EXPECT_EQ(control<ItemCombo>(d, "stk_type")->current_text(), first_text("SELECT name FROM doc_group WHERE code = ?", {code}));
        };
    };
    // Builds the check of the pending report: the stem gives all four tables, e.g. "dye" gives
    // dye_po_master, dye_po_det, dye_rec_master and dye_rec_det. mid(1) skips the combo's first
    // entry, so only the entries after it must be just the job card.
    auto pending = [](const QString& title, const QString& stem, const QString& job) {
        return [=](Screen* screen) {
            auto* p = dynamic_cast<pend_regi*>(screen);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(control<QLabel>(p, "Label1")->text(), title);
            EXPECT_EQ(p->hand_over().master_table, stem + "_po_master");
            EXPECT_EQ(p->hand_over().detail_table, stem + "_po_det");
            EXPECT_EQ(p->hand_over().pending_rec_master, stem + "_rec_master");
            EXPECT_EQ(p->hand_over().pending_rec_detail, stem + "_rec_det");
            EXPECT_EQ(control<ItemCombo>(p, "cmb_job")->current_text(), job);
            EXPECT_EQ(entries(control<ItemCombo>(p, "cmb_job")).mid(1), QStringList{job});
        };
    };
    // Builds the check of a document register that is not the GRN register; its tables come from
    // the stem, e.g. "pack" gives pack_master and pack_det.
    auto document_register = [](const QString& title, const QString& stem, const QString& job) {
        return [=](Screen* screen) {
            auto* r = dynamic_cast<inven_regi*>(screen);
            ASSERT_NE(r, nullptr);
            EXPECT_FALSE(r->hand_over().register_grn);
            EXPECT_EQ(control<QLabel>(r, "Label1")->text(), title);
            EXPECT_EQ(r->hand_over().master_table, stem + "_master");
            EXPECT_EQ(r->hand_over().detail_table, stem + "_det");
            EXPECT_EQ(control<ItemCombo>(r, "cmb_job")->current_text(), job);
            EXPECT_EQ(entries(control<ItemCombo>(r, "cmb_job")).mid(1), QStringList{job});
        };
    };
    const std::vector<Case> cases = {
        {15, "JC-C", "JC-C", "job_card",
         [](Screen* screen) {
             auto* j = dynamic_cast<job_card*>(screen);
             ASSERT_NE(j, nullptr);
             EXPECT_EQ(j->windowTitle(), "Cutting Issue Sheet");
             EXPECT_EQ(control<QLineEdit>(j, "bno")->text(), "JC-C");
         }},
        {26, "JC-A", "Y/Y", "pend_regi", pending("Dye Pending Reports", "dye", "JC-A")},
        {26, "JC-B", "N/Y", ""},
        // Nothing received: the report says so for its receipts.
        {27, "JC-C", "Y/N", "pend_regi", pending("Printing Pending Reports", "print", "JC-C"), "No Record found"},
        {27, "JC-A", "N/N", ""},
        {34, "JC-C", "Y", "inven_regi", document_register("Packing List Register", "pack", "JC-C")},
        {35, "JC-A", "Y", "inven_regi", document_register("Invoice Register Register", "inv", "JC-A")},
        // The eight document columns, whatever they read; SZS and TOP hand over SZ and SS.
        {17, "JC-A", "Approved", "doc_master", documents("FIT", "JC-A")},
        {18, "JC-B", "No", "doc_master", documents("PP", "JC-B")},
        {19, "JC-C", "No", "doc_master", documents("SZ", "JC-C")},
        {20, "JC-A", "No", "doc_master", documents("SS", "JC-A")},
        {21, "JC-B", "No", "doc_master", documents("FTR", "JC-B")},
        {22, "JC-C", "No", "doc_master", documents("GTR", "JC-C")},
        {23, "JC-A", "No", "doc_master", documents("HLP", "JC-A")},
        {32, "JC-B", "No", "doc_master", documents("INS", "JC-B")},
        {16, "JC-B", "No", "bomm",
         [](Screen* screen) {
             auto* b = dynamic_cast<bomm*>(screen);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(entries(control<ItemCombo>(b, "cmb_job")), QStringList{"JC-B"});
             EXPECT_EQ(entries(control<ItemCombo>(b, "cmb_style")), QStringList{"ST-JC-B"});
         }},
        {24, "JC-A", "Y/", "Opening_stock",
         [](Screen* screen) {
             EXPECT_EQ(screen->windowTitle(), "Opeing Stock Fabric Store");
             auto* opening = dynamic_cast<Opening_stock*>(screen);
             ASSERT_NE(opening, nullptr);
             EXPECT_EQ(opening->master_table(), "grey_open_master");
             EXPECT_EQ(opening->detail_table(), "grey_open_det");
         }},
        {24, "JC-B", "N/", ""},
        {29, "JC-A", "Y", "prod_process", production("cutting", "", "Cutting", "JC-A")},
        {29, "JC-B", "YX", ""},
        {29, "JC-C", "N", ""},
        {30, "JC-C", "N", "prod_process", production("stich", "cutting", "stich", "JC-C")},
        {31, "JC-B", "N", "prod_process", production("job", "stich", "Job Work", "JC-B")},
        {33, "JC-A", "N", "prod_process", production("packing", "stich", "Final Checking/Packing", "JC-A")},
        // Columns without a screen.
        {25, "JC-A", "N/N", ""},
        {28, "JC-B", "N/N", ""},
        {5, "JC-A", "10", ""},
        {14, "JC-C", "20", ""},
        {36, "JC-B", "15/06/2026", ""},
    };
    // Each case starts from no open targets, g_drilldown false and g_track_code "OLD", so the
    // checks after the double click prove that this click set both.
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.column) + " " + c.job).toStdString());
        close_targets();
        g_drilldown = false;
        g_track_code = "OLD";
        const int row = row_of(s, c.job);
        // The cell text is asserted first, so a case that fails here has the wrong data, not a
        // wrong drill-down.
        ASSERT_EQ(s->lines_grid->text(row, c.column), c.cell);
        // The notice is expected before the click because the target shows it while it opens;
        // verify then confirms that no other dialog appeared.
        if (!c.message.isEmpty())
            dialogs.expect_message("Pending Reports", c.message, Icon::Information);
        double_click_cell(s->lines_grid, row, c.column);
        dialogs.verify();
        EXPECT_TRUE(g_drilldown);
        EXPECT_EQ(g_track_code, c.job);
        // Even where nothing opens, the job card was still handed over, as the checks above show.
        if (c.target.isEmpty()) {
            EXPECT_EQ(open_targets(), QStringList());
            continue;
        }
        EXPECT_EQ(open_targets(), QStringList{c.target});
        Screen* target = find_screen(c.target);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        c.check(target);
    }
}

// Covers the grid before View and, after it, the empty row and the totals row: neither hands over
// a job card or opens a screen.
TEST_F(DrilldownTest, RowsWithoutAJobCardOpenNothing)
{
    run_menu("mnuordermon");
    order_dashboard* s = screen_as<order_dashboard>("order_dashboard");
    ASSERT_NE(s, nullptr);
    // Before any View: empty rows.
    g_track_code = "OLD";
    // Before View the grid already has a row 3, yet the drill-down hands over "" and opens no
    // screen.
    double_click_cell(s->lines_grid, 3, 16);
    EXPECT_TRUE(g_drilldown);
    EXPECT_EQ(g_track_code, "");
    EXPECT_EQ(open_targets(), QStringList());

    order_test::choose(control<ItemCombo>(s, "cmb_buyer"), "Alpha Stores");
    click(s->view_button);
    // Three job card rows plus three more rows: row 0 and, as the loop below says, an empty row
    // and a totals row.
    ASSERT_EQ(s->lines_grid->rowCount(), 3 + 3);
    for (int row : {4, 5}) {  // the empty row and the totals row
        for (int column : {15, 16, 30, 34}) {
            SCOPED_TRACE(QString("%1,%2").arg(row).arg(column).toStdString());
            g_track_code = "OLD";
            g_drilldown = false;
            double_click_cell(s->lines_grid, row, column);
            EXPECT_TRUE(g_drilldown);
            EXPECT_EQ(g_track_code, "");
            EXPECT_EQ(open_targets(), QStringList());
        }
    }
}

// A second double click in the same column, on another row, must reload the screen that is already
// open rather than keep the first job card.
TEST_F(DrilldownTest, AScreenOpenForAnotherJobCardIsLoadedAfreshForTheNewOne)
{
    order_dashboard* s = open_and_view();
    ASSERT_NE(s, nullptr);
    double_click_cell(s->lines_grid, row_of(s, "JC-A"), 16);
    double_click_cell(s->lines_grid, row_of(s, "JC-C"), 16);
    auto* b = screen_as<bomm>("bomm");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(b, "cmb_job")), QStringList{"JC-C"});

    double_click_cell(s->lines_grid, row_of(s, "JC-A"), 30);
    double_click_cell(s->lines_grid, row_of(s, "JC-B"), 30);
    auto* p = screen_as<prod_process>("prod_process");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(control<QLineEdit>(p, "bno")->text(), "JC-B");

    // The dashboard's Exit then leaves no job card for the next screen.
    click(s->exit_button);
    EXPECT_EQ(g_track_code, "");
    EXPECT_FALSE(g_drilldown);
}
