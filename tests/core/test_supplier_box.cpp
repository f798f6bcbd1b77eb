// The supplier list of a screen that shows one document never holds the
// whole supplier master: it lists the first suppliers (of the screen's group)
// and those beginning with what the user types. A supplier beyond the first
// ones typed into the box is the entry a pick gives and is stored as a pick
// stores it; the stored document opened again shows its supplier although
// the list the screen opens with does not hold it. Text that is no supplier
// is refused as the screen refuses it, and nothing is stored. On the fabric order, the
// goods receipt, the goods issue, the opening stock, a production stage and
// the two material issues. A document is stored with its first line: the
// supplier typed is stored by the Add of a line.

#include "core/app/screen_host.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

using screen_test::close_popup;
using screen_test::move_to;

namespace {

class SupplierBox : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        db_insert("INSERT INTO sku (name, track_code) VALUES ('ST-1', 'JC1')");
        db_insert("INSERT INTO po_det (tran_no, sku, track_code, tot_pc) VALUES (1, 'ST-1', 'JC1', 100)");
        db_insert("INSERT INTO fabric (name, unit) VALUES ('Cotton', 'KGS')");
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Label', 'PCS')");
        db_insert("INSERT INTO job_type (name) VALUES ('Embroidery')");
        // More suppliers in each group than a list holds, all before the one
        // typed in name order.
        for (int group : {1, 4, 6})
            for (int k = 1; k <= MASTER_MATCHES + 5; ++k)
                db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)",
                          {QString("Abirami Mills %1-%2").arg(group).arg(k, 2, 10, QChar('0')), group});
        // The fabric supplier has an order, so the receipt finds its job cards.
        const int weavers = supplier("Zen Weavers", 1);
        db_insert("INSERT INTO grey_po_master (tran_no, tran_date, party, party_id) VALUES (1, '01/12/2026', "
                  "'Zen Weavers', ?)",
                  {weavers});
        db_insert("INSERT INTO grey_po_det (tran_no, sku, track_code, item, unit, qty, tot_qty) "
                  "VALUES (1, 'JC1', 'JC1', 'Cotton', 'KGS', 100, 100)");
        // The job card's bill of material: the items its orders and issues offer.
        db_insert("INSERT INTO bomm (sku, track_code, grey, grey_id, grey_qty, uom) VALUES ('ST-1', 'JC1', "
                  "'Cotton', (SELECT id FROM fabric WHERE name = 'Cotton'), 0.25, 'KGS')");
        db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_id, trim_qty, uom) VALUES ('ST-1', 'JC1', "
                  "'Label', (SELECT id FROM `trim` WHERE name = 'Label'), 1, 'PCS')");
        supplier("Zen Cutters", 4);
        supplier("Zen Embroidery", 6);
    }

    static int supplier(const QString& name, int group)
    {
        return int(db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)", {name, group}));
    }
};

// Opens a stored document: its number typed into the number box, which is then left.
std::function<void(Screen*)> open_number(const QString& number)
{
    return [number](Screen* s) {
        move_to(control<QLineEdit>(s, "tno"));
        retype(control<QLineEdit>(s, "tno"), number);
        move_to(control<QLineEdit>(s, "tdate"));
        close_popup();
    };
}

// Shows the job card of a production stage with "&Show".
void show_job_card(Screen* s)
{
    screen_test::choose(control<ItemCombo>(s, "cmb_Style"), "JC1", screen_test::Popups::Closed);
    click(control<QAbstractButton>(s, "Command3"));
}

TEST_F(SupplierBox, ASupplierTypedBeyondTheFirstListedIsStoredAndShownAgain)
{
    main_window();
    struct Case {
        const char* screen;
        std::function<void()> open;
        QString supplier;                      // beyond the first entries of the screen's list
        std::function<void(Screen*)> before;   // what the user does first, if anything
        std::function<void(Screen*)> refuse;   // what refuses text that is no supplier
        std::function<void(Screen*)> store;    // what stores the supplier: the first line added
        QString stored;                        // the stored supplier: "party/party_id"
        std::function<void(Screen*)> reopen;   // opens the stored document on a fresh screen, if there is one
        QString refusal_title, refusal_text;   // what store says to text that is no supplier
        Icon refusal_icon = Icon::Information;
        QStringList said_on_leaving = {};      // title and text said when the box is left with it
    };
    const auto save = [](Screen* s) { click(control<QAbstractButton>(s, "Command1")); };
    // A line added with the moves, as the user adds it.
    const auto add_line = [this](std::vector<std::pair<QString, QString>> moves) {
        return [this, moves](Screen* s) {
            for (const auto& [box, value] : moves) {
                if (auto* list = qobject_cast<QComboBox*>(find_widget(s, box))) {
                    move_to(list);
                    close_popup();
                    screen_test::choose(list, value, screen_test::Popups::Closed);
                } else if (auto* text = qobject_cast<QLineEdit*>(find_widget(s, box))) {
                    move_to(text);
                    close_popup();
                    retype(text, value);
                }
            }
            click(control<QAbstractButton>(s, "okk"));
            dialogs.verify();
        };
    };
    const auto menu = [this](const char* name) { return [this, name] { run_menu(name); }; };
    const std::vector<Case> cases = {
        {"grey_poform", menu("mnugrey"), "Zen Weavers", {}, save,
         add_line({{"cmb_order_type", "Job Card Wise"}, {"cmb_style", "JC1"}, {"cmb_item", "Cotton"},
                   {"tot_qty", "10"}, {"mdate", "30/12/2026"}}),
         "SELECT CONCAT(party, '/', party_id) FROM grey_po_master WHERE tran_no = 2", open_number("2"),
         "Invalid Supplier", "Supplier is not in the list"},
        // Text that is no supplier lists no job card to receive against: Save,
        // with no line to store, refuses.
        {"goods_rcv", menu("mnugreyr"), "Zen Weavers", {}, save,
         add_line({{"cmb_style", "JC1"}, {"cmb_item", "Cotton"}, {"qty", "5"}}),
         "SELECT CONCAT(party, '/', party_id) FROM grey_rec_master", open_number("1"), "Nothing to Save",
         "Choose the Item Name and add a line: Document No. 1 holds no line to save"},
        {"goods_iss", [] { open_goods_issue_challan(); }, "Zen Weavers", {},
         add_line({{"cmb_style", "JC1"}, {"cmb_item", "Cotton"}, {"qty", "5"}}),
         add_line({{"cmb_style", "JC1"}, {"cmb_item", "Cotton"}, {"qty", "5"}}),
         "SELECT CONCAT(party, '/', party_id) FROM grey_iss_master", open_number("1"), "Invalid Supplier",
         "Supplier is not in the list"},
        {"Opening_stock", menu("mnufabopen"), "Zen Weavers", {}, add_line({{"cmb_item", "Cotton"}, {"qty", "5"}}),
         add_line({{"cmb_item", "Cotton"}, {"qty", "5"}}),
         "SELECT CONCAT(party, '/', party_id) FROM grey_open_master", open_number("1"),
         "Invalid Store Location or Name", "Store Location or Name is not in the list"},
        {"prod_process", menu("mnustich"), "Zen Cutters", show_job_card,
         [](Screen* s) {
             retype(control<QLineEdit>(s, "s1_0"), "5");
             click(control<QAbstractButton>(s, "okk"));
         },
         [](Screen* s) {
             retype(control<QLineEdit>(s, "s1_0"), "5");
             click(control<QAbstractButton>(s, "okk"));
         },
         // A stage's Show lists the job card's entries of every worker and chooses none.
         "SELECT CONCAT(party, '/', party_id) FROM stich WHERE mode = 'I'", {}, "Invalid Job Worker Name",
         "Please Select Worker Name Properly", Icon::None},
        {"cut_iss", menu("mnucutiss"), "Zen Cutters", {}, save,
         add_line({{"cmb_style", "JC1"}, {"cmb_item_type", "Fabric"}, {"cmb_item", "Cotton"}, {"qty", "5"}}),
         "SELECT CONCAT(party, '/', party_id) FROM cut_iss_master", open_number("1"), "Invalid Job Worker Name",
         "Job Worker Name is not in the list"},
        {"emb_cut_iss", menu("mnuembspecial"), "Zen Embroidery", {}, save,
         add_line({{"cmb_style", "JC1"}, {"cmb_item_type", "Trims"}, {"cmb_item", "Label"}, {"qty", "5"}}),
         "SELECT CONCAT(party, '/', party_id) FROM emb_iss_master", open_number("1"), "Invalid Job Worker Name",
         "Job Worker Name is not in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const int id = first_text("SELECT id FROM supplier WHERE name = ?", {c.supplier}).toInt();
        close_all_screens();
        c.open();
        Screen* s = find_screen(c.screen);
        ASSERT_NE(s, nullptr);
        auto* box = control<ItemCombo>(s, "Combo1");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), MASTER_MATCHES);
        EXPECT_EQ(box->find_entry(c.supplier), -1);
        if (c.before)
            c.before(s);

        // Text that is no supplier: refused, nothing stored.
        const size_t stored_before = db_select(c.stored).size();
        move_to(box);
        close_popup();
        retype(box, "Zen Nobody");
        close_popup();
        if (!c.said_on_leaving.isEmpty())
            dialogs.expect_message(c.said_on_leaving.first(), c.said_on_leaving.last(), Icon::Information);
        press_key(box, Qt::Key_Tab);
        close_popup();
        dialogs.expect_message(c.refusal_title, c.refusal_text, c.refusal_icon);
        c.refuse(s);
        dialogs.verify();
        EXPECT_EQ(db_select(c.stored).size(), stored_before);

        move_to(box);
        close_popup();
        retype(box, c.supplier.toLower());
        close_popup();
        press_key(box, Qt::Key_Tab);
        close_popup();
        EXPECT_EQ(box->current_text(), c.supplier);
        EXPECT_EQ(box->current_id(), id);
        c.store(s);
        dialogs.verify();
        EXPECT_EQ(first_text(c.stored), c.supplier + "/" + QString::number(id));

        // Opened again, the list holds the first suppliers; the stored
        // document shows its own.
        if (!c.reopen)
            continue;
        close_all_screens();
        c.open();
        s = find_screen(c.screen);
        ASSERT_NE(s, nullptr);
        box = control<ItemCombo>(s, "Combo1");
        EXPECT_EQ(box->find_entry(c.supplier), -1);
        c.reopen(s);
        dialogs.verify();
        EXPECT_EQ(box->current_text(), c.supplier);
        EXPECT_EQ(box->current_id(), id);
    }
}

// Two workstations: a supplier chosen on a screen here is removed or renamed
// at another workstation before the line that stores it is added. The store
// reads it again where it stores it: a removed supplier is refused naming the
// box and the supplier, nothing stored; a renamed one is stored under the
// name the master holds now, with its id. A screen opened after the change no
// longer offers the old name, while typing too.
TEST_F(SupplierBox, ASupplierRemovedOrRenamedAtAnotherWorkstationIsReadAgainWhereItIsStored)
{
    main_window();
    struct Case {
        const char* screen;
        const char* menu;
        int group;                           // the suppliers the screen's list holds
        QString caption;                     // of its supplier box
        std::function<void(Screen*)> before;  // what the user does first, if anything
        std::vector<std::pair<QString, QString>> line;  // the first line's boxes and values
        const char* line_button;
        QString stored;  // the stored supplier of the document: "party/party_id"
        QString stored_lines;  // the lines stored, counted
    };
    const std::vector<Case> cases = {
        {"grey_poform", "mnugrey", 1, "Supplier", {},
         {{"cmb_order_type", "Job Card Wise"}, {"cmb_style", "JC1"}, {"cmb_item", "Cotton"}, {"tot_qty", "10"},
          {"mdate", "30/12/2026"}},
         "okk", "SELECT CONCAT(party, '/', party_id) FROM grey_po_master WHERE tran_no = 2",
         "SELECT COUNT(*) FROM grey_po_det WHERE tran_no = 2"},
        {"Opening_stock", "mnufabopen", 1, "Store Location or Name", {}, {{"cmb_item", "Cotton"}, {"qty", "5"}},
         "okk", "SELECT CONCAT(party, '/', party_id) FROM grey_open_master",
         "SELECT COUNT(*) FROM grey_open_det"},
        {"cut_iss", "mnucutiss", 4, "Job Worker Name", {},
         {{"cmb_style", "JC1"}, {"cmb_item_type", "Fabric"}, {"cmb_item", "Cotton"}, {"qty", "5"}}, "okk",
         "SELECT CONCAT(party, '/', party_id) FROM cut_iss_master", "SELECT COUNT(*) FROM cut_iss_det"},
        {"prod_process", "mnustich", 4, "Job Worker Name", show_job_card, {{"s1_0", "5"}}, "okk",
         "SELECT CONCAT(party, '/', party_id) FROM stich WHERE mode = 'I'", "SELECT COUNT(*) FROM stich WHERE mode = 'I'"},
    };
    struct Change {
        const char* what;
        const char* statement;  // run at the other workstation on the supplier `id`
        bool stored;
    };
    const Change changes[] = {
        {"removed", "DELETE FROM supplier WHERE id = ?", false},
        {"renamed", "UPDATE supplier SET name = CONCAT('Renamed Gauze ', id) WHERE id = ?", true},
    };
    const auto add_line = [this](Screen* s, const Case& c) {
        for (const auto& [box, value] : c.line) {
            if (auto* list = qobject_cast<QComboBox*>(find_widget(s, box))) {
                move_to(list);
                close_popup();
                screen_test::choose(list, value, screen_test::Popups::Closed);
            } else if (auto* text = qobject_cast<QLineEdit*>(find_widget(s, box))) {
                move_to(text);
                close_popup();
                retype(text, value);
            }
        }
        click(control<QAbstractButton>(s, c.line_button));
    };
    // The supplier box of the screen, opened by its menu command.
    const auto open = [this](const Case& c) -> ItemCombo* {
        close_all_screens();
        run_menu(c.menu);
        Screen* s = find_screen(c.screen);
        return s ? control<ItemCombo>(s, "Combo1") : nullptr;
    };
    // What the list shows as the text is typed.
    const auto typed = [](ItemCombo* box, const QString& text) {
        move_to(box);
        close_popup();
        retype(box, text);
        const QStringList shown = box->shown_matches();
        press_key(box, Qt::Key_Escape);
        close_popup();
        return shown;
    };
    int k = 0;
    for (const Case& c : cases) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(c.screen) + ", supplier " + change.what);
            const QString name = QString("Sakthi Gauze %1").arg(2467 + k++);
            const int id = supplier(name, c.group);
            ItemCombo* box = open(c);
            ASSERT_NE(box, nullptr);
            Screen* s = find_screen(c.screen);
            if (c.before)
                c.before(s);
            move_to(box);
            close_popup();
            retype(box, name);
            close_popup();
            press_key(box, Qt::Key_Tab);
            close_popup();
            ASSERT_EQ(box->current_id(), id);

            // What is stored: "" for no document.
            const auto stored = [](const QString& sql) { return db_value(sql).toString(); };
            const QStringList stored_before = {stored(c.stored), stored(c.stored_lines)};
            ASSERT_TRUE(run_on_other_workstation({QString(change.statement).replace("?", QString::number(id))}));
            if (!change.stored)
                dialogs.expect_message("Invalid " + c.caption,
                                       c.caption + " " + name + " is no longer in the master: choose again",
                                       Icon::Information);
            add_line(s, c);
            dialogs.verify();
            if (change.stored) {
                EXPECT_EQ(stored(c.stored), "Renamed Gauze " + QString::number(id) + "/" + QString::number(id));
                EXPECT_EQ(stored(c.stored_lines).toInt(), stored_before.last().toInt() + 1);
            } else {
                EXPECT_EQ((QStringList{stored(c.stored), stored(c.stored_lines)}), stored_before);
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(box->current_id(), 0);
            }
            // The next case starts from the fixture's documents alone.
            for (const QString& t : {"grey_po_master", "grey_po_det"})
                db_exec("DELETE FROM " + t + " WHERE tran_no > 1");
            for (const QString& t : {"grey_open_master", "grey_open_det", "cut_iss_master", "cut_iss_det", "stich"})
                db_exec("DELETE FROM " + t);

            // Opened again, the screen offers the supplier only as the master
            // holds it now: the old name is no entry, whatever is typed.
            box = open(c);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->find_entry(name), -1);
            EXPECT_EQ(typed(box, name), QStringList());
            if (change.stored)
                EXPECT_EQ(typed(box, "Renamed Gauze " + QString::number(id)),
                          QStringList{"Renamed Gauze " + QString::number(id)});
        }
    }
}

// A screen opened before another workstation renamed or removed suppliers,
// closed and opened again, no longer offers their old names, at first or as
// the user types, with no restart of the program.
TEST_F(SupplierBox, AScreenOpenedAfterAnotherWorkstationsChangeOffersNoOldName)
{
    main_window();
    const int gone = supplier("Abirami Mills 1-00", 1);
    const int renamed = supplier("Abirami Mills 1-000", 1);
    run_menu("mnugrey");
    auto* box = control<ItemCombo>(find_screen("grey_poform"), "Combo1");
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->find_entry("Abirami Mills 1-00"), 0);
    EXPECT_GE(box->find_entry("Abirami Mills 1-000"), 0);
    ASSERT_TRUE(run_on_other_workstation({"DELETE FROM supplier WHERE id = " + QString::number(gone),
                                          "UPDATE supplier SET name = 'Kaveri Mills' WHERE id = " +
                                              QString::number(renamed)}));
    close_all_screens();
    run_menu("mnugrey");
    box = control<ItemCombo>(find_screen("grey_poform"), "Combo1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->find_entry("Abirami Mills 1-00"), -1);
    EXPECT_EQ(box->find_entry("Abirami Mills 1-000"), -1);
    move_to(box);
    close_popup();
    retype(box, "abirami mills 1-0");
    const QStringList shown = box->shown_matches();
    EXPECT_FALSE(shown.contains("Abirami Mills 1-00")) << shown.join(", ").toStdString();
    EXPECT_FALSE(shown.contains("Abirami Mills 1-000")) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.value(0), "Abirami Mills 1-01");
    retype(box, "kaveri mills");
    EXPECT_EQ(box->shown_matches(), QStringList{"Kaveri Mills"});
    press_key(box, Qt::Key_Tab);
    close_popup();
    EXPECT_EQ(box->current_id(), renamed);
}

} // namespace
