// The generated year: its rows hang together the way the screens read them
// (order lines to job cards and bills of material, receipt lines to their
// orders, one balance row per job card and stage), it looks like a real year,
// and the same scale gives the same rows.

#include "support/harness.h"
#include "tools/year_data.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QStringList STAGES = {"cutting", "stich", "checking", "press", "packing", "job", "EMBROIDERY", "sample",
                            "Rejection"};
const QStringList RECEIPTS = {"grey_rec", "trim_rec", "dye_rec", "print_rec"};
const QStringList ORDERS = {"grey_po", "trim_po", "dye_po", "print_po"};

// The consistency checks: each query counts the rows that break one rule.
struct Check {
    QString rule;
    QString violations;
};

Check style_check()
{
    return {"every order line's job card has a style",
            "SELECT COUNT(*) FROM po_det d WHERE NOT EXISTS (SELECT 1 FROM sku s WHERE s.track_key = d.track_key)"};
}

Check bom_check()
{
    return {"every order line's job card has a bill of material",
            "SELECT COUNT(*) FROM po_det d WHERE NOT EXISTS (SELECT 1 FROM bomm b WHERE b.track_key = d.track_key)"};
}

// The order of a receipt line: a line of the same job card and item on an
// order of the same supplier.
Check receipt_check(const QString& rec, const QString& ord)
{
    return {"every " + rec + " line's order exists",
            "SELECT COUNT(*) FROM " + rec + "_det r JOIN " + rec +
                "_master rh ON rh.tran_no = r.tran_no WHERE NOT EXISTS (SELECT 1 FROM " + ord + "_det o JOIN " + ord +
                "_master oh ON oh.tran_no = o.tran_no WHERE o.track_key = r.track_key AND o.item_id = r.item_id "
                "AND oh.party_id = rh.party_id)"};
}

// Job cards of a stage whose balance rows are not exactly one.
Check stage_check(const QString& stage)
{
    return {stage + " has exactly one balance row per job card it has rows for",
            "SELECT COUNT(*) FROM (SELECT track_key FROM `" + stage +
                "` GROUP BY track_key HAVING SUM(mode = 'B') <> 1) x"};
}

std::vector<Check> checks()
{
    std::vector<Check> list = {
        style_check(),
        bom_check(),
        {"every order line has its order header",
         "SELECT COUNT(*) FROM po_det d WHERE NOT EXISTS (SELECT 1 FROM po_master m WHERE m.tran_no = d.tran_no)"},
    };
    for (int k = 0; k < RECEIPTS.size(); ++k) {
        list.push_back(receipt_check(RECEIPTS[k], ORDERS[k]));
        list.push_back({"every " + RECEIPTS[k] + " line has its header",
                        "SELECT COUNT(*) FROM " + RECEIPTS[k] + "_det r WHERE NOT EXISTS (SELECT 1 FROM " + RECEIPTS[k] +
                            "_master h WHERE h.tran_no = r.tran_no)"});
    }
    for (const QString& st : STAGES)
        list.push_back(stage_check(st));
    return list;
}

// One small year for every test of this file; the tests leave it as they found it.
class YearData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        clean_database();
        generate_year(0.01);
    }
};

TEST_F(YearData, EveryRuleHoldsOnTheGeneratedYear)
{
    for (const Check& c : checks())
        EXPECT_EQ(first_text(c.violations), "0") << c.rule.toStdString() << "\n" << c.violations.toStdString();
}

TEST_F(YearData, EachCheckFindsARowThatBreaksItsRule)
{
    // The checks themselves must see a fault: break each rule once inside a
    // transaction that is rolled back.
    struct Fault {
        const char* rule;
        QString statement;
        Check check;
    };
    const std::vector<Fault> faults = {
        {"order line without a style", "INSERT INTO po_det (tran_no, track_code) SELECT MIN(tran_no), 'JC-99999' FROM po_master",
         style_check()},
        {"order line whose job card has no bill of material",
         "DELETE FROM bomm WHERE track_key = (SELECT track_key FROM po_det ORDER BY id LIMIT 1)", bom_check()},
        {"receipt line of an item never ordered",
         "UPDATE grey_rec_det SET item_id = item_id + 100000 ORDER BY id LIMIT 1",
         receipt_check("grey_rec", "grey_po")},
        {"receipt line from another supplier",
         "UPDATE trim_rec_master SET party_id = 0 ORDER BY id LIMIT 1",
         receipt_check("trim_rec", "trim_po")},
        {"second balance row", "INSERT INTO stich (track_code, mode) SELECT track_code, 'B' FROM stich LIMIT 1",
         stage_check("stich")},
        {"balance row missing", "DELETE FROM press WHERE mode = 'B' ORDER BY id LIMIT 1", stage_check("press")},
    };
    for (const Fault& f : faults) {
        Transaction t;
        EXPECT_GT(db_exec(f.statement), 0) << f.rule;
        EXPECT_NE(first_text(f.check.violations), "0") << f.rule;
        // Rolled back when t goes.
    }
    for (const Check& c : checks())
        EXPECT_EQ(first_text(c.violations), "0") << c.rule.toStdString();
}

TEST_F(YearData, ItLooksLikeARealYear)
{
    const int styles = count_rows("sku");
    const YearSize size = year_size(0.01);
    EXPECT_EQ(styles, size.styles);
    // Job cards numbered like JC-04521, one per style.
    EXPECT_EQ(count_rows("sku", "track_code REGEXP '^JC-[0-9]{5}$'"), styles);
    EXPECT_EQ(first_text("SELECT MIN(track_code) FROM sku"), "JC-04001");
    // Four order lines per style and eight lines to a bill of material.
    EXPECT_EQ(count_rows("po_det"), styles * size.order_lines_per_style);
    EXPECT_EQ(count_rows("bomm"), styles * 8);
    // Every date of every document is a real dd/mm/yyyy date inside 2017-18.
    const QRegularExpression shape("^\\d{2}/\\d{2}/\\d{4}$");
    for (const QString& sql : {QString("SELECT tran_date FROM po_master"), QString("SELECT tran_date FROM grey_po_master"),
                               QString("SELECT tran_date FROM inv_master"), QString("SELECT date FROM cutting"),
                               QString("SELECT date FROM packing"), QString("SELECT desp_date FROM po_distribution")}) {
        for (const Row& r : db_select(sql)) {
            const QString text = r.text(0);
            const QDate d = QDate::fromString(text, "dd/MM/yyyy");
            ASSERT_TRUE(shape.match(text).hasMatch() && d.isValid()) << sql.toStdString() << ": " << text.toStdString();
            ASSERT_GE(d, QDate(2017, 4, 1)) << sql.toStdString();
            ASSERT_LE(d, QDate(2018, 3, 31)) << sql.toStdString();
        }
    }
    // Stage rows carry sizes that add up to their total, and some pieces.
    EXPECT_EQ(count_rows("stich", "xs + s + m + l + xl + xxl + xxxl + fs <> tot_pc"), 0);
    EXPECT_EQ(count_rows("stich", "mode IN ('I', 'R') AND tot_pc <= 0"), 0);
    // A balance row is what was issued less what was received.
    EXPECT_EQ(first_text("SELECT COUNT(*) FROM (SELECT track_key FROM checking GROUP BY track_key "
                         "HAVING SUM(CASE mode WHEN 'I' THEN tot_pc WHEN 'R' THEN -tot_pc ELSE 0 END) <> "
                         "SUM(CASE WHEN mode = 'B' THEN tot_pc ELSE 0 END)) x"),
              "0");
    // Invoice lines price their pieces and tax them at the style's rate.
    EXPECT_EQ(count_rows("inv_det", "ABS(amt - ROUND(tot_pc * rate, 2)) > 0.005"), 0);
    EXPECT_EQ(count_rows("inv_det", "ABS(total_amt - amt - igst_amt) > 0.005"), 0);
    // Despatch locations hang under a main buyer that exists.
    EXPECT_EQ(first_text("SELECT COUNT(*) FROM buyer b WHERE type <> 0 AND NOT EXISTS "
                         "(SELECT 1 FROM buyer m WHERE m.id = b.type AND m.type = 0)"),
              "0");
    EXPECT_EQ(count_rows("buyer", "type <> 0"), size.buyers * size.locations_per_buyer);
}

TEST_F(YearData, AnIssueLineReadsOnlyItsOwnJobCardsReceipts)
{
    // Fabric, trims, dyeing and printing orders each buy one line of a job
    // card's bill of material, so a job card has four receipts at most; an
    // issue line that looked through every receipt of the year would read
    // them all, and the year would take the square of its size to plan.
    const YearWork work = generate_year(0.01);
    const YearSize size = year_size(0.01);
    EXPECT_EQ(work.issue_lines, size.cutting_issues + size.embroidery_issues + 2 * size.misc_issues);
    EXPECT_GT(work.receipts_read, 0);
    EXPECT_LE(work.receipts_read, 4 * work.issue_lines);
}

TEST_F(YearData, TheSameScaleGivesTheSameRows)
{
    // A sum of a checksum of every row, all columns, and the row count, per table.
    auto fingerprint = [] {
        QStringList sums;
        for (const QString& t : {QString("sku"), QString("po_det"), QString("bomm"), QString("stich"),
                                 QString("pack_det"), QString("inv_det"), QString("supplier")}) {
            const QString columns = first_text("SELECT GROUP_CONCAT(CONCAT('`', column_name, '`') ORDER BY ordinal_position) "
                                               "FROM information_schema.columns WHERE table_schema = DATABASE() "
                                               "AND table_name = ?",
                                               {t});
            sums << t + ":" + first_text("SELECT CONCAT(SUM(CRC32(CONCAT_WS('|', " + columns + "))), '/', COUNT(*)) FROM `" +
                                         t + "`");
        }
        return sums;
    };
    const QStringList before = fingerprint();
    generate_year(0.01);
    EXPECT_EQ(fingerprint(), before);
}

} // namespace
