// The status rules of the dashboard's stage columns, looked up for several
// job cards at once: three job cards at different stages, the newest quality
// document per group under its group's code, the ordered / received
// flags, the production, packing and invoice flags and the cutting mark.

#include "dashboard_fixture.h"
#include "monitoring/order_status_store.h"

using namespace dashboard_test;

namespace {

struct OrderStatusTest : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        groups = document_groups();

        // JC-A, style ST-1: just started.
        insert_bom_line("ST-1", "JC-X");  // another job card of the same style
        insert_document(groups["FIT"], "JC-A", "Approved");
        insert_document(groups["FIT"], "JC-A", "Re send");  // newer: it counts
        insert_document(groups["PP"], "JC-A", "Send");
        insert_document(groups["SZ"], "JC-A", "");
        insert_item_line("grey_open_det", "JC-A");
        insert_item_line("grey_po_det", "JC-A", 0);  // a line of quantity 0 still counts
        insert_item_line("dye_rec_det", "JC-A");     // received without an order
        insert_item_line("trim_po_det", "JC-A");
        insert_item_line("trim_rec_det", "jc-a ");
        insert_pieces("cutting", "JC-A", -5, "B");   // no positive pieces
        insert_pieces("packing", "JC-A", 0, "I");
        insert_pieces("pack_det", "JC-A", 0);

        // JC-B, style ST-2: cut without a cutting issue, in stitching.
        insert_document(groups["SS"], "JC-B", "Approved");
        insert_document(groups["INS"], "JC-B", "Rejected");
        const int stale = insert_document(groups["GTR"], "JC-B", "Pass");
        db_exec("UPDATE doc_master SET grp_code = 'HLP' WHERE id = ?", {stale});
        orphan = insert_document(999, "JC-B", "Held");  // its group is gone
        db_exec("UPDATE doc_master SET grp_code = 'ftr ' WHERE id = ?", {orphan});
        insert_pieces("cutting", "JC-B", 50, "R");
        insert_pieces("stich", "JC-B", 20, "I");
        insert_item_line("cut_iss_det", "JC-Z");  // another job card's issue

        // JC-C, style ST-3: invoiced.
        insert_bom_line(" st-3 ", "JC-C");
        insert_item_line("grey_po_det", "JC-C");
        insert_item_line("grey_rec_det", "JC-C");
        insert_item_line("dye_po_det", "JC-C");
        insert_item_line("dye_rec_det", "JC-C");
        insert_item_line("print_po_det", "JC-C");
        insert_item_line("cut_iss_det", " jc-c ");
        insert_pieces("cutting", "JC-C", 100, "R");
        insert_pieces("stich", "JC-C", 100, "R");
        insert_pieces("job", "JC-C", 40, "B");
        insert_pieces("packing", "JC-C", 100, "R");
        insert_pieces("pack_det", "jc-c", 60);
        insert_pieces("inv_det", "JC-C", 60);
    }

    QHash<QString, int> groups;
    int orphan = 0;
};

} // namespace

TEST_F(OrderStatusTest, EveryColumnForThreeJobCardsAtDifferentStages)
{
    const OrderStatus status = OrderStatus::look_up({"ST-1", "ST-2", "ST-3"}, {"JC-A", "JC-B", "JC-C"});
    struct Case {
        QString style, job;
        QStringList cells;
    };
    const std::vector<Case> cases = {
        {"ST-1", "JC-A",
         {"Yes", "Re send", "Send", "", "No", "No", "No", "No", "Y/", "Y/N", "N/Y", "N/N", "Y/Y", "N", "N", "N",
          "No", "N", "N", "N"}},
        {"ST-2", "JC-B",
         {"No", "No", "No", "No", "Approved", "Held", "Pass", "No", "N/", "N/N", "N/N", "N/N", "N/N", "YX", "Y",
          "N", "Rejected", "N", "N", "N"}},
        {"ST-3", "JC-C",
         {"Yes", "No", "No", "No", "No", "No", "No", "No", "N/", "Y/Y", "Y/Y", "Y/N", "N/N", "Y", "Y", "Y", "No",
          "Y", "Y", "Y"}},
        // Compared trimmed and upper-cased.
        {" st-1", "jc-a  ",
         {"Yes", "Re send", "Send", "", "No", "No", "No", "No", "Y/", "Y/N", "N/Y", "N/N", "Y/Y", "N", "N", "N",
          "No", "N", "N", "N"}},
        // A job card that was not looked up, of a style without a bill of material.
        {"ST-9", "JC-Q",
         {"No", "No", "No", "No", "No", "No", "No", "No", "N/", "N/N", "N/N", "N/N", "N/N", "N", "N", "N", "No",
          "N", "N", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job.toStdString());
        EXPECT_EQ(status.cells(c.style, c.job), c.cells);
    }
}

TEST_F(OrderStatusTest, CaptionsAndDocumentGroupsOfTheColumns)
{
    EXPECT_EQ(status_captions(), (QStringList{"BOM", "FIT", "PP", "SZS", "TOP", "FTR", "GTR", "HLP", "Grey O",
                                              "Grey P", "Dye", "Print", "Trims", "Cutting", "Stich", "Job Work",
                                              "Insp.", "Final Chk", "Despatch", "Inv"}));
    const std::vector<std::pair<int, QString>> groups_of = {
        {16, ""},     {17, "FIT"}, {18, "PP"},  {19, "SZ"},  {20, "SS"},       {21, "FTR"}, {22, "GTR"},
        {23, "HLP"},  {24, ""},    {29, ""},    {32, "INS"}, {33, ""},         {15, ""},    {36, ""},
    };
    for (const auto& [column, group] : groups_of)
        EXPECT_EQ(document_group_of(column), group) << column;
    EXPECT_EQ(status_caption(29), "Cutting");
    EXPECT_EQ(status_caption(15), "");
}

TEST_F(OrderStatusTest, EachDocumentCountsUnderItsGroupsCodeAndNothingIsWritten)
{
    const int lower = insert_document(groups["FIT"], "JC-C", "Send");
    db_exec("UPDATE doc_master SET grp_code = 'fit' WHERE id = ?", {lower});
    const QString before = first_text("SELECT GROUP_CONCAT(grp_code ORDER BY id SEPARATOR '|') FROM doc_master");

    // The lower-case code of a FIT document counts under FIT.
    EXPECT_EQ(OrderStatus::look_up({"ST-3"}, {"JC-C"}).cells("ST-3", "JC-C").at(17 - FIRST_STATUS_COLUMN), "Send");
    // The look-up is a read: the stored codes stay as they were (the stale HLP of
    // a GTR document, the orphan's "ftr ", the lower-case fit).
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(grp_code ORDER BY id SEPARATOR '|') FROM doc_master"), before);
    EXPECT_EQ(before, "||||||HLP|ftr |fit");

    // A document filed after a look-up is the newest at the next one.
    insert_document(groups["PP"], "JC-A", "Approved");
    EXPECT_EQ(OrderStatus::look_up({"ST-1"}, {"JC-A"}).cells("ST-1", "JC-A").at(18 - FIRST_STATUS_COLUMN),
              "Approved");
}
