// The quality document register, opened as the order dashboard opens it:
// registering a document with its file copied into the store, editing a
// record, the checks of Save in their order, View, and the reload for
// another job card or group.

#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/register_screen.h"
#include "core/kit/numbers.h"
#include "core/data/statement_gate.h"
#include "quality/doc_master.h"
#include "quality/quality_store.h"
#include "quality_fixture.h"
#include "support/other_workstation.h"
#include "support/over_relay.h"
#include "support/kept_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <ctime>

using namespace quality_test;

namespace {

const QString NO_NAME_TITLE = "Document Name is Blank\r Please Enter Job Card Name If Okay";

struct DocMaster : QualityTest {
    void SetUp() override
    {
        QualityTest::SetUp();
        insert_job_cards("Alpha Stores", 1, {"JC-1", "JC-1"});
        insert_job_cards("Zeta Retail", 2, {"JC-2"});
        db_insert("INSERT INTO ins_type (id, name) VALUES (2, 'Final'), (1, 'Inline')");
    }

    doc_master* open(const QString& job_card, const QString& group)
    {
        return dynamic_cast<doc_master*>(open_document_master(job_card, group));
    }

    // The job card and its buyer, chosen as a user does: a new document has neither.
    void choose_job_card(doc_master* s)
    {
        choose(control<ItemCombo>(s, "cmb_order"), control<ItemCombo>(s, "cmb_order")->itemText(0));
        choose(control<ItemCombo>(s, "cmb_buyer"), control<ItemCombo>(s, "cmb_buyer")->itemText(0));
    }

    // New Document, the job card chosen, the boxes typed, the file chosen
    // with Browse Document, Save.
    void register_document(doc_master* s, const QString& date, const QString& remark, const QString& file)
    {
        click(s->new_document_button);
        choose_job_card(s);
        retype(control<DateBox>(s, "txt_Date"), date);
        retype(control<QLineEdit>(s, "txt_name"), remark);
        retype(control<QLineEdit>(s, "txt_prep"), "Ravi");
        retype(control<QLineEdit>(s, "txt_app"), "Mala");
        if (!file.isEmpty()) {
            dialogs.expect_open_file("Select Image file", file);
            click(s->browse_button);
        }
        click(s->save_button);
    }

    void enter_on_row(doc_master* s, int row)
    {
        s->view()->grid()->select_row(row);
        press_key(s->view()->grid(), Qt::Key_Return);
    }

};


} // namespace

TEST_F(DocMaster, OpensForTheJobCardAndGroupOfTheDashboard)
{
    doc_master* s = open(" jc-1 ", "fit");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(g_drilldown);
    EXPECT_EQ(g_track_code, " jc-1 ");
    EXPECT_EQ(s->loaded_doc_type(), "fit");
    EXPECT_EQ(s->windowTitle(), "Docuent Master");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), (QStringList{"JC-1"})) << "the job card once for its two order lines";
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_buyer")), (QStringList{"Alpha Stores"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "stk_type")), (QStringList{"<All>", "Fabric Test Report", "Fit Approval", "Garment Test Report",
                                                 "HLP", "Inspection", "PP Approval", "Shipment Sample", "Size Set"}));
    EXPECT_EQ(control<ItemCombo>(s, "stk_type")->currentText(), "Fit Approval");
    EXPECT_EQ(entries(control<ItemCombo>(s, "Combo2")), (QStringList{"PDF", "JPG"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_status")), (QStringList{"Send", "Approved", "Rejected", "Re send"}));
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_ins")), (QStringList{"Inline", "Final"}));
    // Nothing of the job card is chosen for the user; the type and status
    // open on their defaults (named in the default choices).
    for (ItemCombo* list : {control<ItemCombo>(s, "cmb_order"), control<ItemCombo>(s, "cmb_buyer"), control<ItemCombo>(s, "cmb_ins")})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(control<ItemCombo>(s, "Combo2")->currentText(), "PDF");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_status")->currentText(), "Send");
    EXPECT_EQ(control<DateBox>(s, "txt_Date")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(s->view()->frame()->isVisible());
    EXPECT_FALSE(s->document_panel->isVisible());
    EXPECT_EQ(s->view()->grid()->columnCount(), 16);
    for (int c : {7, 9, 10, 11, 13})
        EXPECT_EQ(s->view()->grid()->width_twips(c), 0) << c;

    // A group code that names no group: nothing chosen, every group listed.
    db_insert("INSERT INTO doc_master (doc_no, track_code, grp_name, grp_id) VALUES ('QC-PP-', 'JC-2', 'PP Approval', ?),"
              " ('QC-FIT-', 'JC-2', 'Fit Approval', ?), ('QC-FIT-', 'JC-1', 'Fit Approval', ?)",
              {group_id("PP"), group_id("FIT"), group_id("FIT")});
    s = open("JC-2", "XX");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "stk_type")->currentIndex(), -1);
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), QStringList{"JC-2"}) << "loaded afresh for the other job card";
    EXPECT_EQ(s->view()->grid()->text(1, 2), "QC-PP-");
    EXPECT_EQ(s->view()->grid()->text(2, 2), "QC-FIT-");
    EXPECT_EQ(s->view()->grid()->rowCount(), 1 + 2 + 1);

    s = open("JC-2", "PP");
    EXPECT_EQ(control<ItemCombo>(s, "stk_type")->currentText(), "PP Approval") << "loaded afresh for the other group";
    EXPECT_EQ(s->view()->grid()->rowCount(), 1 + 1 + 1);

    // A job card without order lines.
    dialogs.expect_message("Docuent Master", "No Job Card Available  ");
    s = open("JC-9", "FIT");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->count(), 0);
    EXPECT_EQ(control<ItemCombo>(s, "stk_type")->count(), 0);
    EXPECT_FALSE(s->view()->frame()->isVisible());
}

TEST_F(DocMaster, RegistersAPdfWithItsCopyInTheStoreAndViewOpensIt)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    EXPECT_TRUE(s->document_panel->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "txt_docno")->text(), "QC-FIT-");
    EXPECT_EQ(s->save_button->text(), "Save");
    EXPECT_FALSE(control<ItemCombo>(s, "cmb_ins")->isVisible());
    EXPECT_FALSE(control<DateBox>(s, "txt_comp")->isVisible());

    const QString file = source_file("fit sample.pdf", "%PDF fit");
    register_document(s, "05/03/2026", "First fit", file);
    dialogs.verify();

    const auto d = db_first("SELECT * FROM doc_master");
    ASSERT_TRUE(d.has_value());
    const QString id = d->text("id");
    const QString stored = located("JC-1-" + id + ".pdf");
    const std::vector<std::pair<QString, QString>> expected = {
        {"doc_no", "QC-FIT-"},     {"doc_name", "First fit"},       {"created_by", "Ravi"},
        {"verified_by", "Mala"},   {"st_date", "05/03/2026"},       {"grp_name", "Fit Approval"},
        {"grp_id", QString::number(group_id("FIT"))},               {"grp_code", "FIT"},
        {"doc_file_name", stored}, {"doc_type", "PDF"},             {"doc_location", stored},
        {"buyer", "Alpha Stores"}, {"brand", "N/A"},                {"po_order", "JC-1"},
        {"track_code", "JC-1"},    {"comp_date", ""},               {"status", "Send"},
        {"status_id", "0"},        {"ins_type", ""},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(d->text(column), value) << column.toStdString();
    EXPECT_EQ(content(file_of("FIT", stored)), "%PDF fit");

    // The panel closes and the list shows the document.
    EXPECT_FALSE(s->document_panel->isVisible());
    EXPECT_EQ(control<DateBox>(s, "txt_Date")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "Ravi") << "kept for the next document";
    // The next document shows nothing of the one saved but who prepares and
    // approves, the values the kit's table of carry-overs keeps.
    EXPECT_EQ(shown_after_save(s->document_panel, false), QStringList());
    EXPECT_EQ(shown_after_save(s->document_panel, true), (QStringList{"txt_app = Mala", "txt_prep = Ravi"}));
    EXPECT_EQ(grid_row(s->view()->grid(), 1, 0, 15), (QStringList{"1", id, "QC-FIT-", "First fit", "05/03/2026", "Ravi", "Mala",
                                                     "Fit Approval", stored, "PDF", "", "0", "Alpha Stores", "N/A",
                                                     "JC-1", "Send"}));

    s->view()->grid()->select_row(1);
    click(s->view_button);
    EXPECT_EQ(opened, QStringList{file_of("FIT", stored)});

    // A missing copy is told, naming the document and the file, and nothing is opened.
    QFile::remove(file_of("FIT", stored));
    dialogs.expect_message("Document",
                           "Document file not found: Document Id " + id + " of job card JC-1, file " + file_of("FIT", stored));
    click(s->view_button);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(DocMaster, EditingLoadsTheWholeRecordAndKeepsItsStatusGroupAndNumber)
{
    doc_master* s = open("JC-1", "PP");
    ASSERT_NE(s, nullptr);
    QDir().mkpath(store_root + "/PP");
    register_document(s, "01/03/2026", "PP sample", source_file("pp.pdf", "pp"));
    const QString id = first_text("SELECT id FROM doc_master");
    // Another workstation approves it and sets an inspection type.
    db_exec("UPDATE doc_master SET status = 'Approved', status_id = 1, comp_date = '09/03/2026', ins_type = 'Final', "
            "doc_no = 'QC-PP-7'");

    // Listed under <All>: the record keeps its own group when saved there.
    choose(control<ItemCombo>(s, "stk_type"), "<All>");
    click(s->view()->show_button());
    enter_on_row(s, 1);
    EXPECT_TRUE(s->document_panel->isVisible());
    EXPECT_EQ(s->save_button->text(), "Update");
    EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "PP sample");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_status")->currentText(), "Approved");
    EXPECT_TRUE(control<DateBox>(s, "txt_comp")->isVisible());
    EXPECT_EQ(control<DateBox>(s, "txt_comp")->text(), "09/03/2026");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_ins")->currentText(), "Final");
    EXPECT_EQ(control<QLineEdit>(s, "txt_doc_name")->text(), located("JC-1-" + id + ".pdf"));

    retype(control<QLineEdit>(s, "txt_name"), "PP sample, second look");
    click(s->save_button);
    EXPECT_EQ(count_rows("doc_master"), 1);
    const auto d = db_first("SELECT * FROM doc_master");
    EXPECT_EQ(d->text("doc_name"), "PP sample, second look");
    EXPECT_EQ(d->text("status"), "Approved");
    EXPECT_EQ(d->text("status_id"), "1");
    EXPECT_EQ(d->text("comp_date"), "09/03/2026");
    EXPECT_EQ(d->text("ins_type"), "Final");
    EXPECT_EQ(d->text("grp_name"), "PP Approval");
    EXPECT_EQ(d->text("grp_id"), QString::number(group_id("PP")));
    EXPECT_EQ(d->text("doc_no"), "QC-PP-7");
    EXPECT_EQ(d->text("doc_location"), located("JC-1-" + id + ".pdf"));
    EXPECT_EQ(content(file_of("PP", located("JC-1-" + id + ".pdf"))), "pp");

    // View under <All> opens the file from the row's own group folder.
    s->view()->grid()->select_row(1);
    click(s->view_button);
    EXPECT_EQ(opened, QStringList{file_of("PP", located("JC-1-" + id + ".pdf"))});

    // A status typed that is none of its entries is refused naming the box;
    // one typed in another spelling is the entry. The empty rows below are ignored.
    enter_on_row(s, 1);
    focus_on(control<ItemCombo>(s, "cmb_status"));
    retype(control<ItemCombo>(s, "cmb_status")->lineEdit(), "On hold");
    retype(control<DateBox>(s, "txt_Date"), "02/03/2026");
    dialogs.expect_message("Invalid Status", "Status is not in the list", Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(status, '|', status_id) FROM doc_master"), "Approved|1");
    focus_on(control<ItemCombo>(s, "cmb_status"));
    retype(control<ItemCombo>(s, "cmb_status")->lineEdit(), " rejected ");
    focus_on(control<DateBox>(s, "txt_Date"));
    click(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(status, '|', status_id) FROM doc_master"), "Rejected|2");
    enter_on_row(s, 2);
    EXPECT_FALSE(s->document_panel->isVisible());
}

// Workstation A opens a document for editing; workstation B gives it a new
// file and updates it (its first file goes). A changes only the Remark and
// presses Update: refused, nothing stored; the row still names B's file,
// which opens. Opened again, the same edit is saved and keeps B's file.
TEST_F(DocMaster, AnEditOfADocumentAnotherWorkstationChangedSinceItWasOpenedIsRefused)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "First", source_file("first.pdf", "%PDF first"));
    const QString id = first_text("SELECT id FROM doc_master");
    enter_on_row(s, 1);
    ASSERT_EQ(s->save_button->text(), "Update");

    on_other_workstation([&] {
        QString refusal;
        EXPECT_EQ(save_document_record({{"doc_name", "Second at B"}}, id.toInt(),
                                       source_file("second.pdf", "%PDF second"), "JC-1", "PDF", "FIT", &refusal,
                                       document_stamp(id.toInt())),
                  id.toInt())
            << refusal.toStdString();
    });
    const QString second = located("JC-1-" + id + "_2.pdf");
    ASSERT_EQ(first_text("SELECT doc_location FROM doc_master"), second);
    ASSERT_FALSE(QFileInfo::exists(file_of("FIT", located("JC-1-" + id + ".pdf")))) << "B's save took the first file out";

    const auto stored = [&] { return first_text("SELECT CONCAT(doc_name, '|', doc_file_name, '|', doc_location) FROM doc_master"); };
    const auto viewed = [&] {
        s->view()->grid()->select_row(1);
        opened.clear();
        click(s->view_button);
        return opened.value(0);
    };
    retype(control<QLineEdit>(s, "txt_name"), "Remark at A");
    dialogs.expect_message("Not Saved",
                           "Document Id " + id +
                               " of job card JC-1 was changed at another workstation after you opened it: open it again",
                           Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_TRUE(s->document_panel->isVisible()) << "the panel keeps what was typed";
    EXPECT_EQ(stored(), "Second at B|" + second + "|" + second);
    EXPECT_EQ(viewed(), file_of("FIT", second));
    EXPECT_EQ(content(file_of("FIT", second)), "%PDF second");

    enter_on_row(s, 1);
    EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "Second at B");
    retype(control<QLineEdit>(s, "txt_name"), "Remark at A");
    click(s->save_button);
    dialogs.verify();
    EXPECT_FALSE(s->document_panel->isVisible());
    EXPECT_EQ(stored(), "Remark at A|" + second + "|" + second);
    EXPECT_EQ(viewed(), file_of("FIT", second));
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file_of("FIT", second)).fileName()});
}

// Two workstations: the buyer or the job card chosen for a new document is
// removed or renamed in its master at another workstation before Save. The
// save reads it again where it stores it: a removed one is refused naming the
// box and the entry, nothing stored and no file left; a renamed one is stored
// under the name its master holds now, a job card trimmed and upper-cased as
// the records keep it. A screen opened after the job card left the style
// master does not offer it.
TEST_F(DocMaster, ABuyerOrJobCardRemovedOrRenamedAtAnotherWorkstationIsReadAgainAtSave)
{
    const int job_card = first_text("SELECT id FROM sku WHERE track_key = 'JC-1'").toInt();
    const int buyer = first_text("SELECT id FROM buyer WHERE name = 'Alpha Stores'").toInt();
    struct Case {
        const char* what;
        QString caption;      // of the box the entry was chosen in
        QString shown;        // the entry as the list shows it
        QString at_b;         // on the entry's id
        int id;
        bool before_opening;  // else after the boxes were filled
        QString stored;       // buyer|po_order|track_code of the record; empty: refused, nothing stored
        QString put_back;     // the master as the fixture has it, on the entry's id
    };
    const QString buyer_back = "UPDATE buyer SET name = 'Alpha Stores' WHERE id = %1";
    const QString job_card_back = "UPDATE sku SET track_code = 'JC-1' WHERE id = %1";
    const QString job_card_removed = "DELETE FROM sku WHERE id = %1";
    const QString job_card_in = "INSERT INTO sku (id, name, track_code, buyer) VALUES (%1, 'ST-JC-1', 'JC-1', 'Alpha Stores')";
    const QString job_card_renamed = "UPDATE sku SET track_code = 'JC-1R' WHERE id = %1";
    const Case cases[] = {
        {"buyer removed", "Buyer Name", "Alpha Stores", "DELETE FROM buyer WHERE id = %1", buyer, false, "",
         "INSERT INTO buyer (id, name) VALUES (%1, 'Alpha Stores')"},
        {"buyer renamed", "Buyer Name", "Alpha Stores", "UPDATE buyer SET name = 'Alpha World' WHERE id = %1", buyer,
         false, "Alpha World|JC-1|JC-1", buyer_back},
        {"job card removed", "Job Card", "JC-1", job_card_removed, job_card, false, "", job_card_in},
        {"job card renamed", "Job Card", "JC-1", job_card_renamed, job_card, false, "Alpha Stores|JC-1R|JC-1R",
         job_card_back},
        {"job card renamed, stored trimmed and upper-cased", "Job Card", "JC-1",
         "UPDATE sku SET track_code = ' jc-1r ' WHERE id = %1", job_card, false, "Alpha Stores|JC-1R|JC-1R",
         job_card_back},
        // Opened after the job card left the style master: its order lines
        // still name it, the job card list does not offer it.
        {"job card removed before opening", "Job Card", "", job_card_removed, job_card, true, "", job_card_in},
        {"job card renamed before opening", "Job Card", "", job_card_renamed, job_card, true, "", job_card_back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close_all_screens();
        if (c.before_opening)
            ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(c.id)}));
        doc_master* s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        click(s->new_document_button);
        EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_order")), c.before_opening ? QStringList() : QStringList{"JC-1"});
        if (c.before_opening)
            choose(control<ItemCombo>(s, "cmb_buyer"), "Alpha Stores");
        else
            choose_job_card(s);
        retype(control<DateBox>(s, "txt_Date"), "05/03/2026");
        retype(control<QLineEdit>(s, "txt_name"), "Fit at A");
        dialogs.expect_open_file("Select Image file", source_file("fit.pdf", "%PDF fit"));
        click(s->browse_button);
        if (!c.before_opening)
            ASSERT_TRUE(run_on_other_workstation({c.at_b.arg(c.id)}));
        if (c.before_opening)
            dialogs.expect_message("Invalid Job Card", "Choose the Job Card", Icon::Information);
        else if (c.stored.isEmpty())
            dialogs.expect_message("Invalid " + c.caption,
                                   c.caption + " " + c.shown + " is no longer in the master: choose again",
                                   Icon::Information);
        click(s->save_button);
        dialogs.verify();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count_rows("doc_master"), 0);
            EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden), QStringList());
            EXPECT_TRUE(s->document_panel->isVisible()) << "the panel keeps what was typed";
            auto* box = control<ItemCombo>(s, c.caption == "Job Card" ? "cmb_order" : "cmb_buyer");
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->current_id(), 0);
        } else {
            EXPECT_EQ(first_text("SELECT GROUP_CONCAT(CONCAT(buyer, '|', po_order, '|', track_code)) FROM doc_master"),
                      c.stored);
        }
        // The next case starts from the fixture's masters and no document.
        close_all_screens();
        db_exec("DELETE FROM doc_master");
        QDir(company_dir("FIT")).removeRecursively();
        db_exec(c.put_back.arg(c.id));
    }
}

// The Type is the suffix of the stored file: an edit that changes only the
// Type is refused naming the box, and a save that chooses no file (here
// workstation B's, through the store) never writes it. The record still
// opens its own file.
TEST_F(DocMaster, AnEditThatChangesOnlyTheTypeLeavesTheRecordOnItsFile)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "First", source_file("first.pdf", "%PDF first"));
    const QString id = first_text("SELECT id FROM doc_master");
    const QString file = located("JC-1-" + id + ".pdf");
    const auto stored = [] { return first_text("SELECT CONCAT(doc_name, '|', doc_type, '|', doc_location) FROM doc_master"); };
    const auto viewed = [&] {
        s->view()->grid()->select_row(1);
        opened.clear();
        click(s->view_button);
        return opened.value(0);
    };
    ASSERT_EQ(stored(), "First|PDF|" + file);

    enter_on_row(s, 1);
    choose(control<ItemCombo>(s, "Combo2"), "JPG");
    retype(control<QLineEdit>(s, "txt_name"), "Remark at A");
    dialogs.expect_message("Invalid Type",
                           "The document's file is a PDF file: choose its JPG file with Browse Document to change its Type",
                           Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_TRUE(s->document_panel->isVisible()) << "the panel keeps what was typed";
    EXPECT_EQ(stored(), "First|PDF|" + file);
    EXPECT_EQ(viewed(), file_of("FIT", file));

    on_other_workstation([&] {
        QString refusal;
        EXPECT_EQ(save_document_record({{"doc_name", "Remark at B"}, {"doc_type", "JPG"}}, id.toInt(), {}, "JC-1",
                                       "JPG", "FIT", &refusal, document_stamp(id.toInt())),
                  id.toInt())
            << refusal.toStdString();
    });
    EXPECT_EQ(stored(), "Remark at B|PDF|" + file);
    EXPECT_EQ(viewed(), file_of("FIT", file));
    EXPECT_EQ(content(file_of("FIT", file)), "%PDF first");
}

TEST_F(DocMaster, TwoNewDocumentsNeverShareAFile)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "One", source_file("one.pdf", "one"));
    register_document(s, "02/03/2026", "Two", source_file("two.pdf", "two"));
    const Rows docs = db_select("SELECT id, doc_file_name FROM doc_master ORDER BY id");
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_NE(docs[0].text(1), docs[1].text(1));
    EXPECT_EQ(content(file_of("FIT", docs[0].text(1))), "one");
    EXPECT_EQ(content(file_of("FIT", docs[1].text(1))), "two");

    // After editing the first, a new document does not take its file.
    enter_on_row(s, 1);
    click(s->new_document_button);
    EXPECT_EQ(control<QLineEdit>(s, "txt_doc_name")->text(), "");
    retype(control<DateBox>(s, "txt_Date"), "03/03/2026");
    dialogs.expect_message(NO_NAME_TITLE, "Document Name is Must", Icon::Information);
    click(s->save_button);
    EXPECT_EQ(count_rows("doc_master"), 2);
    EXPECT_EQ(content(file_of("FIT", docs[0].text(1))), "one");
}

TEST_F(DocMaster, SaveChecksComeInOrderAndARefusedSaveKeepsThePanel)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    struct Case {
        QString status, comp, date;
        bool browse;
        QString title, text;
    };
    const std::vector<Case> cases = {
        {"Send", "", "01/03/2026", false, NO_NAME_TITLE, "Document Name is Must"},
        {"Approved", "", "", false, "Invalid Approval Date", "Approval Date Not Filled"},
        {"Approved", "31/02/2026", "01/03/2026", true, "Invalid Approval Date", "Approval Date Not Filled"},
        {"Approved", "10/03/2026", "1/3/2026", true, "Date not valid", "Invalid Start Date in format DD/MM/YYYY"},
        {"Send", "", "", true, "Invalid Start Date", "Start Date is blank"},
        {"Send", "", "01/03/2026", true, "Invalid Job Card", "Choose the Job Card"},
    };
    const QString file = source_file("f.pdf", "f");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        choose(control<ItemCombo>(s, "cmb_status"), c.status);
        EXPECT_EQ(control<DateBox>(s, "txt_comp")->isVisible(), c.status == "Approved");
        if (c.status == "Approved")
            retype(control<DateBox>(s, "txt_comp"), c.comp);
        retype(control<DateBox>(s, "txt_Date"), c.date);
        if (c.browse) {
            dialogs.expect_open_file("Select Image file", file);
            click(s->browse_button);
        }
        dialogs.expect_message(c.title, c.text);
        click(s->save_button);
        dialogs.verify();
        EXPECT_EQ(count_rows("doc_master"), 0);
        EXPECT_TRUE(s->document_panel->isVisible());
    }

    // A status typed that is none of its entries is refused naming the box.
    choose_job_card(s);
    focus_on(control<ItemCombo>(s, "cmb_status"));
    retype(control<ItemCombo>(s, "cmb_status")->lineEdit(), "Sendd");
    dialogs.expect_message("Invalid Status", "Status is not in the list", Icon::Information);
    press_by_key(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("doc_master"), 0);

    // "Approved" with its date saves it; "Send" saves '' as the approval date.
    choose(control<ItemCombo>(s, "cmb_status"), "Approved");
    retype(control<DateBox>(s, "txt_comp"), "10/03/2026");
    retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
    dialogs.expect_open_file("Select Image file", file);
    click(s->browse_button);
    click(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(status, '|', status_id, '|', comp_date) FROM doc_master"),
              "Approved|1|10/03/2026");

    // No group chosen: New Document refuses.
    choose(control<ItemCombo>(s, "stk_type"), "<All>");
    dialogs.expect_message("No document Category Selected", "Please Select Doc Type to Register New Document",
                           Icon::Information);
    click(s->new_document_button);
}

// A record with its file or not at all: a file that cannot be copied (a
// group folder missing, a file placed by hand at its name, a name too long
// for the store, a file that cannot be read) stores no row and says so; the
// panel keeps what was typed, and New Document after it makes one record.
TEST_F(DocMaster, ARefusedFileStoresNoRowAndSaysSo)
{
    db_exec("ALTER TABLE doc_master AUTO_INCREMENT = 900");
    write_drive_file(company_dir("FIT") + "/JC-1-900.pdf.PDF", "placed by hand");
    QDir().mkpath(chosen_dir.path() + "/folder.pdf");
    const QString not_saved = ". The document was not saved.";
    struct Case {
        QString group, chosen, text;
    };
    const std::vector<Case> cases = {
        {"PP", source_file("pp.pdf", "pp"), "the folder " + store_root + "/PP does not exist"},
        {"FIT", source_file("fit.pdf", "fit"),
         company_dir("FIT") + "/JC-1-900.pdf.PDF already exists and is not this document's file; nothing was copied. "
                              "Move that file out of the folder, then choose the document's file again and save"},
        {"FIT", source_file("scan." + QString(240, 'p'), "long"),
         "the name " + located("JC-1-901." + QString(240, 'p')) +
             " is too long for the document store; nothing was copied. Choose a file with a shorter name"},
        {"FIT", chosen_dir.path() + "/folder.pdf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        doc_master* s = open("JC-1", c.group);
        ASSERT_NE(s, nullptr);
        click(s->new_document_button);
        choose_job_card(s);
        retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
        retype(control<QLineEdit>(s, "txt_name"), "Refused");
        QStringList told;
        {
            KeptDialogs capture(&dialogs);
            capture.chosen = c.chosen;
            click(s->browse_button);
            click(s->save_button);
            for (const DialogRecord& r : capture.seen)
                if (r.kind == DialogKind::Message)
                    told << r.title + ": " + r.text;
        }
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told[0].startsWith("Document: Document file could not be copied: " + c.text)) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(not_saved)) << told[0].toStdString();
        EXPECT_EQ(count_rows("doc_master"), 0);
        EXPECT_TRUE(s->document_panel->isVisible());
        EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "Refused");
    }

    // New Document after it, with a file that can be copied: one record.
    doc_master* s = open("JC-1", "FIT");
    register_document(s, "02/03/2026", "Accepted", source_file("good.pdf", "good"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(COUNT(*), '|', MAX(doc_name)) FROM doc_master"), "1|Accepted");
    EXPECT_EQ(content(file_of("FIT", first_text("SELECT doc_location FROM doc_master"))), "good");
}

// The next document's file name can be foreseen: a link planted there is
// refused with a message, nothing is written where it points, and no record
// is stored.
TEST_F(DocMaster, ALinkPlantedAtTheNextDocumentsFileIsRefusedAndTold)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    db_exec("ALTER TABLE doc_master AUTO_INCREMENT = 900");
    const QString place = company_dir("FIT") + "/JC-1-900.pdf.PDF";
    ASSERT_TRUE(QFile::link(outside.path() + "/leak.pdf", place));
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("fit.pdf", "fit"));
    click(s->browse_button);
    dialogs.expect_message("Document",
                           "Document file could not be copied: " + place +
                               " is a link, not a file of the document store; nothing was copied. The document "
                               "was not saved.",
                           Icon::Error);
    click(s->save_button);
    dialogs.verify();
    EXPECT_TRUE(QDir(outside.path()).isEmpty()) << "nothing written outside the store";
    EXPECT_EQ(count_rows("doc_master"), 0);
}

// The group folder is swapped for a link to an outside folder while the save
// runs, after the copy was made ready: the copy is refused and told, nothing
// is created outside the store, and no record is stored.
TEST_F(DocMaster, AGroupFolderSwappedDuringTheSaveLeavesNothingOutsideTheStore)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("fit.pdf", "fit"));
    click(s->browse_button);
    const QString fit = store_root + "/FIT";
    const QString company = "/" + test_database_name();
    bool swapped = false;
    set_statement_gate([&](const QString& sql) {
        if (swapped || !sql.startsWith("UPDATE doc_master SET doc_file_name"))
            return;
        swapped = QDir().rename(fit, store_root + "/FIT-moved") && QFile::link(outside.path(), fit);
    });
    dialogs.expect_message("Document",
                           "Document file could not be copied: the folder " + fit + company +
                               " was moved or replaced while the document was saved; nothing was copied. The "
                               "document was not saved.",
                           Icon::Error);
    click(s->save_button);
    set_statement_gate({});
    dialogs.verify();
    ASSERT_TRUE(swapped) << "the folder was swapped between making the copy ready and placing it";
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(outside.path()).entryList(all), QStringList{}) << "nothing created outside the store";
    EXPECT_EQ(QDir(store_root + "/FIT-moved" + company).entryList(all), QStringList{}) << "no copy left behind";
    EXPECT_EQ(count_rows("doc_master"), 0);
    ASSERT_TRUE(QFile::remove(fit));
    ASSERT_TRUE(QDir().rename(store_root + "/FIT-moved", fit));
}

TEST_F(DocMaster, AJobCardThatWouldLeaveTheStoreIsReducedAndAStoredNameOutsideIsNeverOpened)
{
    insert_job_cards("Evil Buyer", 3, {"../../EV\\IL"});
    doc_master* s = open("../../EV\\IL", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "Escape", source_file("x.jpg", "jpg"));
    const QString stored = first_text("SELECT doc_file_name FROM doc_master");
    EXPECT_EQ(stored, located("EVIL-" + first_text("SELECT id FROM doc_master") + ".jpg"));
    EXPECT_EQ(content(file_of("FIT", stored)), "jpg");
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files).size(), 1);

    // A record whose stored name points outside the store opens nothing.
    write_drive_file("d:\\secret.PDF", "secret");
    db_exec("UPDATE doc_master SET doc_location = '..\\\\..\\\\secret'");
    s->view()->grid()->select_row(1);
    dialogs.expect_message("Document", "Document file not found: Document Id " + first_text("SELECT id FROM doc_master") +
                                           " of job card ../../EV\\IL, file FIT\\..\\..\\secret.PDF");
    click(s->view_button);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DocMaster, TheInspectionGroupShowsItsTypeAndEveryGroupSavesIt)
{
    doc_master* s = open("JC-1", "INS");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    EXPECT_TRUE(control<ItemCombo>(s, "cmb_ins")->isVisible());
    EXPECT_TRUE(s->inspection_label->isVisible());
    choose(control<ItemCombo>(s, "cmb_ins"), "Final");
    click(s->cancel_button);
    EXPECT_FALSE(s->document_panel->isVisible());

    // A new document of another group starts with no inspection type: it saves none.
    choose(control<ItemCombo>(s, "stk_type"), "Size Set");
    click(s->new_document_button);
    EXPECT_FALSE(control<ItemCombo>(s, "cmb_ins")->isVisible());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_ins")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(s, "txt_docno")->text(), "QC-SZ-");
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("sz.pdf", "sz"));
    click(s->browse_button);
    click(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(grp_code, '|', ins_type, '|', doc_no) FROM doc_master"), "SZ||QC-SZ-");

    // An inspection document saves the type chosen.
    choose(control<ItemCombo>(s, "stk_type"), "Inspection");
    click(s->new_document_button);
    choose(control<ItemCombo>(s, "cmb_ins"), "Final");
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "02/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("ins.pdf", "ins"));
    click(s->browse_button);
    click(s->save_button);
    EXPECT_EQ(first_text("SELECT CONCAT(grp_code, '|', ins_type) FROM doc_master WHERE grp_code = 'INS'"), "INS|Final");
}

TEST_F(DocMaster, IssueLogButtonOpensTheIssueLog)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->issue_log_button);
    Screen* log = find_screen("doc_issue");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->windowTitle(), "Quality Document Issue Receive Module");
}

// A document gets a file only through Browse: after a Save, New Document and
// Save without Browse is refused for want of a document, and no copy of the
// previous document's file is made under a new id.
// Each New Document starts from the opening values: today's date, no
// remark, status "Send", whatever the document saved or opened before left.
TEST_F(DocMaster, EveryNewDocumentStartsFromTheOpeningValues)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "05/03/2026", "First fit", source_file("first.pdf", "one"));
    ASSERT_EQ(count_rows("doc_master"), 1);

    // The second New Document: no job card or buyer chosen for the user; the
    // job card, a remark and a file, then Save.
    click(s->new_document_button);
    EXPECT_EQ(control<DateBox>(s, "txt_Date")->text(), today_text());
    EXPECT_EQ(control<ItemCombo>(s, "cmb_order")->chosen_index(), -1);
    EXPECT_EQ(control<ItemCombo>(s, "cmb_buyer")->chosen_index(), -1);
    EXPECT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "Ravi") << "who prepares is kept";
    choose_job_card(s);
    retype(control<QLineEdit>(s, "txt_name"), "Second fit");
    dialogs.expect_open_file("Select Image file", source_file("second.pdf", "two"));
    click(s->browse_button);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(st_date, '|', doc_name, '|', status, '|', created_by) FROM doc_master "
                         "WHERE id = (SELECT MAX(id) FROM doc_master)"),
              today_text() + "|Second fit|Send|Ravi");

    // After a document opened for editing, New Document shows none of it,
    // not even who prepared and approved it.
    db_exec("UPDATE doc_master SET status = 'Approved', status_id = 1, comp_date = '09/03/2026', "
            "created_by = 'Kumar', verified_by = 'Devi' WHERE doc_name = 'First fit'");
    click(s->view()->show_button());
    enter_on_row(s, 1);
    ASSERT_EQ(control<QLineEdit>(s, "txt_name")->text(), "First fit");
    ASSERT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "Kumar");
    click(s->new_document_button);
    EXPECT_EQ(control<DateBox>(s, "txt_Date")->text(), today_text());
    EXPECT_EQ(control<QLineEdit>(s, "txt_name")->text(), "");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_status")->currentText(), "Send");
    EXPECT_EQ(control<DateBox>(s, "txt_comp")->text(), "");
    EXPECT_FALSE(control<DateBox>(s, "txt_comp")->isVisible());
    EXPECT_EQ(s->save_button->text(), "Save");
    EXPECT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "") << "nothing of the document opened";
    EXPECT_EQ(control<QLineEdit>(s, "txt_app")->text(), "");

    // Opened again and updated unchanged: the next document keeps nothing of it.
    enter_on_row(s, 1);
    ASSERT_EQ(control<QLineEdit>(s, "txt_name")->text(), "First fit");
    ASSERT_EQ(s->save_button->text(), "Update");
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(created_by, '|', verified_by) FROM doc_master WHERE doc_name = 'First fit'"),
              "Kumar|Devi");
    EXPECT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_app")->text(), "");
    click(s->new_document_button);
    EXPECT_EQ(control<QLineEdit>(s, "txt_prep")->text(), "");
    EXPECT_EQ(control<QLineEdit>(s, "txt_app")->text(), "");
}

TEST_F(DocMaster, NewDocumentWithoutBrowseStoresNoFile)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "One", source_file("one.pdf", "one"));
    ASSERT_EQ(count_rows("doc_master"), 1);
    EXPECT_EQ(control<QLineEdit>(s, "txt_doc_name")->text(), "") << "Save forgets the chosen file";

    click(s->new_document_button);
    EXPECT_EQ(control<QLineEdit>(s, "txt_doc_name")->text(), "");
    EXPECT_EQ(s->path_label->text(), "");
    retype(control<DateBox>(s, "txt_Date"), "02/03/2026");
    dialogs.expect_message(NO_NAME_TITLE, "Document Name is Must", Icon::Information);
    click(s->save_button);
    dialogs.verify();
    EXPECT_EQ(count_rows("doc_master"), 1);
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files).size(), 1);
}

// The file is put in the store only after its record is committed: a save
// the server refuses leaves neither a new file nor a replaced one.
TEST_F(DocMaster, ARefusedSaveLeavesTheStoreAsItWas)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "One", source_file("one.pdf", "one"));
    const Row first = *db_first("SELECT id, doc_location FROM doc_master");
    const QString stored = file_of("FIT", first.text("doc_location"));
    ASSERT_EQ(content(stored), "one");

    // The server refuses the n-th update of a record on this connection.
    db_exec("CREATE TRIGGER refuse_file BEFORE UPDATE ON doc_master FOR EACH ROW BEGIN "
            "SET @doc_updates = @doc_updates + 1; "
            "IF @doc_updates = @refuse_at THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'File refused'; END IF; END");
    // A new document: its row is inserted, then the update naming its file is refused.
    db_exec("SET @doc_updates = 0, @refuse_at = 1");
    click(s->new_document_button);
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "02/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("two.pdf", "two"));
    click(s->browse_button);
    dialogs.expect_message("Database Error", "File refused", Icon::Error);
    click(s->save_button);
    dialogs.verify();
    // The first document with another file: the record is updated, then the
    // update naming its file is refused.
    enter_on_row(s, 1);
    dialogs.expect_open_file("Select Image file", source_file("three.pdf", "three"));
    click(s->browse_button);
    db_exec("SET @doc_updates = 0, @refuse_at = 2");
    dialogs.expect_message("Database Error", "File refused", Icon::Error);
    click(s->save_button);
    dialogs.verify();
    db_exec("DROP TRIGGER refuse_file");

    EXPECT_EQ(count_rows("doc_master"), 1);
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(stored).fileName()});
    EXPECT_EQ(content(stored), "one");
}

// A chosen file named with blanks, a quote and Tamil letters: the box shows
// its name cut to 30 at whole letters with its ending, and the stored name
// keeps the chosen file's ending.
TEST_F(DocMaster, AFileNamedInTamilIsShownAndStoredInWholeLettersWithItsEnding)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    click(s->new_document_button);
    choose_job_card(s);
    retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
    dialogs.expect_open_file("Select Image file", source_file("qc report 'final' தமிழ் ஆவணம்.pdf", "%PDF tamil"));
    click(s->browse_button);
    EXPECT_EQ(control<QLineEdit>(s, "txt_doc_name")->text(), "qc report 'final' தமிழ் ஆவ.pdf");
    EXPECT_EQ(s->path_label->text(), "qc report 'final' தமிழ் ஆவ.pdf");
    click(s->save_button);
    dialogs.verify();
    const Row d = *db_first("SELECT id, doc_location, doc_file_name FROM doc_master");
    EXPECT_EQ(d.text("doc_location"), located("JC-1-" + d.text("id") + ".pdf"));
    EXPECT_EQ(d.text("doc_file_name"), d.text("doc_location"));
    EXPECT_EQ(content(file_of("FIT", d.text("doc_location"))), "%PDF tamil");
}

// A chosen file is read at the path the system gives: "..\\..\\evil.pdf" is
// a Linux file of that name, not a file two folders up.
TEST_F(DocMaster, AFileNamedWithABackslashIsStoredFromItsOwnPath)
{
    ASSERT_TRUE(QDir().mkpath(chosen_dir.path() + "/a/b"));
    const QString own = source_file("a/b/..\\..\\evil.pdf", "%PDF its own");
    source_file("evil.pdf", "%PDF two folders up");
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "Backslash", own);
    dialogs.verify();
    EXPECT_EQ(content(file_of("FIT", first_text("SELECT doc_location FROM doc_master"))), "%PDF its own");
}

// ---- two companies on one workstation

namespace {

// A second company database on the same server, with the same job card JC-1,
// and the one document store of the workstation.
struct TwoCompanies : DocMaster {
    const QString main_db = test_database_name();
    const QString mon_db = test_database_name() + "_mon";

    void SetUp() override
    {
        DocMaster::SetUp();
        db_exec("DROP DATABASE IF EXISTS `" + mon_db + "`");
        db_exec("CREATE DATABASE `" + mon_db + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
        use(mon_db);
        load_schema();
        insert_job_cards("Mon Traders", 7, {"JC-1"});
        db_insert("INSERT INTO ins_type (id, name) VALUES (1, 'Inline')");
        use(main_db);
    }
    void TearDown() override
    {
        use(main_db);
        db_exec("DROP DATABASE IF EXISTS `" + mon_db + "`");
        DocMaster::TearDown();
    }
    // The workstation logs in to another company: the program is started again on its database.
    void use(const QString& database)
    {
        close_all_screens();
        open_connection(test_server_host(), database, test_server_settings());
        refresh_table_names();
    }
    // View on the row of document `id` of the open register: the file it opened.
    QString viewed(doc_master* s, const QString& id)
    {
        for (int row = 1; row < s->view()->grid()->rowCount(); ++row)
            if (QString::number(s->view()->grid()->id_at(row)) == id) {
                s->view()->grid()->select_row(row);
                opened.clear();
                click(s->view_button);
                return opened.value(0);
            }
        ADD_FAILURE() << "no row of document " << id.toStdString();
        return {};
    }
};

} // namespace

// Both companies save documents of JC-1 (ids from 1 in each), in turn and in
// either order, with every file past the clearing's age: each row of both
// companies opens its own file, byte for byte. Rows stored before companies
// had folders (document 1 of each, one bare name) never open the one file of
// that name in the group folder, which either may have written: each is read
// in its company's own folder, where the set-up moves a company's old files.
TEST_F(TwoCompanies, EveryRowOfBothCompaniesOpensItsOwnFileWhicheverSavesFirst)
{
    for (const QString& database : {mon_db, main_db}) {
        use(database);
        db_exec("INSERT INTO doc_master (id, doc_no, grp_name, grp_id, grp_code, doc_file_name, doc_type, "
                "doc_location, po_order, track_code) VALUES (1, 'QC-FIT-', 'Fit Approval', ?, 'FIT', 'JC-1-1.pdf', "
                "'PDF', 'JC-1-1.pdf', 'JC-1', 'JC-1')",
                {group_id("FIT")});
        db_exec("ALTER TABLE doc_master AUTO_INCREMENT = 2");  // as in a database that never had more documents
    }
    write_drive_file(store_root + "/FIT/JC-1-1.pdf.PDF", "%PDF either company's");
    write_drive_file(store_root + "/FIT/" + main_db + "/JC-1-1.pdf.PDF", "%PDF main's old layout");
    const qint64 now = std::time(nullptr);
    set_document_store_clock([now] { return now + 2 * 3600; });

    struct Saved {
        QString database, id;
        QByteArray bytes;  // empty: no file of its own
    };
    std::vector<Saved> saved = {{main_db, "1", "%PDF main's old layout"}, {mon_db, "1", ""}};
    const std::vector<std::pair<QString, QByteArray>> turns = {
        {main_db, "%PDF demo first"}, {mon_db, "%PDF mon first"}, {mon_db, "%PDF mon second"},
        {main_db, "%PDF demo second"}, {mon_db, "%PDF mon third"}};
    for (const auto& [database, bytes] : turns) {
        SCOPED_TRACE(database.toStdString() + " " + bytes.toStdString());
        use(database);
        doc_master* s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        register_document(s, "01/03/2026", "Fit", source_file("fit sample.pdf", bytes));
        dialogs.verify();
        saved.push_back({database, first_text("SELECT MAX(id) FROM doc_master"), bytes});
    }
    ASSERT_EQ(saved[3].id, saved[2].id) << "mon's first document has the id of demo's first";

    for (const Saved& d : saved) {
        SCOPED_TRACE(d.database.toStdString() + " document " + d.id.toStdString());
        use(d.database);
        doc_master* s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        if (d.bytes.isEmpty())
            dialogs.expect_message("Document",
                                   "Document file not found: Document Id 1 of job card JC-1, file " + store_root +
                                       "/FIT/" + d.database + "/JC-1-1.pdf.PDF; the file of that name in " +
                                       store_root + "/FIT is shared by every company and is not opened");
        const QString file = viewed(s, d.id);
        dialogs.verify();
        EXPECT_EQ(content(file), d.bytes) << file.toStdString();
    }
    EXPECT_EQ(content(store_root + "/FIT/JC-1-1.pdf.PDF"), "%PDF either company's") << "left as it was";
}

// ---- a row and its file never part

namespace {

// The register on a connection through a relay that can hold the server's
// answers back (or the COMMIT itself), with a short read timeout.
struct DocMasterOverRelay : OverRelay<DocMaster> {
    // New Document, the boxes typed, `file` chosen, Save: what was told.
    std::vector<DialogRecord> save_new(doc_master* s, const QString& file)
    {
        KeptDialogs capture(&dialogs);
        capture.chosen = file;
        click(s->new_document_button);
        choose_job_card(s);
        retype(control<DateBox>(s, "txt_Date"), "01/03/2026");
        retype(control<QLineEdit>(s, "txt_name"), "Lost");
        click(s->browse_button);
        click(s->save_button);
        std::vector<DialogRecord> told;
        for (const DialogRecord& r : capture.seen)
            if (r.kind == DialogKind::Message)
                told.push_back(r);
        return told;
    }
    QStringList stored_files(const QString& code = "FIT") const
    {
        return QDir(company_dir(code)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The program started again (the session on the server ends with it).
    void start_again()
    {
        close_all_screens();
        relay.reset();
        open_connection(test_server_host(), test_database_name(), test_server_settings());
    }

    // A stored document is given another file, and the answer to the COMMIT
    // of that edit is lost: the server never had the COMMIT (`reached` false,
    // so it rolls the change back) or committed it. Whichever, the row opens
    // the bytes of the file it names, before and after the next save past the
    // hour, and that save takes out only the file the row does not name.
    void edit_with_a_lost_commit(bool reached)
    {
        doc_master* s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        register_document(s, "01/03/2026", "Edited", source_file("old.pdf", "%PDF old bytes"));
        dialogs.verify();
        const QString id = first_text("SELECT MAX(id) FROM doc_master");
        const QString old = first_text("SELECT doc_location FROM doc_master WHERE id = ?", {id});
        ASSERT_EQ(old, located("JC-1-" + id + ".pdf"));

        enter_on_row(s, 1);
        ASSERT_EQ(s->save_button->text(), "Update");
        if (reached)
            relay->cut_after("COMMIT");
        else
            relay->cut_before("COMMIT");
        std::vector<DialogRecord> told;
        {
            KeptDialogs capture(&dialogs);
            capture.chosen = source_file("new.pdf", "%PDF new bytes");
            click(s->browse_button);
            retype(control<QLineEdit>(s, "txt_name"), "Edited again");
            click(s->save_button);
            for (const DialogRecord& r : capture.seen)
                if (r.kind == DialogKind::Message)
                    told.push_back(r);
        }
        ASSERT_TRUE(relay->cut()) << "the COMMIT went through the relay";
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, "Save Not Confirmed");
        EXPECT_TRUE(told[0].text.contains("Document Id " + id + " of job card JC-1")) << told[0].text.toStdString();

        start_again();
        const QString edited = located("JC-1-" + id + "_2.pdf");
        const QString named = first_text("SELECT doc_location FROM doc_master WHERE id = ?", {id});
        EXPECT_EQ(named, reached ? edited : old);
        EXPECT_EQ(first_text("SELECT doc_name FROM doc_master WHERE id = ?", {id}), reached ? "Edited again" : "Edited");
        const QByteArray bytes = reached ? "%PDF new bytes" : "%PDF old bytes";
        EXPECT_EQ(content(file_of("FIT", old)), "%PDF old bytes") << "the old bytes are kept while the row is unknown";
        EXPECT_EQ(content(file_of("FIT", edited)), "%PDF new bytes");
        EXPECT_EQ(stored_files().filter(QRegularExpression("^\\.pending-")).size(), 1);

        for (const bool past_the_hour : {false, true}) {
            SCOPED_TRACE(past_the_hour ? "past the hour" : "within the hour");
            if (past_the_hour)
                set_document_store_clock([] { return qint64(std::time(nullptr)) + 2 * 3600; });
            s = open("JC-1", "FIT");
            ASSERT_NE(s, nullptr);
            register_document(s, "02/03/2026", "Next", source_file("next.pdf", "%PDF next"));
            dialogs.verify();
            s->view()->grid()->select_row(1);
            opened.clear();
            click(s->view_button);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0], file_of("FIT", named));
            EXPECT_EQ(content(opened[0]), bytes);
        }
        QStringList expected;
        for (const Row& r : db_select("SELECT doc_location FROM doc_master"))
            expected << QFileInfo(file_of("FIT", r.text(0))).fileName();
        expected.sort();
        EXPECT_EQ(expected.size(), 3);
        EXPECT_EQ(stored_files(), expected) << "the file the row does not name is gone, and the mark";
    }

    // An edit given a new file loses its COMMIT's answer (the server rolled it
    // back, or committed it). Update again in the same run says plainly that
    // nothing was saved; once the program is started again, the clerk opens the
    // document and saves it at once with another file: the save settles the
    // document's own pending copy, whatever its age, and takes the new file. The
    // row opens it and the store keeps that one file, no copy, no mark.
    void save_again_at_once_after_a_lost_commit(bool reached)
    {
        doc_master* s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        register_document(s, "01/03/2026", "Edited", source_file("old.pdf", "%PDF old bytes"));
        dialogs.verify();
        const QString id = first_text("SELECT MAX(id) FROM doc_master");

        enter_on_row(s, 1);
        ASSERT_EQ(s->save_button->text(), "Update");
        if (reached)
            relay->cut_after("COMMIT");
        else
            relay->cut_before("COMMIT");
        std::vector<DialogRecord> told;
        {
            KeptDialogs capture(&dialogs);
            capture.chosen = source_file("new.pdf", "%PDF new bytes");
            click(s->browse_button);
            click(s->save_button);
            ASSERT_TRUE(relay->cut()) << "the COMMIT went through the relay";
            // Update pressed again in the same run: the connection is gone.
            click(s->save_button);
            for (const DialogRecord& r : capture.seen)
                if (r.kind == DialogKind::Message)
                    told.push_back(r);
        }
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0].title, "Save Not Confirmed");
        EXPECT_TRUE(told[0].text.contains("Document Id " + id + " of job card JC-1 may have been saved: open it"))
            << told[0].text.toStdString();
        EXPECT_EQ(told[1].title, "Connection Lost");
        EXPECT_TRUE(told[1].text.startsWith(QString(CONNECTION_LOST_TEXT) + " " + LOST_NOT_SAVED_TEXT + " " +
                                            RESTART_TEXT))
            << told[1].text.toStdString();
        ASSERT_EQ(stored_files().filter(QRegularExpression("^\\.pending-")).size(), 1);

        // Started again, within the hour: the document opened and saved at once with a file.
        start_again();
        s = open("JC-1", "FIT");
        ASSERT_NE(s, nullptr);
        enter_on_row(s, 1);
        ASSERT_EQ(s->save_button->text(), "Update");
        dialogs.expect_open_file("Select Image file", source_file("retry.pdf", "%PDF retry"));
        click(s->browse_button);
        click(s->save_button);
        dialogs.verify();
        EXPECT_FALSE(s->document_panel->isVisible()) << "saved";
        const QString named = first_text("SELECT doc_location FROM doc_master WHERE id = ?", {id});
        s->view()->grid()->select_row(1);
        opened.clear();
        click(s->view_button);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], file_of("FIT", named));
        EXPECT_EQ(content(opened[0]), "%PDF retry");
        EXPECT_EQ(stored_files(), QStringList{QFileInfo(file_of("FIT", named)).fileName()})
            << "no copy, no earlier file and no mark left";
    }
};

} // namespace

// The server commits the row, but the answer to its COMMIT never comes back:
// the user is told the document may have been saved and which one, and the
// row the server stored names a file that lies in the store.
TEST_F(DocMasterOverRelay, ACommitWhoseAnswerIsLostLeavesTheRowNamingAFileInTheStore)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    relay->cut_after("COMMIT");
    const auto told = save_new(s, source_file("lost.pdf", "%PDF lost"));
    ASSERT_TRUE(relay->cut()) << "the COMMIT went through the relay";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "Save Not Confirmed");
    const QString id = looked_up("SELECT MAX(id) FROM doc_master");
    ASSERT_FALSE(id.isEmpty()) << "the server did store the row";
    EXPECT_TRUE(told[0].text.contains("Document Id " + id + " of job card JC-1 may have been saved: open it"))
        << told[0].text.toStdString();
    const QString stored = looked_up("SELECT doc_location FROM doc_master WHERE id = " + id);
    EXPECT_EQ(stored, located("JC-1-" + id + ".pdf"));
    const QString file = QFileInfo(file_of("FIT", stored)).fileName();
    EXPECT_EQ(content(file_of("FIT", stored)), "%PDF lost") << "the file the row names is there";
    QStringList left = stored_files();
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_EQ(left[1], file);
    EXPECT_TRUE(left[0].startsWith(".pending-")) << "the copy stays marked pending: its row is not known committed";

    // Much later, the next save finds the row names the copy: the copy stays, the mark goes.
    start_again();
    set_document_store_clock([] { return qint64(std::time(nullptr)) + 2 * 3600; });
    s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "02/03/2026", "Next", source_file("next.pdf", "%PDF next"));
    dialogs.verify();
    const QString next = first_text("SELECT doc_location FROM doc_master ORDER BY id DESC LIMIT 1");
    left = stored_files();
    QStringList expected = {file, QFileInfo(file_of("FIT", next)).fileName()};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(content(file_of("FIT", stored)), "%PDF lost");
}

// The COMMIT never reaches the server, so the row is not stored, though the
// program cannot know it: the file stays (had the row been stored, it would
// name it). The next save of the job card finds the file no row names and
// clears it.
TEST_F(DocMasterOverRelay, AFileWhoseRowWasNeverStoredIsClearedByTheNextSave)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    relay->cut_before("COMMIT");
    const auto told = save_new(s, source_file("lost.pdf", "%PDF lost"));
    ASSERT_TRUE(relay->cut());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "Save Not Confirmed");
    EXPECT_EQ(looked_up("SELECT COUNT(*) FROM doc_master"), "0") << "the server never committed the row";
    const QStringList kept = stored_files();
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept[0].startsWith(".pending-")) << kept[0].toStdString();
    EXPECT_TRUE(kept[1].startsWith("JC-1-") && kept[1].endsWith(".pdf.PDF")) << kept[1].toStdString();

    // A save within the hour leaves it: it could be another workstation's save under way.
    start_again();
    s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "02/03/2026", "Soon", source_file("soon.pdf", "%PDF soon"));
    dialogs.verify();
    EXPECT_EQ(stored_files().filter(kept[1]), QStringList{kept[1]});

    // The next save later than any save could still be under way takes it out.
    set_document_store_clock([] { return qint64(std::time(nullptr)) + 2 * 3600; });
    register_document(s, "03/03/2026", "Again", source_file("again.pdf", "%PDF again"));
    dialogs.verify();
    QStringList expected;
    for (const Row& r : db_select("SELECT doc_location FROM doc_master"))
        expected << QFileInfo(file_of("FIT", r.text(0))).fileName();
    expected.sort();
    EXPECT_EQ(expected.size(), 2);
    EXPECT_EQ(stored_files(), expected) << "the file without a row is gone, and its mark";
    EXPECT_EQ(content(file_of("FIT", first_text("SELECT doc_location FROM doc_master ORDER BY id DESC LIMIT 1"))),
              "%PDF again");
}

TEST_F(DocMasterOverRelay, AnEditRolledBackAfterItsCommitWasLostIsSavedAgainAtOnceWithANewFile)
{
    save_again_at_once_after_a_lost_commit(false);
}

TEST_F(DocMasterOverRelay, AnEditCommittedWhoseAnswerWasLostIsSavedAgainAtOnceWithANewFile)
{
    save_again_at_once_after_a_lost_commit(true);
}

TEST_F(DocMasterOverRelay, AnEditRolledBackAfterItsCommitWasLostOpensItsOldBytes)
{
    edit_with_a_lost_commit(false);
}

TEST_F(DocMasterOverRelay, AnEditCommittedWhoseAnswerWasLostOpensItsNewBytes)
{
    edit_with_a_lost_commit(true);
}

// What the next save clears: only what saves of this company left half way
// in its own folders (copies never placed, earlier copies put aside), once
// they are older than any save under way. A file placed by hand is never
// removed, whatever its name and age and whether a row names it or not; nor
// a link, nor anything in a group folder itself or in another company's folder.
TEST_F(DocMaster, TheNextSaveRemovesOnlyWhatSavesLeftHalfWayNeverAFilePlacedByHand)
{
    doc_master* s = open("JC-1", "FIT");
    ASSERT_NE(s, nullptr);
    register_document(s, "01/03/2026", "Kept", source_file("kept.pdf", "kept"));
    const QString kept = QFileInfo(file_of("FIT", first_text("SELECT doc_location FROM doc_master"))).fileName();
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString own = company_dir("FIT") + "/";
    const QString group = store_root + "/FIT/";
    const QString other = store_root + "/FIT/mon20172018/";
    const QStringList by_hand = {"JC-1-900.pdf.PDF", "JC-1-901.JPG", "JC-2-902.pdf.PDF", "notes.txt"};
    const QStringList half_way = {".copy-abc", ".keep-def"};
    for (const QString& folder : {own, group, other})
        for (const QString& name : by_hand + half_way)
            write_drive_file(folder + name, "x");
    write_drive_file(own + ".copy-fresh", "x");
    ASSERT_TRUE(QFile::link(outside.path() + "/away.pdf", own + "JC-1-906.pdf.PDF"));
    ASSERT_TRUE(QFile::link(outside.path() + "/away.pdf", own + ".copy-link"));
    // Every file is two hours old by the clock of the clearing, but one a
    // minute old: another workstation's save under way.
    const qint64 now = std::time(nullptr);
    set_document_store_clock([now] { return now + 2 * 3600; });
    write_drive_file(own + ".copy-under-way", "x");
    QFile under_way(own + ".copy-under-way");
    ASSERT_TRUE(under_way.open(QIODevice::ReadWrite));
    ASSERT_TRUE(under_way.setFileTime(QDateTime::fromSecsSinceEpoch(now + 2 * 3600 - 60),
                                      QFileDevice::FileModificationTime));
    under_way.close();

    register_document(s, "02/03/2026", "Next", source_file("next.pdf", "next"));
    dialogs.verify();
    const QString next =
        QFileInfo(file_of("FIT", first_text("SELECT doc_location FROM doc_master ORDER BY id DESC LIMIT 1"))).fileName();
    const auto all = QDir::Files | QDir::Hidden | QDir::System;
    QStringList expected = by_hand + QStringList{kept, next, "JC-1-906.pdf.PDF", ".copy-link", ".copy-under-way"};
    expected.sort();
    EXPECT_EQ(QDir(own).entryList(all), expected);
    expected = by_hand + half_way;
    expected.sort();
    EXPECT_EQ(QDir(group).entryList(all), expected) << "the group folder itself is never cleared";
    EXPECT_EQ(QDir(other).entryList(all), expected) << "another company's folder is never cleared";
}
