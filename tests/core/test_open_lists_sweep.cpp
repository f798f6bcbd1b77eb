// The program chooses nothing for the user. Every screen a user opens,
// opened afresh by its menu command (or its opener) on a company in use with
// a second entry in every master:
// - every list shows no entry (no text, no current entry) as the screen
//   opens, but the lists named in the kit's table of default choices, which
//   show an entry of their own;
// - so does every list after New, after the Save of a filled document (the
//   next document; the kit's table of carry-overs names what it keeps), and
//   after another document was opened and then a number of no document;
// - an entry the user chose stays chosen, and a list the user left empty
//   stays empty, after every button of the screen (Show, Refresh, Add, Print,
//   Update, ...) and after the user comes back to the screen from another
//   window; the buttons that start another document or leave the screen are
//   named below.
// Each screen's lists are counted; a screen with no list is named with the
// reason.

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/frm_main.h"
#include "core/app/screen_host.h"
#include "core/kit/carry_overs.h"
#include "core/kit/default_choices.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/item_combo.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/screen_table.h"
#include "support/sweeps.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <map>
#include <memory>

using namespace sweep_test;

namespace {

// Whether the screen of an opening has no list, by the table of exceptions
// (a screen that sweeps no list and passes over none, with the reason).
bool has_no_list(const std::string& name)
{
    return screen_table::has_no_list(QString::fromStdString(name));
}

// The buttons after which the lists may show something else than the user
// left in them, by caption (access key and blanks aside), and why.
const std::map<QString, const char*> STARTS_AFRESH = {
    {"Save", "stores the document and starts the next one (the kit's table of carry-overs names what it keeps)"},
    {"New Document", "starts a new document"},
    {"Cancel", "drops the document typed"},
    {"Close", "closes the screen"},
    {"Exit", "closes the screen"},
    {"Load Invoice From Packing List", "opens the invoice made of the packing lists of the invoice number typed"},
};

// Every screen the sweep opens: those of the menu and the openers, and the
// party lists that the masters' View All shows.
std::vector<Opening> openings()
{
    std::vector<Opening> out = screen_openings();
    out.push_back({"CUST_LIST", {}, [] { return show_screen("CUST_LIST"); }});
    out.push_back({"led_list", {}, [] { return show_screen("led_list"); }});
    return out;
}

// A screen that stores what is typed into it: a box of it is declared with a
// button that stores it.
bool stores_what_is_typed(QWidget* screen)
{
    for (const Field* f : fields_of(screen))
        if (!f->buttons().isEmpty())
            return true;
    return false;
}

// The company's second job card: the entry a user chooses in a job card list
// (entry_to_choose takes the last of the entries the list does not show).
const QString SECOND_JOB = "JC-2232/B";

// Cloth issued for the job card under issue No 2 to the company's cutting and
// embroidery workers, so that the stage screens that show the cloth issued
// (cutting, checking, embroidery) list it on Show for the job card chosen.
void issue_cloth_for(const QString& job)
{
    const QString fabric = "Pique 220 GSM";
    const QVariant fabric_id = db_value("SELECT id FROM fabric WHERE name = ?", {fabric});
    for (const auto& [stem, worker] : {std::pair<QString, QString>{"cut_iss", "Tirupur Cutting Works"},
                                       std::pair<QString, QString>{"emb_iss", "Anand Embroidery"}}) {
        db_insert("INSERT INTO " + stem + "_master (tran_no, tran_date, party, party_id) "
                  "SELECT 2, '05/04/2026', name, id FROM supplier WHERE name = ?",
                  {worker});
        db_insert("INSERT INTO " + stem + "_det (tran_no, sku, track_code, item, item_id, unit, qty) "
                  "VALUES (2, ?, ?, ?, ?, 'KGS', 30)",
                  {job, job, fabric, fabric_id});
    }
}

QString caption_of_button(const QAbstractButton* b)
{
    return b->text().remove('&').trimmed();
}

// The lists of a screen: every list of its window but the parts of another input.
QList<QComboBox*> lists_of(QWidget* screen)
{
    QList<QComboBox*> out;
    for (QComboBox* c : screen->findChildren<QComboBox*>())
        if (c->window() == screen->window() && !inside_list(c))
            out << c;
    return out;
}

// A list that shows an entry: a current entry, or text.
bool shows_an_entry(const QComboBox* list)
{
    if (const auto* item = qobject_cast<const ItemCombo*>(list))
        return item->chosen_index() >= 0 || !list->currentText().trimmed().isEmpty();
    return list->currentIndex() >= 0 || !list->currentText().trimmed().isEmpty();
}

// "name = text #id" of a list, as the screen keeps it.
QString list_state(const QComboBox* list)
{
    const auto* item = qobject_cast<const ItemCombo*>(list);
    return list->objectName() + " = \"" + list->currentText() + "\" #" +
           QString::number(item ? item->current_id() : list->currentIndex());
}

// The lists that show an entry though no table lets them: "name = text".
// `kept` lets the carry-overs keep theirs.
QStringList chosen_for_the_user(QWidget* screen, bool kept)
{
    QStringList out;
    for (QComboBox* list : lists_of(screen))
        if (shows_an_entry(list) && !default_choice_of(list) && !(kept && carry_over_of(list)))
            out << list_state(list);
    return out;
}

class OpenListsSweep : public CompanySweep, public ::testing::WithParamInterface<Opening> {
protected:
    void arrange() override { issue_cloth_for(SECOND_JOB); }
};

TEST_P(OpenListsSweep, AScreenOpensWithNoEntryChosen)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const QList<QComboBox*> lists = lists_of(s);
    if (has_no_list(name)) {
        EXPECT_TRUE(lists.isEmpty()) << name << " is named as having no list, yet has " << lists.size();
        return;
    }
    ASSERT_FALSE(lists.isEmpty()) << name << " has no list and the sweep's table does not name it";
    int defaults = 0;
    for (QComboBox* list : lists)
        if (default_choice_of(list)) {
            ++defaults;
            EXPECT_TRUE(shows_an_entry(list)) << name << ": " << list->objectName().toStdString()
                                              << " is named as opening on an entry of its own, yet shows none";
        }
    const QStringList chosen = chosen_for_the_user(s, false);
    EXPECT_TRUE(chosen.isEmpty()) << name << ": lists that open on an entry nobody chose:\n  "
                                  << chosen.join("\n  ").toStdString();
    RecordProperty("lists", int(lists.size()));
    RecordProperty("default_choices", defaults);
}

TEST_P(OpenListsSweep, NewLeavesEveryListWithNoEntry)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    // New starts a new document; a "New" beside a list opens that list's
    // master, after which the list keeps its choice (the test below).
    QList<QAbstractButton*> news;
    for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && caption_of_button(b) == "New Document")
            news << b;
    if (news.isEmpty())
        return;  // no New to press
    ASSERT_EQ(news.size(), 1) << name;
    const QString new_name = news[0]->objectName();
    const QStringList chosen = choose_in_every_list(s);
    QPointer<Screen> live = s;
    QAbstractButton* b = control<QAbstractButton>(s, new_name);
    ASSERT_NE(b, nullptr);
    press_by_key(b);
    ASSERT_TRUE(live) << name << ": the screen closed on New";
    close_popups(s);
    const QStringList left = chosen_for_the_user(s, true);
    EXPECT_TRUE(left.isEmpty()) << name << ": after New (" << chosen.size() << " lists chosen before), lists showing "
                                << "an entry:\n  " << left.join("\n  ").toStdString();
    RecordProperty("lists_chosen_before_new", int(chosen.size()));
    company->restore();
}

TEST_P(OpenListsSweep, TheNextDocumentAfterASaveAndANumberOfNoDocumentShowNoEntry)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    const std::optional<SavedDocument> saved = save_and_start_next(s, name, dialogs);
    if (!saved)
        return;
    QStringList left = chosen_for_the_user(s, true);
    EXPECT_TRUE(left.isEmpty()) << name << ": after the Save of document " << saved->number
                                << ", the next document's lists showing an entry:\n  "
                                << left.join("\n  ").toStdString();

    // The document saved opened again, then a number of no document.
    open_number(s, QString::number(saved->number));
    open_number(s, "777");
    left = chosen_for_the_user(s, false);
    EXPECT_TRUE(left.isEmpty()) << name << ": document " << saved->number
                                << " opened, then 777 (no document): its lists showing an entry:\n  "
                                << left.join("\n  ").toStdString();
    RecordProperty("lists", int(lists_of(s).size()));
}

TEST_P(OpenListsSweep, AChoiceStaysAfterEveryButtonAndAfterComingBack)
{
    const std::string name = GetParam().name;
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << name << " did not open";
    if (has_no_list(name))
        return;
    // The buttons to press, by name and place among those of the same name.
    struct ButtonAt {
        QString name;
        int number;
        QString caption;
    };
    QList<ButtonAt> buttons;
    QMap<QString, int> seen;
    for (QPushButton* b : s->findChildren<QPushButton*>())
        if (b->window() == s && b->isVisible() && b->isEnabled() && !STARTS_AFRESH.count(caption_of_button(b)))
            buttons << ButtonAt{b->objectName(), seen[b->objectName()]++, caption_of_button(b)};

    int pressed = 0, lists_chosen = 0;
    // The last round is the user going to the main window and coming back.
    for (int k = 0; k <= buttons.size(); ++k) {
        const bool coming_back = k == buttons.size();
        s = open_afresh(GetParam());
        ASSERT_NE(s, nullptr);
        QPointer<Screen> live = s;
        lists_chosen = int(choose_in_every_list(s).size());
        ASSERT_TRUE(live);
        // A disabled list shows what the screen puts in it (a job card's
        // buyer, for display): the user chooses nothing there.
        QList<QPointer<QComboBox>> watched;
        for (QComboBox* list : lists_of(s))
            if (list->isEnabled())
                watched << list;
        QStringList before;
        for (QComboBox* list : watched)
            before << list_state(list);
        QString what;
        if (coming_back) {
            what = "going to the main window and coming back";
            screen_test::switch_to(mainframe::instance());
            screen_test::switch_to(s);
        } else {
            const ButtonAt& at = buttons[k];
            what = at.name + " \"" + at.caption + "\"";
            QPushButton* b = nullptr;
            int n = 0;
            for (QPushButton* c : s->findChildren<QPushButton*>())
                if (c->window() == s && c->objectName() == at.name && n++ == at.number)
                    b = c;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;  // not shown once the lists are chosen
            press_by_key(b);
            ++pressed;
        }
        QCoreApplication::processEvents();
        if (!live) {
            ADD_FAILURE() << name << ": the screen closed on " << what.toStdString();
            company->restore();
            continue;
        }
        close_popups(s);
        QStringList after;
        for (const QPointer<QComboBox>& list : watched)
            after << (list ? list_state(list) : QString("a list no longer there"));
        QStringList changed;
        for (int i = 0; i < qMax(before.size(), after.size()); ++i)
            if (before.value(i) != after.value(i))
                changed << before.value(i) + "  ->  " + after.value(i);
        EXPECT_TRUE(changed.isEmpty()) << name << ": " << what.toStdString() << " changed lists:\n  "
                                       << changed.join("\n  ").toStdString();
        close_all_screens();
        company->restore();
    }
    RecordProperty("buttons_pressed", pressed);
    RecordProperty("lists_chosen", lists_chosen);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpenListsSweep, ::testing::ValuesIn(openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

TEST(OpenListsSweepTables, NameOnlyScreensTheSweepOpens)
{
    QSet<QString> opened;
    for (const Opening& o : openings())
        opened << screen_table::screen_of(QString::fromStdString(o.name));
    int without_lists = 0;
    for (const screen_table::ScreenException& x : screen_table::screen_exceptions())
        if (screen_table::has_no_list(x.screen)) {
            ++without_lists;
            EXPECT_TRUE(opened.contains(x.screen)) << x.screen.toStdString();
        }
    EXPECT_GT(without_lists, 0);
}

// ---------------------------------------------------------------- the kit's tables

// The object name of the screen each opening shows.
std::map<QString, Opening> openings_by_screen()
{
    std::map<QString, Opening> out;
    for (const Opening& o : openings()) {
        const MenuEntry* e = o.menu_item.isEmpty() ? nullptr : find_menu_entry(o.menu_item);
        out.emplace(e ? e->screen : QString::fromStdString(o.name), o);
    }
    return out;
}

// On the company of the sweep, with its documents (the quality document
// groups among them).
class KitTables : public TwoEntrySweep {
protected:
    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        insert_documents_in_use(JOB);
    }
};

// Every row of the table of default choices is a list of a screen that opens
// on an entry, with a reason; the login's lists are read on the login window.
TEST_F(KitTables, EveryDefaultChoiceIsAListThatOpensOnAnEntry)
{
    insert_company("DEMO", "Demo Garments", 1);
    insert_company("ABC", "ABC Garments", 2);
    const std::map<QString, Opening> openings = openings_by_screen();
    ASSERT_FALSE(default_choices().empty());
    for (const DefaultChoice& d : default_choices()) {
        SCOPED_TRACE((d.screen + " / " + d.list).toStdString());
        EXPECT_GT(d.reason.size(), 20) << "a reason of its own";
        std::unique_ptr<frm_main> login;
        QWidget* screen = nullptr;
        if (d.screen == "frm_main") {
            login = std::make_unique<frm_main>();
            ASSERT_TRUE(login->load_companies());
            screen = login.get();
        } else {
            const auto o = openings.find(d.screen);
            ASSERT_NE(o, openings.end()) << "no menu command or opener shows this screen";
            screen = open_afresh(o->second);
            ASSERT_NE(screen, nullptr) << "the screen did not open";
        }
        QComboBox* list = nullptr;
        for (QComboBox* c : lists_of(screen))
            if (c->objectName() == d.list)
                list = c;
        ASSERT_NE(list, nullptr) << "the screen has no such list";
        EXPECT_EQ(default_choice_of(list), &d);
        EXPECT_TRUE(shows_an_entry(list)) << "the list opens on no entry";
        close_all_screens();
    }
}

// Every row of the table of carry-overs is a box or list of a screen that
// saves numbered documents or records (a master's next record), with a reason.
TEST_F(KitTables, EveryCarryOverIsABoxOfADocumentScreen)
{
    const std::map<QString, Opening> openings = openings_by_screen();
    for (const CarryOver& c : carry_overs()) {
        SCOPED_TRACE((c.screen + " / " + c.box).toStdString());
        EXPECT_GT(c.reason.size(), 20) << "a reason of its own";
        const auto o = openings.find(c.screen);
        ASSERT_NE(o, openings.end()) << "no menu command or opener shows this screen";
        Screen* s = open_afresh(o->second);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(document_screen(o->second.name) || stores_what_is_typed(s))
            << "the screen saves no document and no record";
        QWidget* box = find_widget(s, c.box);
        ASSERT_NE(box, nullptr) << "the screen has no such box";
        EXPECT_EQ(carry_over_of(box), &c);
        close_all_screens();
    }
}

} // namespace
