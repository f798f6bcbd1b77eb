// The packing list prints: save, one staging row per carton with the parties,
// the order quantities of the list's own job card and ship-to party, the
// article codes, and the three templates rendered and read back.
#include "support/read_back.h"
#include "packing_fixture.h"

#include "core/app/globals.h"
#include "core/kit/size_row.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "packing/packing_list_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace packing_test;

namespace {


// The text a rendered HTML page shows, blanks runs made single.
QString page_text(const QString& path)
{
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(read_bytes(path)));
    return doc.toPlainText().simplified();
}

std::vector<QStringList> staged(const QStringList& columns)
{
    std::vector<QStringList> rows;
    for (const Row& r : db_select("SELECT " + columns.join(", ") + " FROM " + ensure_private_staging("bill") +
                                  " ORDER BY row_id")) {
        QStringList texts;
        for (int i = 0; i < r.count(); ++i)
            texts << r.text(i);
        rows.push_back(texts);
    }
    return rows;
}

// A stored list 1 of JC10 for ZEN's North DC under PO-1: cartons 1-3 with
// 10 M and 5 L, cartons 4-5 with 4 M; the templates in the report folder.
class PackingPrint : public PackingScreenTest {
protected:
    void SetUp() override
    {
        PackingScreenTest::SetUp();
        ASSERT_TRUE(out.isValid());
        set_report_output_folder(out.path());
        g_report_dir = "D:\\rep";
        for (const QString& name : {"pack2", "paddress", "p_detail"})
            write_drive_file("D:\\rep\\" + name + ".rpt", read_bytes(source_dir() + "/reports/" + name + ".rpt"));
        g_company_code = "KK";
        db_exec("UPDATE company SET city = 'Tiruppur'");
        insert_pack_header(1, zen, north,
                           {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                            {"party_no", "PO-1"}, {"inv_no", "41"}, {"inv_date", "12/01/2027"},
                            {"dc_code", "DC-N"}, {"dc_name", "Delhi North"}, {"carton_size", "60X40X40"},
                            {"pack_format", "Ratio Pack"}, {"source", "Tiruppur"}, {"destination", "Delhi"}});
        insert_range_line(1, "ST-10", "JC10", "NAVY", 1, 3, {0, 0, 10, 5});
        insert_range_line(1, "ST-10", "JC10", "NAVY", 4, 5, {0, 0, 4});
    }
    void TearDown() override
    {
        set_report_output_folder({});
        PackingScreenTest::TearDown();
    }
    QString output(const QString& name) const { return QDir(out.path()).filePath(name); }

    // The screen showing list 1.
    packing2* show_list()
    {
        packing2* s = find_screen("packing2") ? screen_as<packing2>("packing2") : open_packing();
        if (!s)
            return nullptr;
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "1");
        focus_on(box(s, "inv_Date"));
        return s;
    }

    QTemporaryDir out;
};

} // namespace

TEST_F(PackingPrint, PackListStagesOneRowPerCartonAndPrints)
{
    packing2* s = show_list();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(list(s, "shp_cmb")->current_id(), north);
    click(s->print_button);

    EXPECT_EQ(box(s, "tno")->text(), "1") << "the print saves the list and keeps it on screen";
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(tot_no) FROM pack_det"), "5,5");

    const auto rows = staged({"tran_no", "carton_no", "m", "l", "tot_qty", "total_cartoon", "net_wt", "doc_name"});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (QStringList{"1", "1", "10.0000", "5.0000", "15.0000", "3", "11.2500", "Packing List"}));
    EXPECT_EQ(rows[2][1], "3");
    EXPECT_EQ(rows[3], (QStringList{"1", "4", "4.0000", "0.0000", "4.0000", "2", "2.0000", "Packing List"}));
    EXPECT_EQ(rows[4][1], "5");
    // PO-1 also names JC30 for the North DC in a newer row: the list's own job card stands.
    for (const QStringList& r : staged({"ord_xs", "ord_m", "ord_fs", "party_po_no", "art_xs", "art_m", "art_xxl",
                                        "name", "desp_pname", "desp_add1", "detail_3", "vendor_code", "comp_name",
                                        "description"}))
        EXPECT_EQ(r, (QStringList{"10.0000", "30.0000", "5.0000", "PO-1", "A10-XS", "A10-M", "A10-XXL",
                                  "ZEN RETAIL", "ZEN RETAIL", "ZEN RETAIL Street", "DC-N", "V-ZEN",
                                  "Kelmora Knits", "ST-10 tee"}));

    const QString text = page_text(output("pack2.html"));
    for (const QString& expected :
         {QString("Packing List No: 1"), QString("Invoice No: 41"), QString("Buyer PO No: PO-1"),
          QString("DC Code: DC-N"), QString("No of Cartons: 5"),
          QString("JC10 ST-10 Article No A10-XS A10-S A10-M A10-L A10-XL A10-XXL "
                  "Order Qty 10 20 30 40 0 0 0 5 Desp Qty 0 0 38 15 0 0 0 0 53"),
          QString("4 ST-10 NAVY JC10 0 0 4 0 0 0 0 0 4 4-5 2 3.6 Article Codes XS A10-XS S A10-S M A10-M L A10-L XL A10-XL XXL A10-XXL"),
          QString("Total Pieces 0 0 38 15 0 0 0 0 53"), QString("Bill To ZEN RETAIL"), QString("Ship To ZEN RETAIL")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output("pack2.pdf")));
}

TEST_F(PackingPrint, ParcelAddressAndDetailPrintOnePerCarton)
{
    packing2* s = show_list();
    ASSERT_NE(s, nullptr);
    click(s->parcel_address_button);
    const QString address = page_text(output("paddress.html"));
    for (int carton = 1; carton <= 5; ++carton)
        EXPECT_TRUE(address.contains(QString("Carton No: %1 of 5").arg(carton))) << carton;
    EXPECT_EQ(address.count("To ZEN RETAIL ZEN RETAIL Street"), 5);
    EXPECT_TRUE(address.contains("PO No: PO-1 DC Code: DC-N DC Name: Delhi North Vendor Code: V-ZEN Invoice No: 41"))
        << address.toStdString();
    EXPECT_TRUE(address.contains("From Kelmora Knits"));

    // The next print prints the same list without typing its number again.
    EXPECT_EQ(box(s, "tno")->text(), "1");
    click(s->parcel_detail_button);
    const QString detail = page_text(output("p_detail.html"));
    EXPECT_EQ(detail.count("Style: ST-10"), 5);
    EXPECT_TRUE(detail.contains("Carton No: 2 of 5 Style: ST-10 Color: NAVY Job No: JC10 "
                                "Size XS S M L XL XXL XXXL FS Pcs 0 0 10 5 0 0 0 0 "
                                "Article A10-XS A10-S A10-M A10-L A10-XL A10-XXL"))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains("Pcs/Ctn: 15 Cartons Size: 60X40X40 PO No: PO-1"));
}

TEST_F(PackingPrint, NothingPrintsWithoutShipToOrAfterARefusedSave)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    const QString bill = ensure_private_staging("bill");
    db_exec("INSERT INTO " + bill + " (tran_no, carton_no) VALUES (99, 'earlier')");

    // A fresh screen has no ship-to party.
    for (QPushButton* b : {s->print_button, s->parcel_address_button, s->parcel_detail_button}) {
        dialogs.expect_message("Invalid Ship To", "Choose the Ship To", Icon::Information);
        click(b);
        dialogs.verify();
    }
    EXPECT_EQ(staged({"carton_no"}), (std::vector<QStringList>{{"earlier"}}));

    // The list shown, its invoice number blanked: the Save refuses and nothing prints.
    s = show_list();
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "");
    dialogs.expect_message("Blank Invoice no", "Invoice no is Blank", Icon::Information);
    click(s->print_button);
    dialogs.verify();
    EXPECT_EQ(staged({"carton_no"}), (std::vector<QStringList>{{"earlier"}}));
    EXPECT_FALSE(QFileInfo::exists(output("pack2.html")));
    EXPECT_EQ(box(s, "tno")->text(), "1");
}

TEST_F(PackingPrint, ArticleCodesFollowEachRowsJobCard)
{
    insert_range_line(1, "ST-30", "JC30", "BLACK", 6, 6, {1});
    insert_range_line(1, "ST-99", "JC99", "GREY", 7, 7, {1});  // no bill of material
    ASSERT_EQ(stage_packing_rows(1, north, "po-1 ", true), 7);
    const auto rows = staged({"carton_no", "art_s", "art_xl", "ord_xs", "party_po_no"});
    EXPECT_EQ(rows[0], (QStringList{"1", "A10-S", "A10-XL", "10.0000", "PO-1"}));
    EXPECT_EQ(rows[5], (QStringList{"6", "A30-S", "A30-XL", "70.0000", "PO-1"}));
    EXPECT_EQ(rows[6], (QStringList{"7", "", "", "0.0000", ""}));

    // Without article codes (the single-carton print) they stay empty.
    ASSERT_EQ(stage_packing_rows(1, north, "PO-1", false), 7);
    for (const QStringList& r : staged({"art_xs", "art_xxl", "doc_name"}))
        EXPECT_EQ(r, (QStringList{"", "", "Packing List"}));
}

// List 1 also packs JC30 (carton 6, 2 XS and 1 S): the print compares each job
// card's order (style, article codes, order quantity) with its own cartons,
// and names the job cards the screen's grid names.
TEST_F(PackingPrint, AListOfTwoJobCardsIsPrintedPerJobCard)
{
    insert_range_line(1, "ST-30", "JC30", "BLACK", 6, 6, {2, 1}, 0.2, 0.6);
    packing2* s = show_list();
    ASSERT_NE(s, nullptr);
    QStringList on_screen;
    for (int row = 1; row <= lines_grid(s)->data_rows() && !lines_grid(s)->text(row, 0).isEmpty(); ++row)
        if (!on_screen.contains(lines_grid(s)->text(row, 18)))
            on_screen << lines_grid(s)->text(row, 18);
    ASSERT_EQ(on_screen, (QStringList{"JC10", "JC30"}));
    click(s->print_button);

    const QStringList summaries = {
        "Summary Job No Style XS S M L XL XXL XXXL FS Total "
        "JC10 ST-10 Article No A10-XS A10-S A10-M A10-L A10-XL A10-XXL "
        "Order Qty 10 20 30 40 0 0 0 5 Desp Qty 0 0 38 15 0 0 0 0 53 "
        "JC30 ST-30 Article No A30-XS A30-S A30-M A30-L A30-XL A30-XXL "
        "Order Qty 70 70 70 70 70 70 70 70 Desp Qty 2 1 0 0 0 0 0 0 3"};
    const QString html = page_text(output("pack2.html"));
    EXPECT_TRUE(html.contains(summaries[0])) << html.toStdString();
    EXPECT_FALSE(html.contains("Order Quantity")) << "no order quantity of the first job card for the whole list";
    // The PDF says the same, page by page.
    const QString pdf = pdf_text(output("pack2.pdf")).simplified();
    for (const QString& part : {QString("JC10 ST-10 Article No A10-XS"), QString("Order Qty 10 20 30 40 0 0 0 5"),
                                QString("Desp Qty 0 0 38 15 0 0 0 0 53"), QString("JC30 ST-30 Article No A30-XS"),
                                QString("Order Qty 70 70 70 70 70 70 70 70"), QString("Desp Qty 2 1 0 0 0 0 0 0 3")})
        EXPECT_TRUE(pdf.contains(part)) << part.toStdString() << "\n in: " << pdf.toStdString();
}

// A ship-to party without a vendor code: no empty "Vendor Code:" on the pack
// list and the parcel addresses; one with a code keeps it.
TEST_F(PackingPrint, AnEmptyVendorCodeIsLeftOut)
{
    packing2* s = show_list();
    ASSERT_NE(s, nullptr);
    click(s->print_button);
    click(s->parcel_address_button);
    EXPECT_TRUE(page_text(output("pack2.html")).contains("Vendor Code: V-ZEN"));
    EXPECT_TRUE(page_text(output("paddress.html")).contains("Vendor Code: V-ZEN"));

    db_exec("UPDATE buyer SET detail_5 = ' ' WHERE id = ?", {north});
    click(s->print_button);
    click(s->parcel_address_button);
    for (const QString& print : {"pack2.html", "paddress.html"}) {
        const QString text = page_text(output(print));
        SCOPED_TRACE(print.toStdString());
        EXPECT_TRUE(text.contains("Ship To ZEN RETAIL") || text.contains("To ZEN RETAIL")) << text.toStdString();
        EXPECT_FALSE(text.contains("Vendor Code")) << text.toStdString();
    }
}
