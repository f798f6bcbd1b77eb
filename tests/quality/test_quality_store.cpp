// The quality documents' statements without a window: the lists, the
// register of a job card and of the company, a record with its group's code,
// the save's writes, what the document store asks of the records, and the
// issue log.

#include "quality/quality_store.h"
#include "quality_fixture.h"
#include "support/row_texts.h"

using namespace quality_test;

namespace {

// Each test starts from the fixture's database, where the document groups already exist.
// add_document writes rows straight into doc_master, so the store's reads can be checked against
// known ids.
struct QualityStore : QualityTest {
    // A record of a job card in a group (by the schema's group id), naming a file.
    int add_document(const QString& job_card, int group_id, const QString& group_name, const QString& doc_no,
                        const QString& location = {})
    {
        // Every row gets grp_code 'OLD', type PDF and buyer Alpha. The location fills both
        // doc_location and doc_file_name, and the new id is narrowed to int to compare with the
        // ids the store returns.
        return static_cast<int>(db_insert("INSERT INTO doc_master (doc_no, doc_name, track_code, po_order, grp_id, "
                                          "grp_name, grp_code, doc_location, doc_file_name, doc_type, buyer) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 'OLD', ?, ?, 'PDF', 'Alpha')",
                                          {doc_no, "About " + doc_no, job_card, job_card, group_id, group_name,
                                           location, location}));
    }
};

} // namespace

TEST_F(QualityStore, ListsGroupsTheirCodesAndInspectionTypes)
{
    // The ids are inserted in reverse. The expected order at the end, Inline (1) before Final (2),
    // follows the ids and neither the names nor the insert order.
    db_insert("INSERT INTO ins_type (id, name) VALUES (2, 'Final'), (1, 'Inline')");
    const Rows groups = document_groups();
    // The eight seeded group names come back in alphabetical order, each with its code and id.
    // Fabric Test Report is first, with code FTR and id 5.
    EXPECT_EQ(texts(groups, "name"), (QStringList{"Fabric Test Report", "Fit Approval", "Garment Test Report", "HLP",
                                                    "Inspection", "PP Approval", "Shipment Sample", "Size Set"}));
    EXPECT_EQ(texts(groups, "code").first(), "FTR");
    EXPECT_EQ(groups.front().integer("id"), 5);

    // A blank code names no folder; a code with blanks around it is given trimmed.
    db_insert("INSERT INTO doc_group (id, name, code) VALUES (9, 'Loose', ''), (10, 'Padded', ' PAD ')");
    // Of the two added groups, only ' PAD ' adds a code, PAD, to the eight seeded ones; Loose's
    // blank code is left out, giving nine. Sorting first makes the check ignore the order the
    // store gives.
    QStringList codes = document_group_codes();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"FIT", "FTR", "GTR", "HLP", "INS", "PAD", "PP", "SS", "SZ"}));

    EXPECT_EQ(texts(inspection_types(), "name"), (QStringList{"Inline", "Final"}));
}

TEST_F(QualityStore, AJobCardGivesItsFirstLinesBuyer)
{
    // JC-1 has two job card lines of one buyer, so the lookup must still give a single answer.
    // JC-2 belongs to another buyer.
    insert_job_cards("Alpha Stores", 1, {"JC-1", "JC-1"});
    insert_job_cards("Zeta Retail", 2, {"JC-2"});
    struct Case {
        QString asked, job_card, buyer;
        bool found;
    };
    // The second case asks in lower case with blanks around it and gets the stored spelling JC-2
    // back. An unknown or empty job card gives no value rather than an empty one.
    const std::vector<Case> cases = {
        {"JC-1", "JC-1", "Alpha Stores", true},
        {" jc-2 ", "JC-2", "Zeta Retail", true},
        {"JC-3", "", "", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        const std::optional<JobCardBuyer> got = job_card_buyer(c.asked);
        // Asserting first ends the case before got is read when nothing was found.
        ASSERT_EQ(got.has_value(), c.found);
        if (got) {
            EXPECT_EQ(got->job_card, c.job_card);
            EXPECT_EQ(got->buyer, c.buyer);
        }
    }
}

TEST_F(QualityStore, TheRegisterOfAJobCardAndOfTheCompanyNarrowsByGroupName)
{
    // b's track code "jc-1 " and d's group " fit approval" differ from JC-1 and Fit Approval only
    // in case and blanks, yet the cases below count them for both.
    const int a = add_document("JC-1", 1, "Fit Approval", "QC-FIT-1");
    const int b = add_document("jc-1 ", 3, "Size Set", "QC-SZ-1");
    const int c = add_document("JC-2", 1, "Fit Approval", "QC-FIT-2");
    const int d = add_document("JC-1", 1, " fit approval", "QC-FIT-3");
    // Only c gets change_req set, so the company list's check of that column below can tell its
    // row apart.
    db_exec("UPDATE doc_master SET change_req = 'Yes' WHERE id = ?", {c});

    struct Case {
        QString job_card, group;
        QStringList of_job_card;  // doc_no, by id
        QStringList of_company;
    };
    // An empty group name filters nothing. The company register ignores the job card, so JC-9,
    // which has no documents, still gets all four. Both lists follow id order, so QC-FIT-2 sits
    // between QC-SZ-1 and QC-FIT-3 in the company list.
    const std::vector<Case> cases = {
        {"JC-1", "", {"QC-FIT-1", "QC-SZ-1", "QC-FIT-3"}, {"QC-FIT-1", "QC-SZ-1", "QC-FIT-2", "QC-FIT-3"}},
        {" jc-1", "Fit Approval", {"QC-FIT-1", "QC-FIT-3"}, {"QC-FIT-1", "QC-FIT-2", "QC-FIT-3"}},
        {"JC-1", "SIZE SET ", {"QC-SZ-1"}, {"QC-SZ-1"}},
        {"JC-2", "Size Set", {}, {"QC-SZ-1"}},
        {"JC-9", "", {}, {"QC-FIT-1", "QC-SZ-1", "QC-FIT-2", "QC-FIT-3"}},
        {"JC-1", "Shipment Sample", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.job_card + " / " + k.group).toStdString());
        const Rows own = job_card_documents(k.job_card, k.group);
        EXPECT_EQ(texts(own, "doc_no"), k.of_job_card);
        // all_documents gives a row set read by index rather than Rows, so its doc_no values are
        // gathered one at a time.
        const auto all = all_documents(k.group);
        QStringList numbers;
        for (int i = 0; i < all->count(); ++i)
            numbers << Row(*all, i).text("doc_no");
        EXPECT_EQ(numbers, k.of_company);
    }

    // The columns each list shows.
    const Rows own = job_card_documents("JC-1", "Size Set");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().integer("id"), b);
    // The track code comes back as stored, "jc-1 ", neither trimmed nor upper-cased, and the buyer
    // is the record's own.
    EXPECT_EQ(own.front().text("track_code"), "jc-1 ");
    EXPECT_EQ(own.front().text("buyer"), "Alpha");
    const auto all = all_documents("Fit Approval");
    ASSERT_EQ(all->count(), 3);
    // In id order the Fit Approval rows are a, c, d, so c sits at index 1 and carries its
    // change_req.
    EXPECT_EQ(Row(*all, 1).integer("id"), c);
    EXPECT_EQ(Row(*all, 1).text("change_req"), "Yes");
    EXPECT_EQ(Row(*all, 0).integer("id"), a);
    EXPECT_EQ(Row(*all, 2).integer("id"), d);
}

TEST_F(QualityStore, ARecordCarriesItsGroupsCodeOrItsOwnWhenTheGroupIsGone)
{
    const int fit = add_document("JC-1", 1, "Fit Approval", "QC-FIT-1", "db\\JC-1-1.pdf");
    const int gone = add_document("JC-1", 77, "Old group", "QC-OLD-1");
    struct Case {
        int id;
        bool found;
        QString code, doc_no;
    };
    // Group 1 exists, so its code FIT replaces fit's own OLD. Group 77 has no row, so gone falls
    // back to the OLD that add_document stored. An id past both gives no record.
    const std::vector<Case> cases = {
        {fit, true, "FIT", "QC-FIT-1"},
        {gone, true, "OLD", "QC-OLD-1"},
        {gone + 100, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<Row> r = document_record(c.id);
        ASSERT_EQ(r.has_value(), c.found);
        if (r) {
            EXPECT_EQ(r->text("group_code"), c.code);
            EXPECT_EQ(r->text("doc_no"), c.doc_no);
        }
    }
    EXPECT_EQ(document_record(fit)->text("doc_location"), "db\\JC-1-1.pdf");
}

TEST_F(QualityStore, ASaveWritesTheRecordAndThenNamesItsFile)
{
    // The new record has no file yet, so its location reads empty until set_document_file runs.
    const int id = insert_document({{"doc_no", "QC-FIT-"}, {"doc_name", "Fit"}, {"track_code", "JC-1"},
                                    {"doc_type", "PDF"}, {"grp_id", 1}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(document_file_of(id)->text("doc_location"), "");
    EXPECT_EQ(document_file_of(id)->text("doc_type"), "PDF");

    update_document(id, {{"doc_name", "Fit again"}, {"doc_type", "JPG"}});
    // The path is built from the id; a record with id 1 would get db\JC-1-1.jpg.
    set_document_file(id, "db\\JC-1-" + QString::number(id) + ".jpg");
    // The joined row shows that update_document changed name and type but kept doc_no. It also
    // shows that set_document_file wrote the same path to doc_file_name and doc_location.
    EXPECT_EQ(first_text("SELECT CONCAT(doc_no, '|', doc_name, '|', doc_type, '|', doc_file_name, '|', doc_location) "
                         "FROM doc_master WHERE id = ?",
                         {id}),
              "QC-FIT-|Fit again|JPG|db\\JC-1-" + QString::number(id) + ".jpg|db\\JC-1-" + QString::number(id) +
                  ".jpg");
    EXPECT_FALSE(document_file_of(id + 1).has_value());
    // One row remains, so the update and the file name both went to the inserted record instead of
    // adding rows.
    EXPECT_EQ(count_rows("doc_master"), 1);
}

TEST_F(QualityStore, TellsTheDocumentStoreWhichFilesRecordsName)
{
    const int a = add_document("JC-1", 1, "Fit Approval", "A", "db\\JC-1-1.pdf");
    const int b = add_document("JC-1", 1, "Fit Approval", "B", "db\\shared.pdf");
    const int c = add_document("JC-2", 1, "Fit Approval", "C", "db\\shared.pdf");

    struct Case {
        int id;
        QString location;
        bool elsewhere;
    };
    // location_named_elsewhere asks whether any record other than the given id names the location.
    // For c + 1, which has no record, a's file counts as named elsewhere because a names it.
    const std::vector<Case> cases = {
        {a, "db\\JC-1-1.pdf", false},  // only its own record names it
        {b, "db\\shared.pdf", true},   // c names it too
        {c + 1, "db\\JC-1-1.pdf", true},
        {a, "db\\nobody.pdf", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.location.toStdString());
        EXPECT_EQ(location_named_elsewhere(k.id, k.location), k.elsewhere);
    }

    // An id without a record, like c + 50, is left out of the map rather than mapped to empty
    // text.
    const QHash<int, QString> named = document_locations({a, c, c + 50});
    EXPECT_EQ(named.size(), 2);
    EXPECT_EQ(named.value(a), "db\\JC-1-1.pdf");
    EXPECT_EQ(named.value(c), "db\\shared.pdf");
    EXPECT_TRUE(document_locations({}).isEmpty());

    // Of the three locations, only those that some record names come back, as a set.
    EXPECT_EQ(named_locations({"db\\shared.pdf", "db\\nobody.pdf", "db\\JC-1-1.pdf"}),
              (QSet<QString>{"db\\shared.pdf", "db\\JC-1-1.pdf"}));
    EXPECT_TRUE(named_locations({}).isEmpty());
}

TEST_F(QualityStore, TheIssueLogOfADocumentIsWrittenReadAndDeletedByItsOwnRows)
{
    const int fit = add_document("JC-1", 1, "Fit Approval", "A");
    const int size = add_document("JC-1", 3, "Size Set", "B");
    const int first = insert_issue(fit, {{"issuer_name", "Ravi"}, {"rec_name", "Mala"}, {"rec_department", "Cutting"},
                                         {"issue_date", "05/03/2026"}});
    insert_issue(size, {{"issuer_name", "Ravi"}, {"rec_name", "Other"}});
    const int second = insert_issue(fit, {{"issuer_name", "Ravi"}, {"rec_name", "Leela"}, {"issue_date", "06/03/2026"}});

    // The log holds only fit's two issues, in id order, and not the one written for size.
    const Rows log = document_issues(fit);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].integer("id"), first);
    EXPECT_EQ(log[0].text("issue_date") + "|" + log[0].text("issuer_name") + "|" + log[0].text("rec_name") + "|" +
                  log[0].text("rec_department"),
              "05/03/2026|Ravi|Mala|Cutting");
    EXPECT_EQ(texts(log, "rec_name"), (QStringList{"Mala", "Leela"}));
    EXPECT_EQ(texts(document_issues(size), "rec_name"), QStringList{"Other"});
    // Id 0 names no document, so its log is empty.
    EXPECT_TRUE(document_issues(0).empty());

    // delete_issue gives the number of rows removed: 1 the first time, then 0 once the row is
    // gone.
    EXPECT_EQ(delete_issue(first), 1);
    EXPECT_EQ(delete_issue(first), 0) << "gone already";
    EXPECT_EQ(texts(document_issues(fit), "rec_name"), QStringList{"Leela"});
    EXPECT_EQ(document_issues(fit).front().integer("id"), second);
    // Two rows remain, fit's second issue and size's issue, so the delete touched only its own
    // row.
    EXPECT_EQ(count_rows("doc_issue"), 2);
}
