/*
 * Answers the sweep tests' questions about a screen from two fixed tables and the menu table. Each
 * query first turns an opening into a screen name with screen_of, because exception rows are keyed
 * by the screen's registered name, while passed-over rows may name either a screen or one menu
 * item. exception_reason scans the exceptions for a matching kind and screen. shows_save_button
 * and has_no_list combine its answers with lists_passed_over_on. menu_screens lists the distinct
 * screens of the menu's command rows.
 */
#include "support/screen_table.h"

#include "core/app/menu_table.h"

namespace screen_table {

// Built once on the first call and returned by reference for the program's life. One screen may
// have rows of several kinds, as setup and grn_form each have both SweepsNoList and NoSaveButton,
// so a lookup needs kind and screen both to match.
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

        {"bomm",         NoSaveButton, "each part of the bill is stored by its own Add"},
        {"fabric",       NoSaveButton, "a fabric or trim is stored by Add"},
        {"setup",        NoSaveButton, "the company set-up is stored by Update"},
        {"po_dist",      NoSaveButton, "each despatch instruction is stored by Add"},
        {"prod_process", NoSaveButton, "each stage's entry is stored by Add"},
        {"grn_form",     NoSaveButton, "the goods received are stored by Update"},
        {"doc_master",   NoSaveButton, "its Save shows with the document's panel, after New Document"},
        {"doc_issue",    NoSaveButton, "its Save shows with the issue's panel, after New Document"},
    };
    // clang-format on
    return table;
}

// Also built once. The three counts are separate tallies of one screen's lists, so invoice's row
// passes over six lists: three hidden and three disabled. A row whose counts are all zero can
// still be found, and when it names a menu item it takes the place of its screen's row, so every
// list is swept.
const std::vector<ListsPassedOver>& lists_passed_over()
{
    // clang-format off
    static const std::vector<ListsPassedOver> table = {
        // screen or menu item,  hidden, disabled, no entry, reason
        {"bomm",          1, 0, 0, "hidden: the size plan's row kind (cmb_spec), shown once Other Specifications "
                                   "is ticked"},
        {"cut_iss",       0, 0, 1, "no entry: the item list (cmb_item) lists the job card's bill of material once "
                                   "a job card is chosen"},
        {"emb_cut_iss",   0, 0, 1, "no entry: the item list (cmb_item) lists the job card's bill of material once "
                                   "a job card is chosen"},
        {"doc_master",    6, 0, 0, "hidden: the document's panel (buyer, job card, type, status, inspection type, "
                                   "brand), shown by New Document"},
        {"goods_rcv",     0, 0, 1, "no entry: the process list (cmb_order) lists the processes on the dyeing and "
                                   "printing receipts only"},
        {"grey_poform",   0, 0, 1, "no entry: the item list (cmb_item) lists the job card's items once a job card "
                                   "is chosen"},
        {"grn_form",      0, 3, 0, "disabled: the bill-to, ship-to and PO lists show the invoice's"},
        {"invoice",       3, 3, 0, "hidden: the job card, style and colour lists of the line, shown by Show; "
                                   "disabled: the bill-to, ship-to and PO lists show the packing list's"},
        {"Opening_stock", 1, 0, 0, "hidden: the stock entries' job card list (cmb_style), which an opening stock "
                                   "does not take"},
        {"packing1",      3, 0, 3, "hidden: the style, colour and size lists of the carton, shown by Show; no "
                                   "entry: the bill-to, ship-to and PO lists list the job card's parties once a "
                                   "job card is chosen"},
        {"packing2",      2, 0, 3, "hidden: the style and colour lists of the carton, shown by Show; no entry: the "
                                   "bill-to, ship-to and PO lists list the job card's parties once a job card is "
                                   "chosen"},
        {"po_dist",       2, 1, 0, "hidden: the location and PO lists, shown by Show; disabled: the buyer list "
                                   "shows the job card's buyer"},
        {"prod_process",  3, 0, 0, "hidden: the job work type list (job work issue only), and the mode and quality "
                                   "lists of the entry, shown by Show"},
        {"prod_register", 1, 0, 0, "hidden: the job work type list, shown on the job work issue register only"},
        {"skurate",       0, 4, 0, "disabled: the style's buyer, brand, colour and category show the style chosen"},

        // menu items whose mode shows other lists than their screen's row counts
        {"mnudyerec",     0, 0, 0, "the dyeing receipt's process list lists its processes: every list swept"},
        {"mnuprinrec",    0, 0, 0, "the printing receipt's process list lists its processes: every list swept"},
        {"fissmisc",      1, 0, 1, "hidden: the order type, which a misc issue does not take; no entry: the item "
                                   "list (cmb_item) lists the job card's items once a job card is chosen"},
        {"mnuacciss",     1, 0, 1, "hidden: the order type, which a misc issue does not take; no entry: the item "
                                   "list (cmb_item) lists the job card's items once a job card is chosen"},
        {"mnujobiss",     2, 0, 0, "hidden: the mode and quality lists of the entry, shown by Show (the job work "
                                   "type list shows on this mode)"},
        {"mnujobregi",    0, 0, 0, "the job work issue register shows its job work type list: every list swept"},
    };
    // clang-format on
    return table;
}

const ListsPassedOver* lists_passed_over_on(const QString& opening)
{
    // A row naming the opening itself beats its screen's row wherever it stands in the table. The
    // scan runs to the end, so if two rows named the same opening, the later one would win.
    const ListsPassedOver* own = nullptr;
    const ListsPassedOver* of_screen = nullptr;
    const QString screen = screen_of(opening);
    for (const ListsPassedOver& row : lists_passed_over()) {
        if (row.opening == opening)
            own = &row;
        else if (row.opening == screen)
            of_screen = &row;
    }
    return own ? own : of_screen;
}

QString screen_of(const QString& opening)
{
    // Only a command row with a screen maps to that screen. An unknown name, a non-command row or
    // a row with no screen is returned as given, so a screen's own name maps to itself.
    if (const MenuEntry* e = find_menu_entry(opening); e && e->kind == MenuKind::Command && !e->screen.isEmpty())
        return e->screen;
    return opening;
}

// Returns the first matching row's reason. Every row in the table has a non-empty reason, so an
// empty result means the exception does not hold.
QString exception_reason(const QString& opening, Exception kind)
{
    const QString screen = screen_of(opening);
    for (const ScreenException& x : screen_exceptions())
        if (x.kind == kind && x.screen == screen)
            return x.reason;
    return {};
}

bool shows_save_button(const QString& opening)
{
    // A screen that stores nothing also counts as having no Save button, so either exception makes
    // this false.
    return exception_reason(opening, Exception::StoresNothing).isEmpty() &&
           exception_reason(opening, Exception::NoSaveButton).isEmpty();
}

bool has_no_list(const QString& opening)
{
    // Both conditions are needed. grn_form has a SweepsNoList row but also a passed-over row for
    // its three disabled lists, so it is not list-free. setup and sku_group have no passed-over
    // row, so they are.
    return !exception_reason(opening, Exception::SweepsNoList).isEmpty() && !lists_passed_over_on(opening);
}

QStringList menu_screens()
{
    QStringList screens;
    // Rows marked routine_row are skipped. The contains check keeps each screen once, at its first
    // menu position, at a cost quadratic in the number of screens.
    for (const MenuEntry& e : menu_entries())
        if (e.kind == MenuKind::Command && !e.routine_row && !e.screen.isEmpty() && !screens.contains(e.screen))
            screens << e.screen;
    return screens;
}

} // namespace screen_table
