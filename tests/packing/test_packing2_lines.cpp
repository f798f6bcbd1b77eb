// Carton ranges of the packing list screen: Add with its checks, the stored
// line, the lines grid with its totals row, the next proposed carton and the
// Delete key.
#include "packing_fixture.h"
#include "support/race.h"

#include "billing/invoice.h"
#include "core/app/globals.h"
#include "core/kit/size_row.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "support/read_back.h"
#include "support/refused_statement.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace packing_test;

namespace {

// The two ranges most tests start from: cartons 1-3 with 10 M and 5 L, and
// cartons 4-5 with 4 M, both 60x40x40.
class PackingLines : public PackingScreenTest {
protected:
    void SetUp() override
    {
        PackingScreenTest::SetUp();
        // A second despatch row of PO-1 to the North DC, so that the ranges
        // below fit the order: 130 M and 140 L in all.
        insert_despatch("JC10", north, "PO-1", {0, 0, 100, 100});
        order_as_despatched();
    }

    packing2* open_with_header()
    {
        packing2* s = open_packing();
        if (!s)
            return nullptr;
        choose_parties(s);
        click(s->show_button);
        return s;
    }

    // Types one range into the entry frame and presses Add.
    void add_range(packing2* s, const QString& first, const QString& last, const QList<std::pair<int, QString>>& sizes,
                   const QString& carton_size = "60x40x40 ")
    {
        focus_on(box(s, "txt_cn1"));
        retype(box(s, "txt_cn1"), first);
        focus_on(box(s, "txt_cn2"));
        retype(box(s, "txt_cn2"), last);
        focus_on(box(s, "txt_Carton_size"));
        retype(box(s, "txt_Carton_size"), carton_size);
        for (const auto& [box, pieces] : sizes) {
            focus_on(size_box(s, box));
            retype(size_box(s, box), pieces);
        }
        // The colour, as the user picks it when none is chosen yet.
        if (list(s, "cmb_color")->currentIndex() < 0 && list(s, "cmb_color")->count() > 0)
            choose(list(s, "cmb_color"), list(s, "cmb_color")->itemText(0));
        click(button(s, "okk"));
    }

    // Job card JC10 billed and shipped to ZEN's North DC under `po`, invoice
    // 41, and the entry frame shown.
    void enter_order(packing2* s, const QString& po)
    {
        choose(list(s, "cmb_job"), "JC10");
        focus_on(list(s, "Combo1"));  // leaving the job card fills the party lists
        choose(list(s, "Combo1"), "ZEN RETAIL ( North DC ) ");
        choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
        focus_on(list(s, "cmb_border"));  // leaving the ship-to fills the PO list
        choose(list(s, "cmb_border"), po);
        focus_on(box(s, "inv_no"));
        retype(box(s, "inv_no"), "41");
        click(s->show_button);
    }

    // Types list `number` into the number box and leaves it, then Show.
    void reopen(packing2* s, const QString& number)
    {
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), number);
        focus_on(box(s, "inv_no"));
        click(s->show_button);
    }

    packing2* two_ranges()
    {
        packing2* s = open_with_header();
        if (!s)
            return nullptr;
        add_range(s, "1", "3", {{2, "10"}, {3, "5"}});
        add_range(s, "4", "5", {{2, "4"}});
        return s;
    }
};

} // namespace

TEST_F(PackingLines, AddStoresTheRangeWithItsCountsAndWeights)
{
    packing2* s = open_with_header();
    ASSERT_NE(s, nullptr);
    add_range(s, "1", "3", {{2, "10"}, {3, "5"}});

    ASSERT_EQ(count_rows("pack_master"), 1) << "the first Add saves the header";
    EXPECT_EQ(first_text("SELECT CONCAT(tran_no, '/', style, '/', ship_id, '/', no_cartons) FROM pack_master"),
              QString("1/2/%1/3").arg(north))
        << "with the cartons of its lines";
    ASSERT_EQ(count_rows("pack_det"), 1);
    const Row line = db_select("SELECT * FROM pack_det").front();
    const std::vector<std::pair<QString, QString>> expected = {
        {"tran_no", "1"},      {"sku", "ST-10"},        {"track_code", "JC10"},  {"color", "NAVY"},
        {"xs", "0"},           {"s", "0"},              {"m", "10"},             {"l", "5"},
        {"fs", "0"},           {"xxxs", "0"},           {"tot_pc", "15"},        {"total_cartoon", "3"},
        {"st_no", "1"},        {"fin_no", "3"},         {"carton_no", "1-3"},    {"tot_no", "3"},
        {"carton_size", "60X40X40"}, {"avg_wt", "0.2500"}, {"rate", "0.2500"}, {"net_wt", "11.2500"},
        {"gross_wt", "13.6500"}, {"empty_wt", "0.8000"}, {"article", ""},        {"detail", ""},
        {"size", ""}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(line.text(column), value) << column.toStdString();

    // Ready for the next range of the same job card.
    EXPECT_EQ(box(s, "txt_cn1")->text(), "4");
    EXPECT_EQ(box(s, "txt_cn2")->text(), "4");
    EXPECT_EQ(size_box(s, 2)->text(), "");
    EXPECT_EQ(box(s, "tqty")->text(), "");
    EXPECT_EQ(box(s, "txt_net")->text(), "");
    EXPECT_EQ(box(s, "txt_gross")->text(), "");
    EXPECT_EQ(box(s, "txt_avg")->text(), "0.25");
    EXPECT_EQ(box(s, "txt_Carton_size")->text(), "60x40x40 ");
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_cn1"));
    for (const char* name : {"cmb_job", "Combo1", "shp_cmb", "cmb_border"})
        EXPECT_FALSE(list(s, name)->isEnabled()) << name;
}

TEST_F(PackingLines, GridShowsTheLinesAndTheTotalsRow)
{
    packing2* s = two_ranges();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(count_rows("pack_det"), 2);
    const QString second = first_text("SELECT MAX(id) FROM pack_det");
    EXPECT_EQ(first_text("SELECT CONCAT(carton_no, '/', total_cartoon, '/', net_wt, '/', gross_wt) FROM pack_det "
                         "WHERE id = ?", {second}),
              "4-5/2/2.0000/3.6000");

    Grid* g = lines_grid(s);
    ASSERT_EQ(g->columnCount(), 20);
    EXPECT_EQ(grid_row(g, 0, 0, 19),
              (QStringList{"CTN No", "ID", "Style", "color", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "Fs", "Pc/Ctn",
                           "No ctn", "Tot Qty", "Avg", "Gross", "Net", "Job No", "Carton Size"}));
    EXPECT_EQ(grid_row(g, 1, 0, 19),
              (QStringList{"1-3", first_text("SELECT MIN(id) FROM pack_det"), "ST-10", "NAVY", "", "", "10", "5", "",
                           "", "", "0", "15", "3", "45", "0.25", "13.65", "11.25", "JC10", "60X40X40"}));
    EXPECT_EQ(g->text(2, 0), "4-5");
    EXPECT_EQ(g->text(2, 14), "8");
    ASSERT_EQ(g->rowCount(), 1 + 2 + 2 + 1 + 1) << "captions, lines, two empty rows, totals, one empty row";
    EXPECT_EQ(grid_row(g, 3, 0, 19), QStringList(20, ""));
    EXPECT_EQ(grid_row(g, 5, 3, 14),
              (QStringList{"Total", "0", "0", "38", "15", "0", "0", "0", "0", "", "5", "53"}));
    EXPECT_EQ(g->back_color(5, 3), QColor(Qt::red));
    EXPECT_EQ(g->fore_color(5, 3), QColor(Qt::white));
    EXPECT_NEAR(g->width_twips(2), 2500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(1), 800, Grid::TWIPS_PER_PIXEL) << "the line id is shown";
    EXPECT_EQ(box(s, "no_cartons")->text(), "5");
}

TEST_F(PackingLines, RangesThatCannotBePackedAreRefused)
{
    packing2* s = two_ranges();
    ASSERT_NE(s, nullptr);

    struct Case {
        const char* what;
        const char* first;
        const char* last;
        const char* carton_size;
        const char* title;
        const char* text;
        Icon icon;
    };
    const Case cases[] = {
        {"overlaps 4-5", "5", "6", "60X40", "Information",
         "Carton Detail is Invalid: cartons 5 to 6 overlap cartons already on this list", Icon::Information},
        {"covers 1-3", "0", "9", "60X40", "Information",
         "Carton Detail is Invalid: cartons 0 to 9 overlap cartons already on this list", Icon::Information},
        {"reversed", "8", "6", "60X40", "Invalid Carton No To", "Carton No To is before Carton No From",
         Icon::Information},
        {"no carton size", "6", "7", "", "Information", "Carton Detail is Invalid: Carton Size is empty",
         Icon::Information},
        {"no first carton", "", "", "60X40", "Information", "Carton Detail is Invalid: Carton No From is empty",
         Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expect_message(c.title, c.text, c.icon);
        add_range(s, c.first, c.last, {{2, "1"}}, c.carton_size);
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_det"), 2);
    }

    // Without pieces Add does nothing, silently.
    focus_on(size_box(s, 2));
    retype(size_box(s, 2), "");
    add_range(s, "6", "6", {});
    EXPECT_EQ(count_rows("pack_det"), 2);

    // Show proposes the carton after the last one of the list.
    click(s->show_button);
    EXPECT_EQ(box(s, "txt_cn1")->text(), "6");
    add_range(s, "6", "6", {{0, "7"}});
    EXPECT_EQ(count_rows("pack_det"), 3);
    EXPECT_EQ(first_text("SELECT carton_no FROM pack_det ORDER BY id DESC LIMIT 1"), "6");
    EXPECT_EQ(box(s, "no_cartons")->text(), "6");
}

TEST_F(PackingLines, LeavingTheNumberBoxOfAnotherListShowsItAndShowStartsAfterItsLastCarton)
{
    insert_pack_header(8, zen, north, {{"party", "ZEN RETAIL ( Head Office ) "}, {"party_no", "PO-1"}});
    insert_range_line(8, "ST-10", "JC10", "NAVY", 10, 19, {1});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    retype(box(s, "tno"), "8");
    focus_on(box(s, "inv_no"));
    click(s->show_button);
    EXPECT_EQ(box(s, "txt_cn1")->text(), "20");

    add_range(s, "20", "21", {{1, "6"}});
    EXPECT_EQ(count_rows("pack_det", "tran_no = 8"), 2);
    EXPECT_EQ(count_rows("pack_master"), 1) << "the loaded list's header is updated in place";
    EXPECT_EQ(box(s, "no_cartons")->text(), "12");
}

TEST_F(PackingLines, AReopenedListStoresANewRangeWithItsJobCardWeightsOrRefusesIt)
{
    insert_pack_header(8, zen, north, {{"party", "ZEN RETAIL ( Head Office ) "}, {"party_no", "PO-1"}});
    insert_range_line(8, "ST-10", "JC10", "NAVY", 10, 19, {1});
    // JC30's bill of material has no empty carton weight.
    db_exec("UPDATE bomm_sku SET carton_wt_empty = 0 WHERE track_code = 'JC30'");
    insert_pack_header(9, zen, north, {{"party", "ZEN RETAIL ( Head Office ) "}, {"party_no", "PO-1"}});
    insert_range_line(9, "ST-30", "JC30", "BLACK", 1, 2, {1}, 0.2, 0.6);

    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    auto reopen = [s](const QString& number) {
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), number);
        focus_on(box(s, "inv_no"));
        click(s->show_button);
    };
    reopen("8");
    add_range(s, "20", "21", {{1, "6"}});
    const auto line = db_first("SELECT avg_wt, net_wt, gross_wt, empty_wt FROM pack_det WHERE tran_no = 8 AND st_no = 20");
    ASSERT_TRUE(line.has_value());
    // JC10 packs 0.25 a piece in cartons of 0.8: 2 cartons of 6 pieces.
    EXPECT_EQ(line->text("avg_wt"), "0.2500");
    EXPECT_EQ(line->text("net_wt"), "3.0000");
    EXPECT_EQ(line->text("gross_wt"), "4.6000");
    EXPECT_EQ(line->text("empty_wt"), "0.8000");

    // Without the job card's carton weights a new range is refused, never stored at 0.
    reopen("9");
    dialogs.expect_message("Invalid Empty Cartons Wt Detail", "Please Fill Carton Detail in BOM", Icon::Information);
    add_range(s, "3", "3", {{1, "6"}});
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det", "tran_no = 9"), 1);
}

TEST_F(PackingLines, DeleteAsksThenRemovesTheLineAndRecountsTheCartons)
{
    packing2* s = two_ranges();
    ASSERT_NE(s, nullptr);
    Grid* g = lines_grid(s);

    // The totals row names no line: nothing is asked or deleted.
    g->select_row(5);
    press_key(g, Qt::Key_Delete);
    EXPECT_EQ(count_rows("pack_det"), 2);

    g->select_row(1);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det"), 2);

    g->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(g, Qt::Key_Delete);
    dialogs.verify();
    ASSERT_EQ(count_rows("pack_det"), 1);
    EXPECT_EQ(first_text("SELECT carton_no FROM pack_det"), "4-5");
    EXPECT_EQ(first_text("SELECT tot_no FROM pack_det"), "2");
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master"), "2");
    EXPECT_EQ(box(s, "no_cartons")->text(), "2");
    EXPECT_EQ(g->text(1, 0), "4-5");
    EXPECT_EQ(grid_row(g, 4, 3, 14), (QStringList{"Total", "0", "0", "8", "0", "0", "0", "0", "0", "", "2", "8"}));
    EXPECT_EQ(QApplication::focusWidget(), g);
}

// A line and the list's carton counts go together: a Delete whose count is
// refused after the line's DELETE keeps the line, and the counts still add up.
TEST_F(PackingLines, ADeleteRefusedAtTheListsCartonCountKeepsTheLine)
{
    packing2* s = two_ranges();
    ASSERT_NE(s, nullptr);
    lines_grid(s)->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    dialogs.expect_message("Database Error", "Count refused", Icon::Error);
    {
        RefusedStatement refused("UPDATE pack_master SET no_cartons", "Count refused");
        press_key(lines_grid(s), Qt::Key_Delete);
        ASSERT_TRUE(refused.refused()) << "the list's carton count was rewritten";
    }
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det"), 2) << "the line is deleted while the list still counts its cartons";
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(tot_no) FROM pack_det"), "5,5");
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master"), "5");
}

// PO-9 orders 900 L of JC10 in NAVY and sends them to the North DC, in two
// despatch rows. Whatever path a range takes (a new list, the same list, a
// reopened list, a second list to the same party), the order's 900 L are
// packed and not one piece more.
TEST_F(PackingLines, EveryPiecePackedIsHeldByItsOrderOnEveryPath)
{
    insert_despatch("JC10", north, "PO-9", {0, 0, 0, 850});
    insert_despatch("JC10", north, "PO-9", {0, 0, 0, 50});
    order_as_despatched();
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    enter_order(s, "PO-9");
    const auto packed_l = [] {
        return first_text("SELECT COALESCE(SUM(l * total_cartoon), 0) FROM pack_det WHERE track_code = 'JC10'");
    };
    const auto refused = [&](const QString& first, const QString& last, const QString& pieces, int left, int packs) {
        const int headers = count_rows("pack_master");
        const QString master = first_text("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', tran_no, no_cartons, ship_id, "
                                          "party_no) ORDER BY tran_no), '') FROM pack_master");
        dialogs.expect_message("Balance Limit Crossed",
                               QString("Size L of Job Card JC10 Color NAVY in Order PO-9: 900 ordered, %1 packed, "
                                       "%2 left. %3 cannot be packed. Nothing is saved.")
                                   .arg(900 - left)
                                   .arg(left)
                                   .arg(packs),
                               Icon::Information);
        add_range(s, first, last, {{3, pieces}});
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_master"), headers) << "no header of the refused line is stored";
        EXPECT_EQ(first_text("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', tran_no, no_cartons, ship_id, party_no) "
                             "ORDER BY tran_no), '') FROM pack_master"),
                  master);
    };

    // A new list: 150 cartons of 7 L would be 1050 of 900.
    {
        SCOPED_TRACE("new list, 1050 of 900");
        refused("1", "150", "7", 900, 1050);
        EXPECT_EQ(count_rows("pack_det"), 0);
    }
    // 600 and then 300 more: the order's 900 are taken.
    add_range(s, "1", "100", {{3, "6"}});
    add_range(s, "101", "150", {{3, "6"}});
    ASSERT_EQ(packed_l(), "900");
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = 1"), "150");
    {
        SCOPED_TRACE("the same list, the 901st");
        refused("151", "151", "1", 0, 1);
    }
    {
        SCOPED_TRACE("the list reopened, the 901st");
        click(s->save_button);
        ASSERT_EQ(box(s, "tno")->text(), "2");
        reopen(s, "1");
        ASSERT_EQ(lines_grid(s)->text(2, 0), "101-150");
        refused("151", "151", "1", 0, 1);
    }
    {
        SCOPED_TRACE("a second list to the same party, the 901st");
        click(s->save_button);
        ASSERT_EQ(box(s, "tno")->text(), "2");
        enter_order(s, "PO-9");
        refused("1", "1", "1", 0, 1);
        EXPECT_EQ(count_rows("pack_master", "tran_no = 2"), 0);
    }
    EXPECT_EQ(packed_l(), "900");
    EXPECT_EQ(count_rows("pack_det"), 2);

    // Another size of the same order has nothing left either: none was sent.
    dialogs.expect_message("Balance Limit Crossed",
                           "Size M of Job Card JC10 Color NAVY in Order PO-9: 0 ordered, 0 packed, 0 left. "
                           "2 cannot be packed. Nothing is saved.",
                           Icon::Information);
    add_range(s, "1", "1", {{2, "2"}});
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_det"), 2);
}

// Cartons 1-2, Add; cartons 3-4, Add; the screen closed without Save: the list
// stored carries its four cartons, and so does the invoice made from it.
TEST_F(PackingLines, AListLeftAfterAddWithoutSaveCarriesItsCartonsIntoTheInvoice)
{
    packing2* s = open_with_header();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "41");
    add_range(s, "1", "2", {{2, "6"}});
    add_range(s, "3", "4", {{2, "6"}});
    click(s->exit_button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(find_screen("packing2"), nullptr) << "Exit closes the screen without saving";
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = 1"), "4");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(tot_no ORDER BY id) FROM pack_det"), "4,4");

    // The invoice imported from the list (priced from PO-1's line), and what its print stages.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    set_report_output_folder(out.path());
    g_report_dir = "D:\\rep";
    write_drive_file("D:\\rep\\inv.rpt", read_bytes(source_dir() + "/reports/inv.rpt"));
    g_company_code = "KK";
    run_menu("mnuinv");
    invoice* inv = screen_as<invoice>("invoice");
    ASSERT_NE(inv, nullptr);
    dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "41");
    dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
    click(inv->import_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT no_cartons FROM inv_master WHERE tran_no = 41"), "4");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(size, ' ', CAST(tot_pc AS SIGNED))) FROM inv_det"), "M 24");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run_menu("mnuinv");
    inv = screen_as<invoice>("invoice");
    ASSERT_NE(inv, nullptr);
    focus_on(box(inv, "tno"));
    retype(box(inv, "tno"), "41");
    press_key(box(inv, "tno"), Qt::Key_Return);
    click(inv->print_button);
    set_report_output_folder({});
    EXPECT_EQ(first_text("SELECT DISTINCT no_cartons FROM " + ensure_private_staging("bill")), "4")
        << "the invoice prints the cartons the list holds";
}

namespace {
struct PackingRaceWorker : PackingLines {
    void SetUp() override { ErpTest::SetUp(); }
};
} // namespace

// Each round every workstation adds the first carton range of a new list at
// the same moment as the others, a second range, then saves. The invoice
// number and the carton numbers carry the workstation and the round.
TEST_F(PackingRaceWorker, PacksListsInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const int tag = race_tag(round);
        enter_header(s);
        focus_on(box(s, "inv_no"));
        retype(box(s, "inv_no"), QString::number(tag));
        click(s->show_button);
        race_barrier_before_save();
        add_range(s, QString::number(tag * 10 + 1), QString::number(tag * 10 + 1), {{2, "1"}});
        add_range(s, QString::number(tag * 10 + 2), QString::number(tag * 10 + 2), {{2, "1"}});
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(PackingLines, RacingWorkstationsKeepTheirListsApart)
{
    run_race("PackingRaceWorker.PacksListsInRounds", 3, 8);
    expect_documents_apart("pack_master", "pack_det", "h.inv_no", "FLOOR(d.st_no / 10)", 3 * 8, 2);
    EXPECT_EQ(count_rows("pack_det", "tot_no <> 2"), 0) << "each list's carton count on its lines";
}

namespace {
struct PackingOrderRaceWorker : PackingLines {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation opens a list of its own (stored, still empty)
// and packs, at the same moment as the others, the 6 L its order PO-R<round>
// sends the North DC, which is all that order holds.
TEST_F(PackingOrderRaceWorker, PacksTheLastPiecesOfAnOrderInRounds)
{
    RaceDialogs answers({{"Balance Limit Crossed", Answer::Ok}});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const int tag = race_tag(round);
        reopen(s, QString::number(tag));
        ASSERT_EQ(box(s, "tno")->text(), QString::number(tag));
        enter_order(s, QString("PO-R%1").arg(round));
        race_barrier_before_save(ORDER_LINE_READ);
        add_range(s, QString::number(tag), QString::number(tag), {{3, "6"}});
        race_barrier();
    }
}

TEST_F(PackingLines, RacingWorkstationsPackAnOrderOnlyOnce)
{
    const int workers = 3, rounds = 6;
    for (int round = 0; round < rounds; ++round) {
        insert_despatch("JC10", north, QString("PO-R%1").arg(round), {0, 0, 0, 6});
        for (int worker = 0; worker < workers; ++worker)
            insert_pack_header(100 * (worker + 1) + round + 1, north, north,
                               {{"party", "ZEN RETAIL ( North DC ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "}});
    }
    order_as_despatched();
    const QStringList outputs = run_race("PackingOrderRaceWorker.PacksTheLastPiecesOfAnOrderInRounds", workers, rounds);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(first_text("SELECT CONCAT(COUNT(*), ' lines, ', COALESCE(SUM(d.l * d.total_cartoon), 0), ' L') "
                             "FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no WHERE h.party_no = ?",
                             {QString("PO-R%1").arg(round)}),
                  "1 lines, 6 L")
            << "one workstation packs the order, the others are refused";
    }
    EXPECT_EQ(race_dialog_count(outputs, "Balance Limit Crossed"), (workers - 1) * rounds);
}

// While one workstation's "Number Changed" stays open, another saves a list
// of its own: it neither waits for the message nor is told it is busy.
TEST_F(PackingLines, AnOpenNumberChangedMessageHoldsNoOtherWorkstation)
{
    packing2* s = open_with_header();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(box(s, "tno")->text(), "1");
    ASSERT_TRUE(run_on_other_workstation({"INSERT INTO pack_master (tran_no, inv_no) VALUES (1, 'OTHER')"}));

    {
        NumberChangedHeldOpen hold("PackingRaceWorker.PacksListsInRounds");
        add_range(s, "1", "3", {{2, "10"}});
        EXPECT_EQ(hold.shown(), "Document No. 1 was saved by another user. This document is saved as No. 2.");
    }
    EXPECT_EQ(box(s, "tno")->text(), "2");
    EXPECT_EQ(db_value("SELECT GROUP_CONCAT(CONCAT(h.tran_no, ':', h.inv_no, ':', "
                       "(SELECT COUNT(*) FROM pack_det d WHERE d.tran_no = h.tran_no)) ORDER BY h.tran_no) "
                       "FROM pack_master h")
                  .toString(),
              "1:OTHER:0,2:" + box(s, "inv_no")->text() + ":1,3:101:2")
        << "the other workstation's list saved while the message was open, each list with its own lines";
}

// The sizes are whole pieces in their columns: a fraction is refused naming
// its size, before anything is stored, and the weights are worked out from
// the pieces stored.
TEST_F(PackingLines, APieceCountIsWholeOrRefusedNamingItsSize)
{
    packing2* s = open_with_header();
    ASSERT_NE(s, nullptr);
    dialogs.expect_message("Invalid Size XS", "Size XS must be a whole number", Icon::Information);
    add_range(s, "1", "3", {{0, "2.5"}, {2, "10"}});
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_master"), 0);
    EXPECT_EQ(count_rows("pack_det"), 0);
    EXPECT_EQ(QApplication::focusWidget(), size_box(s, 0));

    retype(size_box(s, 0), "2");
    EXPECT_EQ(box(s, "txt_net")->text(), "9");  // 3 cartons of 12 pieces at 0.25
    click(button(s, "okk"));
    ASSERT_EQ(count_rows("pack_det"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(xs, '/', m, '/', tot_pc, '/', net_wt) FROM pack_det"), "2/10/12/9.0000");
}
