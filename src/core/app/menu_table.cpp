/*
 * Keeps the menu table and the routines registered by name in function-local statics, and decides
 * whether each command row can run and runs it. A routine row runs its own routine, or else the
 * one registered under its object name. Any other command row shows its screen with the row's
 * hand-over set.
 */
#include "core/app/menu_table.h"

#include "core/app/screen_host.h"

#include <QHash>

namespace {

std::vector<MenuEntry>& installed_menu()
{
    static std::vector<MenuEntry> table;
    return table;
}

QHash<QString, std::function<void()>>& registered_routines()
{
    static QHash<QString, std::function<void()>> routines;
    return routines;
}

// The routine a routine row runs: its own, else the one registered for it.
std::function<void()> routine_of(const MenuEntry& e)
{
    if (e.routine)
        return e.routine;
    return registered_routines().value(e.name);
}

} // namespace

void register_menu_routine(const QString& item, std::function<void()> routine)
{
    if (routine)
        registered_routines().insert(item, std::move(routine));
    else
        registered_routines().remove(item);
}

void install_menu(std::vector<MenuEntry> rows)
{
    // Only the first non-empty install takes effect. Installing an empty vector leaves the table
    // empty, so a later install still takes.
    if (installed_menu().empty())
        installed_menu() = std::move(rows);
}

const std::vector<MenuEntry>& menu_entries()
{
    return installed_menu();
}

const MenuEntry* find_menu_entry(const QString& name)
{
    for (const MenuEntry& e : menu_entries())
        if (e.kind != MenuKind::Separator && e.name == name)
            return &e;
    return nullptr;
}

bool menu_command_available(const MenuEntry& e)
{
    if (e.kind != MenuKind::Command)
        return false;
    if (e.routine_row)
        return bool(routine_of(e));
    return !e.screen.isEmpty() && screen_available(e.screen);
}

void run_menu_command(const MenuEntry& e)
{
    // Checked again here, so a row run other than through an enabled item does nothing when it is
    // unavailable.
    if (!menu_command_available(e))
        return;
    // The row's values are written before its screen is shown or its routine is run.
    if (e.values)
        e.values();
    if (e.routine_row) {
        routine_of(e)();
        return;
    }
    show_screen(e.screen, e.hand_over);
}
