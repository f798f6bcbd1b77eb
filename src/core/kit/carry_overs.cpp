#include "core/kit/carry_overs.h"

#include <QWidget>

const std::vector<CarryOver>& carry_overs()
{
    // clang-format off
    static const std::vector<CarryOver> table = {
        // screen, box, reason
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
