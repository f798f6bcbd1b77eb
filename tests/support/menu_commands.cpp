#include "support/menu_commands.h"

#include <QSet>
#include <QtGlobal>

std::vector<const MenuEntry*> shown_menu_commands()
{
    // A sweep over an empty menu would sweep nothing and pass: the menu is
    // installed at start-up (register_all_screens), before any test lists it.
    if (menu_entries().empty())
        qFatal("the menu is asked for before it is installed (register_all_screens)");
    std::vector<const MenuEntry*> rows;
    QSet<QString> hidden;
    for (const MenuEntry& e : menu_entries()) {
        if (e.kind == MenuKind::Separator)
            continue;
        if (e.kind == MenuKind::Hidden || hidden.contains(e.parent)) {
            hidden.insert(e.name);
            continue;
        }
        if (e.kind == MenuKind::Command)
            rows.push_back(&e);
    }
    return rows;
}

std::vector<const MenuEntry*> shown_screen_commands()
{
    std::vector<const MenuEntry*> rows;
    for (const MenuEntry* e : shown_menu_commands())
        if (!e->routine_row)
            rows.push_back(e);
    return rows;
}
