// The job card sheet: the order, size plan and bill of material of one job
// card laid out on one grid with the style's picture, its three messages, a
// second job card replacing the first, the export, and the dashboard's opener.

#include "order_fixture.h"
#include "orders/job_card.h"

#include "core/print/excel.h"
#include "support/workbooks.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>

using namespace order_test;

namespace {

// Encodes an 8x8 blue image as PNG bytes in memory, so the picture files on the drive hold a real
// decodable image and the sheet's pixmap can be checked for null or not null.
QByteArray png_bytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Adds one bill of material row for style sku 'ST' under a job card; a line with a nonzero ocp
// never reaches the sheet in these tests (Overhead on JC1, Lining on JC3).
void bomm_line(const QString& job, const QString& grey, const QString& grey_qty, const QString& trim,
               const QString& trim_qty, const QString& uom, int ocp = 0)
{
    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_qty, `trim`, trim_qty, uom, ocp) "
              "VALUES ('ST', ?, ?, ?, ?, ?, ?, ?)",
              {job, grey, grey_qty, trim, trim_qty, uom, ocp});
}

// One size plan row: its kind and the quantities XS..FS, then the stored total.
void plan_row(const QString& job, int kind, const QList<double>& sizes, double tot = 0)
{
    // QList::value returns 0 past the end, so a short list such as {5, 5, 5, 5} fills XS..L and
    // stores 0 for XL..FS.
    QVariantList values = {job, kind};
    for (int k = 0; k < 8; ++k)
        values << sizes.value(k);
    values << tot;
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs, s, m, l, xl, xxl, xxxl, fs, tot) "
              "VALUES ('ST', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              values);
}

// Types over the job card box, as a user does.
void type_into(QLineEdit* box, const QString& text)
{
    // Focus comes first so the box receives the text as a user would type it.
    focus_on(box);
    retype(box, text);
}

//   JC1  order 7 of Alpha Stores: first line ST-1 Red 10/20/30/40/-/-/-/5 with
//        1000 pieces stored as its total, a second Blue line 1/1; size plan of all
//        four kinds; bill of material Cotton Twill 1.25, Button 4, a costing-only
//        line, a blank-fabric Label 2; picture jc1.png.
//   JC2  order 8 of Zeta Retail, 5 pieces; one trim line; a picture name that
//        points outside the picture folder.
//   JC3  order 9; costing-only bill of material.
class JobCardTest : public ErpTest {
protected:
    // Builds JC1, JC2 and JC3 before every test; each test starts from this same data.
    void SetUp() override
    {
        ErpTest::SetUp();
        const int alpha = insert_buyer("Alpha Stores");
        const int zeta = insert_buyer("Zeta Retail");
        insert_style("ST-1", "JC1", "Alpha Stores");
        insert_style("ST-2", "JC2", "Zeta Retail");
        insert_style("ST-3", "JC3", "Alpha Stores");
        // The stored picture paths keep their folder separators; the sheet looks up only the file
        // name, jc1.png, in g_style_image_dir.
        db_exec("UPDATE sku SET path1 = 'd:\\\\old\\\\pics\\\\jc1.png' WHERE track_code = 'JC1'");
        db_exec("UPDATE sku SET path1 = '..\\\\secret.png' WHERE track_code = 'JC2'");
        // The folder must be set before any sheet opens. A picture is also written one level above
        // it, so JC2's "..\secret.png" would find an image if the path were followed.
        g_style_image_dir = "c:\\styles";
        write_drive_file("c:\\styles\\jc1.png", png_bytes());
        write_drive_file("c:\\secret.png", png_bytes());

        insert_order(7, "Alpha Stores", alpha, "PO-77", "01/04/2026");
        const int first = insert_order_line(7, "ST-1", "JC1", {10, 20, 30, 40, 0, 0, 0, 5}, 10, "Red");
        // The stored 1000 differs from the Red line's size sum of 105, so the tests can tell which
        // figure the header, the total row and the requirements use.
        db_exec("UPDATE po_det SET tot_pc = 1000 WHERE id = ?", {first});
        insert_order_line(7, "ST-1", "JC1", {1, 1}, 10, "Blue");
        // A fabric line and a trim line; their average quantities are multiplied by the order's
        // stored pieces, 1002, in the bill of material rows.
        bomm_line("JC1", "Cotton Twill", "1.25", "", "0", "MTR");
        bomm_line("JC1", "", "0", "Button", "4", "PCS");
        bomm_line("JC1", "Overhead", "9", "", "0", "MTR", 1);
        bomm_line("JC1", "   ", "0", "Label", "2", "NOS");
        // Kinds are inserted out of order (3, 1, 0, 2), yet the sheet lists Size Ratio, Carton
        // Pack, PPK, Add.Qty, so the order comes from the kind. Only the kind 0 row stores a
        // total; the others store 0 and still show their sums.
        plan_row("JC1", 3, {5, 5, 5, 5});
        plan_row("JC1", 1, {10, 20, 20, 10});
        plan_row("JC1", 0, {1, 2, 2, 1}, 6);
        plan_row("JC1", 2, {1, 2, 3, 4});

        insert_order(8, "Zeta Retail", zeta, "PO-88", "02/04/2026");
        insert_order_line(8, "ST-2", "JC2", {5}, 10, "Navy");
        // JC2 has a trim line but no size plan, so its sheet leaves the second section empty.
        bomm_line("JC2", "", "0", "Thread", "0.5", "CONE");

        insert_order(9, "Alpha Stores", alpha, "PO-99", "03/04/2026");
        insert_order_line(9, "ST-3", "JC3", {3});
        // JC3's only bill of material line is costing-only, which gives the "BOM not Defined"
        // message.
        bomm_line("JC3", "Lining", "2", "", "0", "MTR", 1);

    }

    // The sheet and the header values, found by their names as a user sees them.
    static Grid* sheet(job_card* s) { return control<Grid>(s, "tgrid"); }
    static QString header(job_card* s, const char* name) { return control<QLabel>(s, name)->text(); }

    // Reads columns 0 to 11 of row r, the twelve columns the sheet has.
    static QStringList row(job_card* s, int r) { return grid_row(sheet(s), r, 0, 11); }

    // A sheet row: the given cells, then empty ones up to column 11.
    static QStringList cells(QStringList given)
    {
        while (given.size() < 12)
            given << "";
        return given;
    }

    // Checks every cell of every row, so a single leftover value anywhere makes it false.
    static bool sheet_is_empty(job_card* s)
    {
        const Grid* g = sheet(s);
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (!g->text(r, c).isEmpty())
                    return false;
        return true;
    }

    // Collects the workbook paths the export writes, so a test can read back what was saved.
    CapturedWorkbooks workbooks;
};

} // namespace

TEST_F(JobCardTest, SheetLaysOutOrderSizePlanAndBillOfMaterial)
{
    // The job card is passed with a leading space and lower case; the opener keeps it as given in
    // g_track_code, the bno box and row 2.
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet(" jc1"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), "Cutting Issue Sheet");
    EXPECT_TRUE(g_drilldown);
    EXPECT_EQ(g_track_code, " jc1");
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), " jc1");
    EXPECT_FALSE(control<QComboBox>(s, "cmb_spec")->isVisible());

    EXPECT_EQ(header(s, "buyer"), "Alpha Stores");
    EXPECT_EQ(header(s, "ord_no"), "7");
    EXPECT_EQ(header(s, "ord_date"), "01/04/2026");
    EXPECT_EQ(header(s, "comp_date"), "15/06/2026");
    // 1000 stored on the Red line plus the 2 pieces of the Blue line.
    EXPECT_EQ(header(s, "ord_qty"), "1002") << "the pieces stored on both order lines";

    EXPECT_EQ(sheet(s)->rowCount(), 100);
    EXPECT_EQ(sheet(s)->columnCount(), 12);
    EXPECT_EQ(row(s, 0), cells({"Buyer", "Style No", "", "", "Cutting", "Sheet"}));
    EXPECT_EQ(row(s, 1), cells({"Alpha Stores", "ST-1"}));
    EXPECT_EQ(row(s, 2), cells({" jc1", "Red, Blue"}));
    EXPECT_EQ(row(s, 3), cells({}));
    EXPECT_EQ(row(s, 4), cells({"1. Order Detail"}));
    EXPECT_EQ(row(s, 5), cells({"", "", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS", "Total"}));
    // One row per order line with its colour (the Red line's sizes add up to
    // 105 while 1000 is stored), then their sums; the total row's pieces are
    // the stored ones, which every requirement uses.
    EXPECT_EQ(row(s, 6), cells({"7 PO-77", "Red", "10", "20", "30", "40", "0", "0", "0", "5", "105"}));
    EXPECT_EQ(row(s, 7), cells({"7 PO-77", "Blue", "1", "1", "0", "0", "0", "0", "0", "0", "2"}));
    // Size columns are summed over both lines (XS 10 + 1 = 11), but the Total column shows the
    // stored 1002 rather than 105 + 2.
    EXPECT_EQ(row(s, 8), cells({"", "Total", "11", "21", "30", "40", "0", "0", "0", "5", "1002"}));
    EXPECT_EQ(row(s, 9), cells({}));
    EXPECT_EQ(row(s, 10), cells({"2. Othder Detail"}));
    EXPECT_EQ(row(s, 11), cells({"", "Size Ratio", "1", "2", "2", "1", "0", "0", "0", "0", "6"}));
    EXPECT_EQ(row(s, 12), cells({"", "Detail", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"}));
    // With an Add.Qty row present, totals are summed from the sizes: the stored 0 becomes 10 + 20
    // + 20 + 10 = 60.
    EXPECT_EQ(row(s, 13), cells({"", "Carton Pack", "10", "20", "20", "10", "0", "0", "0", "0", "60"}));
    EXPECT_EQ(row(s, 14), cells({"", "PPK", "1", "2", "3", "4", "0", "0", "0", "0", "10"}));
    EXPECT_EQ(row(s, 15), cells({"", "Add.Qty", "5", "5", "5", "5", "0", "0", "0", "0", "20"}));
    // Plan Qty per size is Carton Pack + PPK + Add.Qty, without Size Ratio: XS 10 + 1 + 5 = 16, L
    // 10 + 4 + 5 = 19, total 16 + 27 + 28 + 19 = 90.
    EXPECT_EQ(row(s, 16), cells({"", "Plan Qty.", "16", "27", "28", "19", "0", "0", "0", "0", "90"}));
    EXPECT_EQ(row(s, 17), cells({}));
    EXPECT_EQ(row(s, 18), cells({}));
    EXPECT_EQ(row(s, 19), cells({"3. Bill of Material Detail"}));
    EXPECT_EQ(row(s, 20), cells({"", "Particulars", "Avg Qty", "Unit", "Ord Qty", "Total Req."}));
    // Total Req. is the average times the order's stored pieces: 1.25 × 1002 = 1252.5; Button 4 ×
    // 1002 = 4008.
    EXPECT_EQ(row(s, 21), cells({"", "Cotton Twill", "1.25", "MTR", "1002", "1252.5"}));
    EXPECT_EQ(row(s, 22), cells({"", "Button", "4", "PCS", "1002", "4008"}));
    EXPECT_EQ(row(s, 23), cells({"", "Label", "2", "NOS", "1002", "2004"})) << "blank fabric: a trim line";
    for (int r = 24; r < 100; ++r)
        EXPECT_EQ(row(s, r), cells({})) << r;

    for (int r : {4, 10, 19}) {
        // The three section headings (rows 4, 10 and 19) are red with white text; other rows keep
        // no background colour.
        EXPECT_EQ(sheet(s)->back_color(r, 0), QColor(255, 0, 0)) << r;
        EXPECT_EQ(sheet(s)->fore_color(r, 0), QColor(Qt::white)) << r;
    }
    EXPECT_FALSE(sheet(s)->back_color(5, 0).isValid());
    // Columns 2 to 10 are centred from row 5 to the next free row (25).
    EXPECT_EQ(sheet(s)->alignment(5, 2), Qt::AlignCenter);
    EXPECT_EQ(sheet(s)->alignment(25, 10), Qt::AlignCenter);
    EXPECT_EQ(sheet(s)->alignment(16, 6), Qt::AlignCenter);
    EXPECT_EQ(sheet(s)->alignment(26, 2), Qt::Alignment());
    EXPECT_EQ(sheet(s)->alignment(4, 2), Qt::Alignment());
    EXPECT_EQ(sheet(s)->alignment(21, 1), Qt::Alignment());
    EXPECT_EQ(sheet(s)->alignment(21, 11), Qt::Alignment());
    // Both label columns are about 2500 twips wide, with a small tolerance.
    EXPECT_NEAR(sheet(s)->width_twips(0), 2500, 14);
    EXPECT_NEAR(sheet(s)->width_twips(1), 2500, 14);

    EXPECT_FALSE(s->style_picture->pixmap().isNull()) << "the picture by its file name in the picture folder";
}

TEST_F(JobCardTest, SizePlanWithoutSizeRatioOrWithoutAdditionalQuantity)
{
    struct Case {
        QString job;
        QList<int> kinds;
        std::map<int, QStringList> rows;
    };
    // JC5 has no Size Ratio row, and JC6 has no Add.Qty row. Every plan row stores a total of 7
    // against a size sum of 4, so each case shows whether totals are summed or kept as stored.
    const std::vector<Case> cases = {
        {"JC5", {1, 2, 3},
         {{9, cells({})},
          {11, cells({"", "Carton Pack", "2", "2", "0", "0", "0", "0", "0", "0", "4"})},
          {13, cells({"", "Add.Qty", "2", "2", "0", "0", "0", "0", "0", "0", "4"})},
          {14, cells({"", "Plan Qty.", "6", "6", "0", "0", "0", "0", "0", "0", "12"})},
          {17, cells({"3. Bill of Material Detail"})},
          {19, cells({"", "Thread", "1", "CONE", "4", "4"})}}},
        // No "Plan Qty." row: the kind numbers and the stored totals stay.
        {"JC6", {0, 1, 2},
         {{9, cells({"0", "Size Ratio", "2", "2", "0", "0", "0", "0", "0", "0", "7"})},
          {11, cells({"1", "Carton Pack", "2", "2", "0", "0", "0", "0", "0", "0", "7"})},
          {12, cells({"2", "PPK", "2", "2", "0", "0", "0", "0", "0", "0", "7"})},
          {13, cells({})},
          {14, cells({})},
          {17, cells({"3. Bill of Material Detail"})}}},
    };
    // Order numbers start at 20 so they do not collide with orders 7 to 9 from SetUp.
    int no = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job.toStdString());
        insert_order(no, "Alpha Stores", 1, "PO", "01/04/2026");
        insert_order_line(no++, "ST", c.job, {2, 2});
        // One trim of 1 CONE; with 2 + 2 = 4 pieces ordered, its requirement is 4.
        bomm_line(c.job, "", "0", "Thread", "1", "CONE");
        for (int kind : c.kinds)
            plan_row(c.job, kind, {2, 2}, 7);
        auto* s = dynamic_cast<job_card*>(open_job_card_sheet(c.job));
        ASSERT_NE(s, nullptr);
        for (const auto& [r, expected] : c.rows)
            EXPECT_EQ(row(s, r), expected) << r;
    }
}

TEST_F(JobCardTest, ShowTellsWhatIsMissing)
{
    struct Case {
        QString typed;
        Icon icon;
        QString text, title;
        QString buyer;  // the header values are set once the order is found
    };
    const std::vector<Case> cases = {
        {"   ", Icon::Information, "NO Job Card Defined", "No Job Card Entered", ""},
        {"JC404", Icon::Error, "No PO Received ", "PO not Defined", ""},
        {"jc3", Icon::Error, "No BOM (Bill of meterial Defined", "BOM not Defined", "Alpha Stores"},
    };
    // The sheet starts on JC1, and each case is checked against a full JC1 sheet, which is
    // reloaded at the end of the loop.
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet("JC1"));
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_EQ(sheet(s)->text(21, 1), "Cotton Twill");  // JC1 shown before each case
        type_into(control<QLineEdit>(s, "bno"), c.typed);
        // The expected message is registered before the click that raises it, then verified after.
        dialogs.expect_message(c.title, c.text, c.icon);
        click(s->show_button);
        dialogs.verify();
        // Only the jc3 case gets as far as finding an order, so only it sets the buyer; the other
        // two leave the header blank.
        EXPECT_EQ(header(s, "buyer"), c.buyer);
        EXPECT_TRUE(s->style_picture->pixmap().isNull()) << "nothing of JC1 stays";
        if (c.buyer.isEmpty()) {
            EXPECT_TRUE(sheet_is_empty(s));
        } else {
            // For jc3 the first rows are filled from the order, but nothing follows, because it
            // has no usable bill of material.
            EXPECT_EQ(row(s, 1), cells({"Alpha Stores", "ST-3"}));
            EXPECT_EQ(row(s, 2), cells({"jc3", "Red"}));
            for (int r = 3; r < 100; ++r)
                EXPECT_EQ(row(s, r), cells({})) << r;
        }
        // Restores JC1 so the next case begins from a loaded sheet.
        type_into(control<QLineEdit>(s, "bno"), "JC1");
        click(s->show_button);
    }
}

TEST_F(JobCardTest, AnotherJobCardLeavesNothingOfTheFirst)
{
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet("JC1"));
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->style_picture->pixmap().isNull());
    type_into(control<QLineEdit>(s, "bno"), "JC2");
    click(s->show_button);
    EXPECT_EQ(header(s, "buyer"), "Zeta Retail");
    EXPECT_EQ(header(s, "ord_no"), "8");
    // JC2's single line of 5 pieces; nothing of JC1's 1002 stays.
    EXPECT_EQ(header(s, "ord_qty"), "5");
    EXPECT_EQ(row(s, 1), cells({"Zeta Retail", "ST-2"}));
    EXPECT_EQ(row(s, 6), cells({"8 PO-88", "Navy", "5", "0", "0", "0", "0", "0", "0", "0", "5"}));
    for (int r = 8; r <= 16; ++r)
        EXPECT_EQ(row(s, r), cells({})) << r;
    // Row 8 was JC1's total row; its cells and any heading colour are cleared.
    EXPECT_FALSE(sheet(s)->back_color(8, 0).isValid());
    // 0.5 × 5 pieces = 2.5.
    EXPECT_EQ(row(s, 19), cells({"", "Thread", "0.5", "CONE", "5", "2.5"}));
    for (int r = 20; r < 100; ++r)
        EXPECT_EQ(row(s, r), cells({})) << r;
    // On JC2 the centring reaches row 21, the next free row after its last data row 19; JC1 had
    // centred rows down to 25.
    EXPECT_EQ(sheet(s)->alignment(21, 2), Qt::AlignCenter);
    EXPECT_EQ(sheet(s)->alignment(23, 2), Qt::Alignment()) << "the first sheet's centring is gone";
    // Its picture name leads out of the picture folder: only its file name is looked for there.
    EXPECT_TRUE(s->style_picture->pixmap().isNull());
}

TEST_F(JobCardTest, ALongBillOfMaterialGrowsTheSheet)
{
    insert_order(30, "Alpha Stores", 1, "PO", "01/04/2026");
    insert_order_line(30, "ST", "JC7", {4});
    // 90 lines are more than the 100-row grid can hold from row 19 onward, so the sheet has to add
    // rows.
    for (int k = 1; k <= 90; ++k)
        bomm_line("JC7", "", "0", QString("T%1").arg(k), "1", "NOS");
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet("JC7"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(row(s, 19), cells({"", "T1", "1", "NOS", "4", "4"}));
    // The first line sits at row 19, so the 90th lands at 19 + 89 = 108.
    EXPECT_EQ(row(s, 108), cells({"", "T90", "1", "NOS", "4", "4"}));
    EXPECT_GE(sheet(s)->rowCount(), 109);

    // Back to a short sheet: 100 rows again.
    type_into(control<QLineEdit>(s, "bno"), "JC1");
    click(s->show_button);
    // Loading a shorter job card resets the grid to 100 rows instead of keeping the grown size.
    EXPECT_EQ(sheet(s)->rowCount(), 100);
}

TEST_F(JobCardTest, ExportWritesTheSheet)
{
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet("JC1"));
    ASSERT_NE(s, nullptr);
    click(s->export_button);
    // One click writes exactly one workbook.
    ASSERT_EQ(workbooks.paths().size(), 1u);
    const QJsonObject sheet = read_workbook(workbooks.paths()[0]);
    EXPECT_EQ(sheet["A1"].toString(), "Buyer");
    EXPECT_EQ(sheet["E1"].toString(), "Cutting");
    // Workbook cell names map grid column 0 to A and grid row 0 to 1, so grid row 2, column 0
    // becomes A3.
    EXPECT_EQ(sheet["A3"].toString(), "JC1");
    EXPECT_EQ(sheet["A5"].toString(), "1. Order Detail");
    EXPECT_EQ(sheet["K7"].toString(), "105");
    EXPECT_EQ(sheet["B9"].toString(), "Total");
    EXPECT_EQ(sheet["K9"].toString(), "1002");
    EXPECT_EQ(sheet["B17"].toString(), "Plan Qty.");
    EXPECT_EQ(sheet["K17"].toString(), "90");
    EXPECT_EQ(sheet["A20"].toString(), "3. Bill of Material Detail");
    EXPECT_EQ(sheet["B22"].toString(), "Cotton Twill");
    EXPECT_EQ(sheet["F22"].toString(), "1252.5");
    // value() is used so that a missing cell also reads as empty.
    EXPECT_EQ(sheet.value("A12").toString(), "") << "the kind numbers are emptied under a plan row";
    EXPECT_EQ(sheet["B12"].toString(), "Size Ratio");
}

TEST_F(JobCardTest, OpenerLoadsAfreshOnlyForAnotherJobCard)
{
    QPointer<job_card> first = dynamic_cast<job_card*>(open_job_card_sheet("JC1"));
    ASSERT_FALSE(first.isNull());
    // The opened sheet is registered as the job_card screen.
    EXPECT_EQ(find_screen("job_card"), first.data());

    // The same job card in another spelling: brought to the front as it is.
    EXPECT_EQ(open_job_card_sheet(" jc1 "), first.data());
    // The bno box still holds "JC1", which shows the sheet was not reloaded for " jc1 ".
    EXPECT_EQ(control<QLineEdit>(first.data(), "bno")->text(), "JC1");

    QPointer<job_card> second = dynamic_cast<job_card*>(open_job_card_sheet("JC2"));
    ASSERT_FALSE(second.isNull());
    // QPointer turns null once the first widget is deleted, so this proves the first sheet was
    // destroyed and not just hidden.
    EXPECT_TRUE(first.isNull()) << "the first sheet was closed";
    EXPECT_EQ(control<QLineEdit>(second.data(), "bno")->text(), "JC2");
    EXPECT_EQ(control<QLabel>(second.data(), "buyer")->text(), "Zeta Retail");

    // Exit closes it; the next opening loads it again.
    click(second->exit_button);
    // Deletion through the exit button is deferred, so pending deferred deletes are processed
    // before the screen lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find_screen("job_card"), nullptr);
}
