#pragma once
#include "core/app/hand_over.h"

#include <QString>
#include <functional>
#include <vector>

// The main menu as a table: one row per item, in display order. A command row
// says which shared values it writes, which controls of its screen it sets and
// which screen it shows. The rows are the program's (src/screens/menu_rows.cpp:
// find the screen behind a caption there), installed at start-up; this is the
// menu's mechanism: find a row, tell whether it can run, run it.

enum class MenuKind {
    Menu,       // a menu (on the bar or a sub-menu)
    Command,    // runs its row: values, controls, then shows the screen or runs the routine
    NoCommand,  // shown, does nothing
    Separator,
    Hidden,     // never displayed, nor anything under it
};

// A control of the opened screen set by a command. An empty control name means
// the window caption; `hide` makes the control invisible instead.
struct ControlSetting {
    QString control;
    QString text;
    bool hide = false;
};

struct MenuEntry {
    QString parent;   // object name of the menu it belongs to; empty for the menu bar
    QString name;     // object name
    QString caption;  // as stored: "&" marks the access key, "&&" shows one "&"
    MenuKind kind = MenuKind::Command;
    QString screen;   // the screen it shows
    HandOver hand_over;  // what the screen is opened with: its mode, tables, stage, title
    std::function<void()> values;            // step 1: shared values
    std::vector<ControlSetting> controls;    // step 2: controls of the screen, in order
    std::function<void()> after_controls;    // values written after the controls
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

// Runs a command row: (1) values, (2) controls (opening the screen hidden, so its
// load sees the values but not the controls), then the late values, (3) show.
void run_menu_command(const MenuEntry& entry);
