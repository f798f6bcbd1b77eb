// The buyer master: new buyers and despatch locations, editing a buyer opened
// from the buyer list, the hand-over of the party in the screen's set, the main-buyer list
// and the focus highlight.
#include "core/app/globals.h"
#include "core/kit/item_combo.h"
#include "masters/party_fixtures.h"

using namespace party_test;

namespace {

const QColor HIGHLIGHT(255, 228, 196);

class Buyer : public ErpTest {
protected:
    Screen* open_buyer()
    {
        run_menu("mnubuyer");
        Screen* s = find_screen("buyer");
        EXPECT_NE(s, nullptr);
        QCoreApplication::processEvents();  // the window system's activations settle
        switch_to(s);
        return s;
    }
    // "&View All", then a double-click on the row of the buyer named `name`.
    void open_from_list(Screen* master, const QString& name)
    {
        click(button(master, "Command3"));
        Screen* list = find_screen("CUST_LIST");
        ASSERT_NE(list, nullptr);
        Grid* grid = control<Grid>(list, "grid");
        const int row = find_row(grid, 2, name);
        ASSERT_GT(row, 0) << name.toStdString();
        double_click(grid, row, 2);
    }
    static ItemCombo* main_list(Screen* s) { return control<ItemCombo>(s, "cmb_type"); }
    static QLineEdit* loc(Screen* s) { return control<QLineEdit>(s, "loc_name"); }
};

TEST_F(Buyer, MenuOpensANewBuyerWithEveryBoxEmpty)
{
    Screen* s = open_buyer();
    EXPECT_EQ(s->windowTitle(), "Buyer Master");
    EXPECT_TRUE(s->isVisible());
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), "") << "Text1_" << k;
    EXPECT_EQ(loc(s)->text(), "");
    EXPECT_EQ(entries(main_list(s)), QStringList{"<Main>=0"});
    EXPECT_EQ(main_list(s)->currentText(), "<Main>") << "a main buyer, a whole choice of its own";
    EXPECT_EQ(s->hand_over().party_form_mode, "N");
    EXPECT_EQ(s->hand_over().party_id, 0);
}

// 50 characters a box, the PAN and GST numbers as much as their columns hold:
// a longer text is taken whole by the box and refused by Save, naming the box
// and its length; nothing is cut.
TEST_F(Buyer, OverlongTextIsRefusedNamingTheBoxAndItsLengthAndWhatFitsSaves)
{
    Screen* s = open_buyer();
    struct Case {
        QLineEdit* box;
        QString caption;
        int length;
    };
    const Case cases[] = {{box(s, 0), "NAME", 50}, {loc(s), "Location Short Name", 50},
                          {box(s, 19), "PAN NO", 255}, {box(s, 20), "GST NO", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        retype(c.box, QString(c.length + 1, 'W'));
        EXPECT_EQ(c.box->text().size(), c.length + 1) << "the box takes the text whole";
        dialogs.expect_message("Invalid " + c.caption, QString("%1 takes at most %2 characters").arg(c.caption).arg(c.length),
                               Icon::Information);
        click(button(s, "Command1"));
        dialogs.verify();
        EXPECT_EQ(count_rows("buyer"), 0);
        EXPECT_EQ(s->focusWidget(), c.box);
        retype(c.box, "");
    }

    retype(box(s, 0), QString(50, 'N'));
    retype(box(s, 19), QString(255, 'P'));
    retype(box(s, 20), QString(255, 'G'));
    retype(loc(s), QString(50, 'L'));
    click(button(s, "Command1"));

    EXPECT_EQ(dialogs.seen().size(), std::size(cases)) << "the refusals above, nothing more";
    const auto row = db_first("SELECT name, pan, gstin, loc_name FROM buyer");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(0), QString(50, 'N'));
    EXPECT_EQ(row->text(1), QString(255, 'P'));
    EXPECT_EQ(row->text(2), QString(255, 'G'));
    EXPECT_EQ(row->text(3), QString(50, 'L'));
}

TEST_F(Buyer, SavesAMainBuyerThenTwoDespatchLocationsKeepingTheChosenMainBuyer)
{
    Screen* s = open_buyer();
    for (int k = 0; k < 22; ++k)
        retype(box(s, k), QString("v%1").arg(k + 2));
    retype(box(s, 0), "Acme Ltd");
    retype(loc(s), "HQ");
    click(button(s, "Command1"));

    ASSERT_EQ(count_rows("buyer"), 1);
    const auto acme = db_first("SELECT * FROM buyer");
    ASSERT_TRUE(acme);
    EXPECT_EQ(acme->text("code"), "d");
    EXPECT_EQ(acme->text("name"), "Acme Ltd");
    for (int p = 3; p <= 23; ++p)
        EXPECT_EQ(acme->text(p), QString("v%1").arg(p)) << columns[p].toStdString();
    EXPECT_EQ(acme->integer("type"), 0);
    EXPECT_EQ(acme->text("loc_name"), "HQ");
    EXPECT_EQ(acme->integer("sn"), 0);
    const int acme_id = int(acme->integer("id"));

    // Every box emptied, the name box has the focus, and no message was shown.
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), "") << "Text1_" << k;
    EXPECT_EQ(loc(s)->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box(s, 0));
    EXPECT_TRUE(dialogs.seen().empty());

    // The new main buyer is offered at once, without opening the screen again.
    EXPECT_EQ(entries(main_list(s)), (QStringList{"<Main>=0", QString("Acme Ltd=%1").arg(acme_id)}));
    EXPECT_EQ(main_list(s)->current_id(), 0);  // the choice "<Main>" is kept
    choose_next(main_list(s));
    EXPECT_EQ(main_list(s)->current_id(), acme_id);

    const QStringList locations[] = {{"Acme North", "NTH", "DC01", "North DC"},
                                     {"Acme South", "STH", "DC02", "South DC"}};
    for (const QStringList& l : locations) {
        retype(box(s, 0), l[0]);
        retype(loc(s), l[1]);
        retype(box(s, 15), l[2]);
        retype(box(s, 16), l[3]);
        click(button(s, "Command1"));
        EXPECT_EQ(main_list(s)->currentText(), "Acme Ltd");
    }
    const Rows rows = db_select("SELECT name, loc_name, detail_3, detail_4, type FROM buyer WHERE id <> ? "
                                "ORDER BY id",
                                {acme_id});
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].text(0), locations[i][0]);
        EXPECT_EQ(rows[i].text(1), locations[i][1]);
        EXPECT_EQ(rows[i].text(2), locations[i][2]);
        EXPECT_EQ(rows[i].text(3), locations[i][3]);
        EXPECT_EQ(rows[i].integer(4), acme_id);
    }
}

// Every box opens empty, so a code clicked into and typed is the code typed;
// codes (the DC code copied onto packing lists, the vendor code, the job
// card prefix, the e-mail, the state code, PAN, GSTIN, PIN) are stored
// without blanks around them, even a blank the user typed, and nothing else
// of them changes (a State code keeps its leading zero); free text (the
// other details) is stored as typed.
TEST_F(Buyer, CodesTypedAfterAClickAreStoredWithoutBlanks)
{
    Screen* s = open_buyer();
    const auto row = save_typed_details(s, "buyer", "Acme Knits",
                                        {{15, "detail_3", "DC01", "DC01"},
                                         {17, "detail_5", "V-77 ", "V-77"},
                                         {18, "detail_6", "ZX", "ZX"},
                                         {10, "email", "a@b.in ", "a@b.in"},
                                         {7, "st_code", " 07 ", "07"},
                                         {19, "pan", " AABCA9876C", "AABCA9876C"},
                                         {20, "gstin", "29AABCA9876C1Z2 ", "29AABCA9876C1Z2"},
                                         {5, "pin", "641604 ", "641604"},
                                         {14, "detail_2", "Dock 2 ", "Dock 2 "}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("cin"), "") << "a box left as it opened";
}

TEST_F(Buyer, OpensABuyerFromTheListAndUpdatesIt)
{
    const int acme = insert_party("buyer", {{"code", "d"}, {"name", "Acme"}});
    QMap<QString, QVariant> north{{"code", "d"}, {"type", acme}, {"loc_name", "NTH"}};
    for (int p = 2; p <= 23; ++p)
        north[columns[p]] = QString("n%1").arg(p);
    north["name"] = "Acme North";
    const int north_id = insert_party("buyer", north);

    Screen* s = open_buyer();
    open_from_list(s, "Acme North");
    EXPECT_EQ(s->hand_over().party_id, north_id);
    EXPECT_EQ(s->windowTitle(), "Buyer Master");
    EXPECT_EQ(box(s, 0)->text(), "Acme North");
    for (int k = 1; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), QString("n%1").arg(k + 2)) << "Text1_" << k;
    EXPECT_EQ(loc(s)->text(), "NTH");
    EXPECT_EQ(main_list(s)->current_id(), acme);

    switch_to(s);
    retype(box(s, 4), "Pune");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer"), 2);
    const auto row = db_first("SELECT * FROM buyer WHERE id = ?", {north_id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("city"), "Pune");
    EXPECT_EQ(row->text("name"), "Acme North");
    EXPECT_EQ(row->text("gstin"), "n22");
    EXPECT_EQ(row->text("loc_name"), "NTH");
    EXPECT_EQ(row->integer("type"), acme);
    EXPECT_EQ(box(s, 0)->text(), "");

    // Back in new-record mode: the next party is added, the edited one stays as saved.
    retype(box(s, 0), "Beta");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer"), 3);
    EXPECT_EQ(first_text("SELECT name FROM buyer WHERE id = ?", {north_id}), "Acme North");
}

TEST_F(Buyer, ARecordGoneSinceTheListWasFilledIsReportedAndTheTypedTextStays)
{
    insert_party("buyer", {{"name", "Acme"}});
    const int gone = insert_party("buyer", {{"name", "Gone"}});
    Screen* s = open_buyer();
    retype(box(s, 0), "Typed");
    click(button(s, "Command3"));
    db_exec("DELETE FROM buyer WHERE id = ?", {gone});

    dialogs.expect_message("Pleas Contact Service Provided for Assistance", "Error due to powe failure",
                           Icon::Error);
    Grid* grid = control<Grid>(find_screen("CUST_LIST"), "grid");
    double_click(grid, find_row(grid, 2, "Gone"), 2);
    dialogs.verify();
    EXPECT_EQ(box(s, 0)->text(), "Typed");

    // Still a new party: Save adds it.
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer"), 2);
    EXPECT_EQ(count_rows("buyer", "name = 'Typed'"), 1);
}

// Two buyers of one name (at one location) cannot be told apart in any list
// or document: Save and Update refuse a name another buyer holds, trimmed and
// in any letter case, naming the name box; nothing is stored. A despatch
// location may carry its main buyer's name beside its own location name.
TEST_F(Buyer, SaveAndUpdateRefuseANameAnotherBuyerHolds)
{
    const int crescent = insert_party("buyer", {{"code", "d"}, {"name", "Crescent Retail LLP"}});
    const int aarohi = insert_party("buyer", {{"code", "d"}, {"name", "Aarohi Retail Pvt Ltd"}});
    Screen* s = open_buyer();
    const struct {
        const char* name;
        const char* location;
    } taken[] = {{"crescent retail llp", ""}, {"Crescent Retail LLP ", ""}, {"  CRESCENT RETAIL LLP", " "}};
    for (const auto& t : taken) {
        SCOPED_TRACE(t.name);
        retype(box(s, 0), t.name);
        retype(loc(s), t.location);
        retype(box(s, 4), "Pune");
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        click(button(s, "Command1"));
        dialogs.verify();
        EXPECT_EQ(count_rows("buyer"), 2);
        EXPECT_EQ(s->focusWidget(), box(s, 0));
        EXPECT_EQ(box(s, 0)->text(), t.name) << "the typed name stays to be changed";
    }

    // The same name at a location of its own is another buyer's place.
    retype(box(s, 0), "Crescent Retail LLP");
    retype(loc(s), "MUM");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer", "name = 'Crescent Retail LLP'"), 2);

    // Update: renaming a buyer to another's name is refused, its row kept.
    open_from_list(s, "Aarohi Retail Pvt Ltd");
    switch_to(s);
    retype(box(s, 0), "CRESCENT retail llp ");
    dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
    click(button(s, "Command1"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM buyer WHERE id = ?", {aarohi}), "Aarohi Retail Pvt Ltd");
    EXPECT_EQ(first_text("SELECT name FROM buyer WHERE id = ?", {crescent}), "Crescent Retail LLP");
    // Its own name in another letter case is no other buyer's.
    retype(box(s, 0), "AAROHI RETAIL PVT LTD");
    click(button(s, "Command1"));
    EXPECT_EQ(first_text("SELECT name FROM buyer WHERE id = ?", {aarohi}), "AAROHI RETAIL PVT LTD");
    EXPECT_EQ(count_rows("buyer"), 3);
}

TEST_F(Buyer, ABuyerIsNeverOfferedAsItsOwnMainBuyer)
{
    const int acme = insert_party("buyer", {{"name", "Acme"}});
    const int beta = insert_party("buyer", {{"name", "Beta"}});
    insert_party("buyer", {{"name", "Acme North"}, {"type", acme}});  // a location: never a main buyer
    insert_party("buyer", {{"name", ""}});                            // no name: never offered

    Screen* s = open_buyer();
    EXPECT_EQ(entries(main_list(s)),
              (QStringList{"<Main>=0", QString("Acme=%1").arg(acme), QString("Beta=%1").arg(beta)}));

    open_from_list(s, "Acme");
    EXPECT_EQ(entries(main_list(s)), (QStringList{"<Main>=0", QString("Beta=%1").arg(beta)}));
    EXPECT_EQ(main_list(s)->currentText(), "<Main>");

    // A new party from the menu is offered every main buyer again.
    open_buyer();
    EXPECT_EQ(entries(main_list(s)),
              (QStringList{"<Main>=0", QString("Acme=%1").arg(acme), QString("Beta=%1").arg(beta)}));
}

// A location whose main buyer is no main buyer any more opens with no main
// buyer chosen: Save asks for one, and never makes it a main buyer unasked.
TEST_F(Buyer, ALocationWhoseMainBuyerIsNoLongerMainLoadsWithNoneChosen)
{
    const int acme = insert_party("buyer", {{"name", "Acme"}, {"type", 0}});
    const int other = insert_party("buyer", {{"name", "Other"}});
    db_exec("UPDATE buyer SET type = ? WHERE id = ?", {other, acme});  // Acme became a location
    const int north = insert_party("buyer", {{"name", "Acme North"}, {"type", acme}});
    Screen* s = open_buyer();
    open_from_list(s, "Acme North");
    EXPECT_EQ(main_list(s)->chosen_index(), -1);
    EXPECT_EQ(main_list(s)->currentText(), "");

    switch_to(s);
    dialogs.expect_message("Invalid Group Main Party", "Choose the Group Main Party", Icon::Information);
    press_by_key(button(s, "Command1"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT type FROM buyer WHERE id = ?", {north}), QString::number(acme));
    EXPECT_EQ(QApplication::focusWidget(), main_list(s));
    screen_test::choose(main_list(s), "Other");
    press_by_key(button(s, "Command1"));
    EXPECT_EQ(first_text("SELECT type FROM buyer WHERE id = ?", {north}), QString::number(other));
}

// A party opened and saved unchanged stores nothing new: its row stays whole,
// its code ("B0001", "S0001") among its columns.
TEST_F(Buyer, APartySavedUnchangedKeepsItsRowAndItsCode)
{
    const int dyers = insert_group("Dyers");
    QMap<QString, QVariant> party{{"type", 0}};
    for (int p = 2; p <= 23; ++p)
        party[columns[p]] = QString("c%1").arg(p);
    party["name"] = "Acme";
    struct Case {
        const char* table;
        const char* code;
        int type;
    };
    for (const Case& c : {Case{"buyer", "B0001", 0}, Case{"supplier", "S0001", dyers}}) {
        SCOPED_TRACE(c.table);
        party["code"] = c.code;
        party["type"] = c.type;
        const int id = insert_party(c.table, party);
        const QString whole = "SELECT CONCAT_WS('|', " + columns.join(", ") + ") FROM " + c.table + " WHERE id = ?";
        const QString before = first_text(whole, {id});
        const QString master = QString(c.table) == "buyer" ? "buyer" : "Ledger";
        run_menu(QString(c.table) == "buyer" ? "mnubuyer" : "mnusupp");
        Screen* s = find_screen(master);
        ASSERT_NE(s, nullptr);
        switch_to(s);
        click(button(s, "Command3"));
        Screen* list = find_screen(QString(c.table) == "buyer" ? "CUST_LIST" : "led_list");
        ASSERT_NE(list, nullptr);
        Grid* grid = control<Grid>(list, "grid");
        double_click(grid, find_row(grid, 2, "Acme"), 2);
        switch_to(s);
        ASSERT_EQ(box(s, 0)->text(), "Acme");
        press_by_key(button(s, "Command1"));
        EXPECT_TRUE(dialogs.seen().empty());
        EXPECT_EQ(count_rows(c.table), 1);
        EXPECT_EQ(first_text(whole, {id}), before);
    }
}

TEST_F(Buyer, ComingBackFromAnotherWindowKeepsTypedTextAndTheChosenMainBuyer)
{
    const int acme = insert_party("buyer", {{"name", "Acme"}});
    Screen* s = open_buyer();
    choose_next(main_list(s));
    retype(box(s, 0), "Acme West");
    retype(loc(s), "WST");
    click(button(s, "Command3"));
    Screen* list = find_screen("CUST_LIST");
    ASSERT_NE(list, nullptr);
    switch_to(list);
    insert_party("buyer", {{"name", "Aardvark"}});  // a main buyer added meanwhile

    switch_to(s);
    EXPECT_EQ(box(s, 0)->text(), "Acme West");
    EXPECT_EQ(loc(s)->text(), "WST");
    EXPECT_EQ(main_list(s)->current_id(), acme);
    EXPECT_EQ(main_list(s)->itemText(1), "Aardvark");  // the list was filled afresh

    // The same for a record being edited: the typed change is kept and saved on it.
    insert_party("buyer", {{"name", "Edited"}, {"city", "Old"}});
    control<QPushButton>(list, "Command2")->click();  // "&Show"
    Grid* grid = control<Grid>(list, "grid");
    double_click(grid, find_row(grid, 2, "Edited"), 2);
    retype(box(s, 4), "New");
    switch_to(list);
    switch_to(s);
    EXPECT_EQ(box(s, 4)->text(), "New");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer", "name = 'Edited'"), 1);
    EXPECT_EQ(first_text("SELECT city FROM buyer WHERE name = 'Edited'"), "New");
}

TEST_F(Buyer, TheMenuWhileARecordIsShownEmptiesTheBoxesForANewBuyer)
{
    const int acme = insert_party("buyer", {{"name", "Acme"}});
    insert_party("buyer", {{"name", "Acme North"}, {"type", acme}, {"loc_name", "NTH"}});
    Screen* s = open_buyer();
    open_from_list(s, "Acme North");
    ASSERT_EQ(box(s, 0)->text(), "Acme North");

    open_buyer();
    EXPECT_EQ(s->hand_over().party_id, 0);
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), "") << "Text1_" << k;
    EXPECT_EQ(loc(s)->text(), "");
    EXPECT_EQ(main_list(s)->currentText(), "<Main>");

    retype(box(s, 0), "Zeta");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer"), 3);
    EXPECT_EQ(count_rows("buyer", "name = 'Acme North' AND type = ?", {acme}), 1);
}

TEST_F(Buyer, ASupplierSavedMeanwhileDoesNotTakeTheBuyerBeingEdited)
{
    insert_group("Dyers");
    const int acme = insert_party("buyer", {{"name", "Acme"}, {"city", "Old"}});
    Screen* s = open_buyer();
    open_from_list(s, "Acme");
    retype(box(s, 4), "New");

    run_menu("mnusupp");
    Screen* ledger = find_screen("Ledger");
    ASSERT_NE(ledger, nullptr);
    switch_to(ledger);
    retype(box(ledger, 0), "Dye House");
    screen_test::choose(control<ItemCombo>(ledger, "cmb_type"), "Dyers");
    click(button(ledger, "Command1"));

    switch_to(s);
    EXPECT_EQ(box(s, 0)->text(), "Acme");
    EXPECT_EQ(box(s, 4)->text(), "New");
    click(button(s, "Command1"));
    EXPECT_EQ(count_rows("buyer"), 1);
    EXPECT_EQ(first_text("SELECT city FROM buyer WHERE id = ?", {acme}), "New");
}

TEST_F(Buyer, TheFocusedNameOrAddressBoxIsHighlightedAndNoOtherOne)
{
    Screen* s = open_buyer();
    auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    for (int k : {3, 15, 21, 0}) {
        focus_on(box(s, k));
        for (int i = 0; i < 22; ++i)
            EXPECT_EQ(base(box(s, i)), i == k ? HIGHLIGHT : QColor(Qt::white))
                << "Text1_" << i << " with the focus in Text1_" << k;
    }
    focus_on(loc(s));
    EXPECT_NE(base(loc(s)), HIGHLIGHT);
    EXPECT_EQ(base(box(s, 0)), HIGHLIGHT);  // loc_name takes no highlight of its own
}

TEST_F(Buyer, ExitClosesTheScreen)
{
    Screen* s = open_buyer();
    click(button(s, "Command2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(find_screen("buyer"), nullptr);
}

} // namespace
