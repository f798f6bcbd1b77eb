#include "support/menu_commands.h"

#include <QSet>

std::vector<const MenuEntry*> shown_menu_commands()
{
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
