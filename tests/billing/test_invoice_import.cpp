// Building an invoice from the packing lists that carry its number: lines per
// job card, colour and size, one header, prices and GST, and the refusals.

#include "billing_fixture.h"
#include "support/race.h"
#include "billing/place_of_supply.h"
#include "core/app/globals.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace billing_test;
using packing_test::insert_range_line;

namespace {

struct Import : BillingTest {
    void SetUp() override
    {
        BillingTest::SetUp();
        insert_style("ST-100", "JC1", "5");
        insert_order_line(1, "ST-100", "JC1", "250");
        // The job card's Blue line: not the price of its Red packs.
        insert_order_line(2, "ST-100", "JC1", "999", "PO-77", "02/01/2027", "Blue");
        order_each_size(1000);
    }

    // Expects the input box of "Load Invoice From Packing List" with its answer.
    void answer_number(const std::optional<QString>& answer)
    {
        // Registers the prompt and its answer before the import button is clicked, because the
        // prompt appears during the click. The tests pass std::nullopt as one of the answers that
        // import nothing.
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", answer);
    }

    // The lines of an invoice: size, pieces, amounts, in line order.
    QList<QStringList> lines_of(int invoice_no)
    {
        QList<QStringList> lines;
        // Columns come in a fixed order and rows are ordered by id, so the expectations list lines
        // in the order they were written.
        for (const Row& r : db_select("SELECT track_code, color, size, tot_pc, rate, gst, igst_p, amt, igst_amt, "
                                      "total_amt FROM inv_det WHERE tran_no = ? ORDER BY id",
                                      {invoice_no})) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c)
                cells << r.text(c);
            lines << cells;
        }
        return lines;
    }
};

} // namespace

TEST_F(Import, TwoCartonRangesOfOneJobCardGiveOneLinePerSize)
{
    // Counts are given per carton by size position (0 XS, 1 S, 2 M, 3 L, 4 XL, 6 XXXL, 7 FS, as
    // the expected lines show). M is 10 over cartons 1–3 plus 4 over cartons 4–5, so 10 × 3 + 4 ×
    // 2 = 38; L is 5 × 3 = 15. The five cartons become the header's no_cartons.
    insert_pack_list(1, "7", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 3, {0, 0, 10, 5});
    insert_range_line(1, "ST-100", "JC1", "Red", 4, 5, {0, 0, 4, 0});

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    answer_number("7");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(s->import_button);
    dialogs.verify();

    EXPECT_EQ(lines_of(7), (QList<QStringList>{
                               {"JC1", "Red", "M", "38.0000", "250.0000", "5.0000", "5.0000", "9500.0000",
                                "475.0000", "9975.0000"},
                               {"JC1", "Red", "L", "15.0000", "250.0000", "5.0000", "5.0000", "3750.0000",
                                "187.5000", "3937.5000"},
                           }));
    // Style data come from ST-100, and every quantity or rate column the packing list cannot fill
    // is stored as zero.
    const Row line = *db_first("SELECT * FROM inv_det WHERE tran_no = 7 ORDER BY id LIMIT 1");
    EXPECT_EQ(line.text("sku"), "ST-100");
    EXPECT_EQ(line.text("hsn"), "61091");
    EXPECT_EQ(line.text("detail"), "ST-100 round neck tee");
    for (const QString& zero : {"xs", "m", "fs", "xxxs", "disc_p", "cgst_amt", "sgst_p", "avg_wt", "net_wt"})
        EXPECT_EQ(line.text(zero), "0.0000") << zero.toStdString();
    EXPECT_EQ(line.text("article"), "");

    ASSERT_EQ(count_rows("inv_master", "tran_no = 7"), 1);
    // The header carries the packing list's bill-to and ship-to ids, and it also stores the
    // imported number as inv_no.
    const Row head = *db_first("SELECT * FROM inv_master WHERE tran_no = 7");
    EXPECT_EQ(head.text("party"), "ACME (Head Office)");
    EXPECT_EQ(head.integer("party_id"), acme);
    EXPECT_EQ(head.integer("ship_id"), chennai);
    EXPECT_EQ(head.text("tran_date"), "10/01/2027");
    EXPECT_EQ(head.text("dc_code"), "DC1");
    EXPECT_EQ(head.text("inv_no"), "7");
    EXPECT_EQ(head.text("no_cartons"), "5");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen_as<invoice>("invoice"), nullptr) << "the screen closes after the import";
}

TEST_F(Import, PacksOfTwoListsAreSummedUnderOneHeader)
{
    insert_style("ST-200", "JC2", "12");
    insert_order_line(3, "ST-200", "JC2", "99.99", "PO-77", "02/01/2027", "Blue");
    insert_order_line(4, "ST-100", "JC1", "260", "PO-77", "02/01/2027", "Green");
    order_each_size(1000);
    // Lists 3 and 4 carry invoice 8, with the blanks around " 8 " ignored. 8A and 18 are other
    // numbers, so their nine-piece packs stay out even though both contain an 8.
    insert_pack_list(4, " 8 ", acme, chennai, {{"no_cartons", "2"}, {"dc_code", "DC-LATER"}});
    insert_pack_list(3, "8", acme, chennai, {{"no_cartons", "3"}});
    insert_pack_list(5, "8A", acme, chennai);  // not invoice 8
    insert_pack_list(6, "18", acme, chennai);
    insert_range_line(3, "ST-100", "JC1", "Red", 1, 2, {0, 0, 5});
    insert_range_line(3, "ST-200", "JC2", "Blue", 3, 3, {0, 0, 0, 0, 3, 0, 1, 2});
    insert_range_line(4, "ST-100", "JC1", "Red", 1, 1, {1, 0, 4});
    insert_range_line(4, "ST-100", "JC1", "Green", 2, 2, {0, 6});
    insert_range_line(5, "ST-100", "JC1", "Red", 1, 9, {9, 9, 9, 9, 9, 9, 9, 9});
    insert_range_line(6, "ST-100", "JC1", "Red", 1, 9, {9, 9, 9, 9, 9, 9, 9, 9});

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // The answer's leading blank is ignored too.
    answer_number(" 8");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(s->import_button);

    // Job card and colour groups in the order of their first packing line,
    // each at the rate of its colour's order line; XL is named "Xl";
    // 99.99 x 3 = 299.97, 12 % of it 35.9964 -> 36.00.
    EXPECT_EQ(lines_of(8), (QList<QStringList>{
                               {"JC1", "Red", "XS", "1.0000", "250.0000", "5.0000", "5.0000", "250.0000",
                                "12.5000", "262.5000"},
                               {"JC1", "Red", "M", "14.0000", "250.0000", "5.0000", "5.0000", "3500.0000",
                                "175.0000", "3675.0000"},
                               {"JC2", "Blue", "Xl", "3.0000", "99.9900", "12.0000", "12.0000", "299.9700",
                                "36.0000", "335.9700"},
                               {"JC2", "Blue", "XXXL", "1.0000", "99.9900", "12.0000", "12.0000", "99.9900",
                                "12.0000", "111.9900"},
                               {"JC2", "Blue", "FS", "2.0000", "99.9900", "12.0000", "12.0000", "199.9800",
                                "24.0000", "223.9800"},
                               {"JC1", "Green", "S", "6.0000", "260.0000", "5.0000", "5.0000", "1560.0000",
                                "78.0000", "1638.0000"},
                           }));
    // Red M adds list 3's 5 × 2 cartons to list 4's 4, giving 14 pieces and 14 × 250 = 3500.00.
    // The header comes from list 3, the lowest-numbered list, and no_cartons sums 3 + 2 = 5.
    ASSERT_EQ(count_rows("inv_master", "tran_no = 8"), 1);
    EXPECT_EQ(first_text("SELECT dc_code FROM inv_master WHERE tran_no = 8"), "DC3")
        << "the header of the lowest-numbered packing list";
    EXPECT_EQ(first_text("SELECT no_cartons FROM inv_master WHERE tran_no = 8"), "5");
    EXPECT_EQ(count_rows("inv_master"), 1) << "no other invoice is made";
}

TEST_F(Import, AJobCardWithoutStyleGivesEmptyStyleData)
{
    insert_pack_list(1, "9", acme, chennai);
    insert_order_line(5, "ST-X", "JC9", "40");
    order_each_size(1000);
    insert_range_line(1, "ST-X", "JC9", "Red", 1, 1, {0, 2});

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    answer_number("9");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(s->import_button);
    // A job card with no style is still priced from its order line, 2 × 40 = 80.00, at 0 % GST.
    EXPECT_EQ(lines_of(9), (QList<QStringList>{
                               {"JC9", "Red", "S", "2.0000", "40.0000", "0.0000", "0.0000", "80.0000", "0.0000",
                                "80.0000"},
                           }));
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '|', hsn, '|', detail) FROM inv_det WHERE track_code = 'JC9'"), "||");
}

// A pack whose job card and colour have no order line on the list's buyer PO,
// or lines of two rates there, is told (naming the order) and nothing is
// imported: no rate is guessed, nor taken from another order of the job card.
TEST_F(Import, APackWithoutOneOrderRateImportsNothing)
{
    insert_style("ST-300", "JC3", "5");  // a style without an order line
    insert_order_line(6, "ST-100", "JC1", "255", "PO-88", "02/01/2027", "Blue");  // Blue of another PO
    insert_order_line(7, "ST-100", "JC1", "260", "PO-77", "02/01/2027", "Blue");  // PO-77's Blue at two rates
    order_each_size(1000);
    struct Case {
        const char* po;
        const char* job;
        const char* colour;
        const char* text;
    };
    // Each case packs 2 Red JC1 pieces plus 4 pieces of the case's job card and colour. JC1 Blue
    // on PO-77 has order lines at 999 and 260, and PO-88 orders only Blue, at 255. The PO-88
    // refusal names the Red pack, which is the list's first line.
    const Case cases[] = {
        {"PO-77", "JC3", "Red", "No Order Line Found for Job Card JC3 Color Red in Order PO-77. Nothing is saved."},
        {"PO-77", "JC1", "Green", "No Order Line Found for Job Card JC1 Color Green in Order PO-77. Nothing is saved."},
        {"PO-77", "JC1", "Blue",
         "Order Lines of Job Card JC1 Color Blue in Order PO-77 have different Rates. Nothing is saved."},
        // PO-88 orders no Red: its Red pack is not priced from PO-77
        {"PO-88", "JC1", "Blue", "No Order Line Found for Job Card JC1 Color Red in Order PO-88. Nothing is saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.po) + " " + c.colour);
        // Packing rows are cleared so that each case imports only its own list.
        db_exec("DELETE FROM pack_det");
        db_exec("DELETE FROM pack_master");
        insert_pack_list(1, "9", acme, chennai, {{"party_no", c.po}});
        insert_range_line(1, "ST-100", "JC1", "Red", 1, 1, {0, 2});
        insert_range_line(1, "ST-300", c.job, c.colour, 2, 2, {0, 0, 0, 4});
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        answer_number("9");
        dialogs.expect_message("Rate not Defined", c.text, Icon::Information);
        click(s->import_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("inv_det"), 0);
        EXPECT_EQ(count_rows("inv_master"), 0);
        // Screens are closed so that each case works on the screen its own open_invoice returns.
        close_all_screens();
    }

    // The list's buyer PO picks its own order's line among lines of two rates.
    db_exec("DELETE FROM pack_det WHERE color = 'Red'");
    // Among JC1 Blue's rates of 999, 260 and 255, the PO written " po-88 " picks 255, so blanks
    // and letter case are ignored in the match. The line stores the PO as PO-88.
    db_exec("UPDATE pack_master SET party_no = ' po-88 '");
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    answer_number("9");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(s->import_button);
    EXPECT_EQ(first_text("SELECT CONCAT(party_no, ' ', rate) FROM inv_det WHERE color = 'Blue'"), "PO-88 255.0000");
}

TEST_F(Import, AnswersThatAreNoNumberImportNothing)
{
    insert_pack_list(1, "12", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 1, {0, 2});
    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // Cancelled, empty, partly numeric, lettered, negative, fractional and zero answers all get
    // the same refusal, and nothing is written.
    const std::vector<std::optional<QString>> answers = {std::nullopt, QString(""), QString("12a"),
                                                         QString("abc"), QString("-12"), QString("1.5"),
                                                         QString("0")};
    for (const auto& answer : answers) {
        answer_number(answer);
        dialogs.expect_message("Load Invoice From Packing List", "Nothing to Import", Icon::Information);
        click(s->import_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("inv_det"), 0);
        EXPECT_EQ(count_rows("inv_master"), 0);
    }
    EXPECT_NE(screen_as<invoice>("invoice"), nullptr) << "a refusal leaves the screen open";
}

TEST_F(Import, NumberWithoutPiecesLeavesTheStoredInvoiceAlone)
{
    insert_record("inv_master", {{"tran_no", 21}, {"party", "OLD"}});
    insert_invoice_line(21, "JC1", "M", "3", "10", "5");
    insert_pack_list(1, "21", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 1, {0, 2});
    db_exec("UPDATE pack_det SET total_cartoon = 0");  // packed nothing

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // With no cartons the packing lines give no pieces. Number 21, which has an invoice, and
    // number 22, which has none, both end in the same error message, and invoice 21 keeps its
    // header and its single line as stored.
    for (const QString& number : {"21", "22"}) {
        answer_number(number);
        dialogs.expect_message("Zevovu ZIZ Error", "Please Contact Service Provide", Icon::Error);
        click(s->import_button);
        dialogs.verify();
    }
    EXPECT_EQ(first_text("SELECT party FROM inv_master WHERE tran_no = 21"), "OLD");
    EXPECT_EQ(first_text("SELECT tot_pc FROM inv_det WHERE tran_no = 21"), "3.0000");
    EXPECT_EQ(count_rows("inv_det"), 1);
}

TEST_F(Import, ReplacingAnInvoiceIsAskedAndRefusedOnceGoodsAreReceived)
{
    insert_pack_list(1, "30", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 1, {0, 2});
    insert_record("inv_master", {{"tran_no", 30}, {"party", "OLD"}});
    // hand is the id of a line added to invoice 30 outside the packing list, so whether it
    // survives shows whether the old lines were replaced.
    const int hand = insert_invoice_line(30, "JC1", "", "9", "10", "5");

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    // No: nothing changes, the screen stays.
    answer_number("30");
    dialogs.answer_no("Import", "Invoice No. 30 already exists. Replace it?");
    click(s->import_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT party FROM inv_master WHERE tran_no = 30"), "OLD");
    EXPECT_EQ(count_rows("inv_det", "id = ?", {hand}), 1);

    // Goods received on a line: refused without a question.
    db_exec("UPDATE inv_det SET xxxs = 4 WHERE id = ?", {hand});
    answer_number("30");
    dialogs.expect_message("Import", "Goods received quantities are recorded for this invoice", Icon::Information);
    click(s->import_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("inv_det", "id = ?", {hand}), 1);

    // Yes: the invoice is built again from the packing list.
    db_exec("UPDATE inv_det SET xxxs = 0 WHERE id = ?", {hand});
    answer_number("30");
    dialogs.answer_yes("Import", "Invoice No. 30 already exists. Replace it?");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(s->import_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("inv_det", "id = ?", {hand}), 0) << "the hand-added line goes";
    EXPECT_EQ(count_rows("inv_det", "tran_no = 30"), 1);
    EXPECT_EQ(first_text("SELECT party FROM inv_master WHERE tran_no = 30"), "ACME (Head Office)");
    EXPECT_EQ(count_rows("inv_master", "tran_no = 30"), 1);
}

TEST_F(Import, AFailureMidwayLeavesTheOldInvoiceIntact)
{
    insert_style("ST-200", "JC2", "5");
    insert_order_line(3, "ST-200", "JC2", "80");
    order_each_size(1000);
    insert_pack_list(1, "40", acme, chennai);
    insert_range_line(1, "ST-100", "JC1", "Red", 1, 1, {0, 2});
    insert_range_line(1, "ST-200", "JC2", "Red", 2, 2, {0, 2});
    insert_record("inv_master", {{"tran_no", 40}, {"party", "OLD"}});
    insert_invoice_line(40, "JC1", "M", "3", "10", "5");
    // The second new line is refused by the server.
    db_exec("CREATE TRIGGER refuse_jc2 BEFORE INSERT ON inv_det FOR EACH ROW "
            "BEGIN IF NEW.track_code = 'JC2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Line refused'; "
            "END IF; END");

    invoice* s = open_invoice();
    ASSERT_NE(s, nullptr);
    answer_number("40");
    dialogs.answer_yes("Import", "Invoice No. 40 already exists. Replace it?");
    dialogs.expect_message("Database Error", "Line refused", Icon::Error);
    click(s->import_button);
    dialogs.verify();
    // Dropped once the import is done, so the trigger does not stay in the database.
    db_exec("DROP TRIGGER refuse_jc2");

    // The trigger admitted JC1's line but refused JC2's, so the import failed part-way through its
    // new lines. The old header and its 3-piece line remain, and the screen stays open.
    EXPECT_EQ(first_text("SELECT party FROM inv_master WHERE tran_no = 40"), "OLD");
    EXPECT_EQ(count_rows("inv_det", "tran_no = 40"), 1);
    EXPECT_EQ(first_text("SELECT tot_pc FROM inv_det WHERE tran_no = 40"), "3.0000");
    EXPECT_NE(screen_as<invoice>("invoice"), nullptr);
}

namespace {

// Used both for the packing lists the driving test inserts and as the round count passed to the
// race.
const int IMPORT_RACE_ROUNDS = 8;

struct ImportRaceWorker : Import {
    // Calls ErpTest::SetUp instead of Import's, so a worker inserts no styles or order lines of
    // its own and works on the rows the driving test stored.
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation imports the same invoice number at the same
// moment; a workstation that finds it imported meanwhile is asked whether to
// replace it and says No.
TEST_F(ImportRaceWorker, ImportsInRounds)
{
    // On every workstation, the Invoice Prepared message is acknowledged and the replace question
    // is answered No.
    RaceDialogs answers({{"Invoice Prepared", Answer::Ok}, {"Import", Answer::No}});
    for (int round = 0; round < race_rounds(); ++round) {
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        // Round r imports invoice r + 1, matching the numbers 1 to IMPORT_RACE_ROUNDS that the
        // packing lists carry.
        answers.set_input(QString::number(round + 1));
        // Set before the click because the import runs inside it. The pattern ties the barrier to
        // statements beginning DELETE FROM inv_det, so the workstations meet at the import's
        // write.
        race_barrier_before_save("^DELETE FROM inv_det ");
        click(s->import_button);
    }
}

TEST_F(Import, RacingWorkstationsImportAnInvoiceOnceAndAskTheOthers)
{
    for (int n = 1; n <= IMPORT_RACE_ROUNDS; ++n) {
        // List n carries invoice n, with 3 M and 4 L pieces per carton over two cartons, so each
        // invoice gets two lines.
        insert_pack_list(n, QString::number(n), acme, chennai);
        insert_range_line(n, "ST-100", "JC1", "Red", 1, 2, {0, 0, 3, 4});
    }
    // run_race is given 3 and the round count. In each round one workstation imports and the other
    // two are asked, so 8 rounds give 8 Invoice Prepared messages, 16 Import questions and one
    // header per number.
    const QStringList outputs = run_race("ImportRaceWorker.ImportsInRounds", 3, IMPORT_RACE_ROUNDS);
    for (int n = 1; n <= IMPORT_RACE_ROUNDS; ++n) {
        EXPECT_EQ(count_rows("inv_master", "tran_no = ?", {n}), 1) << n;
        EXPECT_EQ(lines_of(n).size(), 2) << n;
    }
    EXPECT_EQ(count_rows("inv_master"), IMPORT_RACE_ROUNDS);
    EXPECT_EQ(race_dialog_count(outputs, "Invoice Prepared"), IMPORT_RACE_ROUNDS) << "one import per number";
    EXPECT_EQ(race_dialog_count(outputs, "Import"), 2 * IMPORT_RACE_ROUNDS)
        << "every other workstation was asked before anything was replaced";
}

// A State code is compared as the number it is: leading zeros and blanks
// are no part of it, other digits are. A clerk who writes Delhi's "07" as
// "7" on a ship-to party is charged CGST and SGST by a company of code "07",
// never IGST; "70" or "3" are other States.
TEST_F(Import, StateCodesAreComparedWithoutTheirLeadingZerosAndBlanks)
{
    // The trailing blank in the set code does not stop the KK row from being found either.
    g_company_code = "kk ";  // the company's code is found in any letter case
    const int company = insert_record("company", {{"code", "KK"}, {"name", "Kelmora Knits"}});
    struct Case {
        const char* company;
        const char* ship_to;
        const char* bill_to;
        TaxHeads heads;
    };
    const Case cases[] = {
        {"07", "7", "29", TaxHeads::CgstSgst},
        {"7", "07", "29", TaxHeads::CgstSgst},
        {" 07 ", "007", "", TaxHeads::CgstSgst},
        {"33", " 33 ", "29", TaxHeads::CgstSgst},
        {"07", "", "7", TaxHeads::CgstSgst},   // no ship-to code: the bill-to's
        {"07", " ", "07 ", TaxHeads::CgstSgst},
        {"07", "70", "07", TaxHeads::Igst},    // a zero inside the code counts
        {"33", "3", "33", TaxHeads::Igst},
        {"33", "330", "33", TaxHeads::Igst},
        {"07", "17", "", TaxHeads::Igst},
        {"07", "", "", TaxHeads::Igst},        // no place of supply
        {"", "7", "", TaxHeads::Igst},         // a company without its code
        {"0", "00", "", TaxHeads::CgstSgst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("company \"%1\", ship-to \"%2\", bill-to \"%3\"").arg(c.company, c.ship_to, c.bill_to)
                         .toStdString());
        db_exec("UPDATE company SET st_code = ? WHERE id = ?", {c.company, company});
        db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {c.ship_to, chennai});
        db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {c.bill_to, acme});
        // supply_tax_heads takes the ship-to id first, then the bill-to id. 0 and 00 are one
        // State, while 17 and 330 differ from 07 and 33. A blank ship-to code falls back to the
        // bill-to's, and a blank on both sides, or a company without a code, gives IGST.
        EXPECT_EQ(supply_tax_heads(chennai, acme), c.heads);
    }
}

// An invoice has one consignee and so one place of supply: its packing lists
// must ship to one party, and that party's State code (else the bill-to's)
// decides the tax heads. A refusal names the lists and parties and stores nothing.
TEST_F(Import, OnePlaceOfSupplyPerInvoice)
{
    g_company_code = "KK";
    insert_record("company", {{"code", "KK"}, {"name", "Kelmora Knits"}, {"st_code", "33"}});
    const int bangalore = packing_test::insert_buyer("ACME", "Bangalore DC", "DC-BL", "Bangalore Depot");
    db_exec("UPDATE buyer SET state = 'Karnataka', st_code = '29' WHERE id = ?", {bangalore});
    struct Case {
        const char* name;
        int second_ship;        // ship-to of packing list 2
        QString ship_code;      // State code of the Chennai location
        QString bill_code;      // State code of the head office
        QString refusal;        // "" when imported
        QString heads;          // cgst_p|sgst_p|igst_p of the M line when imported
    };
    const std::vector<Case> cases = {
        {"two States", bangalore, "33", "33",
         "Packing List No. 2 ships to ACME (Bangalore DC), the other Packing Lists of Invoice No. 7 ship to "
         "ACME (Chennai DC). An Invoice has one Ship To Party. Nothing is saved.", ""},
        {"one location", chennai, "33", "33", "", "2.5000|2.5000|0.0000"},
        {"blank ship-to code, bill-to within the State", chennai, "", "33", "", "2.5000|2.5000|0.0000"},
        {"blank ship-to code, bill-to in another State", chennai, " ", "29", "", "0.0000|0.0000|5.0000"},
        {"ship-to in another State", chennai, "29", "33", "", "0.0000|0.0000|5.0000"},
        {"ship-to code written with its zero", chennai, "033", "29", "", "2.5000|2.5000|0.0000"},
        {"ship-to code of another State with a zero inside", chennai, "303", "33", "", "0.0000|0.0000|5.0000"},
        {"no code at all", chennai, "", "",
         "No State Code for ACME ( Chennai DC ) and ACME ( Head Office ): the Place of Supply is not known. "
         "Nothing is saved.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All packing and invoice rows are deleted so that each case imports invoice 7 into empty
        // tables.
        db_exec("DELETE FROM pack_det");
        db_exec("DELETE FROM pack_master");
        db_exec("DELETE FROM inv_det");
        db_exec("DELETE FROM inv_master");
        db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {c.ship_code, chennai});
        db_exec("UPDATE buyer SET st_code = ? WHERE id = ?", {c.bill_code, acme});
        insert_pack_list(1, "7", acme, chennai);
        insert_pack_list(2, "7", acme, c.second_ship,
                         {{"ship_name", c.second_ship == chennai ? "ACME (Chennai DC)" : "ACME (Bangalore DC)"}});
        // The M pieces are 10 × 2 cartons on list 1 plus 5 on list 2, giving the 25 checked below.
        insert_range_line(1, "ST-100", "JC1", "Red", 1, 2, {0, 0, 10});
        insert_range_line(2, "ST-100", "JC1", "Red", 1, 1, {0, 0, 5});

        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        answer_number("7");
        if (c.refusal.isEmpty())
            dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
        else
            dialogs.expect_message("Place of Supply", c.refusal, Icon::Information);
        click(s->import_button);
        dialogs.verify();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(first_text("SELECT CONCAT_WS('|', cgst_p, sgst_p, igst_p) FROM inv_det WHERE size = 'M'"),
                      c.heads);
            EXPECT_EQ(first_text("SELECT tot_pc FROM inv_det WHERE size = 'M'"), "25.0000");
            EXPECT_EQ(count_rows("inv_master"), 1);
        } else {
            EXPECT_EQ(count_rows("inv_det"), 0);
            EXPECT_EQ(count_rows("inv_master"), 0);
        }
        // Closing the screens and delivering the deferred deletions means the next case's
        // open_invoice starts with no screen open.
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
