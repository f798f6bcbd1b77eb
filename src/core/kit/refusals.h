#pragma once
#include <QString>
#include <initializer_list>
#include <optional>

class Field;
class QWidget;

// A refusal before anything is stored, naming the box refused.
struct Refusal {
    QString text;
    QString title;
    QWidget* box = nullptr;  // the box refused; it gets the focus, its text selected
};

// A master list (ItemCombo::set_master) showing text that matches none of its
// entries: its refusal, by default "<caption> is not in the list" / "Invalid <caption>".
std::optional<Refusal> refuse_unlisted(const Field& list);
// A box a record cannot be without (a master's name) left blank: "<caption>
// is blank", title "Invalid <caption>" (its declared caption).
std::optional<Refusal> refuse_blank(const Field& box);
// A list a record cannot be without, left with no entry chosen: "Choose the
// <caption>", title "Invalid <caption>" (box_caption). A list showing text
// that is no entry is refuse_unlisted's.
std::optional<Refusal> refuse_unchosen(const Field& list);
// The first master list shown and enabled on `screen` (in focus order) that
// refuse_unlisted refuses. Add and Save of every screen ask it before storing
// anything, so no text outside a master's entries is stored under its name.
std::optional<Refusal> refuse_unlisted_lists(const QWidget* screen);
// The first of `lists` that refuse_unlisted refuses: a button that stores
// some of a screen's lists (Save storing the header) checks only those.
std::optional<Refusal> refuse_unlisted_among(std::initializer_list<const Field*> lists);

// Shows the refusal (information icon) and puts the focus on its box; false
// when there is none, so a screen writes `if (refused(...)) return;`.
bool refused(const std::optional<Refusal>& refusal);
