#include "core/kit/default_choices.h"

#include <QWidget>

const std::vector<DefaultChoice>& default_choices()
{
    // clang-format off
    static const std::vector<DefaultChoice> table = {
        // screen, list, reason
        {"cut_iss", "cmb_item_type",
         "the kind of material issued, Fabric or Trims: the item list always lists one of the two kinds, and a "
         "cutting issue begins with its fabric"},
        {"emb_cut_iss", "cmb_item_type",
         "the kind of material issued, Fabric or Trims: the item list always lists one of the two kinds, and an "
         "embroidery issue begins with its fabric"},
        {"frm_main", "cmb_company",
         "the login offers the active companies by priority: the workstation logs in to the first unless the "
         "user picks another"},
        {"frm_main", "cmb_fin", "the database holds one financial year, the list's only entry"},
        {"inven_regi", "cmb_job",
         "the filter's whole entry \"<Select Job>\": every job card, until the user picks one"},
        {"inven_regi", "cmb_party",
         "the filter's whole entry \"< All> \": every party, until the user picks one"},
        {"inven_regi", "stk_sort",
         "the register's order: \"Entry No\", the order the documents were numbered in, until the user picks "
         "another"},
        {"prod_process", "Combo2",
         "the entry's mode: the stage's first step (Issue, or Receive where the stage only receives), with which "
         "every job card begins there"},
        {"prod_process", "cmb_rej",
         "the quality of an entry: \"OK\" until the checker marks pieces rejected"},
        {"prod_register", "Combo1",
         "the filter's whole entry \"<Select Party>\": every job worker, until the user picks one"},
        {"prod_register", "cmb_mode",
         "the register's kind: \"Issued only\", the pieces sent out, until the user picks another"},
        {"prod_register", "cmb_style",
         "the filter's whole entry \"<Select Job Card>\": every job card, until the user picks one"},
        {"stock_register_fabric", "Combo1",
         "the list's own first entry \"< All Items > \": the register shows no item's movements until the user "
         "picks an item"},
        {"stock_register_trim", "Combo1",
         "the list's own first entry \"< All Items > \": the register shows no item's movements until the user "
         "picks an item"},
        {"Store_summary", "cmb_categ",
         "the filter's whole entry \"< All Category> \": every group, until the user picks one"},
        {"Store_summary", "Combo1",
         "the filter's whole entry \"< All Items > \": every item, until the user picks one"},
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
