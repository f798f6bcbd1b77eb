/*
 * Drives the TNA steps screen from its menu entry: a buyer drop-down chooses whose steps the grid
 * lists, and the boxes add a step or, after a double-click on a row, update it. The fixture seeds
 * two main buyers, a despatch location under Acme and a buyer with no name, so the tests can check
 * which buyers the drop-down offers. Steps are inserted straight into the table with buyer_name x,
 * while the screen writes the chosen entry's text there, so the two can be told apart. Each
 * accessor finds the screen by name, so run_menu comes first.
 */
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/master_actions.h"
#include "masters/tna.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Keeps the ids of the two main buyers; most tests work on Acme's steps.
class TnaSteps : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // The third argument is the location name, shown in brackets after the buyer name in the
        // drop-down: Zara (HQ), Acme ().
        zara = buyer("Zara", 0, "HQ");
        acme = buyer("Acme", 0, "");
        buyer("Acme Delhi", acme, "DEL");  // a despatch location
        buyer("", 0, "");                   // no name
    }

    // Inserts a buyer and returns its id; type holds the main buyer's id for a location and 0 for
    // a main buyer.
    int buyer(const QString& name, int type, const QString& loc)
    {
        return int(db_insert("INSERT INTO buyer (name, type, loc_name) VALUES (?,?,?)", {name, type, loc}));
    }
    // Inserts a step directly with buyer_name fixed to x, so an update that leaves buyer_name
    // alone still shows x.
    int step(int buyer_id, const QString& name, int days, int duration, int seq)
    {
        return int(db_insert("INSERT INTO tna (name, days, duration, seq, buyer_id, buyer_name) VALUES (?,?,?,?,?,?)",
                             {name, days, duration, seq, buyer_id, "x"}));
    }

    // Finds a control of the tna screen by name on every call; T defaults to QWidget where only
    // focus or identity is checked.
    template <class T = QWidget>
    T* box(const char* name) { return control<T>(find_screen("tna"), name); }
    ItemCombo* buyers() { return box<ItemCombo>("Combo1"); }
    QLineEdit* name_box() { return box<QLineEdit>("my_name"); }
    QLineEdit* days_box() { return box<QLineEdit>("days"); }
    QLineEdit* duration_box() { return box<QLineEdit>("duration"); }
    QLineEdit* seq_box() { return box<QLineEdit>("seq"); }
    QPushButton* save_button() { return box<QPushButton>("Command3"); }
    Grid* list() { return box<Grid>("g"); }

    // Chooses a buyer from the drop-down, as a user does.
    void pick_buyer(const QString& entry) { screen_test::choose(buyers(), entry); }
    // Moves to another buyer with an arrow key and takes it with Enter.
    void choose_buyer(Qt::Key key)
    {
        // The list gets the focus first so the arrow key moves its current entry, and Return takes
        // that entry as the choice.
        focus_on(buyers());
        press_key(buyers(), key);
        press_key(buyers(), Qt::Key_Return);
    }
    void fill(const QString& name, const QString& days, const QString& duration, const QString& seq)
    {
        // Each box gets the focus before its text is typed; the name comes last, so the focus ends
        // on the name box.
        for (auto [b, text] : {std::pair{days_box(), days}, {duration_box(), duration}, {seq_box(), seq}}) {
            focus_on(b);
            retype(b, text);
        }
        focus_on(name_box());
        retype(name_box(), name);
    }
    QStringList boxes()
    {
        return {name_box()->text(), days_box()->text(), duration_box()->text(), seq_box()->text()};
    }
    // name, days, duration, seq, buyer_id, buyer_name of a step
    QStringList stored(int id)
    {
        // Reads the row back, or gives an empty list when the id is gone.
        const auto r = db_first("SELECT name, days, duration, seq, buyer_id, buyer_name FROM tna WHERE id = ?", {id});
        if (!r)
            return {};
        return {r->text(0), r->text(1), r->text(2), r->text(3), r->text(4), r->text(5)};
    }

    int zara = 0, acme = 0;
};

TEST_F(TnaSteps, OpeningChoosesNoBuyerAndChoosingOneListsItsSteps)
{
    // Steps are inserted out of sequence order, so the listing order has to come from seq, not
    // from id.
    step(acme, "Sewing", 10, 5, 2);
    const int cutting = step(acme, "Cutting", 0, 3, 1);
    step(zara, "Fit", 0, 2, 1);
    run_menu("mnutna");
    Screen* s = find_screen("tna");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "TNA Steps");

    QStringList entries;
    for (int i = 0; i < buyers()->count(); ++i)
        entries << buyers()->itemText(i);
    // Only main buyers with a name are offered: Acme Delhi and the nameless buyer are left out,
    // and the entries run by name.
    EXPECT_EQ(entries, (QStringList{"Acme ()", "Zara (HQ)"}));
    EXPECT_EQ(buyers()->chosen_index(), -1) << "no buyer is chosen for the user";
    EXPECT_EQ(buyers()->currentText(), "");
    EXPECT_EQ(boxes(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(save_button()->text(), "&SAVE");
    // With no buyer chosen the grid has the caption row and one empty row.
    EXPECT_EQ(list()->rowCount(), 2) << "no buyer, no steps";
    EXPECT_EQ(list()->text(1, 2), "");

    pick_buyer("Acme ()");
    EXPECT_EQ(buyers()->current_id(), acme);
    Grid* g = list();
    EXPECT_EQ(g->columnCount(), 9);
    const QStringList captions = {"Sno", "ID", "Process Name", "Days", "duration", "Seq", "Buyer", "Document Group", ""};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(g->text(0, c), captions[c]);
    EXPECT_EQ(g->width_twips(1), 0);
    EXPECT_NEAR(g->width_twips(2), 2500, Grid::TWIPS_PER_PIXEL);
    // Caption row, Acme's two steps and two empty rows; column 6 shows the stored buyer_name x.
    ASSERT_EQ(g->rowCount(), 2 + 3);
    EXPECT_EQ(g->text(1, 0), "1");
    EXPECT_EQ(g->text(1, 1), QString::number(cutting));
    EXPECT_EQ(g->text(1, 3), "0");
    EXPECT_EQ(g->text(1, 4), "3");
    EXPECT_EQ(g->text(1, 5), "1");
    EXPECT_EQ(g->text(1, 6), "x");
    EXPECT_EQ(column_texts(g, 2), (QStringList{"Cutting", "Sewing", "", ""}));

    // Down from Acme reaches Zara, the next entry by name, and the grid reloads with Zara's single
    // step.
    choose_buyer(Qt::Key_Down);
    EXPECT_EQ(buyers()->current_id(), zara);
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Fit", "", ""}));
}

TEST_F(TnaSteps, AStepNameIsUniquePerBuyer)
{
    step(acme, "Cutting", 0, 3, 1);
    run_menu("mnutna");
    pick_buyer("Acme ()");
    // The check compares trimmed names without letter case, so each typed form clashes with
    // Cutting.
    for (const QString typed : {"Cutting", "  cutting ", "CUTTING"}) {
        SCOPED_TRACE(typed.toStdString());
        fill(typed, "1", "2", "3");
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        click(save_button());
        dialogs.verify();
        // A refusal keeps the typed text and puts the focus back on the name box.
        EXPECT_EQ(name_box()->text(), typed);
        EXPECT_TRUE(name_box()->hasFocus());
    }
    EXPECT_EQ(count_rows("tna"), 1);

    choose_buyer(Qt::Key_Down);  // Zara may have a step of that name
    fill("  cutting ", "1", "2", "3");
    click(save_button());
    const int id = db_value("SELECT id FROM tna WHERE buyer_id = ?", {zara}).toInt();
    // The name is stored trimmed, and buyer_name gets the drop-down entry's text with its
    // location.
    EXPECT_EQ(stored(id), (QStringList{"cutting", "1", "2", "3", QString::number(zara), "Zara (HQ)"}));
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"cutting", "", ""}));
}

TEST_F(TnaSteps, AddStoresTheStepAndKeepsTheDuration)
{
    run_menu("mnutna");
    pick_buyer("Acme ()");
    fill("  Washing ", "5", "3", "4");
    click(save_button());
    const int id = db_value("SELECT id FROM tna").toInt();
    EXPECT_EQ(stored(id), (QStringList{"Washing", "5", "3", "4", QString::number(acme), "Acme ()"}));
    // After an add every box is emptied except duration, which stays for the next step.
    EXPECT_EQ(boxes(), (QStringList{"", "", "3", ""}));
    EXPECT_TRUE(name_box()->hasFocus());

    // A box reads a number only when its whole text is one: else it is
    // refused naming the box, and nothing is stored.
    fill("Dyeing", "7 days", "", "x");
    dialogs.expect_message("Invalid Start Days", "Start Days is not a number", Icon::Information);
    click(save_button());
    dialogs.verify();
    EXPECT_EQ(count_rows("tna", "name = 'Dyeing'"), 0);
    // 1,000 passes as 1000, the empty duration as 0, and the spaces around 12 are ignored.
    fill("Dyeing", "1,000", "", " 12 ");
    click(save_button());
    const int dyeing = db_value("SELECT id FROM tna WHERE name = 'Dyeing'").toInt();
    EXPECT_EQ(stored(dyeing).mid(1, 3), (QStringList{"1000", "0", "12"}));
}

TEST_F(TnaSteps, UpdateStoresTheNameTrimmedAndKeepsTheSequenceBox)
{
    const int cutting = step(acme, "Cutting", 2, 3, 1);
    step(acme, "Sewing", 10, 5, 2);
    run_menu("mnutna");
    pick_buyer("Acme ()");
    double_click_row(list(), 1);
    EXPECT_EQ(save_button()->text(), "&Update");
    // The double-click fills the boxes from row 1 and turns the button to Update.
    EXPECT_EQ(boxes(), (QStringList{"Cutting", "2", "3", "1"}));

    focus_on(name_box());
    retype(name_box(), " Cutting room ");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(save_button());
    dialogs.verify();
    // buyer_name stays x: the update does not rewrite it from the drop-down.
    EXPECT_EQ(stored(cutting), (QStringList{"Cutting room", "2", "3", "1", QString::number(acme), "x"}));
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Cutting room", "Sewing", "", ""}));
    // After an update only the sequence box keeps its value, where an add keeps duration instead.
    EXPECT_EQ(boxes(), (QStringList{"", "", "", "1"}));
    EXPECT_EQ(save_button()->text(), "&Save");

    // With the update finished, Save adds a new row rather than changing Cutting.
    fill("Packing", "20", "2", "3");  // add mode again
    click(save_button());
    EXPECT_EQ(count_rows("tna"), 3);
}

TEST_F(TnaSteps, AnEditBegunOnOneBuyerUpdatesThatStep)
{
    const int cutting = step(acme, "Cutting", 2, 3, 1);
    step(zara, "Fit", 0, 2, 1);
    run_menu("mnutna");
    pick_buyer("Acme ()");
    double_click_row(list(), 1);
    // Choosing another buyer after the double-click keeps the edit going: the button still reads
    // Update.
    choose_buyer(Qt::Key_Down);
    EXPECT_EQ(save_button()->text(), "&Update");
    focus_on(seq_box());
    retype(seq_box(), "9");
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(save_button());
    dialogs.verify();
    // The step keeps Acme's buyer_id although Zara is chosen; only its seq changes, while the grid
    // shows Zara's steps.
    EXPECT_EQ(stored(cutting), (QStringList{"Cutting", "2", "3", "9", QString::number(acme), "x"}));
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Fit", "", ""}));
}

TEST_F(TnaSteps, StepsAreListedBySequence)
{
    run_menu("mnutna");
    pick_buyer("Acme ()");
    // The blank seq is stored as 0 and so sorts before 1.
    for (auto [name, seq] : {std::pair{"Third", "3"}, {"First", "1"}, {"Unnumbered", " "}, {"Second", "2"}}) {
        fill(name, "0", "1", seq);
        click(save_button());
    }
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Unnumbered", "First", "Second", "Third", "", ""}));
    EXPECT_EQ(column_texts(list(), 5), (QStringList{"0", "1", "2", "3", "", ""}));
    // Serial numbers follow the sorted order, 1 to 4.
    EXPECT_EQ(column_texts(list(), 0).mid(0, 4), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(TnaSteps, DeleteAsksAndRemovesTheStep)
{
    step(acme, "Cutting", 0, 3, 1);
    const int sewing = step(acme, "Sewing", 0, 3, 2);
    run_menu("mnutna");
    pick_buyer("Acme ()");
    // Answering no leaves the row; both answers go through the same confirmation.
    dialogs.answer_no("Confirm Deletion", "Sure want to delete this entry");
    press_delete_on_row(list(), 1);
    dialogs.verify();
    EXPECT_EQ(count_rows("tna"), 2);

    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_delete_on_row(list(), 1);
    dialogs.verify();
    // Row 1 held Cutting, seq 1, so only Sewing is left.
    EXPECT_EQ(query_texts("SELECT id FROM tna"), QStringList{QString::number(sewing)});
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Sewing", "", ""}));
}

TEST_F(TnaSteps, TheDocumentGroupIsPickedFromTheQualityGroupsAndStoredAsItsCode)
{
    load_schema();  // puts back the document groups every installation has
    run_menu("mnutna");
    pick_buyer("Acme ()");
    ItemCombo* groups = box<ItemCombo>("cmb_group");
    QStringList entries;
    for (int i = 0; i < groups->count(); ++i)
        entries << groups->itemText(i);
    // The group list starts with an empty entry for no group, then the groups by name.
    EXPECT_EQ(entries, query_texts("SELECT '' UNION ALL (SELECT name FROM doc_group ORDER BY name)"));
    EXPECT_EQ(groups->currentIndex(), 0) << "no group until one is picked";
    EXPECT_FALSE(groups->isEditable()) << "pick only";

    // Each case: the group picked, the code stored and the group listed.
    struct Case {
        QString step, group, code;
    };
    // Cutting picks the empty entry, which stores an empty type.
    const std::vector<Case> cases = {
        {"Fit", "Fit Approval", "FIT"}, {"Inspection", "Inspection", "INS"}, {"Cutting", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        fill(c.step, "0", "5", "1");
        ASSERT_TRUE(groups->select_text(c.group));
        click(save_button());
        EXPECT_EQ(first_text("SELECT type FROM tna WHERE name = ?", {c.step}), c.code);
        EXPECT_EQ(groups->currentIndex(), 0) << "the next step's group is picked afresh";
    }
    // Column 7 shows the group name, not the stored code; Cutting's row is blank.
    EXPECT_EQ(column_texts(list(), 7), (QStringList{"Fit Approval", "Inspection", "", "", ""}));

    // Editing a step shows its group; Update stores the group picked then.
    double_click_row(list(), 1);
    EXPECT_EQ(groups->currentText(), "Fit Approval");
    ASSERT_TRUE(groups->select_text("PP Approval"));
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(save_button());
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT type FROM tna WHERE name = 'Fit'"), "PP");
    EXPECT_EQ(groups->currentIndex(), 0);
    // Row 3 is Cutting, saved without a group.
    double_click_row(list(), 3);
    EXPECT_EQ(groups->currentText(), "") << "a step without a group";
}

TEST_F(TnaSteps, WithoutAMainBuyerTheScreenOpensEmptyAndRefusesSave)
{
    // Every named buyer becomes a location under acme; acme then gets type 0 but an empty name, so
    // no main buyer with a name is left.
    db_exec("UPDATE buyer SET type = ? WHERE name <> ''", {acme});  // only locations left
    db_exec("UPDATE buyer SET type = 0 WHERE id = ?", {acme});
    db_exec("UPDATE buyer SET name = '' WHERE id = ?", {acme});
    dialogs.expect_message("Buyer Not Defined", "Please Enter Buyer Master", Icon::Information);
    run_menu("mnutna");
    dialogs.verify();
    ASSERT_NE(find_screen("tna"), nullptr);
    EXPECT_EQ(buyers()->count(), 0);
    // Only the caption row, as no buyer can be chosen.
    EXPECT_EQ(list()->rowCount(), 1);

    fill("Cutting", "1", "2", "3");
    dialogs.expect_message("Invalid Buyer Name", "Choose the Buyer Name", Icon::Information);
    // Save is pressed from the keyboard; the missing buyer is reported and no step is written.
    press_by_key(save_button());
    dialogs.verify();
    EXPECT_EQ(count_rows("tna"), 0);
}

// A step belongs to the buyer the user chose: Save with none chosen is
// refused naming the list, with the focus on it, and nothing is stored.
TEST_F(TnaSteps, SaveWithNoBuyerChosenIsRefusedNamingTheList)
{
    run_menu("mnutna");
    fill("Cutting", "1", "2", "3");
    dialogs.expect_message("Invalid Buyer Name", "Choose the Buyer Name", Icon::Information);
    press_by_key(save_button());
    dialogs.verify();
    EXPECT_EQ(count_rows("tna"), 0);
    // The focus goes to the buyer list and the boxes keep their text, so choosing a buyer is all
    // that remains.
    EXPECT_EQ(QApplication::focusWidget(), buyers());
    EXPECT_EQ(boxes(), (QStringList{"Cutting", "1", "2", "3"}));
}

// Update refuses what Save refuses: a name another step of the step's own
// buyer holds, trimmed and in any letter case, the step itself left out;
// another buyer's step of that name is no duplicate.
TEST_F(TnaSteps, UpdateRefusesANameAnotherStepOfItsBuyerHolds)
{
    step(acme, "Cutting", 0, 3, 1);
    const int sewing = step(acme, "Sewing", 0, 3, 2);
    step(zara, "Washing", 0, 3, 1);
    run_menu("mnutna");
    pick_buyer("Acme ()");
    // Row 2 is Sewing, seq 2.
    double_click_row(list(), 2);
    ASSERT_EQ(name_box()->text(), "Sewing");
    pick_buyer("Zara (HQ)");  // the step stays Acme's
    // Though Zara is now chosen, the typed names are checked against Acme's steps, the buyer of
    // the step being edited.
    for (const QString typed : {"cutting", " CUTTING "}) {
        SCOPED_TRACE(typed.toStdString());
        focus_on(name_box());
        retype(name_box(), typed);
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        press_by_key(save_button());
        dialogs.verify();
        EXPECT_EQ(save_button()->text(), "&Update") << "still editing";
    }
    EXPECT_EQ(stored(sewing).value(0), "Sewing");
    // Another buyer's step name, and its own name in other letters, are stored.
    pick_buyer("Acme ()");
    // washing is only Zara's step name and SEWING is the step's own, so neither clashes, and each
    // is stored trimmed.
    for (const QString typed : {"washing", " SEWING "}) {
        SCOPED_TRACE(typed.toStdString());
        // Each successful update ends the edit, so the row is double-clicked again before the next
        // name.
        double_click_row(list(), 2);
        focus_on(name_box());
        retype(name_box(), typed);
        dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
        press_by_key(save_button());
        dialogs.verify();
        EXPECT_EQ(stored(sewing).value(0), typed.trimmed());
    }
}

} // namespace
