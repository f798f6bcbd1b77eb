#include "core/data/doc_number.h"
#include "core/kit/doc_tell.h"
#include "core/data/doc_save.h"
#include "support/harness.h"
#include "support/race.h"

#include <map>
#include <random>
#include <set>

// Document numbers: the proposal, the claim at the first save when another
// workstation took the number meanwhile, the upper limit, and which screen may
// rewrite a stored header.

namespace {

class DocNumbers : public ErpTest {};

const QString kHeader = "grey_po_master";
const QString kLines = "grey_po_det";

QString changed_text(int asked, int saved)
{
    return QString("Document No. %1 was saved by another user. This document is saved as No. %2.")
        .arg(asked)
        .arg(saved);
}

// One workstation's document screen: its own connection and number keeper.
struct Workstation {
    QString name;
    QSqlDatabase db;
    std::unique_ptr<DocNumber> doc;
    int shown = 0;      // the number in the screen's number box
    int documents = 0;  // documents started so far
    int step = 0;       // 0 new document, 1 first Add, 2 second Add
};

} // namespace

TEST_F(DocNumbers, NextNumberIsTheHighestPlusOne)
{
    EXPECT_EQ(next_doc_number(kHeader), 1);
    for (int n : {3, 7, 5})
        db_exec("INSERT INTO grey_po_master (tran_no) VALUES (?)", {n});
    EXPECT_EQ(next_doc_number("GREY_PO_MASTER"), 8);
    db_exec("DELETE FROM grey_po_master WHERE tran_no < 7");
    EXPECT_EQ(next_doc_number(kHeader), 8);
    // Each header table numbers on its own.
    EXPECT_EQ(next_doc_number("dye_po_master"), 1);
    EXPECT_THROW(next_doc_number("grey_po_master WHERE 1"), DbError);
}

TEST_F(DocNumbers, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    const QSqlDatabase own = g_connection;
    Workstation a{"A", own, nullptr};
    Workstation b{"B", open_workstation("numbers_b"), nullptr};
    a.doc = std::make_unique<DocNumber>(kHeader);
    g_connection = b.db;
    b.doc = std::make_unique<DocNumber>(kHeader);
    g_connection = own;

    // The numbers saved so far, as the workstations' saves must leave them.
    std::set<int> taken;
    int collisions = 0;
    std::mt19937 pick(20261214);
    const int per_workstation = 200;
    while (a.documents < per_workstation || a.step != 0 || b.documents < per_workstation || b.step != 0) {
        Workstation* w = (pick() % 2) ? &a : &b;
        if (w->step == 0 && w->documents == per_workstation)
            w = (w == &a) ? &b : &a;
        g_connection = w->db;
        const QString tag = QString("%1-%2").arg(w->name).arg(w->documents);
        if (w->step == 0) {
            w->shown = w->doc->propose();
            ++w->documents;
            w->step = 1;
        } else {
            const Columns header{{"tran_date", "14/12/2026"}, {"party", tag}, {"party_id", 1}};
            const Columns line{{"item", "Single Jersey"}, {"remark", tag}, {"tot_qty", w->step}};
            int expected = w->shown;
            if (w->step == 1 && taken.count(w->shown)) {
                expected = *taken.rbegin() + 1;
                dialogs.expect_message("Number Changed", changed_text(w->shown, expected),
                                       Icon::Information);
                ++collisions;
            }
            const int saved = save_document(*w->doc, w->shown, header, kLines, line);
            dialogs.verify();
            ASSERT_EQ(saved, expected) << tag.toStdString();
            w->shown = saved;
            taken.insert(saved);
            w->step = w->step == 1 ? 2 : 0;
        }
    }
    g_connection = own;
    b.db.close();
    b.db = QSqlDatabase();
    QSqlDatabase::removeDatabase("numbers_b");

    // The interleaving really made the workstations meet.
    EXPECT_GT(collisions, 20);
    EXPECT_EQ(count_rows(kHeader), 2 * per_workstation);
    EXPECT_EQ(db_value("SELECT COUNT(DISTINCT tran_no) FROM grey_po_master").toInt(), 2 * per_workstation);
    // Every document holds its own two lines and nothing else.
    const Rows docs = db_select(
        "SELECT a.tran_no, a.party, COUNT(b.id), SUM(b.remark = a.party), SUM(b.tot_qty) "
        "FROM grey_po_master a LEFT JOIN grey_po_det b ON b.tran_no = a.tran_no "
        "GROUP BY a.tran_no, a.party");
    ASSERT_EQ(docs.size(), size_t(2 * per_workstation));
    for (const Row& d : docs) {
        SCOPED_TRACE(d.text(1).toStdString());
        EXPECT_EQ(d.integer(2), 2);
        EXPECT_EQ(d.integer(3), 2);
        EXPECT_EQ(d.decimal(4), Decimal(3));
    }
    EXPECT_EQ(count_rows(kLines), 4 * per_workstation);
}

TEST_F(DocNumbers, NumbersAboveTheLimitAreRefused)
{
    struct Case {
        int highest;  // highest stored number (0: none)
        int asked;    // the number on the screen
        int saved;    // 0: refused
    };
    const Case cases[] = {
        {32766, 32767, 32767},  // the last number is still free
        {32767, 32768, 0},      // proposed after the last one
        {32767, 32767, 0},      // the last one taken meanwhile, no next one
        {0, 40000, 0},          // typed over the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.highest).arg(c.asked).toStdString());
        clean_database();
        if (c.highest)
            db_exec("INSERT INTO grey_po_master (tran_no, party) VALUES (?, 'stored')", {c.highest});
        DocNumber doc(kHeader);
        if (c.saved == 0)
            dialogs.expect_message("Number Limit", "Document numbers are exhausted");
        EXPECT_EQ(save_document(doc, c.asked, {{"party", "new"}}, kLines, {{"item", "Rib"}}), c.saved);
        dialogs.verify();
        EXPECT_EQ(count_rows(kHeader, "party = 'new'"), c.saved ? 1 : 0);
        EXPECT_EQ(count_rows(kLines), c.saved ? 1 : 0);
        EXPECT_EQ(count_rows(kHeader, "tran_no > 32767"), 0);
        EXPECT_EQ(doc.owned(), c.saved);
    }
}

TEST_F(DocNumbers, ABlankOrMistypedNumberIsRefusedAsSuch)
{
    // A number box with no number reads 0 (or a negative number typed): the
    // user is told to enter one, not that the numbers ran out.
    db_exec("INSERT INTO grey_po_master (tran_no, party) VALUES (5, 'stored')");
    for (int asked : {0, -3}) {
        SCOPED_TRACE(asked);
        DocNumber doc(kHeader);
        dialogs.expect_message("Document No.", "Enter a document number from 1 to 32767");
        EXPECT_EQ(save_document(doc, asked, {{"party", "new"}}, kLines, {{"item", "Rib"}}), 0);
        dialogs.verify();
        EXPECT_EQ(count_rows(kHeader), 1);
        EXPECT_EQ(count_rows(kLines), 0);
        EXPECT_EQ(doc.owned(), 0);
    }
}

TEST_F(DocNumbers, AnOpenedDocumentIsUpdatedInPlace)
{
    DocNumber first(kHeader);
    ASSERT_EQ(first.propose(), 1);
    ASSERT_EQ(save_document(first, 1, {{"party", "Sri Fabrics"}}, kLines, {{"item", "Rib"}}), 1);
    DocNumber other(kHeader);
    ASSERT_EQ(other.propose(), 2);
    ASSERT_EQ(save_document(other, 2, {{"party", "Kovai Mills"}}, kLines, {{"item", "Rib"}}), 2);

    // A screen that opens document 1 from the table rewrites it and adds to it.
    DocNumber reopened(kHeader);
    reopened.propose();
    reopened.opened(1);
    EXPECT_EQ(save_document(reopened, 1, {{"party", "Sri Fabrics Ltd"}}, kLines, {{"item", "Lycra"}}), 1);
    EXPECT_EQ(first_text("SELECT party FROM grey_po_master WHERE tran_no = 1"), "Sri Fabrics Ltd");
    EXPECT_EQ(count_rows(kHeader), 2);
    EXPECT_EQ(count_rows(kLines, "tran_no = 1"), 2);

    // A screen that did not open it (its number typed over) starts a new one.
    DocNumber stranger(kHeader);
    stranger.propose();
    dialogs.expect_message("Number Changed", changed_text(1, 3), Icon::Information);
    EXPECT_EQ(save_document(stranger, 1, {{"party", "Other"}}, kLines, {{"item", "Rib"}}), 3);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT party FROM grey_po_master WHERE tran_no = 1"), "Sri Fabrics Ltd");
    EXPECT_EQ(count_rows(kLines, "tran_no = 1"), 2);
    EXPECT_EQ(count_rows(kLines, "tran_no = 3"), 1);

    // Proposing a new document ends the ownership.
    reopened.propose();
    EXPECT_FALSE(reopened.owns(1));
    dialogs.expect_message("Number Changed", changed_text(1, 4), Icon::Information);
    EXPECT_EQ(save_document(reopened, 1, {{"party", "Again"}}), 4);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT party FROM grey_po_master WHERE tran_no = 1"), "Sri Fabrics Ltd");
}

TEST_F(DocNumbers, AnOwnedNumberDeletedElsewhereIsSavedAfresh)
{
    DocNumber doc(kHeader);
    ASSERT_EQ(save_document(doc, doc.propose(), {{"party", "Sri Fabrics"}}), 1);
    // The register of another workstation deletes the document.
    delete_document(kHeader, kLines, 1);
    EXPECT_EQ(save_document(doc, 1, {{"party", "Sri Fabrics"}}, kLines, {{"item", "Rib"}}), 1);
    EXPECT_EQ(count_rows(kHeader, "tran_no = 1 AND party = 'Sri Fabrics'"), 1);
    EXPECT_EQ(count_rows(kLines, "tran_no = 1"), 1);
}

// ---------------------------------------------------------------- races

namespace {

const int CLAIM_RACE_ROUNDS = 8;

struct DocNumberRaceWorker : DocNumbers {};

} // namespace

// Each round every workstation proposes a number and saves under it in one
// transaction, so that transaction reads the table as it stood at the
// proposal; all of them save at the same moment.
TEST_F(DocNumberRaceWorker, SavesInAnOlderTransactionInRounds)
{
    RaceDialogs answers({});
    for (int round = 0; round < race_rounds(); ++round) {
        const QString tag = QString::number(race_tag(round));
        DocNumber doc(kHeader);
        Transaction transaction;
        const int shown = doc.propose();
        race_barrier_before_save();
        const NumberClaim claim =
            store_document(doc, shown, {{"party", tag}, {"party_id", 1}}, kLines, {{"item", "Rib"}, {"remark", tag}});
        transaction.commit();
        EXPECT_GT(claim.number, 0);
    }
}

// The claim reads what the other workstations saved since the transaction
// began: every document keeps a number of its own.
TEST_F(DocNumbers, RacingSavesInAnOlderTransactionKeepTheirNumbersApart)
{
    run_race("DocNumberRaceWorker.SavesInAnOlderTransactionInRounds", 3, CLAIM_RACE_ROUNDS);
    expect_documents_apart(kHeader, kLines, "h.party", "d.remark", 3 * CLAIM_RACE_ROUNDS, 1);
}
