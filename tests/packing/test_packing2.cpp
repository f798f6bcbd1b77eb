// The carton-range packing list screen: opening, the job card's parties, POs,
// DC and ordered pieces, the header save and its refusals, the reload of a
// stored list, and the weights of a range.
#include "packing_fixture.h"

#include "core/app/globals.h"
#include "core/kit/date_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "packing/pack_Excel.h"

#include <QApplication>
#include <climits>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace packing_test;

namespace {

// The ordered pieces XS .. FS, as the labels ord_0 .. ord_7 show them.
QStringList ordered(packing2* s)
{
    QStringList texts;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        texts << label(s, QString("ord_%1").arg(i))->text();
    return texts;
}

// What is left to pack XS .. FS, as the labels left_0 .. left_7 show them.
QStringList left(packing2* s)
{
    QStringList texts;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        texts << label(s, QString("left_%1").arg(i))->text();
    return texts;
}

// The caption a user reads for a figure: the nearest shown label that ends
// left of it on its line, or else the nearest one right above it.
QString caption_of(const QWidget* figure)
{
    const QWidget* window = figure->window();
    const QRect f(figure->mapTo(window, QPoint(0, 0)), figure->size());
    QString beside, above;
    int beside_gap = INT_MAX, above_gap = INT_MAX;
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l == figure || !l->isVisible() || l->text().isEmpty())
            continue;
        const QRect c(l->mapTo(window, QPoint(0, 0)), l->size());
        if (c.right() < f.left() && c.bottom() >= f.top() && c.top() <= f.bottom() &&
            f.left() - c.right() < beside_gap) {
            beside_gap = f.left() - c.right();
            beside = l->text();
        } else if (c.bottom() < f.top() && c.right() >= f.left() && c.left() <= f.right() &&
                   f.top() - c.bottom() < above_gap) {
            above_gap = f.top() - c.bottom();
            above = l->text();
        }
    }
    return beside_gap < INT_MAX ? beside : above;
}

} // namespace

TEST_F(PackingScreenTest, OpensOnTheNextNumberWithTodayAndTheInvoicePrefix)
{
    insert_pack_header(6, zen, north);
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Packing List");
    EXPECT_EQ(s->title_label->text(), "Buyer Packing List");
    EXPECT_EQ(box(s, "tno")->text(), "7");
    EXPECT_EQ(box(s, "tdate")->text(), today_text());
    EXPECT_EQ(control<QLabel>(s, "l_prefix")->text(), "KK/");
    EXPECT_EQ(entries(list(s, "cmb_job")), QStringList{"<Select Job>"}) << "read when the list is visited";
    EXPECT_EQ(entries(list(s, "cmb_style")), QStringList{"<Select Style>"});
    EXPECT_EQ(list(s, "Combo1")->count(), 0);
    EXPECT_EQ(list(s, "shp_cmb")->count(), 0);
    EXPECT_FALSE(s->style_frame->isVisible());
    EXPECT_FALSE(list(s, "cmb_style")->isEnabled());
    EXPECT_EQ(entries(list(s, "pack_format")), (QStringList{"Carton Pack", "Ratio Pack"}));
    EXPECT_EQ(QApplication::focusWidget(), box(s, "tno"));
    EXPECT_FALSE(box(s, "party_date")->isVisible());
    const std::vector<std::pair<QPushButton*, QString>> buttons = {
        {s->show_button, "S&how"}, {button(s, "okk"), "&Add"}, {s->save_button, "&Save"}, {s->exit_button, "E&xit"},
        {s->print_button, "&Print Pack List"}, {s->parcel_address_button, "Print Parcel Add&ress"},
        {s->parcel_detail_button, "Print Parcel &Detail"}};
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text(), caption);

    focus_on(list(s, "cmb_job"));
    EXPECT_EQ(entries(list(s, "cmb_job")), (QStringList{"<Select Job>", "JC10", "JC20", "JC30"}));
    EXPECT_EQ(entries(list(s, "cmb_style")), (QStringList{"<Select Style>", "ST-10", "ST-20", "ST-30"}));
    EXPECT_EQ(entries(list(s, "cmb_color")), (QStringList{"<Select Color>", "NAVY", "RED", "BLACK"}))
        << "the styles' colours";
    // Nothing is chosen for the user.
    for (const char* name : {"cmb_job", "cmb_style", "cmb_color", "Combo1", "shp_cmb", "cmb_border"})
        EXPECT_EQ(list(s, name)->currentIndex(), -1) << name;
}

// A stored list opened by its number reads its own job card only; the whole
// list comes when the user visits the job card list.
TEST_F(PackingScreenTest, AStoredListReadsOnlyItsJobCard)
{
    insert_pack_header(1, zen, north);
    insert_range_line(1, "ST-30", "JC30", "BLACK", 1, 4, {1});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "1");
    focus_on(box(s, "inv_no"));
    EXPECT_EQ(entries(list(s, "cmb_job")), (QStringList{"<Select Job>", "JC30"}));
    EXPECT_EQ(list(s, "cmb_job")->currentText(), "JC30");
    EXPECT_EQ(list(s, "cmb_style")->currentText(), "ST-30");
    EXPECT_EQ(list(s, "cmb_color")->currentText(), "BLACK");
}

TEST_F(PackingScreenTest, JobCardGivesItsPartiesPosDcAndOrderedPieces)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose(list(s, "cmb_job"), "JC10");
    EXPECT_EQ(list(s, "cmb_style")->currentText(), "ST-10");
    focus_on(list(s, "Combo1"));
    const QStringList parties = {"ANCHOR STORES ( Hub ) ", "ZEN RETAIL ( Head Office ) ", "ZEN RETAIL ( North DC ) "};
    EXPECT_EQ(entries(list(s, "Combo1")), parties);
    EXPECT_EQ(entries(list(s, "shp_cmb")), parties);
    // No party, PO or colour is chosen for the user.
    EXPECT_EQ(list(s, "Combo1")->chosen_index(), -1);
    EXPECT_EQ(list(s, "shp_cmb")->chosen_index(), -1);
    EXPECT_EQ(box(s, "dc_code")->text(), "");
    EXPECT_EQ(list(s, "cmb_border")->count(), 0);
    EXPECT_EQ(entries(list(s, "cmb_color")), QStringList{"NAVY"});
    EXPECT_EQ(list(s, "cmb_color")->currentIndex(), -1);
    EXPECT_TRUE(list(s, "cmb_color")->isEnabled()) << "the user picks the colour";
    EXPECT_EQ(box(s, "txt_avg")->text(), "0.25");
    EXPECT_EQ(label(s, "lempty_wt")->text(), "0.8");
    EXPECT_FALSE(button(s, "okk")->isHidden());
    EXPECT_EQ(count_rows("buyer", "sn <> 0"), 0) << "no buyer is marked";

    choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
    EXPECT_EQ(list(s, "cmb_border")->count(), 0) << "no PO before a ship-to party is chosen";
    // Choosing the ship-to party gives its DC and the bill-to party's POs at once.
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-N");
    EXPECT_EQ(box(s, "dc_name")->text(), "Delhi North");
    EXPECT_EQ(entries(list(s, "cmb_border")), (QStringList{"PO-1", "PO-2"})) << "the bill-to party's POs, none chosen";
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "");
    choose(list(s, "cmb_border"), "PO-1");

    click(s->show_button);
    EXPECT_TRUE(s->style_frame->isVisible());
    EXPECT_EQ(ordered(s), (QStringList{"10", "20", "30", "40", "0", "0", "0", "5"})) << "the ship-to row of PO-1";
    EXPECT_EQ(box(s, "txt_cn1")->text(), "1");
    EXPECT_EQ(box(s, "txt_cn2")->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_cn1"));

    // Shipping to the head office instead: its own row of the PO, which
    // stays chosen (the bill-to party still has it).
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( Head Office ) ");
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-H");
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    EXPECT_EQ(ordered(s), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    choose(list(s, "cmb_border"), "PO-2");
    click(s->show_button);
    EXPECT_EQ(ordered(s), (QStringList{"2", "2", "2", "2", "2", "2", "2", "2"}));

    // Another bill-to party refills the PO list at once: a PO it does not
    // have is no longer chosen; one without a PO of the job card hides the
    // entry frame.
    choose(list(s, "Combo1"), "ZEN RETAIL ( North DC ) ");
    EXPECT_EQ(entries(list(s, "cmb_border")), (QStringList{"PO-1"}));
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "");
    EXPECT_EQ(ordered(s), QStringList(8, "")) << "no order chosen, no order's pieces";
    db_exec("DELETE FROM po_distribution WHERE party_id = ?", {anchor});
    choose(list(s, "Combo1"), "ANCHOR STORES ( Hub ) ");
    EXPECT_EQ(entries(list(s, "cmb_border")), QStringList{});
    EXPECT_FALSE(s->style_frame->isVisible());
}

TEST_F(PackingScreenTest, JobCardWithoutDespatchOrWeightsIsReported)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose(list(s, "cmb_job"), "JC10");
    focus_on(list(s, "Combo1"));
    ASSERT_EQ(list(s, "Combo1")->count(), 3);

    dialogs.expect_message("Buyer PO Distribution Not Defined", "Please Enter Buyer PO Distribution Detail",
                           Icon::Information);
    dialogs.expect_message("Invalid Empty Cartons Wt Detail", "Please Fill Carton Detail in BOM", Icon::Information);
    choose(list(s, "cmb_job"), "JC20");
    focus_on(list(s, "Combo1"));
    dialogs.verify();
    EXPECT_EQ(list(s, "Combo1")->count(), 3) << "the party lists keep their entries";
    EXPECT_EQ(label(s, "lempty_wt")->text(), "0");
    EXPECT_TRUE(button(s, "okk")->isHidden()) << "no line without carton weights";

    // Back on the placeholder: no party fill, both weights 0.
    dialogs.expect_message("Invalid Empty Cartons Wt Detail", "Please Fill Carton Detail in BOM", Icon::Information);
    choose(list(s, "cmb_job"), "<Select Job>");
    focus_on(list(s, "Combo1"));
    dialogs.verify();
    EXPECT_EQ(box(s, "txt_avg")->text(), "0");
}

// Add stores the header with the first carton; Save stores the header again
// and starts the next list: blank but for the carry-overs (the parties, the
// PO, the ASN, the DC), which it stores only with its own first carton.
TEST_F(PackingScreenTest, SaveStoresTheHeaderAndStartsANewList)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    enter_header(s);
    add_carton(s, "1");
    press_by_key(s->save_button);

    ASSERT_EQ(count_rows("pack_master"), 1);
    const Row h = db_select("SELECT * FROM pack_master").front();
    const std::vector<std::pair<QString, QString>> expected = {
        {"tran_no", "1"},          {"tran_date", today_text()},
        {"party_no", "PO-1"},      {"party_date", ""},
        {"party_exp", ""},         {"party_comp", ""},
        {"party", "ZEN RETAIL ( Head Office )"},  // names are stored trimmed
        {"party_id", QString::number(zen)},
        {"source", "Tiruppur"},    {"destination", "Delhi"},
        {"terms", "FOB 30 days"},  {"inv_no", "41"},
        {"inv_date", "12/01/2027"}, {"carton_size", "60X40X40"},
        {"no_cartons", "1"},       {"transport", "By Road"},
        {"asn", "ASN-77"},         {"dc_code", "DC-N"},
        {"dc_name", "Delhi North"}, {"ship_name", "ZEN RETAIL ( North DC )"},
        {"ship_id", QString::number(north)},
        {"pack_format", "Ratio Pack"}, {"style", "2"},
        {"tmode", ""}, {"document", ""}, {"lr_no", ""}, {"lr_date", ""}, {"e_way", ""}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(h.text(column), value) << column.toStdString();

    // The next list: its number, the carry-overs, and nothing else of list 1.
    EXPECT_EQ(box(s, "tno")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), box(s, "tno"));
    for (const char* name : {"source", "destination", "transport", "inv_no", "inv_Date", "terms", "no_cartons",
                             "carton_size", "txt_cn1", "txt_cn2", "txt_Carton_size", "txt_avg", "txt_gross", "txt_net",
                             "tqty"})
        EXPECT_EQ(box(s, name)->text(), "") << name;
    for (QLineEdit* box : size_row(s)->boxes())
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(ordered(s), QStringList(8, ""));
    EXPECT_EQ(label(s, "lempty_wt")->text(), "");
    EXPECT_EQ(list(s, "pack_format")->currentText(), "");
    EXPECT_EQ(lines_grid(s)->data_rows(), 0);
    EXPECT_FALSE(s->style_frame->isVisible());
    for (const char* name : {"cmb_job", "cmb_style", "cmb_color"})
        EXPECT_EQ(list(s, name)->currentIndex(), -1) << name;
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-N");
    EXPECT_EQ(box(s, "dc_name")->text(), "Delhi North");
    EXPECT_EQ(box(s, "ASN")->text(), "ASN-77");
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    EXPECT_EQ(list(s, "Combo1")->current_id(), zen);
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);

    // The next list is stored only with a carton: Save before one stores nothing.
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "42");
    dialogs.expect_message("Nothing to Save", "Choose the Job Card No and add a line: Document No. 2 holds no line to save",
                           Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_master"), 1);
    EXPECT_EQ(box(s, "tno")->text(), "2");
    EXPECT_EQ(box(s, "inv_no")->text(), "42") << "a refused Save changes nothing on the screen";

    // With its first carton it stores the carry-overs as its own.
    choose(list(s, "cmb_job"), "JC10");
    EXPECT_EQ(list(s, "Combo1")->current_id(), zen) << "the parties kept stay chosen";
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    add_carton(s, "1");
    EXPECT_EQ(first_text("SELECT CONCAT_WS('|', inv_no, no_cartons, asn, dc_code, party_no, party_id, ship_id, source) "
                         "FROM pack_master WHERE tran_no = 2"),
              QString("42|1|ASN-77|DC-N|PO-1|%1|%2|").arg(zen).arg(north));
}

TEST_F(PackingScreenTest, ReloadLocksTheHeaderAndReselectsTheStoredParties)
{
    insert_pack_header(1, zen, north,
                       {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                        {"party_no", "PO-1"}, {"inv_no", "41"}, {"source", "Tiruppur"}, {"no_cartons", "7"},
                        {"tran_date", today_text()}});
    insert_range_line(1, "ST-10", "JC10", "NAVY", 1, 10, {0, 2, 2});
    insert_range_line(1, "ST-10", "JC10", "NAVY", 11, 12, {0, 0, 5});
    insert_pack_header(9, anchor, anchor);
    const int other_line = insert_range_line(9, "ST-30", "JC30", "BLACK", 1, 4, {1});
    db_exec("UPDATE pack_det SET tot_no = 99 WHERE id = ?", {other_line});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(box(s, "tno")->text(), "10");

    // Other parties are chosen meanwhile; the reload brings back the stored ones.
    choose(list(s, "cmb_job"), "JC10");
    choose(list(s, "Combo1"), "ANCHOR STORES ( Hub ) ");
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "1");
    focus_on(box(s, "inv_no"));  // leaving the number box reloads the list
    EXPECT_EQ(QApplication::focusWidget(), lines_grid(s));
    for (const char* name : {"cmb_job", "Combo1", "shp_cmb", "cmb_border"})
        EXPECT_FALSE(list(s, name)->isEnabled()) << name;
    EXPECT_EQ(list(s, "cmb_job")->currentText(), "JC10");
    EXPECT_EQ(list(s, "cmb_style")->currentText(), "ST-10");
    EXPECT_EQ(list(s, "cmb_color")->currentText(), "NAVY");
    EXPECT_EQ(list(s, "Combo1")->current_id(), zen);
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    EXPECT_EQ(box(s, "no_cartons")->text(), "12") << "the cartons of the lines, not the stored 7";
    EXPECT_EQ(box(s, "inv_no")->text(), "41");
    EXPECT_EQ(box(s, "source")->text(), "Tiruppur");
    EXPECT_EQ(box(s, "tdate")->text(), today_text());
    EXPECT_EQ(lines_grid(s)->text(1, 0), "1-10");
    EXPECT_EQ(lines_grid(s)->text(2, 0), "11-12");

    // Saving it again updates it in place and writes the cartons on its lines only.
    press_by_key(s->save_button);
    EXPECT_EQ(count_rows("pack_master"), 2);
    EXPECT_EQ(first_text("SELECT no_cartons FROM pack_master WHERE tran_no = 1"), "12");
    EXPECT_EQ(first_text("SELECT party_id FROM pack_master WHERE tran_no = 1"), QString::number(zen));
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(tot_no ORDER BY id) FROM pack_det WHERE tran_no = 1"), "12,12");
    EXPECT_EQ(first_text("SELECT tot_no FROM pack_det WHERE id = ?", {other_line}), "99");
    EXPECT_EQ(box(s, "tno")->text(), "10");
    for (const char* name : {"cmb_job", "Combo1", "shp_cmb", "cmb_border"})
        EXPECT_TRUE(list(s, name)->isEnabled()) << name;
}

// A header stored without lines (an older list) is shown, but a list is
// stored only with its cartons: its Save stores nothing.
TEST_F(PackingScreenTest, StoredHeaderWithoutLinesIsLoadedButNotSavedAlone)
{
    insert_pack_header(4, zen, north,
                       {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                        {"inv_no", "55"}, {"party_no", "PO-2"}, {"dc_code", "DC-N"}, {"no_cartons", "3"}});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "4");
    focus_on(box(s, "inv_Date"));
    EXPECT_EQ(box(s, "inv_no")->text(), "55");
    EXPECT_EQ(box(s, "no_cartons")->text(), "3");
    EXPECT_EQ(list(s, "Combo1")->current_text(), "ZEN RETAIL ( Head Office ) ");
    EXPECT_EQ(list(s, "Combo1")->current_id(), zen);
    EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);
    EXPECT_EQ(list(s, "cmb_job")->currentIndex(), -1) << "a header names no job card";
    EXPECT_TRUE(list(s, "cmb_job")->isEnabled()) << "a list without lines stays open to changes";
    EXPECT_EQ(lines_grid(s)->rowCount(), 1);

    focus_on(box(s, "source"));
    retype(box(s, "source"), "Erode");
    dialogs.expect_message("Nothing to Save", "Choose the Job Card No and add a line: Document No. 4 holds no line to save",
                           Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("pack_master"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(source, '/', party_id, '/', ship_id) FROM pack_master"),
              QString("/%1/%2").arg(zen).arg(north));
}

// A number typed into the number box and not opened is opened before the
// button pressed by its key acts: nothing of the list shown before is saved
// or added under it, and its own stored values stay.
TEST_F(PackingScreenTest, ATypedNumberIsOpenedBeforeAnyButtonActsUnderIt)
{
    insert_pack_header(4, anchor, anchor, {{"inv_no", "77"}, {"source", "Madurai"}});
    insert_range_line(4, "ST-30", "JC30", "BLACK", 1, 1, {1});
    const QString lists = "SELECT GROUP_CONCAT(CONCAT_WS('|', tran_no, source, inv_no, party_id, ship_id, party_no, "
                          "asn) ORDER BY tran_no) FROM pack_master";
    const QString before = first_text(lists);
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    for (QPushButton* button : {s->show_button, s->save_button}) {
        SCOPED_TRACE(button->objectName().toStdString());
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "5");
        focus_on(box(s, "inv_no"));  // list 5, a new one
        enter_header(s);
        click(s->show_button);
        choose(list(s, "cmb_color"), "NAVY");
        retype(box(s, "txt_cn1"), "1");
        retype(box(s, "txt_Carton_size"), "60X40X40");
        retype(size_box(s, 2), "2");
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "4");
        press_by_key(button);  // no Enter: the focus is in the number box
        EXPECT_EQ(first_text(lists), before);
        EXPECT_EQ(count_rows("pack_det"), 1);
        if (button != s->save_button) {
            EXPECT_EQ(box(s, "tno")->text(), "4");
            EXPECT_EQ(box(s, "source")->text(), "Madurai") << "list 4 is shown";
            EXPECT_EQ(list(s, "shp_cmb")->current_id(), anchor);
            EXPECT_EQ(lines_grid(s)->text(1, 18), "JC30");
            EXPECT_EQ(size_box(s, 2)->text(), "") << "nothing of list 5's entry frame";
        }
    }
}

struct RefusedSave {
    const char* what;
    bool parties;
    const char* invoice;
    const char* date;
    const char* title;
    const char* text;
    Icon icon;
};

void PrintTo(const RefusedSave& c, std::ostream* os)
{
    *os << c.what;
}

class SaveRefusal : public PackingScreenTest, public ::testing::WithParamInterface<RefusedSave> {};

// A refused Save leaves the stored list and the screen as they were: the
// stored list 1 is reloaded, its boxes typed over, and Save refused.
TEST_P(SaveRefusal, NothingIsWrittenOrCleared)
{
    const RefusedSave& c = GetParam();
    if (c.parties) {
        insert_pack_header(1, zen, north,
                           {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                            {"party_no", "PO-1"}, {"inv_no", "41"}, {"source", "Tiruppur"}});
        insert_range_line(1, "ST-10", "JC10", "NAVY", 1, 3, {1});
        db_exec("UPDATE pack_det SET tot_no = 5");
    }
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    if (c.parties) {
        retype(box(s, "tno"), "1");
        focus_on(box(s, "inv_no"));
        ASSERT_EQ(list(s, "shp_cmb")->current_id(), north);
    }
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), c.invoice);
    focus_on(box(s, "source"));
    retype(box(s, "source"), "Erode");
    if (c.date) {
        focus_on(box(s, "tdate"));
        retype(box(s, "tdate"), c.date);
    }
    const QString number = box(s, "tno")->text();
    const QString date = box(s, "tdate")->text();
    dialogs.expect_message(c.title, c.text, c.icon);
    click(s->save_button);
    dialogs.verify();

    if (c.parties) {
        EXPECT_EQ(first_text("SELECT CONCAT(source, '/', inv_no) FROM pack_master"), "Tiruppur/41");
        EXPECT_EQ(first_text("SELECT tot_no FROM pack_det"), "5");
        EXPECT_EQ(list(s, "shp_cmb")->current_id(), north);
        EXPECT_FALSE(list(s, "cmb_job")->isEnabled()) << "the list is still shown";
    } else {
        EXPECT_EQ(count_rows("pack_master"), 0);
    }
    EXPECT_EQ(box(s, "tno")->text(), number);
    EXPECT_EQ(box(s, "source")->text(), "Erode");
    EXPECT_EQ(box(s, "inv_no")->text(), c.invoice);
    EXPECT_EQ(box(s, "tdate")->text(), date);
}

INSTANTIATE_TEST_SUITE_P(
    Packing2, SaveRefusal,
    ::testing::Values(
        RefusedSave{"no parties", false, "41", nullptr, "Invalid Bill To", "Choose the Bill To", Icon::Information},
        RefusedSave{"blank invoice", true, "  ", nullptr, "Blank Invoice no", "Invoice no is Blank", Icon::Information},
        RefusedSave{"invoice not a number", true, "41A", nullptr, "Invalid Invoice No", "Invoice No must be a number",
                    Icon::Information},
        RefusedSave{"invalid date", true, "41", "31/02/2018", "Date not valid", "Invalid Date in format DD/MM/YYYY",
                    Icon::Information}),
    [](const ::testing::TestParamInfo<RefusedSave>& info) {
        QString name = QString(info.param.what).replace(' ', '_');
        return name.toStdString();
    });

TEST_F(PackingScreenTest, PackingFormatSurvivesATripToAnotherWindow)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    focus_on(list(s, "pack_format"));
    retype(list(s, "pack_format"), "Hanger Pack");
    focus_on(box(s, "ASN"));

    run_menu("mnubuyer");
    Screen* other = find_screen("buyer");
    ASSERT_NE(other, nullptr);
    QApplication::setActiveWindow(other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();

    EXPECT_EQ(s->activation(), Screen::Activation::Returned);
    EXPECT_EQ(list(s, "pack_format")->currentText(), "Hanger Pack");
    EXPECT_EQ(entries(list(s, "pack_format")), (QStringList{"Carton Pack", "Ratio Pack"}));
    EXPECT_EQ(QApplication::focusWidget(), box(s, "tno"));
}

TEST_F(PackingScreenTest, RangeFiguresFollowTheTyping)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose_parties(s);
    click(s->show_button);
    retype(box(s, "txt_cn1"), "5");
    EXPECT_EQ(box(s, "txt_cn2")->text(), "5");
    focus_on(box(s, "txt_cn2"));
    retype(box(s, "txt_cn2"), "8");
    focus_on(box(s, "txt_Carton_size"));
    EXPECT_EQ(control<QLabel>(s, "tot_cartoon")->text(), "4");
    focus_on(size_box(s, 0));
    type_text(size_box(s, 0), "12");
    focus_on(size_box(s, 2));
    type_text(size_box(s, 2), "12");
    // Each figure stands under or beside the caption that names it.
    struct Figure {
        const QWidget* box;
        QString caption, text;
    };
    const Figure figures[] = {
        {box(s, "tqty"), "Tot Pc/Ctn", "24"},
        {control<QLabel>(s, "tot_qty"), "Tot Pc", "96"},
        {control<QLabel>(s, "tot_cartoon"), "", "4"},
        {box(s, "txt_net"), "Net Wt", "24"},
        {box(s, "txt_gross"), "Gross Wt", "27.2"},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.box->objectName().toStdString());
        if (!f.caption.isEmpty())
            EXPECT_EQ(caption_of(f.box), f.caption);
        const auto* edit = qobject_cast<const QLineEdit*>(f.box);
        EXPECT_EQ(edit ? edit->text() : qobject_cast<const QLabel*>(f.box)->text(), f.text);
    }

    // An edited piece weight works through at once.
    focus_on(box(s, "txt_avg"));
    retype(box(s, "txt_avg"), "0.5");
    EXPECT_EQ(box(s, "txt_net")->text(), "48");
    EXPECT_EQ(box(s, "txt_gross")->text(), "51.2");
}

TEST_F(PackingScreenTest, EnterMovesAlongTheHeaderAndTheFrameSkippingLockedBoxes)
{
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose_parties(s);
    click(s->show_button);

    focus_on(box(s, "tdate"));
    press_key(box(s, "tdate"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list(s, "cmb_job"));
    focus_on(list(s, "shp_cmb"));
    press_key(list(s, "shp_cmb"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list(s, "cmb_border"));

    focus_on(box(s, "txt_cn1"));
    press_key(box(s, "txt_cn1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_cn2"));
    press_key(box(s, "txt_cn2"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_Carton_size"));
    EXPECT_EQ(box(s, "txt_Carton_size")->styleSheet(), "background-color: yellow;");
    press_key(box(s, "txt_Carton_size"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), size_box(s, 0));
    EXPECT_EQ(box(s, "txt_Carton_size")->styleSheet(), "background-color: white;");
    press_key(size_box(s, 0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), size_box(s, 0));
    focus_on(size_box(s, 3));
    press_key(size_box(s, 3), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), size_box(s, 2));
    focus_on(size_box(s, 7));
    press_key(size_box(s, 7), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_avg"));
    press_key(box(s, "txt_avg"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), button(s, "okk"));

    // With the Add button hidden Enter stays in the weight box.
    button(s, "okk")->hide();
    focus_on(box(s, "txt_avg"));
    press_key(box(s, "txt_avg"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txt_avg"));

    // A locked job card is not entered from the date box.
    list(s, "cmb_job")->setEnabled(false);
    focus_on(box(s, "tdate"));
    press_key(box(s, "tdate"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "tdate"));
}

// The Order Qty row shows the despatch line of the job card, ship-to party
// and buyer PO shown, as soon as they are chosen or a stored list is opened;
// DC Code and Name follow the ship-to party shown, the one first offered too.
TEST_F(PackingScreenTest, OrderQtyAndDcFollowThePartyAndOrderShown)
{
    insert_pack_header(4, zen, north,
                       {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( North DC ) "},
                        {"party_no", "PO-1"}, {"dc_code", "DC-N"}, {"dc_name", "Delhi North"}});
    insert_range_line(4, "ST-10", "JC10", "NAVY", 1, 2, {0, 2});
    insert_pack_header(5, zen, zen,
                       {{"party", "ZEN RETAIL ( Head Office ) "}, {"ship_name", "ZEN RETAIL ( Head Office ) "},
                        {"party_no", "PO-2"}, {"dc_code", "DC-H"}, {"dc_name", "Head Office DC"}});
    insert_range_line(5, "ST-10", "JC10", "NAVY", 1, 1, {0, 1});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);

    // A new list: no ship-to party is chosen for the user, no DC shown.
    choose(list(s, "cmb_job"), "JC10");
    ASSERT_EQ(list(s, "shp_cmb")->chosen_index(), -1);
    EXPECT_EQ(box(s, "dc_code")->text(), "");
    EXPECT_EQ(box(s, "dc_name")->text(), "");
    choose(list(s, "shp_cmb"), "ANCHOR STORES ( Hub ) ");
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-A");
    EXPECT_EQ(box(s, "dc_name")->text(), "Anchor Hub");
    // Choosing the PO shows its pieces for the ship-to party at once.
    choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
    focus_on(list(s, "cmb_border"));
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-N");
    choose(list(s, "cmb_border"), "PO-1");
    EXPECT_EQ(ordered(s), (QStringList{"10", "20", "30", "40", "0", "0", "0", "5"}));
    // Another ship-to party: the PO stays chosen, its pieces for that party.
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( Head Office ) ");
    EXPECT_EQ(box(s, "dc_code")->text(), "DC-H");
    EXPECT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
    EXPECT_EQ(ordered(s), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));

    // Opening stored lists: each shows the order line of its last line's
    // colour (NAVY) under its own order, and what is left of it: list 4 packs
    // 4 S of PO-1 for the North DC, which is sent no more than 10 XS, 20 S,
    // 30 M, 40 L and 5 FS; list 5 packs 1 S of PO-2 for the head office.
    struct Case {
        const char* number;
        QStringList pieces;
        QStringList left;
        const char* dc;
    };
    const QStringList po1_navy = {"11", "22", "33", "44", "5", "6", "7", "13"};
    const QStringList left_of_4 = {"10", "16", "30", "40", "0", "0", "0", "5"};
    const Case cases[] = {{"4", po1_navy, left_of_4, "DC-N"},
                          {"5", QStringList(8, "2"), {"2", "1", "2", "2", "2", "2", "2", "2"}, "DC-H"},
                          {"4", po1_navy, left_of_4, "DC-N"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), c.number);
        focus_on(box(s, "inv_Date"));
        EXPECT_EQ(list(s, "cmb_border")->currentText(), c.number == QString("5") ? "PO-2" : "PO-1");
        EXPECT_EQ(list(s, "cmb_color")->currentText(), "NAVY");
        EXPECT_EQ(ordered(s), c.pieces);
        EXPECT_EQ(left(s), c.left);
        EXPECT_EQ(box(s, "dc_code")->text(), c.dc);
    }
}

// PO-1 sends the North DC JC10 in two despatch rows, and the head office
// holds PO-1 in two rows too: the PO is offered once, and before a colour is
// chosen Order Qty shows the order's pieces to the ship-to party over both
// rows, as the packing slip does.
TEST_F(PackingScreenTest, OrderQtyAddsEveryDespatchRowOfTheOrderAndEachOrderIsOfferedOnce)
{
    insert_despatch("JC10", north, " po-1", {140, 280, 270, 110, 0, 0, 0, 145});
    insert_despatch("JC10", zen, "PO-1 ", {1});
    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose(list(s, "cmb_job"), "JC10");
    focus_on(list(s, "Combo1"));
    choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
    focus_on(list(s, "cmb_border"));
    EXPECT_EQ(entries(list(s, "cmb_border")), (QStringList{"PO-1", "PO-2"})) << "each order once";
    choose(list(s, "cmb_border"), "PO-1");
    click(s->show_button);
    const QStringList both_rows = {"150", "300", "300", "150", "0", "0", "0", "150"};
    EXPECT_EQ(ordered(s), both_rows) << "no colour chosen: what the order sends the party";
    // A colour chosen: its order line of PO-1, as the Add holds a line to it.
    choose(list(s, "cmb_color"), "NAVY");
    const QStringList navy_line = {"11", "22", "33", "44", "5", "6", "7", "13"};
    EXPECT_EQ(ordered(s), navy_line);

    // The list's slip shows the same Order Qty.
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "41");
    focus_on(box(s, "txt_cn1"));
    retype(box(s, "txt_cn1"), "1");
    focus_on(box(s, "txt_Carton_size"));
    retype(box(s, "txt_Carton_size"), "60X40X40");
    focus_on(size_box(s, 0));
    retype(size_box(s, 0), "2");
    click(button(s, "okk"));
    ASSERT_EQ(count_rows("pack_det"), 1);
    EXPECT_EQ(ordered(s), navy_line) << "the list stored, the same order line shown";
    g_company_code = "KK";
    click(s->excel_button);
    pack_Excel* slip = screen_as<pack_Excel>("pack_Excel");
    ASSERT_NE(slip, nullptr);
    const int R = pack_Excel::FIRST_LINE_ROW + 1;
    ASSERT_EQ(control<Grid>(slip, "g")->text(R + 11, 4), "Order Qty");
    QStringList on_slip;
    for (int size = 0; size < 8; ++size)
        on_slip << control<Grid>(slip, "g")->text(R + 11, 5 + size);
    EXPECT_EQ(on_slip, both_rows);
}

// Job card JC40 is ordered in two colours under PO-7 (RED 300 M, NAVY 600 M);
// the despatch instructions send the North DC 500 M of it and the head office
// 400 M. With a colour chosen, the Order Qty row shows that colour's order
// line and the Left row what may still be packed of it: the figures the Add
// holds a line to, and names when it refuses one.
TEST_F(PackingScreenTest, OrderQtyShowsTheChosenColoursOrderLineAndWhatIsLeftOfIt)
{
    insert_job_card("ST-40", "JC40", "RED", "0.25", "0.8", "A40");
    insert_despatch("JC40", north, "PO-7", {0, 0, 500});
    insert_despatch("JC40", zen, "PO-7", {0, 0, 400});
    insert_record("po_master", {{"tran_no", 7}, {"party_no", "PO-7"}, {"party_date", "02/01/2027"}});
    for (const auto& [colour, m] : {std::pair<QString, int>{"RED", 300}, {"NAVY", 600}})
        insert_record("po_det", {{"tran_no", 7}, {"track_code", "JC40"}, {"sku", "ST-40"}, {"color", colour},
                                 {"rate", "10"}, {"m", m}, {"tot_pc", m}, {"po_date", "02/01/2027"}});
    const auto m_only = [](const QString& m) { return QStringList{"0", "0", m, "0", "0", "0", "0", "0"}; };
    // One range of cartons, `m` pieces of M in each, added.
    const auto add = [](packing2* s, const QString& first, const QString& last, const QString& m) {
        focus_on(box(s, "txt_cn1"));
        retype(box(s, "txt_cn1"), first);
        focus_on(box(s, "txt_cn2"));
        retype(box(s, "txt_cn2"), last);
        focus_on(box(s, "txt_Carton_size"));
        retype(box(s, "txt_Carton_size"), "60X40X40");
        focus_on(size_box(s, 2));
        retype(size_box(s, 2), m);
        click(button(s, "okk"));
    };

    packing2* s = open_packing();
    ASSERT_NE(s, nullptr);
    choose(list(s, "cmb_job"), "JC40");
    focus_on(list(s, "Combo1"));
    choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
    choose(list(s, "shp_cmb"), "ZEN RETAIL ( North DC ) ");
    focus_on(list(s, "cmb_border"));
    choose(list(s, "cmb_border"), "PO-7");
    focus_on(box(s, "inv_no"));
    retype(box(s, "inv_no"), "41");
    click(s->show_button);
    ASSERT_TRUE(s->style_frame->isVisible());
    EXPECT_EQ(caption_of(label(s, "left_0")), "Left");
    // No colour yet: what the order sends the North DC, both colours.
    EXPECT_EQ(ordered(s), m_only("500"));
    EXPECT_EQ(left(s), QStringList(8, ""));

    choose(list(s, "cmb_color"), "RED");
    EXPECT_EQ(ordered(s), m_only("300"));
    EXPECT_EQ(left(s), m_only("300"));
    add(s, "1", "2", "30");
    ASSERT_EQ(count_rows("pack_det"), 1);
    EXPECT_EQ(list(s, "cmb_color")->currentText(), "RED");
    EXPECT_EQ(ordered(s), m_only("300"));
    EXPECT_EQ(left(s), m_only("240"));
    // One more than is left is refused, naming the figures the row shows.
    dialogs.expect_message("Balance Limit Crossed",
                           "Size M of Job Card JC40 Color RED in Order PO-7: 300 ordered, 60 packed, 240 left. "
                           "241 cannot be packed. Nothing is saved.",
                           Icon::Information);
    add(s, "3", "3", "241");
    dialogs.verify();
    EXPECT_EQ(left(s), m_only("240"));

    // NAVY orders 600, but the North DC is sent 500 in all, 60 of them packed in RED.
    choose(list(s, "cmb_color"), "NAVY");
    EXPECT_EQ(ordered(s), m_only("600"));
    EXPECT_EQ(left(s), m_only("440"));
    dialogs.expect_message("Balance Limit Crossed",
                           "Size M of Job Card JC40 in Order PO-7 for Ship To ZEN RETAIL ( North DC ): 500 to despatch "
                           "there, 60 packed, 440 left. 441 NAVY cannot be packed. Nothing is saved.",
                           Icon::Information);
    add(s, "3", "3", "441");
    dialogs.verify();
    add(s, "3", "3", "440");
    ASSERT_EQ(count_rows("pack_det"), 2);
    EXPECT_EQ(ordered(s), m_only("600"));
    EXPECT_EQ(left(s), m_only("0"));

    // The list saved and opened again shows its last line's colour and what is left of it.
    click(s->save_button);
    focus_on(box(s, "tno"));
    retype(box(s, "tno"), "1");
    focus_on(box(s, "inv_Date"));
    EXPECT_EQ(list(s, "cmb_color")->currentText(), "NAVY");
    EXPECT_EQ(ordered(s), m_only("600"));
    EXPECT_EQ(left(s), m_only("0"));
}

// Another workstation removes or renames the party chosen in Bill To or Ship
// To after the lists were filled: the Add that stores the list refuses a
// removed party naming the box and the party, storing nothing, and stores a
// renamed one under the name the buyer master holds now.
TEST_F(PackingScreenTest, TheAddReadsTheChosenPartiesAgainAsItStoresThem)
{
    struct Case {
        const char* box;
        QString caption;
        QString shown;   // the party chosen in the box, as the list shows it
        QString stored;  // the stored party and its id: "party/party_id" or "ship_name/ship_id"
    };
    const Case cases[] = {
        {"Combo1", "Bill To", "ZEN RETAIL ( Head Office )", "SELECT CONCAT(party, '/', party_id) FROM pack_master"},
        {"shp_cmb", "Ship To", "ZEN RETAIL ( North DC )", "SELECT CONCAT(ship_name, '/', ship_id) FROM pack_master"},
    };
    for (const Case& c : cases) {
        for (const bool removed : {true, false}) {
            SCOPED_TRACE(std::string(c.box) + (removed ? ", removed" : ", renamed"));
            close_all_screens();
            packing2* s = open_packing();
            ASSERT_NE(s, nullptr);
            enter_header(s);
            const int id = list(s, c.box)->current_id();
            ASSERT_GT(id, 0);
            ASSERT_TRUE(run_on_other_workstation(
                {(removed ? QString("DELETE FROM buyer WHERE id = %1")
                          : QString("UPDATE buyer SET name = 'ZEN WORLD' WHERE id = %1"))
                     .arg(id)}));
            if (removed)
                dialogs.expect_message("Invalid " + c.caption,
                                       c.caption + " " + c.shown + " is no longer in the master: choose again",
                                       Icon::Information);
            add_carton(s, "1");
            dialogs.verify();
            if (removed) {
                EXPECT_EQ(count_rows("pack_master"), 0);
                EXPECT_EQ(count_rows("pack_det"), 0);
                EXPECT_EQ(QApplication::focusWidget(), list(s, c.box));
                EXPECT_EQ(list(s, c.box)->current_id(), 0);
            } else {
                EXPECT_EQ(first_text(c.stored), QString(c.shown).replace("ZEN RETAIL", "ZEN WORLD") + "/" +
                                                    QString::number(id));
                EXPECT_EQ(count_rows("pack_det"), 1);
            }
            // The next case starts from the fixture's buyers and no list.
            close_all_screens();
            db_exec("DELETE FROM pack_master");
            db_exec("DELETE FROM pack_det");
            if (removed)
                db_exec("INSERT INTO buyer (id, name, loc_name) SELECT ?, 'ZEN RETAIL', ? FROM DUAL",
                        {id, QString(c.shown).section("( ", 1).section(" )", 0, 0)});
            else
                db_exec("UPDATE buyer SET name = 'ZEN RETAIL' WHERE id = ?", {id});
        }
    }
}
