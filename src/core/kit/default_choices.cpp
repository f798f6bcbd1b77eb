#include "core/kit/default_choices.h"

#include <QWidget>

const std::vector<DefaultChoice>& default_choices()
{
    // clang-format off
    static const std::vector<DefaultChoice> table = {
        // screen, list, reason
        {"frm_main", "cmb_company",
         "the login offers the active companies by priority: the workstation logs in to the first unless the "
         "user picks another"},
        {"frm_main", "cmb_fin", "the database holds one financial year, the list's only entry"},
    };
    // clang-format on
    return table;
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
