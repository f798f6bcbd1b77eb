// The packing list of single cartons: opened as its hidden menu entry would,
// one line per carton in its own size, the summary per size, the grid, Save,
// Delete, the print through pack1.rpt, the refusal of a carton-range list, and
// the invoice import counting its pieces.
#include "support/read_back.h"
#include "support/refused_statement.h"
#include "packing_fixture.h"

#include "billing/invoice_import.h"
#include "core/app/globals.h"
#include "core/kit/size_row.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "packing/packing1.h"
#include "packing/packing_list_store.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace packing_test;

namespace {

QStringList column_texts(const QString& sql)
{
    QStringList texts;
    for (const Row& r : db_select(sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.text(i);
        texts << cells.join("|");
    }
    return texts;
}

class Packing1Test : public PackingScreenTest {
protected:
    packing1* open_single()
    {
        packing1* s = open_single_carton_packing_list();
        if (s) {
            QApplication::setActiveWindow(s);
            QCoreApplication::processEvents();
        }
        return s;
    }

    // Job card JC10, bill to ZEN's head office, ship to its North DC, PO-1,
    // invoice 41, and the entry frame shown.
    packing1* open_with_header()
    {
        packing1* s = open_single();
        if (!s)
            return nullptr;
        choose(list(s, "cmb_job"), "JC10");
        focus_on(list(s, "Combo1"));  // leaving the job card fills the party lists
        choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
        choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
        focus_on(list(s, "cmb_border"));  // leaving the ship-to fills the PO list
        choose(list(s, "cmb_border"), "PO-1");
        focus_on(box(s, "inv_no"));
        retype(box(s, "inv_no"), "41");
        focus_on(box(s, "carton_size"));
        retype(box(s, "carton_size"), "60X40X40");
        click(s->show_button);
        return s;
    }

    // Job card JC10 billed and shipped to ZEN's North DC under `po`, invoice
    // 41, and the entry frame shown.
    void enter_order(packing1* s, const QString& po)
    {
        choose(list(s, "cmb_job"), "JC10");
        focus_on(list(s, "Combo1"));
        choose(list(s, "Combo1"), "ZEN RETAIL ( North DC ) ");
        choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
        focus_on(list(s, "cmb_border"));
        choose(list(s, "cmb_border"), po);
        focus_on(box(s, "inv_no"));
        retype(box(s, "inv_no"), "41");
        focus_on(box(s, "carton_size"));
        retype(box(s, "carton_size"), "60X40X40");
        click(s->show_button);
    }

    // Types one carton into the entry frame and presses Add.
    void add_carton(packing1* s, const QString& carton, const QString& size, const QString& pieces,
                    const QString& carton_size = "60x40x40 ")
    {
        focus_on(box(s, "txt_cn"));
        retype(box(s, "txt_cn"), carton);
        choose(list(s, "cmb_size"), size);
        focus_on(box(s, "tqty"));
        retype(box(s, "tqty"), pieces);
        focus_on(box(s, "txt_Carton_size"));
        retype(box(s, "txt_Carton_size"), carton_size);
        // The colour, as the user picks it when none is chosen yet.
        if (list(s, "cmb_color")->currentIndex() < 0 && list(s, "cmb_color")->count() > 0)
            choose(list(s, "cmb_color"), list(s, "cmb_color")->itemText(0));
        click(button(s, "okk"));
    }

    QStringList summary(packing1* s)
    {
        QStringList boxes;
        for (int i = 0; i < SizeRow::COUNT; ++i)
            boxes << size_box(s, i)->text();
        return boxes;
    }

    // Four cartons: 12 M, 10 M, 8 L, 6 L.
    packing1* four_cartons()
    {
        packing1* s = open_with_header();
        if (!s)
            return nullptr;
        add_carton(s, "1", "M", "12");
        add_carton(s, "2", "M", "10");
        add_carton(s, "3", "L", "8");
        add_carton(s, "4", "L", "6");
        return s;
    }
};

QString page_text(const QString& path)
{
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(read_bytes(path)));
    return doc.toPlainText().simplified();
}

} // namespace

TEST_F(Packing1Test, FourCartonsInTwoSizesAreStoredListedPrintedAndInvoiced)
{
    packing1* s = four_cartons();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Packing List");

    EXPECT_EQ(first_text("SELECT CONCAT(tran_no, '/', style, '/', party_id, '/', ship_id, '/', party_no) "
                         "FROM pack_master"),
              QString("1/1/%1/%2/PO-1").arg(zen).arg(north));
    // Each carton in its own size column, one carton, its number as first and last carton.
    EXPECT_EQ(column_texts("SELECT carton_no, size, xs, m, l, fs, tot_pc, total_cartoon, st_no, fin_no, sku, "
                           "color, article, detail, track_code, carton_size, avg_wt, gross_wt, net_wt, empty_wt "
                           "FROM pack_det ORDER BY id"),
              (QStringList{"1|M|0|12|0|0|12|1|1|1|ST-10|NAVY|P-JC10|ST-10 tee|JC10|60X40X40|0.2500|3.0000|2.2000|0.8000",
                           "2|M|0|10|0|0|10|1|2|2|ST-10|NAVY|P-JC10|ST-10 tee|JC10|60X40X40|0.2500|2.5000|1.7000|0.8000",
                           "3|L|0|0|8|0|8|1|3|3|ST-10|NAVY|P-JC10|ST-10 tee|JC10|60X40X40|0.2500|2.0000|1.2000|0.8000",
                           "4|L|0|0|6|0|6|1|4|4|ST-10|NAVY|P-JC10|ST-10 tee|JC10|60X40X40|0.2500|1.5000|0.7000|0.8000"}));

    // The summary per size, the grid, the carton count and the next carton.
    EXPECT_EQ(summary(s), (QStringList{"", "", "22", "14", "", "", "", ""}));
    EXPECT_EQ(box(s, "no_cartons")->text(), "4");
    EXPECT_EQ(box(s, "txt_cn")->text(), "5");
    EXPECT_EQ(grid_row(lines_grid(s), 0, 0, 17),
              (QStringList{"CTN No", "ID", "Style", "Article No", "Product Description", "Color", "Size", "L", "XL",
                           "XXL", "XXXL", "Fs", "Pcs", "Avg", "Gross", "Net", "Job No", "Carton Size"}));
    EXPECT_EQ(grid_row(lines_grid(s), 3, 0, 17),
              (QStringList{"3", first_text("SELECT id FROM pack_det WHERE carton_no = '3'"), "ST-10", "P-JC10",
                           "ST-10 tee", "NAVY", "L", "8", "0", "0", "0", "0", "8", "0.25", "2", "1.2", "JC10",
                           "60X40X40"}));
    EXPECT_EQ(lines_grid(s)->text(7, 3), "Total");
    EXPECT_EQ(lines_grid(s)->text(7, 12), "36");
    EXPECT_EQ(lines_grid(s)->rowCount(), 9);
    EXPECT_EQ(lines_grid(s)->width_twips(7), 0);

    // The print saves the list (4 cartons) and renders pack1.rpt.
    QTemporaryDir out;
    set_report_output_folder(out.path());
    g_report_dir = "D:\\rep";
    write_drive_file("D:\\rep\\pack1.rpt", read_bytes(source_dir() + "/reports/pack1.rpt"));
    g_company_code = "KK";
    click(s->print_button);
    set_report_output_folder({});
    EXPECT_EQ(box(s, "tno")->text(), "1") << "the printed list stays on screen";
    EXPECT_EQ(lines_grid(s)->text(7, 12), "36");
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = 1"), "4");
    EXPECT_EQ(column_texts("SELECT carton_no, size, m, l, tot_qty, art_m, doc_name FROM " +
                           ensure_private_staging("bill") + " ORDER BY row_id"),
              (QStringList{"1|M|12.0000|0.0000|12.0000||Packing List", "2|M|10.0000|0.0000|10.0000||Packing List",
                           "3|L|0.0000|8.0000|8.0000||Packing List", "4|L|0.0000|6.0000|6.0000||Packing List"}));
    const QString text = page_text(QDir(out.path()).filePath("pack1.html"));
    for (const QString& expected :
         {QString("Packing List No: 1"), QString("Buyer PO No: PO-1"), QString("No of Cartons: 4"),
          QString("1 ST-10 P-JC10 ST-10 tee NAVY M 12 0.25 3 2.2 JC10"),
          QString("4 ST-10 P-JC10 ST-10 tee NAVY L 6 0.25 1.5 0.7 JC10"), QString("Total 36"),
          QString("Summary Job No Style Size XS S M L XL XXL XXXL FS Total JC10 ST-10 Order Qty 10 20 30 40 0 0 0 5 "
                  "Pcs 0 0 22 14 0 0 0 0 36"),
          QString("Ship To ZEN RETAIL"), QString("Vendor Code: V-ZEN")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    EXPECT_FALSE(text.contains("Order Quantity"));
    // A ship-to party without a vendor code prints no empty caption.
    db_exec("UPDATE buyer SET detail_5 = '' WHERE id = ?", {north});
    set_report_output_folder(out.path());
    click(s->print_button);
    set_report_output_folder({});
    EXPECT_FALSE(page_text(QDir(out.path()).filePath("pack1.html")).contains("Vendor Code"));

    // The invoice import counts every carton's pieces once, at the rate of
    // the job card's NAVY line on order PO-1.
    db_exec("UPDATE po_det SET rate = 12 WHERE track_key = 'JC10' AND tran_no = "
            "(SELECT tran_no FROM po_master WHERE party_no = 'PO-1')");
    dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "41");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    EXPECT_TRUE(import_invoice_from_packing_lists());
    dialogs.verify();
    EXPECT_EQ(column_texts("SELECT size, CAST(tot_pc AS SIGNED), CAST(rate AS SIGNED) FROM inv_det ORDER BY id"),
              (QStringList{"M|22|12", "L|14|12"}));
}

TEST_F(Packing1Test, ACartonRangeListIsRefusedAndNeverOverwritten)
{
    insert_pack_header(5, zen, north, {{"party", "ZEN RETAIL ( Head Office ) "}, {"inv_no", "77"}});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 1, 3, {0, 0, 10});
    packing1* s = open_with_header();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "5");
    dialogs.expect_message("Invalid Selection", "This Packing Slip No Belongs to Packing Slip-Style No 2",
                           Icon::Information);
    focus_on(box(s, "inv_Date"));
    dialogs.verify();
    EXPECT_EQ(find_screen("packing1"), s) << "the screen stays open";
    EXPECT_EQ(box(s, "inv_no")->text(), "") << "a blank list: nothing of the list shown before";
    EXPECT_EQ(list(s, "Combo1")->chosen_index(), -1);
    EXPECT_EQ(lines_grid(s)->data_rows(), 0);

    // A carton added under that number goes into a new list; list 5 keeps its header.
    enter_order(s, "PO-1");
    dialogs.expect_message("Number Changed",
                           "Document No. 5 was saved by another user. This document is saved as No. 6.",
                           Icon::Information);
    add_carton(s, "1", "S", "4");
    dialogs.verify();
    EXPECT_EQ(column_texts("SELECT tran_no, style, inv_no FROM pack_master ORDER BY tran_no"),
              (QStringList{"5|2|77", "6|1|41"}));
    EXPECT_EQ(count_rows("pack_det", "tran_no = 6 AND s = 4"), 1);
}

// Nothing is chosen for the user: the size and the colour of a carton are
// picked, and Add asks for them naming the list; another window does not
// change the size picked. Save starts the next list blank but for the
// parties, the PO and the ASN.
TEST_F(Packing1Test, SizeAndColourArePickedAndSaveKeepsOnlyTheCarryOvers)
{
    packing1* s = open_with_header();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(list(s, "cmb_size")->currentIndex(), -1);
    EXPECT_EQ(list(s, "cmb_color")->currentIndex(), -1);
    focus_on(box(s, "txt_cn"));
    retype(box(s, "txt_cn"), "1");
    focus_on(box(s, "tqty"));
    retype(box(s, "tqty"), "5");
    focus_on(box(s, "txt_Carton_size"));
    retype(box(s, "txt_Carton_size"), "60X40X40");
    struct Case {
        QString colour, size, title, text;
    };
    const std::vector<Case> cases = {
        {"", "M", "Invalid Color", "Choose the Color"},
        {"NAVY", "", "Invalid Size", "Choose the Size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        list(s, "cmb_color")->setCurrentIndex(-1);
        list(s, "cmb_size")->setCurrentIndex(-1);
        if (!c.colour.isEmpty())
            choose(list(s, "cmb_color"), c.colour);
        if (!c.size.isEmpty())
            choose(list(s, "cmb_size"), c.size);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(button(s, "okk"));
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_master"), 0);
        EXPECT_EQ(count_rows("pack_det"), 0);
    }

    choose(list(s, "cmb_size"), "L");
    run_menu("mnubuyer");
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(list(s, "cmb_size")->currentText(), "L") << "coming back to the window changes no choice";
    focus_on(box(s, "ASN"));
    retype(box(s, "ASN"), "ASN-9");
    focus_on(box(s, "dc_code"));
    retype(box(s, "dc_code"), "DC-9");
    focus_on(box(s, "tqty"));
    retype(box(s, "tqty"), "5");
    press_by_key(button(s, "okk"));
    ASSERT_EQ(count_rows("pack_det", "size = 'L' AND color = 'NAVY' AND tot_pc = 5"), 1);

    press_by_key(s->save_button);
    EXPECT_EQ(box(s, "tno")->text(), "2");
    for (const char* name : {"inv_no", "carton_size", "dc_code", "dc_name", "txt_cn", "tqty", "txt_avg",
                             "txt_Carton_size", "no_cartons"})
        EXPECT_EQ(box(s, name)->text(), "") << name;
    for (const char* name : {"cmb_job", "cmb_color", "cmb_size"})
        EXPECT_EQ(list(s, name)->currentIndex(), -1) << name;
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_EQ(box(s, "ASN")->text(), "ASN-9");
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    EXPECT_EQ(list(s, "Combo1")->current_id(), zen);
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);

    // The next list is stored only with its first carton.
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "42");
    dialogs.expect_message("Nothing to Save", "Choose the Job Card No and add a line: Document No. 2 holds no line to save",
                           Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_master"), 1);
}

TEST_F(Packing1Test, CartonChecksAndLabels)
{
    packing1* s = open_with_header();
    ASSERT_NE(s, nullptr);
    // Pieces 0: nothing happens, nothing is asked.
    add_carton(s, "1", "M", "0");
    EXPECT_EQ(count_rows("pack_master"), 0);

    struct Case {
        QString carton, carton_size;
        QString refusal;  // what is wrong, after "Carton Detail is Invalid: "; empty: taken
        bool refused() const { return !refusal.isEmpty(); }
    };
    const std::vector<Case> cases = {
        {"1", " ", "Carton Size is empty"},
        {" ", "60x40x40", "Carton No is empty"},
        {" a5 ", "55x35x30 ", ""},
        {"A5", "60x40x40", "Carton No A5 is already on this list"},
        {"7", "60x40x40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carton.toStdString());
        const int before = count_rows("pack_det");
        if (c.refused())
            dialogs.expect_message("Information", "Carton Detail is Invalid: " + c.refusal, Icon::Information);
        add_carton(s, c.carton, "S", "3", c.carton_size);
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_det"), before + (c.refused() ? 0 : 1));
    }
    EXPECT_EQ(column_texts("SELECT carton_no, st_no, fin_no, carton_size FROM pack_det ORDER BY id"),
              (QStringList{"A5|0|0|55X35X30", "7|7|7|60X40X40"}));
    EXPECT_EQ(box(s, "txt_cn")->text(), "8");

    // The carton label reaches the print as typed.
    g_company_code = "KK";
    stage_packing_rows(1, north, "PO-1", false);
    EXPECT_EQ(column_texts("SELECT carton_no FROM " + ensure_private_staging("bill") + " ORDER BY row_id"),
              (QStringList{"A5", "7"}));
}

// A carton and the list's carton counts go together: a Delete whose count is
// refused after the carton's DELETE keeps the carton, and the counts still add up.
TEST_F(Packing1Test, ADeleteRefusedAtTheListsCartonCountKeepsTheCarton)
{
    packing1* s = open_with_header();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tqty"));
    retype(box(s, "tqty"), "24");
    add_carton(s, "1", "M", "12");
    add_carton(s, "2", "L", "6");
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    dialogs.expect_message("Database Error", "Count refused", Icon::Error);
    focus_on(lines_grid(s));
    lines_grid(s)->select_row(1);
    {
        RefusedStatement refused("UPDATE pack_master SET no_cartons", "Count refused");
        press_key(lines_grid(s), Qt::Key_Delete);
        ASSERT_TRUE(refused.refused()) << "the list's carton count was rewritten";
    }
    dialogs.verify();
    EXPECT_EQ(column_texts("SELECT h.no_cartons, d.tot_no, d.carton_no FROM pack_master h "
                           "JOIN pack_det d ON d.tran_no = h.tran_no ORDER BY d.id"),
              (QStringList{"2|2|1", "2|2|2"}))
        << "the carton is deleted while the list still counts it";
}

TEST_F(Packing1Test, WeightsDeleteAndSave)
{
    insert_despatch("JC10", north, "PO-1", {0, 0, 0, 0, 5});  // PO-1 sends the North DC 5 XL too
    packing1* s = open_with_header();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tqty"));
    retype(box(s, "tqty"), "24");
    EXPECT_EQ(box(s, "txt_gross")->text(), "6");
    EXPECT_EQ(box(s, "txt_net")->text(), "5.2");

    add_carton(s, "1", "M", "12");
    add_carton(s, "2", "XL", "5");
    EXPECT_EQ(summary(s), (QStringList{"", "", "12", "", "5", "", "", ""}));

    // Delete: No keeps the carton, Yes removes it and the summary follows.
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    focus_on(lines_grid(s));
    lines_grid(s)->select_row(1);
    press_key(lines_grid(s), Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det"), 2);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    lines_grid(s)->select_row(1);
    press_key(lines_grid(s), Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(column_texts("SELECT carton_no, xl FROM pack_det"), (QStringList{"2|5"}));
    EXPECT_EQ(summary(s), (QStringList{"", "", "", "", "5", "", "", ""}));
    EXPECT_EQ(box(s, "no_cartons")->text(), "1");
    EXPECT_EQ(column_texts("SELECT h.no_cartons, d.tot_no FROM pack_master h JOIN pack_det d ON d.tran_no = h.tran_no"),
              (QStringList{"1|1"}))
        << "the stored list's carton count follows the Delete";

    // Save: a blank invoice number is refused and nothing changes.
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "");
    dialogs.expect_message("Blank Invoice no", "Invoice no is Blank", Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(box(s, "tno")->text(), "1");

    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "43");
    click(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(inv_no, '/', no_cartons, '/', style) FROM pack_master WHERE tran_no = 1"),
              "43/1/1");
    EXPECT_EQ(box(s, "tno")->text(), "2");
    EXPECT_EQ(box(s, "inv_no")->text(), "");
    EXPECT_EQ(lines_grid(s)->data_rows(), 0);
    EXPECT_EQ(summary(s), (QStringList{"", "", "", "", "", "", "", ""}));
    // The new list shows no weights of the last carton (a net weight of no pieces would be negative).
    EXPECT_EQ(box(s, "txt_gross")->text(), "");
    EXPECT_EQ(box(s, "txt_net")->text(), "");

    // Leaving the number box on list 1 shows it again, its PO locked.
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "1");
    focus_on(box(s, "inv_Date"));
    EXPECT_EQ(box(s, "inv_no")->text(), "43");
    EXPECT_EQ(lines_grid(s)->text(1, 0), "2");
    EXPECT_FALSE(list(s, "cmb_border")->isEnabled());
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);

    // A number of no list shows none of list 1's cartons, nor its summary:
    // a Delete there would take a carton of list 1.
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "9");
    focus_on(box(s, "inv_Date"));
    EXPECT_EQ(lines_grid(s)->data_rows(), 0);
    EXPECT_EQ(summary(s), (QStringList{"", "", "", "", "", "", "", ""}));
}

// PO-9 sends the North DC 900 XL of JC10, in two despatch rows. Whatever path
// a carton takes (a new list, the same list, a reopened list, a second list
// to the same party), the order's 900 XL are packed and not one piece more.
TEST_F(Packing1Test, EveryPiecePackedIsHeldByItsOrderOnEveryPath)
{
    insert_despatch("JC10", north, "PO-9", {0, 0, 0, 0, 850});
    insert_despatch("JC10", north, "PO-9", {0, 0, 0, 0, 50});
    order_as_despatched();
    packing1* s = open_single();
    ASSERT_NE(s, nullptr);
    enter_order(s, "PO-9");
    const auto refused = [&](const QString& carton, const QString& pieces, int left) {
        const QString stored = first_text("SELECT CONCAT(COUNT(*), '|', COALESCE(GROUP_CONCAT(CONCAT_WS('|', tran_no, "
                                          "no_cartons) ORDER BY tran_no), '')) FROM pack_master");
        const int lines = count_rows("pack_det");
        dialogs.expect_message("Balance Limit Crossed",
                               QString("Size XL of Job Card JC10 Color NAVY in Order PO-9: 900 ordered, %1 packed, "
                                       "%2 left. %3 cannot be packed. Nothing is saved.")
                                   .arg(900 - left)
                                   .arg(left)
                                   .arg(pieces),
                               Icon::Information);
        add_carton(s, carton, "XL", pieces);
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_det"), lines);
        EXPECT_EQ(first_text("SELECT CONCAT(COUNT(*), '|', COALESCE(GROUP_CONCAT(CONCAT_WS('|', tran_no, no_cartons) "
                             "ORDER BY tran_no), '')) FROM pack_master"),
                  stored)
            << "no header of the refused carton is stored";
    };
    const auto packed_xl = [] { return first_text("SELECT COALESCE(SUM(xl * total_cartoon), 0) FROM pack_det"); };

    {
        SCOPED_TRACE("new list, 901 of 900");
        refused("1", "901", 900);
        EXPECT_EQ(count_rows("pack_master"), 0);
    }
    add_carton(s, "1", "XL", "600");
    add_carton(s, "2", "XL", "300");
    ASSERT_EQ(packed_xl(), "900");
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = 1"), "2");
    {
        SCOPED_TRACE("the same list, the 901st");
        refused("3", "1", 0);
    }
    {
        SCOPED_TRACE("the list reopened, the 901st");
        click(s->save_button);
        ASSERT_EQ(box(s, "tno")->text(), "2");
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "1");
        focus_on(box(s, "inv_Date"));
        ASSERT_EQ(lines_grid(s)->text(2, 0), "2");
        click(s->show_button);
        refused("3", "1", 0);
    }
    {
        SCOPED_TRACE("a second list to the same party, the 901st");
        click(s->save_button);
        ASSERT_EQ(box(s, "tno")->text(), "2");
        enter_order(s, "PO-9");
        refused("1", "1", 0);
        EXPECT_EQ(count_rows("pack_master", "tran_no = 2"), 0);
    }
    EXPECT_EQ(packed_xl(), "900");
}

// A reopened list keeps its ship-to box open: a Save or an Add that moves the
// list to another party moves its cartons with it, held to what that party's
// order leaves; refused, nothing of the move is stored.
TEST_F(Packing1Test, AListMovedToAnotherShipToIsHeldByThatPartysOrder)
{
    struct Case {
        const char* path;
        int head_office_xl;  // despatched to the head office under PO-9
        bool add;            // the move by an Add of one more XL carton, else by Save
        int left;            // what the message names (0: the move is taken)
        int packs;
    };
    const std::vector<Case> cases = {{"Save, 100 left of 300", 100, false, 100, 300},
                                     {"Add, 300 left of 301", 300, true, 300, 301},
                                     {"Save, 300 left of 300", 300, false, 0, 300},
                                     {"Add, 301 left of 301", 301, true, 0, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        db_exec("DELETE FROM pack_det");
        db_exec("DELETE FROM pack_master");
        db_exec("DELETE FROM po_distribution WHERE po_no = 'PO-9'");
        insert_despatch("JC10", north, "PO-9", {0, 0, 0, 0, 900});
        insert_despatch("JC10", zen, "PO-9", {0, 0, 0, 0, c.head_office_xl});
        order_as_despatched();
        packing1* s = open_single();
        ASSERT_NE(s, nullptr);
        enter_order(s, "PO-9");
        add_carton(s, "1", "XL", "200");
        add_carton(s, "2", "XL", "100");
        click(s->save_button);
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "1");
        focus_on(box(s, "inv_Date"));
        ASSERT_EQ(lines_grid(s)->text(2, 0), "2");
        ASSERT_FALSE(list(s, "cmb_border")->isEnabled());
        choose(list(s, "shp_cmb"), "ZEN RETAIL ( Head Office ) ");
        click(s->show_button);
        const QString stored = first_text("SELECT CONCAT_WS('|', ship_id, ship_name, party_no) FROM pack_master");
        if (c.left > 0)
            dialogs.expect_message("Balance Limit Crossed",
                                   QString("Size XL of Job Card JC10 in Order PO-9 for Ship To ZEN RETAIL ( Head "
                                           "Office ): %1 to despatch there, 0 packed, %1 left. %2 NAVY cannot be "
                                           "packed. Nothing is saved.")
                                       .arg(c.left)
                                       .arg(c.packs),
                                   Icon::Information);
        if (c.add)
            add_carton(s, "3", "XL", "1");
        else
            click(s->save_button);
        dialogs.verify();
        const QString moved = first_text("SELECT CONCAT_WS('|', ship_id, ship_name, party_no) FROM pack_master");
        if (c.left > 0) {
            EXPECT_EQ(moved, stored) << "the list stays with its party";
            EXPECT_EQ(count_rows("pack_det"), 2);
            EXPECT_EQ(box(s, "tno")->text(), "1") << "a refused Save keeps the list on screen";
        } else {
            EXPECT_EQ(moved, QString("%1|ZEN RETAIL ( Head Office )|PO-9").arg(zen));
            EXPECT_EQ(count_rows("pack_det"), c.add ? 3 : 2);
        }
        s->close();
        QCoreApplication::processEvents();
    }
}
