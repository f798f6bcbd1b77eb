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
    NoSaveButton,   // it stores what is typed, yet shows no Save button as it opens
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

// The lists of a screen that a sweep passes over: every list of a screen is
// swept (shown, enabled, with an entry other than the one shown to choose)
// but those a row here counts, with the reason: hidden (shown only later, or
// never on this mode), disabled (they show what the screen found), or holding
// no entry to choose on the sweeps' company. A row names a screen (its
// registered name: every command of it), or a menu item whose mode shows
// other lists than its screen's row counts (its object name: that command
// alone).
struct ListsPassedOver {
    QString opening;
    int hidden = 0;
    int disabled = 0;
    int no_entry = 0;
    QString reason;
};

const std::vector<ListsPassedOver>& lists_passed_over();

// The row of `opening`: its menu item's own, else its screen's; nullptr when
// the sweep sweeps every list it shows.
const ListsPassedOver* lists_passed_over_on(const QString& opening);

// Whether the screen of `opening` shows a Save button as it opens: every
// screen that stores what is typed does, but those the exceptions name.
bool shows_save_button(const QString& opening);

// Whether the screen of `opening` has no list at all (hidden ones included):
// it sweeps no list and passes over none.
bool has_no_list(const QString& opening);

// Every screen a command row of the menu shows, each once, in menu order
// (rows under a hidden menu included).
QStringList menu_screens();

} // namespace screen_table
