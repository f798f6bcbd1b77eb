/*
 * Holds packing lines and whole lists to their buyer order lines, and keeps a list's carton count
 * in step with its lines. A line is checked alone; a list is checked by summing its lines per job
 * card and colour and holding each sum as one line. The count is the sum of the lines' carton
 * counts, written on the lines and on the header.
 */
#include "packing/packing_balance.h"

#include "core/data/db.h"
#include "packing/packing_list_store.h"
#include "packing/packing_lookups.h"

#include <QStringList>

void hold_line_to_order(const OrderLineOf& line, const SizePieces& packs)
{
    // The line is stored already: what the lists hold counts it.
    if (auto over = beyond_order_line(OrderStage::Pack, line, packs))
        throw OverOrder{*over};
}

void hold_list_to_order(int tran_no, int ship_id, const QString& po_no)
{
    QStringList sums;
    // Each size counts its pieces per carton times the line's cartons, so a range line of 10
    // cartons with 12 pieces counts 120.
    for (const QString& c : size_columns())
        sums << "COALESCE(SUM(" + c + " * total_cartoon), 0) AS " + c;
    // The header is stored already: what the lists hold counts this one's lines.
    for (const Row& r : db_select("SELECT track_key, MIN(TRIM(color)) AS color, " + sums.join(", ") +
                                      " FROM pack_det WHERE tran_no = ? GROUP BY track_key, UPPER(TRIM(color))"
                                      " ORDER BY track_key, MIN(id)",
                                  {tran_no}))
        hold_line_to_order({r.text("track_key"), r.text("color"), po_no, ship_id}, size_pieces(r));
}

int rewrite_list_counts(int tran_no)
{
    // COALESCE gives 0 for a list with no lines, so its header shows 0 cartons.
    const int cartons =
        db_value("SELECT COALESCE(SUM(total_cartoon), 0) FROM pack_det WHERE tran_no = ?", {tran_no}).toInt();
    write_list_carton_count(tran_no, cartons);
    db_exec("UPDATE pack_master SET no_cartons = ? WHERE tran_no = ?", {QString::number(cartons), tran_no});
    return cartons;
}
