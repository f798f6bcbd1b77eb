/*
 * Lists, for fabrics and for trims, the line tables, their headers and the movement kinds the
 * stock summaries add up. It also builds SQL fragments for a movement's date and for a day key
 * that sorts.
 */
#include "stock/stock_movement_store.h"

const std::vector<StockSource>& fabric_stock_sources()
{
    // Built once, on the first call. The tot_qty sources count the quantity ordered or sent, not
    // the line's bill-of-material qty.
    static const std::vector<StockSource> sources = {
        {"grey_open_det", "grey_open_master", StockMovement::Opening},
        {"grey_rec_det", "grey_rec_master", StockMovement::Inward},
        {"dye_rec_det", "dye_rec_master", StockMovement::Inward},
        {"print_rec_det", "print_rec_master", StockMovement::Inward},
        {"grey_iss_det", "grey_iss_master", StockMovement::Issue, "tot_qty"},
        {"dye_po_det", "dye_po_master", StockMovement::Issue, "tot_qty"},
        {"print_po_det", "print_po_master", StockMovement::Issue, "tot_qty"},
        {"cut_iss_det", "cut_iss_master", StockMovement::Issue},
        {"emb_iss_det", "emb_iss_master", StockMovement::Issue},
    };
    return sources;
}

const std::vector<StockSource>& trim_stock_sources()
{
    // trim_open_det has no header, so movement_date reads the line's own date for it.
    static const std::vector<StockSource> sources = {
        {"trim_open_det", "", StockMovement::Opening},
        {"trim_rec_det", "trim_rec_master", StockMovement::Inward},
        {"trim_iss_det", "trim_iss_master", StockMovement::Issue, "tot_qty"},
        {"cut_iss_det", "cut_iss_master", StockMovement::Issue},
        {"emb_iss_det", "emb_iss_master", StockMovement::Issue},
    };
    return sources;
}

QString movement_date(const StockSource& source)
{
    return source.header.isEmpty() ? QString("b.`date`") : QString("a.tran_date");
}

QString day_key(const QString& column)
{
    // Day/month/year text becomes yyyymmdd, so the keys sort by day; for example, 5/4/2017 gives
    // 20170405. Any other text gives NULL.
    return "CASE WHEN " + column + " REGEXP '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN CONCAT(" +
           "SUBSTRING_INDEX(" + column + ", '/', -1), " +
           "LPAD(SUBSTRING_INDEX(SUBSTRING_INDEX(" + column + ", '/', 2), '/', -1), 2, '0'), " +
           "LPAD(SUBSTRING_INDEX(" + column + ", '/', 1), 2, '0')) END";
}
