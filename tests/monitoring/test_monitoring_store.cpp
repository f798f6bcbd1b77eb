// The reads of the order dashboard and the TNA monitor, without a window:
// the lists that follow the buyer and PO, the lines a filter lets through,
// and the steps and due lines of a buyer.

#include "dashboard_fixture.h"
#include "monitoring/dashboard_store.h"
#include "monitoring/tna_store.h"
#include "support/row_texts.h"
#include "shared_store/master_lists.h"

#include <QDate>

using namespace dashboard_test;

namespace {

// Buyer names and job cards are stored with mixed case and stray spaces, one completion date is
// not a calendar date, and one line has no job card; the reads must cope with each of these.
class MonitoringStore : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        alpha = insert_buyer("Alpha Stores");
        beta = insert_buyer("Beta Kids");
        insert_buyer("Agent House", 1);  // no main buyer
        insert_order(1, "Alpha Stores", alpha, "PO-2", "15/06/2026");
        // Saved under a differently cased, space-padded name, this order still belongs to Alpha:
        // the PO list for " ALPHA stores" holds both PO-1 and PO-2.
        insert_order(2, "alpha stores ", alpha, "PO-1", "20/07/2026");
        // 31 February is no calendar date, so a month filter of 2 finds nothing for Beta.
        insert_order(3, "Beta Kids", beta, "PO-9", "31/02/2026");
        insert_line(1, "ST-A", "JC-B", {1, 2});
        insert_line(1, "ST-A", "jc-a ", {3});
        insert_line(2, "ST-C", "JC-C", {4});
        insert_line(2, "ST-C", "", {5});  // no job card
        insert_line(3, "ST-D", "JC-D", {6});
    }

    // Trims and uppercases, so stored "jc-a " compares as JC-A.
    static QStringList keys(const Rows& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            out << r.text("track_code").trimmed().toUpper();
        return out;
    }

    static QStringList job_cards(const RowSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.text(r, rows.position("track_code")).trimmed().toUpper();
        return out;
    }

    int alpha = 0, beta = 0;
};

} // namespace

TEST_F(MonitoringStore, ListsFollowTheBuyerAndThePo)
{
    // Agent House is typed 1 and is left out; the names come sorted.
    EXPECT_EQ(texts(main_buyers_by_name(), "name"), (QStringList{"Alpha Stores", "Beta Kids"}));
    // PO numbers come sorted, so PO-1 of order 2 comes before PO-2 of order 1.
    EXPECT_EQ(texts(buyer_po_numbers(" ALPHA stores"), "party_no"), (QStringList{"PO-1", "PO-2"}));
    EXPECT_TRUE(buyer_po_numbers("Gamma").empty());
    EXPECT_EQ(keys(buyer_job_cards("Alpha Stores")), (QStringList{"JC-A", "JC-B", "JC-C"}));
    // The PO is matched ignoring case and spaces; order 2's JC-C and the line with no job card
    // drop out.
    EXPECT_EQ(keys(buyer_job_cards("Alpha Stores", QString("po-2 "))), (QStringList{"JC-A", "JC-B"}));
    EXPECT_TRUE(buyer_job_cards("Alpha Stores", QString("")).empty()) << "a PO of no number is a PO all the same";
}

TEST_F(MonitoringStore, LinesPassTheFilter)
{
    struct Case {
        const char* name;
        DashboardFilter filter;
        QStringList job_cards;
    };
    // Filter fields in order: buyer, PO, job card, completion month.
    const std::vector<Case> cases = {
        {"every line of the buyer with a job card", {"Alpha Stores"}, {"JC-A", "JC-B", "JC-C"}},
        {"one PO", {"alpha stores", QString("PO-2")}, {"JC-A", "JC-B"}},
        {"one job card", {"Alpha Stores", std::nullopt, QString(" jc-c")}, {"JC-C"}},
        {"completion in July", {"Alpha Stores", std::nullopt, std::nullopt, 7}, {"JC-C"}},
        {"no calendar date matches no month", {"Beta Kids", std::nullopt, std::nullopt, 2}, {}},
        {"any month", {"Beta Kids"}, {"JC-D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(job_cards(dashboard_lines(c.filter)), c.job_cards);
    }
}

TEST_F(MonitoringStore, TnaStepsAndTheLinesDueOnTheDaysShown)
{
    const QDate today = QDate::currentDate();
    // Steps are inserted out of sequence, and tna_steps returns them ordered by seq.
    db_exec("INSERT INTO tna (buyer_id, seq, name, duration, type) VALUES (?, 2, 'Bulk', 5, ''), "
            "(?, 1, 'Fit Sample', 10, 'FIT')",
            {alpha, alpha});
    EXPECT_EQ(texts(tna_steps(alpha), "name"), (QStringList{"Fit Sample", "Bulk"}));
    EXPECT_TRUE(tna_steps(beta).empty());

    // Order 1 dated so that its fit sample falls due the day after tomorrow.
    db_exec("UPDATE po_det SET po_date = ? WHERE tran_no = 1", {today.addDays(2 - 10).toString("dd/MM/yyyy")});
    // A four-day window: order 1 has two job cards, and order 2 has no po_date set.
    const Rows lines = tna_due_lines(alpha, today, 4);
    ASSERT_EQ(lines.size(), 2u) << "one line per job card of the order";
    for (const Row& r : lines) {
        EXPECT_EQ(r.integer("day"), 2);
        EXPECT_EQ(r.text("status"), "N/A") << "no fit document of the job card";
    }
    EXPECT_TRUE(tna_due_lines(alpha, today, 2).empty()) << "the day after tomorrow is not shown in two days";
    EXPECT_TRUE(tna_due_lines(alpha, today, 0).empty());
}
