// The print of purchase orders, job orders and challans: the bill of material
// units refreshed, the document saved, its lines staged with the company,
// supplier and style blocks, and the mode's template rendered.

#include "support/read_back.h"
#include "order_fixture.h"

#include "core/kit/numbers.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "support/row_texts.h"
#include "support/captured_prints.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace order_test;

class OrderPrint : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // Starts capturing the printed files that output() reads back.
        out.start();
        // Installs the template of every mode tested here into the report directory before any
        // print.
        for (const char* base : {"grey_po", "acc_po", "prn_chn", "grey_chn", "acc_chn"})
            install_template(g_report_dir, QString(base) + ".rpt");
        // The code is set in lower case while the company row holds KEL01. The staged company name
        // below shows the print still finds that row.
        g_company_code = "kel01";
        db_insert("INSERT INTO company (code, name, address1, city, state, tin, phone, active) "
                  "VALUES ('KEL01', 'Kelmora Knits', '14 Avinashi Road', 'Tiruppur', 'Tamil Nadu', "
                  "'33AAKCK1234E1Z9', '0421 2471100', 1)");
    }
    QString output(const QString& base) const { return out.file(base); }

    // A document of three lines typed on the screen of `menu` for Sri Ganesh
    // Textiles: two of JC1, then one of JC3 (of JC1 again in the trims modes).
    grey_poform* three_lines(const QString& menu)
    {
        grey_poform* s = open_order(menu);
        if (!s)
            return nullptr;
        choose_header(s);
        type_into(control<DateBox>(s, "tdate"), "14/12/2026");
        choose_job(s, "JC1");
        // After JC1 is chosen, Zip 7in is offered only in the trims modes, which is how the helper
        // tells those modes apart.
        const bool trims = control<ItemCombo>(s, "cmb_item")->findText("Zip 7in") >= 0;
        add(s, trims ? "Button 4 Hole" : "Cotton Twill", "5", "630", "42.5", "20/01/2027", "urgent");
        add(s, trims ? "Zip 7in" : "Denim 12oz", "0", "250", "80", "25/01/2027", "");
        if (trims) {
            add(s, "Zip 7in", "0", "50", "40", "30/01/2027", "stock");
        } else {
            choose_job(s, "JC3");
            add(s, "Rib 1x1", "0", "50", "40", "30/01/2027", "stock");
        }
        return s;
    }

    CapturedPrints out;
};

TEST_F(OrderPrint, AFabricPurchaseOrderPrintsItsLinesAndTotals)
{
    grey_poform* s = three_lines("mnugrey");
    ASSERT_NE(s, nullptr);
    // Printing also saves the document and then opens the next one.
    click(s->print_button);

    // The screen has moved on to the next document.
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    // The date box of the new document starts at today.
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());

    // The staged numbers carry four decimals, for example 600.0000. doc_name keeps a trailing
    // space.
    const auto rows = staged({"tran_no", "tran_date", "track_code", "item", "unit", "qty", "EXT_QTY", "TTOT_QTY", "rate",
                              "amt", "date", "remark", "doc_name"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"1", "14/12/2026", "JC1", "Cotton Twill", "MTR", "600.0000", "5.0000", "630.0000",
                                    "42.5000", "26775.0000", "20/01/2027", "urgent", "Purchase Order "}));
    EXPECT_EQ(rows[1], (QStringList{"1", "14/12/2026", "JC1", "Denim 12oz", "YDS", "240.0000", "0.0000", "250.0000",
                                    "80.0000", "20000.0000", "25/01/2027", "", "Purchase Order "}));
    EXPECT_EQ(rows[2], (QStringList{"1", "14/12/2026", "JC3", "Rib 1x1", "KGS", "0.0000", "0.0000", "50.0000",
                                    "40.0000", "2000.0000", "30/01/2027", "stock", "Purchase Order "}));
    for (const QStringList& r : staged({"comp_name", "comp_city", "name", "city", "tel", "gstin"}))
        EXPECT_EQ(r, (QStringList{"Kelmora Knits", "Tiruppur", "Sri Ganesh Textiles", "Erode", "0424 225566",
                                  "33AABCS9999K1Z2"}));
    // One staged row per line holds the description of its job card's style: JC1's for rows 0 and
    // 1, JC3's for row 2.
    const auto styles = staged({"description"});
    EXPECT_EQ(styles[0][0], "Polo T-shirt");
    EXPECT_EQ(styles[2][0], "Henley");

    const QString pdf = pdf_text(output("grey_po.pdf"));
    for (const QString& expected :
         {"Kelmora Knits", "14 Avinashi Road", "Purchase Order", "Sri Ganesh Textiles", "P.O. No: 1",
          "Date: 14/12/2026", "Cotton Twill", "MTR 600 5 630 42.50 26775.00 20/01/2027 urgent",
          "Denim 12oz", "YDS 240 0 250 80.00 20000.00 25/01/2027", "Rib 1x1",
          "KGS 0 0 50 40.00 2000.00 30/01/2027 stock", "Total MTR 630 26775.00",
          "Total YDS 250 20000.00", "Total KGS 50 2000.00", "Total Amount 48775.00", "Authorised Signatory"})
        EXPECT_TRUE(pdf.contains(expected)) << expected.toStdString() << "\n--- in ---\n" << pdf.toStdString();
    EXPECT_LT(pdf.indexOf("Cotton Twill"), pdf.indexOf("Denim 12oz"));
    EXPECT_LT(pdf.indexOf("Denim 12oz"), pdf.indexOf("Rib 1x1"));
    // 930 would be the sum of 630, 250 and 50 across three units.
    EXPECT_FALSE(pdf.contains("930")) << "metres, yards and kilograms are never added";
}

TEST_F(OrderPrint, EachModePrintsItsTitleThroughItsTemplate)
{
    struct Case {
        const char* menu;
        const char* report;
        const char* title;
        const char* first_line;  // as the PDF shows it
    };
    // The two job order modes render through the same prn_chn template.
    const Case cases[] = {
        {"mnuacc", "acc_po", "Purchase Order ", "PCS 2400 5 630 42.50 26775.00 20/01/2027 urgent"},
        {"mnudyeissus", "prn_chn", "Dyeing Job Order ", "MTR 630 42.50 26775.00 20/01/2027 urgent"},
        {"mnuprinting", "prn_chn", "Printer Job Order", "MTR 630 42.50 26775.00 20/01/2027 urgent"},
        // A challan's Qty is what was sent (630 at 42.50 = 26775.00), never the bill of material's.
        {"fissmisc", "grey_chn", "Challan (Fabric Issue)", "MTR 630 42.50 26775.00 20/01/2027 urgent"},
        {"mnuacciss", "acc_chn", "Job Order Challan(Accessories)", "PCS 630 42.50 26775.00 20/01/2027 urgent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        close_all_screens();
        // Removing the previous output keeps an earlier case's PDF from satisfying this one.
        QFile::remove(output(QString(c.report) + ".pdf"));
        grey_poform* s = three_lines(c.menu);
        ASSERT_NE(s, nullptr);
        click(s->print_button);

        const auto rows = staged({"doc_name", "EXT_QTY", "TTOT_QTY", "tran_no", "name"});
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0][0], c.title);
        // Every mode stages the extra percentage and the quantity ordered or sent.
        EXPECT_EQ(Decimal::from_stored(rows[0][1]), Decimal(5));
        EXPECT_EQ(Decimal::from_stored(rows[0][2]), Decimal(630));
        EXPECT_EQ(rows[0][3], "1");
        EXPECT_EQ(rows[0][4], "Sri Ganesh Textiles");

        const QString pdf = pdf_text(output(QString(c.report) + ".pdf"));
        // The title is trimmed because some staged titles end in a space that the PDF text does
        // not show.
        EXPECT_TRUE(pdf.contains(QString(c.title).trimmed())) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(c.first_line)) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("Sri Ganesh Textiles"));
    }
}

TEST_F(OrderPrint, ADocumentWithoutLinesIsNotPrinted)
{
    grey_poform* s = open_order("mnugrey");
    ASSERT_NE(s, nullptr);
    // Untouched, then with its header chosen and typed: without a line the
    // print stores nothing and stays on the document.
    for (bool header : {false, true}) {
        // The same checks run before and after the header is filled in, on the same screen.
        SCOPED_TRACE(header ? "header chosen" : "untouched");
        if (header) {
            choose_header(s);
            type_into(control<DateBox>(s, "tdate"), "14/12/2026");
        }
        dialogs.expect_message("Print", "Nothing to print for this document", Icon::Information);
        press_by_key(s->print_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("grey_po_master"), 0);
        // The refused print does not move on to number 2.
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
        EXPECT_TRUE(staged({"item"}).empty());
        EXPECT_FALSE(QFile::exists(output("grey_po.pdf")));
    }
}

TEST_F(OrderPrint, ThePrintRefreshesTheUnitsOfTheFabricsOnTheDocumentOnly)
{
    grey_poform* s = three_lines("mnugrey");
    ASSERT_NE(s, nullptr);
    // Cotton Twill is on the order and on two bills of material; Denim too;
    // a trim line and a fabric not on the order keep what they have.
    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_qty, uom, width) VALUES ('ST', 'JC9', ' cotton twill', 1, 'MTR', '')");
    db_exec("UPDATE fabric SET unit = 'KGS', width = '58 in' WHERE name = 'Cotton Twill'");
    db_exec("UPDATE fabric SET width = '60 in' WHERE name = 'Denim 12oz'");
    db_insert("INSERT INTO fabric (name, unit, width) VALUES ('Lycra Jersey', 'KGS', '72 in')");
    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_qty, uom) VALUES ('ST', 'JC1', 'Lycra Jersey', 1, 'MTR')");
    // A trim sharing a fabric's name must not supply the unit of the fabric rows.
    db_insert("INSERT INTO `trim` (name, unit, width) VALUES ('Cotton Twill', 'ROLL', 'x')");

    click(s->print_button);

    const Rows rows = db_select("SELECT track_code, grey, `trim`, uom, width FROM bomm ORDER BY id");
    QStringList seen;
    for (const Row& r : rows)
        seen << QStringList{r.text("track_code"), r.text("grey") + r.text("trim"), r.text("uom"), r.text("width")}.join("|");
    // Cotton Twill's rows take KGS and 58 in. Denim keeps YDS and takes 60 in. The trim rows keep
    // their units. Lycra Jersey, not on the order, keeps MTR.
    EXPECT_EQ(seen, (QStringList{"JC1|Cotton Twill|KGS|58 in", "JC1|Button 4 Hole|PCS|", "JC1|Denim 12oz|YDS|60 in",
                                 "JC1|Zip 7in|NOS|", "JC3|Rib 1x1|KGS|", "JC9| cotton twill|KGS|58 in",
                                 "JC1|Lycra Jersey|MTR|"}));
    // The staged lines show the units stored on them.
    EXPECT_EQ(staged({"unit"})[0][0], "MTR");
}

TEST_F(OrderPrint, ThePrintKeepsTheModeTheScreenWasOpenedIn)
{
    grey_poform* s = three_lines("mnudyeissus");
    ASSERT_NE(s, nullptr);
    // A command of another screen runs meanwhile.
    run_menu("mnugreyr");
    ASSERT_NE(find_screen("goods_rcv"), nullptr);
    focus_on(s->print_button);
    click(s->print_button);
    // The print uses the dyeing issue's prn_chn template, not the receipt screen's pur_in.
    EXPECT_TRUE(QFile::exists(output("prn_chn.pdf")));
    EXPECT_FALSE(QFile::exists(output("pur_in.pdf")));
    EXPECT_EQ(staged({"doc_name"}).size(), 3u);
    EXPECT_EQ(count_rows("dye_po_master"), 1);
    // The document is saved to the dyeing tables, and nothing is written to the receipt tables.
    EXPECT_EQ(count_rows("grey_rec_master"), 0);
}
