#include "core/kit/carry_overs.h"

#include <QWidget>

const std::vector<CarryOver>& carry_overs()
{
    // clang-format off
    static const std::vector<CarryOver> table = {
        // screen, box, reason
        {"cut_iss", "tdate",
         "the date the clerk gave stays for the next issue of the day: a job card moved to another worker, or a "
         "number typed for a new issue, starts under it"},
        {"emb_cut_iss", "tdate",
         "the date the clerk gave stays for the next issue of the day: a job card moved to another worker, or a "
         "number typed for a new issue, starts under it"},
    };
    // clang-format on
    return table;
}

const CarryOver* carry_over_of(const QWidget* box)
{
    if (!box)
        return nullptr;
    const QWidget* screen = box->window();
    for (const CarryOver& c : carry_overs())
        if (c.box == box->objectName() && screen && c.screen == screen->objectName())
            return &c;
    return nullptr;
}
