// The statements of the party masters and lists (buyer, supplier), without
// their screens.

#include "masters/party_fixtures.h"
#include "masters/party_store.h"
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
        ASSERT_EQ(record->count(), party_columns().size()) << table.toStdString();
        for (int c = 0; c < record->count(); ++c)
            EXPECT_EQ(record->name(c), party_columns()[c]) << table.toStdString();
    }
    EXPECT_FALSE(party_record("buyer", 999999)) << "no such party";
}

TEST_F(PartyStore, ANewPartyGetsCodeDAndAnEditKeepsItsCode)
{
    for (const QString table : {"buyer", "supplier"}) {
        const int id = store_party(table, 0, {{"name", "Alpha"}, {"city", "Pune"}, {"type", 0}});
        ASSERT_GT(id, 0);
        EXPECT_EQ(first_text("SELECT CONCAT(code, '|', name, '|', city) FROM " + table + " WHERE id = ?", {id}),
                  "d|Alpha|Pune");
        db_exec("UPDATE " + table + " SET code = 'K7' WHERE id = ?", {id});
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
    insert_party("buyer", {{"name", " Beta"}, {"add1", "3 Road"}, {"add2", "Z"}, {"city", "Agra"}});
    insert_party("buyer", {{"name", "Alpha"}, {"add1", "1 Road"}, {"add2", "Y"}, {"city", "Delhi"}});
    insert_party("buyer", {{"name", "Gamma"}, {"add1", "2 Road"}, {"add2", "X"}, {"city", "Chennai"}});
    struct Case {
        QString choice;
        QStringList names;
    };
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
    EXPECT_FALSE(party_list_rows("supplier", "name", false).front().has("group_name"));
}
