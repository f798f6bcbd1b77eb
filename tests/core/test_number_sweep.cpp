// Every number box of every screen, opened as a user opens it, is held to one
// rule: text that is no number ("12abc", "1e5", "1,5", "1.000,5"), a negative
// where the box's kind forbids one and a percentage outside 0-100 are refused
// when the button that reads the box is pressed, with a message naming the box
// by its caption; the focus goes to the box with its text selected and no row
// of any table changes. Digit grouping (Western and Indian) and blanks around
// a number read as the number they write.

#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/number_box.h"
#include "monitoring/dashboard_fixture.h"
#include "packing/packing1.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>

using namespace dashboard_test;
using namespace sweep_test;

namespace {

std::vector<Opening> openings()
{
    std::vector<Opening> out;
    for (const MenuEntry* e : shown_screen_commands())
        out.push_back({e->name.toStdString(), e->name});
    out.push_back({"packing1", {}, [] { return static_cast<Screen*>(open_single_carton_packing_list()); }});
    out.push_back({"goods_iss", {}, [] {
                       open_goods_issue_challan();
                       return find_screen("goods_iss");
                   }});
    return out;
}

// Every table's checksum: equal before and after a press when no row changed.
QString database_state()
{
    QStringList tables;
    for (const Row& r : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
        tables << "`" + r.text(0) + "`";
    QStringList sums;
    for (const Row& r : db_select("CHECKSUM TABLE " + tables.join(", ")))
        sums << r.text(0) + "=" + r.text(1);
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

    const QString JOB = "JC-2231/A";
};

TEST_P(NumberSweep, EveryNumberBoxRefusesWhatIsNoNumberAndNamesIt)
{
    const Opening& o = GetParam();
    Screen* s = nullptr;
    if (!o.menu_item.isEmpty()) {
        run_menu(o.menu_item);
        s = find_screen(find_menu_entry(o.menu_item)->screen);
    } else {
        s = o.open();
    }
    if (!s || !s->isVisible())
        return;  // its opening stopped with its message: it has no boxes to type into
    QCoreApplication::processEvents();
    close_popups(s);

    QPointer<Screen> live = s;
    QStringList faults;
    for (QLineEdit* box : number_boxes(s)) {
        if (!live)
            break;
        const QString caption = number_caption(box);
        const QString name = box->objectName() + " \"" + caption + "\"";
        EXPECT_FALSE(caption.trimmed().isEmpty()) << name.toStdString() << " has no caption";
        reveal(box, s);
        if (!box->isEnabled() || box->isReadOnly())
            continue;  // a figure the screen works out: nothing to type
        const QString before_text = box->text();

        for (const Good& g : GOOD) {
            if (g.text.size() > box->maxLength() ||
                (number_kind(box) == NumberKind::Percentage && g.value > 100))
                continue;  // cannot be typed into the box, or refused for its size
            box->setText(g.text);
            EXPECT_FALSE(number_refusal(box)) << name.toStdString() << ": \"" << g.text.toStdString() << "\"";
            EXPECT_EQ(number_in(box), g.value) << name.toStdString() << ": \"" << g.text.toStdString() << "\"";
        }

        for (QAbstractButton* button : number_buttons(box)) {
            reveal(button, s);
            if (!button->isEnabled())
                continue;
            for (const Bad& bad : BAD) {
                if (!bad.applies(box) || bad.text.size() > box->maxLength())
                    continue;
                const QString what = name + " with \"" + bad.text + "\", " + button->objectName();
                box->setText(bad.text);
                const QString state = database_state();
                const size_t seen = dialogs.seen().size();
                button->click();
                QCoreApplication::processEvents();
                QWidget* focused = box->window()->focusWidget();
                const QString selected = box->selectedText();
                close_popups(s);
                if (dialogs.seen().size() == seen) {
                    faults << what + ": nothing said";
                } else {
                    const DialogRecord& d = dialogs.seen()[seen];
                    const QString said = d.title + " / " + d.text;
                    if (!said.contains(caption) || said.contains("Blank"))
                        faults << what + ": said \"" + said + "\"";
                    else if (focused != box || selected != bad.text)
                        faults << what + ": the focus is on " + (focused ? focused->objectName() : QString("nothing")) +
                                      ", \"" + selected + "\" selected, not the box with its text selected";
                }
                if (database_state() != state)
                    faults << what + ": rows changed";
                if (!live)
                    break;
            }
        }
        box->setText(before_text);
    }
    EXPECT_TRUE(faults.isEmpty()) << o.name << ":\n  " << faults.join("\n  ").toStdString();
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
