#pragma once
#include <QString>
#include <vector>

class QWidget;

// A list opens with nothing chosen: the user picks or types its entry. The
// lists below are the only ones that open on an entry of their own, because
// that entry is itself a whole choice (a fixed mode such as Issue or
// Receive, a register's kind, a filter's "< All> "), never a party, worker,
// buyer, style attribute, ship-to, job card, item or process. Each row names
// the screen (its object name), the list (its object name) and why.
struct DefaultChoice {
    QString screen;
    QString list;
    QString reason;
};

// Installs the program's rows (src/screens/default_choice_rows.cpp), once: a
// later install leaves the first in place. Until then no list opens on an entry.
void install_default_choices(std::vector<DefaultChoice> rows);

// Every list that opens on an entry, with its reason.
const std::vector<DefaultChoice>& default_choices();

// The row of `list` (looked up by its screen's and its own object names), or
// nullptr for a list that opens with nothing chosen.
const DefaultChoice* default_choice_of(const QWidget* list);
