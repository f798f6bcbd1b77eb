#pragma once
// Shared fixture of the order and challan screen tests: masters, bills of
// material and buyer orders written straight into the tables, the screen
// opened through its menu items, and a user's moves on it.

#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "procurement/grey_poform.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace order_test {

using screen_test::close_popup;
using screen_test::entries;
using screen_test::grid_row;
using screen_test::move_to;

// Chooses an entry of a list from its drop-down, as a user does; these
// screens' lists drop open on focus, so any open list is closed before and
// after.
inline void choose(ItemCombo* combo, const QString& text)
{
    screen_test::choose(combo, text, screen_test::Popups::Closed);
}

inline int insert_named(const QString& table, const QString& name, const QString& unit = {})
{
    if (unit.isEmpty())
        return int(db_insert("INSERT INTO " + table_name(table) + " (name) VALUES (?)", {name}));
    return int(db_insert("INSERT INTO " + table_name(table) + " (name, unit) VALUES (?, ?)", {name, unit}));
}

inline int insert_supplier(const QString& name, const QString& city = "Erode")
{
    return int(db_insert("INSERT INTO supplier (name, add1, city, state, tel, gstin) "
                         "VALUES (?, '12 Mill Street', ?, 'Tamil Nadu', '0424 225566', '33AABCS9999K1Z2')",
                         {name, city}));
}

inline int insert_style(const QString& name, const QString& job, const QString& detail = {})
{
    return int(db_insert("INSERT INTO sku (name, track_code, detail, hsncode) VALUES (?, ?, ?, '6105')",
                         {name, job, detail}));
}

inline void insert_fabric_line(const QString& job, const QString& fabric, const QString& consumption,
                               int grey_id, const QString& uom = "MTR")
{
    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_id, grey_qty, uom) VALUES ('ST', ?, ?, ?, ?, ?)",
              {job, fabric, grey_id, consumption, uom});
}

inline void insert_trim_line(const QString& job, const QString& trim, const QString& consumption,
                             const QString& uom = "PCS")
{
    db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_qty, uom) VALUES ('ST', ?, ?, ?, ?)",
              {job, trim, consumption, uom});
}

// A buyer order line of a job card with `pieces` pieces in all.
inline void insert_buyer_order_line(const QString& job, const QString& pieces)
{
    db_insert("INSERT INTO po_det (tran_no, track_code, m, tot_pc) VALUES (1, ?, ?, ?)", {job, pieces, pieces});
}

// Suppliers, processes, items, styles, bills of material and orders most tests start from.
//   JC1: fabric lines Denim 12oz 0.5 (grey_id 2) and Cotton Twill 1.25 (grey_id 5),
//        trim lines Button 4 Hole 5 and Zip 7in 1; 480 pieces ordered on two
//        order lines (300 + 180), which the quantities add up.
//   JC2: no bill of material, no order.  JC3: a fabric line, no order.
inline void insert_masters()
{
    insert_supplier("Sri Ganesh Textiles");
    insert_supplier("Amman Dyeing Works", "Tiruppur");
    insert_named("print_type", "Reactive Dyeing");
    insert_named("print_type", "Rotary Printing");
    insert_named("print_type", "Pigment Printing");
    insert_named("fabric", "Cotton Twill", "MTR");
    insert_named("fabric", "Denim 12oz", "YDS");
    insert_named("fabric", "Rib 1x1", "KGS");
    insert_named("trim", "Zip 7in", "NOS");
    insert_named("trim", "Button 4 Hole", "PCS");
    insert_style("ST-100", "JC1", "Polo T-shirt");
    insert_style("ST-200", "JC2", "Round neck");
    insert_style("ST-300", "JC3", "Henley");
    insert_fabric_line("JC1", "Cotton Twill", "1.25", 5);
    insert_trim_line("JC1", "Button 4 Hole", "5");
    insert_fabric_line("JC1", "Denim 12oz", "0.5", 2, "YDS");
    insert_trim_line("JC1", "Zip 7in", "1", "NOS");
    insert_fabric_line("JC3", "Rib 1x1", "0.2", 3, "KGS");
    insert_buyer_order_line("jc1 ", "300");
    insert_buyer_order_line("JC1", "180");  // a later line of the same job card
}

// The six menu items that open the screen, with the tables they hand over.
struct ModeCommand {
    const char* menu;
    const char* master;
    const char* detail;
};
inline const std::vector<ModeCommand>& mode_commands()
{
    static const std::vector<ModeCommand> commands = {
        {"mnugrey", "grey_po_master", "grey_po_det"},   {"mnuacc", "trim_po_master", "trim_po_det"},
        {"mnudyeissus", "dye_po_master", "dye_po_det"}, {"mnuprinting", "print_po_master", "print_po_det"},
        {"fissmisc", "grey_iss_master", "grey_iss_det"}, {"mnuacciss", "trim_iss_master", "trim_iss_det"},
    };
    return commands;
}

// Types into a box after clicking it.
inline void type_into(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    move_to(box);
    retype(box, text);
}

// The first row of a query; an empty row (and a test failure) when there is none.
inline Row row_of(const QString& sql, const QVariantList& values = {})
{
    const auto row = db_first(sql, values);
    if (!row) {
        ADD_FAILURE() << "No row from " << sql.toStdString();
        return Row();
    }
    return *row;
}

} // namespace order_test

class OrderTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        order_test::insert_masters();
    }

    // The screen as a menu item opens it.
    grey_poform* open_order(const QString& menu)
    {
        run_menu(menu);
        return screen_as<grey_poform>("grey_poform");
    }

    // Chooses a job card and leaves the box, as a user moving on to the item does.
    void choose_job(grey_poform* s, const QString& job)
    {
        order_test::choose(control<ItemCombo>(s, "cmb_style"), job);
        order_test::move_to(control<ItemCombo>(s, "cmb_item"));
        order_test::close_popup();
    }

    // The header a user gives a new document: its supplier and, where the
    // mode has one, its order type (purchase orders: "Job Card Wise" unless
    // given) or its process (job orders: "Reactive Dyeing" unless given); the
    // screen chooses neither.
    void choose_header(grey_poform* s, const QString& supplier = "Sri Ganesh Textiles", const QString& type = {})
    {
        order_test::choose(control<ItemCombo>(s, "Combo1"), supplier);
        choose_type(s, type);
    }
    void choose_type(grey_poform* s, const QString& type = {})
    {
        if (!control<ItemCombo>(s, "cmb_order_type")->isVisible())
            return;
        for (const QString& t : {type, QString("Job Card Wise"), QString("Reactive Dyeing")})
            if (!t.isEmpty() && control<ItemCombo>(s, "cmb_order_type")->findText(t) >= 0) {
                order_test::choose(control<ItemCombo>(s, "cmb_order_type"), t);
                return;
            }
    }

    // A job card and one of its items chosen, as a user starting a line does.
    void choose_line(grey_poform* s, const QString& job, const QString& item)
    {
        choose_job(s, job);
        order_test::choose(control<ItemCombo>(s, "cmb_item"), item);
    }

    // Types a line for the chosen job card and adds it.
    void add(grey_poform* s, const QString& item, const QString& ext, const QString& tot, const QString& rate_text,
             const QString& delivery, const QString& remark)
    {
        order_test::choose(control<ItemCombo>(s, "cmb_item"), item);
        order_test::type_into(control<QLineEdit>(s, "ext_perc"), ext);
        order_test::type_into(control<QLineEdit>(s, "tot_qty"), tot);
        order_test::type_into(control<QLineEdit>(s, "rate"), rate_text);
        order_test::type_into(control<DateBox>(s, "mdate"), delivery);
        order_test::type_into(control<QLineEdit>(s, "txt_remark"), remark);
        click(s->add_button);
    }
};
