// The Excel packing slip: "&Convert to Excel" on the packing list stages the
// list and lays it out cell by cell; "Export to Excel" writes the workbook,
// read back here.
#include "packing_fixture.h"

#include "core/app/globals.h"
#include "core/print/excel.h"
#include "packing/pack_Excel.h"
#include "support/workbooks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>

using namespace packing_test;

namespace {

// List 1 of JC10 for ZEN's North DC under PO-1: cartons 1-10 with 2 S, 4 M,
// 4 L, 2 XL and 1 FS each, and carton 11 alone with 5 M.
class PackExcel : public PackingScreenTest {
protected:
    void SetUp() override
    {
        PackingScreenTest::SetUp();
        // Matches the code the fixture gave the company through insert_company, so the slip's
        // GSTIN and the company name and address lines come from that company row.
        g_company_code = "KK";
        db_exec("UPDATE company SET tin = '33KKK1234', address1 = '12 Mill Road', address2 = 'Kongu Nagar',"
                " city = 'Tiruppur', state = 'Tamil Nadu'");
        // These two columns of the North DC row feed the ship-to block: "Block B" lands in B21 and
        // "Delhi" in B23, while the head office row has neither.
        db_exec("UPDATE buyer SET add2 = 'Block B', state = 'Delhi' WHERE id = ?", {north});
        insert_list(1, "60X40X40");
        // Cartons 1-10 carry 0+2+4+4+2+0+0+1 = 13 pieces each, so 130 pieces, net 130 × 0.25 =
        // 32.5 and gross 32.5 + 0.8 × 10 = 40.5.
        insert_range_line(1, "ST-10", "JC10", "NAVY", 1, 10, {0, 2, 4, 4, 2, 0, 0, 1});
        // Only XS, S and M are given, so the other sizes are left unset; the single carton 11
        // carries 5 pieces, net 1.25 and gross 1.25 + 0.8 = 2.05.
        insert_range_line(1, "ST-10", "JC10", "NAVY", 11, 11, {0, 0, 5});
    }

    // Bills list `number` to ZEN's head office and ships it to the North DC under PO-1. The extra
    // columns override or add to insert_pack_header's defaults, and only the carton size varies
    // between lists.
    void insert_list(int number, const QString& carton_size)
    {
        insert_pack_header(number, zen, north,
                           {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                            {"party_no", "PO-1"}, {"inv_no", "41"}, {"inv_date", "12/01/2027"},
                            {"dc_code", "DC-N"}, {"dc_name", "Delhi North"}, {"carton_size", carton_size},
                            {"pack_format", "Ratio Pack"}, {"source", "Tiruppur"}, {"destination", "Delhi"},
                            {"asn", "ASN-77"}});
    }

    // The packing list screen showing list `number`, converted to the slip.
    pack_Excel* convert(int number)
    {
        // Reuses the screen already open, so a second conversion in one test drives the same
        // packing list window instead of opening another.
        packing2* s = find_screen("packing2") ? screen_as<packing2>("packing2") : open_packing();
        if (!s)
            return nullptr;
        // Typing the number and then moving focus to inv_Date leaves the number box as a user
        // would, before the Excel button is pressed.
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), QString::number(number));
        focus_on(box(s, "inv_Date"));
        click(s->excel_button);
        // Comes back null when no slip screen opened, which is how the empty-list case is
        // detected.
        return screen_as<pack_Excel>("pack_Excel");
    }
};

// The slip's grid, found as the user sees it.
Grid* slip(pack_Excel* x)
{
    return control<Grid>(x, "g");
}

// Cells by worksheet reference; a row of cells from a column on.
using Cells = std::vector<std::pair<QString, QString>>;
// Columns are single letters counted up from first_column. For example, 17 texts from 'A' run
// A..Q, so a row must not pass 'Z'.
void add_row(Cells& cells, int worksheet_row, char first_column, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        cells.push_back({QString("%1%2").arg(QChar(first_column + i)).arg(worksheet_row), texts[i]});
}

} // namespace

TEST_F(PackExcel, SlipOfARangeAndASingleCartonReadBackFromTheWorkbook)
{
    // PO-1 is the buyer order of 05/01/2027: its date is the slip's PO date, not a despatch date.
    db_exec("UPDATE po_master SET party_date = '05/01/2027' WHERE party_no = 'PO-1'");
    // Collects the path of every workbook written while it lives, so the export can be read back.
    CapturedWorkbooks capture;
    pack_Excel* x = convert(1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->windowTitle(), "Packing Slip in Excel");
    EXPECT_EQ(box(screen_as<packing2>("packing2"), "tno")->text(), "1")
        << "the conversion saves the list and keeps it on screen";
    // The grid has 100 rows and 17 columns A..Q, with grid row r, column c standing for worksheet
    // cell (r+1, c+1).
    EXPECT_EQ(slip(x)->rowCount(), 100);
    EXPECT_EQ(slip(x)->columnCount(), 17);
    click(x->export_button);
    ASSERT_EQ(capture.paths().size(), 1u);
    const QJsonObject book = read_workbook(capture.paths()[0]);

    // The whole workbook is compared against this list. Any cell not listed fails the test, and a
    // blank text below means that cell must hold nothing.
    Cells expected = {
        {"A2", "GSTIN:"},          {"B2", "33KKK1234"},    {"F2", "packing List"},  {"J2", "Vendor Code"},
        {"J3", "V-ZEN"},           {"F5", "Kelmora Knits"}, {"F6", "12 Mill Road"}, {"F7", "Kongu Nagar"},
        {"F8", "Tiruppur"},        {"F9", "Tamil Nadu"},   {"B11", "Bill To"},      {"B12", "ZEN RETAIL"},
        {"B13", "ZEN RETAIL Street"}, {"B15", "Chennai"},  {"B16", "Tamil Nadu"},   {"B18", "ship To"},
        {"B19", "ZEN RETAIL"},     {"B20", "ZEN RETAIL Street"}, {"B21", "Block B"}, {"B22", "Chennai"},
        {"B23", "Delhi"},
        {"H11", "Invoice No"},     {"I11", "41"},          {"H12", "Date"},         {"I12", "12/01/2027"},
        {"H13", "Buyer PO Ref no"}, {"I13", "PO-1"},       {"H14", "Date"},         {"I14", "05/01/2027"},
        {"H15", "Style Code"},     {"I15", "ST-10"},       {"H16", "ASN No."},      {"I16", "ASN-77"},
        {"H17", "Format"},         {"I17", "Ratio Pack"},  {"H18", "DC Code"},      {"I18", "DC-N"},
        {"H19", "DC Name"},        {"I19", "Delhi North"}, {"H20", "Place of Delivery"}, {"I20", "Tiruppur"},
        {"H21", "Place of Receipt"}, {"I21", "Delhi"}};
    add_row(expected, 24, 'A', {"Carton No", "Sku", "Product Description", "color", "XS", "S", "M", "L", "XL",
                                "XXL", "XXXL", "FS", "Pc/Ctn", "No Cartons", "Tot Qty", "Net Wt", "Gross Wt"});
    // One line per range: 13 pieces a carton (the FS piece in its own column), 10 cartons, the range's weights once.
    add_row(expected, 26, 'A', {"1-10", "ST-10", "ST-10 tee", "NAVY", "0", "2", "4", "4", "2", "0", "0", "1", "13",
                                "10", "130", "32.5", "40.5"});
    add_row(expected, 27, 'A', {"11", "ST-10", "ST-10 tee", "NAVY", "0", "0", "5", "0", "0", "0", "0", "0", "5",
                                "1", "5", "1.25", "2.05"});
    // The totals row: 10 + 1 = 11 cartons, 130 + 5 = 135 pieces, 32.5 + 1.25 = 33.75 net and 40.5
    // + 2.05 = 42.55 gross.
    add_row(expected, 28, 'K', {"Total", "", "", "11", "135", "33.75", "42.55"});
    add_row(expected, 30, 'F', {"Total No of Cartons", "11", "", "", "ForKelmora Knits"});
    add_row(expected, 31, 'F', {"Total No of Pcs", "135"});
    add_row(expected, 32, 'F', {"Carton Numbers", "AS Above"});
    add_row(expected, 33, 'F', {"Cartons Size in CMS", "60X40X40"});
    add_row(expected, 34, 'F', {"Total Net wt in KGS", "33.75"});
    add_row(expected, 35, 'B', {"QA Sign", "", "", "", "Total Gross wt in KGS", "42.55", "", "",
                                "Authorized Signatory"});
    add_row(expected, 36, 'F', {"Summary"});
    // Article codes exist for XS .. XXL only, so the XXXL and FS cells stay empty.
    add_row(expected, 37, 'E', {"Article No", "A10-XS", "A10-S", "A10-M", "A10-L", "A10-XL", "A10-XXL", "", "",
                                "Total"});
    add_row(expected, 38, 'F', {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"});
    // Every total is the sum of the cells beside it: 135 pieces despatched, as the lines say.
    add_row(expected, 39, 'E', {"Order Qty", "10", "20", "30", "40", "0", "0", "0", "5", "105"});
    // Despatched per size is pieces per carton times cartons over both lines: S 2 × 10 = 20, M 4 ×
    // 10 + 5 = 45, L 40, XL 20, FS 10, for 135 in all.
    add_row(expected, 40, 'E', {"Desp Qty", "0", "20", "45", "40", "20", "0", "0", "10", "135"});

    QJsonObject wanted;
    for (const auto& [ref, text] : expected)
        if (!text.isEmpty())
            wanted[ref] = text;
    // QJsonObject keeps its keys sorted, so the two JSON texts match however the cells were
    // written.
    EXPECT_EQ(QJsonDocument(book).toJson(), QJsonDocument(wanted).toJson());
    // The grid shows what the workbook holds.
    EXPECT_EQ(slip(x)->text(27, 14), "135");
    // Grid (25, 0) is worksheet A26, the first line's carton range.
    EXPECT_EQ(slip(x)->text(25, 0), "1-10");
}

TEST_F(PackExcel, SheetGrowsWithTheListAndKeepsTheListsCartonSize)
{
    struct Case {
        int cartons;
        QString carton_size;
        int grid_rows;
        QString shown_size;
    };
    // The cases show a stored size shown as is, a blank size replaced by "60x40x30 Cms", and
    // surrounding spaces trimmed. At 70 cartons the grid grows past its 100 rows.
    const std::vector<Case> cases = {
        {1, "55X35X30", 100, "55X35X30"},
        {62, "", 100, "60x40x30 Cms"},
        {70, " 50x30x30 ", 108, "50x30x30"},
    };
    // Numbering from 11 keeps each case's list clear of list 1 from SetUp.
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cartons);
        ++number;
        insert_list(number, c.carton_size);
        for (int carton = 1; carton <= c.cartons; ++carton)
            insert_range_line(number, "ST-10", "JC10", "NAVY", carton, carton, {1, 0, 0, 0, 0, 0, 1});
        pack_Excel* x = convert(number);
        ASSERT_NE(x, nullptr);
        // Lines start at grid row 25, one per single-carton line, so the totals sit at 25 +
        // cartons. For example, 70 cartons put the totals at 95 and Desp Qty at 107, needing 108
        // rows, while 62 cartons end at 99 within 100.
        const int R = 25 + c.cartons;
        EXPECT_EQ(slip(x)->rowCount(), c.grid_rows);
        EXPECT_EQ(slip(x)->text(R - 1, 0), QString::number(c.cartons));
        EXPECT_EQ(slip(x)->text(R, 10), "Total");
        EXPECT_EQ(slip(x)->text(R, 13), QString::number(c.cartons));
        EXPECT_EQ(slip(x)->text(R, 14), QString::number(2 * c.cartons)) << "XXXL pieces are counted";
        EXPECT_EQ(slip(x)->text(R - 1, 10), "1") << "and shown in their column";
        // R + 5 is the "Cartons Size in CMS" row, with the size in column G.
        EXPECT_EQ(slip(x)->text(R + 5, 6), c.shown_size);
        EXPECT_EQ(slip(x)->text(R + 12, 4), "Desp Qty");
        EXPECT_EQ(slip(x)->text(R + 12, 5), QString::number(c.cartons));
        // Column 11 (worksheet L) is the XXXL column of the Desp Qty row; column 5 is XS and
        // column 13 is the total.
        EXPECT_EQ(slip(x)->text(R + 12, 11), QString::number(c.cartons)) << "despatched XXXL";
        EXPECT_EQ(slip(x)->text(R + 12, 13), QString::number(2 * c.cartons)) << "the summary adds every size";
    }
}

TEST_F(PackExcel, EachConversionShowsItsOwnListAndAnEmptyOneIsTold)
{
    insert_list(3, "60X40X40");
    // List 3 packs 4 cartons of 3 XS, so the total quantity below is 3 × 4 = 12.
    insert_range_line(3, "ST-30", "JC30", "BLACK", 1, 4, {3});
    pack_Excel* x = convert(1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(slip(x)->text(25, 0), "1-10");

    // A second conversion while the slip is open lays out the new list.
    x = convert(3);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(slip(x)->text(25, 0), "1-4");
    EXPECT_EQ(slip(x)->text(25, 1), "ST-30");
    EXPECT_EQ(slip(x)->text(26, 10), "Total");
    EXPECT_EQ(slip(x)->text(26, 14), "12");

    // A list without lines is neither saved nor staged: told, and no slip
    // (of list 3 or any other) stays open.
    insert_list(4, "60X40X40");
    dialogs.expect_message("Nothing to Save", "Choose the Job Card No and add a line: Document No. 4 holds no line to save",
                           Icon::Information);
    // Header 4 has no pack_det rows. The message above is expected, and no slip screen is found
    // afterwards.
    EXPECT_EQ(convert(4), nullptr);
    dialogs.verify();
    // The empty list's header stays as it was, still one row.
    EXPECT_EQ(count_rows("pack_master", "tran_no = 4"), 1);
}

TEST_F(PackExcel, EveryPieceStandsInASizeColumnAndEveryTotalIsTheSumOfWhatTheSlipShows)
{
    // 10 cartons of 6 M + 4 FS, one carton of 2 XXXL, 3 cartons of one each XS .. XXL: 120 pieces.
    insert_list(5, "60X40X40");
    // 10 cartons of 6 M + 4 FS give 100 pieces, the XXXL carton 2 and the three XS..XXL cartons 3
    // × 6 = 18, totalling 120.
    insert_range_line(5, "ST-10", "JC10", "NAVY", 1, 10, {0, 0, 6, 0, 0, 0, 0, 4});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 11, 11, {0, 0, 0, 0, 0, 0, 2});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 12, 14, {1, 1, 1, 1, 1, 1});
    CapturedWorkbooks capture;
    pack_Excel* x = convert(5);
    ASSERT_NE(x, nullptr);
    click(x->export_button);
    ASSERT_EQ(capture.paths().size(), 1u);
    const QJsonObject book = read_workbook(capture.paths()[0]);
    // excel_cell_ref takes 1-based row and column, so the grid's 0-based indices are shifted by
    // one.
    const auto cell = [&](int row, int col) { return book[excel_cell_ref(row + 1, col + 1)].toString(); };
    const auto number = [&](int row, int col) { return cell(row, col).toDouble(); };

    // With three lines, the totals row is three rows below the first line.
    const int first = pack_Excel::FIRST_LINE_ROW, R = first + 3;
    double despatched[8] = {};
    for (int row = first; row < R; ++row) {
        SCOPED_TRACE(cell(row, 0).toStdString());
        double per_carton = 0;
        for (int s = 0; s < 8; ++s) {
            per_carton += number(row, 4 + s);
            // The despatched pieces of a size add the line's size cell times its carton count in
            // column 13.
            despatched[s] += number(row, 4 + s) * number(row, 13);
        }
        EXPECT_EQ(number(row, 12), per_carton) << "Pc/Ctn is the sum of the size cells";
        EXPECT_EQ(number(row, 14), per_carton * number(row, 13)) << "Tot Qty";
    }
    // The FS piece stands in column 11 of the first line, with Pc/Ctn 10, and the XXXL pair stands
    // in column 10 of the second line.
    EXPECT_EQ((QStringList{cell(first, 11), cell(first, 12), cell(first + 1, 10), cell(first + 1, 12)}),
              (QStringList{"4", "10", "2", "2"}));
    EXPECT_EQ(cell(R, 14), "120");
    EXPECT_EQ((QStringList{cell(R + 3, 5), cell(R + 3, 6)}), (QStringList{"Total No of Pcs", "120"}));
    EXPECT_EQ(cell(R + 12, 4), "Desp Qty");
    double desp_total = 0;
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(number(R + 12, 5 + s), despatched[s]) << "size " << s;
        desp_total += number(R + 12, 5 + s);
    }
    EXPECT_EQ(desp_total, 120);
    EXPECT_EQ(cell(R + 12, 13), "120") << "Desp Qty adds every size";
    double ordered = 0;
    for (int s = 0; s < 8; ++s)
        ordered += number(R + 11, 5 + s);
    // Column 12 is FS in the Order Qty row, 5 from the North DC's PO-1 instruction.
    EXPECT_EQ(cell(R + 11, 8 + 4), "5") << "ordered FS";
    EXPECT_EQ(number(R + 11, 13), ordered) << "Order Qty adds every size";
}

// A code is text in the workbook however it reads: 13-digit article codes
// (with and without a leading zero), the invoice number, a single carton's
// number, the GSTIN, the style code; the figures beside them stay numbers.
TEST_F(PackExcel, EveryCodeCellOfTheWorkbookIsText)
{
    // The codes read as numbers, one with a leading zero and one short, so text-versus-number
    // handling is exercised on each.
    db_exec("UPDATE bomm_sku SET xs = '8901234567890', s = '0890123456781', m = '8901234567906', l = '2100', "
            "xl = '8901234567913', xxl = '8901234567920' WHERE track_key = 'JC10'");
    db_exec("UPDATE company SET tin = '331234567890'");
    db_exec("UPDATE pack_master SET asn = '700123', dc_code = '4411' WHERE tran_no = 1");
    db_exec("UPDATE pack_det SET sku = '21001' WHERE tran_no = 1");
    CapturedWorkbooks capture;
    pack_Excel* x = convert(1);
    ASSERT_NE(x, nullptr);
    click(x->export_button);
    ASSERT_EQ(capture.paths().size(), 1u);
    // With true, each cell reads back as a pair of text and type, where "s" is a string and "n" is
    // a number.
    const QJsonObject book = read_workbook(capture.paths()[0], true);
    const std::vector<std::pair<QString, QString>> codes = {
        {"B2", "331234567890"}, {"I11", "41"},   {"I15", "21001"},  {"I16", "700123"},
        {"I18", "4411"},        {"A26", "1-10"}, {"A27", "11"},     {"B26", "21001"},
        {"F37", "8901234567890"}, {"G37", "0890123456781"}, {"H37", "8901234567906"}, {"I37", "2100"},
        {"J37", "8901234567913"}, {"K37", "8901234567920"}};
    for (const auto& [ref, text] : codes) {
        const QJsonArray cell = book[ref].toArray();
        EXPECT_EQ(cell[0].toString(), text) << ref.toStdString();
        EXPECT_EQ(cell[1].toString(), "s") << ref.toStdString() << " holds a code as a number";
    }
    // Pc/Ctn, cartons, total quantity, the totals row's quantity and the footer's carton count
    // must stay numeric.
    for (const QString& ref : {"M26", "N26", "O26", "O28", "G30"})
        EXPECT_EQ(book[ref].toArray()[1].toString(), "n") << ref.toStdString() << " holds a figure";
}

// List 1 also packs JC30 (cartons 12-13, 3 XS and 3 S each): the slip names
// both styles, and its summary compares each job card's order with its own
// cartons, as the screen's grid names both job cards.
TEST_F(PackExcel, AListOfTwoJobCardsIsSummarisedPerJobCard)
{
    // Two cartons of 3 XS + 3 S give 12 JC30 pieces at the JC30 weights.
    insert_range_line(1, "ST-30", "JC30", "BLACK", 12, 13, {3, 3}, 0.2, 0.6);
    CapturedWorkbooks capture;
    pack_Excel* x = convert(1);
    ASSERT_NE(x, nullptr);
    packing2* s = screen_as<packing2>("packing2");
    QStringList on_screen;
    // Walks data rows until the first blank carton cell, collecting each distinct job number from
    // column 18 once and in order.
    for (int row = 1; row <= lines_grid(s)->data_rows() && !lines_grid(s)->text(row, 0).isEmpty(); ++row)
        if (!on_screen.contains(lines_grid(s)->text(row, 18)))
            on_screen << lines_grid(s)->text(row, 18);
    EXPECT_EQ(on_screen, (QStringList{"JC10", "JC30"})) << "the screen's Job No column";
    click(x->export_button);
    ASSERT_EQ(capture.paths().size(), 1u);
    const QJsonObject book = read_workbook(capture.paths()[0]);
    const auto row_of = [&](int worksheet_row, char first, int count) {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << book[QString("%1%2").arg(QChar(first + i)).arg(worksheet_row)].toString();
        return texts;
    };

    EXPECT_EQ(book["I15"].toString(), "ST-10, ST-30") << "Style Code names both styles";
    // The JC30 line follows the two JC10 lines at worksheet row 28.
    EXPECT_EQ(row_of(28, 'A', 3), (QStringList{"12-13", "ST-30", "ST-30 tee"}));
    // Three lines: the totals in row R = 28 (worksheet 29), the summary from worksheet row 37.
    EXPECT_EQ(book["F37"].toString(), "Summary");
    const QStringList summary_captions = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"};
    struct Block {
        int top;  // worksheet row of its article codes
        QString job, style, article;
        QStringList ordered, despatched;
    };
    // Each job card's block spans four rows, from the codes down to Desp Qty, and starts five rows
    // below the last. JC30 despatches 3 × 2 = 6 XS and 6 S against 70 of each size ordered.
    const Block blocks[] = {
        {38, "JC10", "ST-10", "A10", {"10", "20", "30", "40", "0", "0", "0", "5", "105"},
         {"0", "20", "45", "40", "20", "0", "0", "10", "135"}},
        {43, "JC30", "ST-30", "A30", {"70", "70", "70", "70", "70", "70", "70", "70", "560"},
         {"6", "6", "0", "0", "0", "0", "0", "0", "12"}},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.job.toStdString());
        EXPECT_EQ(row_of(b.top, 'C', 2), (QStringList{"Job No", b.job}));
        EXPECT_EQ(row_of(b.top + 1, 'C', 2), (QStringList{"Style Code", b.style}));
        QStringList codes = {"Article No"};
        for (const QString& size : {"XS", "S", "M", "L", "XL", "XXL"})
            codes << b.article + "-" + size;
        EXPECT_EQ(row_of(b.top, 'E', 7), codes);
        EXPECT_EQ(row_of(b.top + 1, 'F', 8), summary_captions);
        EXPECT_EQ(row_of(b.top + 2, 'E', 10), QStringList{"Order Qty"} + b.ordered);
        EXPECT_EQ(row_of(b.top + 3, 'E', 10), QStringList{"Desp Qty"} + b.despatched);
    }
    // The second block ends at worksheet row 46.
    EXPECT_TRUE(row_of(47, 'A', 17).join("").isEmpty()) << "nothing after the last job card";
}

// Weights beyond the fifteen digits a double holds: each line, the totals row
// and the footer show and keep every stored digit, and the totals are the
// exact sums of the lines.
TEST_F(PackExcel, WeightsOfEighteenDigitsStayExactOnTheSlip)
{
    insert_list(2, "60X40X40");
    const int big = insert_range_line(2, "ST-10", "JC10", "NAVY", 1, 1, {0, 1});
    const int small = insert_range_line(2, "ST-10", "JC10", "NAVY", 2, 2, {0, 1});
    // Stored as text with more digits than a double keeps, so any conversion through double would
    // lose the trailing digits.
    db_exec("UPDATE pack_det SET net_wt = '12345678901234.5678', gross_wt = '12345678901235.3678' WHERE id = ?", {big});
    db_exec("UPDATE pack_det SET net_wt = '0.0001', gross_wt = '0.8001' WHERE id = ?", {small});
    pack_Excel* x = convert(2);
    ASSERT_NE(x, nullptr);

    const int first = pack_Excel::FIRST_LINE_ROW, totals = first + 2;
    const int net = 15, gross = 16;
    ASSERT_EQ(slip(x)->text(23, net), "Net Wt");
    struct Cell {
        int row, col;
        QString figure;
    };
    // Totals: 12345678901234.5678 + 0.0001 = 12345678901234.5679 and 12345678901235.3678 + 0.8001
    // = 12345678901236.1679. The footer repeats them six and seven rows below the totals, in
    // column G.
    const Cell cells[] = {
        {first, net, "12345678901234.5678"},      {first, gross, "12345678901235.3678"},
        {first + 1, net, "0.0001"},               {first + 1, gross, "0.8001"},
        {totals, net, "12345678901234.5679"},     {totals, gross, "12345678901236.1679"},
        {totals + 6, 6, "12345678901234.5679"},   {totals + 7, 6, "12345678901236.1679"},  // the footer's totals
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.col);
        EXPECT_EQ(slip(x)->text(c.row, c.col), c.figure);
        // The cell's own figure must carry the same digits as its text, not just the display.
        EXPECT_EQ(slip(x)->figure(c.row, c.col).text(), c.figure);
    }
}
