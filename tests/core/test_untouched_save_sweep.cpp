// Save stores only what the user made. Every screen a user opens, opened by
// its menu command (or its opener): Save pressed twice on it as it opens,
// nothing typed, leaves every table with the rows it had; and a document
// typed whole and saved with a double press of Save is stored once.

#include "core/app/screen_host.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/screen_table.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QSet>

using namespace sweep_test;

namespace {

const QString JOB = "JC-2231/A";
const QString SUPPLIER = "Sri Balaji Knitting Mills";
const QString FABRIC = "Cotton Single Jersey 180 GSM";

// The Save buttons of the screen: shown, enabled, captioned "Save" (any
// letter case, access key and blanks aside).
QList<QAbstractButton*> save_buttons(QWidget* screen)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() &&
            b->text().remove('&').trimmed().compare("Save", Qt::CaseInsensitive) == 0)
            out << b;
    return out;
}

// The rows of every table of the company, by table.
QMap<QString, qlonglong> rows_of_every_table()
{
    QMap<QString, qlonglong> out;
    for (const Row& t : db_select("SELECT table_name AS name FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'"))
        out[t.text("name")] = db_value("SELECT COUNT(*) FROM `" + t.text("name") + "`").toLongLong();
    return out;
}

// The tables whose count differs, "table: before -> after".
QStringList changed_tables(const QMap<QString, qlonglong>& before, const QMap<QString, qlonglong>& after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key(), -1) != it.value())
            out << QString("%1: %2 -> %3").arg(it.key()).arg(before.value(it.key(), -1)).arg(it.value());
    return out;
}

// Screens the sweep opens but does not press Save on, with the reason.
struct PassedOver {
    std::string screen;
    const char* reason;
};
const std::vector<PassedOver> PASSED_OVER = {};

const PassedOver* passed_over(const std::string& name)
{
    for (const PassedOver& p : PASSED_OVER)
        if (p.screen == name)
            return &p;
    return nullptr;
}

class UntouchedSaveSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        insert_documents_in_use(JOB);
    }
};

// Presses each Save button twice, as a double click does; false when the
// screen closed on the way.
bool press_twice(QWidget* screen, const QList<QAbstractButton*>& saves)
{
    QPointer<QWidget> live = screen;
    for (QAbstractButton* save : saves)
        for (int press = 0; press < 2; ++press) {
            if (!live || !save->isVisible() || !save->isEnabled())
                break;
            save->click();
            QCoreApplication::processEvents();
            if (live)
                close_popups(screen);
        }
    return bool(live);
}

TEST_P(UntouchedSaveSweep, SaveOnAnUntouchedScreenStoresNothing)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    if (const PassedOver* p = passed_over(name)) {
        RecordProperty("passed_over", p->reason);
        return;
    }
    const QList<QAbstractButton*> saves = save_buttons(s);
    // Every screen that stores what is typed shows a Save button as it opens
    // on the company in use, but those the table of exceptions names.
    ASSERT_EQ(!saves.isEmpty(), screen_table::shows_save_button(QString::fromStdString(name)))
        << name << (saves.isEmpty() ? " shows no Save button, yet stores what is typed and the table of "
                                      "exceptions does not name it"
                                    : " shows a Save button, yet the table of exceptions names it");
    if (saves.isEmpty())
        return;
    const auto before = rows_of_every_table();
    const size_t said_before = dialogs.seen().size();
    press_twice(s, saves);
    const QStringList changed = changed_tables(before, rows_of_every_table());
    EXPECT_TRUE(changed.isEmpty()) << name << ": Save on the untouched screen stored rows:\n  "
                                   << changed.join("\n  ").toStdString() << "\n  it said: "
                                   << said_since(dialogs, said_before).join(" | ").toStdString();
    RecordProperty("tables_compared", int(before.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, UntouchedSaveSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// Every screen the tables name is one the sweep opens.
TEST(UntouchedSaveSweepTable, NamesOnlyScreensTheSweepOpens)
{
    QSet<std::string> opened;
    for (const Opening& o : screen_openings())
        opened << o.name;
    for (const screen_table::ScreenException& x : screen_table::screen_exceptions())
        if (x.kind == screen_table::Exception::NoSaveButton) {
            bool shown = false;
            for (const Opening& o : screen_openings())
                shown = shown || screen_table::screen_of(QString::fromStdString(o.name)) == x.screen;
            EXPECT_TRUE(shown) << x.screen.toStdString() << " is named as showing no Save button, yet the sweep "
                                                            "opens no such screen";
        }
    for (const PassedOver& p : PASSED_OVER)
        EXPECT_TRUE(opened.contains(p.screen)) << p.screen;
}

// A document typed whole, then Save pressed twice: one document stored, the
// second press finds nothing new to store.
struct FilledDocument {
    std::string screen;
    QString header;
    std::vector<Move> moves;  // the document typed and its line added
};

const std::vector<FilledDocument>& filled_documents()
{
    static const std::vector<FilledDocument> documents = {
        {"mnugrey", "grey_po_master",
         {choose("Combo1", SUPPLIER), choose("cmb_order_type", "Job Card Wise"), choose("cmb_style", JOB),
          choose("cmb_item", FABRIC), type("tot_qty", "7"), type("mdate", "30/06/2026"), press("okk")}},
        {"mnugreyr", "grey_rec_master",
         {choose("Combo1", SUPPLIER), choose("cmb_style", JOB), choose("cmb_item", FABRIC), type("qty", "7"),
          press("okk")}},
        {"mnuponew", "po_master",
         {type("bno", "PO/2026-27/009001"), type("bdate", "01/04/2026"), type("party_exp", "30/06/2026"),
          choose("Combo1", "Marks and Spencer Reliance India Pvt Ltd"), choose("cmb_job", JOB),
          choose("cmb_color", "White"), type("s1_0", "7"), type("txt_avg", "5"), press("okk")}},
        {"mnufabopen", "grey_open_master",
         {choose("Combo1", SUPPLIER), choose("cmb_item", FABRIC), type("qty", "7"), press("okk")}},
        // A worker with no issue of the job card yet: the Add starts a new issue.
        {"mnucutiss", "cut_iss_master",
         {choose("Combo1", "Tirupur Cutting Works"), choose("cmb_style", JOB), choose("cmb_item_type", "Fabric"),
          choose("cmb_item", FABRIC), type("qty", "7"), press("okk")}},
    };
    return documents;
}

class DoubleSave : public UntouchedSaveSweep {};

TEST_P(DoubleSave, AFilledDocumentSavedTwiceIsStoredOnce)
{
    const std::string name = GetParam().name;
    const FilledDocument* d = nullptr;
    for (const FilledDocument& f : filled_documents())
        if (f.screen == name)
            d = &f;
    ASSERT_NE(d, nullptr);
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const int headers_before = count_rows(d->header);
    ASSERT_TRUE(make_moves(s, d->moves, dialogs));
    ASSERT_EQ(count_rows(d->header), headers_before + 1)
        << name << ": the document typed was not stored by its Add; it said: "
        << said_since(dialogs, 0).join(" | ").toStdString();
    const QList<QAbstractButton*> saves = save_buttons(s);
    ASSERT_EQ(saves.size(), 1) << name;
    ASSERT_TRUE(press_twice(s, saves)) << name << ": the screen closed on Save";
    EXPECT_EQ(count_rows(d->header), headers_before + 1) << name << ": documents stored by the double Save";
}

std::vector<Opening> double_save_openings()
{
    std::vector<Opening> out;
    for (const Opening& o : screen_openings())
        for (const FilledDocument& f : filled_documents())
            if (f.screen == o.name)
                out.push_back(o);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Documents, DoubleSave, ::testing::ValuesIn(double_save_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

TEST(DoubleSaveTable, EveryDocumentIsOneTheSweepOpens)
{
    EXPECT_EQ(double_save_openings().size(), filled_documents().size());
}

} // namespace
