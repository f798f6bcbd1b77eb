// A repeat order: job card JC1 on buyer order 1 (PO-9002A: NAVY 600 at 250,
// RED 300 at 275) and again on order 2 (PO-9002B: NAVY 65 at 260), carried
// through the packing lists, the invoice, the time-and-action look-ahead, the
// job card sheet and summary and the packing list print. Every piece keeps the
// order it was packed under.

#include "billing/billing_fixture.h"

#include "core/app/globals.h"
#include "core/print/report.h"
#include "monitoring/tna_view.h"
#include "orders/job_card.h"
#include "production/Job_card_summary.h"
#include "support/read_back.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include "core/kit/size_row.h"

using namespace billing_test;
using packing_test::button;
using packing_test::choose;
using packing_test::size_box;
using packing_test::entries;

namespace {

QString days_ago(int days)
{
    return QDate::currentDate().addDays(-days).toString("dd/MM/yyyy");
}

struct RepeatOrder : BillingTest {
    //   ZEN RETAIL with its despatch location North DC; style ST-1, job card
    //   JC1. Order 1 PO-9002A dated ten days ago, order 2 PO-9002B eight days
    //   ago; a despatch row of each PO for North DC; the templates in the
    //   report folder.
    void SetUp() override
    {
        BillingTest::SetUp();
        insert_company("KK", "Kelmora Knits", 1);
        g_company_code = "KK";
        zen = packing_test::insert_buyer("ZEN RETAIL", "Head Office");
        north = packing_test::insert_buyer("ZEN RETAIL", "North DC", "DC-N", "Delhi North");
        db_exec("UPDATE buyer SET type = ? WHERE id = ?", {zen, north});
        insert_record("sku", {{"name", "ST-1"}, {"track_code", "JC1"}, {"color", "NAVY"}, {"hsncode", "6109"},
                              {"gst_p", "5"}, {"detail", "polo"}});
        order(1, "PO-9002A", date_a);
        order(2, "PO-9002B", date_b);
        order_line(1, "NAVY", {150, 150, 150, 150}, "250");
        order_line(1, "RED", {75, 75, 75, 75}, "275");
        order_line(2, "NAVY", {15, 20, 20, 10}, "260");
        insert_record("bomm", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"grey", "Twill"}, {"grey_qty", "1.5"},
                               {"uom", "MTR"}});
        insert_record("bomm_sku", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"avg_wt", "0.25"},
                                   {"carton_wt_empty", "0.8"}});
        for (const char* colour : {"NAVY", "RED"})
            insert_record("color", {{"name", colour}});
        // Each order sent whole to North DC, size by size (NAVY and RED together).
        packing_test::insert_despatch("JC1", north, "PO-9002A", {225, 225, 225, 225}, "27/05/2017");
        packing_test::insert_despatch("JC1", north, "PO-9002B", {15, 20, 20, 10}, "28/05/2017");

        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        g_report_dir = "D:\\rep";
        for (const QString& name : {"pack2", "inv"})
            write_drive_file("D:\\rep\\" + name + ".rpt", read_bytes(source_dir() + "/reports/" + name + ".rpt"));
    }
    void TearDown() override
    {
        set_report_output_folder({});
        BillingTest::TearDown();
    }

    void order(int tran_no, const QString& po, const QString& date)
    {
        insert_record("po_master", {{"tran_no", tran_no}, {"party_no", po}, {"party_date", date},
                                    {"party_comp", date}, {"party", "ZEN RETAIL"}, {"party_id", zen}});
    }

    void order_line(int tran_no, const QString& colour, const QList<int>& sizes, const QString& rate)
    {
        const int pieces = sizes[0] + sizes[1] + sizes[2] + sizes[3];
        insert_record("po_det", {{"tran_no", tran_no}, {"sku", "ST-1"}, {"track_code", "JC1"}, {"color", colour},
                                 {"xs", sizes[0]}, {"s", sizes[1]}, {"m", sizes[2]}, {"l", sizes[3]},
                                 {"tot_pc", pieces}, {"rate", rate},
                                 {"po_date", tran_no == 1 ? date_a : date_b}});
    }

    // The packing list screen with job card JC1 for North DC under `po`,
    // invoice number 7, its entry frame shown.
    packing2* start_list(const QString& po)
    {
        if (!find_screen("packing2"))
            run_menu("mnupack2");
        auto* p = screen_as<packing2>("packing2");
        if (!p)
            return nullptr;
        QApplication::setActiveWindow(p);
        focus_on(control<DateBox>(p, "tdate"));
        choose(list(p, "cmb_job"), "JC1");
        focus_on(list(p, "Combo1"));
        choose(list(p, "Combo1"), "ZEN RETAIL ( North DC ) ");
        choose(list(p, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
        focus_on(list(p, "cmb_border"));
        choose(list(p, "cmb_border"), po);
        focus_on(box(p, "inv_no"));
        retype(box(p, "inv_no"), "7");
        click(p->show_button);
        return p;
    }

    // One carton of 10 XS, 20 S, 20 M and 10 L.
    void pack_carton(packing2* s, const QString& carton)
    {
        const QList<std::pair<QLineEdit*, QString>> typed = {
            {control<QLineEdit>(s, "txt_cn1"), carton},
            {control<QLineEdit>(s, "txt_cn2"), carton},
            {box(s, "txt_Carton_size"), "60X40X40"},
            {size_box(s, 0), "10"},
            {size_box(s, 1), "20"},
            {size_box(s, 2), "20"},
            {size_box(s, 3), "10"}};
        for (const auto& [box, text] : typed) {
            focus_on(box);
            retype(box, text);
        }
        click(button(s, "okk"));
    }

    // "Load Invoice From Packing List" for invoice `number`, answered with the
    // message (title, text) it is expected to show; the screen is closed after.
    void import_invoice(const QString& number, const QString& title, const QString& text)
    {
        invoice* inv = open_invoice();
        ASSERT_NE(inv, nullptr);
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", number);
        dialogs.expect_message(title, text, Icon::Information);
        click(inv->import_button);
        dialogs.verify();
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString page_text(const QString& path)
    {
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(read_bytes(path)));
        return doc.toPlainText().simplified();
    }
    QString output(const QString& name) const { return QDir(out.path()).filePath(name); }

    const QString date_a = days_ago(10);
    const QString date_b = days_ago(8);
    int zen = 0, north = 0;
    QTemporaryDir out;
};

} // namespace

// Two packing lists of one invoice, one per order: each piece is billed at
// its own order's price, and no colour the order lacks is packed or billed.
TEST_F(RepeatOrder, IsPackedAndBilledOrderByOrder)
{
    // List 1 under PO-9002A: 60 NAVY.
    packing2* p = start_list("PO-9002A");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(entries(list(p, "cmb_color")), (QStringList{"NAVY", "RED"}));
    choose(list(p, "cmb_color"), "NAVY");
    pack_carton(p, "1");
    click(p->save_button);

    // List 2: RED chosen under PO-9002A goes the moment the PO is
    // PO-9002B, which orders no RED: the colour list offers NAVY alone, no
    // colour chosen, and Add asks for one.
    p = start_list("PO-9002A");
    ASSERT_NE(p, nullptr);
    choose(list(p, "cmb_color"), "RED");
    choose(list(p, "cmb_border"), "PO-9002B");
    EXPECT_EQ(entries(list(p, "cmb_color")), (QStringList{"NAVY"}));
    EXPECT_EQ(list(p, "cmb_color")->currentIndex(), -1);
    dialogs.expect_message("Invalid Color", "Choose the Color", Icon::Information);
    pack_carton(p, "1");
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det", "color = 'RED'"), 0);
    choose(list(p, "cmb_color"), "NAVY");
    pack_carton(p, "1");
    click(p->exit_button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(h.party_no, ' ', d.color, ' ', d.tot_pc) ORDER BY d.id) "
                         "FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no"),
              "PO-9002A NAVY 60,PO-9002B NAVY 60");

    // The invoice: a line per order, job card, colour and size, each at its order's price.
    import_invoice("7", "Invoice Prepared", "Invoice Prepared");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(party_no, ' ', color, ' ', size, ' ', CAST(tot_pc AS SIGNED), ' ', CAST(rate AS SIGNED)) "
                         "ORDER BY id) FROM inv_det WHERE tran_no = 7"),
              "PO-9002A NAVY XS 10 250,PO-9002A NAVY S 20 250,PO-9002A NAVY M 20 250,PO-9002A NAVY L 10 250,"
              "PO-9002B NAVY XS 10 260,PO-9002B NAVY S 20 260,PO-9002B NAVY M 20 260,PO-9002B NAVY L 10 260");
    EXPECT_EQ(first_text("SELECT SUM(amt) FROM inv_det WHERE tran_no = 7"), "30600.0000");
    EXPECT_EQ(first_text("SELECT party_no FROM inv_master WHERE tran_no = 7"), "")
        << "the header names no one order of two";

    // Its print names both orders with their dates.
    invoice* inv = open_invoice();
    ASSERT_NE(inv, nullptr);
    load_number(inv, "7");
    click(inv->print_button);
    const QString printed = page_text(output("inv.html"));
    EXPECT_TRUE(printed.contains("Buyer PO No: PO-9002A (" + date_a + "), PO-9002B (" + date_b + ") DC Code"))
        << printed.toStdString();

    click(inv->exit_button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Invoice 8 of a PO-9002B list (the last 5 XS of the order): a RED line typed on it is refused, naming
    // the order and the colour, and so is a RED carton packed under PO-9002B
    // some other way when the invoice is imported again.
    packing_test::insert_pack_header(9, zen, north, {{"party_no", "PO-9002B"}, {"inv_no", "8"}});
    packing_test::insert_range_line(9, "ST-1", "JC1", "NAVY", 1, 1, {5});
    import_invoice("8", "Invoice Prepared", "Invoice Prepared");
    EXPECT_EQ(first_text("SELECT party_no FROM inv_master WHERE tran_no = 8"), "PO-9002B");

    const QString refused = "No Order Line Found for Job Card JC1 Color RED in Order PO-9002B. Nothing is saved.";
    inv = open_invoice();
    ASSERT_NE(inv, nullptr);
    load_number(inv, "8");
    ASSERT_EQ(list(inv, "cmb_border")->currentText(), "PO-9002B");
    click(inv->show_button);
    InvoiceStyleFrame* f = inv->style_frame;
    ASSERT_TRUE(list(f, "cmb_job")->select_text("JC1"));
    list(f, "cmb_style")->setCurrentIndex(1);
    list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText("RED"));
    type_text(f->sizes->box(1), "5");
    dialogs.expect_message("Rate not Defined", refused, Icon::Information);
    click(f->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("inv_det", "tran_no = 8"), 1);
    click(inv->exit_button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    packing_test::insert_range_line(9, "ST-1", "JC1", "RED", 2, 2, {5});
    import_invoice("8", "Rate not Defined", refused);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(color) FROM inv_det WHERE tran_no = 8"), "NAVY")
        << "the stored invoice stays as it was";
}

// Each order of the job card shows with its own dates and lines.
TEST_F(RepeatOrder, EachOrderIsTrackedAndShownOnItsOwn)
{
    // The look-ahead: a step of 10 days falls due today for PO-9002A and in
    // two days for PO-9002B.
    db_insert("INSERT INTO tna (buyer_id, seq, name, duration, type) VALUES (?, 1, 'Fit Sample', 10, '')", {zen});
    run_menu("mnutna_anal");
    auto* t = screen_as<tna_view>("tna_view");
    ASSERT_NE(t, nullptr);
    choose(control<ItemCombo>(t, "cmb_buyer"), "ZEN RETAIL");
    control<ItemCombo>(t, "cmb_days")->setEditText("4");
    click(t->view_button);
    QStringList due;
    for (int r = 2; r < t->steps_grid->rowCount(); ++r)
        for (int c = 3; c < t->steps_grid->columnCount(); c += 3)
            if (t->steps_grid->text(r, c) == "JC1")
                due << QString("day %1 %2").arg((c - 3) / 3).arg(t->steps_grid->text(r, c + 1));
    EXPECT_EQ(due, (QStringList{"day 0 " + date_a, "day 2 " + date_b}));

    // The job card summary: a row per order line, naming its order and colour.
    run_menu("Jobcardsummary");
    auto* summary = screen_as<Job_card_summary>("Job_card_summary");
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(control<ItemCombo>(summary, "cmb_Style")->select_text("JC1"));
    dialogs.expect_message("Process Information", "No Cutting found", Icon::Information);
    click(summary->show_button);
    dialogs.verify();
    QStringList rows;
    for (int r = 1; r <= 3; ++r)
        rows << summary->summary_grid->text(r, 4) + " " + summary->summary_grid->text(r, 13);
    EXPECT_EQ(rows, (QStringList{"Buyer Po PO-9002A NAVY 600", "Buyer Po PO-9002A RED 300",
                                 "Buyer Po PO-9002B NAVY 65"}));

    // The job card sheet names both orders and each order line.
    auto* s = dynamic_cast<job_card*>(open_job_card_sheet("JC1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<QLabel>(s, "ord_no")->text(), "1, 2");
    EXPECT_EQ(control<QLabel>(s, "ord_date")->text(), date_a + ", " + date_b);
    EXPECT_EQ(control<QLabel>(s, "ord_qty")->text(), "965");
    const Grid* sheet = control<Grid>(s, "tgrid");
    QStringList lines;
    for (int r = 6; r <= 9; ++r)
        lines << sheet->text(r, 0) + " | " + sheet->text(r, 1) + " | " + sheet->text(r, 10);
    EXPECT_EQ(lines, (QStringList{"1 PO-9002A | NAVY | 600", "1 PO-9002A | RED | 300", "2 PO-9002B | NAVY | 65",
                                  " | Total | 965"}));
}

// The packing list print: the PO date is the buyer order's, and the order
// quantity is all the despatch rows of the order, job card and ship-to.
TEST_F(RepeatOrder, PackingListPrintShowsTheOrdersDateAndWholeQuantity)
{
    db_exec("DELETE FROM po_distribution");
    for (const QList<int>& sizes : {QList<int>{200, 200, 200, 200}, QList<int>{200, 200, 200, 200},
                                     QList<int>{200, 200, 200, 200}, QList<int>{226, 226, 226, 226}})
        packing_test::insert_despatch("JC1", north, "PO-9002A", sizes, "27/05/2017");
    packing_test::insert_despatch("JC1", north, "PO-9002B", {1, 1, 1, 1}, "28/05/2017");
    packing_test::insert_pack_header(4, zen, north,
                                     {{"party", "ZEN RETAIL ( Head Office ) "},
                                      {"ship_name", "ZEN RETAIL ( North DC ) "}, {"party_no", "PO-9002A"},
                                      {"inv_no", "7"}});
    packing_test::insert_range_line(4, "ST-1", "JC1", "NAVY", 1, 1, {10, 20, 20, 10});

    run_menu("mnupack2");
    auto* p = screen_as<packing2>("packing2");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    focus_on(box(p, "tno"));
    retype(box(p, "tno"), "4");
    focus_on(box(p, "inv_Date"));
    click(p->print_button);
    const QString text = pdf_text(output("pack2.pdf"));
    EXPECT_TRUE(text.contains("Buyer PO No: PO-9002A PO Date: " + date_a)) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(
        "JC1 ST-1 Article No Order Qty 826 826 826 826 0 0 0 0 Desp Qty 10 20 20 10 0 0 0 0 60"))
        << "3,304 pieces over four despatch rows\n" << text.toStdString();
    EXPECT_FALSE(text.contains("27/05/2017")) << "no despatch date is printed as the PO date";
}
