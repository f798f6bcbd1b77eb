// One document on screen after every action. Each screen that saves
// numbered documents, opened by its menu command (or its opener) on a company
// in use: a document is filled in whole (every box, every list) and saved
// with its line. Then:
// - the next document the screen shows is the blank one the screen opens
//   with: every box, list, label, grid (its totals among its cells) as on the
//   screen opened afresh; the kit's table of carry-overs names the only
//   values kept from the document saved;
// - the screen that showed that document opens another stored document
//   (No 1 of the company in use, where the screen has one), the document
//   saved again and a number of no document: each shows what the screen
//   opened afresh shows on that number, nothing of what it showed before.
// Every other screen is checked to save no numbered document.

#include "core/app/screen_host.h"
#include "core/kit/carry_overs.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

using namespace sweep_test;

namespace {

// The number a user types that no document has.
const QString NO_DOCUMENT = "777";

class OneDocumentSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        insert_documents_in_use(JOB);
    }

    // What the screen opened afresh shows on the number (empty: as it opens).
    QStringList shown_afresh(const QString& number = {})
    {
        Screen* s = open_afresh(GetParam());
        if (!s) {
            ADD_FAILURE() << GetParam().name << " did not open again";
            return {};
        }
        if (!number.isEmpty())
            open_number(s, number);
        return screen_state(s);
    }

    // The boxes and lists of the screen that the kit's table of carry-overs names.
    static QSet<QString> carried(Screen* s)
    {
        QSet<QString> out;
        for (QWidget* w : s->findChildren<QWidget*>())
            if (carry_over_of(w))
                out << w->objectName();
        return out;
    }

    // A value as the user reads it: a figure of nothing ("0", ".00") and a
    // list with no entry ("" #0, #-1) are blank, as in a box never filled.
    static QString as_read(const QString& value)
    {
        static const QRegularExpression zero("^-?0*\\.?0*$");
        static const QRegularExpression no_entry("^ *#(0|-1)$");
        return zero.match(value.trimmed()).hasMatch() || no_entry.match(value).hasMatch() ? QString() : value;
    }

    // "name: shows X; afresh Y" for every entry that differs, those of the
    // boxes `kept` left out.
    static QStringList differences(const QStringList& shown, const QStringList& afresh, const QSet<QString>& kept = {})
    {
        QStringList out;
        QMap<QString, QString> expected;
        for (const QString& e : afresh)
            expected[e.section(" = ", 0, 0)] = as_read(e.section(" = ", 1));
        QSet<QString> named;
        for (const QString& e : shown) {
            const QString name = e.section(" = ", 0, 0);
            named << name;
            const QString value = as_read(e.section(" = ", 1));
            if (expected.value(name) == value || kept.contains(name.section(' ', 0, 0)))
                continue;
            out << name + ": shows \"" + value + "\"; afresh " +
                       (expected.contains(name) ? "\"" + expected.value(name) + "\"" : QString("no such control"));
        }
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!named.contains(it.key()) && !it.value().isEmpty())
                out << it.key() + ": not shown; afresh \"" + it.value() + "\"";
        return out;
    }
};

TEST_P(OneDocumentSweep, AfterASaveTheNextDocumentIsTheBlankOne)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const std::optional<SavedDocument> saved = save_and_start_next(s, name, dialogs);
    if (!saved)
        return;
    const QStringList after_save = screen_state(s);
    const QSet<QString> kept = carried(s);
    const QStringList left = differences(after_save, shown_afresh(), kept);
    EXPECT_TRUE(left.isEmpty()) << name << ": after the Save of document " << saved->number
                                << " (" << saved->entered.size() << " boxes and lists filled), the next document "
                                << "differs from the screen opened afresh:\n  " << left.join("\n  ").toStdString();
    RecordProperty("entries_compared", int(after_save.size()));
}

TEST_P(OneDocumentSweep, AnotherDocumentOpenedShowsItselfAlone)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const std::optional<SavedDocument> saved = save_and_start_next(s, name, dialogs);
    if (!saved)
        return;
    const QString header = document_screen(name)->header;
    // The documents to open on the screen that showed the one saved, in turn.
    QStringList numbers;
    if (saved->number != 1 && count_rows(header, "tran_no = 1") == 1)
        numbers << "1";
    numbers << QString::number(saved->number) << NO_DOCUMENT;
    QList<QStringList> shown;
    for (const QString& n : numbers) {
        open_number(s, n);
        shown << screen_state(s);
    }
    // Each compared with the screen opened afresh on its number.
    int compared = 0;
    for (int k = 0; k < numbers.size(); ++k) {
        const QStringList afresh = shown_afresh(numbers[k]);
        const QStringList left = differences(shown[k], afresh);
        EXPECT_TRUE(left.isEmpty()) << name << ": document " << numbers[k].toStdString() << " opened after "
                                    << (k == 0 ? "the Save of document " + std::to_string(saved->number)
                                               : "document " + numbers[k - 1].toStdString())
                                    << " differs from the screen opened afresh on it:\n  "
                                    << left.join("\n  ").toStdString();
        compared += int(shown[k].size());
    }
    RecordProperty("entries_compared", compared);
}

INSTANTIATE_TEST_SUITE_P(Screens, OneDocumentSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

} // namespace
