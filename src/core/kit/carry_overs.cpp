/*
 * Keeps one process-wide table of carry-over rows, set once. A widget's row is found by its own
 * object name together with its top-level window's object name.
 */
#include "core/kit/carry_overs.h"

#include <QWidget>

namespace {
std::vector<CarryOver>& installed()
{
    static std::vector<CarryOver> table;
    return table;
}
} // namespace

void install_carry_overs(std::vector<CarryOver> rows)
{
    // An empty list installed here leaves the table open to a later install.
    if (installed().empty())
        installed() = std::move(rows);
}

const std::vector<CarryOver>& carry_overs()
{
    return installed();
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
