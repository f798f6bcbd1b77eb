// The document store: its root, the stored names and paths, an edit's copy
// that never takes the place of the file its row names, the refusal of paths
// that would leave the store, and the document share folder setting.

#include "core/app/startup.h"
#include "quality_fixture.h"

#include <QRegularExpression>

#include <cerrno>
#include <ctime>

using namespace quality_test;

namespace {

struct DocStore : QualityTest {};

const QString TAKEN = " already exists and is not this document's file; nothing was copied. Move that file out of "
                      "the folder, then choose the document's file again and save";

} // namespace

TEST_F(DocStore, RootIsTheStylePictureFolderLessItsLastFourCharacters)
{
    struct Case {
        QString style_dir, root;
    };
    const std::vector<Case> cases = {
        {"D:\\erp\\img", "D:\\erp"},
        {"c:\\zalvo\\style_pictures", "c:\\zalvo\\style_pict"},
        {"img", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        g_style_image_dir = c.style_dir;
        EXPECT_EQ(document_store_root(), c.root) << c.style_dir.toStdString();
    }
}

TEST_F(DocStore, StoredNameTakesTheChosenNamesOwnEndingInWholeLetters)
{
    struct Case {
        QString chosen, job_card;
        int id;
        QString stored;
    };
    const std::vector<Case> cases = {
        {"D:\\scans\\fit sample.pdf", "J123", 17, "J123-17.pdf"},
        {"/home/u/scan.jpeg", "J123", 17, "J123-17.jpeg"},
        {"/home/u/a.b", "J123", 5, "J123-5.b"},
        {"/home/u/no ending", "J123", 5, "J123-5"},
        {"/home/u/.hidden", "J123", 5, "J123-5"},
        // a long name keeps its own ending, not four characters of its middle
        {"/x/abcdefghijklmnopqrstuvwxyz0123456789.pdf", "JC", 2, "JC-2.pdf"},
        // blanks, a quote and Tamil letters: the ending stays, whole
        {"/x/qc report 'final' தமிழ் ஆவணம்.pdf", "JC-04001", 2, "JC-04001-2.pdf"},
        // a Tamil ending keeps its vowel signs and virama (no half letters)
        {"/x/அறிக்கை.பிடிஎஃப்", "JC", 3, "JC-3.பிடிஎஃப்"},
        {"/x/scan.p df", "JC", 4, "JC-4.pdf"},
        {"/x/scan.'", "JC", 4, "JC-4"},
        // a job card keeps its whole letters too
        {"/x/a.pdf", "ஜே.சி-1", 5, "ஜேசி-1-5.pdf"},
        // a job card is reduced to letters, digits, "-" and "_"
        {"/x/fit.pdf", "../..\\EV IL/x_1", 3, "EVILx_1-3.pdf"},
        {"C:\\a\\b/c.jpg", "J-1", 9, "J-1-9.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored_document_name(c.chosen, c.job_card, c.id), c.stored) << c.chosen.toStdString();
}

TEST_F(DocStore, StoredPathsStayInsideTheStore)
{
    struct Case {
        QString code, name, type, path;  // path relative to the store root; empty: refused
    };
    // A bare name, stored before companies had folders, is read in the
    // current company's own folder, never in the group folder.
    const QString own = test_database_name();
    const std::vector<Case> cases = {
        {"FIT", "J123-17.pdf", "PDF", "FIT/" + own + "/J123-17.pdf.PDF"},
        {"FIT", "J123-17", "jpg", "FIT/" + own + "/J123-17.JPG"},
        {" PP ", "J-1", "Pdf", "PP/" + own + "/J-1.PDF"},
        {"FIT", "J-1", "EXE", ""},
        {"FIT", "J-1", "PDF/../../x", ""},
        {"FIT", "J-1", "", ""},
        {"..", "J-1", "PDF", ""},
        {"FIT\\..\\..", "J-1", "PDF", ""},
        {"", "J-1", "PDF", ""},
        {"FIT", "..\\..\\secret", "PDF", ""},
        {"FIT", "../secret", "PDF", ""},
        {"FIT", "..", "PDF", ""},
        {"FIT", "", "PDF", ""},
        // <company folder>\<name>: the company's own folder of the group
        {"FIT", "kelmora20172018\\J-1.pdf", "PDF", "FIT/kelmora20172018/J-1.pdf.PDF"},
        {"FIT", "mon_2024/J-1", "jpg", "FIT/mon_2024/J-1.JPG"},
        {"FIT", "..\\J-1", "PDF", ""},
        {"FIT", ".\\J-1", "PDF", ""},
        {"FIT", "\\J-1", "PDF", ""},
        {"FIT", "a b\\J-1", "PDF", ""},
        {"FIT", "a\\b\\J-1", "PDF", ""},
        {"FIT", "kelmora\\..", "PDF", ""},
    };
    for (const Case& c : cases) {
        const QString expected = c.path.isEmpty() ? QString() : store_root + "/" + c.path;
        EXPECT_EQ(stored_document_path(c.code, c.name, c.type), expected)
            << c.code.toStdString() << " | " << c.name.toStdString() << " | " << c.type.toStdString();
    }
    g_style_image_dir = "img";
    EXPECT_EQ(stored_document_path("FIT", "J-1", "PDF"), "") << "no root, no store";
}

// An edit's copy never takes the place of the file its row names: it is
// stored under the other of two names, and the earlier copy goes once the
// row is known committed, unless another row names it.
TEST_F(DocStore, AnEditsCopyTakesANameOfItsOwnAndTheEarlierCopyGoesOnceCommitted)
{
    QString error;
    const QString fit = company_dir("FIT") + "/";
    const auto all = QDir::Files | QDir::Hidden | QDir::System;
    ASSERT_EQ(store(source_file("fit sample.pdf", "first"), "J123", 17, "FIT", "PDF", &error), located("J123-17.pdf"))
        << error.toStdString();
    EXPECT_EQ(QDir(store_root + "/FIT").entryList(QDir::Files).size(), 0) << "never in the group folder itself";

    struct Step {
        QString earlier, chosen, stored;
    };
    const std::vector<Step> steps = {
        {located("J123-17.pdf"), "second.pdf", located("J123-17_2.pdf")},
        {located("J123-17_2.pdf"), "third.pdf", located("J123-17.pdf")},
        {located("J123-17.pdf"), "fourth.jpeg", located("J123-17.jpeg")},
        // a bare name of the row's own company folder is its own earlier copy too
        {"J123-17.jpeg", "fifth.jpeg", located("J123-17_2.jpeg")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.chosen.toStdString());
        const QString earlier = file_of("FIT", located(QString(step.earlier).remove(test_database_name() + "\\")));
        const QByteArray before = content(earlier);
        const auto pending =
            prepare(source_file(step.chosen, step.chosen.toUtf8()), "J123", 17, "FIT", "PDF", &error, step.earlier);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        EXPECT_EQ(pending->stored_name(), step.stored);
        ASSERT_TRUE(pending->place(&error)) << error.toStdString();
        EXPECT_EQ(content(file_of("FIT", step.stored)), step.chosen.toUtf8());
        EXPECT_EQ(content(earlier), before) << "the earlier copy stays until the row is known committed";
        pending->committed();
        EXPECT_FALSE(QFileInfo::exists(earlier)) << "then it goes";
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{QFileInfo(file_of("FIT", step.stored)).fileName()});
    }

    // An earlier copy another row names stays.
    db_exec("INSERT INTO doc_master (id, doc_location, doc_type) VALUES (40, ?, 'PDF')", {located("J123-17_2.jpeg")});
    ASSERT_EQ(store(source_file("a.pdf", "a"), "J123", 17, "FIT", "PDF", &error, located("J123-17_2.jpeg")),
              located("J123-17.pdf"));
    EXPECT_EQ(content(fit + "J123-17_2.jpeg.PDF"), "fifth.jpeg");
}

// What refuses a copy, with the reason: nothing is left in the store.
TEST_F(DocStore, ACopyThatCannotBeMadeSaysWhy)
{
    const QString source = source_file("fit.pdf", "x");
    const QString long_name = source_file("scan." + QString(240, 'p'), "x");
    QDir().mkpath(chosen_dir.path() + "/folder.pdf");
    struct Case {
        QString chosen, code, type;
        int id;
        QString error;
    };
    const QString fit = company_dir("FIT");
    const std::vector<Case> cases = {
        {source, "PP", "PDF", 4, "the folder " + store_root + "/PP does not exist"},  // the group folder is missing
        {chosen_dir.path() + "/missing.pdf", "FIT", "PDF", 4, chosen_dir.path() + "/missing.pdf: No such file or directory"},
        {chosen_dir.path() + "/folder.pdf", "FIT", "PDF", 4, chosen_dir.path() + "/folder.pdf: "},
        {source, "FIT", "TXT", 4, "no place in the document store for this document (group \"FIT\", type \"TXT\")"},
        {source, "FIT", "PDF", 0, "no place in the document store for this document (group \"FIT\", type \"PDF\")"},
        {long_name, "FIT", "PDF", 4,
         "the name " + located("J1-4." + QString(240, 'p')) +
             " is too long for the document store; nothing was copied. Choose a file with a shorter name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        QString error;
        EXPECT_EQ(store(c.chosen, "J1", c.id, c.code, c.type, &error), "");
        EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
    }
    EXPECT_EQ(QDir(fit).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
}

// A chosen file is read at the path the system gives: on Linux "\" is a
// letter of its name, so "..\..\evil.pdf" is that very file, not one two
// folders up.
TEST_F(DocStore, AChosenFileNamedWithABackslashIsReadFromItsOwnPath)
{
    ASSERT_TRUE(QDir().mkpath(chosen_dir.path() + "/a/b"));
    const QString own = source_file("a/b/..\\..\\evil.pdf", "its own bytes");
    source_file("evil.pdf", "another file two folders up");
    EXPECT_EQ(chosen_file_name(own), "..\\..\\evil.pdf");
    QString error;
    EXPECT_EQ(read_chosen_file(own, &error), QByteArray("its own bytes")) << error.toStdString();
    EXPECT_EQ(store(own, "J1", 6, "FIT", "PDF", &error), located("J1-6.pdf")) << error.toStdString();
    EXPECT_EQ(content(file_of("FIT", located("J1-6.pdf"))), "its own bytes");
}

// A stored name opens its company's file, and a bare name stored before
// companies had folders opens the file of that name in the current company's
// own folder, never the group folder's, which any company may have written.
TEST_F(DocStore, OpeningGoesThroughTheHandlerOnlyForAFileInsideTheStore)
{
    write_drive_file("d:\\erp\\FIT\\J1-3.pdf.PDF", "shared");
    write_drive_file("d:\\erp\\FIT\\J1-7.pdf.PDF", "shared");
    write_drive_file("d:\\erp\\FIT\\" + test_database_name() + "\\J1-3.pdf.PDF", "own");
    write_drive_file("d:\\erp\\FIT\\mon\\J1-3.pdf.PDF", "mon's doc");
    write_drive_file("d:\\secret.PDF", "not a document");
    EXPECT_EQ(open_stored_document("FIT", "J1-3.pdf", "pdf"), OpenResult::Opened);
    EXPECT_EQ(open_stored_document("FIT", "J1-7.pdf", "pdf"), OpenResult::NotFound);
    EXPECT_EQ(open_stored_document("FIT", "mon\\J1-3.pdf", "pdf"), OpenResult::Opened);
    EXPECT_EQ(open_stored_document("FIT", "J1-4.pdf", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(open_stored_document("FIT", "kel\\J1-3.pdf", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(open_stored_document("FIT", "..\\..\\secret", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(opened, (QStringList{file_of("FIT", located("J1-3.pdf")), store_root + "/FIT/mon/J1-3.pdf.PDF"}));

    set_document_open_handler([](const QString&) { return false; });
    EXPECT_EQ(open_stored_document("FIT", "J1-3.pdf", "PDF"), OpenResult::Failed);
}

TEST_F(DocStore, AFileThatIsNotOpenedIsToldWithItsPathAndTheReason)
{
    write_drive_file("d:\\erp\\FIT\\J1-3.pdf.PDF", "doc");
    write_drive_file("d:\\erp\\FIT\\J1-5", "doc");
    bool program = false;
    set_document_open_handler([&program](const QString&) { return program; });
    struct Case {
        QString path;
        bool program;
        QString text;  // empty when it opens
        Icon icon = Icon::Error;
    };
    const QString fit = store_root + "/FIT/";
    const QString named = "Document Id 3 of job card J1, file J1-3.pdf.PDF";
    const std::vector<Case> cases = {
        {fit + "J1-3.pdf.PDF", true, ""},
        {fit + "J1-3.pdf.PDF", false,
         "Document file could not be opened: " + fit + "J1-3.pdf.PDF (no program on this computer opens .PDF files)"},
        {fit + "J1-5", false,
         "Document file could not be opened: " + fit + "J1-5 (no program on this computer opens this kind of file)"},
        {fit + "J1-4.pdf.PDF", false, "Document file not found: " + named, Icon::Information},
        {"", true, "Document file not found: " + named, Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        program = c.program;
        if (!c.text.isEmpty())
            dialogs.expect_message("Document", c.text, c.icon);
        open_document_and_tell(c.path, named);
        dialogs.verify();
    }
}

// View of a record that names no file there names the document and the file;
// a bare name whose file lies only in the group folder says that file is not
// opened, being any company's.
TEST_F(DocStore, ViewOfAMissingFileNamesTheDocumentAndTheFile)
{
    db_exec("INSERT INTO doc_master (id, grp_id, grp_code, doc_location, doc_type, track_code) VALUES "
            "(3, ?, 'FIT', ?, 'PDF', 'JC-1'), (4, ?, 'FIT', 'JC-1-4.pdf', 'pdf', 'JC-1'), "
            "(5, ?, 'FIT', '..\\\\..\\\\secret', 'PDF', 'JC-1')",
            {group_id("FIT"), located("JC-1-3.pdf"), group_id("FIT"), group_id("FIT")});
    write_drive_file(store_root + "/FIT/JC-1-4.pdf.PDF", "any company's");
    const QString fit = store_root + "/FIT";
    struct Case {
        int id;
        QString text;
    };
    const std::vector<Case> cases = {
        {3, "Document file not found: Document Id 3 of job card JC-1, file " + file_of("FIT", located("JC-1-3.pdf"))},
        {4, "Document file not found: Document Id 4 of job card JC-1, file " + file_of("FIT", located("JC-1-4.pdf")) +
                "; the file of that name in " + fit + " is shared by every company and is not opened"},
        {5, "Document file not found: Document Id 5 of job card JC-1, file FIT\\..\\..\\secret.PDF"},
    };
    for (const Case& c : cases) {
        dialogs.expect_message("Document", c.text, Icon::Information);
        view_document_record(c.id);
        dialogs.verify();
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DocStore, ShareFolderComesFromTheConnectionSettingsAndNamesFilesById)
{
    write_drive_file("c:\\zalvo\\connection.ini",
                     "[connection]\r\nuser=u\r\n[documents]\r\nshare_folder=s:\\quality\r\n");
    EXPECT_EQ(read_connection_settings().document_share, "s:\\quality");

    g_doc_share_dir = "s:\\quality";
    const QString iso = resolve_path("s:\\quality\\iso");
    struct Case {
        int id;
        QString type, path;
    };
    const std::vector<Case> cases = {
        {12, "Word", iso + "/12.docx"}, {12, "word", iso + "/12.docx"}, {7, "EXCEL", iso + "/7.xlsx"},
        {7, "PDF", ""},                 {0, "WORD", ""},                {7, " WORD", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared_document_path(c.id, c.type), c.path) << c.id << " " << c.type.toStdString();
    g_doc_share_dir.clear();
    EXPECT_EQ(shared_document_path(12, "WORD"), "");
}

// A group folder that is a symbolic link to a folder outside the store is
// refused: paths are compared as the file system resolves them.
TEST_F(DocStore, AGroupFolderLinkedOutsideTheStoreIsRefused)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(QFile::link(outside.path(), store_root + "/OUT"));
    ASSERT_TRUE(QDir().mkpath(store_root + "/IN-REAL"));
    ASSERT_TRUE(QFile::link(store_root + "/IN-REAL", store_root + "/IN"));

    EXPECT_EQ(stored_document_path("OUT", "J1-4.pdf", "PDF"), "");
    QString error;
    EXPECT_EQ(store(source_file("a.pdf", "a"), "J1", 4, "OUT", "PDF", &error), "");
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing written outside the store";

    // A link that stays inside the store is a folder of the store like any other.
    EXPECT_EQ(store(source_file("b.pdf", "b"), "J1", 5, "IN", "PDF", &error), located("J1-5.pdf"));
    EXPECT_EQ(content(store_root + "/IN-REAL/" + test_database_name() + "/J1-5.pdf.PDF"), "b");
}

// The copy is written only as a new file of the store: a link at its place,
// dangling or pointing at a file outside, or a file put there by hand, is
// refused with the reason, also when it is planted after the copy was made
// ready, and nothing is written where it points nor over the file.
TEST_F(DocStore, ALinkOrAFileAtTheCopysPlaceIsRefusedAndNothingLeavesTheStore)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.path() + "/secret.pdf";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("secret") == 6);
    }
    const QString fit = company_dir("FIT") + "/";
    ASSERT_TRUE(QFile::link(outside.path() + "/planted.pdf", fit + "J1-4.pdf.PDF"));  // dangling
    ASSERT_TRUE(QFile::link(secret, fit + "J1-5.pdf.PDF"));
    write_drive_file(fit + "J1-7.pdf.PDF", "by hand");
    write_drive_file(fit + "J1-8_2.pdf.PDF", "by hand");
    const QString link_refused = " is a link, not a file of the document store; nothing was copied";
    struct Case {
        int id;
        QString earlier;  // what the row names now: '' for a new document
        QString place, error;
    };
    const std::vector<Case> cases = {
        {4, "", "J1-4.pdf.PDF", link_refused},
        {5, "", "J1-5.pdf.PDF", link_refused},
        {7, "", "J1-7.pdf.PDF", TAKEN},
        {5, located("J1-5.jpg"), "J1-5.pdf.PDF", link_refused},
        {8, located("J1-8.pdf"), "J1-8_2.pdf.PDF", TAKEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place.toStdString());
        QString error;
        EXPECT_EQ(prepare(source_file("a.pdf", "copy"), "J1", c.id, "FIT", "PDF", &error, c.earlier), nullptr);
        EXPECT_EQ(error, fit + c.place + c.error);
    }

    // A link planted between making the copy ready and putting it in place.
    for (const QString& earlier : {QString(), located("J1-6_2.pdf")}) {
        QString error;
        const auto pending = prepare(source_file("b.pdf", "copy"), "J1", 6, "FIT", "PDF", &error, earlier);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QFile::link(outside.path() + "/late.pdf", fit + "J1-6.pdf.PDF"));
        EXPECT_FALSE(pending->place(&error));
        EXPECT_EQ(error, fit + "J1-6.pdf.PDF" + link_refused);
        ASSERT_TRUE(QFile::remove(fit + "J1-6.pdf.PDF"));
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"secret.pdf"})
        << "nothing written outside the store";
    EXPECT_EQ(content(secret), "secret");
    EXPECT_EQ(content(fit + "J1-7.pdf.PDF"), "by hand");
    EXPECT_EQ(QDir(fit).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"J1-4.pdf.PDF", "J1-5.pdf.PDF", "J1-7.pdf.PDF", "J1-8_2.pdf.PDF"}))
        << "the links and files left as they were and no copy left behind";
}

// The group folder is swapped for a link to a folder outside the store after
// the copy was made ready and before it takes its place: the copy is refused
// and nothing is created outside the store, nor left behind in the folder
// that was moved away.
TEST_F(DocStore, AGroupFolderSwappedForALinkBeforeItsPlaceIsTakenLeadsNowhere)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString fit = store_root + "/FIT";
    const QString company = "/" + test_database_name();
    QString error;
    auto pending = prepare(source_file("a.pdf", "copy"), "J1", 8, "FIT", "PDF", &error);
    ASSERT_NE(pending, nullptr) << error.toStdString();
    ASSERT_TRUE(QDir().rename(fit, store_root + "/FIT-moved"));
    ASSERT_TRUE(QFile::link(outside.path(), fit));

    EXPECT_FALSE(pending->place(&error));
    EXPECT_EQ(error,
              "the folder " + fit + company + " was moved or replaced while the document was saved; nothing was copied");
    pending.reset();
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(outside.path()).entryList(all), QStringList{}) << "nothing created outside the store";
    EXPECT_EQ(QDir(store_root + "/FIT-moved" + company).entryList(all), QStringList{}) << "no copy left behind";

    // With the folder back in its place, the same copy is stored.
    ASSERT_TRUE(QFile::remove(fit));
    ASSERT_TRUE(QDir().rename(store_root + "/FIT-moved", fit));
    EXPECT_EQ(store(source_file("b.pdf", "back"), "J1", 8, "FIT", "PDF", &error), located("J1-8.pdf"))
        << error.toStdString();
    EXPECT_EQ(content(fit + company + "/J1-8.pdf.PDF"), "back");
}

// A copy takes its place, marked pending, before the row that names it is
// committed. Dropped after that (a known failure), it leaves its place and
// the store is as it was. Kept (the COMMIT's answer was lost), it stays with
// its mark, and so does the earlier copy of an edit: the next save of the
// company past the hour keeps, of the two, the one the row names.
TEST_F(DocStore, APlacedCopyDroppedLeavesTheStoreAsItWasAndAKeptOneIsSettledByTheRow)
{
    const QString fit = company_dir("FIT") + "/";
    const auto all = QDir::Files | QDir::Hidden | QDir::System;
    const qint64 now = std::time(nullptr);
    QString error;
    struct Case {
        const char* what;
        int id;
        bool edit;       // the row named an earlier copy
        bool committed;  // the server committed the row naming the copy
    };
    const std::vector<Case> cases = {
        {"a new document, never committed", 10, false, false},
        {"a new document, committed", 11, false, true},
        {"an edit, never committed", 12, true, false},
        {"an edit, committed", 13, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_document_store_clock({});
        const QString earlier = c.edit ? located(QString("J1-%1.pdf").arg(c.id)) : QString();
        db_exec("INSERT INTO doc_master (id, doc_location, doc_type) VALUES (?, ?, 'PDF')", {c.id, earlier});
        if (c.edit)
            ASSERT_EQ(store(source_file("e.pdf", "earlier"), "J1", c.id, "FIT", "PDF", &error), earlier);
        const QStringList before = QDir(fit).entryList(all);
        {
            const auto pending = prepare(source_file("n.pdf", "new"), "J1", c.id, "FIT", "PDF", &error, earlier);
            ASSERT_NE(pending, nullptr) << error.toStdString();
            ASSERT_TRUE(pending->place(&error)) << error.toStdString();
            EXPECT_EQ(content(file_of("FIT", pending->stored_name())), "new") << "in place before the row is committed";
        }
        EXPECT_EQ(QDir(fit).entryList(all), before) << "dropped: nothing of it stays";

        const auto pending = prepare(source_file("k.pdf", "kept"), "J1", c.id, "FIT", "PDF", &error, earlier);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(pending->place(&error)) << error.toStdString();
        pending->keep();
        const QString kept = pending->stored_name();
        if (c.committed)
            db_exec("UPDATE doc_master SET doc_location = ? WHERE id = ?", {kept, c.id});
        EXPECT_EQ(content(file_of("FIT", kept)), "kept");
        if (c.edit)
            EXPECT_EQ(content(file_of("FIT", earlier)), "earlier") << "the earlier copy stays while the row is unknown";
        EXPECT_EQ(QDir(fit).entryList(all).filter(QRegularExpression("^\\.pending-")).size(), 1);

        EXPECT_EQ(clear_unsettled_document_files(), 0) << "within the hour: perhaps a save under way";
        set_document_store_clock([now] { return now + 2 * 3600; });
        EXPECT_EQ(clear_unsettled_document_files(), c.edit || !c.committed ? 1 : 0);
        const QString named = first_text("SELECT doc_location FROM doc_master WHERE id = ?", {c.id});
        QStringList left = QDir(fit).entryList(all).filter(QString("J1-%1").arg(c.id));
        if (named.isEmpty())
            EXPECT_EQ(left, QStringList{}) << "a new document's copy without its row goes";
        else
            EXPECT_EQ(left, QStringList{QFileInfo(file_of("FIT", named)).fileName()}) << "what the row names stays";
        if (!named.isEmpty())
            EXPECT_EQ(content(file_of("FIT", named)), c.committed ? "kept" : "earlier");
        EXPECT_EQ(QDir(fit).entryList(all).filter(QRegularExpression("^\\.")), QStringList{}) << "the mark is gone";
    }
}

// A folder whose file system has no hard links (a shared folder: linkat gives
// EPERM or EOPNOTSUPP there): a copy is placed by an exclusive create and a
// rename, and a file or link at the place or a folder swapped for one is
// still refused.
TEST_F(DocStore, WithoutHardLinksACopyIsPlacedAndLinksAndSwapsAreStillRefused)
{
    struct Restore {
        ~Restore() { set_document_link_call({}); }
    } restore;
    for (const int refusal : {EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(refusal == EPERM ? "EPERM" : "EOPNOTSUPP");
        int tried = 0;
        set_document_link_call([&](int, const char*, int, const char*) {
            ++tried;
            errno = refusal;
            return -1;
        });
        QDir(store_root + "/FIT").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(store_root + "/FIT"));
        const QString fit = company_dir("FIT") + "/";
        const auto all = QDir::Files | QDir::Hidden | QDir::System;
        QString error;

        // A new document, then an edit: the earlier copy goes once committed.
        EXPECT_EQ(store(source_file("a.pdf", "first"), "J1", 4, "FIT", "PDF", &error), located("J1-4.pdf"))
            << error.toStdString();
        EXPECT_GT(tried, 0) << "the link was tried first";
        EXPECT_EQ(store(source_file("b.pdf", "second"), "J1", 4, "FIT", "PDF", &error, located("J1-4.pdf")),
                  located("J1-4_2.pdf"));
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{"J1-4_2.pdf.PDF"});
        EXPECT_EQ(content(fit + "J1-4_2.pdf.PDF"), "second");
        {
            const auto pending =
                prepare(source_file("c.pdf", "third"), "J1", 4, "FIT", "PDF", &error, located("J1-4_2.pdf"));
            ASSERT_NE(pending, nullptr);
            ASSERT_TRUE(pending->place(&error)) << error.toStdString();
            EXPECT_EQ(content(fit + "J1-4.pdf.PDF"), "third");
        }  // a known failure
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{"J1-4_2.pdf.PDF"}) << "the store as it was";

        // A name that exists is not taken.
        EXPECT_EQ(prepare(source_file("d.pdf", "new"), "J1", 4, "FIT", "PDF", &error, located("J1-4.pdf")), nullptr);
        EXPECT_EQ(error, fit + "J1-4_2.pdf.PDF" + TAKEN);

        // A link planted at the place after the copy was made ready.
        QTemporaryDir outside;
        ASSERT_TRUE(outside.isValid());
        auto pending = prepare(source_file("e.pdf", "copy"), "J1", 6, "FIT", "PDF", &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QFile::link(outside.path() + "/late.pdf", fit + "J1-6.pdf.PDF"));
        EXPECT_FALSE(pending->place(&error));
        EXPECT_EQ(error, fit + "J1-6.pdf.PDF is a link, not a file of the document store; nothing was copied");
        pending.reset();
        ASSERT_TRUE(QFile::remove(fit + "J1-6.pdf.PDF"));

        // The group folder swapped for a link after the copy was made ready.
        pending = prepare(source_file("f.pdf", "copy"), "J1", 8, "FIT", "PDF", &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QDir().rename(store_root + "/FIT", store_root + "/FIT-moved"));
        ASSERT_TRUE(QFile::link(outside.path(), store_root + "/FIT"));
        EXPECT_FALSE(pending->place(&error));
        EXPECT_EQ(error, "the folder " + fit.chopped(1) +
                             " was moved or replaced while the document was saved; nothing was copied");
        pending.reset();
        ASSERT_TRUE(QFile::remove(store_root + "/FIT"));
        ASSERT_TRUE(QDir().rename(store_root + "/FIT-moved", store_root + "/FIT"));
        EXPECT_EQ(QDir(outside.path()).entryList(all | QDir::NoDotAndDotDot), QStringList{})
            << "nothing written outside the store";
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{"J1-4_2.pdf.PDF"}) << "no copy left behind";
        set_document_link_call({});
    }
}
