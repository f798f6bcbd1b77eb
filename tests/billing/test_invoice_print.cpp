// The printed tax invoice: the invoice line stager on its own, and "&Print"
// of the invoice screen rendered through inv.rpt and read back.

#include "support/read_back.h"
#include "billing_fixture.h"
#include "core/app/globals.h"
#include "core/print/report.h"
#include "shared_store/stage_invoice_lines.h"
#include "core/print/staging.h"
#include "core/kit/size_row.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace billing_test;
using packing_test::insert_range_line;
using screen_test::choose;
using screen_test::entries;

namespace {


// The words of a rendered HTML page, tags and entities made blanks, blank runs single.
QString page_text(const QString& path)
{
    QString html = QString::fromUtf8(read_bytes(path));
    html.replace(QRegularExpression("<[^>]*>"), " ");
    html.replace("&nbsp;", " ");
    return html.simplified();
}

// The company, a style with bar codes, an order and a packing list of invoice 7.
struct InvoicePrint : BillingTest {
    void SetUp() override
    {
        BillingTest::SetUp();
        // The parties in another State than the company, unless a test says otherwise.
        db_exec("UPDATE buyer SET st_code = '29'");
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        g_report_dir = "D:\\rep";
        write_drive_file("D:\\rep\\inv.rpt", read_bytes(source_dir() + "/reports/inv.rpt"));
        g_company_code = "KK";
        insert_record("company", {{"code", "KK"}, {"name", "Kelmora Knits"}, {"address1", "14 Mill Road"},
                                  {"city", "Tiruppur"}, {"state", "Tamil Nadu"}, {"st_code", "33"},
                                  {"tin", "33AAACK1234F1Z5"}, {"active", 1}});
        insert_style("ST-100", "JC1", "5", "Navy");
        insert_order_line(1, "ST-100", "JC1", "250", "PO-77", "02/01/2027");
        order_each_size(100);
        insert_record("bomm_sku", {{"sku", "ST-100"}, {"track_code", "JC1"}, {"m", "8901-M"}, {"l", "8901-L"},
                                   {"xl", "8901-XL"}, {"fs", "8901-FS"}});
        insert_pack_list(1, "7", acme, chennai, {{"no_cartons", "3"}, {"dc_code", "DC-CH"}});
        insert_pack_list(2, "7", acme, chennai, {{"no_cartons", "2"}, {"dc_code", "DC-LATER"}});
        insert_range_line(1, "ST-100", "JC1", "Red", 1, 3, {0, 0, 10, 5});
        insert_range_line(2, "ST-100", "JC1", "Red", 4, 5, {0, 0, 4, 0, 1});
    }
    void TearDown() override
    {
        set_report_output_folder({});
        BillingTest::TearDown();
    }
    QString output(const QString& name) const { return QDir(out.path()).filePath(name); }

    // Imports invoice 7 through the screen and opens it again on that number.
    invoice* imported_invoice()
    {
        invoice* s = open_invoice();
        if (!s)
            return nullptr;
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "7");
        dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
        click(s->import_button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s = open_invoice();
        if (s)
            load_number(s, "7");
        return s;
    }

    QTemporaryDir out;
};

} // namespace

// After Save the screen shows one state: the next invoice, with no total of
// the saved one, and Print has nothing of it to print; a number box emptied
// is asked for. The number typed again shows the invoice whole, and Print
// prints it.
TEST_F(InvoicePrint, AfterSaveNoTotalStaysWithoutItsLinesAndPrintAsksForTheNumber)
{
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    auto totals = [s] { return QStringList{box(s, "gamt")->text(), box(s, "tgst")->text(), box(s, "net")->text()}; };
    const QStringList invoice_7 = totals();
    const int grid_rows = s->lines_grid->data_rows();
    const int lines = count_rows("inv_det", "tran_no = 7");
    ASSERT_GT(lines, 0);
    load_number(s, "99");
    const QStringList none = totals();  // no invoice, no lines
    ASSERT_NE(invoice_7, none);
    load_number(s, "7");
    ASSERT_EQ(totals(), invoice_7);

    click(s->save_button);
    ASSERT_TRUE(s->header_saved);
    EXPECT_EQ(box(s, "tno")->text(), "8");
    EXPECT_EQ(s->lines_grid->data_rows(), 0);
    EXPECT_EQ(totals(), none) << "no total of invoice 7 over an empty grid";

    dialogs.expect_message("Print", "Nothing to print for this invoice", Icon::Information);
    press_by_key(s->print_button);
    dialogs.verify();
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "");
    dialogs.expect_message("Invoice No", "Please Enter the Invoice No", Icon::Information);
    press_by_key(s->print_button);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), box(s, "tno"));
    EXPECT_FALSE(QFile::exists(output("inv.pdf"))) << "nothing printed";

    load_number(s, "7");
    EXPECT_EQ(s->lines_grid->data_rows(), grid_rows);
    EXPECT_EQ(totals(), invoice_7);
    click(s->print_button);
    EXPECT_EQ(first_text("SELECT COUNT(*) FROM bill"), QString::number(lines)) << "every line of invoice 7 printed";
    EXPECT_TRUE(QFile::exists(output("inv.pdf")));
}

TEST_F(InvoicePrint, PrintsEveryLineOnceWithTotalsWordsAndThePackingLists)
{
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "trans"));
    type_text(box(s, "trans"), "100");
    // M 38, L 15 and XL 2 at 250: 13750.00 taxable, 5 % IGST 687.50, freight 100.
    ASSERT_EQ(box(s, "tgst")->text(), "687.50");
    ASSERT_EQ(box(s, "net")->text(), "14537.50");
    const QString lines_before = first_text("SELECT GROUP_CONCAT(CONCAT_WS('|', id, detail, color, amt) ORDER BY id) "
                                            "FROM inv_det");

    click(s->print_button);

    const Rows rows = db_select("SELECT * FROM " + ensure_private_staging("bill") + " ORDER BY row_id");
    ASSERT_EQ(rows.size(), 3u) << "one row per line";
    const QList<QStringList> expected = {{"M", "38.0000", "9500.0000", "475.0000", "8901-M"},
                                         {"L", "15.0000", "3750.0000", "187.5000", "8901-L"},
                                         {"Xl", "2.0000", "500.0000", "25.0000", "8901-XL"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ((QStringList{r.text("size"), r.text("qty"), r.text("amt"), r.text("igst_amt"), r.text("bcode")}),
                  expected[int(i)]);
        EXPECT_EQ(r.text("doc_name"), "Tax Invoice");
        EXPECT_EQ(r.text("tran_no"), "7");
        EXPECT_EQ(r.text("color"), "Red") << "the line's own colour";
        EXPECT_EQ(r.text("no_cartons"), "5");
        EXPECT_EQ(r.text("dc_code"), "DC-CH");
        EXPECT_EQ(r.text("party_po_no"), "PO-77");
        EXPECT_EQ(r.text("party_po_date"), "02/01/2027");
        EXPECT_EQ(r.text("transport_mode"), "Blue Dart");
        EXPECT_EQ(r.text("name"), "ACME");
        EXPECT_EQ(r.text("desp_pname"), "ACME");
        EXPECT_EQ(r.text("detail_3"), "DC-CH");
        EXPECT_EQ(r.text("hsn"), "61091");
        EXPECT_EQ(r.text("pcode"), "P-JC1");
        EXPECT_EQ(r.text("comp_name"), "Kelmora Knits");
        EXPECT_EQ(r.text("gst_cap"), "Rs. Six Hundred Eighty Seven And Paise Fifty   Only");
        EXPECT_EQ(r.text("net_cap"), "Rs. Fourteen Thousand Five Hundred Thirty Seven And Paise Fifty   Only");
        EXPECT_EQ(r.text("net_amt"), "14537.5000");
        EXPECT_EQ(r.text("freight"), "100.0000");
    }
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT_WS('|', id, detail, color, amt) ORDER BY id) FROM inv_det"),
              lines_before)
        << "the print changes no invoice line";

    const QString page = page_text(output("inv.html"));
    for (const QString& part : {"Tax Invoice", "Kelmora Knits", "GSTIN: 33AAACK1234F1Z5", "Invoice No: 7",
                                "Buyer PO No: PO-77", "PO Date: 02/01/2027", "DC Code: DC-CH",
                                "No of Cartons: 5", "Bill To ACME", "Ship To ACME",
                                "ST-100 ST-100 round neck tee 61091 Red M 8901-M 38 PCS 250.00 9500.00 5.00 475.00 9975.00",
                                "ST-100 ST-100 round neck tee 61091 Red Xl 8901-XL 2 PCS 250.00 500.00 5.00 25.00 525.00",
                                "Total 55 PCS 13750.00 687.50 14437.50",
                                "Total Taxable Amt 13750.00", "Total GST (IGST) 687.50", "Freight 100.00",
                                "Net Amount 14537.50",
                                "Rs. Six Hundred Eighty Seven And Paise Fifty Only",
                                "Rs. Fourteen Thousand Five Hundred Thirty Seven And Paise Fifty Only",
                                "Authorised Signatory"})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n--- in ---\n" << page.toStdString();
    EXPECT_TRUE(QFile::exists(output("inv.pdf")));

    // Printing again stages the same rows.
    click(s->print_button);
    EXPECT_EQ(count_rows("bill"), 3);
}

// Freight and packing charges have no column of their own: typed to the
// paisa with 16 and 17 significant digits, they print exactly, in the Net
// Amount and its words too (a double keeps 87654321098765.43 as .44). A charge
// the printed invoice cannot hold (more than paise, beyond its column, or a
// Net Amount beyond its column) is refused by its box as it is left, naming
// the box and the largest figure it takes, and again at Print, before any page.
// The invoice's goods come to 14437.50, so a Net Amount of 99999999999999.99
// leaves 99999999985562.49 for the freight, and what the freight leaves for
// the packing charges.
TEST_F(InvoicePrint, ChargesOfSixteenDigitsPrintExactlyOrAreRefusedAtTheirBox)
{
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString freight, packing;
        QString refused_box;  // "" when printed; else the name of the box refused
        QString refused_text;
        QStringList printed;
    };
    const std::vector<Case> cases = {
        {"87654321098765.43", "1234567890123.46", "", "",
         {"Freight 87654321098765.43", "Packing Charges 1234567890123.46", "Net Amount 88888889003326.39",
          "Rs. Eighty Eight Lac Eighty Eight Thousand Eight Hundred Eighty Eight Crores Ninety Lac Three Thousand "
          "Three Hundred Twenty Six And Paise Thirty Nine Only"}},
        // typed with Indian digit grouping, the Net Amount at the most it holds to the paisa
        {"9,99,99,99,99,85,562.49", "", "", "",
         {"Freight 99999999985562.49", "Net Amount 99999999999999.99",
          "Rs. Ninety Nine Lac Ninety Nine Thousand Nine Hundred Ninety Nine Crores Ninety Nine Lac Ninety Nine "
          "Thousand Nine Hundred Ninety Nine And Paise Ninety Nine Only"}},
        {"100.00499", "", "trans", "Freight takes at most 2 decimals", {}},
        {"", "0.005", "pkg", "Packing Charges takes at most 2 decimals", {}},
        {"99999999985562.50", "", "trans", "Freight cannot be more than 99999999985562.49", {}},
        {"123456789012345.67", "", "trans", "Freight cannot be more than 99999999985562.49", {}},
        {"", "100000000000000", "pkg", "Packing Charges cannot be more than 99999999985562.49", {}},
        {"99999999999999.99", "1", "trans", "Freight cannot be more than 99999999985562.49", {}},
        {"99999999985562.49", "0.01", "pkg", "Packing Charges cannot be more than 0.00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.freight + " / " + c.packing).toStdString());
        QFile::remove(output("inv.html"));
        for (const char* name : {"trans", "pkg"})
            box(s, name)->clear();
        const QString title = c.refused_text.section(' ', 0, c.refused_box == "pkg" ? 1 : 0);
        // Each charge typed and left for the next box: the one refused says so as it is left.
        const std::pair<QString, QString> typed[] = {{"trans", c.freight}, {"pkg", c.packing}};
        for (const auto& [name, text] : typed) {
            focus_on(box(s, name));
            retype(box(s, name), text);
            if (name == c.refused_box)
                dialogs.expect_message("Invalid " + title, c.refused_text, Icon::Information);
            focus_on(s->print_button);
            dialogs.verify();
            if (name == c.refused_box) {
                EXPECT_EQ(QApplication::focusWidget(), box(s, name)) << "the focus back on the box refused";
                break;
            }
        }
        if (!c.refused_box.isEmpty())
            dialogs.expect_message("Invalid " + title, c.refused_text, Icon::Information);
        click(s->print_button);
        dialogs.verify();
        if (!c.refused_box.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), box(s, c.refused_box));
            EXPECT_FALSE(QFile::exists(output("inv.html"))) << "nothing printed";
            continue;
        }
        const QString page = page_text(output("inv.html"));
        for (const QString& part : c.printed)
            EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n--- in ---\n" << page.toStdString();
    }
}

// The place of supply printed is the one the tax followed: the ship-to's
// State, else (a blank code) the bill-to's.
TEST_F(InvoicePrint, ThePlaceOfSupplyIsTheBillTosWhenTheShipToHasNoStateCode)
{
    db_exec("UPDATE buyer SET state = 'Karnataka', st_code = '29' WHERE id = ?", {acme});
    db_exec("UPDATE buyer SET state = 'Tamil Nadu', st_code = ' ' WHERE id = ?", {chennai});
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    click(s->print_button);
    const QString page = pdf_text(output("inv.pdf"));
    EXPECT_TRUE(page.contains("Place of Supply: Karnataka (29)")) << page.toStdString();
    EXPECT_FALSE(page.contains("Place of Supply: Tamil Nadu")) << page.toStdString();
}

TEST_F(InvoicePrint, TaxInvoiceCarriesStateCodesPlaceOfSupplyUnitAndEveryTotal)
{
    db_exec("UPDATE buyer SET state = 'Karnataka', st_code = '29' WHERE id = ?", {acme});
    db_exec("UPDATE buyer SET st_code = '33' WHERE id = ?", {chennai});
    insert_record("color", {{"name", "Red"}});
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);

    // A line added by hand: 4 S and 2 FS of JC1.
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    list(f, "cmb_job")->setCurrentIndex(1);
    list(f, "cmb_style")->setCurrentIndex(1);
    choose(list(f, "cmb_color"), "Red");
    type_text(f->sizes->box(1), "4");
    type_text(f->sizes->box(7), "2");
    click(f->add_button);
    ASSERT_EQ(count_rows("inv_det", "tran_no = 7"), 4);

    click(s->print_button);
    const QString page = pdf_text(output("inv.pdf"));
    const auto line_with = [&page](const QString& part) {
        for (const QString& line : page.split('\n'))
            if (line.contains(part))
                return line;
        return QString();
    };
    EXPECT_TRUE(page.contains("State: Karnataka State Code: 29")) << page.toStdString();
    EXPECT_TRUE(page.contains("State: Tamil Nadu State Code: 33")) << page.toStdString();
    EXPECT_TRUE(page.contains("Place of Supply: Tamil Nadu (33)")) << page.toStdString();
    EXPECT_TRUE(line_with("Red M 8901-").contains("38 PCS 250.00")) << page.toStdString();
    // The hand-added line shows its sizes: 4 S and 2 FS.
    EXPECT_TRUE(line_with("Red S/FS").contains("6 PCS 250.00")) << page.toStdString();
    EXPECT_TRUE(line_with("Total 61").contains("Total 61 PCS")) << page.toStdString();

    // Every figure of the lines and of the Total row, the Total column included
    // (read from the page, where no cell wraps a figure). The ship-to party is
    // in the company's State: CGST and SGST at 2.5 % each.
    const QString words = page_text(output("inv.html"));
    for (const QString& part :
         {"Red M 8901-M 38 PCS 250.00 9500.00 2.50 237.50 2.50 237.50 9975.00",
          "Red S/FS 6 PCS 250.00 1500.00 2.50 37.50 2.50 37.50 1575.00",
          "Total 61 PCS 15250.00 381.25 381.25 16012.50"})
        EXPECT_TRUE(words.contains(part)) << part.toStdString() << "\n--- in ---\n" << words.toStdString();
}

TEST_F(InvoicePrint, StagerEdgeCases)
{
    // Invoice 51: S, M and L of JC1, and a line of a job card that is no style.
    insert_record("inv_master", {{"tran_no", 51}, {"tran_date", "20/01/2027"}, {"party_id", bengal}});
    insert_invoice_line(51, "JC1", "S", "4", "10", "5", {{"detail", "own text"}});
    insert_invoice_line(51, "JC1", "M", "6", "10", "5");
    insert_invoice_line(51, "JC1", "L", "2", "10", "5");
    insert_invoice_line(51, "JC8", "FS", "1", "10", "5");
    // A supplier under the bill-to id: never consulted.
    insert_record("supplier", {{"id", bengal}, {"name", "Supplier With The Same Id"}});
    // Invoice 52: its bill-to party is gone. Invoice 53: a header without lines.
    insert_record("inv_master", {{"tran_no", 52}, {"party_id", 9999}});
    insert_invoice_line(52, "JC1", "M", "1", "10", "5");
    insert_record("inv_master", {{"tran_no", 53}, {"party_id", acme}});

    struct Case {
        int invoice_no;
        QString party_message;  // "" when the bill-to party is found
        QStringList rows;       // size|qty|item|name|pcode|tran_date per row
    };
    const std::vector<Case> cases = {
        {51, "", {"S|4.0000|own text|Bengal Traders|P-JC1|20/01/2027",
                  "M|6.0000|tee|Bengal Traders|P-JC1|20/01/2027",
                  "L|2.0000|tee|Bengal Traders|P-JC1|20/01/2027",
                  "FS|1.0000|tee|Bengal Traders||20/01/2027"}},
        {52, "Ledger Not Defined", {"M|1.0000|tee||P-JC1|"}},
        {53, "", {}},
        {54, "", {}},  // no invoice at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoice_no);
        clear_staging();
        if (!c.party_message.isEmpty())
            dialogs.expect_message(c.party_message, "Please Contact Service Provider", Icon::Error);
        EXPECT_EQ(stage_invoice_lines(g_company_code, c.invoice_no), int(c.rows.size()));
        dialogs.verify();
        QStringList staged;
        for (const Row& r : db_select("SELECT * FROM " + ensure_private_staging("bill") + " ORDER BY row_id")) {
            staged << QStringList{r.text("size"), r.text("qty"), r.text("item"), r.text("name"), r.text("pcode"),
                                  r.text("tran_date")}
                          .join('|');
            EXPECT_EQ(r.text("comp_name"), "Kelmora Knits");
        }
        EXPECT_EQ(staged, c.rows);
    }
}

TEST_F(InvoicePrint, AnInvoiceWithoutLinesIsNotPrinted)
{
    insert_record("inv_master", {{"tran_no", 60}, {"party_id", acme}, {"ship_id", chennai}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "60");
    dialogs.expect_message("Print", "Nothing to print for this invoice", Icon::Information);
    click(s->print_button);
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(output("inv.html")));
    EXPECT_EQ(count_rows("bill"), 0);
}

// The tax heads follow the place of supply: a ship-to party in the company's
// own State (33) is charged CGST and SGST at half the rate each, one in
// another State IGST. The stored lines, the screen's totals, the printed
// columns, totals and words all follow; a line added by hand too.
TEST_F(InvoicePrint, TaxHeadsFollowThePlaceOfSupply)
{
    insert_record("color", {{"name", "Red"}});
    struct Case {
        QString ship_state_code;
        QStringList stored;       // cgst_p|sgst_p|igst_p|cgst_amt|sgst_amt|igst_amt|total_amt of the M line
        QStringList screen;       // cgst, sgst, igst, Total GST, Net Amount
        QStringList printed;      // in the rendered page's words
        QStringList not_printed;
    };
    const std::vector<Case> cases = {
        {"33",
         {"2.5000|2.5000|0.0000|237.5000|237.5000|0.0000|9975.0000"},
         {"368.75", "368.75", "", "737.50", "15637.50"},
         {"CGST % CGST Amt SGST % SGST Amt Total",
          "Red M 8901-M 38 PCS 250.00 9500.00 2.50 237.50 2.50 237.50 9975.00",
          "Red S 4 PCS 250.00 1000.00 2.50 25.00 2.50 25.00 1050.00",
          "Total 59 PCS 14750.00 368.75 368.75 15487.50", "CGST 368.75 SGST 368.75 Total GST 737.50",
          "Net Amount 15637.50", "Rs. Seven Hundred Thirty Seven And Paise Fifty Only",
          "Rs. Fifteen Thousand Six Hundred Thirty Seven And Paise Fifty Only", "Reverse Charge: No"},
         {"IGST"}},
        {" 029",
         {"0.0000|0.0000|5.0000|0.0000|0.0000|475.0000|9975.0000"},
         {"", "", "737.50", "737.50", "15637.50"},
         {"IGST % IGST Amt Total", "Red M 8901-M 38 PCS 250.00 9500.00 5.00 475.00 9975.00",
          "Red S 4 PCS 250.00 1000.00 5.00 50.00 1050.00", "Total 59 PCS 14750.00 737.50 15487.50",
          "Total GST (IGST) 737.50", "Net Amount 15637.50", "Rs. Seven Hundred Thirty Seven And Paise Fifty Only",
          "Rs. Fifteen Thousand Six Hundred Thirty Seven And Paise Fifty Only", "Reverse Charge: No"},
         {"CGST", "SGST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_state_code.toStdString());
        db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {c.ship_state_code, chennai});
        db_exec("DELETE FROM inv_det WHERE tran_no = 7");
        db_exec("DELETE FROM inv_master WHERE tran_no = 7");
        invoice* s = imported_invoice();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(first_text("SELECT CONCAT_WS('|', cgst_p, sgst_p, igst_p, cgst_amt, sgst_amt, igst_amt, total_amt) "
                             "FROM inv_det WHERE tran_no = 7 AND size = 'M'"),
                  c.stored.first());

        // A line added by hand: 4 S of JC1, taxed like the imported ones.
        click(s->show_button);
        InvoiceStyleFrame* f = s->style_frame;
        list(f, "cmb_job")->setCurrentIndex(1);
        list(f, "cmb_style")->setCurrentIndex(1);
        list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText("Red"));
        type_text(f->sizes->box(1), "4");
        click(f->add_button);
        ASSERT_EQ(count_rows("inv_det", "tran_no = 7"), 4);
        focus_on(box(s, "trans"));
        type_text(box(s, "trans"), "150");
        EXPECT_EQ((QStringList{box(s, "cgst")->text(), box(s, "sgst")->text(), box(s, "igst")->text(), box(s, "tgst")->text(), box(s, "net")->text()}),
                  c.screen);
        // Only the heads charged show their rate and box: no IGST label on a within-State invoice.
        const bool within = c.screen[0] != "";
        EXPECT_EQ(control<QLabel>(s, "igstp")->isVisible(), !within);
        EXPECT_EQ(box(s, "igst")->isVisible(), !within);
        EXPECT_EQ(control<QLabel>(s, "cgstp")->isVisible(), within);
        EXPECT_EQ(control<QLabel>(s, "sgstp")->isVisible(), within);
        EXPECT_EQ(within ? control<QLabel>(s, "cgstp")->text() : control<QLabel>(s, "igstp")->text(), within ? "2.5" : "5");

        click(s->print_button);
        const QString words = page_text(output("inv.html"));
        for (const QString& part : c.printed)
            EXPECT_TRUE(words.contains(part)) << part.toStdString() << "\n--- in ---\n" << words.toStdString();
        for (const QString& part : c.not_printed)
            EXPECT_FALSE(words.contains(part)) << part.toStdString();
        const QString pdf = pdf_text(output("inv.pdf"));
        for (const QString& part : {QString("Reverse Charge: No"), c.printed[1].section(' ', -5)})
            EXPECT_TRUE(pdf.contains(part)) << part.toStdString() << "\n--- in ---\n" << pdf.toStdString();
        s->exit_screen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An invoice stored with IGST to a party in the company's own State prints
// as it was stored.
TEST_F(InvoicePrint, AStoredInvoicePrintsTheHeadsItWasStoredWith)
{
    db_exec("UPDATE buyer SET st_code = '33' WHERE id IN (?, ?)", {acme, chennai});
    insert_record("inv_master", {{"tran_no", 8}, {"party_id", acme}, {"ship_id", chennai}});
    insert_invoice_line(8, "JC1", "M", "10", "100", "5", {{"amt", "1000"}, {"igst_amt", "50"}, {"total_amt", "1050"}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "8");
    EXPECT_EQ((QStringList{box(s, "cgst")->text(), box(s, "igst")->text(), box(s, "tgst")->text()}), (QStringList{"", "50.00", "50.00"}));
    click(s->print_button);
    const QString words = page_text(output("inv.html"));
    EXPECT_TRUE(words.contains("M 10 PCS 100.00 1000.00 5.00 50.00 1050.00")) << words.toStdString();
    EXPECT_TRUE(words.contains("Total GST (IGST) 50.00")) << words.toStdString();
    EXPECT_FALSE(words.contains("CGST")) << words.toStdString();
}

namespace {

// A word of a rendered page and where its top lies, in points from the page's top.
struct PdfWord {
    QString text;
    double top = 0;
    double left = 0;
};

// One page of a PDF as pdftotext reads it: its text (lines, blank runs made
// single), its height and its words with their places, as read: top to
// bottom, left to right.
struct PdfPage {
    QString text;
    double height = 0;
    std::vector<PdfWord> words;
    // The tops of the words that are `pattern` whole, top to bottom.
    std::vector<double> tops_of(const QRegularExpression& pattern) const
    {
        std::vector<double> tops;
        for (const PdfWord& w : words)
            if (pattern.match(w.text).hasMatch())
                tops.push_back(w.top);
        std::sort(tops.begin(), tops.end());
        return tops;
    }
};

// The text with the PDF fonts' ligatures ("fi", "ffi" ...) spelled out.
QString spelled_out(QString text)
{
    return text.replace(QChar(0xFB00), "ff").replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl")
        .replace(QChar(0xFB03), "ffi").replace(QChar(0xFB04), "ffl");
}

QString pdftotext(const QStringList& arguments)
{
    QProcess reader;
    reader.start("pdftotext", arguments);
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext " << arguments.join(' ').toStdString() << " failed";
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

std::vector<PdfPage> pdf_pages(const QString& path)
{
    std::vector<PdfPage> pages;
    for (const QString& page : pdftotext({"-layout", path, "-"}).split('\f')) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        if (!lines.isEmpty())
            pages.push_back({spelled_out(lines.join('\n')), 0, {}});
    }
    static const QRegularExpression page_tag("<page width=\"[0-9.]+\" height=\"([0-9.]+)\"");
    static const QRegularExpression word_tag("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    const QStringList drawn = pdftotext({"-bbox-layout", path, "-"}).split("</page>", Qt::SkipEmptyParts);
    for (size_t i = 0; i < pages.size() && i < size_t(drawn.size()); ++i) {
        pages[i].height = page_tag.match(drawn[int(i)]).captured(1).toDouble();
        for (auto it = word_tag.globalMatch(drawn[int(i)]); it.hasNext();) {
            const auto m = it.next();
            pages[i].words.push_back({m.captured(3), m.captured(2).toDouble(), m.captured(1).toDouble()});
        }
        std::sort(pages[i].words.begin(), pages[i].words.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::abs(a.top - b.top) > 0.5 ? a.top < b.top : a.left < b.left;
        });
    }
    return pages;
}

} // namespace

// The tax invoice as users print it: a company with every address line, CIN,
// phone and e-mail, both parties with full blocks, within the company's State
// (CGST + SGST, the taller form) and across it (IGST). Up to 8 lines print
// one page a copy; a longer invoice breaks only where a page is full, and
// every page carries the invoice number and date, its copy and "Page x of y".
// However many buyer orders the header names, up to 8 lines keep one page.
TEST_F(InvoicePrint, EachCopyFillsItsPagesAndEveryPageNamesTheInvoice)
{
    db_exec("UPDATE company SET address2 = 'Kumar Nagar South, Avinashi Road', address3 = 'Near Railway Goods Shed', "
            "phone = '0421-2200110, 98430 12345', email = 'accounts@kelmora.example', cin = 'U17120TZ2009PTC015432'");
    for (const int id : {acme, chennai})
        db_exec("UPDATE buyer SET add1 = CONCAT(loc_name, ', Plot 14, Phase II'), add2 = 'SIPCOT Industrial Park', "
                "add3 = 'Irungattukottai, Sriperumbudur Taluk', city = 'Kancheepuram', pin = '602117', "
                "tel = '044-27156000', mobile = '98400 00000', email = 'stores@acme.example', "
                "gstin = '33AABCA1234B1Z9', detail_5 = 'V-00981' WHERE id = ?",
                {id});
    // Two more buyer orders of the job card, for the invoices over three.
    insert_order_line(2, "ST-100", "JC1", "250", "PO-88", "05/01/2027");
    insert_order_line(3, "ST-100", "JC1", "250", "PO-99", "09/01/2027");
    const QStringList orders = {"PO-77", "PO-88", "PO-99"};
    struct Case {
        bool within_state;
        int lines;
        int pages_per_copy;  // 0: more than one, each full but the last
        int orders = 1;      // the buyer orders the lines are billed under, in turn
    };
    const std::vector<Case> cases = {{true, 1, 1},  {true, 4, 1},  {true, 5, 1},  {true, 8, 1},  {true, 30, 0},
                                     {false, 1, 1}, {false, 4, 1}, {false, 5, 1}, {false, 8, 1}, {false, 30, 0},
                                     {true, 8, 1, 3}, {false, 8, 1, 3}, {true, 30, 0, 3}};
    const QStringList copies = {"ORIGINAL FOR RECIPIENT", "DUPLICATE FOR TRANSPORTER", "TRIPLICATE FOR SUPPLIER"};
    const QStringList sizes = {"S", "M", "L", "Xl", "XXL", "XXXL", "XS", "FS"};
    const QRegularExpression line_style("^ST-1\\d\\d$");
    // Each case on its own: a case that stops early leaves the others to run.
    const auto print_and_read = [&](const Case& c) {
        SCOPED_TRACE(QString("%1 lines of %2 orders %3")
                         .arg(c.lines)
                         .arg(c.orders)
                         .arg(c.within_state ? "within the State" : "across States")
                         .toStdString());
        db_exec("UPDATE buyer SET state = ?, st_code = ?",
                {c.within_state ? "Tamil Nadu" : "Karnataka", c.within_state ? "33" : "29"});
        db_exec("DELETE FROM inv_det");
        db_exec("DELETE FROM inv_master");
        insert_record("inv_master", {{"tran_no", 9}, {"tran_date", "20/01/2027"}, {"party_id", acme},
                                     {"ship_id", chennai}, {"transport", "Blue Dart"}, {"tmode", "Road"},
                                     {"document", "Direct"}, {"lr_no", "LR-5521"}, {"lr_date", "20/01/2027"},
                                     {"e_way", "3310 2211 4455"}, {"pack_format", "Carton Pack"}});
        const Values taxes = c.within_state
                                 ? Values{{"igst_p", "0"}, {"cgst_p", "2.5"}, {"sgst_p", "2.5"}, {"cgst_amt", "25"},
                                          {"sgst_amt", "25"}}
                                 : Values{{"igst_p", "5"}, {"igst_amt", "50"}};
        for (int i = 1; i <= c.lines; ++i)
            insert_invoice_line(9, "JC1", sizes[(i - 1) % sizes.size()], "10", "100", "5",
                                with_extra(taxes, {{"sku", QString("ST-1%1").arg(i, 2, 10, QChar('0'))},
                                                   {"detail", "Round neck half sleeve tee, 180 GSM combed cotton"},
                                                   {"amt", "1000"}, {"total_amt", "1050"},
                                                   {"party_no", c.orders == 1 ? QString()
                                                                              : orders[(i - 1) * c.orders / c.lines]}}));
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        load_number(s, "9");
        click(s->print_button);
        s->exit_screen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const std::vector<PdfPage> pages = pdf_pages(output("inv.pdf"));
        ASSERT_EQ(pages.size() % copies.size(), 0u) << pdf_text(output("inv.pdf")).toStdString();
        const int per_copy = int(pages.size() / copies.size());
        if (c.pages_per_copy > 0)
            EXPECT_EQ(per_copy, c.pages_per_copy) << pdf_text(output("inv.pdf")).toStdString();
        else
            EXPECT_GT(per_copy, 1);
        // How far one line lies below the one before it, and where a page's
        // rows begin: the caption row at the top of a continuation page.
        double pitch = 0, rows_top = 0;
        if (per_copy > 1) {
            const std::vector<double> tops = pages[0].tops_of(line_style);
            ASSERT_GE(tops.size(), 2u) << pages[0].text.toStdString();
            pitch = tops[1] - tops[0];
            const std::vector<double> caption = pages[1].tops_of(QRegularExpression("^Style$"));
            ASSERT_EQ(caption.size(), 1u) << pages[1].text.toStdString();
            rows_top = caption.front();
        }
        for (int copy = 0; copy < copies.size(); ++copy) {
            QString lines_of_copy;
            for (int p = 0; p < per_copy; ++p) {
                const PdfPage& page = pages[size_t(copy * per_copy + p)];
                SCOPED_TRACE(QString("%1, page %2").arg(copies[copy]).arg(p + 1).toStdString());
                for (const QString& mark : copies)
                    EXPECT_EQ(page.text.contains(mark), mark == copies[copy]) << page.text.toStdString();
                for (const QString& part : {QString("Invoice No: 9"), QString("Invoice Date: 20/01/2027"),
                                            QString("GSTIN: 33AAACK1234F1Z5"),
                                            QString("Page %1 of %2").arg(p + 1).arg(per_copy)})
                    EXPECT_TRUE(page.text.contains(part)) << part.toStdString() << "\n" << page.text.toStdString();
                if (p == 0)
                    for (const QString& part :
                         {"Kelmora Knits", "Kumar Nagar South", "Near Railway Goods Shed", "U17120TZ2009PTC015432",
                          "0421-2200110", "accounts@kelmora.example", "Phase II SIPCOT Industrial Park",
                          "Head Office, Plot 14", "Chennai DC, Plot 14", "Irungattukottai",
                          "GSTIN: 33AABCA1234B1Z9", "Vendor Code: V-00981", "LR No: LR-5521", "Reverse Charge: No"})
                        EXPECT_TRUE(page.text.contains(part)) << part.toStdString() << "\n" << page.text.toStdString();
                if (p == 0 && c.orders == 3)
                    for (const QString& part : {"PO-77 (02/01/2027)", "PO-88 (05/01/2027)", "PO-99 (09/01/2027)"})
                        EXPECT_TRUE(page.text.contains(part)) << "the header names every order: " << part.toStdString()
                                                              << "\n" << page.text.toStdString();
                if (p == per_copy - 1)
                    for (const QString& part :
                         {QString("Total %1 PCS").arg(10 * c.lines),
                          QString("Net Amount %1.00").arg(1050 * c.lines),
                          QString(c.within_state ? "CGST" : "Total GST (IGST)"), QString("Authorised Signatory")})
                        EXPECT_TRUE(page.text.contains(part)) << part.toStdString() << "\n" << page.text.toStdString();
                for (const PdfWord& w : page.words)
                    if (line_style.match(w.text).hasMatch())
                        lines_of_copy += w.text + " ";
                // A page followed by more lines is full: the next line would not fit below its last.
                // (The page before the last line, which goes with the totals, is the exception.)
                const bool next_takes_last_line_alone =
                    p + 2 == per_copy &&
                    pages[size_t(copy * per_copy + p + 1)].tops_of(line_style).size() == 1;
                if (p + 1 < per_copy && !next_takes_last_line_alone) {
                    const std::vector<double> tops = page.tops_of(line_style);
                    ASSERT_FALSE(tops.empty());
                    EXPECT_LT(page.height - rows_top - tops.back(), 2 * pitch)
                        << "room for another line below the last, top " << tops.back() << " of "
                        << page.height << ", rows from " << rows_top << ", a line every " << pitch;
                }
            }
            QString expected;
            for (int i = 1; i <= c.lines; ++i)
                expected += QString("ST-1%1 ").arg(i, 2, 10, QChar('0'));
            EXPECT_EQ(lines_of_copy, expected) << "every line once, in order, on the pages of " << copies[copy].toStdString();
        }
    };
    for (const Case& c : cases)
        print_and_read(c);
}

// An invoice over two buyer orders names both in its header (number and
// date) and each line's order number on the line itself, so the line keeps
// one row; the screen lists the orders and takes a line by hand under the
// order chosen. A PO typed in the invoice header is never printed as the
// lines' order.
TEST_F(InvoicePrint, AnInvoiceOverSeveralOrdersNamesThem)
{
    insert_record("color", {{"name", "Red"}});
    insert_order_line(2, "ST-100", "JC1", "260", "PO-88", "05/01/2027");
    order_each_size(100);
    db_exec("UPDATE pack_master SET party_no = 'PO-88' WHERE tran_no = 2");
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(list(s, "cmb_border")), (QStringList{"PO-77", "PO-88"}));
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-77");
    EXPECT_TRUE(list(s, "cmb_border")->isEnabled()) << "the order of a line added by hand is chosen";

    // A line added by hand under PO-88: offered its job card, priced from that order.
    choose(list(s, "cmb_border"), "PO-88");
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    EXPECT_EQ(entries(list(f, "cmb_job")), (QStringList{"<Select Job>", "JC1"}));
    list(f, "cmb_job")->setCurrentIndex(1);
    list(f, "cmb_style")->setCurrentIndex(1);
    list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText("Red"));
    type_text(f->sizes->box(1), "4");
    click(f->add_button);
    EXPECT_EQ(first_text("SELECT CONCAT(party_no, ' ', rate) FROM inv_det WHERE tran_no = 7 AND size = 'S'"),
              "PO-88 260.0000");
    EXPECT_EQ(first_text("SELECT party_no FROM inv_master WHERE tran_no = 7"), "")
        << "an invoice over several orders keeps no one PO in its header";

    db_exec("UPDATE inv_master SET party_no = 'PO-HDR'");
    click(s->print_button);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(size, ' ', party_po_no, ' ', party_po_date) ORDER BY row_id "
                         "SEPARATOR '|') FROM bill"),
              "M PO-77 02/01/2027|L PO-77 02/01/2027|M PO-88 05/01/2027|Xl PO-88 05/01/2027|S PO-88 05/01/2027");
    const QString words = page_text(output("inv.html"));
    for (const QString& part : {"Buyer PO No: PO-77 (02/01/2027), PO-88 (05/01/2027)",
                                "round neck tee PO: PO-77 61091 Red M",
                                "round neck tee PO: PO-88 61091 Red S"})
        EXPECT_TRUE(words.contains(part)) << part.toStdString() << "\n--- in ---\n" << words.toStdString();
    EXPECT_FALSE(words.contains("PO-HDR"));
    EXPECT_FALSE(words.contains("Several"));
}

// Without packing lists the buyer PO of the print is each line's own order,
// never the invoice header's, with the date of the job card's order line.
TEST_F(InvoicePrint, AnInvoiceWithoutPackingListsPrintsItsLinesOrder)
{
    db_exec("UPDATE po_det SET po_date = '03/01/2027'");  // the order line's own date
    insert_record("inv_master", {{"tran_no", 12}, {"party_id", acme}, {"ship_id", chennai}, {"party_no", "PO-HDR"}});
    insert_invoice_line(12, "JC1", "M", "10", "250", "5", {{"party_no", "PO-77"}, {"amt", "2500"}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "12");
    click(s->print_button);
    const QString words = page_text(output("inv.html"));
    EXPECT_TRUE(words.contains("Buyer PO No: PO-77 PO Date: 03/01/2027")) << words.toStdString();
    EXPECT_FALSE(words.contains("PO-HDR")) << words.toStdString();
}

// A caption with nothing to show is left out: a company without a CIN,
// telephone or e-mail, a ship-to party without a vendor code, print none of
// those captions; with them, each beside its value.
TEST_F(InvoicePrint, ACaptionWithNothingToShowIsLeftOut)
{
    db_exec("UPDATE buyer SET detail_5 = ''");  // no vendor code
    invoice* s = imported_invoice();
    ASSERT_NE(s, nullptr);
    click(s->print_button);
    QString page = pdf_text(output("inv.pdf"));
    ASSERT_TRUE(page.contains("GSTIN: 33AAACK1234F1Z5")) << page.toStdString();
    for (const char* caption : {"CIN:", "Tel:", "E-mail:", "Vendor Code"})
        EXPECT_FALSE(page.contains(caption)) << caption << "\n" << page.toStdString();

    db_exec("UPDATE company SET cin = 'U18101TZ2009PTC015482', phone = '0421-2471820', "
            "email = 'accounts@kelmora.example'");
    db_exec("UPDATE buyer SET detail_5 = 'V-00981' WHERE id = ?", {chennai});
    click(s->print_button);
    page = pdf_text(output("inv.pdf"));
    for (const char* part : {"CIN: U18101TZ2009PTC015482", "Tel: 0421-2471820", "E-mail: accounts@kelmora.example",
                             "Vendor Code: V-00981"})
        EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
}
