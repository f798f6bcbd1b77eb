// No button stores what the user did not make. Every screen a user opens,
// opened afresh by its menu command (or its opener) on a company in use:
// - each button it shows is pressed by its access key (a button with none is
//   clicked with the mouse) on the untouched screen, as it opens;
// - each button is pressed again with an entry chosen in every list and
//   nothing typed: a refused Add or Save, a Print or a Show stores nothing of
//   a document the user has only begun;
// - on each screen with a document number box (those that save numbered
//   documents, and the GRN entry, which opens an invoice by its number to
//   record on it), each button is pressed
//   again with the stored document No 1 opened (a company without one gets
//   it saved on the screen first) and then a number of no document typed
//   into the number box and not opened (no Enter, no leaving): the number is
//   opened, or refused, before the button acts, so nothing is stored under
//   it with the header shown before, and a button that acted acted on that
//   number: while the box still reads it, the screen no longer shows
//   document No 1 (a Print or an Update of No 1 would leave it shown).
// After each press every table of the company, as another workstation sees
// it, is compared with what it was before (its row count and checksum):
// nothing may have been written. The buttons that write by design without a
// document of the user's are named in the table below with the tables they
// write and the reason; they must write those tables and no other. Each
// press starts from the same company: what one wrote is put back.

#include "core/app/screen_host.h"
#include "core/kit/focus_events.h"
#include "core/kit/grid.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <map>

using namespace sweep_test;

namespace {

// A button that writes by design on a screen the user has not filled in:
// the tables it writes, and why.
struct WritesByDesign {
    std::string screen;  // the opening's name
    QString button;      // the button's object name
    QStringList tables;
    const char* reason;
};

// Sorted by screen.
const std::vector<WritesByDesign> WRITES_BY_DESIGN = {
    {"mnufinalpack", "Command3", {"packing"},
     "Show lists the job card's issues and receipts of the stage and rewrites its balance row from them"},
    {"mnujobiss", "Command1", {"job"},
     "Export has no access key: the click that presses it leaves the job type list, and leaving it with a job type "
     "chosen shows the job card as Show does"},
    {"mnujobiss", "Command3", {"job"},
     "Show lists the job card's issues and receipts of the stage and rewrites its balance row from them"},
    {"mnupress", "Command3", {"press"},
     "Show lists the job card's issues and receipts of the stage and rewrites its balance row from them"},
    {"mnustich", "Command3", {"stich"},
     "Show lists the job card's issues and receipts of the stage and rewrites its balance row from them"},
};

const WritesByDesign* writes_by_design(const std::string& screen, const QString& button)
{
    for (const WritesByDesign& w : WRITES_BY_DESIGN)
        if (w.screen == screen && w.button == button)
            return &w;
    return nullptr;
}

// Screens that show no button to press as they open, and why.
const std::map<std::string, const char*> NO_BUTTON = {
};

// The number typed into the number box and not opened: no document has it.
const QString UNOPENED_NUMBER = "777";

// The buttons a user can press on the screen as it opens: every push button
// of its window shown and enabled, in the order they were built (a button
// name shared by several is told apart by its place among them).
struct ButtonAt {
    QString name;
    int number;  // among the buttons of the same name
    QString caption;
};

QList<QPushButton*> shown_buttons(QWidget* screen)
{
    QList<QPushButton*> out;
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->window() == screen->window() && b->isVisible() && b->isEnabled() && !inside_list(b))
            out << b;
    return out;
}

QList<ButtonAt> buttons_of(QWidget* screen)
{
    QList<ButtonAt> out;
    QMap<QString, int> seen;
    for (QPushButton* b : shown_buttons(screen))
        out << ButtonAt{b->objectName(), seen[b->objectName()]++, b->text()};
    return out;
}

QPushButton* button_at(QWidget* screen, const ButtonAt& at)
{
    int k = 0;
    for (QPushButton* b : shown_buttons(screen))
        if (b->objectName() == at.name && k++ == at.number)
            return b;
    return nullptr;
}

// The document number box of a screen: its box declared as a document number.
QLineEdit* number_box(QWidget* screen)
{
    for (const Field* f : fields_of(screen))
        if (f->role() == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber)
            return qobject_cast<QLineEdit*>(f->box());
    return nullptr;
}

// What the screen shows of its document: each input shown, by its name, with
// its text (the document number box left out), and the rows of each table
// shown.
QStringList shown_document(QWidget* screen, const QWidget* number)
{
    QStringList shown;
    for (const Field* f : fields_of(screen->window()))
        if (f->box() != number && f->box()->isVisibleTo(screen))
            shown << f->box()->objectName() + " = " + f->text();
    for (const QTableView* table : screen->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = table->model();
        if (!model || table->window() != screen->window() || !table->isVisibleTo(screen))
            continue;
        // Its rows that show something, as "cell|cell|..." (a grid's under its captions).
        QStringList rows;
        for (int r = qobject_cast<const Grid*>(table) ? 1 : 0; r < model->rowCount(); ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << model->index(r, c).data().toString();
                any = any || !cells.back().trimmed().isEmpty();
            }
            if (any)
                rows << cells.join('|');
        }
        shown << table->objectName() + " = " + rows.join(" / ");
    }
    return shown;
}

// Presses a button as a user does: by its access key; a button with none is
// clicked with the mouse, which gives it the focus (leaving the box the user
// typed in) before it acts.
void press_as_user(QPushButton* b)
{
    if (QKeySequence::mnemonic(b->text()).isEmpty())
        QTest::mouseClick(b, Qt::LeftButton);
    else
        press_by_key(b);
}

class EveryButtonSweep : public CompanySweep, public ::testing::WithParamInterface<Opening> {
protected:
    enum class Before { Untouched, ListsChosen, NumberTyped };

    // Opens the screen afresh, gets it ready (untouched, or document No 1
    // opened and a number typed over it), presses the button by its key and
    // checks what was written. False when the press could not be made.
    bool press_and_compare(const ButtonAt& at, Before how)
    {
        Screen* s = open_afresh(GetParam());
        if (!s) {
            ADD_FAILURE() << GetParam().name << " did not open again";
            return false;
        }
        QPointer<Screen> live = s;
        if (how == Before::ListsChosen)
            choose_in_every_list(s);
        QPointer<QLineEdit> tno;
        QStringList blank, document_one;
        if (how == Before::NumberTyped) {
            tno = number_box(s);
            if (!tno) {
                ADD_FAILURE() << GetParam().name << ": no document number box";
                return false;
            }
            blank = shown_document(s, tno);
            screen_test::move_to(tno);
            retype(tno, "1");
            press_key(tno, Qt::Key_Tab);
            if (live)
                close_popups(s);
            if (!live) {
                ADD_FAILURE() << GetParam().name << ": the screen closed on opening document No 1";
                return false;
            }
            document_one = shown_document(s, tno);
            if (document_one == blank)
                ADD_FAILURE() << GetParam().name << ": document No 1 shows nothing the screen did not show as it "
                              << "opened, so what a button acts on cannot be seen";
            screen_test::move_to(tno);
            retype(tno, UNOPENED_NUMBER);
        }
        QPushButton* b = live ? button_at(s, at) : nullptr;
        if (!b || !b->isVisible() || !b->isEnabled()) {
            // A button shown as the screen opens is not shown once a document is: it is not pressed.
            if (how == Before::Untouched)
                ADD_FAILURE() << GetParam().name << ": " << at.name.toStdString() << " is not shown again";
            close_all_screens();
            return false;
        }
        const CompanyTables::Snapshot before = company->snapshot();
        const size_t said_before = dialogs.seen().size();
        bool acted = false;
        const QPointer<QPushButton> pressed_button = b;
        const auto heard = QObject::connect(b, &QAbstractButton::clicked, b, [&acted] { acted = true; });
        press_as_user(b);
        if (pressed_button)
            QObject::disconnect(heard);
        QCoreApplication::processEvents();
        if (live)
            close_popups(s);
        // What the screen shows now, while the number typed still stands in its box.
        const bool typed_stands = live && tno && tno->text() == UNOPENED_NUMBER;
        const QStringList shown_after = typed_stands ? shown_document(s, tno) : QStringList();
        const CompanyTables::Snapshot after = company->snapshot();
        const QStringList written = CompanyTables::changed_tables(before, after);
        const std::string pressed = GetParam().name + ": " + at.name.toStdString() + " \"" +
                                    at.caption.toStdString() + "\"" +
                                    (how == Before::NumberTyped ? " with " + UNOPENED_NUMBER.toStdString() +
                                                                      " typed over document No 1, not opened"
                                     : how == Before::ListsChosen ? " with an entry chosen in every list"
                                                                  : " on the untouched screen");
        const WritesByDesign* design = writes_by_design(GetParam().name, at.name);
        QStringList outside;
        for (const QString& t : written)
            if (!design || !design->tables.contains(t))
                outside << t;
        QStringList changes;
        for (const QString& c : CompanyTables::changes(before, after))
            if (outside.contains(c.section(':', 0, 0)))
                changes << c;
        EXPECT_TRUE(outside.isEmpty()) << pressed << " wrote:\n  " << changes.join("\n  ").toStdString()
                                       << "\n  it said: " << said_since(dialogs, said_before).join(" | ").toStdString();
        // A button that acted, on a screen where No 1 shows something of its own.
        if (how == Before::NumberTyped && acted && typed_stands && document_one != blank)
            EXPECT_NE(shown_after, document_one)
                << pressed << " acted with document No 1 still shown:\n  "
                << document_one.join("\n  ").toStdString()
                << "\n  it said: " << said_since(dialogs, said_before).join(" | ").toStdString();
        if (design && how == Before::ListsChosen)
            EXPECT_FALSE(written.isEmpty()) << pressed << " is named as writing " << design->tables.join(", ").toStdString()
                                            << " by design, yet wrote nothing with a job card chosen";
        close_all_screens();
        if (!written.isEmpty())
            company->restore();
        return true;
    }

};

TEST_P(EveryButtonSweep, NoButtonWritesOnAnUntouchedScreen)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const QList<ButtonAt> buttons = buttons_of(s);
    const auto none = NO_BUTTON.find(name);
    if (none != NO_BUTTON.end()) {
        EXPECT_TRUE(buttons.isEmpty()) << name << " is named as showing no button, yet shows "
                                       << buttons.size();
        RecordProperty("no_button", none->second);
        return;
    }
    ASSERT_FALSE(buttons.isEmpty()) << name << " shows no button and the sweep's table does not name it";
    int pressed = 0;
    for (const ButtonAt& at : buttons)
        pressed += press_and_compare(at, Before::Untouched);
    EXPECT_EQ(pressed, buttons.size()) << name << ": buttons pressed";
    RecordProperty("buttons_pressed", pressed);
}

TEST_P(EveryButtonSweep, NoButtonWritesWhatTheListsAloneBegin)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    if (NO_BUTTON.count(name))
        return;
    const QList<ButtonAt> buttons = buttons_of(s);
    const int lists = int(choose_in_every_list(s).size());
    int pressed = 0;
    for (const ButtonAt& at : buttons)
        pressed += press_and_compare(at, Before::ListsChosen);
    // Choosing in the lists may hide a button the screen opens with; most stay.
    EXPECT_GT(pressed, 0) << name << ": no button could be pressed with the lists chosen";
    RecordProperty("lists_chosen", lists);
    RecordProperty("buttons_pressed", pressed);
}

TEST_P(EveryButtonSweep, NoButtonWritesUnderANumberTypedAndNotOpened)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    // The screens that save numbered documents, and those that open a
    // document by its number to record on it (the GRN entry, on an invoice).
    if (!number_box(s)) {
        EXPECT_EQ(document_screen(name), nullptr) << name << " saves numbered documents, yet has no document number box";
        return;
    }
    EXPECT_TRUE(document_screen(name) || !saves_numbered_documents(s))
        << name << " saves numbered documents, yet the sweep's table has no row for it";
    // Document No 1 is stored, so that a button acting on it shows: where the
    // company has none, the user makes it on the screen first.
    if (const DocumentScreen* d = document_screen(name); d && count_rows(d->header, "tran_no = 1") == 0) {
        ASSERT_EQ(save_filled_document(s, *d, dialogs).number, 1) << name << ": document No 1 was not saved";
        company->keep();
        s = open_afresh(GetParam());
        ASSERT_NE(s, nullptr) << name << " did not open again";
    }
    const QList<ButtonAt> buttons = buttons_of(s);
    int pressed = 0;
    for (const ButtonAt& at : buttons)
        pressed += press_and_compare(at, Before::NumberTyped);
    // The buttons of the document as it opens, or some of them, are shown under a number typed.
    EXPECT_GT(pressed, 0) << name << ": no button could be pressed under a number typed";
    RecordProperty("buttons_pressed", pressed);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryButtonSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// Every screen the tables name is one the sweep opens, and each row gives its reason.
TEST(EveryButtonSweepTables, NameOnlyScreensTheSweepOpens)
{
    QSet<std::string> opened;
    for (const Opening& o : screen_openings())
        opened << o.name;
    for (const WritesByDesign& w : WRITES_BY_DESIGN) {
        EXPECT_TRUE(opened.contains(w.screen)) << w.screen;
        EXPECT_FALSE(w.tables.isEmpty()) << w.screen;
        EXPECT_GT(strlen(w.reason), 10u) << w.screen;
    }
    for (const auto& [screen, reason] : NO_BUTTON)
        EXPECT_TRUE(opened.contains(screen)) << screen;
}

} // namespace
