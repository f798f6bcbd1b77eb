// The document store: its root, the stored names and paths, the copy that
// replaces an earlier one, the refusal of paths that would leave the store,
// and the document share folder setting.

#include "core/app/startup.h"
#include "quality_fixture.h"

#include <QRegularExpression>

#include <cerrno>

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
    const std::vector<Case> cases = {
        {"FIT", "J123-17.pdf", "PDF", "FIT/J123-17.pdf.PDF"},
        {"FIT", "J123-17", "jpg", "FIT/J123-17.JPG"},
        {" PP ", "J-1", "Pdf", "PP/J-1.PDF"},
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

TEST_F(DocStore, StoringCopiesAndReplacesTheEarlierCopy)
{
    QString error;
    const QString first = source_file("fit sample.pdf", "first");
    EXPECT_EQ(store_document_file(first, "J123", 17, "FIT", "PDF", &error), located("J123-17.pdf"));
    EXPECT_EQ(error, "");
    EXPECT_EQ(content(company_dir("FIT") + "/J123-17.pdf.PDF"), "first");
    EXPECT_EQ(QDir(store_root + "/FIT").entryList(QDir::Files).size(), 0) << "never in the group folder itself";

    const QString second = source_file("other fit.pdf", "second");
    EXPECT_EQ(store_document_file(second, "J123", 17, "FIT", "PDF", &error), located("J123-17.pdf"));
    EXPECT_EQ(content(company_dir("FIT") + "/J123-17.pdf.PDF"), "second");
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DocStore, StoringThatCannotCopySaysWhyAndGivesNoName)
{
    const QString source = source_file("fit.pdf", "x");
    struct Case {
        QString chosen, code, type;
        int id;
        QString error_part;
    };
    const std::vector<Case> cases = {
        {source, "PP", "PDF", 4, "does not exist"},  // the group folder is missing
        {chosen_dir.path() + "/missing.pdf", "FIT", "PDF", 4, "missing.pdf"},
        {source, "FIT", "TXT", 4, "no place in the document store"},
        {source, "FIT", "PDF", 0, "no place in the document store"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(store_document_file(c.chosen, "J1", c.id, c.code, c.type, &error), "") << c.error_part.toStdString();
        EXPECT_TRUE(error.contains(c.error_part)) << error.toStdString();
    }
    EXPECT_TRUE(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A stored name opens its company's file, and a bare name stored before
// companies had folders opens the file in the group folder itself.
TEST_F(DocStore, OpeningGoesThroughTheHandlerOnlyForAFileInsideTheStore)
{
    write_drive_file("d:\\erp\\FIT\\J1-3.pdf.PDF", "doc");
    write_drive_file("d:\\erp\\FIT\\mon\\J1-3.pdf.PDF", "mon's doc");
    write_drive_file("d:\\secret.PDF", "not a document");
    EXPECT_EQ(open_stored_document("FIT", "J1-3.pdf", "pdf"), OpenResult::Opened);
    EXPECT_EQ(open_stored_document("FIT", "mon\\J1-3.pdf", "pdf"), OpenResult::Opened);
    EXPECT_EQ(open_stored_document("FIT", "J1-4.pdf", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(open_stored_document("FIT", "kel\\J1-3.pdf", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(open_stored_document("FIT", "..\\..\\secret", "PDF"), OpenResult::NotFound);
    EXPECT_EQ(opened, (QStringList{store_root + "/FIT/J1-3.pdf.PDF", store_root + "/FIT/mon/J1-3.pdf.PDF"}));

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
    const std::vector<Case> cases = {
        {fit + "J1-3.pdf.PDF", true, ""},
        {fit + "J1-3.pdf.PDF", false,
         "Document file could not be opened: " + fit + "J1-3.pdf.PDF (no program on this computer opens .PDF files)"},
        {fit + "J1-5", false,
         "Document file could not be opened: " + fit + "J1-5 (no program on this computer opens this kind of file)"},
        {fit + "J1-4.pdf.PDF", false, "Document file not found", Icon::Information},
        {"", true, "Document file not found", Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        program = c.program;
        if (!c.text.isEmpty())
            dialogs.expect_message("Document", c.text, c.icon);
        open_document_and_tell(c.path);
        dialogs.verify();
    }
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
    EXPECT_EQ(store_document_file(source_file("a.pdf", "a"), "J1", 4, "OUT", "PDF", &error), "");
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files).isEmpty()) << "nothing written outside the store";

    // A link that stays inside the store is a folder of the store like any other.
    EXPECT_EQ(store_document_file(source_file("b.pdf", "b"), "J1", 5, "IN", "PDF", &error), located("J1-5.pdf"));
    EXPECT_EQ(content(store_root + "/IN-REAL/" + test_database_name() + "/J1-5.pdf.PDF"), "b");
}

// A prepared copy takes its place only at commit; dropped, it leaves the
// earlier copy as it was and no other file behind.
TEST_F(DocStore, APreparedCopyReplacesNothingUntilCommitted)
{
    QString error;
    ASSERT_EQ(store_document_file(source_file("a.pdf", "first"), "J1", 4, "FIT", "PDF", &error), located("J1-4.pdf"));
    const QString place = company_dir("FIT") + "/J1-4.pdf.PDF";
    {
        const auto pending = prepare_document_file(source_file("b.pdf", "second"), "J1", 4, "FIT", "PDF", EarlierCopy::Replace,
                                                     &error);
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(content(place), "first");
    }
    EXPECT_EQ(content(place), "first");
    EXPECT_EQ(QDir(company_dir("FIT")).entryList(QDir::Files | QDir::Hidden), QStringList{"J1-4.pdf.PDF"});

    const auto pending = prepare_document_file(source_file("c.pdf", "third"), "J1", 4, "FIT", "PDF", EarlierCopy::Replace, &error);
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->commit(&error)) << error.toStdString();
    EXPECT_EQ(content(place), "third");
}

// The copy is written only as a new file of the store: a link at its place,
// dangling or pointing at a file outside, is refused with the reason, also
// when it is planted after the copy was made ready, and nothing is written
// where it points. A new document takes no name that exists.
TEST_F(DocStore, ALinkOrAnExistingNameAtTheCopysPlaceIsRefusedAndNothingLeavesTheStore)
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
    const QString link_refused = " is a link, not a file of the document store; nothing was copied";

    for (const int id : {4, 5}) {
        const QString place = fit + "J1-" + QString::number(id) + ".pdf.PDF";
        for (const EarlierCopy earlier : {EarlierCopy::Refuse, EarlierCopy::Replace}) {
            QString error;
            EXPECT_EQ(prepare_document_file(source_file("a.pdf", "copy"), "J1", id, "FIT", "PDF", earlier, &error),
                      nullptr);
            EXPECT_EQ(error, place + link_refused);
        }
        QString error;
        EXPECT_EQ(store_document_file(source_file("a.pdf", "copy"), "J1", id, "FIT", "PDF", &error), "");
        EXPECT_EQ(error, place + link_refused);
    }

    // A link planted between making the copy ready and putting it in place.
    for (const EarlierCopy earlier : {EarlierCopy::Refuse, EarlierCopy::Replace}) {
        QString error;
        const auto pending = prepare_document_file(source_file("b.pdf", "copy"), "J1", 6, "FIT", "PDF", earlier, &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QFile::link(outside.path() + "/late.pdf", fit + "J1-6.pdf.PDF"));
        EXPECT_FALSE(pending->commit(&error));
        EXPECT_EQ(error, fit + "J1-6.pdf.PDF" + link_refused);
        ASSERT_TRUE(QFile::remove(fit + "J1-6.pdf.PDF"));
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"secret.pdf"})
        << "nothing written outside the store";
    EXPECT_EQ(content(secret), "secret");

    // A new document's name that exists already is not taken; the document's
    // own earlier copy is replaced.
    QString error;
    ASSERT_EQ(store_document_file(source_file("c.pdf", "first"), "J1", 7, "FIT", "PDF", &error), located("J1-7.pdf"));
    EXPECT_EQ(prepare_document_file(source_file("d.pdf", "new"), "J1", 7, "FIT", "PDF", EarlierCopy::Refuse, &error),
              nullptr);
    EXPECT_EQ(error, fit + "J1-7.pdf.PDF" + TAKEN);
    EXPECT_EQ(content(fit + "J1-7.pdf.PDF"), "first");
    EXPECT_EQ(store_document_file(source_file("e.pdf", "second"), "J1", 7, "FIT", "PDF", &error), located("J1-7.pdf"));
    EXPECT_EQ(content(fit + "J1-7.pdf.PDF"), "second");
    EXPECT_EQ(QDir(fit).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"J1-4.pdf.PDF", "J1-5.pdf.PDF", "J1-7.pdf.PDF"}))
        << "the links left as they were and no copy left behind";
}

// The group folder is swapped for a link to a folder outside the store after
// the copy was made ready and before it takes its place: the copy is refused
// and nothing is created outside the store, nor left behind in the folder
// that was moved away.
TEST_F(DocStore, AGroupFolderSwappedForALinkBeforeCommitLeadsNowhere)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString fit = store_root + "/FIT";
    const QString company = "/" + test_database_name();
    for (const EarlierCopy earlier : {EarlierCopy::Refuse, EarlierCopy::Replace}) {
        SCOPED_TRACE(earlier == EarlierCopy::Refuse ? "new" : "replacing");
        QString error;
        auto pending = prepare_document_file(source_file("a.pdf", "copy"), "J1", 8, "FIT", "PDF", earlier, &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QDir().rename(fit, store_root + "/FIT-moved"));
        ASSERT_TRUE(QFile::link(outside.path(), fit));

        EXPECT_FALSE(pending->commit(&error));
        EXPECT_EQ(error, "the folder " + fit + company +
                             " was moved or replaced while the document was saved; nothing was copied");
        pending.reset();
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{})
            << "nothing created outside the store";
        EXPECT_EQ(QDir(store_root + "/FIT-moved" + company)
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{})
            << "no copy left behind";

        ASSERT_TRUE(QFile::remove(fit));
        ASSERT_TRUE(QDir().rename(store_root + "/FIT-moved", fit));
    }
    // With the folder back in its place, the same copy is stored.
    QString error;
    EXPECT_EQ(store_document_file(source_file("b.pdf", "back"), "J1", 8, "FIT", "PDF", &error), located("J1-8.pdf"))
        << error.toStdString();
    EXPECT_EQ(content(fit + company + "/J1-8.pdf.PDF"), "back");
}

// A copy takes its place before the row that names it is committed: dropped
// after that (a known failure) it leaves its place and puts the earlier copy
// back; kept (the COMMIT's answer was lost) it stays in its place, which the
// row names whether or not the server committed it, and a new name stays
// marked pending until a later save settles it.
TEST_F(DocStore, APlacedCopyDroppedLeavesTheStoreAsItWasAndAKeptOneStays)
{
    const QString fit = company_dir("FIT") + "/";
    const auto all = QDir::Files | QDir::Hidden | QDir::System;
    QString error;
    for (const EarlierCopy earlier : {EarlierCopy::Refuse, EarlierCopy::Replace}) {
        SCOPED_TRACE(earlier == EarlierCopy::Refuse ? "new" : "replacing");
        const int id = earlier == EarlierCopy::Refuse ? 10 : 11;
        const QString place = fit + "J1-" + QString::number(id) + ".pdf.PDF";
        if (earlier == EarlierCopy::Replace)
            ASSERT_EQ(store_document_file(source_file("e.pdf", "earlier"), "J1", id, "FIT", "PDF", &error),
                      located("J1-11.pdf"));
        const QStringList before = QDir(fit).entryList(all);
        {
            const auto pending =
                prepare_document_file(source_file("n.pdf", "new"), "J1", id, "FIT", "PDF", earlier, &error);
            ASSERT_NE(pending, nullptr) << error.toStdString();
            ASSERT_TRUE(pending->place(&error)) << error.toStdString();
            EXPECT_EQ(content(place), "new") << "in place before the row is committed";
        }
        EXPECT_EQ(QDir(fit).entryList(all), before) << "dropped: nothing of it stays";
        EXPECT_EQ(content(place), earlier == EarlierCopy::Refuse ? QByteArray() : QByteArray("earlier"));
        {
            const auto pending =
                prepare_document_file(source_file("k.pdf", "kept"), "J1", id, "FIT", "PDF", earlier, &error);
            ASSERT_NE(pending, nullptr) << error.toStdString();
            ASSERT_TRUE(pending->place(&error)) << error.toStdString();
            pending->keep();
        }
        EXPECT_EQ(content(place), "kept");
        const QStringList hidden = QDir(fit).entryList(all).filter(QRegularExpression("^\\."));
        if (earlier == EarlierCopy::Refuse) {
            ASSERT_EQ(hidden.size(), 1);
            EXPECT_TRUE(hidden[0].startsWith(".pending-")) << "the new name stays marked pending";
            ASSERT_TRUE(QFile::remove(fit + hidden[0]));
        } else {
            EXPECT_EQ(hidden, QStringList{}) << "nothing half way";
        }
    }
}

// A folder whose file system has no hard links (a shared folder: linkat gives
// EPERM or EOPNOTSUPP there): a new document is placed by an exclusive
// create and a rename, an earlier copy is replaced and put back as before,
// and a link at the place or a folder swapped for one is still refused.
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

        // A new document, and an earlier copy replaced.
        auto pending = prepare_document_file(source_file("a.pdf", "first"), "J1", 4, "FIT", "PDF", EarlierCopy::Refuse,
                                             &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        EXPECT_TRUE(pending->commit(&error)) << error.toStdString();
        pending.reset();
        EXPECT_GT(tried, 0) << "the link was tried first";
        EXPECT_EQ(content(fit + "J1-4.pdf.PDF"), "first");
        EXPECT_EQ(store_document_file(source_file("b.pdf", "second"), "J1", 4, "FIT", "PDF", &error),
                  located("J1-4.pdf"));
        EXPECT_EQ(content(fit + "J1-4.pdf.PDF"), "second");
        {
            pending = prepare_document_file(source_file("c.pdf", "third"), "J1", 4, "FIT", "PDF", EarlierCopy::Replace,
                                            &error);
            ASSERT_NE(pending, nullptr);
            ASSERT_TRUE(pending->place(&error)) << error.toStdString();
            EXPECT_EQ(content(fit + "J1-4.pdf.PDF"), "third");
            pending.reset();  // a known failure
        }
        EXPECT_EQ(content(fit + "J1-4.pdf.PDF"), "second") << "the earlier copy is back";
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{"J1-4.pdf.PDF"});

        // A name that exists is not taken by a new document.
        EXPECT_EQ(prepare_document_file(source_file("d.pdf", "new"), "J1", 4, "FIT", "PDF", EarlierCopy::Refuse, &error),
                  nullptr);
        EXPECT_EQ(error, fit + "J1-4.pdf.PDF" + TAKEN);

        // A link planted at the place after the copy was made ready.
        QTemporaryDir outside;
        ASSERT_TRUE(outside.isValid());
        for (const EarlierCopy earlier : {EarlierCopy::Refuse, EarlierCopy::Replace}) {
            pending = prepare_document_file(source_file("e.pdf", "copy"), "J1", 6, "FIT", "PDF", earlier, &error);
            ASSERT_NE(pending, nullptr) << error.toStdString();
            ASSERT_TRUE(QFile::link(outside.path() + "/late.pdf", fit + "J1-6.pdf.PDF"));
            EXPECT_FALSE(pending->commit(&error));
            EXPECT_EQ(error, fit + "J1-6.pdf.PDF is a link, not a file of the document store; nothing was copied");
            pending.reset();
            ASSERT_TRUE(QFile::remove(fit + "J1-6.pdf.PDF"));
        }

        // The group folder swapped for a link after the copy was made ready.
        pending = prepare_document_file(source_file("f.pdf", "copy"), "J1", 8, "FIT", "PDF", EarlierCopy::Refuse, &error);
        ASSERT_NE(pending, nullptr) << error.toStdString();
        ASSERT_TRUE(QDir().rename(store_root + "/FIT", store_root + "/FIT-moved"));
        ASSERT_TRUE(QFile::link(outside.path(), store_root + "/FIT"));
        EXPECT_FALSE(pending->commit(&error));
        EXPECT_EQ(error, "the folder " + fit.chopped(1) +
                             " was moved or replaced while the document was saved; nothing was copied");
        pending.reset();
        ASSERT_TRUE(QFile::remove(store_root + "/FIT"));
        ASSERT_TRUE(QDir().rename(store_root + "/FIT-moved", store_root + "/FIT"));
        EXPECT_EQ(QDir(outside.path()).entryList(all | QDir::NoDotAndDotDot), QStringList{})
            << "nothing written outside the store";
        EXPECT_EQ(QDir(fit).entryList(all), QStringList{"J1-4.pdf.PDF"}) << "no copy left behind";
        set_document_link_call({});
    }
}
