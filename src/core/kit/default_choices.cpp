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
        {"buyer_po_regi", "cmb_party", "the register's buyer filter: \"< All> \" lists the lines of every buyer, a whole choice"},
        {"buyer_po_regi", "stk_sort", "the register's sort order: \"Entry No\" lists the lines in order number, a whole choice"},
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
        {"pend_regi", "Combo1", "the pending report's item filter: \"< All Items > \" reports every item, a whole choice"},
        {"pend_regi", "cmb_job", "the pending report's job card filter: \"< All> \" reports every job card, a whole choice "
                                 "(a job card handed over by the order dashboard is chosen instead)"},
        {"pend_regi", "cmb_party", "the pending report's supplier filter: \"< All> \" reports every supplier, a whole choice"},
        {"pend_regi", "sort_type", "the pending report's sort order: \"ID\" lists the lines in the order they were entered, "
                                   "a whole choice"},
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
