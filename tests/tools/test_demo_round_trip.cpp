// The demo company's documents are what their screens store: every stored
// document of every document screen, opened by its number and saved with
// nothing changed, leaves every row of every table as it was, and the screen
// says nothing while it opens and saves it. A screen with demo records that
// is not saved by number is named in one table with its reason.

#include "core/app/screen.h"
#include "core/app/screen_host.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "tools/year_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <map>

namespace {

// A document screen: the menu command that opens it and the header table of
// its documents, each opened by typing its tran_no into the number box "tno"
// and leaving the box, then saved with "&Save" (Command1).
struct DocumentScreen {
    QString menu;
    QString header;
};

const std::vector<DocumentScreen> DOCUMENT_SCREENS = {
    {"mnufabopen", "grey_open_master"}, {"mnutrimopen", "trim_open_master"}, {"mnuponew", "po_master"},
    {"mnugrey", "grey_po_master"},      {"mnuacc", "trim_po_master"},        {"mnudyeissus", "dye_po_master"},
    {"mnuprinting", "print_po_master"}, {"fissmisc", "grey_iss_master"},     {"mnuacciss", "trim_iss_master"},
    {"mnugreyr", "grey_rec_master"},    {"mnuuaccrec", "trim_rec_master"},   {"mnudyerec", "dye_rec_master"},
    {"mnuprinrec", "print_rec_master"}, {"mnucutiss", "cut_iss_master"},     {"mnuembspecial", "emb_iss_master"},
    {"mnupack2", "pack_master"},        {"mnuinv", "inv_master"},
};

// Screens holding demo records that the round trip does not save by
// number, each with its reason.
const std::map<QString, QString> NOT_SAVED = {
    {"grnentry", "the goods received note has no Save of the document: Update stores the accepted quantity of "
                 "the one line opened"},
    {"skubom", "the bill of material is a master of the job card, saved by its job card and style, not by a "
               "document number"},
    {"mnudespinsp", "despatch instructions are rows of the buyer order, each added or deleted on its own"},
    {"mnucutting", "the stage screens add and delete single issue and receipt rows; there is no document to save"},
    {"mnustich", "a stage screen: rows added and deleted one by one"},
    {"mnu_qual", "a stage screen: rows added and deleted one by one"},
    {"mnupress", "a stage screen: rows added and deleted one by one"},
    {"mnufinalpack", "a stage screen: rows added and deleted one by one"},
    {"mnujobiss", "a stage screen: rows added and deleted one by one"},
};

// Every dialog, answered as a user who only wants the document saved as it is:
// OK to a message, No to a question.
class Recorded : public DialogBackend {
public:
    Answer message(const DialogRequest& r) override
    {
        seen << r.title + ": " + r.text;
        return r.buttons == Buttons::Ok || r.buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    std::optional<QString> text(const DialogRequest& r) override
    {
        seen << r.title + ": " + r.text;
        return std::nullopt;
    }
    QString open_file(const DialogRequest&) override { return {}; }
    QString save_file(const DialogRequest&) override { return {}; }
    QStringList seen;
};

// Every table of the company (not the per-connection staging copies) with
// the checksum of its rows.
std::map<QString, QString> table_checksums()
{
    QStringList tables;
    for (const Row& r : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
        tables << "`" + r.text(0) + "`";
    std::map<QString, QString> sums;
    for (const Row& r : db_select("CHECKSUM TABLE " + tables.join(", ")))
        sums[r.text(0).section('.', -1)] = r.text(1);
    return sums;
}

// The rows of a table, each as one text of every column as the server
// writes it (doubles with all their digits), for the message of a change.
QStringList table_rows(const QString& table)
{
    QStringList columns;
    for (const Row& c : db_select("SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                  "AND table_name = ? ORDER BY ordinal_position",
                                  {table}))
        columns << "CONCAT('" + c.text(0) + "=', COALESCE(`" + c.text(0) + "`, 'NULL'))";
    QStringList rows;
    for (const Row& r : db_select("SELECT CONCAT_WS(' ', " + columns.join(", ") + ") FROM `" + table + "`"))
        rows << r.text(0);
    return rows;
}

// What changed in a table: the rows gone and the rows come.
QString changed_rows(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (const QString& row : before)
        if (!after.contains(row))
            out << "  - " + row;
    for (const QString& row : after)
        if (!before.contains(row))
            out << "  + " + row;
    return out.join("\n");
}

struct DemoRoundTrip : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        generate_year(YEAR_DEMO_SCALE, {}, QDate::currentDate());
        main_window();
        set_dialog_backend(&answers);
    }
    void TearDown() override
    {
        set_dialog_backend(&dialogs);
        ErpTest::TearDown();
    }
    Recorded answers;
};

TEST_F(DemoRoundTrip, EveryDemoDocumentSavedUnchangedChangesNoRow)
{
    // Every table's rows once; after each save only the tables whose
    // checksum moved are read again (and compared with what they held).
    std::map<QString, QString> sums = table_checksums();
    std::map<QString, QStringList> rows;
    for (const auto& [table, sum] : sums)
        rows[table] = table_rows(table);
    ASSERT_GT(rows.size(), 50u);

    QStringList faults;
    int saved = 0;
    for (const DocumentScreen& d : DOCUMENT_SCREENS) {
        const Rows numbers =
            db_select("SELECT tran_no, MIN(tran_date) FROM `" + d.header + "` GROUP BY tran_no ORDER BY tran_no");
        if (numbers.empty())
            faults << d.menu + ": the demo holds no " + d.header;
        for (const Row& n : numbers) {
            const QString number = n.text(0);
            const QString where = d.menu + " document " + number;
            run_menu(d.menu);
            QApplication::processEvents();
            QPointer<Screen> s = qobject_cast<Screen*>(QApplication::activeWindow());
            auto* box = s ? s->findChild<QLineEdit*>("tno") : nullptr;
            auto* save = s ? s->findChild<QAbstractButton*>("Command1") : nullptr;
            if (!box || !save) {
                faults << where + ": no number box or Save";
                continue;
            }
            answers.seen.clear();
            focus_on(box);
            retype(box, number);
            focus_on(save);  // leaving the number box opens the document
            QApplication::processEvents();
            if (!answers.seen.isEmpty())
                faults << where + " said on opening: " + answers.seen.join(" | ");
            // The document is shown: its date stands in the date box.
            auto* date = s->findChild<QLineEdit*>("tdate");
            if (!date || date->text() != n.text(1))
                faults << where + " does not show the document's date " + n.text(1);
            answers.seen.clear();
            click(save);
            QApplication::processEvents();
            if (!answers.seen.isEmpty())
                faults << where + " said at Save: " + answers.seen.join(" | ");
            // The server's checksum of a table with computed (key) columns
            // can move with no row changed: only changed rows count.
            for (const auto& [table, sum] : table_checksums()) {
                if (sums[table] == sum)
                    continue;
                const QStringList now = table_rows(table);
                const QString changed = changed_rows(rows[table], now);
                if (!changed.isEmpty())
                    faults << where + " changed " + table + ":\n" + changed;
                sums[table] = sum;
                rows[table] = now;
            }
            ++saved;
            if (s)
                s->exit_screen();
            QApplication::processEvents();
        }
    }
    EXPECT_GT(saved, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Every screen named as not saved is a screen of the menu that opens, and
// none of them is one the round trip saves.
TEST_F(DemoRoundTrip, EveryScreenNotSavedOpensFromTheMenuAndIsNotSaved)
{
    for (const auto& [menu, reason] : NOT_SAVED) {
        SCOPED_TRACE(menu.toStdString() + ": " + reason.toStdString());
        for (const DocumentScreen& d : DOCUMENT_SCREENS)
            EXPECT_NE(d.menu, menu);
        run_menu(menu);
        QApplication::processEvents();
        auto* s = qobject_cast<Screen*>(QApplication::activeWindow());
        ASSERT_NE(s, nullptr);
        s->exit_screen();
        QApplication::processEvents();
    }
}

} // namespace
