/*
 * Maps a header table name to its mode: the upper-cased first letter sets the trim flag, title and
 * number caption, and the whole name sets the type list and print title. Unmatched names keep the
 * fabric defaults, no type list and an empty print title.
 */
#include "procurement/order_modes.h"

OrderMode order_mode(const QString& master_table)
{
    const QString table = master_table.trimmed().toUpper();
    // A blank name takes the letter G, so it gets the fabric captions.
    const QChar letter = table.isEmpty() ? QChar('G') : table.at(0);

    OrderMode m;
    m.letter = letter;
    m.title = "Fabric Purchase Order ";
    m.number_label = "Purchase Order No && Date";
    m.types = OrderMode::Types::None;
    m.trims = letter == 'T';
    if (letter == 'T')
        m.title = "Accesories and Trims Job Order";
    else if (letter == 'P') {
        m.title = "Printer Job Order";
        m.number_label = "Printer Job Order No && Date";
    } else if (letter == 'D') {
        m.title = "Dyeing Job Order";
        m.number_label = "Dying Job Order No && Date";
    }

    if (table == "GREY_PO_MASTER" || table == "TRIM_PO_MASTER") {
        m.types = OrderMode::Types::Purchase;
        m.print_title = "Purchase Order ";
    } else if (table == "DYE_PO_MASTER") {
        m.types = OrderMode::Types::Process;
        m.print_title = "Dyeing Job Order ";
    } else if (table == "PRINT_PO_MASTER") {
        m.types = OrderMode::Types::Process;
        m.print_title = "Printer Job Order";
    } else if (table == "GREY_ISS_MASTER") {
        m.print_title = "Challan (Fabric Issue)";
    } else if (table == "TRIM_ISS_MASTER") {
        m.print_title = "Job Order Challan(Accessories)";
    }
    return m;
}
