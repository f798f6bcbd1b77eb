#pragma once
// The screens the tests go through every one of are the menu's: each command
// row of the menu table (menu_entries()) names the screen it shows, so a new
// screen is one row there. What a test must treat otherwise on some screens
// is one table of exceptions below, each with its reason, by the screen's
// registered name: every menu command (and every opener) of that screen
// shares it.

#include <QString>
#include <QStringList>

#include <vector>

namespace screen_table {

enum class Exception {
    StoresNothing,  // its inputs store nothing (a register, a report, a list to read or print)
    SweepsNoList,   // it shows no list a user chooses an entry in
};

struct ScreenException {
    QString screen;  // the screen's registered name, as the menu rows name it
    Exception kind;
    QString reason;
};

// Every exception, with its reason.
const std::vector<ScreenException>& screen_exceptions();

// The screen a sweep's opening shows: a menu item's object name gives its
// row's screen; any other opening is named after the screen it opens.
QString screen_of(const QString& opening);

// The reason `kind` holds for the screen of `opening`; empty when it does not.
QString exception_reason(const QString& opening, Exception kind);

// Every screen a command row of the menu shows, each once, in menu order
// (rows under a hidden menu included).
QStringList menu_screens();

} // namespace screen_table
