#pragma once
// Shared fixture of the packing list tests: buyers with despatch locations,
// job cards with bills of material, despatch instructions and stored lists,
// written straight into the tables.

#include "core/data/db.h"
#include "support/harness.h"
#include "support/insert_record.h"

#include <QList>
#include <algorithm>
#include <QStringList>
#include <utility>
#include <vector>

namespace packing_test {

using test_rows::insert_record;
using test_rows::Values;

// A buyer row (a main buyer, or a despatch location with its DC code and name).
inline int insert_buyer(const QString& name, const QString& loc_name, const QString& dc_code = {},
                        const QString& dc_name = {})
{
    return insert_record("buyer", {{"name", name}, {"loc_name", loc_name}, {"detail_3", dc_code},
                                   {"detail_4", dc_name}, {"add1", name + " Street"}, {"city", "Chennai"},
                                   {"pin", "600001"}, {"state", "Tamil Nadu"}, {"st_code", "33"}, {"gstin", "33AAA" + name.left(3)},
                                   {"detail_5", "V-" + name.left(3)}});
}

// A style with its job card, and its bill of material SKU row with the article
// codes XS .. XXL (prefix-XS, ...) and the carton weights.
inline int insert_job_card(const QString& style, const QString& job, const QString& color, const QString& avg_wt,
                           const QString& empty_wt, const QString& article_prefix = "ART")
{
    insert_record("sku", {{"name", style}, {"track_code", job}, {"color", color}, {"detail", style + " tee"},
                          {"hsncode", "6109"}, {"eancode", "890" + job}, {"pcode", "P-" + job}});
    Values codes = {{"sku", style}, {"track_code", job}, {"avg_wt", avg_wt}, {"carton_wt_empty", empty_wt}};
    const QStringList sizes = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    for (const QString& size : sizes)
        codes.push_back({size, article_prefix + "-" + size.toUpper()});
    return insert_record("bomm_sku", codes);
}

// A despatch instruction of a job card to a party under a PO, pieces XS .. FS.
inline int insert_despatch(const QString& job, int party_id, const QString& po_no, const QList<int>& sizes,
                           const QString& desp_date = "15/01/2027")
{
    Values values = {{"track_code", job}, {"party_id", party_id}, {"po_no", po_no}, {"desp_date", desp_date}};
    const QStringList names = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    for (int i = 0; i < sizes.size(); ++i)
        values.push_back({names[i], sizes[i]});
    return insert_record("po_distribution", values);
}

// The buyer orders behind the despatch instructions: for every job card and
// PO number of po_distribution, an order of that PO number (made once, with
// the next order number) whose line of the job card, in its style's colour
// at `rate`, orders what the instructions send under that PO. Called again
// after more instructions, it orders those too.
inline void order_as_despatched(const QString& rate = "10")
{
    const QStringList names = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    QStringList sums;
    for (const QString& n : names)
        sums << "SUM(" + n + ")";
    for (const Row& r : db_select("SELECT track_key, UPPER(TRIM(po_no)), " + sums.join(", ") +
                                  " FROM po_distribution GROUP BY track_key, UPPER(TRIM(po_no))")) {
        const QString job = r.text(0), po = r.text(1);
        int order = db_value("SELECT COALESCE(MIN(tran_no), 0) FROM po_master WHERE UPPER(TRIM(party_no)) = ?", {po})
                        .toInt();
        if (order == 0) {
            order = db_value("SELECT COALESCE(MAX(tran_no), 0) + 1 FROM po_master").toInt();
            insert_record("po_master", {{"tran_no", order}, {"party_no", po}, {"party_date", "02/01/2027"}});
        }
        Values sizes;
        for (int i = 0; i < names.size(); ++i)
            sizes.push_back({names[i], r.text(2 + i)});
        const int line = db_value("SELECT COALESCE(MIN(id), 0) FROM po_det WHERE tran_no = ? AND track_key = ?",
                                  {order, job})
                             .toInt();
        if (line > 0) {
            for (const auto& [column, value] : sizes)
                db_exec("UPDATE po_det SET " + column + " = ? WHERE id = ?", {value, line});
            continue;
        }
        Values values = {{"tran_no", order}, {"track_code", job}, {"rate", rate}, {"po_date", "02/01/2027"},
                         {"color", db_value("SELECT COALESCE(MIN(color), '') FROM sku WHERE track_key = ?", {job})},
                         {"sku", db_value("SELECT COALESCE(MIN(name), '') FROM sku WHERE track_key = ?", {job})}};
        values.insert(values.end(), sizes.begin(), sizes.end());
        insert_record("po_det", values);
    }
}

// A stored carton-range line: cartons first .. last, pieces per size in one
// carton (XS first), weights worked out as the screen does.
inline int insert_range_line(int tran_no, const QString& style, const QString& job, const QString& color, int first,
                             int last, const QList<int>& sizes, double avg_wt = 0.25, double empty_wt = 0.8,
                             const QString& carton_size = "60X40X40")
{
    const QStringList names = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    int pieces = 0;
    Values values = {{"tran_no", tran_no}, {"sku", style}, {"track_code", job}, {"color", color}};
    for (int i = 0; i < sizes.size(); ++i) {
        values.push_back({names[i], sizes[i]});
        pieces += sizes[i];
    }
    const int cartons = last - first + 1;
    const double net = pieces * cartons * avg_wt;
    values.insert(values.end(), {{"tot_pc", pieces}, {"total_cartoon", cartons}, {"st_no", first},
                                 {"fin_no", last},
                                 {"carton_no", first == last ? QString::number(first)
                                                             : QString("%1-%2").arg(first).arg(last)},
                                 {"carton_size", carton_size}, {"avg_wt", avg_wt}, {"rate", avg_wt},
                                 {"net_wt", net}, {"gross_wt", net + empty_wt * cartons}, {"empty_wt", empty_wt}});
    return insert_record("pack_det", values);
}

// A stored carton-range list header.
inline int insert_pack_header(int tran_no, int party_id, int ship_id, const Values& extra = {})
{
    Values values = {{"tran_no", tran_no}, {"tran_date", "10/01/2027"}, {"party_id", party_id},
                     {"ship_id", ship_id}, {"style", 2}};
    for (const auto& [column, value] : extra) {
        auto same = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
        if (same != values.end())
            same->second = value;
        else
            values.push_back({column, value});
    }
    return insert_record("pack_master", values);
}

} // namespace packing_test

// ---- the screen

#include "core/app/screen_host.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/kit/size_row.h"
#include "packing/packing2.h"

#include "support/screen_moves.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace packing_test {

using screen_test::choose;
using screen_test::entries;
using screen_test::grid_row;

// The controls of a screen, found by their names as the user finds them on
// screen: a box, a list, a button, a label.
inline QLineEdit* box(QWidget* screen, const QString& name)
{
    return control<QLineEdit>(screen, name);
}
inline ItemCombo* list(QWidget* screen, const QString& name)
{
    return control<ItemCombo>(screen, name);
}
inline QPushButton* button(QWidget* screen, const QString& name)
{
    return control<QPushButton>(screen, name);
}
inline QLabel* label(QWidget* screen, const QString& name)
{
    return control<QLabel>(screen, name);
}
// A packing list's size boxes s1_0 (XS) .. s1_11, their row, and its grid of lines.
inline QLineEdit* size_box(QWidget* screen, int i)
{
    return box(screen, QString("s1_%1").arg(i));
}
inline SizeRow* size_row(QWidget* screen)
{
    return control<SizeRow>(screen, "s1");
}
inline Grid* lines_grid(QWidget* screen)
{
    return control<Grid>(screen, "g");
}

} // namespace packing_test

// A company with its invoice prefix; buyers ZEN RETAIL (Head Office, and its
// North DC despatch location) and ANCHOR STORES; job cards JC10 (weights 0.25
// and 0.8), JC20 (no empty carton weight, no despatch instruction) and JC30.
// JC10 goes to ZEN's head office under PO-1 and PO-2, to its North DC under
// PO-1 and to ANCHOR under PO-3; PO-1 also has JC30 for the North DC.
class PackingScreenTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        using namespace packing_test;
        insert_company("KK", "Kelmora Knits", 1);
        db_exec("UPDATE company SET ser_Tax_no = 'KK/'");
        zen = insert_buyer("ZEN RETAIL", "Head Office", "DC-H", "Head Office DC");
        north = insert_buyer("ZEN RETAIL", "North DC", "DC-N", "Delhi North");
        anchor = insert_buyer("ANCHOR STORES", "Hub", "DC-A", "Anchor Hub");
        insert_job_card("ST-10", "JC10", "NAVY", "0.25", "0.8", "A10");
        insert_job_card("ST-20", "JC20", "RED", "0.3", "0", "A20");
        insert_job_card("ST-30", "JC30", "BLACK", "0.2", "0.6", "A30");
        insert_despatch("JC10", zen, "PO-1", {1, 2, 3, 4, 5, 6, 7, 8});
        insert_despatch("JC10", north, "PO-1", {10, 20, 30, 40, 0, 0, 0, 5});
        insert_despatch("JC10", zen, "PO-2", {2, 2, 2, 2, 2, 2, 2, 2});
        insert_despatch("JC10", anchor, "PO-3", {3, 3, 3, 3, 3, 3, 3, 3});
        insert_despatch("JC30", north, "PO-1", {70, 70, 70, 70, 70, 70, 70, 70});
        order_as_despatched();
    }

    // The screen as the menu item opens it, in the active window.
    packing2* open_packing()
    {
        run_menu("mnupack2");
        packing2* s = screen_as<packing2>("packing2");
        if (s) {
            QApplication::setActiveWindow(s);
            QCoreApplication::processEvents();
        }
        return s;
    }

    // Job card JC10, bill to ZEN's head office, ship to its North DC, PO-1.
    void choose_parties(packing2* s, const QString& ship_to = "ZEN RETAIL ( North DC ) ")
    {
        using namespace packing_test;
        choose(list(s, "cmb_job"), "JC10");
        focus_on(list(s, "Combo1"));  // leaving the job card fills the party lists
        choose(list(s, "Combo1"), "ZEN RETAIL ( Head Office ) ");
        choose(list(s, "shp_cmb"), ship_to);
        focus_on(list(s, "cmb_border"));  // leaving the ship-to fills the PO list
        choose(list(s, "cmb_border"), "PO-1");
    }

    // The parties above and every header box typed.
    void enter_header(packing2* s)
    {
        using namespace packing_test;
        choose_parties(s);
        const std::vector<std::pair<QString, QString>> boxes = {
            {"transport", "By Road"}, {"terms", "FOB 30 days"}, {"destination", "Delhi"},
            {"source", "Tiruppur"},   {"no_cartons", "7"},      {"carton_size", "60X40X40"},
            {"inv_no", "41"},         {"inv_Date", "12/01/2027"}, {"ASN", "ASN-77"}};
        for (const auto& [name, text] : boxes) {
            focus_on(box(s, name));
            retype(box(s, name), text);
        }
        focus_on(list(s, "pack_format"));
        retype(list(s, "pack_format"), "Ratio Pack");
    }

    // Show, the colour NAVY, and one carton (`carton` to `carton`) of 2 M
    // in a 60X40X40 carton, added.
    void add_carton(packing2* s, const QString& carton)
    {
        using namespace packing_test;
        press_by_key(s->show_button);
        choose(list(s, "cmb_color"), "NAVY");
        focus_on(box(s, "txt_cn1"));
        retype(box(s, "txt_cn1"), carton);
        focus_on(box(s, "txt_Carton_size"));
        retype(box(s, "txt_Carton_size"), "60X40X40");
        focus_on(size_box(s, 2));
        retype(size_box(s, 2), "2");
        press_by_key(button(s, "okk"));
    }

    int zen = 0, north = 0, anchor = 0;
};
