/*
 * Holds the default-choice rows in one function-local static table that install_default_choices
 * fills once and default_choice_of searches by object names.
 */
#include "core/kit/default_choices.h"

#include <QWidget>

namespace {
std::vector<DefaultChoice>& installed()
{
    static std::vector<DefaultChoice> table;
    return table;
}
} // namespace

void install_default_choices(std::vector<DefaultChoice> rows)
{
    // Only an empty table takes rows, so a second install, even of other rows, changes nothing.
    if (installed().empty())
        installed() = std::move(rows);
}

const std::vector<DefaultChoice>& default_choices()
{
    return installed();
}

const DefaultChoice* default_choice_of(const QWidget* list)
{
    if (!list)
        return nullptr;
    const QWidget* screen = list->window();
    for (const DefaultChoice& d : default_choices())
        if (d.list == list->objectName() && screen && d.screen == screen->objectName())
            return &d;
    return nullptr;
}
