// Every screen, opened as a user opens it, declares each of its editable
// boxes and lists to the kit, and every declared box is held to one rule:
// text that is no number ("12abc", "1e5", "1,5", "1.000,5"), a negative where
// the box's kind forbids one, a percentage outside 0-100, more decimals than
// its column keeps ("0.00001" among them), a number beyond its column's
// range, a text longer than its column and a date no calendar has are
// refused when the button that reads the box is pressed, with a message
// naming the box by its caption; the focus goes to the box with its text
// selected and no row of any table changes. Digit grouping (Western and
// Indian) and blanks around a number read as the number they write, and what
// a button stores of them is the number typed, read back from its table.

#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "monitoring/dashboard_fixture.h"
#include "orders/job_card.h"
#include "packing/packing1.h"
#include "quality/doc_master.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <functional>

using namespace dashboard_test;
using namespace sweep_test;

namespace {

std::vector<Opening> openings()
{
    std::vector<Opening> out = screen_openings();
    // Screens a drill-down or another screen opens.
    out.push_back({"job_card", {}, [] { return open_job_card_sheet("JC-2231/A"); }});
    out.push_back({"doc_master", {}, [] { return open_document_master("JC-2231/A", "FIT"); }});
    out.push_back({"doc_issue", {}, [] { return show_screen("doc_issue"); }});
    out.push_back({"CUST_LIST", {}, [] { return show_screen("CUST_LIST"); }});
    out.push_back({"led_list", {}, [] { return show_screen("led_list"); }});
    return out;
}

// Every table's checksum by its name (without the database's).
QMap<QString, QString> table_sums()
{
    QStringList tables;
    for (const Row& r : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
        tables << "`" + r.text(0) + "`";
    QMap<QString, QString> sums;
    for (const Row& r : db_select("CHECKSUM TABLE " + tables.join(", ")))
        sums.insert(r.text(0).section('.', -1).toLower(), r.text(1));
    return sums;
}

// Equal before and after a press when no row changed.
QString database_state()
{
    QStringList sums;
    const QMap<QString, QString> all = table_sums();
    for (auto i = all.begin(); i != all.end(); ++i)
        sums << i.key() + "=" + i.value();
    return sums.join(";");
}

// Shows the panels around a control that the screen shows only later (after
// Show, or for another mode): the sweep reaches every declared box.
void reveal(QWidget* w, QWidget* screen)
{
    QList<QWidget*> hidden;
    for (QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (p->isHidden())
            hidden.prepend(p);
    for (QWidget* p : hidden)
        p->show();
}

// A text the box must refuse, when it applies to the box.
struct Bad {
    QString text;
    bool applies(const QLineEdit* box) const
    {
        if (text == "-5")
            return !negative_allowed(box);
        if (text == "150")
            return number_kind(box) == NumberKind::Percentage;
        return true;
    }
};

const Bad BAD[] = {{"12abc"}, {"1e5"}, {"1,5"}, {"1.000,5"}, {"-5"}, {"150"}};

// The texts a box's column cannot hold: one decimal more than it keeps,
// "0.00001" where it keeps fewer than five, one digit more than its range.
QStringList beyond_column(const QLineEdit* box)
{
    const ColumnShape c = column_shape(input_column(box));
    QStringList out;
    if (!c.number)
        return out;
    if (c.scale >= 0)
        out << "1." + QString(c.scale + 1, '1');
    if (c.scale >= 0 && c.scale < 5)
        out << "0.00001";
    if (!c.max_text.isEmpty() && number_kind(box) != NumberKind::Percentage)  // a percentage stops at 100
        out << "9" + c.max_text.section('.', 0, 0);
    return out;
}

void set_text_of(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(box); list && list->isEditable())
        list->setEditText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->setPlainText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(box))
        edit->setPlainText(text);
}

QString selected_in(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->selectedText();
    if (auto* list = qobject_cast<const QComboBox*>(box); list && list->lineEdit())
        return list->lineEdit()->selectedText();
    return input_text(box);  // a multi-line box: the focus is what the user sees
}

// A name for the faults list: object name and caption.
QString named_box(const QWidget* box)
{
    return box->objectName() + " \"" + input_caption(box) + "\"";
}

struct Good {
    QString text;
    double value;
};
const Good GOOD[] = {{"1,000", 1000}, {"1,00,000", 100000}, {" 12 ", 12}};

class NumberSweep : public ErpTest, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company_in_use(JOB);
        dialogs.answer_any();
        main_window();
    }

    // The screen opened as the user opens it; a failure when it does not open.
    Screen* open_screen()
    {
        const Opening& o = GetParam();
        Screen* s = nullptr;
        if (!o.menu_item.isEmpty()) {
            run_menu(o.menu_item);
            s = find_screen(find_menu_entry(o.menu_item)->screen);
        } else {
            s = o.open();
        }
        if (!s || !s->isVisible()) {
            ADD_FAILURE() << o.name << " did not open" << said_so_far();
            return nullptr;
        }
        QCoreApplication::processEvents();
        close_popups(s);
        return s;
    }

    std::string said_so_far() const
    {
        QStringList said;
        for (const DialogRecord& d : dialogs.seen())
            said << d.title + " / " + d.text;
        return said.isEmpty() ? std::string() : ": said " + said.join("; ").toStdString();
    }

    // Presses the button with the box holding `text`; a fault when the press
    // is not refused naming the box, with the focus on it, or a row changed.
    void expect_refused(QWidget* screen, QWidget* box, QAbstractButton* button, const QString& text,
                        const QPointer<Screen>& live, QStringList& faults)
    {
        const QString caption = input_caption(box);
        const QString what = named_box(box) + " with \"" + text.left(40) + "\", " + button->objectName();
        set_text_of(box, text);
        const QString state = database_state();
        const size_t seen = dialogs.seen().size();
        button->click();
        QCoreApplication::processEvents();
        if (!live)
            return;
        QWidget* focused = box->window()->focusWidget();
        const QString selected = selected_in(box);
        close_popups(screen);
        if (dialogs.seen().size() == seen) {
            faults << what + ": nothing said";
        } else {
            const DialogRecord& d = dialogs.seen()[seen];
            const QString said = d.title + " / " + d.text;
            if (!said.contains(caption) || said.contains("Blank"))
                faults << what + ": said \"" + said + "\"";
            else if ((focused != box && !box->isAncestorOf(focused)) || selected != input_text(box))
                faults << what + ": the focus is on " + (focused ? focused->objectName() : QString("nothing")) +
                              ", \"" + selected + "\" selected, not the box with its text selected";
        }
        if (database_state() != state)
            faults << what + ": rows changed";
    }

    const QString JOB = "JC-2231/A";
};

// Every editable box and list of the screen is declared; a declared column
// exists, every number box names the column it is stored in, and a text box
// cannot take more characters than its column.
TEST_P(NumberSweep, EveryInputIsDeclaredWithItsColumn)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QStringList faults;
    for (QWidget* box : undeclared_inputs(s))
        faults << box->objectName() + " (" + box->metaObject()->className() + ") is not declared";
    for (QWidget* box : editable_inputs(s)) {
        const InputRole role = input_role(box);
        const QString column = input_column(box);
        if (role == InputRole::Number && !column_declared(box) && !box->isHidden())  // hidden: a box kept empty
            faults << named_box(box) + " names no column";
        if (!column.isEmpty() && !column_shape(column).known)
            faults << named_box(box) + ": no column " + column;
        if ((role == InputRole::Number || role == InputRole::Text || role == InputRole::Date) &&
            input_caption(box).trimmed().isEmpty())
            faults << box->objectName() + " has no caption";
        const int chars = column.isEmpty() ? 0 : column_shape(column).max_chars;
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        if (auto* list = qobject_cast<QComboBox*>(box))
            line = list->lineEdit();
        if (role == InputRole::Text && chars > 0 && line && line->maxLength() > chars)
            faults << named_box(box) + QString(" takes %1 characters into %2 of %3").arg(line->maxLength()).arg(column).arg(chars);
    }
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

TEST_P(NumberSweep, EveryNumberBoxRefusesWhatIsNoNumberAndNamesIt)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    QStringList faults;
    for (QLineEdit* box : number_boxes(s)) {
        if (!live)
            break;
        const QString name = named_box(box);
        reveal(box, s);
        if (!box->isEnabled() || box->isReadOnly())
            continue;  // a figure the screen works out: nothing to type
        const QString before_text = box->text();

        for (const Good& g : GOOD) {
            if (g.text.size() > box->maxLength() ||
                (number_kind(box) == NumberKind::Percentage && g.value > 100) ||
                column_refuses_number(g.text, column_shape(input_column(box))))
                continue;  // cannot be typed into the box, or refused for its size
            box->setText(g.text);
            EXPECT_FALSE(number_refusal(box)) << name.toStdString() << ": \"" << g.text.toStdString() << "\"";
            EXPECT_EQ(number_in(box), g.value) << name.toStdString() << ": \"" << g.text.toStdString() << "\"";
        }

        QStringList bad;
        for (const Bad& b : BAD)
            if (b.applies(box))
                bad << b.text;
        bad << beyond_column(box);
        for (QAbstractButton* button : number_buttons(box)) {
            reveal(button, s);
            if (!button->isEnabled())
                continue;
            for (const QString& text : bad) {
                if (text.size() > box->maxLength())
                    continue;
                expect_refused(s, box, button, text, live, faults);
                if (!live)
                    break;
            }
            if (!live)
                break;
        }
        if (live)
            box->setText(before_text);
    }
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// A text longer than its column and a date no calendar has are refused by
// the buttons that store the box, naming it.
TEST_P(NumberSweep, EveryTextAndDateBoxRefusesWhatItsColumnCannotHold)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    QStringList faults;
    for (QWidget* box : editable_inputs(s)) {
        if (!live)
            break;
        const InputRole role = input_role(box);
        if (role != InputRole::Text && role != InputRole::Date)
            continue;
        reveal(box, s);
        if (!box->isEnabled())
            continue;
        const QString before_text = input_text(box);
        QString bad;
        if (role == InputRole::Date) {
            bad = "31/02/2026";
        } else {
            const int chars = column_shape(input_column(box)).max_chars;
            auto* line = qobject_cast<QLineEdit*>(box);
            if (chars <= 0 || line || qobject_cast<QComboBox*>(box))
                continue;  // a one-line box holds no more than its column (checked above)
            bad = QString(chars + 1, 'W');
        }
        for (QAbstractButton* button : input_buttons(box)) {
            reveal(button, s);
            if (button->isEnabled())
                expect_refused(s, box, button, bad, live, faults);
            if (!live)
                break;
        }
        if (live)
            set_text_of(box, before_text);
    }
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Every number box typed with a good text in a grouping its reader takes,
// then the buttons that read them pressed: where a press stored the box's
// table, a row of it holds the number typed (read from the table, not
// through the kit).
TEST_P(NumberSweep, WhatIsStoredIsTheNumberTyped)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    struct Typed {
        QPointer<QWidget> box;
        QString name;
        QString column;
        QString value;
    };
    QList<Typed> typed;
    QList<QAbstractButton*> buttons;
    // Every box filled in the order the screen built it, as a user fills a
    // document: the first entry of a list picked, a text and a date where
    // the box is empty, each number box typed with a good text.
    for (QWidget* box : editable_inputs(s)) {
        if (!live)
            break;
        if (!box->isVisibleTo(s) || !box->isEnabled())
            continue;
        const InputRole role = input_role(box);
        const QString column = input_column(box);
        auto* list = qobject_cast<QComboBox*>(box);
        if (list && (role == InputRole::MasterList || role == InputRole::FixedList)) {
            if (list->count() > 0 && list->currentText().trimmed().isEmpty()) {
                list->setCurrentIndex(0);
                if (list->isEditable())
                    list->setEditText(list->itemText(0));
                if (auto* items = qobject_cast<ItemCombo*>(list))
                    emit items->picked(items->current_id());
                QCoreApplication::processEvents();
                if (live)
                    close_popups(s);
            }
            continue;
        }
        auto* line = qobject_cast<QLineEdit*>(box);
        if (role == InputRole::Date && line && line->text().trimmed().isEmpty()) {
            line->setText(today_text());
            continue;
        }
        if (role == InputRole::Text && !column.isEmpty() && input_text(box).trimmed().isEmpty()) {
            const int chars = column_shape(column).max_chars;
            set_text_of(box, QString("SWEEP").left(chars > 0 ? chars : 5));
            typed.push_back({box, named_box(box), column, input_text(box)});
            for (QAbstractButton* b : input_buttons(box))
                if (!buttons.contains(b))
                    buttons << b;
            continue;
        }
        if (role != InputRole::Number || !line || column.isEmpty() || line->isReadOnly() ||
            number_kind(line) == NumberKind::DocumentNumber)
            continue;
        const ColumnShape c = column_shape(column);
        const Good& g = !column_refuses_number("1,000", c) && number_kind(line) != NumberKind::Percentage
                            ? GOOD[0] : GOOD[2];
        if (column_refuses_number(g.text, c))
            continue;
        line->setText(g.text);
        typed.push_back({box, named_box(box), column, g.text});
        for (QAbstractButton* b : number_buttons(line))
            if (!buttons.contains(b))
                buttons << b;
    }
    QMap<QString, QString> before = table_sums();
    int stored = 0;
    for (QAbstractButton* b : buttons) {
        if (!live)
            break;
        if (!b->isVisibleTo(s) || !b->isEnabled())
            continue;
        // What the boxes the button reads show as it is pressed: the number
        // typed (or the figure the screen worked out from the others), the text typed.
        QList<QPair<Typed, QVariant>> read;
        for (const Typed& t : typed)
            if (t.box && input_buttons(t.box).contains(b)) {
                auto* line = qobject_cast<QLineEdit*>(t.box.data());
                if (line && input_role(line) == InputRole::Number)
                    read.append({t, typed_number(line->text()).value_or(0)});
                else
                    read.append({t, input_text(t.box)});
            }
        b->click();
        QCoreApplication::processEvents();
        if (live)
            close_popups(s);
        const QMap<QString, QString> after = table_sums();
        for (const auto& [t, shown] : read) {
            const QString table = t.column.section('.', 0, 0).toLower();
            if (after.value(table) == before.value(table))
                continue;
            ++stored;
            const QString field = t.column.section('.', 1);
            const int rows = db_value("SELECT COUNT(*) FROM `" + table + "` WHERE `" + field + "` = ?",
                                      {shown}).toInt();
            EXPECT_GT(rows, 0) << GetParam().name << ": " << t.name.toStdString() << " typed \""
                               << t.value.toStdString() << "\", showing " << shown.toString().toStdString()
                               << " at " << b->objectName().toStdString() << ", stored no row of "
                               << t.column.toStdString() << " with it";
        }
        before = after;
    }
    RecordProperty("stored", stored);
}

INSTANTIATE_TEST_SUITE_P(Screens, NumberSweep, ::testing::ValuesIn(openings()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

} // namespace
