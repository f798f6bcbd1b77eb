#include "core/kit/default_choices.h"

#include <QWidget>

const std::vector<DefaultChoice>& default_choices()
{
    // clang-format off
    static const std::vector<DefaultChoice> table = {
        // screen, list, reason
        {"bomm", "cmb_spec",
         "the kind of size row the size boxes are added as; \"Size Ratio\", the kind entered first, is a whole "
         "choice and each kind is stored only with its figures"},
        {"buyer", "cmb_type",
         "\"<Main>\" makes the party a main buyer, a whole choice of its own; no buyer is chosen by it"},
        {"CUST_LIST", "Combo1",
         "the order of the list, \"name\" to begin with: a whole sort choice that stores nothing"},
        {"fabric", "cmb_ocp",
         "the costing-only flag: \"NO\" (an item bought and stored) is the whole ordinary choice"},
        {"frm_main", "cmb_company",
         "the login offers the active companies by priority: the workstation logs in to the first unless the "
         "user picks another"},
        {"frm_main", "cmb_fin", "the database holds one financial year, the list's only entry"},
        {"led_list", "Combo1",
         "the order of the list, \"name\" to begin with: a whole sort choice that stores nothing"},
        {"skumaster", "cmb_sort",
         "the order of the style list, \"ID\" (newest first) to begin with: a whole sort choice that stores "
         "nothing"},
        {"skurate", "cmb_sort",
         "the order of the style list, \"ID\" (newest first) to begin with: a whole sort choice that stores "
         "nothing"},
        {"tna", "cmb_group",
         "the blank first entry is a step of no document group (its status shows N/A), a whole choice"},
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
