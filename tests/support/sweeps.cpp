#include "support/sweeps.h"

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "packing/packing1.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/menu_commands.h"

#include <QAction>

namespace sweep_test {

std::vector<Opening> screen_openings()
{
    std::vector<Opening> out;
    for (const MenuEntry* e : shown_screen_commands())
        out.push_back({e->name.toStdString(), e->name});
    out.push_back({"packing1", {}, [] { return static_cast<Screen*>(open_single_carton_packing_list()); }});
    out.push_back({"goods_iss", {}, [] {
                       open_goods_issue_challan();
                       return find_screen("goods_iss");
                   }});
    return out;
}

Screen* open_afresh(const Opening& o)
{
    close_all_screens();
    QCoreApplication::processEvents();
    Screen* s = nullptr;
    if (!o.menu_item.isEmpty()) {
        // As the user chooses it in the main window's menu.
        if (mainframe* m = mainframe::instance())
            if (QAction* a = m->menu_action(o.menu_item))
                a->trigger();
        s = find_screen(find_menu_entry(o.menu_item)->screen);
    } else {
        s = o.open();
    }
    if (!s || !s->isVisible())
        return nullptr;
    QCoreApplication::processEvents();
    close_popups(s);
    return s;
}

void insert_second_entries()
{
    using namespace dashboard_test;
    const int buyer = insert_buyer("Zara Sourcing India");
    insert_order(2, "Zara Sourcing India", buyer, "ZR-88120");
    insert_line(2, "PL-2040-POLO", "JC-2232/B", {50, 50, 50, 50, 50, 50});
    db_insert("INSERT INTO sku (name, track_code, buyer) VALUES ('PL-2040-POLO', 'JC-2232/B', 'Zara Sourcing India')");
    db_insert("INSERT INTO fabric (name, unit) VALUES ('Pique 220 GSM', 'KGS')");
    db_insert("INSERT INTO `trim` (name, unit) VALUES ('Care Label Printed', 'PCS')");
    db_insert("INSERT INTO supplier (name, type) VALUES ('Tirupur Cutting Works', 4), ('Anand Embroidery', 6)");
    db_insert("INSERT INTO supplier (name) VALUES ('Vijay Processors')");
    db_insert("INSERT INTO supplier (name, type) VALUES ('Lakshmi Fabric Stores', 1), ('Ganesh Trims Depot', 1)");
    db_insert("INSERT INTO sup_group (name) VALUES ('Trims Suppliers')");
    db_insert("INSERT INTO color (name) VALUES ('White')");
    db_insert("INSERT INTO unit (name) VALUES ('KGS'), ('PCS')");
    db_insert("INSERT INTO job_type (name) VALUES ('PRINT'), ('WASH')");
    db_insert("INSERT INTO print_type (name) VALUES ('Reactive Dyeing'), ('Screen Printing')");
    db_insert("INSERT INTO sku_group (name) VALUES ('Tops'), ('Bottoms')");
    db_insert("INSERT INTO brand (name) VALUES ('North Trail'), ('Urban Knit')");
    db_insert("INSERT INTO fabric_group (name) VALUES ('Knits'), ('Wovens')");
    db_insert("INSERT INTO trim_group (name) VALUES ('Labels'), ('Packing')");
}

int entry_to_choose(const QComboBox* list)
{
    for (int i = list->count() - 1; i >= 0; --i) {
        const QString text = list->itemText(i).trimmed();
        if (text.isEmpty() || i == list->currentIndex() || list->currentText().trimmed() == text)
            continue;
        // A list that takes no typing finds entries by their first letters:
        // the entry's first word leads to it alone.
        const QString first_word = text.section(' ', 0, 0, QString::SectionSkipEmpty);
        int same = 0;
        for (int k = 0; k < list->count(); ++k) {
            const QString other = list->itemText(k).trimmed();
            same += list->isEditable() ? other.compare(text, Qt::CaseInsensitive) == 0
                                       : other.startsWith(first_word, Qt::CaseInsensitive);
        }
        if (same == 1)
            return i;
    }
    return -1;
}

std::string opening_test_name(const Opening& o)
{
    std::string n = o.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

} // namespace sweep_test
