// Two workstations on one record: workstation A opens a record from the store,
// workstation B (a connection of its own) changes it, then A edits it and
// saves. A's save is refused in plain words and stores nothing; the row stays
// as B left it. Opened again, A's edit is saved. Masters and documents alike.

#include "core/app/screen_host.h"
#include "core/data/doc_save.h"
#include "masters/bomm.h"
#include "masters/bomm_size_plan.h"
#include "masters/master_actions.h"
#include "procurement/order_fixture.h"

#include <QCheckBox>

#include <functional>

using namespace order_test;

namespace {

// The fixture's own steps, for the cases' table.
struct Workstation : OrderTest {
    using OrderTest::open_order;
    using OrderTest::run_menu;
};

struct ChangedCase {
    const char* what;
    QStringList setup;  // the stored record, written before A opens it
    // A opens the record (by its menu command) and shows it.
    std::function<void(Workstation&)> open;
    // B's change: statements on its own connection.
    QStringList at_b;
    // A's edit and its save.
    std::function<void(Workstation&)> edit_and_save;
    QString told;  // the refusal's text (title "Not Saved")
    QString saved_told;  // what a save says when it stores ("Updated"), empty for nothing
    // The row as read back: after B's change, and after A's save opened again.
    QString stored;
    QString as_b_left;
    QString as_a_saved;
    // The title and icon of saved_told.
    QString saved_title = "Update Confirmation";
    Icon saved_icon = Icon::Information;
};

void PrintTo(const ChangedCase& c, std::ostream* os)
{
    *os << c.what;
}

Grid* list_of(const QString& screen) { return control<Grid>(find_screen(screen), "g"); }
QLineEdit* box_of(const QString& screen, const QString& name) { return control<QLineEdit>(find_screen(screen), name); }
QPushButton* button_of(const QString& screen, const QString& name)
{
    return control<QPushButton>(find_screen(screen), name);
}

void retype_box(QLineEdit* box, const QString& text)
{
    focus_on(box);
    retype(box, text);
}

// The bill of material of JC1, shown as the clerk shows it.
void show_bill_of_material(Workstation& t)
{
    t.run_menu("skubom");
    auto* s = screen_as<bomm>("bomm");
    ASSERT_NE(s, nullptr);
    screen_test::choose(control<ItemCombo>(s, "cmb_job"), "JC1");
    click(s->show_button);
    // On to the lines, as the clerk goes: leaving the style list shows the
    // job card again, and that is no edit of it.
    focus_on(control<Grid>(s, "g1"));
}

QLineEdit* bom_box(const QString& name) { return box_of("bomm", name); }

const QString BOM_CHANGED =
    "The bill of material of job card JC1 was changed at another workstation after you opened it: open it again";

const std::vector<ChangedCase>& cases()
{
    static const std::vector<ChangedCase> table = {
        {"a name master entry",
         {"INSERT INTO sku_group (name) VALUES ('Knits')"},
         [](Workstation& t) {
             t.run_menu("mnucateg");
             double_click_row(list_of("sku_group"), 1);
         },
         {"UPDATE sku_group SET name = 'Knitwear' WHERE name = 'Knits'"},
         [](Workstation&) {
             retype_box(box_of("sku_group", "my_name"), "Knit Tops");
             click(button_of("sku_group", "Command3"));
         },
         "The entry Knits was changed at another workstation after you opened it: open it again", "Updated",
         "SELECT GROUP_CONCAT(name) FROM sku_group", "Knitwear", "Knit Tops"},
        {"an item of the fabric master",
         {"INSERT INTO unit (name) VALUES ('MTR'), ('YDS'), ('KGS')", "INSERT INTO fabric_group (name) VALUES ('Wovens')"},
         [](Workstation& t) {
             t.run_menu("mnufabricee22");
             double_click_row(list_of("fabric"), 1);  // Cotton Twill, the first by name
         },
         {"UPDATE fabric SET width = '58' WHERE name = 'Cotton Twill'"},
         [](Workstation&) {
             retype_box(box_of("fabric", "my_name"), "Cotton Twill Dyed");
             click(button_of("fabric", "Command3"));
         },
         "The entry Cotton Twill was changed at another workstation after you opened it: open it again", "Updated",
         "SELECT CONCAT(name, '|', width) FROM fabric WHERE name LIKE 'Cotton Twill%'", "Cotton Twill|58",
         "Cotton Twill Dyed|58"},
        {"a fabric purchase order",
         {"INSERT INTO grey_po_master (tran_no, tran_date, party, party_id, user_time) SELECT 3, '05/11/2026', "
          "name, id, 'Job Card Wise' FROM supplier WHERE name = 'Sri Ganesh Textiles'",
          "INSERT INTO grey_po_det (tran_no, sku, track_code, item, unit, tot_qty) "
          "VALUES (3, 'JC1', 'JC1', 'Cotton Twill', 'MTR', 12)"},
         [](Workstation& t) {
             grey_poform* s = t.open_order("mnugrey");
             ASSERT_NE(s, nullptr);
             type_into(control<QLineEdit>(s, "tno"), "3");
             move_to(control<DateBox>(s, "tdate"));
             ASSERT_EQ(control<DateBox>(s, "tdate")->text(), "05/11/2026");
         },
         {"UPDATE grey_po_master m JOIN supplier p ON p.name = 'Amman Dyeing Works' SET m.party = p.name, "
          "m.party_id = p.id WHERE m.tran_no = 3"},
         [](Workstation&) {
             auto* s = screen_as<grey_poform>("grey_poform");
             type_into(control<DateBox>(s, "tdate"), "06/11/2026");
             click(s->save_button);
         },
         "Document No. 3 was changed at another workstation after you opened it: open it again", "",
         "SELECT CONCAT(tran_date, '|', party, '|', (SELECT COUNT(*) FROM grey_po_det)) FROM grey_po_master",
         "05/11/2026|Amman Dyeing Works|1", "06/11/2026|Amman Dyeing Works|1"},
        {"the article codes of a bill of material",
         {"INSERT INTO bomm_sku (sku, track_code, xs) VALUES ('ST-100', 'JC1', 'A-XS')"},
         show_bill_of_material,
         {"UPDATE bomm_sku SET xs = 'B-XS'"},
         [](Workstation&) {
             retype_box(bom_box("code_0"), "C-XS");
             click(button_of("bomm", "Command6"));
         },
         BOM_CHANGED, "", "SELECT GROUP_CONCAT(xs) FROM bomm_sku", "B-XS", "C-XS"},
        {"article codes given at both to a bill of material that had none",
         {},
         show_bill_of_material,
         {"INSERT INTO bomm_sku (sku, track_code, xs) VALUES ('ST-100', 'JC1', 'B-XS')"},
         [](Workstation&) {
             retype_box(bom_box("code_0"), "C-XS");
             click(button_of("bomm", "Command6"));
         },
         BOM_CHANGED, "", "SELECT GROUP_CONCAT(xs) FROM bomm_sku", "B-XS", "C-XS"},
        {"a size plan row of a bill of material",
         {"INSERT INTO bomm_det (sku, track_code, bomm_seq, m) VALUES ('ST-100', 'JC1', 0, 2)"},
         show_bill_of_material,
         {"UPDATE bomm_det SET m = 3"},
         [](Workstation&) {
             auto* s = screen_as<bomm>("bomm");
             click(s->size_plan->specs_check);
             retype_box(bom_box("s1_2"), "4");
             click(s->size_plan->add_button);
         },
         BOM_CHANGED, "", "SELECT GROUP_CONCAT(CONCAT(bomm_seq, ':', m)) FROM bomm_det", "0:3.0000", "0:4.0000"},
        {"the cost roll up of a bill of material",
         {},
         show_bill_of_material,
         {"UPDATE bomm SET frate = 32, famt = 40 WHERE grey = 'Cotton Twill'"},
         [](Workstation&) { retype_box(bom_box("mp"), "5"); },
         BOM_CHANGED, "",
         "SELECT GROUP_CONCAT(DISTINCT CONCAT(margin, '|', prod_cost)) FROM bomm WHERE track_code = 'JC1'",
         "0.0000|0.0000", "5.0000|40.0000"},
        {"the invoice prefix of the companies",
         {"INSERT INTO company (code, name, ser_Tax_no) VALUES ('AAA', 'First Mills', 'KG/'), "
          "('BBB', 'Second Mills', 'KG/')"},
         [](Workstation& t) { t.run_menu("mnusetup"); },
         {"UPDATE company SET ser_Tax_no = 'SR/'"},
         [](Workstation&) {
             retype_box(box_of("setup", "prefix"), "GS/");
             click(button_of("setup", "Command8"));
         },
         "The invoice prefix was changed at another workstation after you opened it: open it again", "Done",
         "SELECT GROUP_CONCAT(ser_Tax_no ORDER BY code) FROM company WHERE code IN ('AAA', 'BBB')", "SR/,SR/",
         "GS/,GS/", "Software Setup Parameters", Icon::None},
    };
    return table;
}

class ChangedElsewhere : public Workstation, public ::testing::WithParamInterface<ChangedCase> {};

} // namespace

TEST_P(ChangedElsewhere, TheSecondSaveIsRefusedAndStoresNothingUntilTheRecordIsOpenedAgain)
{
    const ChangedCase& c = GetParam();
    for (const QString& statement : c.setup)
        db_exec(statement);
    c.open(*this);
    ASSERT_TRUE(run_on_other_workstation(c.at_b));

    dialogs.expect_message("Not Saved", c.told, Icon::Information);
    c.edit_and_save(*this);
    dialogs.verify();
    EXPECT_EQ(first_text(c.stored), c.as_b_left) << "nothing of A's save is stored";

    // Opened again, it shows B's change, and A's edit is saved over it.
    close_all_screens();
    c.open(*this);
    if (!c.saved_told.isEmpty())
        dialogs.expect_message(c.saved_title, c.saved_told, c.saved_icon);
    c.edit_and_save(*this);
    dialogs.verify();
    EXPECT_EQ(first_text(c.stored), c.as_a_saved);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangedElsewhere, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ChangedCase>& info) {
                             QString name = QString(info.param.what).replace(' ', '_');
                             return name.toStdString();
                         });
