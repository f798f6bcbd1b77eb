// The statements of the bill of material screen and its print staging,
// without the screen.

#include "bomm_fixture.h"
#include "core/data/sizes.h"
#include "core/print/staging.h"
#include "masters/bomm_store.h"
#include "support/row_texts.h"

using namespace bomm_test;

namespace {

using BommStore = BommTest;

// The size columns of bomm_det with the figures given, XS first.
Columns plan_sizes(const QStringList& figures)
{
    // Pairs each size column with the figure at the same index, so `figures` must hold at least
    // SIZE_COUNT entries; every call here passes eight, XS first.
    Columns sizes;
    for (int i = 0; i < SIZE_COUNT; ++i)
        sizes.push_back({size_columns()[i], figures[i]});
    return sizes;
}

} // namespace

TEST_F(BommStore, JobCardStylesFoundAsLookupsCompareTheJobCard)
{
    // " jc1 " finds the style of JC1, so the job card is matched after trimming blanks and without
    // regard to letter case.
    EXPECT_EQ(texts(job_card_styles(" jc1 "), "name"), (QStringList{"ST-100"}));
    EXPECT_EQ(texts(job_card_styles("JC3"), "track_code"), (QStringList{"JC3"}));
    EXPECT_TRUE(job_card_styles("JC9").empty());
    // An empty job card finds nothing, even though styles without a job card would otherwise match
    // an empty value.
    EXPECT_TRUE(job_card_styles("").empty()) << "a style without a job card is no job card";
}

// Lines belong to a job card by trimmed, case-blind match ("jc1 " counts as JC1), come back in
// entry order, and a line with zero quantity ("Nothing") is left out; JC3's line never shows.
TEST_F(BommStore, LinesOfEachKindWithAQuantityInEntryOrder)
{
    // The first fabric line is given the unit YDS; the second gives none and is expected to read
    // back as MTR.
    insert_fabric_line("ST-100", "JC1", "Denim 12oz", "0.5", "50", "25", "YDS");
    insert_trim_line("ST-100", "jc1 ", "Zip 7in", "1", "3", "3", "NOS");
    insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1.25", "80", "100");
    insert_fabric_line("ST-100", "JC1", "Nothing", "0", "80", "0");
    insert_fabric_line("ST-200", "JC3", "Cotton Twill", "2", "80", "160");
    struct Case {
        BomLine kind;
        QStringList items, qty, rate, amt, uom;
    };
    // Figures come back with four decimals, e.g. "0.5" as "0.5000" and "1.25" as "1.2500".
    for (const Case& c : {Case{BomLine::Fabric, {"Denim 12oz", "Cotton Twill"}, {"0.5000", "1.2500"},
                               {"50.0000", "80.0000"}, {"25.0000", "100.0000"}, {"YDS", "MTR"}},
                          Case{BomLine::Trim, {"Zip 7in"}, {"1.0000"}, {"3.0000"}, {"3.0000"}, {"NOS"}}}) {
        const Rows rows = bom_lines(c.kind, "JC1");
        EXPECT_EQ(texts(rows, "item"), c.items);
        EXPECT_EQ(texts(rows, "qty"), c.qty);
        EXPECT_EQ(texts(rows, "rate"), c.rate);
        EXPECT_EQ(texts(rows, "amt"), c.amt);
        EXPECT_EQ(texts(rows, "uom"), c.uom);
    }
    // bom_line_columns names the table column behind each role per kind: fabric quantity lives in
    // grey_qty, trim amount in tamt.
    EXPECT_EQ(bom_line_columns(BomLine::Fabric).quantity, "grey_qty");
    EXPECT_EQ(bom_line_columns(BomLine::Trim).amount, "tamt");
}

TEST_F(BommStore, AddAndDeleteALine)
{
    add_bom_line({{"sku", "ST-100"}, {"track_code", "JC2"}, {"trim", "Button 4 Hole"}, {"trim_qty", "6"},
                  {"trate", "0.5"}, {"tamt", "3"}, {"uom", "PCS"}});
    const Rows rows = bom_lines(BomLine::Trim, "JC2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("item"), "Button 4 Hole");
    // delete_bom_line returns the number of rows removed: 1 the first time, 0 once the id is gone.
    EXPECT_EQ(delete_bom_line(int(rows[0].integer("id"))), 1);
    EXPECT_EQ(delete_bom_line(int(rows[0].integer("id"))), 0);
    EXPECT_EQ(count_rows("bomm"), 0);
}

TEST_F(BommStore, RollUpStoredOnEveryLineAndReadFromTheFirst)
{
    // With no line for the job card there is no row to read, so the optional is empty.
    EXPECT_FALSE(stored_percentages("JC1")) << "no line, no percentages";
    insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1", "100", "100");
    insert_trim_line("ST-100", "JC1", "Zip 7in", "1", "5", "5");
    insert_trim_line("ST-100", "JC2", "Zip 7in", "1", "5", "5");
    // Production cost 105 with 2% rejection, 10% overhead and a negative margin of -5, which is
    // accepted.
    const CostRollUp c = compute_roll_up(Decimal(105), Decimal(2), Decimal(10), Decimal(-5));
    // The stamp of JC1's lines is taken before the save; store_roll_up checks the lines against it
    // before writing.
    RowStamp lines = bom_stamps("JC1").lines;
    // " jc1" still reaches both JC1 lines (count 2 below), while JC2's line keeps prod_cost 0.
    store_roll_up(" jc1", c, {Decimal(2), Decimal(10), Decimal(-5)}, lines);
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC1' AND prod_cost = 105 AND rej_perc = 2 AND overhead_perc = 10 "
                                 "AND margin = -5 AND total_cost = ?",
                         {c.total.text()}),
              2);
    EXPECT_EQ(count_rows("bomm", "track_code = 'JC2' AND prod_cost = 0"), 1) << "another job card untouched";
    const auto p = stored_percentages("JC1");
    ASSERT_TRUE(p);
    // Decimal text drops trailing zeros, so the stored 2.0000 reads as "2".
    EXPECT_EQ(p->rejection.text(), "2");
    EXPECT_EQ(p->overhead.text(), "10");
    EXPECT_EQ(p->margin.text(), "-5");
}

TEST_F(BommStore, ASizePlanRowReplacesOnlyItsKind)
{
    const Columns first = plan_sizes({"1", "2", "3", "4", "5", "6", "7", "8"});
    const Columns again = plan_sizes({"0", "0", "1", "1", "2", "2", "0", "0"});
    // Each save takes the rows again as it wrote them, for the next to compare with.
    BomStamps jc1 = bom_stamps("JC1"), jc2 = bom_stamps("JC2");
    // A plan row is keyed by job card and sequence: 0 is the size ratio, 1 the carton pack.
    replace_size_plan("ST-100", "JC1", 0, "Size Ratio", first, jc1.size_plan);
    replace_size_plan("ST-100", "JC1", 1, "Carton Pack", first, jc1.size_plan);
    // Replaces only JC1's sequence-0 row. Its third figure, read back as m, goes from 3 to 1;
    // sequence 1 keeps 3.
    replace_size_plan("ST-100", "JC1", 0, "Size Ratio", again, jc1.size_plan);
    replace_size_plan("ST-100", "JC2", 0, "Size Ratio", first, jc2.size_plan);
    const Rows rows = size_plan_rows("jc1");
    EXPECT_EQ(texts(rows, "bomm_seq"), (QStringList{"0", "1"}));
    EXPECT_EQ(texts(rows, "m"), (QStringList{"1.0000", "3.0000"}));
    // Three rows remain: JC1 sequence 0, JC1 sequence 1 and JC2 sequence 0.
    EXPECT_EQ(count_rows("bomm_det"), 3);
}

// Each value goes to the column it names, whatever the order given, and a
// size not given stays 0.
TEST_F(BommStore, SavesNameTheirColumns)
{
    BomStamps read = bom_stamps("JC1");
    // Only xs, l and fs are given. They land in their own columns regardless of order, and m stays
    // 0.0000.
    replace_size_plan("ST-100", "JC1", 2, "Pre Pack", {{"fs", "8"}, {"xs", "1"}, {"l", "4"}}, read.size_plan);
    const Rows plan = size_plan_rows("JC1");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].text("xs") + " " + plan[0].text("l") + " " + plan[0].text("fs") + " " + plan[0].text("m"),
              "1.0000 4.0000 8.0000 0.0000");

    // " A-FS " is stored trimmed. Numeric columns such as carton_wt_packed read back with four
    // decimals.
    store_article_codes("ST-100", "JC1", {{"carton_wt_packed", "12"}, {"fs", " A-FS "}, {"xs", "A-XS"}}, read.codes);
    // The second save changes only the columns it names: xs, fs and carton_wt_packed from the
    // first save stay. It reuses read.codes as the first save left it.
    store_article_codes("ST-100", "jc1", {{"m", "B-M"}, {"avg_wt", "0.3"}}, read.codes);
    const auto codes = article_codes("JC1");
    ASSERT_TRUE(codes);
    EXPECT_EQ(QStringList({codes->text("xs"), codes->text("m"), codes->text("fs"), codes->text("avg_wt"),
                           codes->text("carton_wt_packed")}),
              (QStringList{"A-XS", "B-M", "A-FS", "0.3000", "12.0000"}))
        << "a code is stored without the blanks around it";
}

TEST_F(BommStore, ArticleCodesAddTheRowOnceThenUpdateItKeepingThePackingColumns)
{
    EXPECT_FALSE(article_codes("JC1"));
    Columns values;
    // The seventh size is given an empty code.
    const QStringList codes = {"A-XS", "A-S", "A-M", "A-L", "A-XL", "A-XXL", "", "A-FS"};
    for (int i = 0; i < SIZE_COUNT; ++i)
        values.push_back({size_columns()[i], codes[i]});
    values.push_back({"avg_wt", "0.3"});
    values.push_back({"carton_wt_empty", "1.5"});
    values.push_back({"carton_wt_packed", "12"});
    RowStamp stamp = bom_stamps("JC1").codes;
    store_article_codes("ST-100", "JC1", values, stamp);
    // Another screen's change between two saves. The stamp is read again at the next line so the
    // update is not refused, and color must survive it.
    db_exec("UPDATE bomm_sku SET color = 'Navy'");  // a packing screen, before the codes are shown again
    stamp = bom_stamps("JC1").codes;
    values[0].second = "B-XS";
    store_article_codes("ST-100", " jc1 ", values, stamp);
    // The second store updated the existing row instead of adding one, even with the job card
    // given as " jc1 ".
    EXPECT_EQ(count_rows("bomm_sku"), 1);
    const auto row = article_codes("JC1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("xs"), "B-XS");
    EXPECT_EQ(row->text("fs"), "A-FS");
    EXPECT_EQ(row->decimal("carton_wt_packed").text(), "12");
    EXPECT_EQ(first_text("SELECT color FROM bomm_sku"), "Navy");
}

// Each part of a job card's bill of material saves only over what it was
// read as: a row changed, added or gone since refuses the save, nothing stored.
TEST_F(BommStore, APartChangedSinceItWasReadRefusesItsSave)
{
    const int line = insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1", "100", "100");
    const Columns sizes = plan_sizes({"1", "2", "3", "4", "5", "6", "7", "8"});
    const Columns codes = {{"xs", "A-XS"}, {"avg_wt", "0.3"}};
    const CostRollUp c = compute_roll_up(Decimal(100), Decimal(2), Decimal(10), Decimal(5));
    const CostPercentages p{Decimal(2), Decimal(10), Decimal(5)};
    const QString refused =
        "The bill of material of job card JC1 was changed at another workstation after you opened it: open it again";
    struct Case {
        const char* what;
        QString change;
        std::function<void(BomStamps&)> save;
        QString stored;  // read back after the refusal
        QString left;
    };
    // Each case changes one part through another connection, then saves with the stamp read
    // before. The "stored" query shows the other workstation's data and no trace of the refused
    // save; margin 0 means the roll-up was not written. The added line uses 'jc1 ', which still
    // counts as JC1's.
    const std::vector<Case> cases = {
        {"a line altered", "UPDATE bomm SET famt = 120 WHERE id = " + QString::number(line),
         [&](BomStamps& b) { store_roll_up("JC1", c, p, b.lines); }, "SELECT CONCAT(margin, '|', famt) FROM bomm",
         "0.0000|120.0000"},
        {"a line added", "INSERT INTO bomm (sku, track_code, `trim`, trim_qty) VALUES ('ST-100', 'jc1 ', 'Zip 7in', 1)",
         [&](BomStamps& b) { store_roll_up("JC1", c, p, b.lines); }, "SELECT MAX(margin) FROM bomm", "0.0000"},
        {"a plan row added", "INSERT INTO bomm_det (sku, track_code, bomm_seq, m) VALUES ('ST-100', 'JC1', 1, 9)",
         [&](BomStamps& b) { replace_size_plan("ST-100", "JC1", 1, "Carton Pack", sizes, b.size_plan); },
         "SELECT GROUP_CONCAT(m) FROM bomm_det", "9.0000"},
        {"the codes given", "INSERT INTO bomm_sku (sku, track_code, xs) VALUES ('ST-100', 'JC1', 'B-XS')",
         [&](BomStamps& b) { store_article_codes("ST-100", "JC1", codes, b.codes); },
         "SELECT GROUP_CONCAT(xs) FROM bomm_sku", "B-XS"},
    };
    for (const Case& k : cases) {
        BomStamps read = bom_stamps("JC1");
        // Must succeed, or the refusal below would prove nothing.
        ASSERT_TRUE(run_on_other_workstation({k.change})) << k.what;
        try {
            k.save(read);
            // Reached only if the save did not throw.
            ADD_FAILURE() << k.what << ": saved";
        } catch (const RecordChanged& e) {
            EXPECT_EQ(e.server_message, refused) << k.what;
        }
        EXPECT_EQ(first_text(k.stored), k.left) << k.what;
    }
}

// What other documents keep up to date in a bill's lines (a cutting issue's
// balance, a receipt's or an order print's unit and width, the items' ids) is
// no change to the bill: its roll-up still saves over it.
TEST_F(BommStore, WhatOtherDocumentsKeepInItsLinesDoesNotRefuseTheRollUp)
{
    // Changes to bal_Qty, uom, width, grey_id or ocp leave the lines' stamp as it was, so the save
    // goes through.
    insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1", "100", "100");
    const CostRollUp c = compute_roll_up(Decimal(100), Decimal(2), Decimal(10), Decimal(5));
    const CostPercentages p{Decimal(2), Decimal(10), Decimal(5)};
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"a cutting issue's balance", "UPDATE bomm SET bal_Qty = bal_Qty + 40"},
        {"the fabric's unit and width", "UPDATE bomm SET uom = 'KGS', width = '60'"},
        {"the items' ids", "UPDATE bomm SET grey_id = grey_id + 7, ocp = 1"},
    };
    for (const auto& k : cases) {
        // Resets the margin each round so the check below shows that this round's save wrote 5.
        db_exec("UPDATE bomm SET margin = 0");
        BomStamps read = bom_stamps("JC1");
        ASSERT_TRUE(run_on_other_workstation({k.change})) << k.what;
        EXPECT_NO_THROW(store_roll_up("JC1", c, p, read.lines)) << k.what;
        EXPECT_EQ(first_text("SELECT margin FROM bomm"), "5.0000") << k.what;
    }
}

TEST_F(BommStore, StagingCopiesEachLineByItsKindWithTheRollUp)
{
    insert_fabric_line("ST-100", "JC1", "Cotton Twill", "1.25", "80", "100");
    insert_trim_line("ST-100", "JC1", "Zip 7in", "1", "5", "5", "NOS");
    // Runs before JC3's line is inserted, so only JC1's lines get 10% rejection.
    db_exec("UPDATE bomm SET rej_perc = 10");
    insert_trim_line("ST-200", "JC3", "Zip 7in", "1", "5", "5", "NOS");
    // Returns the number of lines staged: JC1's fabric and trim lines, not JC3's.
    EXPECT_EQ(stage_bomm_lines("JC1", "01/04/2024"), 2);
    // Gives the name of this session's staging table for bomm_bill, where the staged rows were
    // written.
    const QString table = ensure_private_staging("bomm_bill");
    const Rows staged = db_select("SELECT item, qty, unit, tran_date, prod_cost, rej_amt, shown_cost FROM " + table +
                                  " ORDER BY id");
    EXPECT_EQ(texts(staged, "item"), (QStringList{"Cotton Twill", "Zip 7in"}));
    EXPECT_EQ(texts(staged, "unit"), (QStringList{"MTR", "NOS"}));
    EXPECT_EQ(texts(staged, "tran_date"), (QStringList{"01/04/2024", "01/04/2024"}));
    // 105 is the fabric amount 100 plus the trim amount 5.
    EXPECT_EQ(staged[0].decimal("prod_cost").text(), "105");
    // 10% of 105 is 10.5; rounding to a whole number, halves to even, gives 10.
    EXPECT_EQ(staged[0].decimal("rej_amt").text(), "10") << "10% of 105, whole, halves to even";
    // Expected 115, which is the 105 plus the rounded rejection of 10.
    EXPECT_EQ(staged[1].decimal("shown_cost").text(), "115");
    // An unknown job card stages nothing and returns 0.
    EXPECT_EQ(stage_bomm_lines("JC9", "01/04/2024"), 0);
}
