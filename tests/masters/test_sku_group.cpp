/*
 * Drives the one name-master screen (class sku_group) through each menu command and checks its
 * list, Save, Update, Delete and duplicate rules against the database. The NameMaster fixture
 * opens the screen with run_menu, finds its controls by object name on every call, and seeds or
 * reads tables directly through SQL, bypassing the screen. Each test sets its dialog expectations
 * before the action and checks them with dialogs.verify() afterwards. A parameterized suite
 * repeats the update rules for every entry of COMMANDS. The race section has a worker test,
 * launched in several processes by run_race and meeting at a barrier before each Save, and a test
 * that counts the stored rows and the duplicate dialogs.
 */
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "masters/master_actions.h"
#include "masters/master_screen.h"
#include "masters/sku_group.h"
#include "core/data/master_table.h"
#include "support/race.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A menu command, the table it opens the shared screen on, and the caption the screen must show
// for it.
struct NameCommand {
    const char* menu;
    const char* table;
    const char* caption;
};

// Googletest uses this overload to print a parameter in test names and failure messages, instead
// of dumping its raw bytes.
void PrintTo(const NameCommand& c, std::ostream* os)
{
    *os << c.menu << " (" << c.table << ", \"" << c.caption << "\")";
}

// This one list drives both the parameterized update suite and
// EachCommandShowsAndWritesItsOwnTable, so any entry added here is tested by both.
const NameCommand COMMANDS[] = {
    {"mnusupgrp", "sup_group", "Supplier Group"},
    {"mnucateg", "sku_group", "Sku Group Module"},
    {"brandmaster", "brand", "Brand Master"},
    {"mnucolor", "color", "Color Master"},
    {"mnuunit", "unit", "Unit Master"},
    {"mnujob", "job_type", "job_type"},
    {"mnudyeoritd", "print_type", "Dyeing and Printing Process Type"},
    {"fgroup", "fabric_group", "Fabric Group Module"},
    {"tfroup", "trim_group", "Trim Group Module"},
    {"mnuinstype", "ins_type", "Inspection type"},
};

class NameMaster : public ErpTest {
protected:
    // Opens the name master through its menu command.
    sku_group* open(const char* menu)
    {
        run_menu(menu);
        // Every command opens the same screen, named "sku_group"; a null result fails the
        // expectation, and callers that go on to use the screen assert on it.
        auto* s = screen_as<sku_group>("sku_group");
        EXPECT_NE(s, nullptr);
        return s;
    }
    // These accessors look the control up again on every call, so they still work after the screen
    // has been closed and reopened.
    QLineEdit* name_box() { return control<QLineEdit>(find_screen("sku_group"), "my_name"); }
    QPushButton* save_button() { return control<QPushButton>(find_screen("sku_group"), "Command3"); }
    Grid* list() { return control<Grid>(find_screen("sku_group"), "g"); }

    void save_name(const QString& name)
    {
        focus_on(name_box());
        retype(name_box(), name);
        click(save_button());
    }
    int add(const QString& table, const QString& name)
    {
        // Seeds a row straight into the table, so no duplicate check runs; it returns the new id.
        return int(db_insert("INSERT INTO " + table_name(table) + " (name) VALUES (?)", {name}));
    }
    QStringList names(const QString& table)
    {
        // Lists the names in id order, which is insertion order; the grid instead lists them by
        // name.
        return query_texts("SELECT name FROM " + table_name(table) + " ORDER BY id");
    }
};

TEST_F(NameMaster, EmptyTableListsTheCaptionsAndOneEmptyRow)
{
    open("brandmaster");
    Grid* g = list();
    ASSERT_NE(g, nullptr);
    // One caption row plus one empty row.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->text(0, 0), "Sno");
    EXPECT_EQ(g->text(0, 1), "ID");
    EXPECT_EQ(g->text(0, 2), "Name");
    // Widths are compared within one pixel's worth of twips.
    EXPECT_NEAR(g->width_twips(0), 800, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(1), 800, Grid::TWIPS_PER_PIXEL);
    EXPECT_NEAR(g->width_twips(2), 2500, Grid::TWIPS_PER_PIXEL);
    EXPECT_EQ(name_box()->text(), "");
    EXPECT_EQ(save_button()->text(), "&SAVE");
}

TEST_F(NameMaster, ExitStoresNothingAndTheNextOpeningStartsAfresh)
{
    add("brand", "Alpha");
    open("brandmaster");
    double_click_row(list(), 1);
    retype(name_box(), "Beta");
    // Command2 is the exit button; processEvents lets the close take effect before the screen is
    // looked up.
    click(control<QPushButton>(find_screen("sku_group"), "Command2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(find_screen("sku_group"), nullptr);
    EXPECT_EQ(names("brand"), QStringList{"Alpha"});

    open("brandmaster");
    EXPECT_EQ(name_box()->text(), "");
    EXPECT_EQ(save_button()->text(), "&SAVE");
}

TEST_F(NameMaster, ListsEveryRecordByNameWithTwoEmptyRowsAfter)
{
    // More records than the old fixed list held.
    db_exec("INSERT INTO brand (name) SELECT CONCAT('B', LPAD(seq, 4, '0')) FROM seq_1_to_1200");
    const int first = add("brand", "A first");
    open("brandmaster");
    Grid* g = list();
    // 1200 seeded names plus "A first" make 1201 records, plus the caption row and two empty rows,
    // for 1204 rows. "A first" sorts before "B0001", so it lands on row 1 and "B1200" on row 1201.
    ASSERT_EQ(g->rowCount(), 1201 + 3);
    EXPECT_EQ(g->text(1, 0), "1");
    EXPECT_EQ(g->text(1, 1), QString::number(first));
    EXPECT_EQ(g->text(1, 2), "A first");
    EXPECT_EQ(g->text(1201, 0), "1201");
    EXPECT_EQ(g->text(1201, 2), "B1200");
    EXPECT_EQ(g->text(1202, 2), "");
    EXPECT_EQ(g->text(1203, 2), "");
}

TEST_F(NameMaster, DuplicateIsRefusedWhateverTheLetterCaseAndBlanks)
{
    add("color", "Navy Blue");
    open("mnucolor");
    for (const QString typed : {"Navy Blue", "navy blue", "NAVY BLUE", "  Navy Blue", "Navy Blue   ", " nAvY bLuE "}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        save_name(typed);
        dialogs.verify();
        // A refused name stays in the box, and the box keeps the focus, so the user can correct
        // it.
        EXPECT_EQ(name_box()->text(), typed);  // the box keeps what was typed
        EXPECT_TRUE(name_box()->hasFocus());
    }
    EXPECT_EQ(names("color"), QStringList{"Navy Blue"});

    // Another name that only contains the stored one is no duplicate.
    save_name("Navy Blue 2");
    EXPECT_EQ(names("color"), (QStringList{"Navy Blue", "Navy Blue 2"}));
}

// A duplicate is the same name in other letter case or with blanks around
// it, nothing looser: a name with another accent, another vowel sign or more
// words is a name of its own.
TEST_F(NameMaster, ANameThatDiffersBeyondLetterCaseAndBlanksIsNoDuplicate)
{
    add("color", "Rosé");
    add("color", "நீலம்");
    add("color", "Navy Blue");
    open("mnucolor");
    struct Case {
        QString typed;
        bool duplicate;
    };
    // Cases run in order and each accepted one is stored: "Rose" is new, so the later "ROSE"
    // duplicates it. "நீலம" lacks the final sign of the stored "நீலம்" and is new, while " நீலம் "
    // only adds blanks. "Navy" is new beside "Navy Blue", and "navy" then duplicates it.
    const Case cases[] = {
        {"ROSÉ", true},   {" rosé ", true},   {"Rose", false},   {"ROSE", true},  // "Rose" is stored by then
        {"நீலம", false},  {" நீலம் ", true},  {"Navy", false},   {"navy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (c.duplicate)
            dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        save_name(c.typed);
        dialogs.verify();
    }
    // In id order: the three seeded names, then the three accepted ones in case order.
    EXPECT_EQ(names("color"), (QStringList{"Rosé", "நீலம்", "Navy Blue", "Rose", "நீலம", "Navy"}));
}

TEST_F(NameMaster, NameIsStoredTrimmedAndListedAmongTheOthers)
{
    add("unit", "Meter");
    add("unit", "kg");
    open("mnuunit");
    save_name("  Pieces ");
    EXPECT_EQ(name_box()->text(), "");
    EXPECT_TRUE(name_box()->hasFocus());
    // BINARY compares exactly, so the single match proves the blanks around the name were trimmed.
    EXPECT_EQ(count_rows("unit", "name = BINARY ?", {"Pieces"}), 1);
    // "kg" is listed before "Meter", although 'k' comes after 'M' in binary order, so the list
    // does not sort by byte values. The two empty rows follow.
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"kg", "Meter", "Pieces", "", ""}));
    EXPECT_EQ(column_texts(list(), 0).mid(0, 3), (QStringList{"1", "2", "3"}));
}

TEST_F(NameMaster, SaveOnTheFreshScreenStoresNothing)
{
    open("brandmaster");
    // The box holds one blank: no name, so no entry, at each press.
    for (int press = 0; press < 2; ++press) {
        dialogs.expect_message("Invalid Name", "Name is blank", Icon::Information);
        click(save_button());
        dialogs.verify();
    }
    EXPECT_EQ(count_rows("brand"), 0);
}

// Update refuses what Save refuses, on every table the one screen keeps: a
// name another record holds, trimmed and in any letter case ("dyeing units"
// beside "Dyeing Units"), is refused with nothing written and the edit kept;
// the record's own name in other letters is its rename.
class NameMasterUpdate : public NameMaster, public ::testing::WithParamInterface<NameCommand> {};

TEST_P(NameMasterUpdate, UpdateRefusesANameAnotherRecordHolds)
{
    const NameCommand& c = GetParam();
    add(c.table, "Dyeing Units");
    const int beta = add(c.table, "Beta");
    open(c.menu);
    const QString before = first_text("SELECT GROUP_CONCAT(id, '=', name ORDER BY id) FROM " + table_name(c.table));
    // Among "Beta" and "Dyeing Units", "Beta" sorts first, so row 1 is the record with id beta.
    double_click_row(list(), 1);  // listed by name: Beta first
    ASSERT_EQ(name_box()->text(), "Beta");
    for (const QString typed : {"dyeing units", "  DYEING UNITS ", "Dyeing Units"}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
        focus_on(name_box());
        retype(name_box(), typed);
        // Here Save is pressed from the keyboard rather than clicked.
        press_by_key(save_button());
        dialogs.verify();
        EXPECT_EQ(name_box()->text(), typed);
        EXPECT_EQ(save_button()->text(), "&Update") << "still editing";
    }
    // The id=name snapshot matches the one taken before, so no refused attempt wrote anything.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(id, '=', name ORDER BY id) FROM " + table_name(c.table)), before);

    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    // " BETA " matches only the edited record's own name, so it counts as a rename. It is stored
    // trimmed as "BETA", and the caption goes back to "&Save", not the "&SAVE" of a fresh screen.
    save_name(" BETA ");
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT name FROM " + table_name(c.table) + " WHERE id = ?", {beta}), "BETA");
    EXPECT_EQ(count_rows(c.table), 2);
    EXPECT_EQ(save_button()->text(), "&Save");
    EXPECT_EQ(name_box()->text(), "");
}

// Each instance is named by its table; all table names in COMMANDS differ, which keeps the
// generated names unique.
INSTANTIATE_TEST_SUITE_P(EveryTable, NameMasterUpdate, ::testing::ValuesIn(COMMANDS),
                         [](const auto& info) { return std::string(info.param.table); });

// An unchanged record saved again stores nothing new: its one row, as it was.
TEST_F(NameMaster, UpdateThatKeepsTheTextStillReportsUpdated)
{
    const int id = add("brand", "Alpha");
    add("brand", "Beta");
    open("brandmaster");
    double_click_row(list(), 1);
    dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
    click(save_button());
    dialogs.verify();
    // The two rows were inserted one after the other, so Beta is expected at id + 1.
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(id, '=', name ORDER BY id) FROM brand"),
              QString("%1=Alpha,%2=Beta").arg(id).arg(id + 1));
    // Saved again in add mode, it is the duplicate Save refuses.
    dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
    save_name("Alpha");
    dialogs.verify();
    EXPECT_EQ(count_rows("brand"), 2);
}

TEST_F(NameMaster, DoubleClickOnAnEmptyRowStaysInAddMode)
{
    add("brand", "Alpha");
    open("brandmaster");
    retype(name_box(), "Beta");
    // With one record, rows 2 and 3 are the two empty rows below it.
    for (int row : {2, 3}) {
        double_click_row(list(), row);
        EXPECT_EQ(save_button()->text(), "&SAVE");
        EXPECT_EQ(name_box()->text(), "Beta");
    }
    // No dialog is expected, so any message shown here fails verification.
    click(save_button());  // adds, reports nothing
    EXPECT_EQ(names("brand"), (QStringList{"Alpha", "Beta"}));
}

TEST_F(NameMaster, DeleteAsksAndDeletesOnlyOnYes)
{
    const int alpha = add("sku_group", "Alpha");
    add("sku_group", "Beta");
    open("mnucateg");

    dialogs.answer_no("Confirm Deletion", "Sure want to delete this entry");
    press_delete_on_row(list(), 1);
    dialogs.verify();
    EXPECT_EQ(names("sku_group"), (QStringList{"Alpha", "Beta"}));

    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_delete_on_row(list(), 1);
    dialogs.verify();
    EXPECT_EQ(names("sku_group"), QStringList{"Beta"});
    EXPECT_EQ(count_rows("sku_group", "id = ?", {alpha}), 0);
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Beta", "", ""}));
    ASSERT_EQ(dialogs.seen().size(), 2u);
    // Exactly two dialogs were seen, the two confirmations, so a deletion shows no further
    // message. The second confirmation carries no icon.
    EXPECT_EQ(dialogs.seen()[1].icon, Icon::None);
}

TEST_F(NameMaster, DeletingTheEditedRecordEndsEditMode)
{
    add("brand", "Alpha");
    add("brand", "Beta");
    open("brandmaster");
    // Row 2 is Beta, listed after Alpha.
    double_click_row(list(), 2);
    ASSERT_EQ(save_button()->text(), "&Update");

    // Deleting another record keeps the edit going.
    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    press_delete_on_row(list(), 1);
    dialogs.verify();
    EXPECT_EQ(save_button()->text(), "&Update");

    dialogs.answer_yes("Confirm Deletion", "Sure want to delete this entry");
    // With Alpha gone, Beta has moved up to row 1.
    press_delete_on_row(list(), 1);  // Beta, the edited one
    dialogs.verify();
    EXPECT_EQ(save_button()->text(), "&Save");
    EXPECT_EQ(count_rows("brand"), 0);

    save_name("Gamma");  // adds a record, no "Updated"
    EXPECT_EQ(names("brand"), QStringList{"Gamma"});
}

TEST_F(NameMaster, UpdateOfARecordDeletedMeanwhileSaysSo)
{
    const int alpha = add("color", "Alpha");
    add("color", "Beta");
    open("mnucolor");
    double_click_row(list(), 1);

    // A second connection acts as another workstation and deletes the record that is being edited.
    QSqlDatabase other = open_workstation("other");
    QSqlQuery q(other);
    q.prepare("DELETE FROM color WHERE id = ?");
    q.addBindValue(alpha);
    ASSERT_TRUE(q.exec());
    other.close();

    dialogs.expect_message("Update Failed", "Entry no longer exists", Icon::Information);
    save_name("Alpha 2");
    dialogs.verify();
    EXPECT_EQ(names("color"), QStringList{"Beta"});
    EXPECT_EQ(column_texts(list(), 2), (QStringList{"Beta", "", ""}));
    EXPECT_EQ(save_button()->text(), "&Save");
    // The mode falls back to adding, so the next Save stores "Alpha 2" as a new record.
    EXPECT_EQ(name_box()->text(), "Alpha 2");  // kept, so it can be added again

    save_name("Alpha 2");
    EXPECT_EQ(names("color"), (QStringList{"Beta", "Alpha 2"}));
}

TEST_F(NameMaster, EachCommandShowsAndWritesItsOwnTable)
{
    for (const NameCommand& c : COMMANDS)
        add(c.table, QString("%1 entry").arg(c.table));
    // One command after the other, the screen staying open in between.
    for (const NameCommand& c : COMMANDS) {
        SCOPED_TRACE(c.menu);
        sku_group* s = open(c.menu);
        ASSERT_NE(s, nullptr);
        // All commands share one window title; only the caption label tells them apart.
        EXPECT_EQ(s->windowTitle(), "SKU CATEGORY");
        EXPECT_EQ(control<QLabel>(s, "label_caption")->text(), c.caption);
        EXPECT_EQ(column_texts(list(), 2), (QStringList{QString("%1 entry").arg(c.table), "", ""}));
        save_name(QString("new %1").arg(c.menu));
    }
    for (const NameCommand& c : COMMANDS)
        EXPECT_EQ(names(c.table), (QStringList{QString("%1 entry").arg(c.table), QString("new %1").arg(c.menu)}))
            << c.table;
}

TEST_F(NameMaster, ACommandForAnotherTableEndsTheEditOfTheFirst)
{
    const int brand = add("brand", "Alpha");
    add("color", "Red");
    open("brandmaster");
    double_click_row(list(), 1);
    ASSERT_EQ(save_button()->text(), "&Update");

    open("mnucolor");
    EXPECT_EQ(control<QLabel>(find_screen("sku_group"), "label_caption")->text(), "Color Master");
    EXPECT_EQ(save_button()->text(), "&SAVE");
    EXPECT_EQ(name_box()->text(), "");
    save_name("Blue");
    EXPECT_EQ(names("color"), (QStringList{"Red", "Blue"}));
    EXPECT_EQ(first_text("SELECT name FROM brand WHERE id = ?", {brand}), "Alpha");
}

TEST_F(NameMaster, OnlyTheNameTablesCanBeOpened)
{
    add("brand", "Alpha");
    dialogs.expect_message("Database Error", "Unknown table: buyer", Icon::Error);
    // A table outside the name masters gets an error dialog, and no screen is opened.
    EXPECT_EQ(show_screen("sku_group", {.mode = "buyer", .name_table = "buyer", .name_caption = "Buyers"}), nullptr);
    EXPECT_EQ(find_screen("sku_group"), nullptr);
}

TEST_F(NameMaster, TwoWorkstationsCannotAddTheSameNameAtOnce)
{
    open("brandmaster");
    const QString lock = duplicate_lock_name("brand");
    const ConnectionSettings settings = test_server_settings();
    const QString host = test_server_host();
    const QString database = test_database_name();

    // The other workstation holds the lock while it adds "Navy"; this Save
    // waits for it and must then find the other workstation's record.
    std::promise<bool> locked;
    // The main thread waits on this future until the other thread holds the lock; otherwise Save
    // could take the lock first and never have to wait.
    std::future<bool> is_locked = locked.get_future();
    std::thread other([&] {
        {
            // The thread uses its own connection, since a Qt SQL connection may only be used in
            // the thread that created it. The inner block destroys db and every query before
            // removeDatabase, as Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "racer");
            db.setHostName(host);
            db.setDatabaseName(database);
            db.setUserName(settings.user);
            db.setPassword(settings.password);
            db.setPort(settings.port.toInt());
            bool got = false;
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare("SELECT GET_LOCK(?, 10)");
                q.addBindValue(lock);
                // GET_LOCK returns 1 only when the lock was obtained within 10 seconds.
                got = q.exec() && q.next() && q.value(0).toInt() == 1;
            }
            // The value is set even when the lock fails, so the main thread never hangs; the
            // assertion below then fails instead.
            locked.set_value(got);
            if (got) {
                // The pause keeps the lock held while this thread's Save is blocked on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                QSqlQuery q(db);
                q.exec("INSERT INTO brand (name) VALUES ('Navy')");
                q.prepare("SELECT RELEASE_LOCK(?)");
                q.addBindValue(lock);
                q.exec();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("racer");
    });
    ASSERT_TRUE(is_locked.get());

    dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
    save_name("navy");
    // Joining only after Save has returned also proves that Save waited for the release.
    other.join();
    EXPECT_EQ(names("brand"), QStringList{"Navy"});
}

} // namespace

// ---------------------------------------------------------------- races

namespace {

const int NAME_RACE_ROUNDS = 10;

// This is a separate fixture name, so run_race can start only the worker test by its full name.
struct NameMasterRaceWorker : NameMaster {};

} // namespace

// Each round every workstation adds the round's colour at the same moment as
// the others, each in its own letter case and blanks.
TEST_F(NameMasterRaceWorker, AddsNamesInRounds)
{
    // Duplicate Entry dialogs are answered Ok, so the workers that lose a round go on to the next
    // one.
    RaceDialogs answers({{"Duplicate Entry", Answer::Ok}});
    open("mnucolor");
    // The worker index picks a spelling; all three trim and upper-case to "RACE COLOUR n".
    const QStringList spellings = {"Race Colour %1", "RACE COLOUR %1", "  race colour %1 "};
    for (int round = 0; round < race_rounds(); ++round) {
        focus_on(name_box());
        retype(name_box(), spellings[race_worker_index() % spellings.size()].arg(round + 1));
        // The pattern matches the screen's duplicate-count query on color, so the workers are held
        // together at that check before they save.
        race_barrier_before_save("^SELECT COUNT\\(\\*\\) FROM `color` WHERE TRIM\\(UPPER\\(name\\)\\)");
        click(save_button());
    }
}

// Each colour is stored once; the other workstations are told it exists.
TEST_F(NameMaster, RacingWorkstationsAddEachNameOnce)
{
    const QStringList outputs = run_race("NameMasterRaceWorker.AddsNamesInRounds", 3, NAME_RACE_ROUNDS);
    for (int round = 0; round < NAME_RACE_ROUNDS; ++round)
        EXPECT_EQ(count_rows("color", "UPPER(TRIM(name)) = ?", {QString("RACE COLOUR %1").arg(round + 1)}), 1)
            << "round " << round + 1;
    EXPECT_EQ(count_rows("color"), NAME_RACE_ROUNDS);
    // run_race starts 3 workers: in each round one of them stores the colour and the other two see
    // Duplicate Entry, so 2 × 10 = 20 dialogs.
    EXPECT_EQ(race_dialog_count(outputs, "Duplicate Entry"), 2 * NAME_RACE_ROUNDS);
}
