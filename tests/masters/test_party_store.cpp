// The statements of the party masters and lists (buyer, supplier), without
// their screens.

#include "masters/party_fixtures.h"
#include "masters/party_store.h"
#include "core/kit/guarded.h"
#include "support/other_workstation.h"
#include "support/race.h"
#include "support/row_texts.h"

using namespace party_test;

namespace {

using PartyStore = ErpTest;

} // namespace

TEST_F(PartyStore, ColumnsAreThoseOfBothPartyTablesInTableOrder)
{
    for (const QString table : {"buyer", "supplier"}) {
        const int id = insert_party(table, {{"name", "X"}});
        const auto record = party_record(table, id);
        ASSERT_TRUE(record) << table.toStdString();
        // Both tables give the same column names in the same order as party_columns.
        ASSERT_EQ(record->count(), party_columns().size()) << table.toStdString();
        for (int c = 0; c < record->count(); ++c)
            EXPECT_EQ(record->name(c), party_columns()[c]) << table.toStdString();
    }
    // An id with no row gives an empty optional.
    EXPECT_FALSE(party_record("buyer", 999999)) << "no such party";
}

TEST_F(PartyStore, ANewPartyGetsCodeDAndAnEditKeepsItsCode)
{
    for (const QString table : {"buyer", "supplier"}) {
        // An id of 0 stores a new party and returns its new id. The row gets code "d".
        const int id = store_party(table, 0, {{"name", "Alpha"}, {"city", "Pune"}, {"type", 0}});
        ASSERT_GT(id, 0);
        EXPECT_EQ(first_text("SELECT CONCAT(code, '|', name, '|', city) FROM " + table + " WHERE id = ?", {id}),
                  "d|Alpha|Pune");
        // The code is changed behind the store. This shows that an edit leaves code alone and
        // keeps "K7".
        db_exec("UPDATE " + table + " SET code = 'K7' WHERE id = ?", {id});
        // An edit returns the same id, and an empty city is stored as empty.
        EXPECT_EQ(store_party(table, id, {{"name", "Alpha Two"}, {"city", ""}, {"type", 3}}), id);
        EXPECT_EQ(first_text("SELECT CONCAT(code, '|', name, '|', city, '|', type) FROM " + table + " WHERE id = ?",
                             {id}),
                  "K7|Alpha Two||3");
        EXPECT_EQ(count_rows(table), 1) << table.toStdString();
    }
}

TEST_F(PartyStore, MainBuyersHaveANameAndLeaveOutTheOneEdited)
{
    const int zara = insert_party("buyer", {{"name", "Zara"}, {"type", 0}});
    const int acme = insert_party("buyer", {{"name", "Acme"}, {"type", 0}});
    insert_party("buyer", {{"name", "Acme Delhi"}, {"type", acme}});
    insert_party("buyer", {{"name", ""}, {"type", 0}});
    // Only buyers with type 0 and a non-empty name count as main, and they are listed by name.
    // Passing 0 leaves none out, while passing an id leaves out that buyer.
    EXPECT_EQ(texts(main_buyers(0), "name"), (QStringList{"Acme", "Zara"}));
    EXPECT_EQ(texts(main_buyers(zara), "name"), (QStringList{"Acme"}));
}

TEST_F(PartyStore, SupplierGroupsByName)
{
    insert_group("Printers");
    insert_group("Dyers");
    EXPECT_EQ(texts(supplier_groups(), "name"), (QStringList{"Dyers", "Printers"}));
}

TEST_F(PartyStore, ListRowsSortedByTheChoiceAndNothingElse)
{
    // " Beta" keeps its leading blank in the result but sorts as "Beta". In byte order it would
    // come first under "name".
    insert_party("buyer", {{"name", " Beta"}, {"add1", "3 Road"}, {"add2", "Z"}, {"city", "Agra"}});
    insert_party("buyer", {{"name", "Alpha"}, {"add1", "1 Road"}, {"add2", "Y"}, {"city", "Delhi"}});
    insert_party("buyer", {{"name", "Gamma"}, {"add1", "2 Road"}, {"add2", "X"}, {"city", "Chennai"}});
    struct Case {
        QString choice;
        QStringList names;
    };
    // A choice that is not one of the four orders by name, the same as the "name" case.
    for (const Case& c : {Case{"name", {"Alpha", " Beta", "Gamma"}}, Case{"address1", {"Alpha", "Gamma", " Beta"}},
                          Case{"address2", {"Gamma", "Alpha", " Beta"}}, Case{"city", {" Beta", "Gamma", "Alpha"}},
                          Case{"city; DROP TABLE buyer", {"Alpha", " Beta", "Gamma"}}})
        EXPECT_EQ(texts(party_list_rows("buyer", c.choice, false), "name"), c.names) << c.choice.toStdString();
    EXPECT_EQ(party_sort_choices(), (QStringList{"name", "address1", "address2", "city"}));
}

TEST_F(PartyStore, SupplierListRowsCarryTheirGroupName)
{
    const int dyers = insert_group("Dyers");
    insert_party("supplier", {{"name", "Blue Dyers"}, {"type", dyers}, {"detail_6", "V1"}});
    insert_party("supplier", {{"name", "Lost"}, {"type", dyers + 100}, {"detail_6", "V2"}});
    const Rows rows = party_list_rows("supplier", "name", true);
    EXPECT_EQ(texts(rows, "name"), (QStringList{"Blue Dyers", "Lost"}));
    EXPECT_EQ(texts(rows, "group_name"), (QStringList{"Dyers", "V2"})) << "no known group: the vendor code";
    // With false as the third argument, the rows carry no group_name field at all.
    EXPECT_FALSE(party_list_rows("supplier", "name", false).front().has("group_name"));
}

// Two workstations opened one party. B's save goes in; A's, over B's change,
// is refused naming the party as A opened it, and stores nothing. Opened
// again, A's save goes in.
TEST_F(PartyStore, ASaveOverAnotherWorkstationsChangeIsRefused)
{
    for (const QString table : {"buyer", "supplier"}) {
        SCOPED_TRACE(table.toStdString());
        const int id = insert_party(table, {{"name", "Alpha"}, {"city", "Pune"}});
        // A's stamp is taken before the other workstation saves. The other workstation passes a
        // fresh stamp, so its save goes in.
        const RowStamp at_a = party_stamp(table, id);
        on_other_workstation([&] { store_party(table, id, {{"name", "Alpha"}, {"city", "Nashik"}}, party_stamp(table, id)); });
        try {
            // A's save with the old stamp must throw RecordChanged. Returning normally is reported
            // as a failure.
            store_party(table, id, {{"name", "Alpha Traders"}, {"city", "Pune"}}, at_a);
            ADD_FAILURE() << "saved over another workstation's change";
        } catch (const RecordChanged& e) {
            // The message names "Alpha", the party as A opened it, not "Alpha Traders" as A typed
            // it.
            EXPECT_EQ(e.server_message,
                      "The entry Alpha was changed at another workstation after you opened it: open it again");
        }
        const QString stored = "SELECT CONCAT(name, '|', city) FROM " + table + " WHERE id = ?";
        // The refused save left B's city in place.
        EXPECT_EQ(first_text(stored, {id}), "Alpha|Nashik");

        // With a stamp taken after B's change, the same save goes in.
        EXPECT_EQ(store_party(table, id, {{"name", "Alpha Traders"}, {"city", "Nashik"}}, party_stamp(table, id)), id);
        EXPECT_EQ(first_text(stored, {id}), "Alpha Traders|Nashik");
    }
}

namespace {

struct PartyStoreRaceWorker : ErpTest {};

constexpr int PARTY_RACE_ROUNDS = 4;

} // namespace

// Each round every workstation opens the round's party and saves it at the
// same moment as the others, the city carrying its tag.
TEST_F(PartyStoreRaceWorker, SavesTheRoundsPartyInRounds)
{
    // Every "Not Saved" dialog in this worker is answered with Ok.
    RaceDialogs answers({{"Not Saved", Answer::Ok}});
    for (int round = 0; round < race_rounds(); ++round) {
        // The round's party is found by its name, which the driving test inserted as "Race Party
        // 1" and onward.
        const int id = first_text("SELECT id FROM supplier WHERE name = ?", {QString("Race Party %1").arg(round + 1)})
                           .toInt();
        const RowStamp opened = party_stamp("supplier", id);
        // Without the row's lock the workstations all compare before any writes.
        race_barrier_before_save("^SELECT \\* FROM `supplier` WHERE `id` = \\?");
        // The save runs guarded, so a refusal ends as a "Not Saved" dialog that the driving test
        // counts.
        run_guarded([&] {
            store_party("supplier", id, {{"name", QString("Race Party %1").arg(round + 1)},
                                         {"city", QString::number(race_tag(round))}},
                        opened);
        });
    }
}

// Each party is saved by one workstation; the others are told it changed.
TEST_F(PartyStore, RacingWorkstationsSaveAPartyOnceOverAnother)
{
    for (int round = 0; round < PARTY_RACE_ROUNDS; ++round)
        insert_party("supplier", {{"name", QString("Race Party %1").arg(round + 1)}, {"city", "Erode"}});
    // The worker test runs on 3 workstations for PARTY_RACE_ROUNDS rounds, and the run returns
    // their outputs.
    const QStringList outputs = run_race("PartyStoreRaceWorker.SavesTheRoundsPartyInRounds", 3, PARTY_RACE_ROUNDS);
    for (int round = 0; round < PARTY_RACE_ROUNDS; ++round) {
        const int tag = first_text("SELECT city FROM supplier WHERE name = ?", {QString("Race Party %1").arg(round + 1)})
                            .toInt();
        // A tag's last two digits are the round number and its hundreds are a workstation from 1
        // to 3. For example, 203 passes for round 3.
        EXPECT_TRUE(tag % 100 == round + 1 && tag / 100 >= 1 && tag / 100 <= 3) << "round " << round + 1 << ": " << tag;
    }
    // In each round one of the three saves goes in and two are refused, which gives 2 × 4 = 8 "Not
    // Saved" dialogs.
    EXPECT_EQ(race_dialog_count(outputs, "Not Saved"), 2 * PARTY_RACE_ROUNDS);
}
