#pragma once
#include "core/app/hand_over.h"

#include <QString>
#include <functional>
#include <vector>

// The main menu as a table: one row per item, in display order. A command row
// says which screen it shows and the set it opens it with (and which shared
// values it writes). The rows are the program's (src/screens/menu_rows.cpp:
// find the screen behind a caption there), installed at start-up; this is the
// menu's mechanism: find a row, tell whether it can run, run it.

enum class MenuKind {
    Menu,       // a menu (on the bar or a sub-menu)
    Command,    // runs its row: values, then shows the screen with its set or runs the routine
    NoCommand,  // shown, does nothing
    Separator,
    Hidden,     // never displayed, nor anything under it
};

struct MenuEntry {
    QString parent;   // object name of the menu it belongs to; empty for the menu bar
    QString name;     // object name
    QString caption;  // as stored: "&" marks the access key, "&&" shows one "&"
    MenuKind kind = MenuKind::Command;
    QString screen;   // the screen it shows
    HandOver hand_over;  // what the screen is opened with: its mode, tables, stage, title
    std::function<void()> values;            // shared values written before the screen is shown
    std::function<void()> routine;           // a maintenance routine instead of a screen
    bool routine_row = false;                 // runs a routine (its own, or one registered for it)
};

// Installs the menu's rows, once: a later install leaves the first in place,
// so the rows menu_entries() gave stay valid. Until then the menu is empty.
void install_menu(std::vector<MenuEntry> rows);

const std::vector<MenuEntry>& menu_entries();
const MenuEntry* find_menu_entry(const QString& name);

// A subsystem provides the maintenance routine of a routine row (named by the
// row's object name, such as "mnudate"); the row stays greyed out until then.
// An empty routine takes it back.
void register_menu_routine(const QString& item, std::function<void()> routine);

// Whether the command can run on this build (its screen or routine exists).
bool menu_command_available(const MenuEntry& entry);

// Runs a command row: its values, then shows its screen with the row's set.
void run_menu_command(const MenuEntry& entry);
