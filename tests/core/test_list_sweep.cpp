// Every list of every screen, opened as a user opens it: an entry typed whole
// into the list (any letter case, blanks around it) and settled by Enter, by
// Tab or by leaving the box is the same choice as that entry picked from the
// drop-down. The screen then shows the same (every box, list, label and grid
// cell, hidden boxes included), says the same and stores the same rows.

#include "core/app/screen_host.h"
#include "core/kit/focus_events.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTest>

using namespace sweep_test;

namespace {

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

// The company as a run finds it, kept aside so that every run starts from
// it: a row one run stored (a balance row rewritten in place) is no longer
// there for the next run to find.
class KeptCompany {
public:
    void keep()
    {
        tables_.clear();
        for (const Row& t : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
            tables_ << t.text(0);
        sums_ = sums();
        // An empty table (checksum 0) is put back by emptying it.
        for (int k = 0; k < tables_.size(); ++k) {
            const QString& table = tables_[k];
            db_exec("DROP TEMPORARY TABLE IF EXISTS `kept_" + table + "`");
            if (sums_[k] == "0")
                continue;
            db_exec("CREATE TEMPORARY TABLE `kept_" + table + "` LIKE `" + table + "`");
            db_exec("INSERT INTO `kept_" + table + "` SELECT * FROM `" + table + "`");
        }
    }
    // Puts back every table a run changed.
    void restore()
    {
        const QStringList now = sums();
        for (int k = 0; k < tables_.size(); ++k) {
            if (now.value(k) == sums_.value(k))
                continue;
            db_exec("DELETE FROM `" + tables_[k] + "`");
            if (sums_[k] != "0")
                db_exec("INSERT INTO `" + tables_[k] + "` SELECT * FROM `kept_" + tables_[k] + "`");
        }
    }

private:
    QStringList sums() const
    {
        QStringList quoted, out;
        for (const QString& t : tables_)
            quoted << "`" + t + "`";
        for (const Row& r : db_select("CHECKSUM TABLE " + quoted.join(", ")))
            out << r.text(1);
        return out;
    }
    QStringList tables_, sums_;
};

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

// What the screen shows and keeps: every text box (hidden ones too), every
// list's text and chosen entry, every label, every grid cell, and which of
// them are shown. The list under test itself is left out: it is compared
// on its own.
QStringList screen_state(QWidget* screen, const QComboBox* except)
{
    QStringList state;
    const QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w == except || (except && except->isAncestorOf(w)))
            continue;
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        const QString shown = w->isVisibleTo(screen) ? "" : " (hidden)";
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            const auto* item = qobject_cast<ItemCombo*>(list);
            state << name + shown + " = " + list->currentText() + " #" +
                         QString::number(item ? item->current_id() : list->currentIndex());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(box->parentWidget()))
                state << name + shown + " = " + box->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            state << name + shown + " = " + label->text();
        } else if (auto* grid = qobject_cast<Grid*>(w)) {
            QStringList cells;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << grid->text(r, c);
            state << name + shown + " = " + cells.join("|");
        }
    }
    return state;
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
    Screen* open_fresh() { return open_afresh(GetParam()); }

    KeptCompany company;

    struct Outcome {
        QString list_text;
        int list_id = 0;
        QStringList screen;
        QStringList said;
        QStringList stored;
    };

    // Opens the screen afresh, chooses entry `index` of the list named `list_name`
    // (picked from the drop-down, or typed), settles it and reads the outcome.
    std::optional<Outcome> run(const QString& list_name, int list_number, int index, bool typed, Settle how)
    {
        const QMap<QString, int> before = stored_rows();
        Screen* s = open_fresh();
        if (!s)
            return std::nullopt;
        QPointer<Screen> live = s;
        const size_t seen = dialogs.seen().size();
        QList<QComboBox*> same_name;
        for (QComboBox* c : s->findChildren<QComboBox*>())
            if (c->objectName() == list_name)
                same_name << c;
        if (list_number >= same_name.size())
            return std::nullopt;
        QComboBox* list = same_name[list_number];
        const QString entry = list->itemText(index);
        if (typed) {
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
        Outcome out;
        if (live) {
            close_popups(s);
            const auto* item = qobject_cast<ItemCombo*>(list);
            out.list_text = list->currentText();
            out.list_id = item ? item->current_id() : list->currentIndex();
            out.screen = screen_state(s, list);
        } else {
            out.screen = {"(the screen closed)"};
        }
        for (size_t k = seen; k < dialogs.seen().size(); ++k)
            out.said << dialogs.seen()[k].title + " / " + dialogs.seen()[k].text;
        out.stored = row_changes(before, stored_rows());
        close_all_screens();
        company.restore();
        return out;
    }
};


TEST_P(ListSweep, AnEntryTypedWholeIsTheChoiceAPickIs)
{
    Screen* s = open_fresh();
    if (!s)
        return;  // its opening stopped with its message: it has no lists to choose from
    struct ListAt {
        QString name;
        int number;  // among the lists of the same name
        int index;   // the entry chosen
        QString entry;
    };
    QList<ListAt> lists;
    QMap<QString, int> names;
    for (QComboBox* list : s->findChildren<QComboBox*>()) {
        const int number = names[list->objectName()]++;
        if (list->objectName().isEmpty() || !list->isVisibleTo(s) || !list->isEnabled())
            continue;
        const int index = entry_to_choose(list);
        if (index >= 0)
            lists.append({list->objectName(), number, index, list->itemText(index)});
    }
    close_all_screens();
    company.keep();

    QStringList faults;
    for (const ListAt& l : lists) {
        for (Settle how : {Settle::Enter, Settle::Tab, Settle::Leave}) {
            const QString what = l.name + " \"" + l.entry + "\" typed, then " + settle_name(how);
            const auto picked = run(l.name, l.number, l.index, false, how);
            const auto typed = run(l.name, l.number, l.index, true, how);
            if (!picked || !typed) {
                faults << what + ": the screen did not open again";
                continue;
            }
            if (typed->list_text != picked->list_text || typed->list_id != picked->list_id)
                faults << what + ": the list shows \"" + typed->list_text + "\" (" +
                              QString::number(typed->list_id) + "), picked it shows \"" + picked->list_text +
                              "\" (" + QString::number(picked->list_id) + ")";
            for (int k = 0; k < qMax(typed->screen.size(), picked->screen.size()); ++k)
                if (typed->screen.value(k) != picked->screen.value(k))
                    faults << what + ": shows " + typed->screen.value(k) + "; picked: " + picked->screen.value(k);
            if (typed->said != picked->said)
                faults << what + ": said [" + typed->said.join("; ") + "]; picked: [" + picked->said.join("; ") + "]";
            if (typed->stored != picked->stored)
                faults << what + ": stored [" + typed->stored.join("; ") + "]; picked: [" +
                              picked->stored.join("; ") + "]";
        }
    }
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
    if (!s)
        return;  // its opening stopped with its message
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

} // namespace
