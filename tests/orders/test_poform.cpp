// The buyer purchase order screen: opening, the header and line checks, lines
// with their grid and totals row, reopening and deleting, the style and colour
// choice, the calendar, and two workstations numbering new orders.

#include "order_fixture.h"
#include "orders/poform.h"
#include "support/race.h"

#include "core/kit/guarded.h"
#include "core/kit/numbers.h"
#include "support/row_texts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QSqlQuery>
#include <QTest>

using namespace order_test;

namespace {

const QStringList GRID_CAPTIONS = {"Sno", "ID",   "Style", "color", "XS",   "S",  "M",   "L",
                                   "XL",  "XXL",  "XXXL",  "Fs",    "Tot Pc", "Rate", "Amt", "Job No"};

struct PoformTest : PoformScreen {};

// The share of a grid cell's pixels, as the screen paints it, that are red.
double red_share(Grid* g, int row, int col)
{
    const QRect cell = g->visualRect(g->model()->index(row, col)).adjusted(1, 1, -1, -1);
    const QImage shot = g->viewport()->grab(cell).toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    return shot.isNull() ? 0.0 : double(red) / (shot.width() * shot.height());
}

} // namespace

// The order opens blank: no buyer, style or colour is chosen for the user;
// the buyer's styles are listed the moment the user picks the buyer.
TEST_F(PoformTest, OpensOnANewOrderWithNothingChosen)
{
    insert_order(7, "Zeta Retail", zeta);
    poform* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Buyer Purchase Order");
    EXPECT_EQ(s->title->text(), "Buyer Purchase Order");
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "8");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    EXPECT_EQ(entries(control<ItemCombo>(s, "Combo1")), (QStringList{"Alpha Stores", "Zeta Retail"}));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_id(), 0);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), QStringList()) << "no buyer, no style";
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), QStringList());
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_color")), (QStringList{"Blue", "Navy", "Red"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentIndex(), -1);

    choose(control<ItemCombo>(s, "Combo1"), "Alpha Stores");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_id(), alpha);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ST-05", "ST-10", "ST-20"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{" jc-a05 ", "JC-A10", "JC-A20"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentIndex(), -1) << "no style is chosen";
    EXPECT_EQ(s->job_card_label->text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentIndex(), -1);
    choose(control<ItemCombo>(s, "Combo1"), "Zeta Retail");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ZT-1"})) << "the styles follow the buyer at once";
    focus_on(control<QLineEdit>(s, "tno"));
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(size_box(s, k)->text(), "") << k;
        EXPECT_EQ(size_box(s, k)->isVisibleTo(s), k < 8) << k;
    }
    EXPECT_FALSE(control<QLineEdit>(s, "tqty")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(s, "txt_amt")->isEnabled());
    for (DateBox* box : {control<DateBox>(s, "tdate"), control<DateBox>(s, "bdate"), control<DateBox>(s, "party_comp"), control<DateBox>(s, "party_exp")})
        EXPECT_FALSE(box->calendar_open()) << box->objectName().toStdString();
    EXPECT_EQ(s->focusWidget(), control<QLineEdit>(s, "tno"));
    EXPECT_EQ(s->add_button->text(), "&Add");
    EXPECT_EQ(s->save_button->text(), "&Save");
    EXPECT_EQ(s->exit_button->text(), "E&xit");
    EXPECT_EQ(s->new_style_button->text(), "*&New");
    EXPECT_EQ(s->new_colour_button->text(), "*Ne&w");
}

TEST_F(PoformTest, NoMainBuyerStopsTheOpening)
{
    db_exec("DELETE FROM buyer WHERE type = 0");
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    poform* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.verify();
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->count(), 0);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->count(), 0);
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "") << "no number is proposed";
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "");
}

TEST_F(PoformTest, TwoLinesEnteredThroughTheScreen)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    type_header(s);

    choose(control<ItemCombo>(s, "cmb_style"), "ST-10");
    EXPECT_EQ(s->job_card_label->text(), "JC-A10");
    EXPECT_EQ(s->description_label->text(), "Polo tee");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentText(), "JC-A10");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "Red") << "the style's colour, compared trimmed and upper-cased";
    retype(size_box(s, 0), "10");
    retype(size_box(s, 2), "5");
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "15");
    retype(control<QLineEdit>(s, "txt_avg"), "12.5");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "187.5");
    click(s->add_button);

    // The job card with blanks and small letters is stored trimmed and upper-cased.
    type_line(s, "ST-05", "Blue", {"", "3", "", "4", "", "", "", "1"}, "7.25");
    EXPECT_EQ(s->job_card_label->text(), " jc-a05 ");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "58");
    click(s->add_button);

    ASSERT_EQ(count_rows("po_master"), 1);
    const auto h = db_first("SELECT * FROM po_master");
    EXPECT_EQ(h->text("tran_no"), "1");
    EXPECT_EQ(h->text("tran_date"), "02/04/2026");
    EXPECT_EQ(h->text("party_no"), "PO-778");
    EXPECT_EQ(h->text("party_date"), "05/04/2026");
    EXPECT_EQ(h->text("party_exp"), "30/06/2026");
    EXPECT_EQ(h->text("party_comp"), "15/06/2026");
    EXPECT_EQ(h->text("party"), "Alpha Stores");
    EXPECT_EQ(h->integer("party_id"), alpha);

    const Rows lines = db_select("SELECT * FROM po_det ORDER BY id");
    ASSERT_EQ(lines.size(), 2u);
    const QStringList columns = {"sku", "tran_no", "color", "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs",
                                 "xxxs", "rate", "tot_pc", "amt", "track_code", "po_date", "party_no", "xxs"};
    auto stored = [&](const Row& r) { return row_texts(r, columns); };
    // Each line carries its header's PO date and PO number from its save on.
    EXPECT_EQ(stored(lines[0]), (QStringList{"ST-10", "1", "Red", "10.0000", "0.0000", "5.0000", "0.0000", "0.0000",
                                             "0.0000", "0.0000", "0.0000", "0.0000", "12.5000", "15.0000",
                                             "187.5000", "JC-A10", "05/04/2026", "PO-778", "0.0000"}));
    EXPECT_EQ(stored(lines[1]), (QStringList{"ST-05", "1", "Blue", "0.0000", "3.0000", "0.0000", "4.0000", "0.0000",
                                             "0.0000", "0.0000", "1.0000", "0.0000", "7.2500", "8.0000", "58.0000",
                                             "JC-A05", "05/04/2026", "PO-778", "0.0000"}));

    // The grid: two lines, two empty rows, the totals row and one empty row.
    Grid* g = s->lines_grid;
    ASSERT_EQ(g->rowCount(), 7);
    EXPECT_EQ(grid_row(g, 0, 0, 15), GRID_CAPTIONS);
    EXPECT_EQ(grid_row(g, 1, 0, 15), (QStringList{"1", lines[0].text("id"), "ST-10", "Red", "10", "0", "5", "0", "0",
                                                  "0", "0", "0", "15", "12.50", "187.50", "JC-A10"}));
    EXPECT_EQ(grid_row(g, 2, 0, 15), (QStringList{"2", lines[1].text("id"), "ST-05", "Blue", "0", "3", "0", "4", "0",
                                                  "0", "0", "1", "8", "7.25", "58.00", "JC-A05"}));
    EXPECT_EQ(grid_row(g, 3, 0, 15), QStringList(16, ""));
    EXPECT_EQ(grid_row(g, 4, 0, 15), QStringList(16, ""));
    EXPECT_EQ(grid_row(g, 5, 0, 15), (QStringList{"", "", "", "Total", "10", "3", "5", "4", "0", "0", "0", "1", "23",
                                                  "", "245.50", ""}));
    EXPECT_EQ(g->back_color(5, 3), QColor(Qt::red));
    EXPECT_EQ(g->fore_color(5, 3), QColor(Qt::white));
    EXPECT_EQ(g->currentRow(), 5) << "the Total cell is left current";
    EXPECT_TRUE(g->selectionModel()->isRowSelected(5, {})) << "its row shows the highlight";
    EXPECT_GT(red_share(g, 5, 3), 0.6) << "the red Total cell is hidden by the row's highlight";
    EXPECT_LT(red_share(g, 5, 4), 0.1) << "the other cells of the row show the highlight";
    EXPECT_GT(g->width_twips(1), 0) << "the line id is shown";

    // The line boxes are emptied; header, buyer, style and colour stay for the next line.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(size_box(s, k)->text(), "") << k;
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_avg")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "0");
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "PO-778");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "ST-05");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "Blue");
}

// Two workstations: the buyer chosen here is removed or renamed at another
// workstation before Add stores the order. Add reads the buyer again as it
// stores its name and id: a removed one is refused naming the box and the
// buyer, nothing stored; a renamed one is stored as the master holds it now.
TEST_F(PoformTest, AddReadsTheChosenBuyerAgainAsItStoresTheOrder)
{
    struct Case {
        const char* what;
        QString at_b;    // on the buyer's id
        QString stored;  // party|party_id of the order; empty: refused, nothing stored
    };
    const Case cases[] = {
        {"removed", "DELETE FROM buyer WHERE id = %1", ""},
        {"renamed", "UPDATE buyer SET name = 'Alpha World' WHERE id = %1", "Alpha World|" + QString::number(alpha)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_all_screens();
        poform* s = open();
        ASSERT_NE(s, nullptr);
        type_header(s);
        type_line(s, "ST-10", "Red", {"10"}, "12.5");
        ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(alpha)}));
        if (c.stored.isEmpty())
            dialogs.expect_message("Invalid Buyer", "Buyer Alpha Stores is no longer in the master: choose again",
                                   Icon::Information);
        click(s->add_button);
        dialogs.verify();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count_rows("po_master"), 0);
            EXPECT_EQ(count_rows("po_det"), 0);
            EXPECT_EQ(focus_name(), "Combo1");
            EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_id(), 0);
        } else {
            EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(party, '|', party_id)) FROM po_master"), c.stored);
            EXPECT_EQ(count_rows("po_det"), 1);
        }
        // The next case starts from the fixture's buyers and no order.
        close_all_screens();
        db_exec("DELETE FROM po_master");
        db_exec("DELETE FROM po_det");
        db_exec("DELETE FROM buyer WHERE id = ?", {alpha});
        db_exec("INSERT INTO buyer (id, name) VALUES (?, 'Alpha Stores')", {alpha});
    }
}

// Two workstations: the style row chosen here (ST-10, job card JC-A10) is
// removed or renamed at another workstation, before Add stores the line or
// before the screen opens. Add reads the style and its job card again as it
// stores them: a removed one is refused naming the box and the job card,
// nothing stored, and leaves both lists; a renamed one is stored as the
// master holds it now, the job card trimmed and upper-cased. A screen opened
// after the change offers the style as the master holds it.
TEST_F(PoformTest, AddReadsTheChosenStyleAndJobCardAgainAsItStoresTheLine)
{
    const int st10 = first_text("SELECT id FROM sku WHERE name = 'ST-10'").toInt();
    struct Case {
        const char* what;
        QString at_b;            // on the style's id
        bool before_opening;     // else after the line was typed
        QStringList offered;     // the buyer's styles as the screen lists them at Add
        QString chosen;          // the style chosen; empty: none can be
        QString stored;          // sku|track_code of the line; empty: nothing stored
    };
    const QString remove = "DELETE FROM sku WHERE id = %1";
    const QString rename = "UPDATE sku SET name = 'ST-11', track_code = ' jc-b10 ' WHERE id = %1";
    const Case cases[] = {
        {"removed after choosing", remove, false, {"ST-05", "ST-10", "ST-20"}, "ST-10", ""},
        {"renamed after choosing", rename, false, {"ST-05", "ST-10", "ST-20"}, "ST-10", "ST-11|JC-B10"},
        {"removed before opening", remove, true, {"ST-05", "ST-20"}, "", ""},
        {"renamed before opening", rename, true, {"ST-05", "ST-11", "ST-20"}, "ST-11", "ST-11|JC-B10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_all_screens();
        if (c.before_opening)
            ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(st10)}));
        poform* s = open();
        ASSERT_NE(s, nullptr);
        type_header(s);
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), c.offered);
        if (!c.chosen.isEmpty()) {
            type_line(s, c.chosen, "Red", {"10"}, "12.5");
            if (!c.before_opening)
                ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(st10)}));
            if (c.stored.isEmpty())
                dialogs.expect_message("Invalid Job Card No",
                                       "Job Card No JC-A10 is no longer in the master: choose again",
                                       Icon::Information);
            click(s->add_button);
            dialogs.verify();
        }
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count_rows("po_master"), 0);
            EXPECT_EQ(count_rows("po_det"), 0);
        } else {
            EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(sku, '|', track_code)) FROM po_det"), c.stored);
        }
        if (!c.before_opening && c.stored.isEmpty()) {
            EXPECT_EQ(focus_name(), "cmb_job");
            EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->current_id(), 0);
            // The removed row leaves both lists, which stay entry for entry one style row.
            EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ST-05", "ST-20"}));
            EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")), (QStringList{" jc-a05 ", "JC-A20"}));
        }
        // The next case starts from the fixture's styles and no order.
        close_all_screens();
        db_exec("DELETE FROM po_master");
        db_exec("DELETE FROM po_det");
        db_exec("DELETE FROM sku WHERE id = ?", {st10});
        db_exec("INSERT INTO sku (id, name, track_code, buyer, detail, color) "
                "VALUES (?, 'ST-10', 'JC-A10', 'Alpha Stores', 'Polo tee', 'red')",
                {st10});
    }
}

TEST_F(PoformTest, LineTotalsFollowTheTyping)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    retype(size_box(s, 0), "10");
    retype(size_box(s, 2), "5");
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "15");
    retype(control<QLineEdit>(s, "txt_avg"), "2");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "30");
    retype(size_box(s, 2), "6");
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "16");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "32");
    retype(size_box(s, 7), "0.5");
    retype(size_box(s, 1), "x");
    EXPECT_EQ(control<QLineEdit>(s, "tqty")->text(), "16.5");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "33");
    retype(control<QLineEdit>(s, "txt_avg"), "-1.5");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "-24.75");
}

// Each check in its turn: what it says and what is stored before the refusal.
TEST_F(PoformTest, AddChecksTheHeaderThenThePriceThenThePieces)
{
    struct Case {
        QString what;
        std::function<void(poform*)> change;
        QString title, text;  // empty: the line is added
        QString refused_box;  // the box in focus after the refusal
    };
    const auto no_buyer = [&](poform* s) {
        focus_on(control<ItemCombo>(s, "Combo1"));
        control<ItemCombo>(s, "Combo1")->setEditText("");
    };
    const std::vector<Case> cases = {
        {"order date no real day", [&](poform* s) { retype(control<DateBox>(s, "tdate"), "31/02/2026"); }, "Date not valid",
         "Invalid Date in format DD/MM/YYYY", "tdate"},
        {"PO date empty", [&](poform* s) { retype(control<DateBox>(s, "bdate"), ""); }, "Date not valid",
         "Invalid PO Date in format DD/MM/YYYY", "bdate"},
        {"expiry date in another form", [&](poform* s) { retype(control<DateBox>(s, "party_exp"), "2026-06-30"); }, "Date not valid",
         "Invalid Expiry Date in format DD/MM/YYYY", "party_exp"},
        {"blank PO number", [&](poform* s) { retype(control<QLineEdit>(s, "bno"), "   "); }, "Incomplete ORder Entries",
         "Please Enter All Value Related to Order: Buyer Ref (PO No)", "bno"},
        {"bad date before blank PO number",
         [&](poform* s) {
             retype(control<QLineEdit>(s, "bno"), "");
             retype(control<DateBox>(s, "party_exp"), "x");
         },
         "Date not valid", "Invalid Expiry Date in format DD/MM/YYYY", "party_exp"},
        {"no buyer", no_buyer, "Incomplete ORder Entries", "Please Enter All Value Related to Order: Buyer",
         "Combo1"},
        {"no style",
         [&](poform* s) {
             focus_on(control<ItemCombo>(s, "Combo1"));
             focus_on(control<QLineEdit>(s, "bno"));  // passing through the buyer list changes no choice
             control<ItemCombo>(s, "cmb_style")->setCurrentIndex(-1);
         },
         "Incomplete ORder Entries", "Please Enter All Value Related to Order: Style No", "cmb_style"},
        {"no style after another buyer",
         [&](poform* s) {
             choose(control<ItemCombo>(s, "Combo1"), "Zeta Retail");
             focus_on(control<QLineEdit>(s, "bno"));
         },
         "Incomplete ORder Entries", "Please Enter All Value Related to Order: Style No", "cmb_style"},
        {"price 0", [&](poform* s) { retype(control<QLineEdit>(s, "txt_avg"), "0"); }, "Rate is Blank", "Please Enter Rate", "txt_avg"},
        // text that is no number is never called blank: refused naming its box, nothing stored
        {"price no number", [&](poform* s) { retype(control<QLineEdit>(s, "txt_avg"), "abc"); }, "Invalid Price", "Price is not a number",
         "txt_avg"},
        {"no pieces", [&](poform* s) { for (int k = 0; k < 8; ++k) retype(size_box(s, k), ""); },
         "Invalid Qty", "Please Enter Qty", "s1_0"},
        {"price before pieces",
         [&](poform* s) {
             retype(control<QLineEdit>(s, "txt_avg"), "");
             retype(size_box(s, 0), "0");
             retype(size_box(s, 1), "0");
         },
         "Rate is Blank", "Please Enter Rate", "txt_avg"},
        {"completion date empty", [&](poform* s) { retype(control<DateBox>(s, "party_comp"), ""); }, {}, {}, {}},
        // an optional date stays blank, or is a real one
        {"completion date free text", [&](poform* s) { retype(control<DateBox>(s, "party_comp"), "end of June"); }, "Date not valid",
         "Invalid Completion Date in format DD/MM/YYYY", "party_comp"},
        {"completion date no real day", [&](poform* s) { retype(control<DateBox>(s, "party_comp"), "31/02/2026"); }, "Date not valid",
         "Invalid Completion Date in format DD/MM/YYYY", "party_comp"},
        {"price typed with digit grouping", [&](poform* s) { retype(control<QLineEdit>(s, "txt_avg"), "1,250.5"); }, {}, {}, {}},
        {"negative price", [&](poform* s) { retype(control<QLineEdit>(s, "txt_avg"), "-3"); }, "Invalid Price", "Price cannot be negative",
         "txt_avg"},
        {"negative pieces in a size", [&](poform* s) { retype(size_box(s, 1), "-2"); }, "Invalid Size S",
         "Size S cannot be negative", "s1_1"},
        {"price with an exponent", [&](poform* s) { retype(control<QLineEdit>(s, "txt_avg"), "1e5"); }, "Invalid Price",
         "Price is not a number", "txt_avg"},
        {"one size no number among good ones", [&](poform* s) { retype(size_box(s, 2), "1.000,5"); },
         "Invalid Size M", "Size M is not a number", "s1_2"},
        {"a size with Indian digit grouping", [&](poform* s) { retype(size_box(s, 2), "1,00,000"); }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        close_screen("poform");
        db_exec("DELETE FROM po_det");
        db_exec("DELETE FROM po_master");
        poform* s = open();
        ASSERT_NE(s, nullptr);
        type_header(s);
        type_line(s, "ST-10", "Navy", {"4", "6"}, "9");
        c.change(s);
        if (!c.text.isEmpty())
            dialogs.expect_message(c.title, c.text, Icon::Information);
        click(s->add_button);
        dialogs.verify();
        // An order is stored with its first line, or not at all.
        EXPECT_EQ(count_rows("po_master"), c.text.isEmpty() ? 1 : 0);
        EXPECT_EQ(count_rows("po_det"), c.text.isEmpty() ? 1 : 0);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(focus_name(), c.refused_box) << "the refusal names its box";
            EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), c.what == "blank PO number" ? "   " : c.what.contains("PO number") ? "" : "PO-778")
                << "the boxes keep their input";
        } else {
            EXPECT_EQ(first_text("SELECT party_comp FROM po_master"), control<DateBox>(s, "party_comp")->text());
        }
    }
    db_exec("DELETE FROM po_det");
    close_screen("poform");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    type_line(s, "ST-10", "Navy", {"4", "6"}, "1,250.5");
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT CONCAT(rate, '|', tot_pc, '|', amt) FROM po_det"), "1250.5000|10.0000|12505.0000");
}

// The line's job card comes from the style entry chosen, never from the label
// of an earlier choice. A style or job card typed whole, in any letter case
// and without the blanks it is stored with, is that entry; typed letters that
// are no whole entry are refused.
TEST_F(PoformTest, LineTakesTheJobCardOfTheChosenStyleEntry)
{
    const auto typed = [](const char* list, const char* text) {
        return [=](poform* s) {
            auto* box = control<ItemCombo>(s, list);
            type_text(box, text);
            press_key(box, Qt::Key_Return);
        };
    };
    struct Case {
        QString what;
        std::function<void(poform*)> pick;
        QString sku, job;  // empty: refused with the title and text below
        QString title = "Incomplete ORder Entries", text = "Please Enter All Value Related to Order: Style No";
    };
    const std::vector<Case> cases = {
        {"nothing chosen", [](poform*) {}, {}, {}},
        {"a style typed whole", typed("cmb_style", "ST-20"), "ST-20", "JC-A20"},
        {"a style typed in small letters", typed("cmb_style", "st-10"), "ST-10", "JC-A10"},
        {"a job card typed without its blanks", typed("cmb_job", "jc-a05"), "ST-05", "JC-A05"},
        {"typed letters of a style", typed("cmb_style", "ST-2"), {}, {}, "Invalid Style No", "Style No is not in the list"},
        {"typed letters of no entry", typed("cmb_style", "QQ"), {}, {}, "Invalid Style No", "Style No is not in the list"},
        {"typed letters of no job card", typed("cmb_job", "JC-Q"), {}, {}, "Invalid Job Card No",
         "Job Card No is not in the list"},
        {"picked from the list", [](poform* s) { choose(control<ItemCombo>(s, "cmb_style"), "ST-05"); }, "ST-05", "JC-A05"},
        {"picked through the job card list", [](poform* s) { choose(control<ItemCombo>(s, "cmb_job"), "JC-A20"); }, "ST-20", "JC-A20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        close_screen("poform");
        db_exec("DELETE FROM po_det");
        db_exec("DELETE FROM po_master");
        poform* s = open();
        ASSERT_NE(s, nullptr);
        type_header(s);
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
        EXPECT_EQ(s->job_card_label->text(), "");

        focus_on(control<ItemCombo>(s, "cmb_style"));
        c.pick(s);
        if (!c.sku.isEmpty())
            EXPECT_EQ(s->job_card_label->text().trimmed().toUpper(), c.job);
        retype(size_box(s, 0), "3");
        retype(control<QLineEdit>(s, "txt_avg"), "4");
        if (c.sku.isEmpty())
            dialogs.expect_message(c.title, c.text, Icon::Information);
        click(s->add_button);
        dialogs.verify();
        if (c.sku.isEmpty()) {
            EXPECT_EQ(count_rows("po_det"), 0);
            continue;
        }
        ASSERT_EQ(count_rows("po_det"), 1);
        EXPECT_EQ(first_text("SELECT sku FROM po_det"), c.sku);
        EXPECT_EQ(first_text("SELECT track_code FROM po_det"), c.job);
    }
}

// Coming back from another window (the style and colour masters the "*New"
// buttons open) lists what they saved and changes no choice: an unchosen
// style list is read again, a chosen style and colour stay.
TEST_F(PoformTest, ComingBackKeepsTheChoicesAndListsWhatTheMastersSaved)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    Screen* other = show_screen("skumaster");
    ASSERT_NE(other, nullptr);
    insert_style("ST-07", "JC-A07", "Alpha Stores", "Vest");
    switch_to(other);
    switch_to(s);
    EXPECT_TRUE(entries(control<ItemCombo>(s, "cmb_style")).contains("ST-07"));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentIndex(), -1);

    choose(control<ItemCombo>(s, "cmb_style"), "ST-10");
    choose(control<ItemCombo>(s, "cmb_color"), "Navy");
    insert_color("Olive");
    insert_style("ST-08", "JC-A08", "Alpha Stores");
    switch_to(other);
    switch_to(s);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Alpha Stores");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "ST-10");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->currentText(), "JC-A10");
    EXPECT_EQ(s->job_card_label->text(), "JC-A10");
    EXPECT_EQ(s->description_label->text(), "Polo tee");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "Navy");
    EXPECT_TRUE(entries(control<ItemCombo>(s, "cmb_color")).contains("Olive"));
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "PO-778");
    retype(size_box(s, 0), "3");
    retype(control<QLineEdit>(s, "txt_avg"), "4");
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '/', track_code, '/', color) FROM po_det"), "ST-10/JC-A10/Navy");
}

// The buyer list and the buyer's style lists hold their first entries and, as
// the user types, the matches of what is typed: a buyer and a style far down
// are found, chosen and stored, and an order of such a buyer reopens on it.
TEST_F(PoformTest, ListsHoldTheFirstEntriesThenTheMatchesOfWhatIsTyped)
{
    for (int i = 1; i <= 30; ++i) {
        const QString n = QString("%1").arg(i, 2, 10, QChar('0'));
        insert_buyer("Buyer " + n);
        insert_style("AS-" + n, "JC-B" + n, "Alpha Stores");
    }
    insert_style("ZT-2", "JC-Z2", "Zeta Retail");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->count(), 20);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
    choose(control<ItemCombo>(s, "Combo1"), "Alpha Stores");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")).mid(0, 2), (QStringList{"AS-01", "AS-02"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->count(), 20);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_job")->count(), 20);
    EXPECT_FALSE(entries(control<ItemCombo>(s, "cmb_style")).contains("ST-20"));

    focus_on(control<ItemCombo>(s, "cmb_style"));
    type_text(control<ItemCombo>(s, "cmb_style"), "st-2");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ST-20"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "st-2") << "the text typed stays";
    focus_on(control<ItemCombo>(s, "cmb_job"));
    type_text(control<ItemCombo>(s, "cmb_job"), "JC-B2");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_job")).mid(0, 2), (QStringList{"JC-B20", "JC-B21"}));

    // A buyer typed whole and left is chosen, and its styles listed.
    focus_on(control<ItemCombo>(s, "Combo1"));
    type_text(control<ItemCombo>(s, "Combo1"), "zeta");
    EXPECT_EQ(entries(control<ItemCombo>(s, "Combo1")), (QStringList{"Zeta Retail"}));
    type_text(control<ItemCombo>(s, "Combo1"), " retail");
    focus_on(control<QLineEdit>(s, "bno"));
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Zeta Retail");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ZT-1", "ZT-2"}));
    type_header(s, "ZPO-1", {});
    focus_on(control<ItemCombo>(s, "cmb_style"));
    type_text(control<ItemCombo>(s, "cmb_style"), "zt-2");
    press_key(control<ItemCombo>(s, "cmb_style"), Qt::Key_Return);
    EXPECT_EQ(s->job_card_label->text(), "JC-Z2");
    choose(control<ItemCombo>(s, "cmb_color"), "Blue");
    retype(size_box(s, 0), "2");
    retype(control<QLineEdit>(s, "txt_avg"), "3");
    click(s->add_button);
    ASSERT_EQ(count_rows("po_det"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '/', track_code) FROM po_det"), "ZT-2/JC-Z2");
    EXPECT_EQ(first_text("SELECT CONCAT(party, '/', party_id) FROM po_master"), "Zeta Retail/" + QString::number(zeta));

    // The order reopened shows its buyer, though the first buyers listed lack it.
    click(s->save_button);
    ASSERT_FALSE(entries(control<ItemCombo>(s, "Combo1")).contains("Zeta Retail"));
    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "1");
    press_key(control<QLineEdit>(s, "tno"), Qt::Key_Tab);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Zeta Retail");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->current_id(), zeta);
}

TEST_F(PoformTest, ReopensAnOrderByItsNumberAndAddsToIt)
{
    insert_order(5, "Zeta Retail", zeta, "ZPO-9", "10/03/2026");
    const int line = insert_order_line(5, "ZT-1", "JC-Z1", {10}, 12.5, "Blue");
    db_exec("UPDATE po_det SET amt = 999 WHERE id = ?", {line});  // the grid recomputes the amount
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "6");

    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "5");
    press_key(control<QLineEdit>(s, "tno"), Qt::Key_Return);
    EXPECT_EQ(focus_name(), "tdate");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), "10/03/2026");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Zeta Retail");
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "ZPO-9");
    EXPECT_EQ(control<DateBox>(s, "bdate")->text(), "10/03/2026");
    EXPECT_EQ(control<DateBox>(s, "party_exp")->text(), "30/06/2026");
    EXPECT_EQ(control<DateBox>(s, "party_comp")->text(), "15/06/2026");
    ASSERT_EQ(s->lines_grid->rowCount(), 6);
    EXPECT_EQ(grid_row(s->lines_grid, 1, 1, 3), (QStringList{QString::number(line), "ZT-1", "Blue"}));
    EXPECT_EQ(s->lines_grid->text(1, 14), "125.00");
    EXPECT_EQ(s->lines_grid->text(4, 14), "125.00");

    // The style lists follow the order's buyer at once; no style is chosen.
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ZT-1"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentIndex(), -1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentIndex(), -1);

    retype(control<QLineEdit>(s, "bno"), "ZPO-10");
    type_line(s, "ZT-1", "Navy", {"", "2"}, "3");
    click(s->add_button);
    EXPECT_EQ(count_rows("po_master"), 1) << "updated in place";
    EXPECT_EQ(first_text("SELECT party_no FROM po_master WHERE tran_no = 5"), "ZPO-10");
    EXPECT_EQ(count_rows("po_det", "tran_no = 5"), 2);
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "5");

    // A number without a header starts a blank order under it and lists no line.
    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "40");
    focus_on(control<DateBox>(s, "tdate"));
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), QStringList());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "");
    EXPECT_EQ(s->lines_grid->rowCount(), 1);
    EXPECT_EQ(s->lines_grid->text(0, 2), "Style");
}

TEST_F(PoformTest, DeleteAsksAndRemovesTheLineOfTheRow)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    type_line(s, "ST-10", "Red", {"1", "2"}, "5");
    click(s->add_button);
    type_line(s, "ST-20", "Navy", {"", "", "7"}, "2");
    click(s->add_button);
    const Rows lines = db_select("SELECT id FROM po_det ORDER BY id");
    ASSERT_EQ(lines.size(), 2u);

    // Right after Add the totals row is current: it holds no line, so nothing is asked or deleted.
    ASSERT_EQ(s->lines_grid->currentRow(), 5);
    focus_on(s->lines_grid);
    press_key(s->lines_grid, Qt::Key_Delete);
    s->lines_grid->select_row(3);
    press_key(s->lines_grid, Qt::Key_Delete);
    EXPECT_EQ(count_rows("po_det"), 2);
    EXPECT_EQ(s->lines_grid->rowCount(), 7);

    s->lines_grid->select_row(1);
    dialogs.answer_no("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_det"), 2);

    s->lines_grid->select_row(1);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_det", "id = ?", {lines[0].integer("id")}), 0);
    ASSERT_EQ(s->lines_grid->rowCount(), 6);
    EXPECT_EQ(s->lines_grid->text(1, 2), "ST-20");
    EXPECT_EQ(s->lines_grid->text(4, 12), "7");
    EXPECT_EQ(s->lines_grid->text(4, 14), "14.00");
    EXPECT_EQ(focus_name(), "g");

    // The last line goes with the order, after one question naming it.
    const int number = first_text("SELECT tran_no FROM po_master").toInt();
    s->lines_grid->select_row(1);
    dialogs.answer_yes("Delete Confirmation",
                       QString("Document No. %1 has no line left: delete the document?").arg(number));
    press_key(s->lines_grid, Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_det"), 0);
    EXPECT_EQ(count_rows("po_master"), 0) << "the order stays without a line";
    EXPECT_EQ(s->lines_grid->rowCount(), 1);
}

TEST_F(PoformTest, StyleChoiceSelectsTheLastMatchingColour)
{
    db_exec("DELETE FROM color");
    insert_color(" red");
    insert_color("Blue");
    insert_color("Red");
    insert_style("ST-30", "JC-A30", "Alpha Stores", "", "Purple");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(entries(control<ItemCombo>(s, "cmb_color")), (QStringList{" red", "Blue", "Red"}));

    choose(control<ItemCombo>(s, "Combo1"), "Alpha Stores");
    choose(control<ItemCombo>(s, "cmb_style"), "ST-10");  // its colour "red" matches two entries
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentIndex(), 2);
    choose(control<ItemCombo>(s, "cmb_color"), "Blue");
    choose(control<ItemCombo>(s, "cmb_style"), "ST-30");  // no such colour: the choice stays
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "Blue");
    EXPECT_EQ(s->job_card_label->text(), "JC-A30");
}

TEST_F(PoformTest, EnterChainAndUpInTheSizeBoxes)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    focus_on(control<QLineEdit>(s, "tno"));
    // Every box the save needs, the Expiry Date among them, in the order of the screen.
    const QStringList chain = {"tdate", "Combo1", "bno",  "bdate", "party_comp", "party_exp", "cmb_style",
                               "cmb_color", "s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7",
                               "txt_avg"};
    for (const QString& next : chain) {
        press_key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focus_name(), next);
    }
    press_key(control<QLineEdit>(s, "txt_avg"), Qt::Key_Return);
    EXPECT_EQ(focus_name(), "txt_avg") << "the chain ends on the price";
    EXPECT_EQ(count_rows("po_det"), 0);

    focus_on(size_box(s, 3));
    press_key(size_box(s, 3), Qt::Key_Up);
    EXPECT_EQ(focus_name(), "s1_2");
    focus_on(size_box(s, 0));
    press_key(size_box(s, 0), Qt::Key_Up);
    EXPECT_EQ(focus_name(), "s1_0");
}

TEST_F(PoformTest, CalendarOpensOnlyOnAskingAndFillsItsOwnBox)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    for (DateBox* box : {control<DateBox>(s, "tdate"), control<DateBox>(s, "bdate"), control<DateBox>(s, "party_comp"), control<DateBox>(s, "party_exp")}) {
        focus_on(box);
        EXPECT_FALSE(box->calendar_open()) << "the focus alone opens no calendar: " << box->objectName().toStdString();
    }
    focus_on(control<DateBox>(s, "party_exp"));
    press_key(control<DateBox>(s, "party_exp"), Qt::Key_F4);
    ASSERT_TRUE(control<DateBox>(s, "party_exp")->calendar_open());
    control<DateBox>(s, "party_exp")->calendar()->setSelectedDate(QDate(2026, 7, 9));
    press_key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(control<DateBox>(s, "party_exp")->text(), "09/07/2026");
    EXPECT_FALSE(control<DateBox>(s, "party_exp")->calendar_open());
    EXPECT_EQ(focus_name(), "g");

    control<DateBox>(s, "bdate")->clear();
    focus_on(control<DateBox>(s, "bdate"));
    press_key(control<DateBox>(s, "bdate"), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(control<DateBox>(s, "bdate")->calendar_open());
    focus_on(control<ItemCombo>(s, "Combo1"));
    EXPECT_FALSE(control<DateBox>(s, "bdate")->calendar_open()) << "the calendar closes when the focus leaves";
    EXPECT_EQ(control<DateBox>(s, "bdate")->text(), "");
}

TEST_F(PoformTest, SaveSettlesTheHeaderAndStartsTheNextOrder)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);

    // A refused header keeps what was typed.
    type_header(s, "");
    dialogs.expect_message("Incomplete ORder Entries", "Please Enter All Value Related to Order: Buyer Ref (PO No)",
                           Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_master"), 0);
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
    EXPECT_EQ(control<DateBox>(s, "bdate")->text(), "05/04/2026");
    EXPECT_EQ(focus_name(), "bno");

    // Buyer ref and dates typed, no line: nothing is stored, the line is named.
    retype(control<QLineEdit>(s, "bno"), "Z-1");
    for (const QString& buyer : {QString(), QString("Zeta Retail")}) {
        SCOPED_TRACE(buyer.toStdString());
        if (buyer.isEmpty()) {
            focus_on(control<ItemCombo>(s, "Combo1"));
            control<ItemCombo>(s, "Combo1")->setEditText("");
            dialogs.expect_message("Incomplete ORder Entries", "Please Enter All Value Related to Order: Buyer",
                                   Icon::Information);
        } else {
            choose(control<ItemCombo>(s, "Combo1"), buyer);
            dialogs.expect_message("Nothing to Save",
                                   "Choose the Style No and add a line: Document No. 1 holds no line to save",
                                   Icon::Information);
        }
        press_by_key(s->save_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("po_master"), 0);
        EXPECT_EQ(count_rows("po_det"), 0);
        EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "1");
        EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "Z-1");
        EXPECT_EQ(focus_name(), buyer.isEmpty() ? "Combo1" : "cmb_style");
    }

    // With its line the order is stored; Save stores the header as it stands now.
    type_line(s, "ZT-1", "Blue", {"2"}, "3");
    click(s->add_button);
    retype(control<QLineEdit>(s, "bno"), "Z-2");
    press_by_key(s->save_button);
    EXPECT_EQ(count_rows("po_master"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(tran_no, '|', party, '|', party_no) FROM po_master"), "1|Zeta Retail|Z-2");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(party_no) FROM po_det"), "Z-2") << "the line's copy follows";

    // The next order is blank: nothing of the last one on screen.
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{control<QLineEdit>(s, "bno"), control<DateBox>(s, "bdate"), control<DateBox>(s, "party_exp"), control<DateBox>(s, "party_comp"), control<QLineEdit>(s, "txt_avg"),
                                                           control<QLineEdit>(s, "tqty"), control<QLineEdit>(s, "txt_amt"), size_box(s, 0)})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "");
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), QStringList());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "");
    EXPECT_EQ(s->job_card_label->text(), "");
    EXPECT_EQ(s->description_label->text(), "");
    EXPECT_EQ(s->lines_grid->rowCount(), 1);
    EXPECT_EQ(s->focusWidget(), control<QLineEdit>(s, "tno"));
}

// A number typed into the number box and not opened (a button pressed by its
// key while the box has the focus) is opened before the button acts: nothing
// is stored under it with the header of the order shown before.
TEST_F(PoformTest, ANumberTypedAndNotOpenedIsOpenedBeforeAnyButtonActs)
{
    insert_order(5, "Zeta Retail", zeta, "ZPO-5", "10/03/2026");
    insert_order_line(5, "ZT-1", "JC-Z1", {10}, 12.5, "Blue");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s, "PO-9");
    type_line(s, "ST-10", "Red", {"4"}, "2");
    click(s->add_button);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "6");
    type_line(s, "ST-20", "Navy", {"1"}, "2");

    // A number of no order: it opens blank, and the buttons refuse a blank order.
    struct Case {
        QString number;
        QPushButton* button;
        QString title, text;
    };
    const Case cases[] = {
        {"8", s->save_button, "Date not valid", "Invalid PO Date in format DD/MM/YYYY"},
        {"8", s->add_button, "Date not valid", "Invalid PO Date in format DD/MM/YYYY"},
        // A stored order opens whole; the line typed before is no line of it.
        {"5", s->add_button, "Incomplete ORder Entries", "Please Enter All Value Related to Order: Style No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.number + " " + c.button->text()).toStdString());
        type_line(s, "ST-20", "Navy", {"1"}, "2");
        focus_on(control<QLineEdit>(s, "tno"));
        retype(control<QLineEdit>(s, "tno"), c.number);
        dialogs.expect_message(c.title, c.text, Icon::Information);
        press_by_key(c.button);
        dialogs.verify();
        EXPECT_EQ(count_rows("po_master"), 2);
        EXPECT_EQ(count_rows("po_det", "tran_no = 6"), 1);
        EXPECT_EQ(count_rows("po_det", "tran_no = 5"), 1);
        EXPECT_EQ(count_rows("po_det", "tran_no = 8"), 0);
        EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), c.number == "5" ? "ZPO-5" : "");
        EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), c.number == "5" ? "Zeta Retail" : "");
        EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
        EXPECT_EQ(s->lines_grid->rowCount(), c.number == "5" ? 6 : 1);
        focus_on(control<QLineEdit>(s, "tno"));
        retype(control<QLineEdit>(s, "tno"), "6");
        focus_on(control<DateBox>(s, "tdate"));
        ASSERT_EQ(control<QLineEdit>(s, "bno")->text(), "PO-9");
    }

    // Saved again under its own number, the stored order changes nothing.
    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "5");
    press_by_key(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(party_no, '|', party, '|', tran_date) FROM po_master WHERE tran_no = 5"),
              "ZPO-5|Zeta Retail|10/03/2026");
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "7") << "the next order has begun";
}

// A mistyped buyer is said to be not in the list (the empty-master text is
// for a company without buyers), by Add and by Save alike.
TEST_F(PoformTest, BuyerThatIsNoEntryIsRefused)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    type_line(s, "ST-10", "Red", {"1"}, "5");
    for (QPushButton* button : {s->add_button, s->save_button}) {
        focus_on(control<ItemCombo>(s, "Combo1"));
        control<ItemCombo>(s, "Combo1")->setEditText("Nobody Ltd");
        dialogs.expect_message("Invalid Buyer", "Buyer is not in the list", Icon::Information);
        click(button);
        dialogs.verify();
        EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "Combo1"));
    }
    EXPECT_EQ(count_rows("po_master"), 0);
    EXPECT_EQ(count_rows("po_det"), 0);
}

// Save stores the header only: a colour or style list holding text outside
// its entries is no reason to refuse it; Add, which stores them, refuses.
TEST_F(PoformTest, SaveIsNotRefusedForALineListItDoesNotStore)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s, "PO-31");
    type_line(s, "ST-10", "Red", {"1"}, "5");
    focus_on(control<ItemCombo>(s, "cmb_color"));
    control<ItemCombo>(s, "cmb_color")->setEditText("Magenta");
    dialogs.expect_message("Invalid Color", "Color is not in the list", Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("po_master"), 0);

    choose(control<ItemCombo>(s, "cmb_color"), "Red");
    click(s->add_button);
    ASSERT_EQ(count_rows("po_det"), 1);
    focus_on(control<ItemCombo>(s, "cmb_color"));
    control<ItemCombo>(s, "cmb_color")->setEditText("Magenta");
    click(s->save_button);
    EXPECT_EQ(count_rows("po_master", "party_no = 'PO-31'"), 1);
    EXPECT_EQ(count_rows("po_det"), 1);
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2") << "the next order has begun";
}

// A number that no order is stored under starts a blank order under it: the
// last order's buyer, PO number and dates are not offered for it.
TEST_F(PoformTest, ANumberOfNoOrderStartsABlankOrder)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s, "PO-41", "Zeta Retail");
    type_line(s, "ZT-1", "Blue", {"3"}, "5");
    click(s->add_button);
    ASSERT_EQ(count_rows("po_det"), 1);
    type_line(s, "ZT-1", "Navy", {"1"}, "7");

    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "9");
    press_key(control<QLineEdit>(s, "tno"), Qt::Key_Tab);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "") << "no buyer, as a new order opens";
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), QStringList());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->currentText(), "");
    EXPECT_EQ(control<DateBox>(s, "tdate")->text(), today_text());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{control<QLineEdit>(s, "bno"), control<DateBox>(s, "bdate"), control<DateBox>(s, "party_comp"), control<DateBox>(s, "party_exp"), control<QLineEdit>(s, "txt_avg"),
                                                           control<QLineEdit>(s, "tqty"), size_box(s, 0)})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();

    // Typing the stored number back shows that order again, with a blank line entry.
    focus_on(control<QLineEdit>(s, "tno"));
    retype(control<QLineEdit>(s, "tno"), "1");
    press_key(control<QLineEdit>(s, "tno"), Qt::Key_Tab);
    EXPECT_EQ(control<ItemCombo>(s, "Combo1")->currentText(), "Zeta Retail");
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), "PO-41");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_style")), (QStringList{"ZT-1"}));
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_avg")->text(), "");
}

TEST_F(PoformTest, NoColourIsToldAndTheLineKeepsAnEmptyColour)
{
    db_exec("DELETE FROM color");
    dialogs.expect_message("Buyer Purchase Order", "No Color Defined ", Icon::None);  // at load
    dialogs.expect_message("Buyer Purchase Order", "No Color Defined ", Icon::None);  // at activation
    poform* s = open();
    ASSERT_NE(s, nullptr);
    dialogs.verify();
    EXPECT_EQ(control<ItemCombo>(s, "cmb_color")->count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->focusWidget(), control<ItemCombo>(s, "Combo1")) << "the focus goes to the buyer list";
    // Passing through the buyer list reads nothing again.
    focus_on(control<QLineEdit>(s, "bno"));
    dialogs.verify();
    type_header(s);
    type_text(control<ItemCombo>(s, "cmb_style"), "ST-20");  // chosen by typing
    ASSERT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "ST-20");
    retype(size_box(s, 0), "2");
    retype(control<QLineEdit>(s, "txt_avg"), "1");
    click(s->add_button);
    EXPECT_EQ(first_text("SELECT CONCAT('[', color, ']') FROM po_det"), "[]");
}

TEST_F(PoformTest, NewButtonsOpenTheStyleAndColourMasters)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    click(s->new_style_button);
    Screen* styles = find_screen("skumaster");
    ASSERT_NE(styles, nullptr);
    EXPECT_TRUE(styles->isVisible());

    click(s->new_colour_button);
    Screen* colours = find_screen("sku_group");
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->mode(), "color");
    EXPECT_EQ(colours->hand_over().name_table, "color");
    EXPECT_EQ(colours->hand_over().name_caption, "Color Master");
    EXPECT_EQ(control<QLabel>(colours, "label_caption")->text(), "Color Master");

    // What the masters save shows when the user comes back.
    insert_color("Olive");
    insert_style("ST-40", "JC-A40", "Alpha Stores");
    switch_to(s);
    choose(control<ItemCombo>(s, "Combo1"), "Alpha Stores");
    switch_to(colours);
    switch_to(s);
    EXPECT_TRUE(entries(control<ItemCombo>(s, "cmb_color")).contains("Olive"));
    EXPECT_TRUE(entries(control<ItemCombo>(s, "cmb_style")).contains("ST-40"));
    EXPECT_EQ(s->focusWidget(), control<QLineEdit>(s, "tno"));
}

// Two workstations opening new orders at once are each given the next number;
// the one that saves second is told and keeps its lines under a number of its own.
TEST_F(PoformTest, TwoWorkstationsKeepTheirNewOrdersApart)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), "1");

    QSqlDatabase other = open_workstation("second_workstation");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO po_master (tran_no, tran_date, party_no, party, party_id) "
                       "VALUES (1, '01/04/2026', 'OTHER-PO', 'Zeta Retail', " + QString::number(zeta) + ")"));
    ASSERT_TRUE(q.exec("INSERT INTO po_det (tran_no, sku, track_code, tot_pc) VALUES (1, 'ZT-1', 'JC-Z1', 4)"));

    type_header(s);
    type_line(s, "ST-10", "Red", {"1"}, "5");
    dialogs.expect_message("Number Changed",
                           "Document No. 1 was saved by another user. This document is saved as No. 2.",
                           Icon::Information);
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    type_line(s, "ST-20", "Navy", {"2"}, "5");
    click(s->add_button);

    EXPECT_EQ(first_text("SELECT party_no FROM po_master WHERE tran_no = 1"), "OTHER-PO");
    EXPECT_EQ(first_text("SELECT party_no FROM po_master WHERE tran_no = 2"), "PO-778");
    EXPECT_EQ(count_rows("po_det", "tran_no = 1"), 1);
    EXPECT_EQ(count_rows("po_det", "tran_no = 2"), 2);
    EXPECT_EQ(s->lines_grid->rowCount(), 1 + 2 + 2 + 1 + 1) << "only this order's lines";
    other.close();
}

// ---------------------------------------------------------------- races

namespace {

// A workstation of the races below, on the masters the test wrote.
struct PoformRaceWorker : PoformTest {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation adds the first line of a new order at the same
// moment as the others, then a second line, then saves. The PO number and the
// price carry the workstation and the round.
TEST_F(PoformRaceWorker, AddsOrdersInRounds)
{
    RaceDialogs answers({{"Number Changed", Answer::Ok}});
    poform* s = open();
    ASSERT_NE(s, nullptr);
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        type_header(s, tag);
        type_line(s, "ST-10", "Red", {"1"}, tag);
        race_barrier_before_save();
        click(s->add_button);
        type_line(s, "ST-20", "Navy", {"2"}, tag);
        click(s->add_button);
        // Every workstation has its document before any of them asks for the
        // next number, so that in each round they all ask for the same one.
        race_barrier();
        click(s->save_button);
    }
}

TEST_F(PoformTest, RacingWorkstationsKeepTheirOrdersApart)
{
    run_race("PoformRaceWorker.AddsOrdersInRounds", 3, 8);
    expect_documents_apart("po_master", "po_det", "h.party_no", "d.rate", 3 * 8, 2);
}

// While one workstation's "Number Changed" stays open, another saves an
// order of its own: it neither waits for the message nor is told it is busy.
TEST_F(PoformTest, AnOpenNumberChangedMessageHoldsNoOtherWorkstation)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    QSqlDatabase other = open_workstation("second_workstation");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO po_master (tran_no, party_no, party, party_id) VALUES (1, 'OTHER-PO', "
                       "'Zeta Retail', " + QString::number(zeta) + ")"));
    other.close();

    {
        NumberChangedHeldOpen hold("PoformRaceWorker.AddsOrdersInRounds");
        type_header(s);
        type_line(s, "ST-10", "Red", {"1"}, "5");
        click(s->add_button);
        EXPECT_NE(hold.shown(), "");
    }
    EXPECT_EQ(control<QLineEdit>(s, "tno")->text(), "2");
    EXPECT_EQ(first_text("SELECT party_no FROM po_master WHERE tran_no = 2"), "PO-778");
    EXPECT_EQ(first_text("SELECT party_no FROM po_master WHERE tran_no = 3"), "101")
        << "the other workstation saved its order while the message was open";
    EXPECT_EQ(count_rows("po_det", "tran_no = 3"), 2);
}

// On a server session that would cut and round silently (no strict mode), the
// screen still refuses, naming the box, what the columns cannot hold, and a
// completion date no calendar has; nothing is stored until the values fit,
// and then exactly what the boxes show.
TEST_F(PoformTest, WhatTheColumnsCannotHoldIsRefusedWithoutStrictMode)
{
    db_exec("SET SESSION sql_mode = ''");
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    // A text longer than its column is taken whole and refused at Save, never cut.
    type_line(s, "ST-10", "Red", {"10", "5"}, "12.5");
    retype(control<QLineEdit>(s, "bno"), QString(150, 'P'));
    EXPECT_EQ(control<QLineEdit>(s, "bno")->text(), QString(150, 'P')) << "the box takes the typed text whole";
    dialogs.expect_message("Invalid Buyer Ref (PO No)", "Buyer Ref (PO No) takes at most 100 characters");
    click(s->add_button);
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "bno"));
    EXPECT_EQ(count_rows("po_master"), 0);
    retype(control<QLineEdit>(s, "bno"), QString(100, 'P'));

    struct Case {
        QLineEdit* box;
        QString typed;
        QString title;
        QString said;
    };
    const Case cases[] = {
        {control<QLineEdit>(s, "txt_avg"), "99999999999999999999", "Invalid Price", "Price cannot be more than 99999999999999.9999"},
        {control<QLineEdit>(s, "txt_avg"), "0.00001", "Invalid Price", "Price takes at most 4 decimals"},
        {size_box(s, 0), "0.00001", "Invalid Size XS", "Size XS takes at most 4 decimals"},
        {size_box(s, 1), "1" + QString(40, '0'), "Invalid Size S", "Size S cannot be more than 99999999999999.9999"},
        {control<DateBox>(s, "party_comp"), "31/02/2026", "Date not valid", "Invalid Completion Date in format DD/MM/YYYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        type_line(s, "ST-10", "Red", {"10", "5"}, "12.5");
        retype(c.box, c.typed);
        dialogs.expect_message(c.title, c.said);
        click(s->add_button);
        dialogs.verify();
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(count_rows("po_master"), 0);
        EXPECT_EQ(count_rows("po_det"), 0);
        retype(c.box, c.box == control<DateBox>(s, "party_comp") ? "15/06/2026" : "");
    }

    type_line(s, "ST-10", "Red", {"10", "5"}, "0.0001");
    EXPECT_EQ(control<QLineEdit>(s, "txt_amt")->text(), "0");  // 0.0015, rounded once to the paisa
    click(s->add_button);
    ASSERT_EQ(count_rows("po_det"), 1);
    const auto line = db_first("SELECT rate, tot_pc, amt FROM po_det");
    EXPECT_EQ(line->text("rate"), "0.0001");
    EXPECT_EQ(line->text("tot_pc"), "15.0000");
    EXPECT_EQ(line->text("amt"), "0.0000") << "the amount is rate times pieces, rounded once to the paisa";
    EXPECT_EQ(db_value("SELECT party_no FROM po_master").toString(), QString(100, 'P'));
    EXPECT_EQ(db_value("SELECT party_comp FROM po_master").toString(), "15/06/2026");
}

// A size and a price of 16, 17 and 18 significant digits, and the largest
// figure their DECIMAL(18,4) columns hold, typed into the screen: stored
// digit for digit (read from the table as text), the pieces and the amount
// worked out from them exactly; the line and the totals row show that amount
// to the paisa.
TEST_F(PoformTest, FiguresUpToTheColumnsPrecisionAreStoredExactly)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    type_header(s);
    struct Case {
        bool price;  // typed as the price (one piece), else as size XS (price 1)
        QString typed, stored, shown;
    };
    const Case cases[] = {
        {false, "123456789012.3456", "123456789012.3456", "123456789012.35"},
        {false, "1234567890123.4567", "1234567890123.4567", "1234567890123.46"},
        {false, "12345678901234.5678", "12345678901234.5678", "12345678901234.57"},
        {false, "9,99,99,99,99,99,999.9949", "99999999999999.9949", "99999999999999.99"},
        {true, "123456789012.3456", "123456789012.3456", "123456789012.35"},
        {true, "1234567890123.4567", "1234567890123.4567", "1234567890123.46"},
        {true, "12345678901234.5678", "12345678901234.5678", "12345678901234.57"},
        {true, "99999999999999.9949", "99999999999999.9949", "99999999999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        db_exec("DELETE FROM po_det");
        type_line(s, "ST-10", "Red", {c.price ? "1" : c.typed}, c.price ? c.typed : "1");
        click(s->add_button);  // any message fails the test
        const auto line = db_first("SELECT xs, rate, tot_pc, amt FROM po_det");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(c.price ? "rate" : "xs"), c.stored);
        EXPECT_EQ(line->text("tot_pc"), c.price ? "1.0000" : c.stored);
        EXPECT_EQ(line->text("amt"), c.shown + "00") << "the amount rounded once to the paisa";
        // The line, two empty rows, the totals row.
        ASSERT_EQ(s->lines_grid->rowCount(), 6);
        EXPECT_EQ(s->lines_grid->text(1, 14), c.shown);
        EXPECT_EQ(s->lines_grid->text(4, 14), c.shown);
        EXPECT_EQ(s->lines_grid->figure(4, 14).text(2), c.shown) << "the totals row keeps the sum exactly";
    }
}

// The buyer order and the colour master open: a value the server refuses for
// a column is named on the screen whose action ran, by the box of that
// screen stored in that table and column; an action of the colour master
// whose statement names a column "rate" is told in the plain fault words,
// never as the buyer order's Price.
TEST_F(PoformTest, AColumnRefusalIsNamedOnlyOnTheScreenWhoseActionRan)
{
    poform* s = open();
    ASSERT_NE(s, nullptr);
    run_menu("mnucolor");
    Screen* colours = find_screen("sku_group");
    ASSERT_NE(colours, nullptr);
    QCoreApplication::processEvents();
    const auto too_large = [](const QString& table) {
        return [table] { db_exec("INSERT INTO `" + table + "` (rate) VALUES (?)", {"1e20"}); };
    };

    struct Case {
        QWidget* front;
        QString table;
        bool named;  // shown as "Price is too large to be stored"
    };
    const Case cases[] = {
        {colours, "grey_open_det", false},  // another table's rate, from the colour master
        {colours, "po_det", false},         // the order's own column, but not its action
        {s, "grey_open_det", false},        // the order's action, another table's rate
        {s, "po_det", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.front->objectName() + " writing " + c.table).toStdString());
        switch_to(c.front);
        dialogs.answer_any();
        const size_t seen = dialogs.seen().size();
        run_guarded(too_large(c.table));
        ASSERT_EQ(dialogs.seen().size(), seen + 1);
        const DialogRecord& said = dialogs.seen().back();
        if (c.named) {
            EXPECT_EQ(said.title, "Invalid Price");
            EXPECT_EQ(said.text, "Price is too large to be stored");
            EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(s, "txt_avg"));
        } else {
            EXPECT_EQ(said.title, "Value Not Stored");
            EXPECT_TRUE(said.text.contains("Out of range value for column 'rate'")) << said.text.toStdString();
            EXPECT_NE(QApplication::focusWidget(), control<QLineEdit>(s, "txt_avg"));
        }
    }
    EXPECT_EQ(count_rows("po_det"), 0);
    EXPECT_EQ(count_rows("grey_open_det"), 0);
}
