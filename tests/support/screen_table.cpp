#include "support/screen_table.h"

#include "core/app/menu_table.h"

namespace screen_table {

const std::vector<ScreenException>& screen_exceptions()
{
    using enum Exception;
    // clang-format off
    static const std::vector<ScreenException> table = {
        // screen, exception, reason
        {"buyer_po_regi",         StoresNothing, "a register"},
        {"inven_regi",            StoresNothing, "a register"},
        {"pend_regi",             StoresNothing, "a register"},
        {"prod_register",         StoresNothing, "a register"},
        {"stock_register_fabric", StoresNothing, "a register"},
        {"stock_register_trim",   StoresNothing, "a register"},
        {"Store_summary",         StoresNothing, "a report"},
        {"tna_view",              StoresNothing, "a report"},
        {"Job_card_summary",      StoresNothing, "a report"},
        {"order_dashboard",       StoresNothing, "a dashboard"},
        {"job_card",              StoresNothing, "a sheet to read"},
        {"CUST_LIST",             StoresNothing, "a list to print"},
        {"led_list",              StoresNothing, "a list to print"},

        {"sku_group", SweepsNoList, "a name master (groups, colours, units, brands, job and process types): a "
                                    "name box and its grid, no list"},
        {"setup",     SweepsNoList, "the company set-up: text boxes only, no list"},
        {"grn_form",  SweepsNoList, "its three lists show the invoice's parties and PO, disabled"},
    };
    // clang-format on
    return table;
}

QString screen_of(const QString& opening)
{
    if (const MenuEntry* e = find_menu_entry(opening); e && e->kind == MenuKind::Command && !e->screen.isEmpty())
        return e->screen;
    return opening;
}

QString exception_reason(const QString& opening, Exception kind)
{
    const QString screen = screen_of(opening);
    for (const ScreenException& x : screen_exceptions())
        if (x.kind == kind && x.screen == screen)
            return x.reason;
    return {};
}

QStringList menu_screens()
{
    QStringList screens;
    for (const MenuEntry& e : menu_entries())
        if (e.kind == MenuKind::Command && !e.routine_row && !e.screen.isEmpty() && !screens.contains(e.screen))
            screens << e.screen;
    return screens;
}

} // namespace screen_table
