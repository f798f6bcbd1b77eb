#include "core/kit/default_choices.h"

#include <QWidget>

const std::vector<DefaultChoice>& default_choices()
{
    // clang-format off
    static const std::vector<DefaultChoice> table = {
        // screen, list, reason
        {"doc_issue", "stk_type", "the category filter opens on its whole \"<All>\" entry: Show lists every category"},
        {"doc_master", "Combo2", "the document type is the kind of file Browse offers; a document is a PDF unless the user picks JPG"},
        {"doc_master", "cmb_status", "a new document starts its round as \"Send\"; the status moves on when the buyer answers"},
        {"doc_master", "stk_type", "the group of the dashboard column the user double-clicked, handed over with the job card"},
        {"frm_main", "cmb_company",
         "the login offers the active companies by priority: the workstation logs in to the first unless the "
         "user picks another"},
        {"frm_main", "cmb_fin", "the database holds one financial year, the list's only entry"},
        {"order_dashboard", "cmb_job", "the job card filter opens on its whole \"all job cards\" entry"},
        {"order_dashboard", "cmb_month", "the completion month filter opens on its whole \"<-Any->\" entry"},
        {"order_dashboard", "cmb_order", "the PO filter opens on its whole \"all orders\" entry"},
        {"order_dashboard", "cmb_status", "the status filter opens on \"Pending\", the orders still being worked"},
        {"tna_view", "cmb_days", "the look-ahead opens on four days, today and the next three"},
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
