// The lines of the invoice screen: the grid with its totals row, the totals
// block, Delete, and a line added by hand through the entry frame.

#include "billing/invoice_style_frame.h"
#include "billing_fixture.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "support/race.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace billing_test;

namespace {

// Invoice 3 with the two imported lines M 38 and L 15 at 250, GST 5.
struct Lines : BillingTest {
    // Runs the base setup first, then stores invoice 3's header and its two lines; the lines' ids
    // are kept so tests can match the grid's id column and delete by id.
    void SetUp() override
    {
        BillingTest::SetUp();
        // The header's party_no PO-77 is the order whose lines the entry frame offers and prices
        // later.
        insert_record("inv_master", {{"tran_no", 3}, {"tran_date", "11/01/2027"}, {"party_no", "PO-77"},
                                     {"party", "ACME (Head Office)"}, {"party_id", acme},
                                     {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai}});
        // The M line is stored first and shows in grid row 1, above the L line.
        m_line = insert_invoice_line(3, "JC1", "M", "38", "250", "5");
        l_line = insert_invoice_line(3, "JC1", "L", "15", "250", "5");
    }

    // Invoice 3 on the screen with its entry frame shown, for JC1 ordered at 100.
    invoice* open_entry_frame()
    {
        // One Navy order line of JC1 in PO-77 at rate 100, with each size ordered through
        // order_each_size(100) before the screen opens, gives the entry frame a job card, a style
        // and a colour rate to use.
        insert_order_line(1, "ST-100", "JC1", "100", "PO-77", "02/01/2027", "Navy");
        order_each_size(100);
        // Navy must be in the colour master for the frame's colour list to offer it.
        insert_record("color", {{"name", "Navy"}});
        invoice* s = open_invoice();
        // A null screen is passed back as it is; callers stop on it with ASSERT_NE.
        if (s) {
            load_number(s, "3");
            click(s->show_button);
        }
        return s;
    }

    // The nine texts come in a fixed order that every expectation compares by position: gamt, the
    // cgstp label, cgst, the sgstp label, sgst, the igstp label, igst, tgst and net; moving one
    // entry breaks every comparison.
    QStringList totals_block(invoice* s)
    {
        return {box(s, "gamt")->text(), control<QLabel>(s, "cgstp")->text(), box(s, "cgst")->text(), control<QLabel>(s, "sgstp")->text(), box(s, "sgst")->text(),
                control<QLabel>(s, "igstp")->text(), box(s, "igst")->text(), box(s, "tgst")->text(), box(s, "net")->text()};
    }

    // Zero until SetUp stores the lines.
    int m_line = 0, l_line = 0;
};

} // namespace

// Each line's taxable amount is its quantity times its rate, with tax at its own rate: 38 x 250 =
// 9500.00 and 5 % of it is 475.00; 15 x 250 = 3750.00 and 5 % is 187.50.
TEST_F(Lines, GridShowsTheLinesTheirTaxAndTheTotalsRow)
{
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    Grid* g = s->lines_grid;
    ASSERT_EQ(g->columnCount(), 25);
    ASSERT_EQ(g->rowCount(), 1 + 2 + 2 + 1 + 1);  // captions, two lines, two empty rows, totals, one empty row
    EXPECT_EQ(grid_row(g, 0, 11, 14), (QStringList{"Qty", "GST", "Rate ", "Taxable Amt"}));
    EXPECT_EQ(grid_row(g, 0, 21, 22), (QStringList{"IGST %", "IGST Amt"}));
    EXPECT_EQ(grid_row(g, 1, 0, 5), (QStringList{"1", QString::number(m_line), "ST-JC1", "Navy", "tee", "M"}));
    EXPECT_EQ(grid_row(g, 1, 11, 14), (QStringList{"38", "5", "250.00", "9500.00"}));
    EXPECT_EQ(grid_row(g, 1, 21, 22), (QStringList{"5", "475.00"}));
    EXPECT_EQ(grid_row(g, 2, 11, 14), (QStringList{"15", "5", "250.00", "3750.00"}));
    EXPECT_EQ(grid_row(g, 2, 21, 22), (QStringList{"5", "187.50"}));
    // The first blank row after the lines is empty in all 25 columns.
    EXPECT_EQ(grid_row(g, 3, 0, 24), QStringList(25, ""));
    EXPECT_EQ(g->text(5, 3), "Total");
    EXPECT_EQ(g->back_color(5, 3), QColor(Qt::red));
    EXPECT_EQ(g->fore_color(5, 3), QColor(Qt::white));
    // The totals row adds the quantities, 38 + 15 = 53, and the taxable amounts, 9500 + 3750 =
    // 13250.
    EXPECT_EQ(g->text(5, 11), "53");
    EXPECT_EQ(g->text(5, 14), "13250.00") << "money keeps two decimals";
    // Column 1 holds the line id (see row 1) but is zero wide, so it is hidden.
    EXPECT_EQ(g->width_twips(1), 0);
    EXPECT_EQ(g->width_twips(14), 1500);

    // CGST and SGST show half the 5 % rate each with no amounts; IGST carries the whole 662.50 =
    // 475.00 + 187.50, and the net is 13250.00 + 662.50 = 13912.50.
    EXPECT_EQ(totals_block(s),
              (QStringList{"13250.00", "2.5", "", "2.5", "", "5", "662.50", "662.50", "13912.50"}));
    // Freight and packing charges are taken in as they are typed.
    focus_on(box(s, "trans"));
    // Freight of 100 lifts the net from 13912.50 to 14012.50, and packing of 0.5 lifts it to
    // 14013.00.
    type_text(box(s, "trans"), "100");
    EXPECT_EQ(box(s, "net")->text(), "14012.50");
    type_text(box(s, "pkg"), "0.5");
    EXPECT_EQ(box(s, "net")->text(), "14013.00");
}

// The charges are read from their boxes as the figures typed, digit grouping
// allowed; text that is no number adds nothing to the Net Amount (Save and
// Print refuse it).
TEST_F(Lines, ChargesTypedCountInTheNetAmountAsTheirFigures)
{
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    // A charge that is no figure is refused as its box is left (whatever is
    // said); the Net Amount meanwhile counts it as 0.
    dialogs.answer_any();
    struct Case {
        QString freight, packing, net;
    };
    // Traced cases: "1,000" adds 1000 (14912.50); " 1,00,000 " with spaces and Indian grouping
    // adds 100000 (113912.50); "abc", "12abc" and the badly grouped "1,5" add 0; "-12.50"
    // subtracts (13900.00); "0.01" adds one paisa.
    const std::vector<Case> cases = {
        {"", "", "13912.50"},          {"1,000", "", "14912.50"}, {" 1,00,000 ", "", "113912.50"},
        {"100", "abc", "14012.50"},    {"", "12abc", "13912.50"}, {"1,5", "", "13912.50"},
        {"-12.50", "0", "13900.00"},   {"", "50.25", "13962.75"}, {"0.01", "", "13912.51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.freight + " / " + c.packing).toStdString());
        // Freight and packing are both retyped in every case, so no text left over from an earlier
        // case counts.
        for (const auto& [charge, text] : {std::pair{box(s, "trans"), c.freight}, std::pair{box(s, "pkg"), c.packing}}) {
            focus_on(charge);
            retype(charge, text);
        }
        EXPECT_EQ(box(s, "net")->text(), c.net);
    }
}

TEST_F(Lines, MixedRatesAndAnInvoiceWithoutLines)
{
    // A third line at another rate: 12 % of 333.33 is 39.9996, shown rounded as 40.00.
    insert_invoice_line(3, "JC2", "S", "1", "333.33", "12");
    // Invoice 4 has a header and no lines, for the empty case below.
    insert_record("inv_master", {{"tran_no", 4}, {"party_id", acme}, {"ship_id", chennai}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    // The new line sorts after the two imported ones, into row 3.
    EXPECT_EQ(grid_row(s->lines_grid, 3, 21, 22), (QStringList{"12", "40.00"}));
    // 475.00 + 187.50 + 40.00 (12 % of 333.33), not 5 % of the taxable total
    EXPECT_EQ(totals_block(s), (QStringList{"13583.33", "", "", "", "", "", "702.50", "702.50", "14285.83"}));

    // With rates mixed the percentage labels stay blank; the taxable total is 13250.00 + 333.33 =
    // 13583.33 and the net is 13583.33 + 702.50 = 14285.83.
    load_number(s, "4");
    EXPECT_EQ(s->lines_grid->rowCount(), 1) << "only the captions";
    EXPECT_EQ(totals_block(s), (QStringList{"0.00", "", "", "", "", "", "0.00", "0.00", "0.00"}));
}

TEST_F(Lines, DeleteAsksAndRemovesTheLine)
{
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    s->lines_grid->select_row(1);
    // Answering No keeps both lines; verify checks that the question was asked with this title and
    // text.
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), 2);

    s->lines_grid->select_row(5);  // the totals row names no line: nothing is asked or deleted
    press_key(s->lines_grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), 2);

    s->lines_grid->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    // The row is checked by id, so it is the M line that went and not simply any line.
    EXPECT_EQ(count_rows("inv_det", "id = ?", {m_line}), 0);
    // The L line moves up into row 1, and the totals are worked from it alone: 3750.00 + 187.50 =
    // 3937.50.
    EXPECT_EQ(grid_row(s->lines_grid, 1, 11, 14), (QStringList{"15", "5", "250.00", "3750.00"}));
    EXPECT_EQ(box(s, "gamt")->text(), "3750.00");
    EXPECT_EQ(box(s, "net")->text(), "3937.50");

    // The last line goes with the invoice, after one question naming it.
    s->lines_grid->select_row(1);
    // Deleting the only line left asks a different question that names the document, and Yes
    // removes the header along with the line.
    dialogs.answer_yes("Delete Confirmation", "Document No. 3 has no line left: delete the document?");
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), 0);
    EXPECT_EQ(count_rows("inv_master", "tran_no = 3"), 0) << "the invoice stays without a line";
    EXPECT_EQ(s->lines_grid->rowCount(), 1);
    EXPECT_EQ(box(s, "net")->text(), "0.00") << "no line, no totals";
}

TEST_F(Lines, EntryFrameListsTheOrderWorksOutWeightsAndAddsAPricedLine)
{
    // Style ST-100 of JC1 carries GST 12, which the added line takes instead of the imported
    // lines' 5.
    insert_style("ST-100", "JC1", "12");
    // Two order lines of the same job card, at 999 for Black and 180.5 for Navy; the added line
    // must take the Navy rate.
    insert_order_line(1, "ST-100", "JC1", "999", "PO-77", "02/01/2027", "Black");
    insert_order_line(1, "ST-100", "JC1", "180.5", "PO-77", "02/01/2027", "Navy");
    // A JC9 line of another order, PO-OTHER, must not appear in this invoice's lists.
    insert_order_line(2, "ST-900", "JC9", "10", "PO-OTHER");
    order_each_size(100);
    db_exec("UPDATE po_det SET party_no = ''");  // the lines are found through their order header
    insert_record("color", {{"name", "Navy"}});
    insert_record("color", {{"name", "Black"}});
    // Article codes per size: xs holds the one-letter "A", which the style list leaves out, while
    // m and l give ART-M and ART-L.
    insert_record("bomm_sku", {{"sku", "ST-100"}, {"track_code", "JC1"}, {"xs", "A"}, {"m", "ART-M"},
                               {"l", "ART-L"}, {"avg_wt", "0.25"}, {"carton_wt_empty", "0.01"}});

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    ASSERT_TRUE(f->isVisible());
    QStringList jobs, styles, colours;
    for (int i = 0; i < list(f, "cmb_job")->count(); ++i)
        jobs << list(f, "cmb_job")->itemText(i);
    for (int i = 0; i < list(f, "cmb_style")->count(); ++i)
        styles << list(f, "cmb_style")->itemText(i);
    for (int i = 0; i < list(f, "cmb_color")->count(); ++i)
        colours << list(f, "cmb_color")->itemText(i);
    // JC1 is listed once although it has two order lines, and JC9 of the other order is absent;
    // the colour list has no placeholder entry.
    EXPECT_EQ(jobs, (QStringList{"<Select Job>", "JC1"})) << "the job card once for its two lines";
    EXPECT_EQ(styles, (QStringList{"<Select Style>", "ST-100"}));
    EXPECT_EQ(colours, (QStringList{"Black", "Navy"}));

    // The job card's article codes and weights come when the job card list is left.
    focus_on(list(f, "cmb_job"));
    // Picking JC1 and then moving focus away is what loads the article codes and the weights.
    list(f, "cmb_job")->setCurrentIndex(1);
    focus_on(list(f, "cmb_style"));
    // Four entries: the placeholder, ST-100, ART-M and ART-L.
    EXPECT_EQ(list(f, "cmb_style")->count(), 4) << "one-letter codes are not offered";
    EXPECT_EQ(list(f, "cmb_style")->itemText(2), "ART-M");
    EXPECT_EQ(box(f, "txt_avg")->text(), "0.25");
    EXPECT_EQ(f->empty_weight_label->text(), "0.01");

    // Return moves focus along the chain style, colour, XS box; colour index 1 is Navy, since the
    // list runs Black, Navy.
    list(f, "cmb_style")->setCurrentIndex(1);
    press_key(list(f, "cmb_style"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list(f, "cmb_color"));
    list(f, "cmb_color")->setCurrentIndex(1);
    press_key(list(f, "cmb_color"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->sizes->box(0));
    press_key(f->sizes->box(0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f->sizes->box(0)) << "Up in XS stays";
    // Box 0 is XS and box 2 is M; net 30 x 0.25 = 7.5, and gross adds the 0.01 empty carton, 7.51.
    type_text(f->sizes->box(0), "10");
    type_text(f->sizes->box(2), "20");
    EXPECT_EQ(f->sizes->total_box()->text(), "30");
    EXPECT_EQ(box(f, "txt_net")->text(), "7.5") << "30 pieces of 0.25";
    EXPECT_EQ(box(f, "txt_gross")->text(), "7.51") << "and one empty carton";
    focus_on(f->sizes->box(7));
    // Return in box 7, the last size (FS), moves on to the average weight box.
    press_key(f->sizes->box(7), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(f, "txt_avg"));

    // The stored size text joins the sizes that have pieces with '/', giving XS/M; the amount is
    // 30 x 180.5 = 5415, 12 % of it is 649.80, and the total is 6064.80.
    click(f->add_button);
    const auto line = db_first("SELECT * FROM inv_det WHERE tran_no = 3 AND track_code = 'JC1' AND size = 'XS/M'");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->text("track_code"), "JC1");
    EXPECT_EQ(line->text("sku"), "ST-100");
    EXPECT_EQ(line->text("color"), "Navy");
    EXPECT_EQ(line->text("xs"), "10.0000");
    EXPECT_EQ(line->text("m"), "20.0000");
    EXPECT_EQ(line->text("tot_pc"), "30.0000");
    EXPECT_EQ(line->text("rate"), "180.5000") << "the price of the job card's Navy line";
    EXPECT_EQ(line->text("hsn"), "61091");
    EXPECT_EQ(line->text("detail"), "ST-100 round neck tee");
    EXPECT_EQ(line->text("gst"), "12.0000");
    EXPECT_EQ(line->text("igst_p"), "12.0000");
    EXPECT_EQ(line->text("amt"), "5415.0000");
    EXPECT_EQ(line->text("igst_amt"), "649.8000");
    EXPECT_EQ(line->text("total_amt"), "6064.8000");
    EXPECT_EQ(line->text("avg_wt"), "0.2500");
    EXPECT_EQ(line->text("gross_wt"), "7.5100");
    EXPECT_EQ(line->text("net_wt"), "7.5000");
    EXPECT_EQ(line->text("empty_wt"), "0.0100");
    EXPECT_EQ(line->text("xxxs"), "0.0000");
    // Adding the line also saves the invoice header.
    EXPECT_TRUE(s->header_saved);

    // The pieces and weights are cleared for the next line, while the job, style and colour
    // choices stay.
    EXPECT_EQ(f->sizes->total_box()->text(), "");
    EXPECT_EQ(box(f, "txt_avg")->text(), "");
    EXPECT_EQ(box(f, "txt_gross")->text(), "");
    EXPECT_EQ(f->sizes->box(0)->text(), "");
    EXPECT_EQ(list(f, "cmb_job")->currentText(), "JC1") << "the lists keep their choice";
    // Three lines now sit between the captions and the four rows below them.
    ASSERT_EQ(s->lines_grid->rowCount(), 1 + 3 + 4);
    EXPECT_EQ(s->lines_grid->text(3, 5), "XS/M") << "the line shows its sizes";
    EXPECT_EQ(grid_row(s->lines_grid, 3, 11, 14), (QStringList{"30", "12", "180.50", "5415.00"}));
    EXPECT_EQ(grid_row(s->lines_grid, 3, 21, 22), (QStringList{"12", "649.80"}));
    // 13250 + 5415 = 18665.00 and 662.50 + 649.80 = 1312.30; the IGST label stays blank because
    // the lines hold both 5 and 12.
    EXPECT_EQ(box(s, "gamt")->text(), "18665.00");
    EXPECT_EQ(box(s, "tgst")->text(), "1312.30");
    EXPECT_EQ(control<QLabel>(s, "igstp")->text(), "");
}

TEST_F(Lines, AddWithoutPiecesOrChoicesDoesNothing)
{
    invoice* s = open_entry_frame();
    ASSERT_NE(s, nullptr);
    InvoiceStyleFrame* f = s->style_frame;
    struct Case {
        int job, style;
        QString pieces;
    };
    // Cases: no pieces, zero pieces, the job placeholder, and the style placeholder; none of them
    // adds a line or saves the header.
    for (const Case& c : std::vector<Case>{{1, 1, ""}, {1, 1, "0"}, {0, 1, "5"}, {1, 0, "5"}}) {
        list(f, "cmb_job")->setCurrentIndex(c.job);
        list(f, "cmb_style")->setCurrentIndex(c.style);
        f->sizes->clear();
        type_text(f->sizes->box(1), c.pieces);
        click(f->add_button);
        EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), 2);
        EXPECT_FALSE(s->header_saved);
    }
}

// A hand-added line takes no rate that is not its colour's own: a colour
// without an order line, or with lines of two rates, is told and not saved.
TEST_F(Lines, AddWithoutOneRateOfItsColourIsToldAndSavesNothing)
{
    // Two Navy lines at 100 and 120 give Navy two rates, and Black has no order line at all, which
    // covers both refusals.
    insert_order_line(1, "ST-100", "JC1", "100", "PO-77", "02/01/2027", "Navy");
    insert_order_line(2, "ST-100", "JC1", "120", "PO-77", "02/01/2027", "Navy");  // a repeat order
    insert_record("color", {{"name", "Black"}});
    insert_record("color", {{"name", "Navy"}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "3");
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    struct Case {
        QString colour, text;
    };
    const std::vector<Case> cases = {
        {"Black", "No Order Line Found for Job Card JC1 Color Black in Order PO-77. Nothing is saved."},
        {"Navy", "Order Lines of Job Card JC1 Color Navy in Order PO-77 have different Rates. Nothing is saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.toStdString());
        list(f, "cmb_job")->setCurrentIndex(1);
        list(f, "cmb_style")->setCurrentIndex(1);
        // The colour is found by its name, so the order of the list does not matter.
        list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText(c.colour));
        f->sizes->clear();
        type_text(f->sizes->box(1), "5");
        // The expected message is registered before the click, because the dialog opens during the
        // Add.
        dialogs.expect_message("Rate not Defined", c.text, Icon::Information);
        click(f->add_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), 2);
    }
}

TEST_F(Lines, EnteredLineKeepsItsSizeAndWeighsItsPieces)
{
    invoice* s = open_entry_frame();
    ASSERT_NE(s, nullptr);
    InvoiceStyleFrame* f = s->style_frame;
    list(f, "cmb_job")->setCurrentIndex(1);
    list(f, "cmb_style")->setCurrentIndex(1);
    // The colour list starts with nothing chosen, so choose() must pick Navy before Add.
    EXPECT_EQ(list(f, "cmb_color")->currentIndex(), -1) << "no colour is chosen for the user";
    choose(list(f, "cmb_color"), "Navy");
    struct Case {
        QList<QString> pieces;  // XS .. FS as typed
        QString avg, empty_carton;
        QString size, net, gross;
    };
    const std::vector<Case> cases = {
        // net is the garments alone: 5 x 0.2, not 1 - 5 x 0.8
        {{"", "", "5"}, "0.2", "0.8", "M", "1", "1.8"},
        {{"", "", "", "", "", "", "2"}, "0.3", "0.5", "XXXL", "0.6", "1.1"},
        {{"", "", "", "", "", "", "", "4"}, "0.25", "0", "FS", "1", "1"},
        {{"10", "", "20"}, "0.25", "0.01", "XS/M", "7.5", "7.51"},
        {{"1", "1", "1", "1", "1", "1", "1", "1"}, "0.1", "0.2", "XS/S/M/L/XL/XXL/XXXL/FS", "0.8", "1"},
    };
    // The job card's empty carton weight, as leaving its list takes it.
    insert_record("bomm_sku", {{"sku", "ST-100"}, {"track_code", "JC1"}});
    // The count starts at the two imported lines and rises by one on each successful Add.
    int stored = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.toStdString());
        f->clear_entry();
        db_exec("UPDATE bomm_sku SET carton_wt_empty = ?", {c.empty_carton});
        f->load_bom_sizes();
        ASSERT_EQ(f->empty_weight_label->text(), c.empty_carton);
        retype(box(f, "txt_avg"), c.avg);
        // Boxes run XS, S, M, L, XL, XXL, XXXL, FS from index 0, so index 6 is XXXL and index 7 is
        // FS.
        for (int i = 0; i < c.pieces.size(); ++i)
            type_text(f->sizes->box(i), c.pieces[i]);
        EXPECT_EQ(box(f, "txt_net")->text(), c.net);
        EXPECT_EQ(box(f, "txt_gross")->text(), c.gross);
        click(f->add_button);
        ASSERT_EQ(count_rows("inv_det", "tran_no = 3"), ++stored);
        // Ordering by id descending picks the line just added.
        const auto line = db_first("SELECT size, net_wt + 0, gross_wt + 0 FROM inv_det ORDER BY id DESC LIMIT 1");
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->text(0), c.size);
        EXPECT_EQ(line->decimal(1).text(), c.net);
        EXPECT_EQ(line->decimal(2).text(), c.gross);
        // Captions take row 0, so line number n sits in grid row n and the newest line is at row
        // stored.
        EXPECT_EQ(s->lines_grid->text(stored, 5), c.size) << "the grid shows the line's size";
    }
    // A negative weight or size, or a size that is no number, means nothing:
    // refused naming the box, nothing stored.
    struct Refused {
        QString avg, size_m;
        QString title, text;
    };
    // Each refusal's title and text name the box at fault: the average weight, or size M with a
    // negative value or with text that is no number.
    const std::vector<Refused> refused = {
        {"-2", "3", "Invalid Avg Wt", "Avg Wt cannot be negative"},
        {"0.2", "-5", "Invalid Size M", "Size M cannot be negative"},
        {"0.2", "12abc", "Invalid Size M", "Size M is not a number"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text.toStdString());
        f->clear_entry();
        type_text(box(f, "txt_avg"), r.avg);
        type_text(f->sizes->box(0), "4");
        type_text(f->sizes->box(2), r.size_m);
        dialogs.expect_message(r.title, r.text, Icon::Information);
        click(f->add_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), stored);
    }
}

// Another workstation removes or renames the colour chosen after the list
// was filled: the Add refuses a removed colour naming the box and the colour,
// storing nothing, and stores a line of a renamed one under the name the
// colour master holds now.
TEST_F(Lines, AddReadsTheChosenColourAgainAsItStoresTheLine)
{
    invoice* s = open_entry_frame();
    ASSERT_NE(s, nullptr);
    InvoiceStyleFrame* f = s->style_frame;
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "renamed");
        // The count is taken afresh in each round because the rename round adds a line.
        const int stored = count_rows("inv_det", "tran_no = 3");
        list(f, "cmb_job")->setCurrentIndex(1);
        list(f, "cmb_style")->setCurrentIndex(1);
        choose(list(f, "cmb_color"), "Navy");
        // The id taken from the list lets the other connection delete or rename exactly the row
        // that was chosen.
        const int id = list(f, "cmb_color")->current_id();
        ASSERT_GT(id, 0);
        type_text(f->sizes->box(2), "4");
        ASSERT_TRUE(run_on_other_workstation({(removed ? QString("DELETE FROM color WHERE id = %1")
                                                       : QString("UPDATE color SET name = 'Navy Blue' WHERE id = %1"))
                                                  .arg(id)}));
        if (removed)
            dialogs.expect_message("Invalid Color", "Color Navy is no longer in the master: choose again",
                                   Icon::Information);
        click(f->add_button);
        dialogs.verify();
        if (removed) {
            EXPECT_EQ(count_rows("inv_det", "tran_no = 3"), stored);
            // After the refusal, focus returns to the colour list and its choice is cleared to id
            // 0.
            EXPECT_EQ(QApplication::focusWidget(), list(f, "cmb_color"));
            EXPECT_EQ(list(f, "cmb_color")->current_id(), 0);
            // The colour back in the master under its id, for the rename.
            db_exec("INSERT INTO color (id, name) VALUES (?, 'Navy')", {id});
            f->clear_entry();
            click(s->show_button);
        } else {
            ASSERT_EQ(count_rows("inv_det", "tran_no = 3"), stored + 1);
            // The stored colour is the master's current name, not the text the list showed.
            EXPECT_EQ(first_text("SELECT color FROM inv_det ORDER BY id DESC LIMIT 1"), "Navy Blue");
        }
    }
}

namespace {

// Job card JC-9002 ordered on two buyer POs: PO-C orders RED S 10 and M 6
// (and BLUE S 20), PO-A orders RED S 100. Invoice 4 has already billed 3 RED
// S of an order it did not record and 50 of PO-A; invoice 5 of PO-C (on
// screen) has billed 4 RED M.
struct HeldByOrder : BillingTest {
    void SetUp() override
    {
        BillingTest::SetUp();
        // Job card JC-9002 carries GST 5.
        insert_style("ST-9002", "JC-9002", "5");
        const int red_c = insert_order_line(3, "ST-9002", "JC-9002", "150", "PO-C", "05/01/2027", "RED");
        const int blue_c = insert_order_line(3, "ST-9002", "JC-9002", "150", "PO-C", "05/01/2027", "BLUE");
        const int red_a = insert_order_line(1, "ST-9002", "JC-9002", "150", "PO-A", "02/01/2027", "RED");
        // RED of PO-C is ordered as S 10 and M 6; BLUE of PO-C as S 20; RED of PO-A as S 100.
        db_exec("UPDATE po_det SET s = 10, m = 6, tot_pc = 16 WHERE id = ?", {red_c});
        db_exec("UPDATE po_det SET s = 20, tot_pc = 20 WHERE id = ?", {blue_c});
        db_exec("UPDATE po_det SET s = 100, tot_pc = 100 WHERE id = ?", {red_a});
        for (const char* colour : {"BLUE", "RED"})
            insert_record("color", {{"name", colour}});
        for (const int number : {4, 5})
            insert_record("inv_master", {{"tran_no", number}, {"tran_date", "11/01/2027"}, {"party_no", "PO-C"},
                                         {"party", "ACME (Head Office)"}, {"party_id", acme},
                                         {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai}});
        // This line names no order, yet the test below counts its 3 as invoiced of PO-C's S; its
        // invoice header names PO-C.
        insert_invoice_line(4, "JC-9002", "S", "3", "150", "5", {{"color", "RED"}});
        // These 50 are billed against PO-A and do not count toward PO-C's balance.
        insert_invoice_line(4, "JC-9002", "S", "50", "150", "5", {{"color", "RED"}, {"party_no", "PO-A"}});
        // The colour "Red " and the order "po-c" still count as 4 of PO-C's RED M, so matching
        // ignores letter case and the trailing space.
        insert_invoice_line(5, "JC-9002", "M", "4", "150", "5", {{"color", "Red "}, {"party_no", "po-c"}});
    }
};

} // namespace

// A line added by hand takes from its order only what the order has left of
// each size: ordered, less what every invoice has billed of it. Beyond that
// it is refused naming the size and what is left, and nothing is stored; the
// exact balance is taken.
TEST_F(HeldByOrder, AHandAddedLineTakesNoMoreThanItsOrderLeaves)
{
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    load_number(s, "5");
    ASSERT_EQ(list(s, "cmb_border")->currentText(), "PO-C");
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    struct Case {
        QString colour;
        QString s, m;       // pieces typed in S and M
        QString refusal;    // "" when taken
    };
    const QString which = " of Job Card JC-9002 Color RED in Order PO-C: ";
    // Traced: S has 10 - 3 = 7 left, so 15 and 8 are refused; 7 S with 3 M is refused whole
    // because M has only 6 - 4 = 2 left; 7 S with 2 M is taken, which leaves S and M at 0; BLUE
    // takes exactly its 20.
    const std::vector<Case> cases = {
        {"RED", "15", "", "Size S" + which + "10 ordered, 3 invoiced, 7 left. 15 cannot be invoiced. Nothing is saved."},
        {"RED", "8", "", "Size S" + which + "10 ordered, 3 invoiced, 7 left. 8 cannot be invoiced. Nothing is saved."},
        {"RED", "7", "3", "Size M" + which + "6 ordered, 4 invoiced, 2 left. 3 cannot be invoiced. Nothing is saved."},
        {"RED", "7", "2", ""},
        {"RED", "1", "", "Size S" + which + "10 ordered, 10 invoiced, 0 left. 1 cannot be invoiced. Nothing is saved."},
        {"RED", "", "1", "Size M" + which + "6 ordered, 6 invoiced, 0 left. 1 cannot be invoiced. Nothing is saved."},
        {"BLUE", "20", "", ""},
    };
    // The three lines stored in SetUp.
    int stored = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 S %2 M %3").arg(c.colour, c.s, c.m).toStdString());
        ASSERT_TRUE(list(f, "cmb_job")->select_text("JC-9002"));
        list(f, "cmb_style")->setCurrentIndex(1);
        list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText(c.colour));
        f->clear_entry();
        type_text(f->sizes->box(1), c.s);
        type_text(f->sizes->box(2), c.m);
        if (!c.refusal.isEmpty())
            dialogs.expect_message("Beyond the Order", c.refusal, Icon::Information);
        click(f->add_button);
        dialogs.verify();
        if (c.refusal.isEmpty())
            ++stored;
        EXPECT_EQ(count_rows("inv_det"), stored);
    }
    // The two accepted lines hold invoice 5, order PO-C, and RED 7 + 2 = 9 and BLUE 20 pieces.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT_WS('|', tran_no, color, party_no, CAST(s AS UNSIGNED), CAST(m AS UNSIGNED), CAST(tot_pc AS UNSIGNED)) "
                         "ORDER BY id SEPARATOR ' ; ') FROM inv_det WHERE s > 0 OR m > 0"),
              "5|RED|PO-C|7|2|9 ; 5|BLUE|PO-C|20|0|20");
}

// Workstations adding at once hold the order together: each round two of
// them, on invoices of their own, add 6 RED S of a job card that has 10 left.
struct HandLineRaceWorker : HeldByOrder {
    // Skips the HeldByOrder data: the worker uses rows that the racing test has already stored.
    void SetUp() override { ErpTest::SetUp(); }
};

// One job card per round, JC-R0 to JC-R5, each with 10 of RED S ordered.
constexpr int HAND_LINE_RACE_ROUNDS = 6;

TEST_F(HandLineRaceWorker, AddsInRounds)
{
    // The worker whose Add goes past the balance is shown "Beyond the Order", and the dialog is
    // answered with OK.
    RaceDialogs answers({{"Beyond the Order", Answer::Ok}});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // Each worker opens its own invoice, number 10 plus its index.
    load_number(s, QString::number(10 + race_worker_index()));
    click(s->show_button);
    InvoiceStyleFrame* f = s->style_frame;
    for (int round = 0; round < race_rounds(); ++round) {
        ASSERT_TRUE(list(f, "cmb_job")->select_text(QString("JC-R%1").arg(round)));
        list(f, "cmb_style")->setCurrentIndex(1);
        list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText("RED"));
        f->clear_entry();
        type_text(f->sizes->box(1), "6");
        // Both workers wait here each round, so their Adds of the same job card run together.
        race_barrier_before_save(ORDER_LINE_READ);
        click(f->add_button);
    }
}

TEST_F(HeldByOrder, RacingWorkstationsBillNoMoreThanTheOrder)
{
    for (int round = 0; round < HAND_LINE_RACE_ROUNDS; ++round) {
        // Each round's order line has S 10, so two Adds of 6 (12) cannot both be taken.
        const int line = insert_order_line(3, "ST-9002", QString("JC-R%1").arg(round), "150", "PO-C", "05/01/2027",
                                           "RED");
        db_exec("UPDATE po_det SET s = 10, tot_pc = 10 WHERE id = ?", {line});
    }
    for (const int number : {10, 11})
        insert_record("inv_master", {{"tran_no", number}, {"tran_date", "11/01/2027"}, {"party_no", "PO-C"},
                                     {"party", "ACME (Head Office)"}, {"party_id", acme},
                                     {"ship_name", "ACME (Chennai DC)"}, {"ship_id", chennai}});
    // Runs two workers for six rounds and keeps their output for counting the dialogs.
    const QStringList outputs = run_race("HandLineRaceWorker.AddsInRounds", 2, HAND_LINE_RACE_ROUNDS);
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(track_code, ':', CAST(s AS UNSIGNED)) ORDER BY track_code) FROM inv_det "
                         "WHERE track_code LIKE 'JC-R%'"),
              "JC-R0:6,JC-R1:6,JC-R2:6,JC-R3:6,JC-R4:6,JC-R5:6")
        << "one line of 6 per job card: never 12 of the 10 ordered";
    // Exactly one refusal per round: one worker's 6 is taken and the other's is turned away.
    EXPECT_EQ(race_dialog_count(outputs, "Beyond the Order"), HAND_LINE_RACE_ROUNDS);
}
