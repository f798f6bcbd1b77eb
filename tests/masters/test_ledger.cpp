// The supplier master: its groups, saving and editing suppliers, the vendor
// code in detail_6, an empty group table, and "&New" to the group master.
#include "core/app/globals.h"
#include "core/kit/item_combo.h"
#include "masters/party_fixtures.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace party_test;

namespace {

// Stands in for the name master: records the hand-over it was opened with.
class GroupMasterStandIn : public Screen {
public:
    GroupMasterStandIn() : Screen("sku_group") {}
    bool load() override
    {
        table_at_load = hand_over().name_table;
        caption_at_load = hand_over().name_caption;
        return true;
    }
    QString table_at_load, caption_at_load;
};

class Supplier : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        register_screen("sku_group", [] { return new GroupMasterStandIn; });
    }
    void TearDown() override
    {
        ErpTest::TearDown();
        unregister_screen("sku_group");
    }
    Screen* open_ledger()
    {
        run_menu("mnusupp");
        Screen* s = find_screen("Ledger");
        QCoreApplication::processEvents();  // the window system's activations settle
        if (s)
            switch_to(s);
        return s;
    }
    static ItemCombo* groups(Screen* s) { return control<ItemCombo>(s, "cmb_type"); }
};

TEST_F(Supplier, OffersEveryGroupByNameAndStartsOnNone)
{
    const int weavers = insert_group("Weavers");
    const int dyers = insert_group("Dyers");
    const int cutting = insert_group("Cutting");
    Screen* s = open_ledger();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Supplier Master");
    EXPECT_EQ(entries(groups(s)), (QStringList{QString("Cutting=%1").arg(cutting), QString("Dyers=%1").arg(dyers),
                                               QString("Weavers=%1").arg(weavers)}));
    EXPECT_EQ(groups(s)->chosen_index(), -1) << "no group is chosen for the user";
    EXPECT_EQ(groups(s)->currentText(), "");
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), "") << "Text1_" << k;
    EXPECT_EQ(control<QLineEdit>(s, "Desp_add1")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "Desp_add2")->text(), "");
    EXPECT_EQ(find_widget(s, "Command4")->property("text").toString(), "&New");
}

TEST_F(Supplier, SavesEveryBoxWithTheVendorCodeInDetail6)
{
    insert_group("Cutting");
    const int dyers = insert_group("Dyers");
    Screen* s = open_ledger();
    // Box k is typed as "v" followed by k+2, so it lands in the column at position k+2 of columns.
    // For example, box 0 gives "v2" at position 2 and box 21 gives "v23" at position 23.
    for (int k = 0; k < 22; ++k)
        retype(box(s, k), QString("v%1").arg(k + 2));
    // Box 18 sits at position 20, which is detail_6. It is retyped with the vendor code, so the
    // loop below skips position 20 and checks detail_6 on its own.
    retype(box(s, 18), "VEND-77");
    screen_test::choose(groups(s), "Dyers");
    click(button(s, "Command1"));

    const auto row = db_first("SELECT * FROM supplier");
    ASSERT_TRUE(row);
    // A new supplier is stored with code "d". No box on the screen sets it.
    EXPECT_EQ(row->text("code"), "d");
    for (int p = 2; p <= 23; ++p)
        if (p != 20)
            EXPECT_EQ(row->text(p), QString("v%1").arg(p)) << columns[p].toStdString();
    EXPECT_EQ(row->text("detail_6"), "VEND-77");
    // type holds the id of the group chosen in the combo, not its name.
    EXPECT_EQ(row->integer("type"), dyers);
    EXPECT_EQ(row->text("loc_name"), "");
    // loc_name and sn have no box on this screen, so a new supplier keeps them empty and zero.
    EXPECT_EQ(row->integer("sn"), 0);

    // After a save every box is cleared for the next supplier, while the group combo keeps its
    // choice.
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(box(s, k)->text(), "") << "Text1_" << k;
    EXPECT_EQ(groups(s)->currentText(), "Dyers") << "kept for the next supplier of the group";
    EXPECT_TRUE(dialogs.seen().empty());
}

// Every box opens empty: the vendor code and the e-mail clicked into and
// typed are stored as the codes typed, without blanks around them; the other
// details are free text, stored as typed.
TEST_F(Supplier, CodesTypedAfterAClickAreStoredWithoutBlanks)
{
    insert_group("Cutting");
    Screen* s = open_ledger();
    screen_test::choose(groups(s), "Cutting");
    // Each entry gives the box, the column, the text typed and the text expected in the row.
    // Trailing blanks go from the vendor code and the PAN. The free-text detail_5 keeps "Bay 3 "
    // with its blank.
    save_typed_details(s, "supplier", "Dye House",
                       {{18, "detail_6", "V-77 ", "V-77"},
                        {10, "email", "a@b.in", "a@b.in"},
                        {19, "pan", "AABCA9876C ", "AABCA9876C"},
                        {17, "detail_5", "Bay 3 ", "Bay 3 "}});
}

TEST_F(Supplier, OpensASupplierFromTheListAndUpdatesIt)
{
    insert_group("Cutting");
    const int dyers = insert_group("Dyers");
    const int dh = insert_party("supplier", {{"code", "d"}, {"name", "Dye House"}, {"type", dyers},
                                             {"detail_6", "V1"}, {"city", "Surat"}});
    Screen* s = open_ledger();
    // Command3 opens the supplier list. The double-click is on column 2, the name, in the row
    // whose name is "Dye House".
    click(button(s, "Command3"));
    Screen* list = find_screen("led_list");
    ASSERT_NE(list, nullptr);
    Grid* grid = control<Grid>(list, "grid");
    double_click(grid, find_row(grid, 2, "Dye House"), 2);

    EXPECT_EQ(s->hand_over().party_id, dh);
    EXPECT_EQ(box(s, 0)->text(), "Dye House");
    EXPECT_EQ(box(s, 4)->text(), "Surat");
    EXPECT_EQ(box(s, 18)->text(), "V1");  // the vendor code, not the group name the list shows
    EXPECT_EQ(groups(s)->current_id(), dyers);

    // The master is brought forward again before typing, since the list stays open.
    switch_to(s);
    retype(box(s, 4), "Tirupur");
    click(button(s, "Command1"));
    // Still one row: saving an opened supplier updates it and does not insert a copy.
    EXPECT_EQ(count_rows("supplier"), 1);
    EXPECT_EQ(first_text("SELECT CONCAT(city, '|', detail_6, '|', type) FROM supplier WHERE id = ?", {dh}),
              QString("Tirupur|V1|%1").arg(dyers));
}

// A supplier is of a group the user chose: a new one saved without a group,
// or one whose group is gone, is refused naming the list; nothing is stored
// and the supplier never moves to a group nobody chose.
TEST_F(Supplier, ASupplierWithoutAChosenGroupIsRefusedNamingTheList)
{
    insert_group("Cutting");
    const int dyers = insert_group("Dyers");
    // Type 99 names no inserted group, so when this supplier is opened the combo has no entry to
    // select.
    const int orphan = insert_party("supplier", {{"name", "Orphan"}, {"type", 99}});
    Screen* s = open_ledger();
    retype(box(s, 0), "New Mill");
    // The expected message is registered before the key press because it appears during the save.
    dialogs.expect_message("Invalid Type", "Choose the Type", Icon::Information);
    press_by_key(button(s, "Command1"));
    dialogs.verify();
    EXPECT_EQ(count_rows("supplier"), 1);
    // The refused save moves focus to the group combo so a group can be picked, and the typed name
    // stays in box 0.
    EXPECT_EQ(QApplication::focusWidget(), groups(s));
    EXPECT_EQ(box(s, 0)->text(), "New Mill");

    click(button(s, "Command3"));
    Grid* grid = control<Grid>(find_screen("led_list"), "grid");
    double_click(grid, find_row(grid, 2, "Orphan"), 2);
    switch_to(s);
    EXPECT_EQ(groups(s)->chosen_index(), -1);
    dialogs.expect_message("Invalid Type", "Choose the Type", Icon::Information);
    press_by_key(button(s, "Command1"));
    dialogs.verify();
    // The refused save left the stored type at 99.
    EXPECT_EQ(first_text("SELECT type FROM supplier WHERE id = ?", {orphan}), "99");
    screen_test::choose(groups(s), "Dyers");
    press_by_key(button(s, "Command1"));
    // Once a group is chosen, the same save goes in and type takes that group's id.
    EXPECT_EQ(first_text("SELECT type FROM supplier WHERE id = ?", {orphan}), QString::number(dyers));
}

// No column of a supplier holds a despatch address: its two lines take no
// typing and say where the address goes, so nothing typed is lost.
TEST_F(Supplier, TheDespatchAddressTakesNoTypingAndSaysWhy)
{
    insert_group("Cutting");
    Screen* s = open_ledger();
    for (const char* name : {"Desp_add1", "Desp_add2"}) {
        SCOPED_TRACE(name);
        QLineEdit* line = control<QLineEdit>(s, name);
        // Both lines are read-only and take no focus. Even with focus forced and text typed, each
        // stays empty.
        EXPECT_TRUE(line->isReadOnly());
        EXPECT_EQ(line->focusPolicy(), Qt::NoFocus) << "Tab passes it by";
        line->setFocus();
        type_text(line, "Godown 4");
        EXPECT_EQ(line->text(), "");
    }
    // The two placeholders are joined with a blank and read as one sentence split over the lines.
    EXPECT_EQ(control<QLineEdit>(s, "Desp_add1")->placeholderText() + " " +
                  control<QLineEdit>(s, "Desp_add2")->placeholderText(),
              "Not kept for a supplier: write it in Other Details");
}

TEST_F(Supplier, NoGroupTellsTheUserAndClosesOnlyTheSupplierScreen)
{
    // A buyer screen with unsaved text is opened first. This shows that the no-group message
    // closes only the supplier screen.
    run_menu("mnubuyer");
    Screen* b = find_screen("buyer");
    retype(box(b, 0), "Unsaved buyer");

    // No group was inserted in this test, so opening the supplier master shows this message.
    dialogs.expect_message("Supplier Master", "No Group Defined", Icon::None);
    run_menu("mnusupp");
    dialogs.verify();
    // processEvents lets the supplier screen's close finish before find_screen is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(find_screen("Ledger"), nullptr);
    // An empty quit_calls means the application was not asked to quit.
    EXPECT_TRUE(quit_calls.empty());
    ASSERT_EQ(find_screen("buyer"), b);
    EXPECT_EQ(box(b, 0)->text(), "Unsaved buyer");
}

TEST_F(Supplier, GroupsEmptiedWhileTheScreenIsOpenCloseItOnComingBack)
{
    insert_group("Dyers");
    Screen* s = open_ledger();
    ASSERT_NE(s, nullptr);
    run_menu("mnubuyer");
    Screen* b = find_screen("buyer");
    switch_to(b);
    // The groups are deleted while the buyer screen is in front. The check happens when the
    // supplier screen is switched back to.
    db_exec("DELETE FROM sup_group");

    dialogs.expect_message("Supplier Master", "No Group Defined", Icon::None);
    switch_to(s);
    dialogs.verify();
    // Posted deferred deletes are run, so the closed supplier screen is gone before find_screen
    // looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find_screen("Ledger"), nullptr);
    EXPECT_EQ(find_screen("buyer"), b);
    EXPECT_TRUE(quit_calls.empty());
}

TEST_F(Supplier, NewOpensTheGroupMasterAndComingBackKeepsTheTypedSupplier)
{
    insert_group("Cutting");
    const int dyers = insert_group("Dyers");
    Screen* s = open_ledger();
    retype(box(s, 0), "Print Works");
    retype(box(s, 18), "PW-1");
    screen_test::choose(groups(s), "Dyers");
    ASSERT_EQ(groups(s)->current_id(), dyers);

    // Command4 is the "&New" button. It opens the group master in mode "sup_group" and passes the
    // table and caption in the hand-over.
    click(control<QPushButton>(s, "Command4"));
    auto* master = screen_as<GroupMasterStandIn>("sku_group");
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(master->mode(), "sup_group");
    EXPECT_EQ(master->table_at_load, "sup_group");
    EXPECT_EQ(master->caption_at_load, "Supplier Group");
    EXPECT_EQ(find_screen("Ledger"), s);  // stays open

    // Inserting the group directly stands in for adding it on the group master.
    const int printers = insert_group("Printers");  // added on the group master
    switch_to(master);
    // On coming back, the typed boxes and the chosen group are kept. The combo now also holds
    // "Printers", third by name after "Cutting" and "Dyers", at index 2.
    switch_to(s);
    EXPECT_EQ(box(s, 0)->text(), "Print Works");
    EXPECT_EQ(box(s, 18)->text(), "PW-1");
    EXPECT_EQ(groups(s)->current_id(), dyers);
    EXPECT_EQ(groups(s)->itemText(2), "Printers");

    // choose_next moves from "Dyers" at index 1 to "Printers" at index 2, so the save stores the
    // printers' id.
    choose_next(groups(s));
    click(button(s, "Command1"));
    EXPECT_EQ(first_text("SELECT CONCAT(name, '|', detail_6, '|', type) FROM supplier"),
              QString("Print Works|PW-1|%1").arg(printers));
}

} // namespace
