#include "packing/packing_balance.h"

#include "core/data/db.h"
#include "core/kit/numbers.h"

#include <QStringList>

#include <algorithm>

const char* const OVER_ORDER_TITLE = "Balance Limit Crossed";

SizeQty left_to_pack(const QString& job_card, int ship_id, const QString& po_no)
{
    QStringList sent, packed;
    for (const QString& c : size_columns()) {
        sent << "COALESCE(SUM(" + c + "), 0) AS " + c;
        packed << "COALESCE(SUM(d." + c + " * d.total_cartoon), 0) AS " + c;
    }
    const QVariantList values{job_card, ship_id, po_no};
    const SizeQty despatched = SizeQty::from_row(*db_first(
        "SELECT " + sent.join(", ") + " FROM " + table_name("po_distribution") +
            " WHERE track_key = UPPER(TRIM(?)) AND party_id = ? AND UPPER(TRIM(po_no)) = UPPER(TRIM(?))",
        values));
    const SizeQty on_lists = SizeQty::from_row(*db_first(
        "SELECT " + packed.join(", ") + " FROM " + table_name("pack_det") + " d JOIN " + table_name("pack_master") +
            " h ON h.tran_no = d.tran_no"
            " WHERE d.track_key = UPPER(TRIM(?)) AND h.ship_id = ? AND UPPER(TRIM(h.party_no)) = UPPER(TRIM(?))",
        values));
    SizeQty left;
    for (int k = 0; k < SIZE_COUNT; ++k)
        left.set(k, despatched.at(k) - on_lists.at(k));
    return left;
}

void hold_line_to_order(const QString& job_card, int ship_id, const QString& po_no, const SizeQty& packs)
{
    // The line is stored already: what is left counts it.
    const SizeQty left = left_to_pack(job_card, ship_id, po_no);
    for (int k = 0; k < SIZE_COUNT; ++k)
        if (packs.at(k) > 0 && left.at(k) < 0)
            throw OverOrder{job_card.trimmed().toUpper(), po_no.trimmed(), k, left.at(k) + packs.at(k), packs.at(k)};
}

void hold_list_to_order(int tran_no, int ship_id, const QString& po_no)
{
    QStringList sums;
    for (const QString& c : size_columns())
        sums << "COALESCE(SUM(" + c + " * total_cartoon), 0) AS " + c;
    const Rows job_cards = db_select("SELECT track_key, " + sums.join(", ") + " FROM " + table_name("pack_det") +
                                         " WHERE tran_no = ? GROUP BY track_key ORDER BY track_key",
                                     {tran_no});
    for (const Row& r : job_cards) {
        const QString job_card = r.text("track_key");
        const SizeQty packs = SizeQty::from_row(r);
        // The header is stored already: what is left counts the list's lines.
        const SizeQty left = left_to_pack(job_card, ship_id, po_no);
        for (int k = 0; k < SIZE_COUNT; ++k)
            if (packs.at(k) > 0 && left.at(k) < 0)
                throw OverOrder{job_card.trimmed().toUpper(), po_no.trimmed(), k, left.at(k) + packs.at(k),
                                packs.at(k), true};
    }
}

QString over_order_text(const OverOrder& over)
{
    return QString("Size %1 of Order %2 (Job Card %3) has %4 pieces left to pack for this Ship To party; "
                   "%5 packs %6. Nothing is saved.")
        .arg(size_captions()[over.size], over.po_no, over.job_card,
             plain_number_text(std::max(over.left, 0.0)), over.whole_list ? "this list" : "this line",
             plain_number_text(over.packs));
}

int rewrite_list_counts(int tran_no)
{
    const int cartons = db_value("SELECT COALESCE(SUM(total_cartoon), 0) FROM " + table_name("pack_det") +
                                     " WHERE tran_no = ?",
                                 {tran_no})
                            .toInt();
    db_exec("UPDATE " + table_name("pack_det") + " SET tot_no = ? WHERE tran_no = ?", {cartons, tran_no});
    db_exec("UPDATE " + table_name("pack_master") + " SET no_cartons = ? WHERE tran_no = ?",
            {QString::number(cartons), tran_no});
    return cartons;
}
