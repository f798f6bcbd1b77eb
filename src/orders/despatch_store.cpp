/*
 * Reads and writes a job card's despatch lines. The balance and the write both measure against the
 * order lines at stage Despatch, first for one buyer order and then for the whole job card. A
 * write takes the job card's named lock, then a transaction, inserts the line and only then checks
 * it. A refused line returns before commit().
 */
#include "orders/despatch_store.h"

#include "shared_store/order_copies.h"
#include "shared_store/order_lines.h"

#include <algorithm>

QString despatch_lock_name(const QString& job_card)
{
    return company_lock_name("po_distribution", job_card.trimmed().toUpper());
}

Rows despatch_buyer_orders(const QString& job_card)
{
    // Grouping by the upper-cased, trimmed PO number merges orders that share a PO in any case or
    // spacing. MIN(tran_no) names each group by its first order: orders 7 and 9, both "po-1", give
    // one row with id 7.
    return db_select("SELECT MIN(m.tran_no) AS id, TRIM(m.party_no) AS po FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                     "WHERE d.track_key = UPPER(TRIM(?)) AND TRIM(m.party_no) <> '' "
                     "GROUP BY UPPER(TRIM(m.party_no)) ORDER BY MIN(m.tran_no)",
                     {job_card});
}

Rows despatch_locations(int buyer_id)
{
    return db_select("SELECT id, name, loc_name FROM buyer WHERE type = ? ORDER BY name", {buyer_id});
}

MasterSource despatch_location_source(int buyer_id)
{
    return {"buyer", {}, "loc_name", buyer_id, false, "name", " ( ", " ) "};
}

Rows despatch_lines(const QString& job_card)
{
    return db_select("SELECT id, desp_date, party, loc_name, " + size_column_list() +
                         ", tot_pc, remark, po_no FROM po_distribution WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                     {job_card});
}

QList<Decimal> despatch_balance(const QString& job_card, const std::optional<QString>& po_no)
{
    SizePieces left = left_of_order_line(OrderStage::Despatch, {job_card, {}, {}});
    if (po_no) {
        // With a PO given, each size keeps the smaller remainder: if the job card has 10 M left
        // and that order 4, M shows 4.
        const SizePieces of_order = left_of_order_line(OrderStage::Despatch, {job_card, {}, *po_no});
        for (int k = 0; k < SIZE_COUNT; ++k)
            left[size_t(k)] = std::min(left[size_t(k)], of_order[size_t(k)]);
    }
    return QList<Decimal>(left.begin(), left.end());
}

std::optional<DespatchRefusal> add_despatch_line(const QString& job_card, const QString& po_no, Columns line,
                                                 const SizePieces& sizes)
{
    NamedLock lock(despatch_lock_name(job_card));
    Transaction t;
    t.names("The despatch instructions of job card " + job_card.trimmed());
    line.insert(line.end(), {{"track_code", job_card}, {"po_no", po_no}});
    // The row is inserted before the checks so beyond_order_line counts it with the lines already
    // stored. A refusal returns without reaching commit().
    fill_despatch_copy(insert_row("po_distribution", line));
    // The line is held by its buyer order's lines, then by all the job
    // card's orders (despatch lines of a PO no order holds count there).
    auto over = beyond_order_line(OrderStage::Despatch, {job_card, {}, po_no}, sizes);
    if (!over)
        over = beyond_order_line(OrderStage::Despatch, {job_card, {}, {}}, sizes);
    if (over)
        return DespatchRefusal{over->text, over->title};
    t.commit();
    return std::nullopt;
}
