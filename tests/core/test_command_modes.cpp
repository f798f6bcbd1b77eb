// Menu commands that open one screen in several modes (the name masters, the
// item masters, the order, receipt and stage screens, the registers): a
// command chosen while the screen is open for another command shows the
// screen as that command opens it alone, with its caption, its title and
// its table, and what is saved goes to that command's table.

#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "masters/sku_group.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/sweeps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

using namespace sweep_test;

namespace {

// The captions a screen shows: its window title, its mode and every label.
QStringList captions(Screen* s)
{
    QStringList out = {"title = " + s->windowTitle(), "mode = " + s->mode()};
    for (QLabel* l : s->findChildren<QLabel*>())
        if (!l->objectName().isEmpty())
            out << l->objectName() + " = " + l->text();
    return out;
}

class CommandModes : public TwoEntrySweep {
protected:
    Screen* open(const MenuEntry* e)
    {
        run_menu(e->name);
        QCoreApplication::processEvents();
        return find_screen(e->screen);
    }
};

TEST_F(CommandModes, EachCommandShowsItsOwnScreenWhateverWasOpenBefore)
{
    std::map<QString, std::vector<const MenuEntry*>> by_screen;
    for (const MenuEntry* e : shown_screen_commands())
        by_screen[e->screen].push_back(e);

    QStringList faults;
    int pairs = 0;
    for (const auto& [screen, commands] : by_screen) {
        if (commands.size() < 2)
            continue;
        for (const MenuEntry* second : commands) {
            close_all_screens();
            Screen* alone = open(second);
            if (!alone) {
                faults << second->name + ": opens no screen on the company in use";
                continue;
            }
            const QStringList expected = captions(alone);
            for (const MenuEntry* first : commands) {
                if (first == second)
                    continue;
                close_all_screens();
                if (!open(first)) {
                    faults << first->name + ": opens no screen on the company in use";
                    continue;
                }
                Screen* s = open(second);
                ++pairs;
                if (!s) {
                    faults << first->name + " then " + second->name + ": no screen";
                    continue;
                }
                const QStringList shown = captions(s);
                if (shown != expected) {
                    QStringList diff;
                    for (int k = 0; k < qMax(shown.size(), expected.size()); ++k)
                        if (shown.value(k) != expected.value(k))
                            diff << shown.value(k) + " (alone: " + expected.value(k) + ")";
                    faults << first->name + " then " + second->name + ": " + diff.join(", ");
                }
            }
        }
    }
    EXPECT_GT(pairs, 0) << "no screen is opened by two commands";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Unit Master open, then Fabric Group chosen: the name typed is a fabric
// group, never a unit.
TEST_F(CommandModes, ANameSavedGoesToTheTableOfTheLastCommand)
{
    const int units = count_rows("unit");
    run_menu("mnuunit");
    run_menu("fgroup");
    auto* s = screen_as<sku_group>("sku_group");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->label_caption->text(), "Fabric Group Module");
    retype(control<QLineEdit>(s, "my_name"), "KNITTED");
    click(s->save_button);
    EXPECT_EQ(count_rows("fabric_group", "name = 'KNITTED'"), 1);
    EXPECT_EQ(count_rows("unit"), units);
}

} // namespace
