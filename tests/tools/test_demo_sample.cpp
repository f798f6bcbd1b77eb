// The demo company's sample year tells one story that adds up, as the
// program's own screens would have stored it: no item's stock below nothing,
// invoice lines of one size, order numbers that meet from order to packing
// list to invoice, no stage issuing more than the stage before gave back,
// nothing packed beyond the order, dates in the order of the road (nothing
// ordered after it was packed), and each job card billed as its invoice lines
// say. Its figures are the screens' own: the BOM quantity unrounded with its
// extra, the issued quantity of every challan, no line twice, the job card
// where the screens keep it, the cost roll-up that Show stores; and what the
// README says of it holds. The sample ends on the day it is filled, so that
// the look-ahead, which looks from today, lists its work.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "masters/bomm.h"
#include "monitoring/tna_view.h"
#include "quality/doc_store.h"
#include "stock/stock_summary_store.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "tools/year_data.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Rule {
    QString rule;
    QString violations;  // counts the rows that break it
};

const QStringList SIZE_COLUMNS = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};

QString as_date(const QString& column)
{
    return "STR_TO_DATE(" + column + ", '%d/%m/%Y')";
}

Rule one_size_per_invoice_line()
{
    return {"every invoice line is one known size, its pieces in tot_pc only",
            "SELECT COUNT(*) FROM inv_det WHERE UPPER(TRIM(size)) NOT IN ('XS', 'S', 'M', 'L', 'XL', 'XXL', 'XXXL', "
            "'FS') OR xs + s + m + l + xl + xxl + xxxl + fs <> 0 OR tot_pc <= 0"};
}

Rule order_exists(const QString& header)
{
    return {"every " + header + " names an existing buyer order",
            "SELECT COUNT(*) FROM " + header +
                " h WHERE NOT EXISTS (SELECT 1 FROM po_master o WHERE o.party_no = h.party_no)"};
}

// The next stage of a job card never issues more of a size than the stage
// before gave back.
Rule stage_follows(const QString& before, const QString& next, const QString& column)
{
    return {next + " issues no more " + column + " than " + before + " gave back",
            "SELECT COUNT(*) FROM (SELECT track_key, SUM(IF(mode = 'I', " + column + ", 0)) AS issued FROM `" + next +
                "` GROUP BY track_key) n LEFT JOIN (SELECT track_key, SUM(IF(mode = 'R', " + column +
                ", 0)) AS back FROM `" + before + "` GROUP BY track_key) b ON b.track_key = n.track_key "
                "WHERE n.issued > COALESCE(b.back, 0)"};
}

// Pieces per job card: packed on packing lists, billed on invoice lines,
// billed as the job card summary counts them (lines of a known size), ordered.
const QString PACKED = "SELECT track_key, SUM(tot_pc * total_cartoon) AS pcs FROM pack_det GROUP BY track_key";
const QString BILLED = "SELECT track_key, SUM(tot_pc) AS pcs FROM inv_det GROUP BY track_key";
const QString SUMMARY_BILLED = "SELECT track_key, SUM(tot_pc) AS pcs FROM inv_det WHERE UPPER(TRIM(size)) IN "
                               "('XS', 'S', 'M', 'L', 'XL', 'XXL', 'XXXL', 'FS') GROUP BY track_key";
const QString ORDERED = "SELECT track_key, SUM(tot_pc) AS pcs FROM po_det GROUP BY track_key";

Rule pieces_agree(const QString& rule, const QString& left, const QString& right, const QString& broken)
{
    return {rule, "SELECT COUNT(*) FROM (" + left + ") a LEFT JOIN (" + right +
                      ") b ON b.track_key = a.track_key WHERE " + broken};
}

Rule billed_as_invoiced()
{
    return pieces_agree("each job card's billed pieces are those of its invoice lines", BILLED, SUMMARY_BILLED,
                        "COALESCE(b.pcs, 0) <> a.pcs");
}

Rule billed_as_packed()
{
    return pieces_agree("each job card is billed as it was packed", PACKED, BILLED, "COALESCE(b.pcs, 0) <> a.pcs");
}

Rule packed_within_order()
{
    return pieces_agree("no job card packs more than was ordered", PACKED, ORDERED, "a.pcs > COALESCE(b.pcs, 0)");
}

Rule invoice_after_its_lists()
{
    return {"every packing list is dated on or before its invoice",
            "SELECT COUNT(*) FROM pack_master p JOIN inv_master i ON i.inv_no = p.inv_no WHERE " +
                as_date("p.tran_date") + " > " + as_date("i.tran_date")};
}

Rule instruction_before_packing()
{
    return {"every despatch instruction of a packed job card is dated on or before its packing list",
            "SELECT COUNT(*) FROM pack_det d JOIN pack_master p ON p.tran_no = d.tran_no JOIN po_distribution x "
            "ON UPPER(TRIM(x.track_code)) = d.track_key AND x.po_no = p.party_no WHERE " +
                as_date("x.desp_date") + " > " + as_date("p.tran_date")};
}

Rule packed_for_its_order()
{
    return {"every packed job card is on the order its packing list names",
            "SELECT COUNT(*) FROM pack_det d JOIN pack_master p ON p.tran_no = d.tran_no WHERE NOT EXISTS "
            "(SELECT 1 FROM po_det o WHERE o.party_no = p.party_no AND o.track_key = d.track_key)"};
}

// ---- dates along the road of a job card

// Each job card's first buyer order.
const QString FIRST_ORDER = "SELECT d.track_key, MIN(" + as_date("m.tran_date") +
                            ") AS day FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no GROUP BY d.track_key";

// Every line of a purchase or job order or a material issue is dated on or
// after the job card's first buyer order.
Rule after_the_buyer_order(const QString& stem)
{
    return {"every " + stem + " is dated on or after its job card's first buyer order",
            "SELECT COUNT(*) FROM " + stem + "_det d JOIN " + stem + "_master m ON m.tran_no = d.tran_no LEFT JOIN (" +
                FIRST_ORDER + ") o ON o.track_key = d.track_key WHERE o.day IS NULL OR " + as_date("m.tran_date") +
                " < o.day"};
}

// Every receipt line is dated on or after the first order of its job card and item.
Rule received_after_ordered(const QString& order, const QString& receipt)
{
    return {"every " + receipt + " line is dated on or after its " + order,
            "SELECT COUNT(*) FROM " + receipt + "_det d JOIN " + receipt + "_master m ON m.tran_no = d.tran_no WHERE " +
                as_date("m.tran_date") + " < COALESCE((SELECT MIN(" + as_date("om.tran_date") + ") FROM " + order +
                "_det od JOIN " + order + "_master om ON om.tran_no = od.tran_no WHERE od.track_key = d.track_key "
                "AND od.item_id = d.item_id), '9999-12-31')"};
}

// What came in of a job card's item, on the days it came (by the item's name:
// fabrics and trims number their ids each from 1).
const QString RECEIVED_DAYS = [] {
    QStringList parts;
    for (const QString& stem : {"grey_rec", "trim_rec", "dye_rec", "print_rec"})
        parts << "SELECT d.track_key, d.item, " + as_date("m.tran_date") + " AS day FROM " + stem + "_det d JOIN " +
                     stem + "_master m ON m.tran_no = d.tran_no";
    return parts.join(" UNION ALL ");
}();

// A material issue of a job card's item follows its receipts.
Rule issued_after_received(const QString& issue)
{
    return {"every " + issue + " line is dated on or after the receipts of its job card and item",
            "SELECT COUNT(*) FROM " + issue + "_det d JOIN " + issue + "_master m ON m.tran_no = d.tran_no WHERE " +
                as_date("m.tran_date") + " < (SELECT MAX(r.day) FROM (" + RECEIVED_DAYS +
                ") r WHERE r.track_key = d.track_key AND r.item = d.item)"};
}

// A material issue of a job card comes after the first material of the job
// card came in, whatever item it issues.
Rule issued_after_first_receipt(const QString& issue)
{
    return {"every " + issue + " line is dated after its job card's first receipt",
            "SELECT COUNT(*) FROM " + issue + "_det d JOIN " + issue + "_master m ON m.tran_no = d.tran_no WHERE " +
                as_date("m.tran_date") + " <= (SELECT MIN(r.day) FROM (" + RECEIVED_DAYS +
                ") r WHERE r.track_key = d.track_key)"};
}

// A job card's cutting starts after its last material issue.
Rule cut_after_issued()
{
    QStringList issued;
    for (const QString& stem : {"cut_iss", "emb_iss"})
        issued << "SELECT d.track_key, " + as_date("m.tran_date") + " AS day FROM " + stem + "_det d JOIN " + stem +
                      "_master m ON m.tran_no = d.tran_no";
    return {"every job card's cutting starts on or after its last material issue",
            "SELECT COUNT(*) FROM (SELECT track_key, MIN(" + as_date("`date`") +
                ") AS first FROM cutting WHERE mode IN ('I', 'R') GROUP BY track_key) c JOIN (SELECT track_key, "
                "MAX(day) AS last FROM (" + issued.join(" UNION ALL ") +
                ") i GROUP BY track_key) i ON i.track_key = c.track_key WHERE c.first < i.last"};
}

// The next stage of a job card starts on or after the first receipt of the stage before.
Rule stage_dated_after(const QString& before, const QString& next)
{
    return {next + " starts on or after " + before + " gave its first pieces back",
            "SELECT COUNT(*) FROM (SELECT track_key, MIN(" + as_date("`date`") + ") AS first FROM `" + next +
                "` WHERE mode IN ('I', 'R') GROUP BY track_key) n JOIN (SELECT track_key, MIN(" + as_date("`date`") +
                ") AS first FROM `" + before + "` WHERE mode = 'R' GROUP BY track_key) b ON b.track_key = n.track_key "
                "WHERE n.first < b.first"};
}

Rule packed_after_finished()
{
    return {"every packing list is dated on or after the final packing of its job cards",
            "SELECT COUNT(*) FROM pack_det d JOIN pack_master p ON p.tran_no = d.tran_no JOIN (SELECT track_key, MAX(" +
                as_date("`date`") + ") AS last FROM packing WHERE mode = 'R' GROUP BY track_key) k ON k.track_key = "
                "d.track_key WHERE " + as_date("p.tran_date") + " < k.last"};
}

// ---- quantities as their screens work them out

const QStringList ORDERS = {"grey_po", "trim_po", "dye_po", "print_po"};
const QStringList RECEIPTS = {"grey_rec", "trim_rec", "dye_rec", "print_rec"};
const QStringList ISSUES = {"cut_iss", "emb_iss", "grey_iss", "trim_iss"};

// An order line: ordered = the quantity with its extra, unrounded (to the
// column's four decimals); net = ordered less its L-short (an L-short of 0 or
// 100 keeps the whole); amount = ordered x rate.
Rule ordered_with_extra(const QString& stem)
{
    return {"every " + stem + " line orders its quantity with its extra, net after its L-short, at its rate",
            "SELECT COUNT(*) FROM " + stem + "_det WHERE ABS(tot_qty - (qty + qty * ext_perc / 100)) > 0.0001 OR "
            "ABS(net_qty - IF(lshort IN (0, 100), tot_qty, tot_qty - tot_qty * (100 - lshort) / 100)) > 0.01 OR "
            "ABS(amt - tot_qty * rate) > 0.01"};
}

// A receipt line: net_qty holds what was received, qty the net after the
// shrinkage and L-short; amount = net x rate.
Rule net_from_received(const QString& stem)
{
    const QString shrunk = "(net_qty - shrinkage * net_qty / 100)";
    return {"every " + stem + " line stores the net of what was received after shrinkage and L-short",
            "SELECT COUNT(*) FROM " + stem + "_det WHERE qty > net_qty OR ABS(qty - IF(lshort IN (0, 100), " + shrunk +
                ", " + shrunk + " - (100 - lshort) * " + shrunk + " / 100)) > 0.01 OR ABS(amt - qty * rate) > 0.01"};
}

// ---- what the screens store

// The order and challan screen's lines: BOM Qty is the job card's bill of
// material consumption times its ordered pieces, as the screen proposes it
// (never rounded); the job card's lines order the extra the README names.
const QStringList ORDER_SCREEN_LINES = {"grey_po", "trim_po", "dye_po", "print_po", "grey_iss", "trim_iss"};

Rule bom_quantity_of(const QString& stem)
{
    const bool trims = stem.startsWith("trim");
    const QString item = trims ? "b.`trim`" : "b.grey";
    return {"every " + stem + " line's BOM quantity is its item's consumption times the job card's pieces",
            "SELECT COUNT(*) FROM " + stem + "_det d LEFT JOIN (SELECT track_key, SUM(tot_pc) AS pcs FROM po_det "
            "GROUP BY track_key) p ON p.track_key = d.track_key LEFT JOIN bomm b ON b.track_key = d.track_key AND " +
                item + " <> '' AND b." + (trims ? "trim_id" : "grey_id") + " = d.item_id WHERE b.id IS NULL OR "
                "p.pcs IS NULL OR ABS(d.qty - b." + (trims ? "trim_qty" : "grey_qty") + " * p.pcs) > 0.00005"};
}

Rule orders_the_extra(const QString& stem)
{
    return {"every " + stem + " line of a job card orders 5 % extra",
            "SELECT COUNT(*) FROM " + stem + "_det WHERE track_key <> 'BULK' AND ext_perc <> 5"};
}

// A challan for other work issues what its line says: the screen refuses a
// line without an issued quantity ("Order Qty", tot_qty), which is what the
// stock registers take out of the store.
Rule issues_its_quantity(const QString& stem)
{
    return {"every " + stem + " line issues a quantity (tot_qty)",
            "SELECT COUNT(*) FROM " + stem + "_det WHERE tot_qty <= 0"};
}

// A job card's item is on one line of a kind of document: the whole BOM
// quantity is never ordered, received or issued twice.
Rule no_line_twice(const QString& stem)
{
    return {"no " + stem + " line is there twice (one line per job card and item)",
            "SELECT COUNT(*) FROM (SELECT track_key, item_key FROM " + stem + "_det WHERE track_key <> 'BULK' "
            "GROUP BY track_key, item_key HAVING COUNT(*) > 1) x"};
}

// The screens of orders, receipts and material issues store the job card
// chosen in their job card list in sku as well.
Rule sku_is_the_job_card(const QString& stem)
{
    return {"every " + stem + " line keeps its job card in sku", "SELECT COUNT(*) FROM " + stem +
                                                                     "_det WHERE sku <> track_code"};
}

// The packing list stores the style its bill of material names for the job
// card (the style list beside the job card list), the invoice the style of
// the job card's order line.
Rule packed_under_its_style()
{
    return {"every packing list line keeps the style of its job card's bill of material in sku",
            "SELECT COUNT(*) FROM pack_det d WHERE NOT EXISTS (SELECT 1 FROM bomm_sku b WHERE b.track_key = "
            "d.track_key AND b.sku = d.sku)"};
}

Rule billed_under_its_style()
{
    return {"every invoice line keeps the style of its job card's order line in sku",
            "SELECT COUNT(*) FROM inv_det d WHERE NOT EXISTS (SELECT 1 FROM po_det o WHERE o.track_key = "
            "d.track_key AND o.sku = d.sku)"};
}

// Nothing is ordered for goods that were already packed.
Rule ordered_before_packed(const QString& stem)
{
    return {"every " + stem + " is dated on or before its job card's first packing list",
            "SELECT COUNT(*) FROM " + stem + "_det d JOIN " + stem + "_master m ON m.tran_no = d.tran_no JOIN "
            "(SELECT pd.track_key, MIN(" + as_date("pm.tran_date") + ") AS day FROM pack_det pd JOIN pack_master pm "
            "ON pm.tran_no = pd.tran_no GROUP BY pd.track_key) p ON p.track_key = d.track_key WHERE " +
                as_date("m.tran_date") + " > p.day"};
}

// What the README tells a newcomer about the sample.
Rule job_work_as_the_readme_says()
{
    return {"every second job card (JC-04001, JC-04003, ...) has button holing and one other kind of job work, "
            "the others none",
            "SELECT COUNT(*) FROM sku s LEFT JOIN (SELECT track_key, COUNT(DISTINCT UPPER(TRIM(type))) AS kinds, "
            "SUM(UPPER(TRIM(type)) = 'BUTTON HOLING') AS holes FROM job WHERE mode IN ('I', 'R') GROUP BY track_key) j "
            "ON j.track_key = s.track_key WHERE IF(CAST(RIGHT(s.track_code, 1) AS UNSIGNED) % 2 = 1, "
            "COALESCE(j.kinds, 0) <> 2 OR COALESCE(j.holes, 0) = 0, j.track_key IS NOT NULL)"};
}

Rule stage_only_receives(const QString& stage)
{
    return {stage + " only receives, as its screen offers", "SELECT COUNT(*) FROM `" + stage + "` WHERE mode = 'I'"};
}

Rule opening_stock_under(const QString& stem, const QString& store)
{
    return {"the opening stock " + stem + " stands under \"" + store + "\"",
            "SELECT COUNT(*) FROM " + stem + "_master WHERE party <> '" + store + "'"};
}

Rule first_invoice_accepted()
{
    return {"invoice 1 is accepted in full on its goods received note, no other",
            "SELECT COUNT(*) FROM inv_det WHERE xxxs <> IF(tran_no = 1, tot_pc, 0)"};
}

// The quality document screen names the copy of a chosen file
// <company database>\<job card>-<id><ending of the file's name> and keeps that
// name in doc_file_name and doc_location; the sample's files are PDF or JPG
// files, so the ending is the type's.
Rule documents_named_as_stored()
{
    return {"every quality document names its copy in its company's folder as the screen stores it",
            "SELECT COUNT(*) FROM doc_master WHERE doc_location <> CONCAT(DATABASE(), '\\\\', po_order, '-', id, '.', "
            "LOWER(doc_type)) OR doc_file_name <> doc_location OR UPPER(doc_type) NOT IN ('PDF', 'JPG')"};
}

std::vector<Rule> screen_rules()
{
    std::vector<Rule> list;
    for (const QString& stem : ORDER_SCREEN_LINES) {
        list.push_back(bom_quantity_of(stem));
        list.push_back(no_line_twice(stem));
        list.push_back(sku_is_the_job_card(stem));
    }
    for (const QString& stem : ORDERS) {
        list.push_back(orders_the_extra(stem));
        list.push_back(ordered_before_packed(stem));
    }
    for (const QString& stem : {"grey_iss", "trim_iss"}) {
        list.push_back(ordered_with_extra(stem));
        list.push_back(issues_its_quantity(stem));
    }
    for (const QString& stem : RECEIPTS + QStringList{"cut_iss", "emb_iss"}) {
        list.push_back(no_line_twice(stem));
        list.push_back(sku_is_the_job_card(stem));
    }
    list.push_back(packed_under_its_style());
    list.push_back(billed_under_its_style());
    list.push_back(job_work_as_the_readme_says());
    list.push_back(stage_only_receives("cutting"));
    list.push_back(stage_only_receives("EMBROIDERY"));
    list.push_back(opening_stock_under("grey_open", "Fabric Store"));
    list.push_back(opening_stock_under("trim_open", "Trims Store"));
    list.push_back(first_invoice_accepted());
    list.push_back(documents_named_as_stored());
    return list;
}

std::vector<Rule> date_rules()
{
    std::vector<Rule> list;
    for (const QString& stem : ORDERS + ISSUES)
        list.push_back(after_the_buyer_order(stem));
    for (int k = 0; k < ORDERS.size(); ++k)
        list.push_back(received_after_ordered(ORDERS[k], RECEIPTS[k]));
    for (const QString& stem : ISSUES) {
        list.push_back(issued_after_received(stem));
        list.push_back(issued_after_first_receipt(stem));
        list.push_back(ordered_before_packed(stem));
    }
    list.push_back(cut_after_issued());
    const QStringList road = {"cutting", "stich", "checking", "press", "packing"};
    for (int k = 1; k < road.size(); ++k)
        list.push_back(stage_dated_after(road[k - 1], road[k]));
    for (const QString& aside : {"job", "EMBROIDERY"})
        list.push_back(stage_dated_after("cutting", aside));
    list.push_back(packed_after_finished());
    return list;
}

std::vector<Rule> quantity_rules()
{
    std::vector<Rule> list;
    for (const QString& stem : ORDERS)
        list.push_back(ordered_with_extra(stem));
    for (const QString& stem : RECEIPTS)
        list.push_back(net_from_received(stem));
    return list;
}

std::vector<Rule> rules()
{
    std::vector<Rule> list = {
        one_size_per_invoice_line(),
        order_exists("inv_master"),
        order_exists("pack_master"),
        billed_as_invoiced(),
        billed_as_packed(),
        packed_within_order(),
        invoice_after_its_lists(),
        instruction_before_packing(),
        {"every invoice line was packed and priced under its invoice's order",
         "SELECT COUNT(*) FROM inv_det d JOIN inv_master h ON h.tran_no = d.tran_no WHERE d.party_no <> h.party_no"},
        {"every despatch row keeps the PO date of its own order",
         "SELECT COUNT(*) FROM po_distribution x JOIN po_master o ON o.party_no = x.po_no WHERE x.party_no <> o.party_date"},
        {"every packing list has lines",
         "SELECT COUNT(*) FROM pack_master h WHERE NOT EXISTS (SELECT 1 FROM pack_det d WHERE d.tran_no = h.tran_no)"},
        {"a bill of material names each item once",
         "SELECT COUNT(*) FROM (SELECT track_code, grey_id, trim_id FROM bomm GROUP BY track_code, grey_id, trim_id "
         "HAVING COUNT(*) > 1) x"},
    };
    const QStringList road = {"cutting", "stich", "checking", "press", "packing"};
    for (int k = 1; k < road.size(); ++k)
        for (const QString& column : SIZE_COLUMNS + QStringList{"tot_pc"})
            list.push_back(stage_follows(road[k - 1], road[k], column));
    for (const auto& more : {date_rules(), quantity_rules(), screen_rules()})
        list.insert(list.end(), more.begin(), more.end());
    return list;
}

// Items of the stock summary whose balance is below nothing.
QStringList negative_stock()
{
    QStringList items;
    for (const Row& r : stock_summary())
        if (r.decimal("balance").is_negative())
            items << r.text("name") + ": " + r.text("balance");
    return items;
}

class DemoSample : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        clean_database();
        filled = QDate::currentDate();
        generate_year(YEAR_DEMO_SCALE, {}, filled);
    }
    static inline QDate filled;  // the day the sample was filled: its last day
};

TEST_F(DemoSample, NoStockGoesBelowNothing)
{
    EXPECT_GT(stock_summary().size(), 0u);
    EXPECT_EQ(negative_stock().join("\n").toStdString(), "");
}

TEST_F(DemoSample, EveryRuleHolds)
{
    EXPECT_GT(count_rows("inv_det"), 0);
    EXPECT_GT(count_rows("pack_det"), 0);
    for (const Rule& c : rules())
        EXPECT_EQ(first_text(c.violations), "0") << c.rule.toStdString() << "\n" << c.violations.toStdString();
}

TEST_F(DemoSample, EachRuleSeesARowThatBreaksIt)
{
    // Each fault is made once inside a transaction that is rolled back.
    struct Fault {
        const char* what;
        QString statement;
        Rule rule;
    };
    std::vector<Fault> faults = {
        {"an invoice line with its pieces over the size columns",
         "UPDATE inv_det SET size = '', xs = tot_pc ORDER BY id LIMIT 1", one_size_per_invoice_line()},
        {"an invoice of an order that does not exist", "UPDATE inv_master SET party_no = 'B0001/PO/9999' LIMIT 1",
         order_exists("inv_master")},
        {"a packing list of an order that does not exist", "UPDATE pack_master SET party_no = 'B0001/PO/9999' LIMIT 1",
         order_exists("pack_master")},
        {"press issuing a piece more than checking gave back",
         "UPDATE press SET m = m + 1, tot_pc = tot_pc + 1 WHERE mode = 'I' AND m > 0 ORDER BY id LIMIT 1",
         stage_follows("checking", "press", "m")},
        {"an invoice line of no known size", "UPDATE inv_det SET size = '' ORDER BY id LIMIT 1", billed_as_invoiced()},
        {"an invoice billing a piece more than was packed",
         "UPDATE inv_det SET tot_pc = tot_pc + 1 ORDER BY id LIMIT 1", billed_as_packed()},
        {"a packing list packing beyond the order", "UPDATE pack_det SET total_cartoon = total_cartoon + 1000 LIMIT 1",
         packed_within_order()},
        {"a packing list dated after its invoice", "UPDATE pack_master SET tran_date = '31/12/2099' LIMIT 1",
         invoice_after_its_lists()},
        {"a despatch instruction dated after the packing list",
         "UPDATE po_distribution SET desp_date = '31/12/2099'", instruction_before_packing()},
    };
    // Dates out of the road, and quantities stored the other way round.
    const QString long_ago = "'01/01/2000'";
    for (const QString& stem : ORDERS + ISSUES)
        faults.push_back({"a document dated before its buyer order",
                          "UPDATE " + stem + "_master SET tran_date = " + long_ago, after_the_buyer_order(stem)});
    for (int k = 0; k < ORDERS.size(); ++k)
        faults.push_back({"a receipt dated before its order",
                          "UPDATE " + RECEIPTS[k] + "_master SET tran_date = " + long_ago,
                          received_after_ordered(ORDERS[k], RECEIPTS[k])});
    for (const QString& stem : ISSUES)
        faults.push_back({"an issue dated before its receipt", "UPDATE " + stem + "_master SET tran_date = " + long_ago,
                          issued_after_received(stem)});
    faults.push_back({"a material issue dated after cutting began",
                      "UPDATE cut_iss_master SET tran_date = '31/12/2099'", cut_after_issued()});
    const QStringList road = {"cutting", "stich", "checking", "press", "packing", "job", "EMBROIDERY"};
    for (int k = 1; k < road.size(); ++k) {
        const QString& before = k < 5 ? road[k - 1] : road[0];
        faults.push_back({"a stage dated before the stage it follows",
                          "UPDATE `" + road[k] + "` SET `date` = " + long_ago + " WHERE mode IN ('I', 'R')",
                          stage_dated_after(before, road[k])});
    }
    faults.push_back({"a packing list dated before its final packing",
                      "UPDATE pack_master SET tran_date = " + long_ago, packed_after_finished()});
    for (const QString& stem : ORDERS)
        faults.push_back({"an order line without its extra", "UPDATE " + stem + "_det SET tot_qty = qty WHERE ext_perc > 0",
                          ordered_with_extra(stem)});
    for (const QString& stem : RECEIPTS) {
        faults.push_back({"a receipt line storing more net than received",
                          "UPDATE " + stem + "_det SET qty = net_qty + 1", net_from_received(stem)});
        faults.push_back({"a receipt line whose net misses its shrinkage",
                          "UPDATE " + stem + "_det SET net_qty = net_qty + 10", net_from_received(stem)});
    }
    // What no screen stores.
    for (const QString& stem : ORDER_SCREEN_LINES) {
        faults.push_back({"a BOM quantity rounded up to whole units",
                          "UPDATE " + stem + "_det SET qty = CEIL(qty) + 1 ORDER BY id LIMIT 1", bom_quantity_of(stem)});
        faults.push_back({"a line there twice",
                          "INSERT INTO " + stem + "_det (tran_no, sku, track_code, item, item_id, qty) SELECT tran_no, "
                          "sku, track_code, item, item_id, qty FROM " + stem + "_det ORDER BY id LIMIT 1",
                          no_line_twice(stem)});
        faults.push_back({"the style name in sku", "UPDATE " + stem + "_det d JOIN sku s ON s.track_key = d.track_key "
                                                                      "SET d.sku = s.name",
                          sku_is_the_job_card(stem)});
    }
    for (const QString& stem : ORDERS) {
        faults.push_back({"an order line without the extra", "UPDATE " + stem + "_det SET ext_perc = 0 LIMIT 1",
                          orders_the_extra(stem)});
        faults.push_back({"an order dated after the packing", "UPDATE " + stem + "_master SET tran_date = '31/12/2099'",
                          ordered_before_packed(stem)});
    }
    for (const QString& stem : {"grey_iss", "trim_iss"}) {
        faults.push_back({"an issue line without its issued quantity",
                          "UPDATE " + stem + "_det SET tot_qty = 0 LIMIT 1", issues_its_quantity(stem)});
        faults.push_back({"an issued quantity that is not the BOM quantity with its extra",
                          "UPDATE " + stem + "_det SET tot_qty = CEIL(tot_qty) + 1 LIMIT 1", ordered_with_extra(stem)});
    }
    for (const QString& stem : RECEIPTS + QStringList{"cut_iss", "emb_iss"}) {
        faults.push_back({"a line there twice",
                          "INSERT INTO " + stem + "_det (tran_no, sku, track_code, item, item_id, qty) SELECT tran_no, "
                          "sku, track_code, item, item_id, qty FROM " + stem + "_det ORDER BY id LIMIT 1",
                          no_line_twice(stem)});
        faults.push_back({"the style name in sku", "UPDATE " + stem + "_det d JOIN sku s ON s.track_key = d.track_key "
                                                                      "SET d.sku = s.name",
                          sku_is_the_job_card(stem)});
    }
    faults.push_back({"a packing list line under the job card in sku", "UPDATE pack_det SET sku = track_code LIMIT 1",
                      packed_under_its_style()});
    faults.push_back({"an invoice line under the job card in sku", "UPDATE inv_det SET sku = track_code LIMIT 1",
                      billed_under_its_style()});
    faults.push_back({"a job card with button holing only",
                      "DELETE FROM job WHERE track_key = 'JC-04009' AND UPPER(type) <> 'BUTTON HOLING'",
                      job_work_as_the_readme_says()});
    faults.push_back({"job work on a job card the README leaves without",
                      "UPDATE job SET track_code = 'JC-04002' WHERE track_key = 'JC-04001'",
                      job_work_as_the_readme_says()});
    faults.push_back({"cutting issuing", "UPDATE cutting SET mode = 'I' WHERE mode = 'R' LIMIT 1",
                      stage_only_receives("cutting")});
    faults.push_back({"embroidery issuing", "UPDATE EMBROIDERY SET mode = 'I' WHERE mode = 'R' LIMIT 1",
                      stage_only_receives("EMBROIDERY")});
    faults.push_back({"opening stock under a supplier", "UPDATE grey_open_master SET party = 'Mill' LIMIT 1",
                      opening_stock_under("grey_open", "Fabric Store")});
    faults.push_back({"opening stock under a supplier", "UPDATE trim_open_master SET party = 'Mill' LIMIT 1",
                      opening_stock_under("trim_open", "Trims Store")});
    faults.push_back({"a second invoice accepted", "UPDATE inv_det SET xxxs = tot_pc WHERE tran_no = 2",
                      first_invoice_accepted()});
    faults.push_back({"a quality document named by its number",
                      "UPDATE doc_master SET doc_location = CONCAT(doc_no, '.pdf'), doc_file_name = doc_location "
                      "ORDER BY id LIMIT 1",
                      documents_named_as_stored()});
    faults.push_back({"a quality document whose file name differs from its location",
                      "UPDATE doc_master SET doc_file_name = CONCAT(doc_no, '.pdf') ORDER BY id LIMIT 1",
                      documents_named_as_stored()});
    for (const Fault& f : faults) {
        Transaction t;
        EXPECT_GT(db_exec(f.statement), 0) << f.what << ": " << f.statement.toStdString();
        EXPECT_NE(first_text(f.rule.violations), "0") << f.what << ": " << f.rule.rule.toStdString();
    }
    {
        Transaction t;
        db_exec("UPDATE cut_iss_det SET qty = qty + 100000 ORDER BY id LIMIT 1");
        EXPECT_FALSE(negative_stock().isEmpty()) << "an issue of more than the store holds";
    }
    for (const Rule& c : rules())
        EXPECT_EQ(first_text(c.violations), "0") << c.rule.toStdString();
}

TEST_F(DemoSample, ItEndsToday)
{
    // The opening stock on its first day, and no document after today.
    const QString today = filled.toString("yyyy-MM-dd");
    EXPECT_EQ(first_text("SELECT MIN(" + as_date("tran_date") + ") FROM grey_open_master"),
              filled.addDays(-364).toString("yyyy-MM-dd"));
    for (const QString& table : {"po_master", "pack_master", "inv_master", "cut_iss_master", "grey_rec_master"})
        EXPECT_LE(first_text("SELECT MAX(" + as_date("tran_date") + ") FROM " + table), today) << table.toStdString();
    EXPECT_LE(first_text("SELECT MAX(" + as_date("`date`") + ") FROM packing"), today);
}

TEST_F(DemoSample, HoldsTheDocumentsTheReadmeNames)
{
    // The README lists these numbers for a newcomer to type.
    const std::vector<std::pair<QString, QString>> documents = {
        {"po_master", "1-11"},      {"grey_po_master", "1-8"}, {"trim_po_master", "1-8"}, {"grey_rec_master", "1-8"},
        {"trim_rec_master", "1-8"}, {"dye_po_master", "1-5"},  {"print_po_master", "1-5"}, {"dye_rec_master", "1-5"},
        {"print_rec_master", "1-5"}, {"grey_open_master", "1-1"}, {"cut_iss_master", "1-8"}, {"emb_iss_master", "1-2"},
        {"grey_iss_master", "1-4"}, {"trim_iss_master", "1-4"},
        {"pack_master", "1-13"},    {"inv_master", "1-7"}};
    for (const auto& [table, numbers] : documents)
        EXPECT_EQ(first_text("SELECT CONCAT(MIN(tran_no), '-', MAX(tran_no), IF(COUNT(*) = MAX(tran_no), '', ' gaps')) "
                             "FROM " + table),
                  numbers)
            << table.toStdString();
    EXPECT_EQ(first_text("SELECT CONCAT(MIN(track_code), '-', MAX(track_code), ' ', COUNT(*)) FROM sku"),
              "JC-04001-JC-04020 20");
    EXPECT_EQ(first_text("SELECT GROUP_CONCAT(name ORDER BY id SEPARATOR '|') FROM buyer WHERE type = 0"),
              "Aarohi Retail Pvt Ltd|Bluestone Retail Ltd|Crescent Retail LLP");
}

TEST_F(DemoSample, EveryQualityDocumentIsNamedByTheStore)
{
    // The store's own naming of a chosen file <doc no>.<type>, and a place in
    // the store for each (the style picture folder the set-up writes).
    const QString style_dir = g_style_image_dir;
    g_style_image_dir = "c:\\zalvo\\style_pictures";
    const Rows documents = db_select("SELECT id, doc_no, po_order, grp_code, doc_type, doc_location FROM doc_master");
    ASSERT_FALSE(documents.empty());
    for (const Row& d : documents) {
        const int id = static_cast<int>(d.integer("id"));
        EXPECT_EQ(d.text("doc_location"),
                  test_database_name() + "\\" +
                      stored_document_name(d.text("doc_no") + "." + d.text("doc_type").toLower(), d.text("po_order"), id))
            << id;
        EXPECT_FALSE(stored_document_path(d.text("grp_code"), d.text("doc_location"), d.text("doc_type")).isEmpty())
            << id;
    }
    g_style_image_dir = style_dir;
}

// A newcomer opens each job card's bill of material and presses Show: the
// screen works out the cost roll-up and stores it. The sample stores the
// screen's own figures, so no Show changes one.
struct DemoBillsOfMaterial : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        generate_year(YEAR_DEMO_SCALE, {}, QDate::currentDate());
    }
    // Every stored figure of the job card's bill of material, line by line.
    static QStringList figures(const QString& job_card)
    {
        QStringList lines;
        for (const Row& r : db_select("SELECT CONCAT_WS(' ', id, grey_qty, frate, famt, trim_qty, trate, tamt, "
                                      "prod_cost, rej_perc, overhead_perc, margin, total_cost) FROM bomm "
                                      "WHERE track_key = ? ORDER BY id",
                                      {job_card}))
            lines << r.text(0);
        return lines;
    }
    // The bill of material opened by its menu command, the job card chosen
    // and Show pressed.
    void show(const QString& job_card)
    {
        run_menu("skubom");
        bomm* s = screen_as<bomm>("bomm");
        ASSERT_NE(s, nullptr);
        auto* job_cards = control<ItemCombo>(s, "cmb_job");
        screen_test::choose(job_cards, job_card);
        ASSERT_EQ(job_cards->currentText(), job_card);
        click(s->show_button);
        ASSERT_FALSE(s->prod_cost->text().isEmpty());
    }
};

TEST_F(DemoBillsOfMaterial, ShowingEveryJobCardChangesNoStoredFigure)
{
    const Rows jobs = db_select("SELECT track_code FROM sku ORDER BY track_code");
    ASSERT_EQ(jobs.size(), 20u);
    for (const Row& job : jobs) {
        const QString jc = job.text(0);
        const QStringList before = figures(jc);
        ASSERT_FALSE(before.isEmpty()) << jc.toStdString();
        show(jc);
        EXPECT_EQ(figures(jc), before) << jc.toStdString();
    }
    // A figure the screen would not have stored is rewritten by the Show.
    db_exec("UPDATE bomm SET total_cost = total_cost + 1 WHERE track_key = 'JC-04005'");
    const QStringList stored = figures("JC-04005");
    show("JC-04005");
    EXPECT_NE(figures("JC-04005"), stored) << "the check sees a cost the screen does not work out";
}

// The look-ahead of a user who opens the sample on the day it was filled.
struct DemoLookAhead : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        generate_year(YEAR_DEMO_SCALE, {}, QDate::currentDate());
    }
};

TEST_F(DemoLookAhead, ListsTheLatestJobCardsFromToday)
{
    run_menu("mnutna_anal");
    tna_view* s = screen_as<tna_view>("tna_view");
    ASSERT_NE(s, nullptr);
    screen_test::choose(control<ItemCombo>(s, "cmb_buyer"), "Crescent Retail LLP");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_days")->currentText(), "4");  // as it opens
    click(s->view_button);
    QStringList job_cards;
    for (int r = 2; r < s->steps_grid->rowCount(); ++r)
        for (int c = 3; c < s->steps_grid->columnCount(); c += 3)
            if (s->steps_grid->text(r, c).startsWith("JC-"))
                job_cards << s->steps_grid->text(r, c);
    EXPECT_FALSE(job_cards.isEmpty());
}

} // namespace
