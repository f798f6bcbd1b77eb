// Names are stored trimmed on every master and document: a name typed with
// blanks around it (the master boxes open holding one) or picked from the list
// entry of an old record is saved without them, and found again by the
// lookups that compare names.

#include "masters/master_actions.h"
#include "stores/goods_iss.h"
#include "stores/stores_fixture.h"
#include "support/screen_moves.h"

#include "core/kit/date_box.h"
#include "support/screen_moves.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace stores_test;

namespace {

class StoredNames : public StoresTest {
protected:
    void SetUp() override
    {
        StoresTest::SetUp();
        // The item master needs a unit and a group to store an item.
        db_insert("INSERT INTO unit (name) VALUES ('MTR')");
        db_insert("INSERT INTO fabric_group (name) VALUES ('Knits')");
        db_insert("INSERT INTO trim_group (name) VALUES ('Buttons')");
    }
};

struct MasterCase {
    const char* menu;
    const char* screen;
    const char* table;
    const char* typed;   // what the user types over the box's blank
    const char* again;   // the same name typed another way: a duplicate
    const char* group = nullptr;  // an item's group, chosen with its unit
};

const MasterCase MASTERS[] = {
    {"mnucolor", "sku_group", "color", " NAVY", "navy  "},
    {"mnuunit", "sku_group", "unit", " KG ", "Kg"},
    {"brandmaster", "sku_group", "brand", "  Blue Bird  ", "BLUE BIRD"},
    {"mnufabricee22", "fabric", "fabric", " Poplin 40s ", "poplin 40s", "Knits"},
    {"mnutrim", "fabric", "trim", "Button 4 Hole   ", "  button 4 hole", "Buttons"},
};

TEST_F(StoredNames, AListMasterStoresTheNameTrimmedAndRefusesItTypedAgainAnotherWay)
{
    for (const MasterCase& c : MASTERS) {
        SCOPED_TRACE(c.menu);
        run_menu(c.menu);
        Screen* s = find_screen(c.screen);
        ASSERT_NE(s, nullptr);
        QLineEdit* name = control<QLineEdit>(s, "my_name");
        QPushButton* save = control<QPushButton>(s, "Command3");
        const QString stored = QString(c.typed).trimmed();
        // An item is stored with the unit and the group the user chooses.
        const auto choose_unit_and_group = [&] {
            if (!c.group)
                return;
            screen_test::choose(control<QComboBox>(s, "cmb_unit"), "MTR", screen_test::Popups::Closed);
            screen_test::choose(control<QComboBox>(s, "cmb_grp"), c.group, screen_test::Popups::Closed);
        };

        choose_unit_and_group();
        focus_on(name);
        retype(name, c.typed);
        click(save);
        EXPECT_EQ(count_rows(c.table, "name = BINARY ?", {stored}), 1);
        EXPECT_EQ(count_rows(c.table, "name <> TRIM(name)"), 0);
        EXPECT_EQ(column_texts(control<Grid>(s, "g"), 2).value(0), stored) << "the list shows the stored name";

        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        choose_unit_and_group();
        focus_on(name);
        retype(name, c.again);
        click(save);
        dialogs.verify();
        EXPECT_EQ(count_rows(c.table), c.table == QString("unit") ? 2 : 1);
        click(control<QPushButton>(s, "Command2"));
    }
}

TEST_F(StoredNames, AnEditedNameIsStoredTrimmed)
{
    const int navy = int(db_insert("INSERT INTO color (name) VALUES ('Navy')"));
    run_menu("mnucolor");
    Screen* s = find_screen("sku_group");
    ASSERT_NE(s, nullptr);
    double_click_row(control<Grid>(s, "g"), 1);
    QLineEdit* name = control<QLineEdit>(s, "my_name");
    focus_on(name);
    retype(name, "  Navy Blue ");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(control<QPushButton>(s, "Command3"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM color WHERE id = ?", {navy}), "Navy Blue");
}

TEST_F(StoredNames, APartyMasterStoresItsNamesTrimmedAndListsThemSo)
{
    run_menu("mnubuyer");
    Screen* s = find_screen("buyer");
    ASSERT_NE(s, nullptr);
    // The user types the names with blanks around them.
    const QList<std::pair<const char*, const char*>> typed = {
        {"Text1_0", " ACME RETAIL"}, {"loc_name", " Head Office "}, {"Text1_4", " Tiruppur"},
        {"Text1_6", " Tamil Nadu "}, {"Text1_11", " R. Kumar "}};
    for (const auto& [box, text] : typed) {
        QLineEdit* e = control<QLineEdit>(s, box);
        focus_on(e);
        e->selectAll();
        type_text(e, text);
        ASSERT_EQ(e->text(), text);
    }
    click(control<QPushButton>(s, "Command1"));

    const auto row = db_first("SELECT id, name, loc_name, city, state, cont_pers FROM buyer");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->text("name"), "ACME RETAIL");
    EXPECT_EQ(row->text("loc_name"), "Head Office");
    EXPECT_EQ(row->text("city"), "Tiruppur");
    EXPECT_EQ(row->text("state"), "Tamil Nadu");
    EXPECT_EQ(row->text("cont_pers"), "R. Kumar");

    // A list of main buyers shows the one spelling.
    run_menu("mnutna");
    Screen* steps = find_screen("tna");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(entries(control<ItemCombo>(steps, "Combo1")), QStringList{"ACME RETAIL (Head Office)"});
}

// Chooses the entry that shows `name`, blanks around it aside, as a user picks it.
void pick(QComboBox* combo, const QString& name)
{
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed() == name.trimmed())
            return choose(combo, combo->itemText(i));
    ADD_FAILURE() << "No entry " << name.toStdString() << " in " << combo->objectName().toStdString();
}

struct DocumentCase {
    const char* what;
    std::function<Screen*()> open;
    bool job_card;  // the screen takes a job card for its lines
    const char* header;
    const char* line_table;
};

TEST_F(StoredNames, ADocumentStoresThePickedNamesTrimmedAndFindsTheirRecords)
{
    // Records kept from before, with blanks around their names.
    const int kumar = insert_supplier(" Kumar Knit ", 1);
    const int twill = insert_item("fabric", "  Cotton Twill ", "MTR", "58");
    insert_style("ST-100", "JC1");

    const DocumentCase cases[] = {
        {"goods issue",
         [&] {
             main_window();
             open_goods_issue_challan();
             return find_screen("goods_iss");
         },
         true, "grey_iss_master", "grey_iss_det"},
        {"opening stock",
         [&] {
             run_menu("mnufabopen");
             return find_screen("Opening_stock");
         },
         false, "grey_open_master", "grey_open_det"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.what);
        Screen* s = c.open();
        ASSERT_NE(s, nullptr);
        pick(control<QComboBox>(s, "Combo1"), "Kumar Knit");
        if (c.job_card)
            pick(control<QComboBox>(s, "cmb_style"), "JC1");
        pick(control<QComboBox>(s, "cmb_item"), "Cotton Twill");
        retype(control<QLineEdit>(s, "qty"), "12");
        retype(control<QLineEdit>(s, "rate"), "5");
        click(control<QPushButton>(s, "okk"));

        const auto header = db_first("SELECT party, party_id FROM " + table_name(c.header));
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->text("party"), "Kumar Knit");
        EXPECT_EQ(header->integer("party_id"), kumar);
        const auto line = db_first("SELECT item, item_id FROM " + table_name(c.line_table));
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->text("item"), "Cotton Twill");
        EXPECT_EQ(line->integer("item_id"), twill) << "the item is found by its name";
    }
}

} // namespace
