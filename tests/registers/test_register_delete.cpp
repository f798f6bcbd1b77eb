// The register's Delete key: the whole document of the row goes (header and
// every line, from the tables of the last Show) only after Yes and the exact
// register delete password kept hashed in connection.ini.

#include "register_fixture.h"
#include "support/answer_cut.h"
#include "support/kept_dialogs.h"

#include <QProcess>

using namespace register_test;

namespace {

// Accessories purchase orders 1 and 2 (order 2 with two lines) and a fabric
// purchase order numbered 2 that a trims delete must not touch.
class RegisterDelete : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kumar = insert_supplier("Kumar Trims");
        insert_header("trim_po_master", 1, "01/01/2018", "Kumar Trims", kumar);
        insert_header("trim_po_master", 2, "02/01/2018", "Kumar Trims", kumar);
        insert_item_line("trim_po_det", 1, "JC1", "Button");
        insert_item_line("trim_po_det", 2, "JC1", "Zip");
        insert_item_line("trim_po_det", 2, "JC2", "Label");
        insert_header("grey_po_master", 2, "02/01/2018", "Kumar Trims", kumar);
        insert_item_line("grey_po_det", 2, "JC1", "Cotton");
    }
    void TearDown() override
    {
        set_delete_password_setting("");
        RegisterTest::TearDown();
    }

    // The trims register listed, with the row of the Label line (order 2's second line) current.
    inven_regi* trims_listed()
    {
        inven_regi* s = open("mnupopend");
        if (!s)
            return nullptr;
        click(control<QPushButton>(s, "Command1"));
        EXPECT_EQ(listed(control<Grid>(s, "g"), 6), (QStringList{"Button", "Zip", "Label"}));
        control<Grid>(s, "g")->select_row(3);
        return s;
    }

    static int documents() { return count_rows("trim_po_master") * 10 + count_rows("trim_po_det"); }
};

const char* const NO_PASSWORD_TEXT =
    "No register delete password is set for this installation, so no document can be deleted.";

} // namespace

TEST_F(RegisterDelete, RightPasswordDeletesTheWholeDocumentAndNothingElse)
{
    set_delete_password_setting(hash_exact_password("Secret1"));
    inven_regi* s = trims_listed();
    ASSERT_NE(s, nullptr);
    dialogs.answer_yes("Delete Confirmation", "Sure Want to Delete this Entry")
        .expect_password("Password", "Enter Password", QString("Secret1"));
    press_key(control<Grid>(s, "g"), Qt::Key_Delete);
    dialogs.verify();

    EXPECT_EQ(count_rows("trim_po_master", "tran_no = 2"), 0);
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 2"), 0);
    EXPECT_EQ(count_rows("trim_po_master"), 1);
    EXPECT_EQ(count_rows("trim_po_det"), 1);
    EXPECT_EQ(count_rows("grey_po_master", "tran_no = 2"), 1) << "another pair's document of that number stays";
    EXPECT_EQ(count_rows("grey_po_det", "tran_no = 2"), 1);

    EXPECT_EQ(listed(control<Grid>(s, "g"), 6), (QStringList{"Button", "Zip", "Label"})) << "the list stays until the next Show";
    click(control<QPushButton>(s, "Command1"));
    EXPECT_EQ(listed(control<Grid>(s, "g"), 6), (QStringList{"Button"}));
}

TEST_F(RegisterDelete, AnythingButYesAndTheExactPasswordDeletesNothing)
{
    set_delete_password_setting(hash_exact_password("Secret1"));
    struct Case {
        const char* what;
        bool yes;
        std::optional<QString> password;
    };
    const std::vector<Case> cases = {
        {"No to the question", false, std::nullopt},
        {"cancelled password box", true, std::nullopt},
        {"letter case differs", true, QString("secret1")},
        {"trailing blank", true, QString("Secret1 ")},
        {"empty password", true, QString("")},
    };
    inven_regi* s = trims_listed();
    ASSERT_NE(s, nullptr);
    const int before = documents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.yes) {
            dialogs.answer_no("Delete Confirmation", "Sure Want to Delete this Entry");
        } else {
            dialogs.answer_yes("Delete Confirmation", "Sure Want to Delete this Entry")
                .expect_password("Password", "Enter Password", c.password);
        }
        press_key(control<Grid>(s, "g"), Qt::Key_Delete);
        dialogs.verify();
        EXPECT_EQ(documents(), before);
    }
}

TEST_F(RegisterDelete, WithoutAStoredHashNoDocumentCanBeDeleted)
{
    for (const QString& setting : {QString(""), QString("Secret1")}) {
        SCOPED_TRACE(setting.toStdString());
        set_delete_password_setting(setting);  // a clear-text value counts as none
        inven_regi* s = trims_listed();
        ASSERT_NE(s, nullptr);
        const int before = documents();
        dialogs.expect_message("Password", NO_PASSWORD_TEXT, Icon::Information);
        press_key(control<Grid>(s, "g"), Qt::Key_Delete);
        dialogs.verify();
        EXPECT_EQ(documents(), before);
    }
}

TEST_F(RegisterDelete, RowWithoutADocumentAsksNothing)
{
    set_delete_password_setting(hash_exact_password("Secret1"));
    inven_regi* s = trims_listed();
    ASSERT_NE(s, nullptr);
    const int before = documents();
    control<Grid>(s, "g")->select_row(4);  // the empty rows under the list
    press_key(control<Grid>(s, "g"), Qt::Key_Delete);
    control<Grid>(s, "g")->select_row(3);
    press_key(control<Grid>(s, "g"), Qt::Key_Insert);  // only the Delete key deletes
    EXPECT_TRUE(dialogs.seen().empty());
    EXPECT_EQ(documents(), before);
}

// The setting made as the README says: the tool prints the stored form of the
// password typed on its standard input.
TEST_F(RegisterDelete, PasswordSetWithTheToolDeletes)
{
    QProcess tool;
    tool.start(passwd_tool(), {"--register"});
    tool.write("Mill Gate 7\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString stored = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    set_delete_password_setting(stored);

    inven_regi* s = trims_listed();
    ASSERT_NE(s, nullptr);
    dialogs.answer_yes("Delete Confirmation", "Sure Want to Delete this Entry")
        .expect_password("Password", "Enter Password", QString("mill gate 7"));
    press_key(control<Grid>(s, "g"), Qt::Key_Delete);
    dialogs.answer_yes("Delete Confirmation", "Sure Want to Delete this Entry")
        .expect_password("Password", "Enter Password", QString("Mill Gate 7"));
    press_key(control<Grid>(s, "g"), Qt::Key_Delete);
    dialogs.verify();
    EXPECT_EQ(count_rows("trim_po_master", "tran_no = 2"), 0);
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 2"), 0);
    EXPECT_EQ(count_rows("trim_po_master"), 1);
}

// ---- a deletion whose outcome is not known

// The server deletes the document, but the answer to the COMMIT never comes
// back: the user is told the document may have been deleted, which one of
// which register, never that nothing was saved.
TEST_F(RegisterDelete, ADeleteWhoseCommitAnswerIsLostNamesTheDocumentAsMaybeDeleted)
{
    set_delete_password_setting(hash_exact_password("Secret1"));
    inven_regi* s = trims_listed();
    ASSERT_NE(s, nullptr);
    AnswerCut relay(test_server_settings().port.toInt());
    ConnectionSettings settings = test_server_settings();
    settings.port = QString::number(relay.port());
    settings.timeout_seconds = 2;
    open_connection("127.0.0.1", test_database_name(), settings);
    relay.cut_after("COMMIT");
    std::vector<DialogRecord> seen;
    {
        KeptDialogs answers(&dialogs);
        answers.yes_to_questions = true;
        answers.typed = "Secret1";
        press_key(control<Grid>(s, "g"), Qt::Key_Delete);
        seen = answers.seen;
    }
    ASSERT_TRUE(relay.cut()) << "the COMMIT went through the relay";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Save Not Confirmed");
    const QString document = "Document No. 2 of the Trim Purchase Order Register, with its lines";
    EXPECT_TRUE(seen[1].text.startsWith(outcome_unknown_text(document, Change::Deleted))) << seen[1].text.toStdString();
    EXPECT_TRUE(seen[1].text.contains(document + " may have been deleted")) << seen[1].text.toStdString();
    open_connection(test_server_host(), test_database_name(), test_server_settings());
    EXPECT_EQ(count_rows("trim_po_master", "tran_no = 2"), 0) << "the server did delete it";
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 2"), 0);
}

// ---- the store, without the screen

TEST_F(RegisterDelete, StoreDeletesTheWholeDocumentOfTheRecordOnly)
{
    const RegisterTables trims = register_tables("trim_po_master", "trim_po_det");
    const qlonglong second = first_text("SELECT id FROM trim_po_master WHERE tran_no = 2").toLongLong();
    ASSERT_GT(second, 0);
    EXPECT_TRUE(delete_register_document(trims, second, "Accessories Purchase Order Register"));
    EXPECT_EQ(count_rows("trim_po_master"), 1);
    EXPECT_EQ(count_rows("trim_po_det"), 1);
    EXPECT_EQ(count_rows("trim_po_det", "tran_no = 1"), 1);
    EXPECT_EQ(count_rows("grey_po_det", "tran_no = 2"), 1) << "another pair's document of that number stays";
    // Gone meanwhile: nothing to delete, nothing else touched.
    EXPECT_FALSE(delete_register_document(trims, second, "Accessories Purchase Order Register"));
    EXPECT_EQ(documents(), 11);
}
