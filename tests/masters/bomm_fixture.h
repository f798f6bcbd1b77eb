#pragma once
// Shared fixture of the bill of material tests: masters, lines and orders
// written straight into the tables, and the screen opened through its menu item.

#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/bomm.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace bomm_test {

using screen_test::choose;
using screen_test::grid_row;

// A box or list of the screen (or of one of its panels), found by its name
// as the user's script names it.
inline QLineEdit* box_named(QWidget* panel, const QString& name)
{
    return control<QLineEdit>(panel, name);
}
inline ItemCombo* list_named(QWidget* panel, const QString& name)
{
    return control<ItemCombo>(panel, name);
}

inline int insert_style(const QString& name, const QString& track_code)
{
    return static_cast<int>(db_insert("INSERT INTO sku (name, track_code) VALUES (?, ?)", {name, track_code}));
}

inline int insert_item(const QString& table, const QString& name, const QString& unit)
{
    return static_cast<int>(
        db_insert("INSERT INTO " + table_name(table) + " (name, unit) VALUES (?, ?)", {name, unit}));
}

inline int insert_fabric_line(const QString& style, const QString& job, const QString& fabric, const QString& qty,
                              const QString& rate, const QString& amt, const QString& uom = "MTR")
{
    return static_cast<int>(db_insert("INSERT INTO bomm (sku, track_code, grey, grey_qty, frate, famt, uom) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                      {style, job, fabric, qty, rate, amt, uom}));
}

inline int insert_trim_line(const QString& style, const QString& job, const QString& trim, const QString& qty,
                            const QString& rate, const QString& amt, const QString& uom = "PCS")
{
    return static_cast<int>(db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_qty, trate, tamt, uom) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                      {style, job, trim, qty, rate, amt, uom}));
}

// An order line of a job card with its pieces XS..FS, under header `tran_no`
// (the header is added when it is not there yet).
inline void insert_order_line(int tran_no, const QString& job, const QList<int>& sizes)
{
    if (db_value("SELECT COUNT(*) FROM po_master WHERE tran_no = ?", {tran_no}).toInt() == 0)
        db_insert("INSERT INTO po_master (tran_no, party) VALUES (?, 'BUYER')", {tran_no});
    QVariantList values = {tran_no, job};
    for (int q : sizes)
        values << q;
    db_insert("INSERT INTO po_det (tran_no, track_code, xs, s, m, l, xl, xxl, xxxl, fs) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              values);
}

// A master set most tests start from: two fabrics, two trims and three styles.
inline void insert_masters()
{
    insert_item("fabric", "Cotton Twill", "MTR");
    insert_item("fabric", "Denim 12oz", "YDS");
    insert_item("trim", "Button 4 Hole", "PCS");
    insert_item("trim", "Zip 7in", "NOS");
    insert_style("ST-100", "JC1");
    insert_style("ST-100", "JC2");
    insert_style("ST-200", "JC3");
}

} // namespace bomm_test

// Every bill of material test starts from the masters above.
class BommTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        bomm_test::insert_masters();
    }

    // The screen as the menu item opens it.
    bomm* open_bomm()
    {
        run_menu("skubom");
        return screen_as<bomm>("bomm");
    }

    // Opens the screen and shows a job card with "&Show".
    bomm* show_job(const QString& job)
    {
        bomm* s = open_bomm();
        if (!s)
            return nullptr;
        bomm_test::choose(bomm_test::list_named(s, "cmb_job"), job);
        click(s->show_button);
        return s;
    }
};
