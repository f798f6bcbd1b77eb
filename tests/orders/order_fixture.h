#pragma once
// Shared fixture of the buyer order tests: buyers, styles and colours written
// straight into the master tables, and the order screens opened through the menu.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/date_box.h"
#include "orders/poform.h"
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

using screen_test::choose;
using screen_test::entries;
using screen_test::grid_row;
using screen_test::switch_to;
using screen_test::focus_name;

// A main buyer (type 0) or, with `main_buyer`, one of its despatch locations.
inline int insert_buyer(const QString& name, int main_buyer = 0, const QString& loc_name = {})
{
    return static_cast<int>(
        db_insert("INSERT INTO buyer (name, type, loc_name) VALUES (?, ?, ?)", {name, main_buyer, loc_name}));
}

inline int insert_style(const QString& name, const QString& track_code, const QString& buyer,
                        const QString& detail = {}, const QString& color = {})
{
    return static_cast<int>(
        db_insert("INSERT INTO sku (name, track_code, buyer, detail, color) VALUES (?, ?, ?, ?, ?)",
                  {name, track_code, buyer, detail, color}));
}

// The name lists the style master needs to open.
inline void insert_style_master_lists()
{
    db_insert("INSERT INTO sku_group (name) VALUES ('Tops')");
    db_insert("INSERT INTO brand (name) VALUES ('House')");
}

inline int insert_color(const QString& name)
{
    return static_cast<int>(db_insert("INSERT INTO color (name) VALUES (?)", {name}));
}

// An order header as the order screen stores it.
inline void insert_order(int tran_no, const QString& buyer, int buyer_id, const QString& po_no = "PO-1",
                         const QString& date = "01/04/2026")
{
    db_insert("INSERT INTO po_master (tran_no, tran_date, party_no, party_date, party_exp, party_comp, party, "
              "party_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {tran_no, date, po_no, date, "30/06/2026", "15/06/2026", buyer, buyer_id});
}

// An order line with its pieces XS..FS; tot_pc is their sum, amt rate x tot_pc.
inline int insert_order_line(int tran_no, const QString& style, const QString& job, const QList<double>& sizes,
                             double rate = 10, const QString& color = "Red")
{
    QVariantList values = {tran_no, style, job, color};
    double total = 0;
    for (int k = 0; k < 8; ++k) {
        values << sizes.value(k);
        total += sizes.value(k);
    }
    values << rate << total << rate * total;
    return static_cast<int>(db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, xs, s, m, l, xl, xxl, "
                                      "xxxl, fs, rate, tot_pc, amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                      values));
}

// The buyer order screen over two main buyers (one with a despatch
// location), three colours and four styles.
struct PoformScreen : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        zeta = insert_buyer("Zeta Retail");
        alpha = insert_buyer("Alpha Stores");
        insert_buyer("Alpha Mumbai DC", alpha, "MUM");  // a despatch location: never listed
        insert_color("Red");
        insert_color("Navy");
        insert_color("Blue");
        insert_style_master_lists();
        insert_style("ST-10", "JC-A10", "Alpha Stores", "Polo tee", "red");
        insert_style("ST-20", "JC-A20", " alpha stores ", "Crew neck", "Navy");
        insert_style("ST-05", " jc-a05 ", "ALPHA STORES", "Henley", "");
        insert_style("ZT-1", "JC-Z1", "Zeta Retail", "Zeta shirt", "Blue");
    }

    poform* open()
    {
        run_menu("mnuponew");
        return screen_as<poform>("poform");
    }

    QLineEdit* size_box(poform* s, int k) { return control<QLineEdit>(s, QString("s1_%1").arg(k)); }

    // A valid header: the buyer chosen (none given: the one chosen stays), PO
    // number, PO date, expiry date and a completion date.
    void type_header(poform* s, const QString& po_no = "PO-778", const QString& buyer = "Alpha Stores")
    {
        if (!buyer.isEmpty())
            choose(control<ItemCombo>(s, "Combo1"), buyer);
        retype(control<DateBox>(s, "tdate"), "02/04/2026");
        retype(control<QLineEdit>(s, "bno"), po_no);
        retype(control<DateBox>(s, "bdate"), "05/04/2026");
        retype(control<DateBox>(s, "party_comp"), "15/06/2026");
        retype(control<DateBox>(s, "party_exp"), "30/06/2026");
    }

    // The line entry: style and colour chosen, pieces XS.. typed, the price.
    void type_line(poform* s, const QString& style, const QString& color, const QList<QString>& sizes,
                   const QString& price)
    {
        choose(control<ItemCombo>(s, "cmb_style"), style);
        choose(control<ItemCombo>(s, "cmb_color"), color);
        for (int k = 0; k < sizes.size(); ++k)
            retype(size_box(s, k), sizes[k]);
        retype(control<QLineEdit>(s, "txt_avg"), price);
    }

    int zeta = 0, alpha = 0;
};

} // namespace order_test
