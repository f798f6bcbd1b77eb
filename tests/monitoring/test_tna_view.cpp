// The time-and-action look-ahead: a buyer's steps in sequence with the order
// lines falling due on each of the next days, their document statuses, the
// row layout, the day count, the export and the two messages.

#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/print/excel.h"
#include "monitoring/tna_view.h"
#include "orders/order_fixture.h"
#include "support/workbooks.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace order_test;

namespace {

// dd/mm/yyyy of today plus `days`.
QString day(int days)
{
    return QDate::currentDate().addDays(days).toString("dd/MM/yyyy");
}

struct TnaView : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        beta = insert_buyer("Beta Kids");
        insert_buyer("Alpha Mumbai", alpha, "MUM");  // a despatch location: not offered

        // Steps of Alpha, added out of sequence, each with the code of its document group.
        insert_step(alpha, 3, "Inspection", 30, "INS");
        insert_step(alpha, 1, "Fit Sample", 10, "FIT");
        insert_step(alpha, 2, "PP Sample", 20, "");
        insert_step(beta, 1, "Beta Fit", 10, "FIT");

        insert_order(1, "Alpha Stores", alpha);
        line(1, "JC-A", day(-10));  // Fit Sample due today
        line(1, "JC-B", day(-10));  // Fit Sample due today
        line(1, "JC-C", day(-8));   // Fit Sample due on day 3
        line(1, "JC-D", day(-17));  // PP Sample due on day 4
        line(1, "JC-E", day(-30));  // Inspection due today
        line(1, "JC-F", "");        // no order date: never listed
        line(1, "JC-G", QDate::currentDate().addDays(-10).toString("yyyy-MM-dd"));  // not dd/mm/yyyy
        line(1, " jc-a", day(-10));  // JC-A's second line (another colour): the job card is listed once
        insert_order(2, "Beta Kids", beta);
        line(2, "JC-X", day(-10));  // another buyer's line

        doc("JC-A", "FIT", "Send");
        doc("JC-B", "PP", "Approved");   // another group: N/A for the fit step
        doc("JC-D", "", "Send");         // a document without a group code
        doc("jc-e ", " ins", "Send");
        doc("JC-E", "INS", "Approved");  // the newest counts
    }

    void insert_step(int buyer, int seq, const QString& name, int duration, const QString& type)
    {
        db_insert("INSERT INTO tna (buyer_id, seq, name, duration, type) VALUES (?, ?, ?, ?, ?)",
                  {buyer, seq, name, duration, type});
    }

    void line(int tran_no, const QString& job_card, const QString& po_date)
    {
        const int id = insert_order_line(tran_no, "ST-" + job_card, job_card, {10});
        db_exec("UPDATE po_det SET po_date = ? WHERE id = ?", {po_date, id});
    }

    void doc(const QString& job_card, const QString& code, const QString& status)
    {
        db_insert("INSERT INTO doc_master (po_order, track_code, grp_code, status) VALUES (?, ?, ?, ?)",
                  {job_card, job_card, code, status});
    }

    tna_view* open()
    {
        run_menu("mnutna_anal");
        return screen_as<tna_view>("tna_view");
    }

    void view(tna_view* s, const QString& buyer, const QString& days)
    {
        choose(control<ItemCombo>(s, "cmb_buyer"), buyer);
        control<ItemCombo>(s, "cmb_days")->setEditText(days);
        click(s->view_button);
    }

    // Every row of the grid, all columns, with trailing empty cells kept.
    static QList<QStringList> grid(const Grid* g)
    {
        QList<QStringList> out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << grid_row(g, r, 0, g->columnCount() - 1);
        return out;
    }

    // A grid row of `columns` cells with the given cells filled.
    static QStringList row(int columns, const QList<std::pair<int, QString>>& cells)
    {
        QStringList r(columns);
        for (const auto& [col, text] : cells)
            r[col] = text;
        return r;
    }

    int alpha = 0, beta = 0;
    CapturedWorkbooks workbooks;
};

} // namespace

TEST_F(TnaView, ListsTheStepsWithTheLinesDueOnEachDayAndTheirStatuses)
{
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "TNA Monitoring");
    EXPECT_EQ(s->title_band->text(), "TNA Monitoring");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_buyer")), (QStringList{"Alpha Stores", "Beta Kids"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->chosen_index(), -1) << "no buyer is chosen for the user";
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_days")), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_days")->currentText(), "4");
    EXPECT_EQ(s->steps_grid->rowCount(), 500);
    EXPECT_EQ(s->steps_grid->columnCount(), 60);

    choose(control<ItemCombo>(s, "cmb_buyer"), "Alpha Stores");
    press_by_key(s->view_button);
    const int n = 15;
    const QList<QStringList> expected = {
        {"Sno", "TNA Action Name", "Duration", day(0), "", "", day(1), "", "", day(2), "", "", day(3), "", ""},
        {"", "", "", "Job Card", "Order Date", "Status", "Job Card", "Order Date", "Status", "Job Card",
         "Order Date", "Status", "Job Card", "Order Date", "Status"},
        row(n, {{0, "2"}, {1, "Fit Sample"}, {2, "10"}, {3, "JC-A"}, {4, day(-10)}, {5, "Send"}}),
        row(n, {{3, "JC-B"}, {4, day(-10)}, {5, "N/A"}}),
        row(n, {{9, "JC-C"}, {10, day(-8)}, {11, "N/A"}}),
        row(n, {}),
        row(n, {{0, "6"}, {1, "PP Sample"}, {2, "20"}, {12, "JC-D"}, {13, day(-17)}, {14, "N/A"}}),
        row(n, {}),
        row(n, {{0, "8"}, {1, "Inspection"}, {2, "30"}, {3, "JC-E"}, {4, day(-30)}, {5, "Approved"}}),
        row(n, {}),
        row(n, {}),
        row(n, {}),
        row(n, {}),
    };
    EXPECT_EQ(grid(s->steps_grid), expected);
    EXPECT_NEAR(s->steps_grid->width_twips(1), 2000, Grid::TWIPS_PER_PIXEL);

    // The export writes every cell of the grid.
    click(s->export_button);
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject cells = read_workbook(workbooks.paths()[0]);
    EXPECT_EQ(cells["A1"].toString(), "Sno");
    EXPECT_EQ(cells["D1"].toString(), day(0));
    EXPECT_EQ(cells["D3"].toString(), "JC-A");
    EXPECT_EQ(cells["O7"].toString(), "N/A");
}

TEST_F(TnaView, TheDayCountLaysOutItsColumnsAndKeepsToWholeDaysUpToAMonth)
{
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString days;
        int columns;
        QList<QStringList> steps;  // from grid row 2 on, columns 0 to 5 where present
    };
    const std::vector<Case> cases = {
        {"1", 6,
         {{"2", "Fit Sample", "10", "JC-A", day(-10), "Send"},
          {"", "", "", "JC-B", day(-10), "N/A"},
          {"", "", "", "", "", ""},
          {"5", "PP Sample", "20", "", "", ""},
          {"6", "Inspection", "30", "JC-E", day(-30), "Approved"},
          {"", "", "", "", "", ""}}},
        {" 2 ", 9, {}},
        {"31", 3 + 3 * 31, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days.toStdString());
        view(s, "Alpha Stores", c.days);
        ASSERT_EQ(s->steps_grid->columnCount(), c.columns);
        if (c.columns > 3)
            EXPECT_EQ(s->steps_grid->text(0, c.columns - 3), day((c.columns - 6) / 3)) << "the last day's date";
        else
            EXPECT_EQ(s->steps_grid->text(0, 2), "Duration");
        for (int k = 0; k < c.steps.size(); ++k)
            EXPECT_EQ(grid_row(s->steps_grid, 2 + k, 0, c.steps[k].size() - 1), c.steps[k]) << "row " << 2 + k;
        if (!c.steps.isEmpty())
            EXPECT_EQ(s->steps_grid->rowCount(), 2 + c.steps.size() + 3);
    }
}

// A count of days that is no whole number from 1 to 31, or no buyer of the
// list, is refused naming its box; the grid keeps what it showed.
TEST_F(TnaView, ViewRefusesADayCountOutOfRangeAndABuyerNotListed)
{
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    view(s, "Alpha Stores", "2");
    ASSERT_EQ(s->steps_grid->columnCount(), 9);
    struct Case {
        QString buyer, days, title, text;
        QWidget* box;
    };
    const QString days_text = "Next Days must be a whole number from 1 to 31";
    const std::vector<Case> cases = {
        {"Alpha Stores", "0", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "-3", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "2.9", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "45", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "1,000", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "99999999999", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "four", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"Alpha Stores", "", "Invalid Next Days", days_text, control<ItemCombo>(s, "cmb_days")},
        {"", "4", "Invalid Buyer Name", "Choose the Buyer Name", control<ItemCombo>(s, "cmb_buyer")},
        {"Zara Qzx", "4", "Invalid Buyer Name", "Buyer Name is not in the list", control<ItemCombo>(s, "cmb_buyer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.buyer + "|" + c.days).toStdString());
        focus_on(control<ItemCombo>(s, "cmb_buyer"));
        retype(control<ItemCombo>(s, "cmb_buyer")->lineEdit(), c.buyer);
        focus_on(control<ItemCombo>(s, "cmb_days"));
        retype(control<ItemCombo>(s, "cmb_days")->lineEdit(), c.days);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(s->view_button);
        dialogs.verify();
        EXPECT_TRUE(c.box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == c.box);
        EXPECT_EQ(s->steps_grid->columnCount(), 9) << "the listing shown stays";
    }
}

TEST_F(TnaView, OnlyTheChosenBuyersLinesAreListed)
{
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    view(s, "Beta Kids", "4");
    EXPECT_EQ(grid_row(s->steps_grid, 2, 0, 5), (QStringList{"2", "Beta Fit", "10", "JC-X", day(-10), "N/A"}));
    EXPECT_EQ(s->steps_grid->rowCount(), 2 + 2 + 3);
}

TEST_F(TnaView, ABuyerWithoutStepsAndNoBuyersAtAllAreTold)
{
    const int gamma = insert_buyer("Gamma Wear");
    insert_order(3, "Gamma Wear", gamma);
    line(3, "JC-Z", day(-10));
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    view(s, "Alpha Stores", "4");
    dialogs.expect_message("TNA Not Defined", "NO TNA Defined", Icon::Information);
    view(s, "Gamma Wear", "2");
    dialogs.verify();
    EXPECT_EQ(s->steps_grid->columnCount(), 9);
    EXPECT_EQ(s->steps_grid->rowCount(), 500);
    EXPECT_EQ(grid_row(s->steps_grid, 1, 0, 8),
              (QStringList{"", "", "", "Job Card", "Order Date", "Status", "Job Card", "Order Date", "Status"}));
    EXPECT_EQ(grid_row(s->steps_grid, 2, 0, 8), QStringList(9)) << "the earlier listing is gone";
    click(s->exit_button);
    QApplication::processEvents();
    EXPECT_EQ(find_screen("tna_view"), nullptr);

    db_exec("DELETE FROM buyer");
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->count(), 0);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_days")->currentText(), "4");
}

TEST_F(TnaView, StepStatusIsTheNewestDocumentOfTheGroupOrNotApplicable)
{
    // Each case: a step of Gamma with the group code as the step master
    // stores it, one order line of the job card due today.
    struct Case {
        QString type, job_card, status;
    };
    const std::vector<Case> cases = {
        {"INS", "JC-E", "Approved"}, {" ins ", " jc-e", "Approved"}, {"FIT", "JC-A", "Send"},
        {"FIT", "JC-B", "N/A"},      {"", "JC-D", "N/A"},            {"PP", "JC-Q", "N/A"},
    };
    const int gamma = insert_buyer("Gamma Wear");
    insert_order(3, "Gamma Wear", gamma);
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + "|" + c.job_card).toStdString());
        db_exec("DELETE FROM tna WHERE buyer_id = ?", {gamma});
        db_exec("DELETE FROM po_det WHERE tran_no = 3 OR UPPER(TRIM(track_code)) = UPPER(TRIM(?))", {c.job_card});
        insert_step(gamma, 1, "Step", 10, c.type);
        line(3, c.job_card, day(-10));
        view(s, "Gamma Wear", "1");
        EXPECT_EQ(grid_row(s->steps_grid, 2, 3, 5), (QStringList{c.job_card, day(-10), c.status}));
    }
}

TEST_F(TnaView, EveryOrderDateTheSystemAcceptsIsRead)
{
    // Each case: the order date of one line of Gamma's ten-day step and the
    // day column (0 = today) it falls due in, -1 when it is not listed.
    const QDate base = QDate::currentDate().addDays(-10);
    struct Case {
        QString po_date;
        int day;
    };
    const std::vector<Case> cases = {
        {base.toString("dd/MM/yyyy"), 0},
        {base.toString("d/M/yyyy"), 0},
        {base.addDays(1).toString("d/MM/yyyy"), 1},
        {base.addDays(2).toString("dd/M/yyyy"), 2},
        {" " + base.toString("d/M/yyyy") + " ", 0},
        {base.toString("yyyy-MM-dd"), -1},
        {"31/02/" + QString::number(base.year()), -1},
        {"", -1},
    };
    const int gamma = insert_buyer("Gamma Wear");
    insert_step(gamma, 1, "Fit", 10, "FIT");
    insert_order(3, "Gamma Wear", gamma);
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.po_date.toStdString());
        db_exec("DELETE FROM po_det WHERE tran_no = 3");
        line(3, "JC-Y", c.po_date);
        view(s, "Gamma Wear", "4");
        QStringList expected(3 + 3 * 4);
        expected[0] = "2";
        expected[1] = "Fit";
        expected[2] = "10";
        if (c.day >= 0) {
            expected[3 + 3 * c.day] = "JC-Y";
            expected[4 + 3 * c.day] = c.po_date;
            expected[5 + 3 * c.day] = "N/A";
        }
        EXPECT_EQ(grid_row(s->steps_grid, 2, 0, expected.size() - 1), expected);
    }
}

// Each step lists the lines whose own order date lies in its window: today
// minus its duration, as many days long as the count shown. Every line stands
// on an order of its own; the headers' dates lie outside every window but one,
// whose line lies outside.
TEST_F(TnaView, EachStepListsTheLinesOfItsWindowEdgesIncludedAndNoneBeyond)
{
    const int gamma = insert_buyer("Gamma Wear");
    insert_step(gamma, 1, "Fit", 10, "FIT");
    insert_step(gamma, 2, "Ship", 45, "");
    const std::vector<std::pair<QString, QString>> lines = {
        {"JC-1", day(-11)},  // Fit: the day before today
        {"JC-2", day(-10)},  // Fit: today
        {"JC-3", day(-7)},   // Fit: day 4 of 4
        {"JC-4", day(-6)},   // Fit: day 5
        {"JC-5", day(-45)},  // Ship: today
        {"JC-6", day(-42)},  // Ship: day 4 of 4
        {"JC-7", day(-46)},  // Ship: the day before today
        {"JC-8", day(-41)},  // Ship: day 5
        {"JC-9", QDate::currentDate().addDays(-9).toString("d/M/yyyy")},  // Fit: day 2, no leading zeros
        {"JC-10", ""},
        {"JC-11", "next week"},
        {"JC-12", "10/13/" + QString::number(QDate::currentDate().year())},
        {"JC-13", day(-400)},
        {"JC-14", day(30)},
    };
    int number = 10;
    for (const auto& [job_card, po_date] : lines) {
        insert_order(++number, "Gamma Wear", gamma, "PO-" + job_card);
        line(number, job_card, po_date);
    }
    // An order dated in Fit's window whose line is not.
    insert_order(++number, "Gamma Wear", gamma, "PO-15", day(-10));
    line(number, "JC-15", day(-30));

    // Each listed line as "step|job card|order date|day", top to bottom.
    const auto due = [](const Grid* g) {
        QStringList out;
        QString step;
        for (int r = 2; r < g->rowCount(); ++r) {
            if (!g->text(r, 1).isEmpty())
                step = g->text(r, 1);
            for (int c = 3; c + 2 < g->columnCount(); c += 3)
                if (!g->text(r, c).isEmpty())
                    out << QStringList{step, g->text(r, c), g->text(r, c + 1), QString::number((c - 3) / 3)}.join('|');
        }
        return out;
    };
    const QString jc9 = lines[8].second;
    struct Case {
        QString days;
        QStringList due;
    };
    const std::vector<Case> cases = {
        {"4",
         {"Fit|JC-2|" + day(-10) + "|0", "Fit|JC-9|" + jc9 + "|1", "Fit|JC-3|" + day(-7) + "|3",
          "Ship|JC-5|" + day(-45) + "|0", "Ship|JC-6|" + day(-42) + "|3"}},
        {"1", {"Fit|JC-2|" + day(-10) + "|0", "Ship|JC-5|" + day(-45) + "|0"}},
        {"5",
         {"Fit|JC-2|" + day(-10) + "|0", "Fit|JC-9|" + jc9 + "|1", "Fit|JC-3|" + day(-7) + "|3",
          "Fit|JC-4|" + day(-6) + "|4", "Ship|JC-5|" + day(-45) + "|0", "Ship|JC-6|" + day(-42) + "|3",
          "Ship|JC-8|" + day(-41) + "|4"}},
    };
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days.toStdString());
        view(s, "Gamma Wear", c.days);
        EXPECT_EQ(due(s->steps_grid), c.due);
        EXPECT_EQ(s->steps_grid->text(2, 1), "Fit");
    }
}

TEST_F(TnaView, AStepGivenItsGroupOnTheStepsMasterShowsItsDocumentsStatus)
{
    load_schema();  // puts back the document groups every installation has
    db_exec("DELETE FROM tna WHERE buyer_id = ?", {beta});
    doc("JC-X", "FIT", "Approved");
    run_menu("mnutna");
    Screen* master = find_screen("tna");
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(control<ItemCombo>(master, "Combo1")->select_id(beta));
    for (auto [name, text] : {std::pair{"duration", "10"}, {"seq", "1"}, {"my_name", "Fit"}}) {
        focus_on(control<QLineEdit>(master, name));
        retype(control<QLineEdit>(master, name), text);
    }
    ASSERT_TRUE(control<ItemCombo>(master, "cmb_group")->select_text("Fit Approval"));
    click(control<QPushButton>(master, "Command3"));
    ASSERT_EQ(count_rows("tna", "buyer_id = ?", {beta}), 1);

    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    view(s, "Beta Kids", "1");
    EXPECT_EQ(grid_row(s->steps_grid, 2, 0, 5), (QStringList{"2", "Fit", "10", "JC-X", day(-10), "Approved"}));
}

// The day headings under the dates are a second caption row: grey like the
// first, and a click on them selects nothing, while a click on a step's row
// selects it.
TEST_F(TnaView, TheDayHeadingsAreACaptionRowNotADataRow)
{
    tna_view* s = open();
    ASSERT_NE(s, nullptr);
    view(s, "Alpha Stores", "2");
    Grid* g = s->steps_grid;
    ASSERT_EQ(g->text(1, 3), "Job Card");
    const auto background = [g](int row, int col) { return g->model()->index(row, col).data(Qt::BackgroundRole); };
    const auto click_cell = [g](int row, int col) {
        const QRect cell = g->visualRect(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    };

    for (int col : {0, 3, 4, 5}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(background(1, col).isValid());
        EXPECT_EQ(background(1, col), background(0, col)) << "grey as the captions above";
    }
    EXPECT_FALSE(background(2, 3).isValid()) << "a step's row keeps the grid's own background";

    click_cell(1, 4);
    EXPECT_TRUE(g->selectionModel()->selectedIndexes().isEmpty()) << "the headings are selected";
    EXPECT_EQ(g->current_data_row(), -1);

    click_cell(2, 4);
    EXPECT_EQ(g->current_data_row(), 2);
    EXPECT_TRUE(g->selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(g->selectionModel()->isRowSelected(1, {}));
}
