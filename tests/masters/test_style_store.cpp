// The statements of the style screens (style master and piece rates),
// without their screens.

#include "masters/style_fixture.h"
#include "masters/style_store.h"
#include "support/row_texts.h"
#include "shared_store/master_lists.h"

namespace {

using StyleStore = ErpTest;

} // namespace

// The three styles go in an order that matches none of the sorts, so each of the six choices gives
// its own expected list.
TEST_F(StyleStore, StylesInTheOrderOfEachSortChoice)
{
    insert_sku({{"name", "B"}, {"track_code", "J3"}, {"buyer", "Zed"}, {"brand", "Q"}, {"color", "Red"}});
    insert_sku({{"name", "C"}, {"track_code", "J1"}, {"buyer", "Acme"}, {"brand", "P"}, {"color", "Blue"}});
    insert_sku({{"name", "A"}, {"track_code", "J2"}, {"buyer", "Mid"}, {"brand", "R"}, {"color", "Amber"}});
    ASSERT_EQ(style_sort_choices(), (QStringList{"ID", "Sku", "Job Card", "Buyer", "Brand", "Color"}));
    // Expected names by choice index: ID puts the newest first (A, C, B); Job Card J1, J2, J3
    // gives C, A, B; Buyer Acme, Mid, Zed gives C, A, B too; Brand P, Q, R gives C, B, A; Color
    // Amber, Blue, Red gives A, C, B.
    const QStringList by_choice[] = {{"A", "C", "B"}, {"A", "B", "C"}, {"C", "A", "B"},
                                     {"C", "A", "B"}, {"C", "B", "A"}, {"A", "C", "B"}};
    for (int sort = 0; sort < 6; ++sort)
        EXPECT_EQ(texts(style_rows({"id", "name"}, sort), "name"), by_choice[sort]) << style_sort_choices()[sort].toStdString();
    // Sort 1 orders by name, so the colours of A, B, C read Amber, Red, Blue.
    const RowSet read = style_rows({"name", "gst_p", "color"}, 1);
    EXPECT_EQ(read.columns(), 3) << "only the columns named";
    EXPECT_EQ(texts(read, "color"), (QStringList{"Amber", "Red", "Blue"}));
}

TEST_F(StyleStore, MasterEntriesByNameAndOnlyMainBuyers)
{
    insert_name("sku_group", "Shirts");
    insert_name("sku_group", "Denims");
    const int acme = insert_buyer("Acme");
    // Acme Delhi is inserted with acme as its second argument, and style_buyers leaves it out.
    insert_buyer("Acme Delhi", acme);
    insert_buyer("Zed");
    insert_name("brand", "Q");
    insert_name("brand", "P");
    insert_name("color", "Red");
    // Each list comes out sorted by name, whatever the insert order.
    EXPECT_EQ(texts(style_categories(), "name"), (QStringList{"Denims", "Shirts"}));
    EXPECT_EQ(texts(style_buyers(), "name"), (QStringList{"Acme", "Zed"}));
    EXPECT_EQ(texts(style_brands(), "name"), (QStringList{"P", "Q"}));
    EXPECT_EQ(texts(colours_by_name(), "name"), (QStringList{"Red"}));
}

TEST_F(StyleStore, WriteAddsUpdatesAndRefusesAnotherStylesJobCard)
{
    EXPECT_EQ(write_style(0, {{"name", "S1"}, {"track_code", "JC1"}}, "JC1"), StyleWrite::Written);
    const int s1 = first_text("SELECT id FROM sku WHERE name = 'S1'").toInt();
    // The job card check ignores letter case and surrounding spaces, so " jc1 " clashes with JC1.
    EXPECT_EQ(write_style(0, {{"name", "S2"}, {"track_code", " jc1 "}}, " jc1 "), StyleWrite::JobCardTaken);
    EXPECT_EQ(count_rows("sku"), 1) << "nothing written for a taken job card";
    // The style's own row is left out of the check, so S1 may keep its job card in other letters.
    EXPECT_EQ(write_style(s1, {{"name", "S1 new"}, {"track_code", "jc1"}}, "jc1"), StyleWrite::Written)
        << "a style keeps its own job card";
    EXPECT_EQ(first_text("SELECT CONCAT(name, '/', track_code) FROM sku WHERE id = ?", {s1}), "S1 new/jc1");

    EXPECT_EQ(write_style(0, {{"name", "S2"}, {"track_code", "JC2"}}, "JC2"), StyleWrite::Written);
    const int s2 = first_text("SELECT id FROM sku WHERE name = 'S2'").toInt();
    // An existing style that takes another style's job card is refused and keeps its old code.
    EXPECT_EQ(write_style(s2, {{"name", "S2"}, {"track_code", "JC1"}}, "JC1"), StyleWrite::JobCardTaken);
    EXPECT_EQ(first_text("SELECT track_code FROM sku WHERE id = ?", {s2}), "JC2");

    // delete_style returns the number of rows removed: 1, then 0 once the id is gone.
    EXPECT_EQ(delete_style(s2), 1);
    EXPECT_EQ(delete_style(s2), 0);
    // Writing to a removed id reports Gone and adds no row in its place.
    EXPECT_EQ(write_style(s2, {{"name", "S2"}, {"track_code", "JC2"}}, "JC2"), StyleWrite::Gone);
    EXPECT_EQ(count_rows("sku"), 1);
}

TEST_F(StyleStore, RatesWrittenOnlyOnAStyleThatIsThere)
{
    const int id = insert_sku({{"name", "S1"}, {"track_code", "JC1"}});
    EXPECT_TRUE(write_style_rates(id, {{"cut_rate", "1.25"}, {"st_rate", "4"}, {"pr_rate", "0.5"}, {"pk_rate", "0"}}));
    // The rate columns hold four decimals, so 1.25 reads back as 1.2500.
    EXPECT_EQ(first_text("SELECT CONCAT(cut_rate, '/', st_rate, '/', pr_rate, '/', pk_rate) FROM sku"),
              "1.2500/4.0000/0.5000/0.0000");
    // No row has id + 1, so the write reports false.
    EXPECT_FALSE(write_style_rates(id + 1, {{"cut_rate", "9"}}));
}
