#pragma once
// Shared fixture of the billing tests: buyers, styles with GST rates, order
// lines with prices and packing lists written straight into the tables, and
// the invoice screen opened through its menu command.

#include "billing/invoice.h"
#include "billing/invoice_header.h"
#include "billing/invoice_style_frame.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "packing/packing_fixture.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace billing_test {

using screen_test::grid_row;
using screen_test::choose;

using packing_test::insert_record;
using packing_test::Values;

// A box or a list of a screen, found by its name as the user finds it on screen.
using packing_test::box;
using packing_test::list;

// `values` with each of `extra` replacing the value of its column, or added.
inline Values with_extra(Values values, const Values& extra)
{
    for (const auto& [column, value] : extra) {
        auto same = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
        if (same != values.end())
            same->second = value;
        else
            values.push_back({column, value});
    }
    return values;
}

// A style of a job card with its HSN code, description, colour and GST rate.
inline int insert_style(const QString& style, const QString& job, const QString& gst,
                        const QString& color = "Navy")
{
    return insert_record("sku", {{"name", style}, {"track_code", job}, {"hsncode", "6109" + job.right(1)},
                                 {"detail", style + " round neck tee"}, {"gst_p", gst}, {"color", color},
                                 {"pcode", "P-" + job}, {"eancode", "890" + job}});
}

// An order line of a job card in a colour at a price, under order `order_no`
// with PO number `po_no`.
inline int insert_order_line(int order_no, const QString& style, const QString& job, const QString& rate,
                             const QString& po_no = "PO-77", const QString& po_date = "02/01/2027",
                             const QString& color = "Red")
{
    if (db_value("SELECT COUNT(*) FROM po_master WHERE tran_no = ?", {order_no}).toInt() == 0)
        insert_record("po_master", {{"tran_no", order_no}, {"party_no", po_no}, {"party_date", po_date}});
    return insert_record("po_det", {{"tran_no", order_no}, {"sku", style}, {"track_code", job}, {"rate", rate},
                                    {"po_date", po_date}, {"color", color}});
}

// Every order line stored so far orders `pieces` of each size (the lines
// insert_order_line writes order none), so lines may be added by hand.
inline void order_each_size(int pieces)
{
    QStringList sizes;
    for (const char* size : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"})
        sizes << QString("%1 = %2").arg(size).arg(pieces);
    db_exec("UPDATE po_det SET " + sizes.join(", ") + QString(", tot_pc = %1").arg(8 * pieces));
}

// A packing list header carrying an invoice number.
inline int insert_pack_list(int tran_no, const QString& inv_no, int party_id, int ship_id, const Values& extra = {})
{
    Values values = {{"inv_no", inv_no},
                     {"party", "ACME (Head Office)"},
                     {"ship_name", "ACME (Chennai DC)"},
                     {"party_no", "PO-77"},
                     {"dc_code", QString("DC%1").arg(tran_no)},
                     {"dc_name", QString("Depot %1").arg(tran_no)},
                     {"transport", "Blue Dart"},
                     {"pack_format", "Carton Pack"},
                     {"no_cartons", "5"}};
    return packing_test::insert_pack_header(tran_no, party_id, ship_id, with_extra(values, extra));
}

// A stored invoice line as the import writes it.
inline int insert_invoice_line(int tran_no, const QString& job, const QString& size, const QString& qty,
                               const QString& rate, const QString& gst, const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"track_code", job}, {"size", size}, {"tot_pc", qty},
                     {"rate", rate},       {"gst", gst},        {"igst_p", gst}, {"sku", "ST-" + job},
                     {"color", "Navy"},    {"detail", "tee"},   {"hsn", "6109"}};
    return insert_record("inv_det", with_extra(values, extra));
}

} // namespace billing_test

// Every billing test starts with a main buyer and two despatch locations.
class BillingTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        acme = packing_test::insert_buyer("ACME", "Head Office");
        chennai = packing_test::insert_buyer("ACME", "Chennai DC", "DC-CH", "Chennai Depot");
        bengal = packing_test::insert_buyer("Bengal Traders", "Kolkata");
    }

    // The invoice screen as "GST Invoice" opens it.
    invoice* open_invoice()
    {
        run_menu("mnuinv");
        return screen_as<invoice>("invoice");
    }

    // Types a number into the number box and leaves it with Enter, as a user loads an invoice.
    void load_number(invoice* s, const QString& number)
    {
        focus_on(billing_test::box(s, "tno"));
        retype(billing_test::box(s, "tno"), number);
        press_key(billing_test::box(s, "tno"), Qt::Key_Return);
    }

    int acme = 0, chennai = 0, bengal = 0;
};
