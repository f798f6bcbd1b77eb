// The keyboard as the clerk knows it, kept per screen: every screen a user
// opens (each menu command, and the openers of the screens no command opens),
// opened as the user opens it on a company in use, shows the focus, Tab order,
// Enter order, caption places and object names written in
// tests/core/keyboard_table.txt. A change of any of them on any screen fails
// here, so none changes unseen; a change a screen is asked for is written into
// the table with it. On every screen Tab visits the fields of each Enter chain
// in the chain's order.
//
// GERP_KEYBOARD_TABLE_OUT=<file> writes what the screens show into <file>, in
// the table's own form, so that an asked-for change is copied in, not typed.

#include "support/harness.h"
#include "support/sweeps.h"

#include "core/app/screen_host.h"
#include "core/kit/enter_chain.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>

namespace {

using sweep_test::Opening;

// A widget by its object name: an unnamed part of a control (a list's own
// text box, a date box's edit) goes by the control's name.
QString name_of(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            return p->objectName();
    return QString("<%1>").arg(w->metaObject()->className());
}

// The screen's widget that has the focus (the window keeps it while inactive).
QWidget* focused(QWidget* screen)
{
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == screen)
        return f;
    return screen->focusWidget();
}

// The widget Qt's focus chain gives the focus after `w` on Tab.
QWidget* after_in_tab_chain(QWidget* w, QWidget* screen)
{
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->window() == screen && (n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(screen) &&
            n->isEnabled() && !n->focusProxy())
            return n;
    return nullptr;
}

// Tab pressed from the focus on opening until the focus comes back there: the
// controls it visits, in order. A grid keeps Tab for its cells, so the walk
// leaves a grid for the control after it in the focus chain, as Ctrl+Tab
// would. "!" marks a Tab that left the focus where it was.
QString tab_order(QWidget* screen)
{
    QWidget* start = focused(screen);
    if (!start)
        return "(none)";
    QStringList visits;
    QWidget* w = start;
    for (int i = 0; i < 80; ++i) {
        visits << name_of(w, screen);
        QWidget* next = nullptr;
        if (qobject_cast<QAbstractItemView*>(w)) {
            next = after_in_tab_chain(w, screen);
            if (next)
                next->setFocus(Qt::TabFocusReason);
        } else {
            QTest::keyClick(w, Qt::Key_Tab);
            QCoreApplication::processEvents();
            sweep_test::close_popups(screen);
            next = focused(screen);
        }
        if (!next || next == start)
            break;
        if (next == w) {
            visits << "!";
            break;
        }
        w = next;
    }
    return visits.join(' ');
}

// Every Enter chain of the screen as the fields it visits from its first,
// one Enter each ("a > b > c"), chains apart by " | ": read from the chains'
// own steps, so that no check runs and nothing is pressed.
QString enter_order(QWidget* screen)
{
    const QList<EnterChain*> chains = screen->findChildren<EnterChain*>();
    const QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    QMap<QWidget*, QWidget*> next;
    QSet<QWidget*> targets;
    for (QWidget* w : widgets)
        for (EnterChain* c : chains)
            if (QWidget* n = c->next_field(w)) {
                next.insert(w, n);
                targets << n;
                break;
            }
    QStringList out;
    for (QWidget* w : widgets) {
        if (!next.contains(w) || targets.contains(w))
            continue;
        QStringList walk;
        QSet<QWidget*> seen;
        for (QWidget* f = w; f && !seen.contains(f); f = next.value(f)) {
            seen << f;
            walk << name_of(f, screen);
        }
        out << walk.join(" > ");
    }
    return out.isEmpty() ? "(none)" : out.join(" | ");
}

QRect rect_in(const QWidget* w, const QWidget* screen)
{
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

bool is_box(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w))
        return true;
    if (qobject_cast<const QLineEdit*>(w)) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
                return false;
        return true;
    }
    return false;
}

// Where each caption stands to the box it names, the nearest on its right or
// under it: "Caption" left|above box.
QString caption_places(QWidget* screen)
{
    QList<QWidget*> boxes;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->window() == screen && is_box(w) && w->isVisibleTo(screen))
            boxes << w;
    QStringList out;
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        const QString text = l->text().simplified();
        if (text.isEmpty() || !l->isVisibleTo(screen) || l->window() != screen)
            continue;
        // The box a caption names stands on its right or under it.
        const QRect c = rect_in(l, screen);
        QWidget* nearest = nullptr;
        QString place;
        int best = 0;
        for (QWidget* b : boxes) {
            const QRect r = rect_in(b, screen);
            const bool rows_meet = r.top() <= c.bottom() && c.top() <= r.bottom();
            const bool columns_meet = r.left() <= c.right() && c.left() <= r.right();
            int gap = -1;
            QString where;
            if (rows_meet && r.left() >= c.right() - 2) {
                gap = r.left() - c.right();
                where = "left";
            } else if (columns_meet && r.top() >= c.bottom() - 2) {
                gap = r.top() - c.bottom();
                where = "above";
            }
            if (gap >= 0 && (!nearest || gap < best)) {
                nearest = b;
                best = gap;
                place = where;
            }
        }
        // A label far from every box is a title or a note, no caption.
        if (!nearest || best > 40)
            continue;
        out << QString("\"%1\" %2 %3").arg(text.left(40), place, name_of(nearest, screen));
    }
    out.sort();
    return out.join("; ");
}

// The object names of the screen's controls, sorted.
QString object_names(QWidget* screen)
{
    QStringList names;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith("qt_") || w->window() != screen)
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || is_box(w))
            names << n;
    }
    names.sort();
    names.removeDuplicates();
    return names.join(' ');
}

struct KeyRow {
    QString focus, tab, enter, captions, names;
};

const char* const KEYS[] = {"focus", "tab", "enter", "captions", "names"};

QString KeyRow::* const FIELDS[] = {&KeyRow::focus, &KeyRow::tab, &KeyRow::enter, &KeyRow::captions, &KeyRow::names};

// The kept table: "== <opening>" then one "key: value" line per field.
QMap<QString, KeyRow> read_table(const QString& path)
{
    QMap<QString, KeyRow> table;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return table;
    }
    QTextStream in(&f);
    KeyRow* row = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("== ")) {
            row = &table[line.mid(3).trimmed()];
            continue;
        }
        if (!row || line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        for (int k = 0; k < 5; ++k)
            if (line.startsWith(QString(KEYS[k]) + ": "))
                row->*FIELDS[k] = line.mid(int(strlen(KEYS[k])) + 2);
    }
    return table;
}

QString table_text(const QList<QPair<QString, KeyRow>>& rows)
{
    QString text;
    for (const auto& [opening, row] : rows) {
        text += "== " + opening + "\n";
        for (int k = 0; k < 5; ++k)
            text += QString(KEYS[k]) + ": " + row.*FIELDS[k] + "\n";
        text += "\n";
    }
    return text;
}

// The fields of each Enter chain that Tab visits, where Tab visits them out
// of the chain's order: "b before a" for every pair Tab takes the other way.
QStringList tab_against_enter(const KeyRow& r)
{
    const QStringList tab = r.tab.split(' ');
    QStringList out;
    if (r.enter == "(none)")
        return out;
    for (const QString& chain : r.enter.split(" | ")) {
        int last = -1;
        QString last_name;
        for (const QString& field : chain.split(" > ")) {
            const int at = int(tab.indexOf(field));
            if (at < 0)
                continue;  // hidden or disabled as the screen opens
            if (at < last)
                out << field + " before " + last_name;
            last = at;
            last_name = field;
        }
    }
    return out;
}

KeyRow record(Screen* s)
{
    KeyRow r;
    QWidget* f = focused(s);
    r.focus = f ? name_of(f, s) : "(none)";
    r.captions = caption_places(s);
    r.names = object_names(s);
    r.enter = enter_order(s);
    // Last: Tab moves the focus and may run the boxes' checks on leaving.
    r.tab = tab_order(s);
    return r;
}

} // namespace

class KeyboardTable : public sweep_test::TwoEntrySweep {};

TEST_F(KeyboardTable, EveryScreenKeepsItsFocusTabEnterCaptionsAndNames)
{
    const QMap<QString, KeyRow> kept = read_table(source_dir() + "/tests/core/keyboard_table.txt");
    QList<QPair<QString, KeyRow>> seen;
    QSet<QString> checked;
    for (const Opening& o : sweep_test::screen_openings()) {
        const QString opening = QString::fromStdString(o.name);
        SCOPED_TRACE(o.name);
        QPointer<Screen> s = sweep_test::open_afresh(o);
        ASSERT_TRUE(s) << o.name << " did not open";
        const KeyRow r = record(s);
        seen.append({opening, r});
        checked << opening;
        EXPECT_TRUE(kept.contains(opening)) << o.name << " has no row in the keyboard table";
        const KeyRow k = kept.value(opening);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.*FIELDS[i], k.*FIELDS[i]) << o.name << ": " << KEYS[i];
        // Tab and Enter visit the same boxes in one order.
        EXPECT_EQ(tab_against_enter(r), QStringList()) << o.name << ": Tab against Enter";
    }
    // A screen no longer opened by anything leaves the table with it.
    for (const QString& opening : kept.keys())
        EXPECT_TRUE(checked.contains(opening)) << opening.toStdString() << " is kept but no longer opened";
    EXPECT_GT(checked.size(), 70);

    const QByteArray out = qgetenv("GERP_KEYBOARD_TABLE_OUT");
    if (!out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        f.write(table_text(seen).toUtf8());
    }
}

// An Alt+letter that no button of the screen owns does nothing: the box with
// the focus keeps its text and no message comes.
TEST_F(KeyboardTable, AnAltLetterNoButtonOwnsTypesNothing)
{
    struct Case {
        const char* menu_item;
        const char* box;
        const char* typed;  // typed into the box first
        Qt::Key key;
    };
    const Case cases[] = {
        {"mnusku", "cmb_sort", "", Qt::Key_R},
        {"mnusku", "my_name", "TS-1000", Qt::Key_Q},
        {"mnuprodu", "cmb_sort", "", Qt::Key_R},
        {"skubom", "cmb_job", "JC-2231/A", Qt::Key_U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu_item) + " " + c.box);
        QPointer<Screen> s = sweep_test::open_afresh({c.menu_item, c.menu_item});
        ASSERT_TRUE(s);
        QWidget* box = find_widget(s, c.box);
        ASSERT_NE(box, nullptr);
        focus_on(box);
        if (*c.typed)
            type_text(box, c.typed);
        // A list of fixed entries takes no typing: what it shows is its choice.
        auto* list = qobject_cast<QComboBox*>(box);
        QLineEdit* edit = list ? list->lineEdit() : qobject_cast<QLineEdit*>(box);
        ASSERT_TRUE(edit || list) << "the box takes keys";
        const auto shown = [&] { return edit ? edit->text() : list->currentText(); };
        const QString before = shown();
        const size_t said = dialogs.seen().size();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(dialogs.seen().size(), said);
        ASSERT_TRUE(s) << "the screen stays open";
        EXPECT_EQ(name_of(focused(s), s), QString(c.box));
    }
}
