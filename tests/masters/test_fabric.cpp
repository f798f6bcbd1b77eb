/*
 * These tests open the fabric master screen through its two menu commands, one for fabric and one
 * for trim. They type into its boxes, press Save, and check the stored rows, the list grid and the
 * messages shown. The ItemMaster fixture seeds units and groups, finds the screen's controls by
 * object name, and reads items back from the database. Each message a step must raise is announced
 * with dialogs.expect_message before the step and checked with dialogs.verify after it. Two
 * parameterized suites reuse the fixture: one walks Tab across several master screens, and one
 * compares each screen's minimum size with a 1366 x 768 desktop.
 */
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/fabric.h"
#include "masters/master_actions.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using screen_test::choose;
using screen_test::entries;

// Second entry of the costing-flag list; the tests treat its index 1 as ocp = 1 and index 0 ("NO")
// as ocp = 0.
const QString YES = "Yes(Only For costing Purpose)";

class ItemMaster : public ErpTest {
protected:
    // Group names carry stray blanks, yet the screen lists them trimmed and sorted: "  Wovens" and
    // "Knits " show as Knits, Wovens.
    void SetUp() override
    {
        ErpTest::SetUp();
        // Unit ids are kept because a saved item stores its chosen unit's id as unit_id.
        pcs = add("unit", "PCS");
        mtr = add("unit", "MTR");
        kg = add("unit", "KG");
        add("fabric_group", "  Wovens");
        add("fabric_group", "Knits ");
        add("trim_group", "Zips");
        add("trim_group", "Buttons");
    }

    // Inserts a row holding only a name into the mapped table and returns the new id.
    int add(const QString& table, const QString& name)
    {
        return int(db_insert("INSERT INTO " + table_name(table) + " (name) VALUES (?)", {name}));
    }
    // Writes an item straight to the table, not through the screen; unit_id is always 0 here, so a
    // nonzero unit_id read back came from the screen or from an explicit UPDATE.
    int add_item(const QString& table, const QString& name, const QString& unit, const QString& width,
                 const QString& categ, int ocp)
    {
        return int(db_insert("INSERT INTO " + table_name(table) +
                                 " (name, unit, unit_id, width, categ, ocp) VALUES (?,?,?,?,?,?)",
                             {name, unit, 0, width, categ, ocp}));
    }

    // Both menu commands open the screen under the same name, "fabric".
    fabric* screen() { return screen_as<fabric>("fabric"); }
    // What the unit, category and costing-flag lists show, and whether an entry is chosen.
    QStringList shown()
    {
        QStringList out;
        // Order is unit, category, costing flag; text that matches no entry shows with " (none
        // chosen)" appended, e.g. "Other (none chosen)".
        for (ItemCombo* c : {unit_box(), group_box(), ocp_box()})
            out << c->current_text() + (c->chosen_index() >= 0 ? "" : " (none chosen)");
        return out;
    }
    // Controls are looked up by object name on the screen found as "fabric"; T defaults to
    // QWidget.
    template <class T = QWidget>
    T* box(const char* name) { return control<T>(find_screen("fabric"), name); }
    QLineEdit* name_box() { return box<QLineEdit>("my_name"); }
    QLineEdit* width_box() { return box<QLineEdit>("txt_width"); }
    ItemCombo* unit_box() { return box<ItemCombo>("cmb_unit"); }
    ItemCombo* group_box() { return box<ItemCombo>("cmb_grp"); }
    ItemCombo* ocp_box() { return box<ItemCombo>("cmb_ocp"); }
    QPushButton* save_button() { return box<QPushButton>("Command3"); }
    Grid* list() { return box<Grid>("g"); }


    // Only the name is typed; Save takes whatever the other boxes already hold.
    void save_item(const QString& name)
    {
        focus_on(name_box());
        retype(name_box(), name);
        click(save_button());
    }

    // The stored item of that exact name: unit, unit_id, width, categ, ocp.
    QStringList stored(const QString& table, const QString& name)
    {
        // BINARY makes the match exact in case and bytes, so "Poplin" finds no "POPLIN" row; an
        // empty list means no such item.
        const auto r = db_first("SELECT unit, unit_id, width, categ, ocp FROM " + table_name(table) +
                                    " WHERE name = BINARY ?",
                                {name});
        if (!r)
            return {};
        return {r->text(0), r->text(1), r->text(2), r->text(3), r->text(4)};
    }

    // Ids of the seeded units, compared with stored unit_id values.
    int pcs = 0, mtr = 0, kg = 0;
};

TEST_F(ItemMaster, FabricAndTrimVariantsKeepTheirOwnTableAndCategories)
{
    struct Variant {
        const char* menu;
        const char* table;
        const char* caption;
        QStringList groups;
    };
    // Each menu command with its table, caption and the sorted group list it must show.
    const Variant variants[] = {
        {"mnufabricee22", "fabric", "Fabric Master", {"Knits", "Wovens"}},
        {"mnutrim", "trim", "Accessories Trim Master", {"Buttons", "Zips"}},
    };
    // One item per table, so list row 1 shows which table the command loaded.
    add_item("fabric", "Canvas", "MTR", "", "Wovens", 0);
    add_item("trim", "Hook", "PCS", "", "Zips", 0);
    // One after the other, the screen staying open: each command loads its own table.
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.menu);
        run_menu(v.menu);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->windowTitle(), "Master");
        EXPECT_EQ(box<QLabel>("label_caption")->text(), v.caption);
        EXPECT_EQ(entries(group_box()), v.groups);
        EXPECT_EQ(entries(unit_box()), (QStringList{"KG", "MTR", "PCS"}));
        // No unit or category is chosen for the user; the costing flag opens on "NO".
        EXPECT_EQ(shown(), (QStringList{" (none chosen)", " (none chosen)", "NO"}));
        EXPECT_EQ(entries(ocp_box()), (QStringList{"NO", YES}));
        EXPECT_EQ(name_box()->text(), "");
        EXPECT_EQ(save_button()->text(), "&Add");
        // Row 1, column 2 is the name of the first listed item.
        EXPECT_EQ(list()->text(1, 2), QString(v.table) == "fabric" ? "Canvas" : "Hook");

        choose(unit_box(), "KG");
        choose(group_box(), v.groups[0]);
        save_item("Poplin");  // the same name in both tables
        // Width is stored empty because the width box was never touched, and ocp is "0" because
        // the flag opens on NO.
        EXPECT_EQ(stored(v.table, "Poplin"), (QStringList{"KG", QString::number(kg), "", v.groups[0], "0"}));
    }
}

TEST_F(ItemMaster, AddStoresTheChosenEntriesAndResetsTheLists)
{
    run_menu("mnufabricee22");
    focus_on(width_box());
    retype(width_box(), "58 inch");
    focus_on(unit_box());
    // Typing "M" selects MTR by its first letter.
    type_text(unit_box(), "M");
    EXPECT_EQ(unit_box()->current_text(), "MTR");
    focus_on(group_box());
    // The category is typed into the combo's text box rather than picked from the list.
    retype(group_box()->lineEdit(), "Wovens");
    focus_on(ocp_box());
    // Down moves the flag from "NO" to the second entry.
    press_key(ocp_box(), Qt::Key_Down);
    EXPECT_EQ(ocp_box()->current_text(), YES);

    save_item(" Poplin ");
    // The typed " Poplin " is stored trimmed; ocp is "1" from the flag chosen above.
    EXPECT_EQ(stored("fabric", "Poplin"), (QStringList{"MTR", QString::number(mtr), "58 inch", "Wovens", "1"}));
    EXPECT_EQ(name_box()->text(), "");
    EXPECT_EQ(width_box()->text(), "");
    // The next item's unit and category are the user's to choose; the costing flag stays.
    EXPECT_EQ(shown(), (QStringList{" (none chosen)", " (none chosen)", YES}));
    EXPECT_TRUE(name_box()->hasFocus());

    // A category that no group master holds is refused, naming the box; nothing is stored.
    retype(group_box()->lineEdit(), "Special ");
    dialogs.expect_message("Invalid Category", "Category is not in the list", Icon::Information);
    save_item("Muslin");
    dialogs.verify();
    EXPECT_EQ(stored("fabric", "Muslin"), QStringList{});
    EXPECT_TRUE(group_box()->hasFocus());
    // A category typed in another letter case is its entry; without a unit
    // there is no unit id to store.
    retype(group_box()->lineEdit(), " wovens");
    dialogs.expect_message("Invalid UOM", "Choose the UOM", Icon::Information);
    save_item("Muslin");
    dialogs.verify();
    EXPECT_EQ(stored("fabric", "Muslin"), QStringList{});
    // After the missing-unit message, focus lands on the unit box.
    EXPECT_EQ(QApplication::focusWidget(), unit_box());
    choose(unit_box(), "KG");
    save_item("Muslin");
    // The costing flag is still on YES from before the first Add, so ocp is "1".
    EXPECT_EQ(stored("fabric", "Muslin"), (QStringList{"KG", QString::number(kg), "", "Wovens", "1"}));
}

TEST_F(ItemMaster, ListsItemsByTrimmedNameWithTheOcpText)
{
    const int zari = add_item("fabric", "  Zari", "KG", "", "Knits", 0);
    add_item("fabric", "Canvas", "MTR", "60", "Wovens", 1);
    // Sorting ignores case and leading blanks: b-cloth, Canvas, then "  Zari", which is listed
    // with its blanks kept.
    add_item("fabric", "b-cloth", "PCS", "", "", 0);
    // Gives Zari a real unit_id so the hidden column 4 can be checked.
    db_exec("UPDATE fabric SET unit_id = ? WHERE id = ?", {kg, zari});
    run_menu("mnufabricee22");
    Grid* g = list();
    // Six rows: the caption row, three items, and two empty rows.
    ASSERT_EQ(g->rowCount(), 3 + 3);
    EXPECT_EQ(g->columnCount(), 8);
    EXPECT_EQ(column_texts(g, 0).mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column_texts(g, 2), (QStringList{"b-cloth", "Canvas", "  Zari", "", ""}));
    const QStringList captions = {"Sno", "ID", "Name", "Unit", "", "Width", "Categ", "OCP"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g->text(0, c), captions[c]);
    // Column 4 holds unit_id and has zero width, so it is hidden.
    EXPECT_EQ(g->width_twips(4), 0);
    // Widths are in twips, allowed one pixel's worth of rounding.
    EXPECT_NEAR(g->width_twips(2), 4500, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(6), 3500, Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(g->text(3, 1), QString::number(zari));
    EXPECT_EQ(g->text(3, 3), "KG");
    EXPECT_EQ(g->text(3, 4), QString::number(kg));
    EXPECT_EQ(g->text(2, 5), "60");
    EXPECT_EQ(g->text(2, 6), "Wovens");
    // ocp 0 reads "NO", 1 reads the YES text, and the empty rows stay blank.
    EXPECT_EQ(column_texts(g, 7), (QStringList{"NO", YES, "NO", "", ""}));
}

TEST_F(ItemMaster, DuplicateIsRefusedWithinTheTable)
{
    add_item("fabric", "Poplin", "KG", "", "Knits", 0);
    run_menu("mnufabricee22");
    choose(unit_box(), "KG");
    // All three spellings are refused: the duplicate check trims the name and ignores letter case.
    for (const QString typed : {"poplin", "  POPLIN ", "Poplin"}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        save_item(typed);
        dialogs.verify();
        // On refusal the typed name is left in the box for correction.
        EXPECT_EQ(name_box()->text(), typed);
    }
    EXPECT_EQ(count_rows("fabric"), 1);
    // The same name in the trim table is accepted, so duplicates are checked only within one
    // table.
    run_menu("mnutrim");
    choose(unit_box(), "PCS");
    save_item("poplin");
    EXPECT_EQ(count_rows("trim"), 1);
}

// Update refuses what Add refuses: a name another item holds (trimmed, any
// letter case, the item itself left out) and an item without a unit.
TEST_F(ItemMaster, UpdateRefusesWhatAddRefuses)
{
    add_item("fabric", "Poplin", "KG", "", "Knits", 0);
    const int twill = add_item("fabric", "Twill", "MTR", "", "Wovens", 0);
    run_menu("mnufabricee22");
    // Row 2 is Twill, since the list is sorted by name.
    double_click_row(list(), 2);
    ASSERT_EQ(name_box()->text(), "Twill");
    for (const QString typed : {"poplin", "  POPLIN "}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        save_item(typed);
        dialogs.verify();
        EXPECT_EQ(name_box()->text(), typed);
        EXPECT_EQ(save_button()->text(), "&Update") << "still editing";
    }
    // The row keeps its old name after each refusal.
    EXPECT_EQ(first_text("SELECT name FROM fabric WHERE id = ?", {twill}), "Twill");

    // Its own name in other letters is no duplicate.
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    save_item(" TWILL ");
    dialogs.verify();
    // On Update the name is trimmed but keeps the letter case typed.
    EXPECT_EQ(first_text("SELECT name FROM fabric WHERE id = ?", {twill}), "TWILL");

    // A unit since gone: the item opens with no unit, and Update asks for one.
    db_exec("UPDATE fabric SET unit = 'LTR' WHERE id = ?", {twill});
    // The screen is closed, and events are processed so the close completes, before the menu
    // reopens it with the changed row.
    screen()->exit_screen();
    QCoreApplication::processEvents();
    run_menu("mnufabricee22");
    double_click_row(list(), 2);
    EXPECT_EQ(unit_box()->chosen_index(), -1);
    dialogs.expect_message("Invalid UOM", "Choose the UOM", Icon::Information);
    save_item("TWILL");
    dialogs.verify();
    // A refused Update leaves the stored unit as it was.
    EXPECT_EQ(first_text("SELECT unit FROM fabric WHERE id = ?", {twill}), "LTR");
}

TEST_F(ItemMaster, EditFindsUnitAndCategoryByTheirText)
{
    // " mtr" and "wovens " still find MTR and Wovens: matching trims and ignores case.
    const int a = add_item("fabric", "A-line", " mtr", "44", "wovens ", 1);
    const int b = add_item("fabric", "B-line", "LTR", "", "Other", 0);  // unit and group since gone
    run_menu("mnufabricee22");

    double_click_row(list(), 1);
    EXPECT_EQ(save_button()->text(), "&Update");
    EXPECT_EQ(name_box()->text(), "A-line");
    EXPECT_EQ(width_box()->text(), "44");
    EXPECT_EQ(unit_box()->current_text(), "MTR");
    EXPECT_EQ(group_box()->current_text(), "Wovens");
    EXPECT_EQ(ocp_box()->current_text(), YES);

    // Nothing matches: the item as stored, no unit chosen and its category
    // shown as stored (no entry), OCP reads "NO"; Update asks for listed ones.
    double_click_row(list(), 2);
    EXPECT_EQ(name_box()->text(), "B-line");
    EXPECT_EQ(shown(), (QStringList{" (none chosen)", "Other (none chosen)", "NO"}));
    dialogs.expect_message("Invalid Category", "Category is not in the list", Icon::Information);
    save_item("B-line 2");
    dialogs.verify();
    choose(group_box(), "Wovens");
    dialogs.expect_message("Invalid UOM", "Choose the UOM", Icon::Information);
    save_item("B-line 2");
    dialogs.verify();
    // B-line is still stored unchanged after both refusals.
    EXPECT_EQ(count_rows("fabric", "name = 'B-line'"), 1);
    choose(unit_box(), "MTR");

    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    save_item("B-line 2");
    dialogs.verify();
    // Width stays empty and ocp is 0, as loaded from B-line.
    EXPECT_EQ(stored("fabric", "B-line 2"), (QStringList{"MTR", QString::number(mtr), "", "Wovens", "0"}));
    // A-line is untouched, and B-line's id still exists, so the Update renamed the row rather than
    // adding one.
    EXPECT_EQ(count_rows("fabric", "id = ? AND name = 'A-line'", {a}), 1);
    EXPECT_EQ(count_rows("fabric", "id = ?", {b}), 1);
    // Only the name box is emptied; the next Save adds.
    EXPECT_EQ(save_button()->text(), "&Add");
    EXPECT_EQ(name_box()->text(), "");
    EXPECT_EQ(width_box()->text(), "");  // B-line had no width
    EXPECT_EQ(shown(), (QStringList{" (none chosen)", " (none chosen)", "NO"}));
    choose(unit_box(), "KG");
    save_item("C-line");
    // C-line is added as a third row.
    EXPECT_EQ(count_rows("fabric"), 3);
}

TEST_F(ItemMaster, UpdateKeepsTheWidthBoxAndTheLastMatchingUnitCounts)
{
    // Two units match "BOX" once trimmed and upper-cased, so the item's "Box" fits both.
    const int box_upper = add("unit", "BOX");
    const int box_lower = add("unit", "box ");
    add_item("fabric", "Carton", "Box", "12x12", "Knits", 0);
    run_menu("mnufabricee22");

    // The last unit entry whose trimmed, upper-cased text matches is chosen.
    int last = -1;
    // The expected index is worked out from the list itself, whatever order the entries take.
    for (int i = 0; i < unit_box()->count(); ++i)
        if (unit_box()->itemText(i).trimmed().toUpper() == "BOX")
            last = i;
    ASSERT_GE(last, 0);
    double_click_row(list(), 1);
    EXPECT_EQ(unit_box()->chosen_index(), last);
    // current_id is the unit id behind the chosen entry.
    const int chosen = unit_box()->current_id();
    EXPECT_TRUE(chosen == box_upper || chosen == box_lower);

    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    save_item("Carton");
    dialogs.verify();
    // After Update the width box keeps "12x12", while the name box is emptied.
    EXPECT_EQ(width_box()->text(), "12x12");
    EXPECT_EQ(name_box()->text(), "");
    // unit_id is stored from the chosen entry, not from the unit text.
    EXPECT_EQ(first_text("SELECT unit_id FROM fabric WHERE name = 'Carton'"), QString::number(chosen));
}

TEST_F(ItemMaster, OcpFlagIsListedLoadedAndStoredBack)
{
    struct Case {
        int ocp;
        QString text;
    };
    for (const Case& c : {Case{0, "NO"}, Case{1, YES}}) {
        SCOPED_TRACE(c.ocp);
        db_exec("DELETE FROM fabric");
        const int id = add_item("fabric", "Lining", "KG", "", "Knits", c.ocp);
        run_menu("mnufabricee22");
        EXPECT_EQ(list()->text(1, 7), c.text);
        // the OCP box starts on the other entry, so the load must change it
        focus_on(ocp_box());
        // select_id(1 - ocp) puts the box on the other entry (0 gives 1, 1 gives 0), so only
        // loading the row can bring it back.
        ocp_box()->select_id(1 - c.ocp);
        double_click_row(list(), 1);
        EXPECT_EQ(ocp_box()->chosen_index(), c.ocp);
        dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
        // Save is clicked with the loaded name untouched.
        click(save_button());
        dialogs.verify();
        EXPECT_EQ(first_text("SELECT ocp FROM fabric WHERE id = ?", {id}), QString::number(c.ocp));
        // The screen is closed so the next case opens it fresh, after its DELETE.
        screen()->exit_screen();
        QCoreApplication::processEvents();
    }
}

TEST_F(ItemMaster, EmptyUnitMasterStopsTheListAndRefusesSave)
{
    db_exec("DELETE FROM unit");
    add_item("fabric", "Canvas", "MTR", "", "Wovens", 0);
    // The message appears while the screen opens.
    dialogs.expect_message("Unit Master", "No Unit Master Defined", Icon::Information);
    run_menu("mnufabricee22");
    dialogs.verify();
    ASSERT_NE(screen(), nullptr);  // the screen stays open
    EXPECT_TRUE(screen()->isVisible());
    // Only the caption row: no items are listed.
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->text(1, 2), "");
    // The group box is empty as well: loading stops when the unit master is empty.
    EXPECT_EQ(unit_box()->count(), 0);
    EXPECT_EQ(group_box()->count(), 0);

    dialogs.expect_message("Unit Master", "No Unit Master Defined", Icon::Information);
    // Save repeats the message and stores nothing.
    save_item("Denim");
    dialogs.verify();
    EXPECT_EQ(count_rows("fabric"), 1);
}

TEST_F(ItemMaster, EmptyGroupMasterStopsTheListButSavesTheTypedCategory)
{
    db_exec("DELETE FROM trim_group");
    add_item("trim", "Hook", "PCS", "", "Zips", 0);
    dialogs.expect_message("Group Undefined", "No Group Defined", Icon::Information);
    run_menu("mnutrim");
    dialogs.verify();
    ASSERT_NE(screen(), nullptr);
    // Only the caption row.
    EXPECT_EQ(list()->rowCount(), 1);  // the trims are not listed
    // Units still load; only the group list is empty.
    EXPECT_EQ(entries(unit_box()), (QStringList{"KG", "MTR", "PCS"}));
    EXPECT_EQ(group_box()->count(), 0);

    // With no group entry a typed category is refused; an empty one is stored.
    choose(unit_box(), "KG");
    focus_on(group_box());
    retype(group_box()->lineEdit(), "Loose");
    dialogs.expect_message("Invalid Category", "Category is not in the list", Icon::Information);
    save_item("Rivet");
    dialogs.verify();
    EXPECT_EQ(stored("trim", "Rivet"), QStringList{});
    // With an empty category, Save passes the category check and stores the item.
    retype(group_box()->lineEdit(), "");
    dialogs.expect_message("Group Undefined", "No Group Defined", Icon::Information);  // the refill
    save_item("Rivet");
    dialogs.verify();
    // Stored with an empty categ and ocp 0.
    EXPECT_EQ(stored("trim", "Rivet"), (QStringList{"KG", QString::number(kg), "", "", "0"}));
}

} // namespace

// ---- keyboard order of the master screens: fields top to bottom, buttons last

namespace {

// A menu command, the object name of the screen it opens, and the names Tab is expected to reach.
struct TabCase {
    const char* menu;
    const char* screen;
    std::vector<const char*> order;  // from the first field on, as Tab walks it
};

// Lets gtest name each case by its menu command and screen.
void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << c.menu << " (" << c.screen << ")";
}

// Reuses ItemMaster's seeded units and groups.
class TabOrder : public ItemMaster, public ::testing::WithParamInterface<TabCase> {};

QString focused_name()
{
    QWidget* w = QApplication::focusWidget();
    // A typing combo box's text box stands for the combo box itself.
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    // Empty when no widget has focus.
    return w ? w->objectName() : QString();
}

TEST_P(TabOrder, TabWalksTheFieldsTopToBottomThenTheButtons)
{
    // The inserted rows are the ones the screens' lists need.
    db_insert("INSERT INTO buyer (name, type) VALUES ('Acme', 0)");  // the steps screen needs a buyer
    // the style screens need their lists
    db_insert("INSERT INTO sku_group (name) VALUES ('Shirts')");
    db_insert("INSERT INTO brand (name) VALUES ('Zed')");
    db_insert("INSERT INTO color (name) VALUES ('Red')");
    run_menu(GetParam().menu);
    Screen* s = find_screen(GetParam().screen);
    ASSERT_NE(s, nullptr);
    const std::vector<const char*>& order = GetParam().order;
    // Focus starts on the first named field; each Tab is sent to whichever widget holds focus.
    focus_on(control(s, order.front()));
    QStringList walked{focused_name()};
    // Only as many Tabs as names are given, so the trim case checks just its first six stops.
    for (size_t i = 1; i < order.size(); ++i) {
        press_key(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused_name();
    }
    QStringList expected;
    for (const char* name : order)
        expected << name;
    EXPECT_EQ(walked, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TabOrder,
    ::testing::Values(
        TabCase{"mnufabricee22", "fabric",
                {"my_name", "txt_width", "cmb_unit", "cmb_grp", "cmb_ocp", "Command3", "Command2", "g"}},
        TabCase{"mnutrim", "fabric", {"my_name", "txt_width", "cmb_unit", "cmb_grp", "cmb_ocp", "Command3"}},
        TabCase{"mnucateg", "sku_group", {"my_name", "Command3", "Command2", "g"}},
        TabCase{"mnutna", "tna",
                {"Combo1", "my_name", "days", "duration", "seq", "cmb_group", "Command3", "Command2"}},
        TabCase{"mnubuyer", "buyer",
                {"Text1_0", "loc_name", "Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "Text1_6", "Text1_7",
                 "Text1_8", "Text1_9", "Text1_10", "Text1_11", "Text1_12", "Text1_13", "Text1_14", "Text1_15",
                 "Text1_16", "Text1_17", "Text1_18", "Text1_19", "Text1_20", "Text1_21", "cmb_type", "Command1",
                 "Command3", "Command2"}},
        TabCase{"mnusku", "skumaster",
                {"my_name", "cmb_categ", "cmb_buyer", "cmb_brand", "desc", "cmb_color", "pcode", "eancode",
                 "hsncode", "GSTP", "track_code", "Command1", "Command7", "Command2"}},
        // the style's own boxes are shown only: the rates are the fields here
        TabCase{"mnuprodu", "skurate",
                {"cut_rate", "st_Rate", "pr_rate", "pk_rate", "cmb_sort", "Command1", "Command2", "Command3", "g"}}));

// Enter walks the same fields and then presses "&Add": a blank typed after
// leaving the name box never saves a fabric without its width.
TEST_F(ItemMaster, EnterWalksTheFieldsBeforeAdd)
{
    run_menu("mnufabricee22");
    focus_on(name_box());
    retype(name_box(), "Poplin");
    // Return in the name box moves focus to the width box instead of saving.
    press_key(name_box(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), width_box());
    // A blank typed into the width box leaves no row stored.
    type_text(width_box(), " ");
    EXPECT_EQ(count_rows("fabric"), 0);
    retype(width_box(), "58 in");
    for (const char* next : {"cmb_unit", "cmb_grp", "cmb_ocp", "Command3"}) {
        press_key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focused_name(), next);
        if (QString(next) == "cmb_unit")
            type_text(unit_box(), "M");  // the unit found by its first letter, taken by Enter
    }
    // Return on the Add button saves the item.
    press_key(save_button(), Qt::Key_Return);
    // Name, width and unit are joined with "/" to check all three in one value.
    EXPECT_EQ(first_text("SELECT CONCAT(name, '/', width, '/', unit) FROM fabric"), "Poplin/58 in/MTR");
}

} // namespace

// ---- every master screen fits a 1366 x 768 desktop

namespace {

class FitsTheDesktop : public ItemMaster, public ::testing::WithParamInterface<const char*> {};

TEST_P(FitsTheDesktop, TheScreenNeedsNoMoreRoomThanTheDesktopHas)
{
    // What a screen needs: the masters behind its lists.
    db_insert("INSERT INTO buyer (name, type) VALUES ('Acme', 0)");
    db_insert("INSERT INTO sup_group (name) VALUES ('Weavers')");
    for (const char* table : {"sku_group", "brand", "color"})
        add(table, "Any");
    add_item("fabric", "Poplin", "MTR", "58", "Wovens", 0);
    add_item("trim", "Button", "PCS", "", "Buttons", 0);
    db_insert("INSERT INTO sku (name, track_code, buyer) VALUES ('ST-1', 'JC1', 'Acme')");

    // 1366 x 768 less a window frame of 8 x 34 pixels.
    const QSize room(1366 - 8, 768 - 34);
    // Checked before the screen opens, so later messages are judged alone.
    dialogs.verify();
    run_menu(GetParam());
    // Falls back to the active window; a visible Screen among the top-level widgets is preferred,
    // and if several are visible, the last one listed wins.
    QWidget* s = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(w); screen && screen->isVisible())
            s = screen;
    ASSERT_NE(s, nullptr);
    // The larger of the size hint and the set minimum, taken in each direction.
    const QSize needed = s->minimumSizeHint().expandedTo(s->minimumSize());
    EXPECT_LE(needed.width(), room.width()) << s->objectName().toStdString();
    EXPECT_LE(needed.height(), room.height()) << s->objectName().toStdString();
}

// Eight menu commands, each opening one screen to measure.
INSTANTIATE_TEST_SUITE_P(Screens, FitsTheDesktop,
                         ::testing::Values("mnubuyer", "mnusupp", "mnucateg", "mnusku", "skubom", "mnufabricee22",
                                           "mnutna", "mnuprodu"));

} // namespace
