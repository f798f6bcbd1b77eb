// The statements of the production screens, without a window: the style of a
// job card, the job types, the register's rows under each filter, the cloth
// issued, a receive row's bill details and the job card summary's reads.

#include "production/job_card_summary_store.h"
#include "production/stage_store.h"
#include "production_fixture.h"

using namespace production_test;

namespace {

class ProductionStore : public ProductionTest {
protected:
    // Inserts a stitching row with no party name and fills the date, rej and type columns. It
    // returns the new record's id, which the register cases turn into text with QString::number.
    // rej defaults to 0 and type to empty.
    int row(const QString& job_card, const QString& mode, const QList<Decimal>& sizes, int party,
            const QString& date, int rej = 0, const QString& type = {})
    {
        return insert_stage_row("stich", job_card, mode, sizes, party, {}, "date, rej, type", {date, rej, type});
    }

    // Reads the "id" column of each row in turn, so a comparison against an expected list checks
    // the order as well as the members.
    static QStringList ids(const RowSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.text(r, rows.position("id"));
        return out;
    }
};

} // namespace

TEST_F(ProductionStore, StyleOfAJobCardAndTheJobTypes)
{
    // The job card is given with blanks and in lower case, yet its style is still found. JC9 has
    // no style, so the result is empty and the second check fails as intended.
    const auto style = job_card_style(" jc2 ");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->text("name"), "ST-2");
    EXPECT_EQ(style->text("color"), "RED");
    EXPECT_EQ(style->text("detail"), "Polo");
    EXPECT_FALSE(job_card_style("JC9"));

    QStringList as_written, as_compared;
    // job_types(true) gives the names as stored, with their blanks and case. job_types(false)
    // gives them trimmed and upper-cased. Both come back in the same order here.
    for (const Row& r : job_types(true))
        as_written << r.text("name");
    for (const Row& r : job_types(false))
        as_compared << r.text("name");
    EXPECT_EQ(as_written, (QStringList{" print ", "Wash"}));
    EXPECT_EQ(as_compared, (QStringList{"PRINT", "WASH"}));
}

TEST_F(ProductionStore, RegisterRowsUnderEachFilterInDateOrder)
{
    // The rows are inserted out of date order. As text, "20/03/2017" would sort after
    // "12/04/2017", yet c is expected first. The expected lists therefore order the rows by date
    // (c, a, b, d), not by the date string or by insert order.
    const QString a = QString::number(row("JC1", "I", {0, 10}, ravi, "05/04/2017"));
    const QString b = QString::number(row("JC1", "R", {0, 4}, ravi, "10/04/2017"));
    const QString c = QString::number(row("JC2", "I", {2}, anand, "20/03/2017"));
    // d is spelled " jc1 " and carries rej 1. It still matches the JC1 filters and is listed like
    // any other receive.
    const QString d = QString::number(row(" jc1 ", "R", {0, 1}, anand, "12/04/2017", 1));
    row("JC1", "B", {0, 6}, 0, "12/04/2017");  // a balance row is never listed
    // Each case pairs a filter with the ids it should list. The filter is built from the stage
    // table, then optionally a mode, a worker and a job card; the job stage adds a job type after
    // these.
    struct Case {
        const char* name;
        StageRegisterFilter filter;
        QStringList ids;
    };
    const std::vector<Case> cases = {
        {"both modes", {"stich"}, {c, a, b, d}},
        {"issued only", {"stich", QChar('I')}, {c, a}},
        {"received only", {"stich", QChar('R')}, {b, d}},
        {"one worker", {"stich", std::nullopt, anand}, {c, d}},
        {"one job card, any spelling", {"stich", std::nullopt, std::nullopt, QString("jc1")}, {a, b, d}},
        {"worker and job card", {"stich", QChar('R'), anand, QString("JC1")}, {d}},
    };
    // SCOPED_TRACE tags any failure inside the loop with the name of the case that produced it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(ids(register_rows(k.filter)), k.ids);
    }


    // The job stage lists one job type, whatever its spelling.
    const int print = insert_stage_row("job", "JC1", "I", {1}, ravi, {}, "date, type", {"01/05/2017", " print"});
    // This WASH row must not show up under the PRINT filter.
    insert_stage_row("job", "JC1", "I", {1}, ravi, {}, "date, type", {"01/05/2017", "WASH"});
    // The filter "PRINT " has a trailing blank and still matches the row stored as " print", and
    // only that row.
    EXPECT_EQ(ids(register_rows({"job", std::nullopt, std::nullopt, std::nullopt, "PRINT "})),
              QStringList{QString::number(print)});
}

TEST_F(ProductionStore, BillDetailsGoOnAReceiveRowOnly)
{
    const int issue = row("JC1", "I", {1}, ravi, "05/04/2017");
    const int receive = row("JC1", "R", {1}, ravi, "06/04/2017");
    // Only the receive row takes bill details. An issue row gives false, and so does an id with no
    // record (99999).
    EXPECT_TRUE(set_bill_details("stich", receive, {{"bill_no", "B-1 of 07/04/2017"}}));
    EXPECT_FALSE(set_bill_details("stich", issue, {{"bill_no", "B-2"}}));
    EXPECT_FALSE(set_bill_details("stich", 99999, {{"bill_no", "B-3"}}));
    EXPECT_EQ(first_text("SELECT bill_no FROM stich WHERE id = ?", {receive}), "B-1 of 07/04/2017");
    // The refused call leaves the issue row's bill_no as empty text.
    EXPECT_EQ(first_text("SELECT bill_no FROM stich WHERE id = ?", {issue}), "");
}

TEST_F(ProductionStore, ClothIssuedWithTheFirstBillOfMaterialLineOfItsFabric)
{
    // The master rows supply the dates: cut issue 7 is on 02/04/2017 and embroidery issue 8 is on
    // 03/04/2017.
    db_exec("INSERT INTO cut_iss_master (tran_no, tran_date) VALUES (7, '02/04/2017')");
    db_exec("INSERT INTO emb_iss_master (tran_no, tran_date) VALUES (8, '03/04/2017')");
    // Two cut lines belong to JC1, one of them spelled "jc1". The JC2 line must be left out, so
    // two lines are expected.
    db_exec("INSERT INTO cut_iss_det (tran_no, track_code, item, qty, unit) VALUES (7, 'JC1', 'Poplin', 12.5, 'MTR'), "
            "(7, 'jc1', 'Twill', 3, 'MTR'), (7, 'JC2', 'Poplin', 1, 'MTR')");
    db_exec("INSERT INTO emb_iss_det (tran_no, track_code, item, qty, unit) VALUES (8, 'JC1', 'Poplin', 2, 'MTR')");
    // Both Poplin lines belong to JC1. The first, spelled " POPLIN", is expected on the issue
    // line, with grey_qty 1.25 rather than 9. So the earlier bill of material line wins, and the
    // fabric is matched whatever its spelling.
    const int first = static_cast<int>(
        db_insert("INSERT INTO bomm (track_code, grey, grey_qty) VALUES ('JC1', ' POPLIN', 1.25)"));
    db_insert("INSERT INTO bomm (track_code, grey, grey_qty) VALUES ('JC1', 'Poplin', 9)");

    // false reads the cut issues. true reads the embroidery issues, as the 03/04/2017 date at the
    // embroidery check shows.
    const Rows cut = cloth_issue_lines("JC1", false);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].text("tran_date"), "02/04/2017");
    EXPECT_EQ(cut[0].integer("bom_id"), first);
    EXPECT_EQ(cut[0].decimal("grey_qty").text(), "1.25");
    EXPECT_EQ(cut[1].text("item"), "Twill");
    EXPECT_EQ(cut[1].integer("bom_id"), 0) << "no bill of material line of that fabric";
    const Rows embroidery = cloth_issue_lines(" jc1", true);
    ASSERT_EQ(embroidery.size(), 1u);
    EXPECT_EQ(embroidery[0].text("tran_date"), "03/04/2017");
    // A job card with no issue lines gives an empty list, not an error.
    EXPECT_TRUE(cloth_issue_lines("JC3", false).empty());
}

TEST_F(ProductionStore, SummaryReadsSumEverySpellingOfTheJobCard)
{
    // A job card is known under any spelling, here with a leading blank and in lower case.
    EXPECT_TRUE(job_card_known(" jc1"));
    EXPECT_FALSE(job_card_known("JC9"));

    // These rows give received xs 1, s 2+3, a rejected xs 5, and an issue of xs 50. The issue row
    // must never count in the received sums.
    row("JC1", "R", {1, 2}, ravi, "05/04/2017");
    row(" jc1", "R", {0, 3}, ravi, "06/04/2017");
    row("JC1", "R", {5}, ravi, "06/04/2017", 1);
    row("JC1", "I", {50}, ravi, "06/04/2017");
    // With rej 0, the rejected row is left out: xs 1, s 5 and tot_pc 6.
    const Rows good = summary_received("stich", "JC1", 0);
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].decimal("xs").text(), "1");
    EXPECT_EQ(good[0].decimal("s").text(), "5");
    EXPECT_EQ(good[0].decimal("tot_pc").text(), "6");
    // With -1, every receive counts regardless of rejection: 6 + 5 = 11 pieces.
    EXPECT_EQ(summary_received("stich", "JC1", -1)[0].decimal("tot_pc").text(), "11");
    EXPECT_TRUE(summary_received("stich", "JC2", -1).empty());

    insert_stage_row("job", "JC1", "R", {4}, ravi, {}, "type", {" wash"});
    insert_stage_row("job", "JC1", "R", {1}, ravi, {}, "type", {"Print"});
    QStringList kinds;
    // The job stage groups by job type, trimmed and upper-cased: " wash" counts as WASH. The
    // groups come out in name order.
    for (const Row& r : summary_received("job", "JC1", 0, true))
        kinds << r.text("kind") + "=" + r.decimal("tot_pc").text();
    EXPECT_EQ(kinds, (QStringList{"PRINT=1", "WASH=4"}));

    // Both spellings of the job card are summed, with each row scaled by its carton count: xs =
    // 2×3 + 1×2 = 8.
    db_exec("INSERT INTO pack_det (track_code, xs, tot_pc, total_cartoon) VALUES ('JC1', 2, 2, 3), ('jc1', 1, 1, 2)");
    const Rows packed = summary_packed("JC1");
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed[0].decimal("xs").text(), "8");

    // " s" and "S" merge into one size S: invoiced 10+5 = 15, and accepted 14, which is the sum of
    // xxxs (9+5) here. XL gives 2/0.
    db_exec("INSERT INTO inv_det (track_code, size, tot_pc, xxxs) VALUES ('JC1', ' s', 10, 9), ('JC1', 'S', 5, 5), "
            "('JC1', 'XL', 2, 0)");
    QStringList sizes;
    for (const Row& r : summary_invoiced_per_size("JC1"))
        sizes << r.text("size_name") + " " + r.decimal("invoiced").text() + "/" + r.decimal("accepted").text();
    // The test sorts the lines because the order of sizes is not part of the check.
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{"S 15/14", "XL 2/0"}));
}
