/*
 * Groups the stored lines of one invoice by buyer PO, job key and colour, sums each size's pieces,
 * and passes each group with its header's ship-to party to beyond_order_line, stopping at the
 * first refusal.
 */
#include "billing/invoice_order_balance.h"

#include "core/data/db.h"

#include <QStringList>

std::optional<BeyondOrderLine> invoice_beyond_its_orders(int tran_no)
{
    QStringList sums;
    for (const QString& c : size_columns())
        sums << "SUM(" + invoice_line_pieces(c) + ")";
    // Columns: 0 PO, 1 job key, 2 colour, 3 ship_id (0 when no header joins), then one size sum
    // each from index 4.
    const Rows groups = db_select("SELECT MIN(TRIM(i.party_no)), i.track_key, MIN(TRIM(i.color)), "
                                  "COALESCE(MIN(h.ship_id), 0), " + sums.join(", ") +
                                      " FROM inv_det i LEFT JOIN inv_master h ON h.tran_no = i.tran_no"
                                      " WHERE i.tran_no = ? GROUP BY UPPER(TRIM(i.party_no)), i.track_key,"
                                      " UPPER(TRIM(i.color)) ORDER BY MIN(i.id)",
                                  {tran_no});
    for (const Row& g : groups) {
        SizePieces pieces;
        for (int k = 0; k < SIZE_COUNT; ++k)
            pieces[size_t(k)] = g.decimal(4 + k);
        const OrderLineOf line{g.text(1), g.text(2), g.text(0), int(g.integer(3))};
        // Groups come in order of their first line, so the earliest overdrawn group is the one
        // refused.
        if (auto over = beyond_order_line(OrderStage::Invoice, line, pieces))
            return over;
    }
    return std::nullopt;
}
