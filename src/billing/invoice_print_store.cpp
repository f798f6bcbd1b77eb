/*
 * Reads what the invoice print needs from inv_det, pack_master and inv_master, and fills this
 * connection's staging table `bill` with each line's buyer order, order date, description and
 * article code. The readers return rows in stored order (by id or packing list number). The two
 * stagers work only on lines already staged in `bill`: stage_buyer_orders also takes the invoice
 * number, to find its packing lists, and stage_line_descriptions_and_codes rewrites whatever
 * `bill` holds.
 */
#include "billing/invoice_print_store.h"

#include "billing/invoice_import_store.h"
#include "core/print/staging.h"

#include <QStringList>

Rows invoice_line_figures(int number)
{
    // FORCE INDEX makes the query use the tran_no index; ORDER BY id keeps the lines in the order
    // they were stored.
    return db_select("SELECT tot_pc, rate, gst, cgst_p, sgst_p FROM inv_det "
                     "FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                     {number});
}

Rows invoice_packing_lists(int number)
{
    return db_select("SELECT h.no_cartons, h.dc_code, h.dc_name FROM pack_master h WHERE " +
                         packing_lists_of_invoice() + " ORDER BY h.tran_no",
                     {number});
}

std::optional<Row> invoice_transport(int number)
{
    return db_first("SELECT transport, document, lr_no, lr_date, tmode, e_way, pack_format "
                    "FROM inv_master WHERE tran_no = ? ORDER BY id LIMIT 1",
                    {number});
}

QString stage_buyer_orders(int number)
{
    // The staging table name returned here is spliced into every statement below, so each runs
    // against this connection's own copy.
    const QString bill = ensure_private_staging("bill");
    const QString list_po = db_value("SELECT TRIM(h.party_no) FROM pack_master h WHERE " +
                                         packing_lists_of_invoice() + " ORDER BY h.tran_no LIMIT 1",
                                     {number})
                                .toString();
    // Only lines with a blank PO take the packing list's. A line staged with "PO-B" keeps it, even
    // when the packing list names "PO-A".
    db_exec("UPDATE " + bill + " SET party_po_no = ? WHERE TRIM(party_po_no) = ''", {list_po});
    // A line's date is its job card's line on the order, else the order's
    // own: read once for each order the lines name (usually one), so the
    // order header is not searched again for every line.
    for (const Row& po : db_select("SELECT DISTINCT UPPER(TRIM(party_po_no)) FROM " + bill +
                                   " WHERE TRIM(party_po_no) <> ''")) {
        // The fallback date comes from the order with the lowest tran_no of that PO number. The
        // match is trimmed and upper-cased, as the loop's key is.
        const QString order_date = db_value("SELECT party_date FROM po_master "
                                            "WHERE UPPER(TRIM(party_no)) = ? ORDER BY tran_no LIMIT 1",
                                            {po.text(0)})
                                       .toString();
        // The job card's order line gives its own po_date when non-blank, else its order header's
        // party_date. COALESCE falls back to order_date only when no po_det line of that job card
        // sits under this PO.
        db_exec("UPDATE " + bill + " b SET b.party_po_date = COALESCE("
                "(SELECT IF(TRIM(d.po_date) <> '', d.po_date, m.party_date) FROM po_det d JOIN po_master "
                "m ON m.tran_no = d.tran_no WHERE d.track_key = UPPER(TRIM(b.track_code)) "
                "AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(b.party_po_no)) ORDER BY d.id LIMIT 1), ?) "
                "WHERE UPPER(TRIM(b.party_po_no)) = ?",
                {order_date, po.text(0)});
    }
    // `seen` holds the case-blind keys; `orders` keeps each PO as staged, trimmed. For rows
    // "po-a", "PO-A ", "PO-C" the heading is "po-a (date), PO-C (date)".
    QStringList orders, seen;
    for (const Row& r : db_select("SELECT party_po_no, party_po_date FROM " + bill + " ORDER BY row_id")) {
        const QString key = r.text(0).trimmed().toUpper();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        orders << r.text(0).trimmed() + (r.text(1).isEmpty() ? QString() : " (" + r.text(1) + ")");
    }
    // A single order, or none, gives '', so a heading appears only for several orders.
    return orders.size() > 1 ? orders.join(", ") : QString();
}

void stage_line_descriptions_and_codes()
{
    // The size is matched trimmed and upper-cased, so "Xl" takes k.xl. Sizes outside the listed
    // eight, and job cards without a bomm_sku row, keep their bcode. `detail` always takes `item`;
    // `description` takes it only when `item` is non-empty.
    db_exec("UPDATE " + ensure_private_staging("bill") + " b LEFT JOIN bomm_sku k ON k.id = "
            "(SELECT MIN(id) FROM bomm_sku WHERE track_key = UPPER(TRIM(b.track_code))) "
            "SET b.detail = b.item, b.description = IF(CHAR_LENGTH(b.item) > 0, b.item, b.description), "
            "b.bcode = CASE WHEN k.id IS NULL THEN b.bcode ELSE CASE UPPER(TRIM(b.size)) WHEN 'XS' THEN k.xs "
            "WHEN 'S' THEN k.s WHEN 'M' THEN k.m WHEN 'L' THEN k.l WHEN 'XL' THEN k.xl WHEN 'XXL' THEN k.xxl "
            "WHEN 'XXXL' THEN k.xxxl WHEN 'FS' THEN k.fs ELSE b.bcode END END");
}
