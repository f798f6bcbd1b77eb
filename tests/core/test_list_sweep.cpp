// Every list of every screen, opened as a user opens it: an entry typed whole
// into the list (any letter case, blanks around it) and settled by Enter, by
// Tab or by leaving the box is the same choice as that entry picked from the
// drop-down. The screen then shows the same (every box, list, label and grid
// cell, hidden boxes included), says the same and stores the same rows.
//
// A prefix of an entry typed into a list that takes typing shows the entry
// in the drop-down of matches without changing the text; Down to it and Enter
// pick it, the same choice as a pick.
//
// Text that is no entry but begins as one does ("Zara Qzx" beside "Zara
// Sourcing India"), typed with the list closed and with its drop-down open
// and settled by Enter, Tab or leaving, is never taken as that entry: the
// list keeps the text (a list of the master's entries then refuses it) or,
// for a list that takes no typing, the entry it showed; nothing is stored.
//
// A screen that does not open fails. Every list of a screen is swept but
// those the table of exceptions counts (hidden, disabled, without an entry
// to choose), with the reason, by the screen every command of it opens or
// by the command whose mode shows other lists; the screens swept are the
// menu's (support/screen_table.h).

#include "core/app/screen_host.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/screen_table.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <map>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <memory>

using namespace sweep_test;

namespace {

// The lists of a screen: swept (shown, enabled, with an entry other than
// the one shown), and those passed over, counted: hidden (shown only later,
// or never on this screen's mode), disabled (they show what the screen
// found), or holding no entry to choose on the company in use. Every list of
// a screen is swept but those its row of the exceptions counts
// (screen_table::lists_passed_over, each with the reason).
struct ListCount {
    int swept = 0;
    int hidden = 0;
    int disabled = 0;
    int no_entry = 0;
    int typing = 0;  // of the lists swept, those that take typing (and so find as one types)
};

std::ostream& operator<<(std::ostream& os, const ListCount& c)
{
    return os << "{swept " << c.swept << ", hidden " << c.hidden << ", disabled " << c.disabled << ", no entry "
              << c.no_entry << ", typing " << c.typing << "}";
}

// What the exceptions say of the lists passed over on the opening, and how
// the lists counted differ from it; empty when they agree.
QString passed_over_faults(const std::string& opening, const ListCount& counted)
{
    const screen_table::ListsPassedOver none;
    const screen_table::ListsPassedOver* row = screen_table::lists_passed_over_on(QString::fromStdString(opening));
    const screen_table::ListsPassedOver& expected = row ? *row : none;
    QStringList faults;
    const auto compare = [&](const char* what, int found, int named) {
        if (found != named)
            faults << QString("%1 %2 lists, the exceptions name %3").arg(what).arg(found).arg(named);
    };
    compare("hidden", counted.hidden, expected.hidden);
    compare("disabled", counted.disabled, expected.disabled);
    compare("no entry to choose in", counted.no_entry, expected.no_entry);
    if (faults.isEmpty())
        return {};
    return faults.join("; ") + (row ? " (\"" + row->reason + "\")" : " (no row: every list is to be swept)");
}

// A list of a master's entries takes typing (it finds the master's entries
// as one types), but these, picked only, with the reason: by the screen's
// registered name and the list's.
struct PickedOnly {
    QString screen;
    QString list;
    const char* reason;
};
const std::vector<PickedOnly> MASTER_LISTS_PICKED_ONLY = {
    {"buyer", "cmb_type", "the party's group: a few groups, picked from the list"},
    {"Ledger", "cmb_type", "the supplier's group: a few groups, picked from the list"},
    {"fabric", "cmb_unit", "the fabric's or trim's unit: a few units, picked from the list"},
};

// What a user chooses first on a screen whose other lists follow it, with the
// reason: each run starts from the screen opened and these made.
struct ChosenFirst {
    std::vector<Move> moves;
    const char* reason;
};
const QString BUYER = "Marks and Spencer Reliance India Pvt Ltd";
const std::map<std::string, ChosenFirst> CHOSEN_FIRST = {
    {"mnuordermon", {{choose("cmb_buyer", BUYER)}, "the PO and job card lists list the buyer's orders"}},
    {"mnuponew", {{choose("Combo1", BUYER)}, "the job card and style lists list the buyer's styles"}},
};

// Every row of every table that has rows, the record ids left out (two runs
// of the same steps number their rows differently), each row once per copy.
QMap<QString, int> stored_rows()
{
    QMap<QString, int> rows;
    for (const Row& t : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'")) {
        const QString table = t.text(0);
        for (const Row& r : db_select("SELECT * FROM `" + table + "`")) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c)
                if (r.name(c).compare("id", Qt::CaseInsensitive) != 0)
                    cells << r.text(c);
            ++rows[table + ": " + cells.join("|")];
        }
    }
    return rows;
}

// The rows a step added (+) or took away (-).
QStringList row_changes(const QMap<QString, int>& before, const QMap<QString, int>& after)
{
    QStringList changes;
    for (auto it = after.begin(); it != after.end(); ++it)
        for (int k = before.value(it.key()); k < it.value(); ++k)
            changes << "+ " + it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        for (int k = after.value(it.key()); k < it.value(); ++k)
            changes << "- " + it.key();
    return changes;
}

enum class Settle { Enter, Tab, Leave };
const char* settle_name(Settle s)
{
    return s == Settle::Enter ? "Enter" : s == Settle::Tab ? "Tab" : "leaving the box";
}

// The text typed for the entry: as listed (Enter), in lower case (Tab), with
// blanks around it (leaving). A list that takes no typing finds an entry by
// its first letters (a blank drops the list open): it gets the entry's first
// word.
QString typed_text(const QComboBox* list, const QString& entry, Settle how)
{
    if (!list->isEditable())
        return entry.section(' ', 0, 0, QString::SectionSkipEmpty);
    if (how == Settle::Enter)
        return entry;
    return how == Settle::Tab ? entry.toLower() : "  " + entry + " ";
}

// The first letters of an entry, in lower case, as a user starts typing it.
QString prefix_of(const QString& entry)
{
    return entry.trimmed().left(3).toLower();
}

// The widget a click moves the focus to from the list: the next one in the
// focus chain that takes a click, not the Exit button.
QWidget* next_for_click(QComboBox* list)
{
    for (QWidget* w = list->nextInFocusChain(); w && w != list; w = w->nextInFocusChain()) {
        if (list->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && is_exit_button(b))
            continue;
        if (w->window() == list->window())
            return w;
    }
    return nullptr;
}

// Picks entry `index` as a click on it in the open drop-down does: the list
// takes it and keeps the focus. (Enter on the open list takes it and moves on
// to the next box, one Enter one field: a settle after it would be a second move.)
void click_entry(QComboBox* list, int index)
{
    screen_test::move_to(list);
    if (!list->view()->isVisible())
        list->showPopup();
    QAbstractItemView* view = list->view();
    const QModelIndex at = view->model()->index(index, list->modelColumn());
    view->scrollTo(at);
    view->setCurrentIndex(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(at).center());
    screen_test::close_popup();
    EXPECT_EQ(list->currentIndex(), index) << "a click did not pick " << list->itemText(index).toStdString();
}

class ListSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {
protected:
    // The screen opened afresh, with what a user chooses first on it made.
    Screen* open_fresh()
    {
        Screen* s = open_afresh(GetParam());
        const auto first = CHOSEN_FIRST.find(GetParam().name);
        if (s && first != CHOSEN_FIRST.end() && !make_moves(s, first->second.moves, dialogs))
            return nullptr;
        return s;
    }

    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        // The quality documents' groups, which the document store's lists offer.
        db_exec("INSERT INTO doc_group (id, name, code) VALUES (1, 'Fit Approval', 'FIT'), (8, 'Inspection', 'INS')");
        company = std::make_unique<CompanyTables>();
    }
    void TearDown() override
    {
        company.reset();
        TwoEntrySweep::TearDown();
    }

    // The company as a run finds it, kept aside so that every run starts
    // from it: a row one run stored (a balance row rewritten in place) is no
    // longer there for the next run to find.
    std::unique_ptr<CompanyTables> company;

    struct Outcome {
        QString list_text;
        int list_id = 0;
        QStringList screen;
        QStringList said;
        QStringList stored;
        QStringList shown;     // the drop-down of matches of a prefix typed
        QString text_shown;    // the list's text while it showed them
    };

    // How the entry is chosen: picked from the drop-down, typed whole, or a
    // prefix typed and the entry reached with Down among the matches shown.
    enum class Choice { Picked, TypedWhole, Prefix };

    // The `number`-th list of the screen with that name (several lists can
    // share one), or nullptr when it has fewer.
    static QComboBox* list_named(Screen* s, const QString& name, int number)
    {
        QList<QComboBox*> same_name;
        for (QComboBox* c : s->findChildren<QComboBox*>())
            if (c->objectName() == name)
                same_name << c;
        return number < same_name.size() ? same_name[number] : nullptr;
    }

    // Opens the screen afresh, chooses entry `index` of the list named `list_name`
    // (picked from the drop-down, typed, or found by a prefix), settles it and reads the outcome.
    std::optional<Outcome> run(const QString& list_name, int list_number, int index, Choice choice, Settle how)
    {
        Outcome out;
        const QMap<QString, int> before = stored_rows();
        Screen* s = open_fresh();
        if (!s)
            return std::nullopt;
        QPointer<Screen> live = s;
        const size_t seen = dialogs.seen().size();
        QComboBox* list = list_named(s, list_name, list_number);
        if (!list)
            return std::nullopt;
        const QString entry = list->itemText(index);
        if (choice == Choice::Prefix) {
            screen_test::move_to(list);
            close_popups(s);
            retype(list, prefix_of(entry));
            if (auto* item = qobject_cast<ItemCombo*>(list))
                out.shown = item->shown_matches();
            out.text_shown = list->currentText();
            for (int k = 0; live && k <= out.shown.indexOf(entry); ++k)
                press_key(list, Qt::Key_Down);
        } else if (choice == Choice::TypedWhole) {
            screen_test::move_to(list);
            close_popups(s);
            if (list->isEditable())
                retype(list, typed_text(list, entry, how));
            else
                type_text(list, typed_text(list, entry, how));
        } else {
            click_entry(list, index);
            // The drop-down closed: the screen is the active window again,
            // the focus back in the list, as on a desktop.
            close_popups(s);
        }
        if (live && list->isVisible()) {
            if (how == Settle::Enter) {
                press_key(list, Qt::Key_Return);
            } else if (how == Settle::Tab) {
                press_key(list, Qt::Key_Tab);
            } else if (QWidget* next = next_for_click(list)) {
                next->setFocus(Qt::MouseFocusReason);
            }
            QCoreApplication::processEvents();
        }
        if (live) {
            close_popups(s);
            const auto* item = qobject_cast<ItemCombo*>(list);
            out.list_text = list->currentText();
            out.list_id = item ? item->current_id() : list->currentIndex();
            out.screen = screen_state(s, list);  // the list under test is compared on its own
        } else {
            out.screen = {"(the screen closed)"};
        }
        for (size_t k = seen; k < dialogs.seen().size(); ++k)
            out.said << dialogs.seen()[k].title + " / " + dialogs.seen()[k].text;
        out.stored = row_changes(before, stored_rows());
        close_all_screens();
        company->restore();
        return out;
    }

    // Where a choice made another way differs from the pick.
    static QStringList differences(const QString& what, const Outcome& made, const Outcome& picked)
    {
        QStringList faults;
        if (made.list_text != picked.list_text || made.list_id != picked.list_id)
            faults << what + ": the list shows \"" + made.list_text + "\" (" + QString::number(made.list_id) +
                          "), picked it shows \"" + picked.list_text + "\" (" + QString::number(picked.list_id) + ")";
        for (int k = 0; k < qMax(made.screen.size(), picked.screen.size()); ++k)
            if (made.screen.value(k) != picked.screen.value(k))
                faults << what + ": shows " + made.screen.value(k) + "; picked: " + picked.screen.value(k);
        if (made.said != picked.said)
            faults << what + ": said [" + made.said.join("; ") + "]; picked: [" + picked.said.join("; ") + "]";
        if (made.stored != picked.stored)
            faults << what + ": stored [" + made.stored.join("; ") + "]; picked: [" + picked.stored.join("; ") + "]";
        return faults;
    }

    struct ListAt {
        QString name;
        int number;  // among the lists of the same name
        int index;   // the entry chosen
        QString entry;
    };

    // The lists to sweep, the others counted, and the counts checked against
    // the screen's row of the table.
    QList<ListAt> lists_of(Screen* s)
    {
        QList<ListAt> lists;
        ListCount counted;
        QStringList picked_only;  // the swept lists of a master's entries that take no typing
        QMap<QString, int> names;
        for (QComboBox* list : s->findChildren<QComboBox*>()) {
            const int number = names[list->objectName()]++;
            if (list->objectName().isEmpty())
                ADD_FAILURE() << GetParam().name << ": a list without a name";
            else if (!list->isVisibleTo(s))
                ++counted.hidden;
            else if (!list->isEnabled())
                ++counted.disabled;
            else if (const int index = entry_to_choose(list); index < 0)
                ++counted.no_entry;
            else {
                ++counted.swept;
                counted.typing += list->isEditable();
                if (auto* item = qobject_cast<ItemCombo*>(list); item && item->is_master() && !item->isEditable())
                    picked_only << list->objectName();
                lists.append({list->objectName(), number, index, list->itemText(index)});
            }
        }
        const std::string screen = screen_table::screen_of(QString::fromStdString(GetParam().name)).toStdString();
        QStringList named_picked_only;
        for (const PickedOnly& p : MASTER_LISTS_PICKED_ONLY)
            if (p.screen.toStdString() == screen)
                named_picked_only << p.list;
        picked_only.sort();
        named_picked_only.sort();
        EXPECT_EQ(picked_only.join(", ").toStdString(), named_picked_only.join(", ").toStdString())
            << GetParam().name << " (" << screen << "): the lists of a master's entries that take no typing";
        const QString passed_over = passed_over_faults(GetParam().name, counted);
        EXPECT_TRUE(passed_over.isEmpty()) << GetParam().name << " (" << screen << "), lists counted " << counted
                                           << ": " << passed_over.toStdString();
        const bool no_list = !screen_table::exception_reason(QString::fromStdString(GetParam().name),
                                                             screen_table::Exception::SweepsNoList)
                                  .isEmpty();
        EXPECT_EQ(counted.swept == 0, no_list)
            << GetParam().name << ": a screen sweeps no list exactly when the table of exceptions says so";
        return lists;
    }

    struct NoEntry {
        QString before_text, text;
        int before_index = -1, index = -1;
        bool dropped_on_focus = false;  // the drop-down opened as the list got the focus
        bool opened = false;       // the drop-down was open when the typing began
        bool master = false;       // a list of a master's entries that takes typing
        bool unlisted = false;     // a master list left showing text it refuses
        QString refusal;           // its words: text and title
        QString caption;           // the list's caption (box_caption)
        QStringList said, stored;
    };

    // Opens the screen afresh, types `text` into the list (its drop-down
    // opened first with F4 when `open`), the keys going where a desktop sends
    // them (into the open drop-down, else to the focus), settles it and reads
    // what the list shows and what was said and stored.
    std::optional<NoEntry> run_no_entry(const QString& list_name, int list_number, const QString& text, bool open,
                                        Settle how)
    {
        const QMap<QString, int> before = stored_rows();
        Screen* s = open_fresh();
        if (!s)
            return std::nullopt;
        QPointer<Screen> live = s;
        const size_t seen = dialogs.seen().size();
        QPointer<QComboBox> list = list_named(s, list_name, list_number);
        if (!list)
            return std::nullopt;
        NoEntry out;
        screen_test::move_to(list);
        out.dropped_on_focus = QApplication::activePopupWidget() != nullptr;
        close_popups(s);
        out.before_text = list->currentText();
        out.before_index = list->currentIndex();
        if (open) {
            press_key(list, Qt::Key_F4);
            out.opened = list->view()->isVisible();
        }
        for (const QChar c : text) {
            QWidget* receiver = QApplication::activePopupWidget();
            receiver = receiver ? (receiver->focusWidget() ? receiver->focusWidget() : receiver)
                                : QApplication::focusWidget();
            if (!live || !receiver)
                break;
            QTest::keyClick(receiver, c.toLatin1());
        }
        if (live && list) {
            QWidget* receiver = QApplication::activePopupWidget();
            receiver = receiver ? (receiver->focusWidget() ? receiver->focusWidget() : receiver)
                                : QApplication::focusWidget();
            if (how == Settle::Enter) {
                press_key(receiver, Qt::Key_Return);
            } else if (how == Settle::Tab) {
                press_key(receiver, Qt::Key_Tab);
            } else {
                screen_test::close_popup();  // a click elsewhere closes an open drop-down
                if (QWidget* next = next_for_click(list))
                    next->setFocus(Qt::MouseFocusReason);
            }
            QCoreApplication::processEvents();
        }
        if (live && list) {
            close_popups(s);
            out.text = list->currentText();
            out.index = list->currentIndex();
            if (auto* item = qobject_cast<ItemCombo*>(list.data())) {
                out.index = item->isEditable() ? item->chosen_index() : item->currentIndex();
                out.master = item->is_master() && item->isEditable();
                const Field* field = declared_field(item);
                EXPECT_TRUE(field) << "undeclared list " << item->objectName().toStdString();
                if (const auto r = field ? refuse_unlisted(*field) : std::nullopt) {
                    out.unlisted = true;
                    out.refusal = r->title + " / " + r->text;
                }
            }
            out.caption = box_caption(list);
        }
        for (size_t k = seen; k < dialogs.seen().size(); ++k)
            out.said << dialogs.seen()[k].title + " / " + dialogs.seen()[k].text;
        out.stored = row_changes(before, stored_rows());
        close_all_screens();
        company->restore();
        return out;
    }

    // How the user leaves a list whose matches are shown.
    enum class Leave { Tab, Click, EnterOnButton };
    static const char* leave_name(Leave how)
    {
        return how == Leave::Tab ? "Tab" : how == Leave::Click ? "a click elsewhere" : "Enter on ";
    }

    // The button the user presses on leaving the list: the first shown and
    // enabled button that reads it (its field's), else the next action button
    // after it in the focus chain (not Exit).
    static QAbstractButton* action_button(QComboBox* list)
    {
        if (const Field* f = declared_field(list))
            for (QAbstractButton* b : f->buttons())
                if (b->isVisible() && b->isEnabled())
                    return b;
        for (QWidget* w = list->nextInFocusChain(); w && w != list; w = w->nextInFocusChain())
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && b->window() == list->window() && b->isVisible() && b->isEnabled() && !is_exit_button(b))
                return b;
        return nullptr;
    }

    struct Left {
        QStringList shown;    // the matches shown before leaving
        QString text;         // the list's text after
        int index = -1;       // the entry chosen after (-1: none)
        QString button;       // the button Enter was pressed on
        bool master = false;  // a list of a master's entries
        QString refusal;      // what the list's refusal says (title / text), where it refuses
        QString caption;      // the list's caption (box_caption)
        QStringList said, stored;
    };

    // Opens the screen afresh, types `text` into the list (the matches shown,
    // none highlighted), leaves it as `how` says and reads what the list
    // shows, what was said and what was stored. `typed` false: the list is
    // left untouched (the button pressed all the same), for comparison.
    std::optional<Left> run_leaving(const QString& list_name, int list_number, const QString& text, Leave how,
                                    bool typed = true)
    {
        const QMap<QString, int> before = stored_rows();
        Screen* s = open_fresh();
        if (!s)
            return std::nullopt;
        QPointer<Screen> live = s;
        const size_t seen = dialogs.seen().size();
        QPointer<QComboBox> list = list_named(s, list_name, list_number);
        if (!list)
            return std::nullopt;
        Left out;
        screen_test::move_to(list);
        close_popups(s);
        if (typed) {
            retype(list, text);
            if (auto* item = qobject_cast<ItemCombo*>(list.data()))
                out.shown = item->shown_matches();
        }
        if (live && list) {
            if (how == Leave::Tab) {
                press_key(list, Qt::Key_Tab);
            } else if (how == Leave::Click) {
                if (QWidget* next = next_for_click(list))
                    next->setFocus(Qt::MouseFocusReason);
            } else if (QAbstractButton* b = action_button(list)) {
                out.button = b->objectName() + " \"" + b->text().remove(QChar('&')).trimmed() + "\"";
                b->setFocus(Qt::MouseFocusReason);
                QCoreApplication::processEvents();
                press_key(b, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
        }
        if (live && list) {
            close_popups(s);
            out.text = list->currentText();
            out.index = list->currentIndex();
            if (auto* item = qobject_cast<ItemCombo*>(list.data())) {
                out.index = item->chosen_index();
                out.master = item->is_master();
                const Field* field = declared_field(item);
                EXPECT_TRUE(field) << "undeclared list " << item->objectName().toStdString();
                if (const auto r = field ? refuse_unlisted(*field) : std::nullopt)
                    out.refusal = r->title + " / " + r->text;
            }
            out.caption = box_caption(list);
        }
        for (size_t k = seen; k < dialogs.seen().size(); ++k)
            out.said << dialogs.seen()[k].title + " / " + dialogs.seen()[k].text;
        out.stored = row_changes(before, stored_rows());
        close_all_screens();
        company->restore();
        return out;
    }
};

// A text that shows several of the list's entries as matches: the first
// letters (one to three, lower case) of one of its entries, else of a word
// of one, that another entry begins with or holds too, and that is no entry
// itself; empty when the list's entries share no such letters.
QString text_of_several(const QComboBox* list)
{
    QStringList candidates, word_starts;
    for (int length = 1; length <= 3; ++length)
        for (int i = 0; i < list->count(); ++i) {
            const QStringList words = list->itemText(i).split(' ', Qt::SkipEmptyParts);
            for (int w = 0; w < words.size(); ++w)
                if (words[w].size() >= length)
                    (w == 0 ? candidates : word_starts) << words[w].left(length).toLower();
        }
    for (const QString& text : candidates + word_starts) {
        int holding = 0;
        bool an_entry = false;
        for (int k = 0; k < list->count(); ++k) {
            const QString other = list->itemText(k).trimmed();
            holding += other.contains(text, Qt::CaseInsensitive);
            an_entry = an_entry || other.compare(text, Qt::CaseInsensitive) == 0;
        }
        if (holding >= 2 && !an_entry)
            return text;
    }
    return {};
}

// Refusals that name a list in the system's own words rather than by its
// caption, with the list and the reason.
struct OwnWords {
    QString list;
    QString words;
    const char* reason;
};
const std::vector<OwnWords> REFUSED_IN_OWN_WORDS = {
    {"Combo1", "Please Select Worker Name Properly",
     "the stage screens' worker list (\"Job Worker Name\"): the system's own message names the worker"},
};

// Whether a list's refusal ("title / text") names it: its caption, or the
// system's own words for it.
bool names_the_list(const QString& list, const QString& refusal, const QString& caption)
{
    for (const OwnWords& o : REFUSED_IN_OWN_WORDS)
        if (o.list == list && refusal.endsWith(" / " + o.words))
            return true;
    return !caption.isEmpty() && refusal.contains(caption);
}

// Three letters found inside `entry` (not at its start) that no entry of the
// list begins with; empty when there are none.
QString text_inside(const QComboBox* list, const QString& entry)
{
    const QString bare = entry.trimmed();
    for (int at = 1; at + 3 <= bare.size(); ++at) {
        const QString text = bare.mid(at, 3).toLower();
        if (text.trimmed() != text || text.contains(' '))
            continue;
        bool begins = false;
        for (int k = 0; k < list->count() && !begins; ++k)
            begins = list->itemText(k).trimmed().startsWith(text, Qt::CaseInsensitive);
        if (!begins)
            return text;
    }
    return {};
}


TEST_P(ListSweep, AnEntryTypedWholeIsTheChoiceAPickIs)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    const QList<ListAt> lists = lists_of(s);
    close_all_screens();
    company->keep();

    QStringList faults;
    for (const ListAt& l : lists) {
        for (Settle how : {Settle::Enter, Settle::Tab, Settle::Leave}) {
            const QString what = l.name + " \"" + l.entry + "\" typed, then " + settle_name(how);
            const auto picked = run(l.name, l.number, l.index, Choice::Picked, how);
            const auto typed = run(l.name, l.number, l.index, Choice::TypedWhole, how);
            if (!picked || !typed) {
                faults << what + ": the screen did not open again";
                continue;
            }
            faults << differences(what, *typed, *picked);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// A prefix of the entry (its first letters, in lower case) typed into every
// swept list that takes typing: the drop-down shows the entry among the
// matches and the text stays as typed; Down to the entry and Enter then pick
// it, and the screen shows, says and stores what a pick from the drop-down
// and Enter give. A list that takes no typing finds an entry by its first
// letters in the box itself (the test above types them).
TEST_P(ListSweep, APrefixShowsTheEntryAndDownAndEnterPickIt)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    const QList<ListAt> lists = lists_of(s);
    QList<ListAt> typing;
    for (const ListAt& l : lists)
        if (QComboBox* list = list_named(s, l.name, l.number); list && list->isEditable())
            typing << l;
    close_all_screens();
    company->keep();

    QStringList faults;
    int runs = 0;
    for (const ListAt& l : typing) {
        const QString prefix = prefix_of(l.entry);
        const QString what = l.name + " \"" + prefix + "\" typed for \"" + l.entry + "\", Down to it and Enter";
        const auto picked = run(l.name, l.number, l.index, Choice::Picked, Settle::Enter);
        const auto found = run(l.name, l.number, l.index, Choice::Prefix, Settle::Enter);
        if (!picked || !found) {
            faults << what + ": the screen did not open again";
            continue;
        }
        ++runs;
        if (!found->shown.contains(l.entry))
            faults << what + ": the drop-down shows [" + found->shown.join(", ") + "]";
        if (found->text_shown.compare(prefix, Qt::CaseInsensitive) != 0)
            faults << what + ": the text became \"" + found->text_shown + "\" as the matches showed";
        faults << differences(what, *found, *picked);
    }
    EXPECT_EQ(runs, typing.size()) << GetParam().name;
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Text that is no entry, typed with the list closed and with it open, and
// settled by Enter, Tab or leaving the box: the list never shows another
// entry, a master list refuses the text, nothing is stored.
TEST_P(ListSweep, TextThatIsNoEntryIsNeverTakenAsAnother)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    const QList<ListAt> lists = lists_of(s);
    // What each list gets: the first word of its entry to choose, then
    // letters no entry goes on with.
    QStringList texts;
    for (const ListAt& l : lists) {
        const QString text = l.entry.trimmed().section(' ', 0, 0, QString::SectionSkipEmpty) + " Qzx";
        texts << text;
        for (QComboBox* list : s->findChildren<QComboBox*>())
            if (list->objectName() == l.name)
                for (int i = 0; i < list->count(); ++i)
                    ASSERT_NE(list->itemText(i).trimmed().compare(text, Qt::CaseInsensitive), 0)
                        << l.name.toStdString() << " has an entry " << text.toStdString();
    }
    close_all_screens();
    company->keep();

    QStringList faults;
    int runs = 0;
    for (int k = 0; k < lists.size(); ++k) {
        const ListAt& l = lists[k];
        for (bool open : {false, true}) {
            for (Settle how : {Settle::Enter, Settle::Tab, Settle::Leave}) {
                const QString what = l.name + " \"" + texts[k] + "\" typed with the list " +
                                     (open ? "open" : "closed") + ", then " + settle_name(how);
                const auto r = run_no_entry(l.name, l.number, texts[k], open, how);
                if (!r) {
                    faults << what + ": the screen did not open again";
                    continue;
                }
                ++runs;
                if (r->dropped_on_focus)
                    faults << what + ": the list dropped open as it got the focus";
                if (open && !r->opened)
                    faults << what + ": F4 did not open the list";
                const bool kept_text = r->text.trimmed().compare(texts[k], Qt::CaseInsensitive) == 0 && r->index < 0;
                const bool as_before = r->text == r->before_text && r->index == r->before_index;
                if (!kept_text && !as_before)
                    faults << what + ": the list shows \"" + r->text + "\" (entry " + QString::number(r->index) +
                                  "), before the typing \"" + r->before_text + "\"";
                // A list of a master's entries refuses the text it keeps; a filter takes what is typed.
                if (kept_text && r->master && !r->unlisted)
                    faults << what + ": the master list does not refuse the text";
                if (r->unlisted && !names_the_list(l.name, r->refusal, r->caption))
                    faults << what + ": refused as \"" + r->refusal + "\", which does not name the list's caption \"" +
                                  r->caption + "\"";
                if (!r->stored.isEmpty()) {
                    // Leaving some lists shows (and so stores) what the entry
                    // they show gives, typed into or not: only more than that is a fault.
                    const auto untouched = run_no_entry(l.name, l.number, {}, open, how);
                    if (!untouched || untouched->stored != r->stored)
                        faults << what + ": stored [" + r->stored.join("; ") + "]";
                }
            }
        }
    }
    EXPECT_EQ(runs, 6 * lists.size()) << GetParam().name;
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Letters that show several entries as matches, typed into every swept list
// that takes typing, and the list left with the matches shown (none
// highlighted) by Tab, by a click elsewhere and by Enter on a button that
// reads it: showing is not choosing. No entry is chosen, the list keeps the
// letters typed, a list of a master's entries refuses them naming its
// caption, and nothing more is stored than the same button stores with the
// list left untouched.
TEST_P(ListSweep, LeavingShownMatchesChoosesNone)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    const QList<ListAt> lists = lists_of(s);
    QList<ListAt> typing;
    QStringList texts, faults, passed_over;
    for (const ListAt& l : lists)
        if (QComboBox* list = list_named(s, l.name, l.number); list && list->isEditable()) {
            // A list whose entries share no letters (one entry, or two
            // such as "Knits" and "Wovens") shows no several: passed over.
            const QString text = text_of_several(list);
            if (text.isEmpty()) {
                passed_over << l.name;
                continue;
            }
            typing << l;
            texts << text;
        }
    close_all_screens();
    company->keep();
    RecordProperty("passed_over", passed_over.join(", ").toStdString());

    int runs = 0;
    for (int k = 0; k < typing.size(); ++k) {
        const ListAt& l = typing[k];
        for (Leave how : {Leave::Tab, Leave::Click, Leave::EnterOnButton}) {
            const auto r = run_leaving(l.name, l.number, texts[k], how);
            if (!r) {
                faults << l.name + ": the screen did not open again";
                continue;
            }
            ++runs;
            const QString what = l.name + " \"" + texts[k] + "\" typed, [" + r->shown.join(", ") +
                                 "] shown, then " + leave_name(how) + r->button;
            if (r->shown.size() < 2)
                faults << what + ": the drop-down shows fewer than two matches";
            if (r->index >= 0)
                faults << what + ": entry \"" + r->text + "\" is chosen";
            if (r->text.trimmed().compare(texts[k], Qt::CaseInsensitive) != 0)
                faults << what + ": the list shows \"" + r->text + "\", not the letters typed";
            if (r->master && r->refusal.isEmpty())
                faults << what + ": the master list does not refuse the letters";
            if (!r->refusal.isEmpty() && !names_the_list(l.name, r->refusal, r->caption))
                faults << what + ": refused as \"" + r->refusal + "\", which does not name the list's caption \"" +
                              r->caption + "\"";
            if (how == Leave::EnterOnButton && r->button.isEmpty())
                faults << what + ": no button to press";
            if (!r->stored.isEmpty()) {
                const auto untouched = run_leaving(l.name, l.number, {}, how, false);
                if (!untouched || untouched->stored != r->stored)
                    faults << what + ": stored [" + r->stored.join("; ") + "]";
            }
        }
    }
    EXPECT_EQ(runs, 3 * typing.size()) << GetParam().name;
    RecordProperty("runs", runs);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Letters found only inside an entry's name (no entry begins with them),
// typed into every swept list that takes typing: the entry is among the
// matches shown.
TEST_P(ListSweep, LettersInsideAnEntryShowIt)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    const QList<ListAt> lists = lists_of(s);
    QList<ListAt> typing;
    QStringList texts, faults;
    for (const ListAt& l : lists)
        if (QComboBox* list = list_named(s, l.name, l.number); list && list->isEditable()) {
            // An entry of three letters or fewer ("All", "7") has none inside it: passed over.
            const QString text = text_inside(list, l.entry);
            if (text.isEmpty()) {
                if (l.entry.trimmed().size() > 3)
                    faults << l.name + " \"" + l.entry + "\": no letters inside it that no entry begins with";
                continue;
            }
            typing << l;
            texts << text;
        }
    close_all_screens();

    int runs = 0;
    for (int k = 0; k < typing.size(); ++k) {
        const ListAt& l = typing[k];
        s = open_fresh();
        QComboBox* list = s ? list_named(s, l.name, l.number) : nullptr;
        if (!list) {
            faults << l.name + ": the screen did not open again";
            continue;
        }
        screen_test::move_to(list);
        close_popups(s);
        retype(list, texts[k]);
        ++runs;
        const auto* item = qobject_cast<ItemCombo*>(list);
        const QStringList shown = item ? item->shown_matches() : QStringList();
        const QString what = l.name + " \"" + texts[k] + "\" typed, found inside \"" + l.entry + "\"";
        if (!shown.contains(l.entry))
            faults << what + ": the drop-down shows [" + shown.join(", ") + "]";
        if (item && item->chosen_index() >= 0)
            faults << what + ": entry \"" + list->currentText() + "\" is chosen";
        close_all_screens();
    }
    EXPECT_EQ(runs, typing.size()) << GetParam().name;
    RecordProperty("runs", runs);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// A list that takes typing settles a typed entry as a pick only when it is
// the kit's list (ItemCombo): a plain one keeps the typed spelling ("  ratio
// pack ") where a pick shows the entry's own ("Ratio Pack"). Every editable
// list of the screen is one, those shown only later (after a Show, for a
// document with several orders) among them.
TEST_P(ListSweep, EveryListThatTakesTypingSettlesATypedEntry)
{
    Screen* s = open_fresh();
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    QStringList plain;
    for (QComboBox* list : s->findChildren<QComboBox*>())
        if (list->isEditable() && !qobject_cast<ItemCombo*>(list))
            plain << list->objectName();
    close_all_screens();
    EXPECT_TRUE(plain.isEmpty()) << GetParam().name << ": " << plain.join(", ").toStdString()
                                 << " keep the spelling typed";
}

INSTANTIATE_TEST_SUITE_P(Screens, ListSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// Every row of the exceptions' lists passed over names a screen the sweep
// opens, or a menu item it opens, each once; every master list picked only
// is on a screen the sweep opens.
TEST(ListSweepTable, NamesOnlyScreensTheSweepOpens)
{
    QSet<QString> opened;
    for (const Opening& o : screen_openings())
        opened << QString::fromStdString(o.name) << screen_table::screen_of(QString::fromStdString(o.name));
    QSet<QString> named;
    for (const screen_table::ListsPassedOver& row : screen_table::lists_passed_over()) {
        EXPECT_TRUE(opened.contains(row.opening)) << row.opening.toStdString();
        EXPECT_FALSE(named.contains(row.opening)) << row.opening.toStdString() << " has two rows";
        named << row.opening;
    }
    for (const PickedOnly& p : MASTER_LISTS_PICKED_ONLY)
        EXPECT_TRUE(opened.contains(p.screen)) << p.screen.toStdString();
}

} // namespace
