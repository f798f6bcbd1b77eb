#include "packing/packing_balance.h"

#include "core/data/db.h"

#include <QStringList>

#include <algorithm>
#include <optional>

const char* const OVER_ORDER_TITLE = "Balance Limit Crossed";

SizePieces left_to_pack(const QString& job_card, int ship_id, const QString& po_no)
{
    QStringList sent, packed;
    for (const QString& c : size_columns()) {
        sent << "COALESCE(SUM(" + c + "), 0) AS " + c;
        packed << "COALESCE(SUM(d." + c + " * d.total_cartoon), 0) AS " + c;
    }
    const QVariantList values{job_card, ship_id, po_no};
    const SizePieces despatched = size_pieces(*db_first(
        "SELECT " + sent.join(", ") +
            " FROM po_distribution"
            " WHERE track_key = UPPER(TRIM(?)) AND party_id = ? AND UPPER(TRIM(po_no)) = UPPER(TRIM(?))",
        values));
    const SizePieces on_lists = size_pieces(*db_first(
        "SELECT " + packed.join(", ") +
            " FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no"
            " WHERE d.track_key = UPPER(TRIM(?)) AND h.ship_id = ? AND UPPER(TRIM(h.party_no)) = UPPER(TRIM(?))",
        values));
    SizePieces left;
    for (int k = 0; k < SIZE_COUNT; ++k)
        left[size_t(k)] = despatched[size_t(k)] - on_lists[size_t(k)];
    return left;
}

namespace {

// The first size that `packs` takes beyond what is `left` (which counts it already).
std::optional<int> size_over(const SizePieces& packs, const SizePieces& left)
{
    for (int k = 0; k < SIZE_COUNT; ++k)
        if (packs[size_t(k)] > 0 && left[size_t(k)] < 0)
            return k;
    return std::nullopt;
}

} // namespace

void hold_line_to_order(const QString& job_card, int ship_id, const QString& po_no, const SizePieces& packs)
{
    // The line is stored already: what is left counts it.
    const SizePieces left = left_to_pack(job_card, ship_id, po_no);
    if (const auto k = size_over(packs, left))
        throw OverOrder{job_card.trimmed().toUpper(), po_no.trimmed(), *k, left[size_t(*k)] + packs[size_t(*k)],
                        packs[size_t(*k)]};
}

void hold_list_to_order(int tran_no, int ship_id, const QString& po_no)
{
    QStringList sums;
    for (const QString& c : size_columns())
        sums << "COALESCE(SUM(" + c + " * total_cartoon), 0) AS " + c;
    const Rows job_cards = db_select("SELECT track_key, " + sums.join(", ") +
                                         " FROM pack_det WHERE tran_no = ? GROUP BY track_key ORDER BY track_key",
                                     {tran_no});
    for (const Row& r : job_cards) {
        const QString job_card = r.text("track_key");
        const SizePieces packs = size_pieces(r);
        // The header is stored already: what is left counts the list's lines.
        const SizePieces left = left_to_pack(job_card, ship_id, po_no);
        if (const auto k = size_over(packs, left))
            throw OverOrder{job_card.trimmed().toUpper(), po_no.trimmed(), *k, left[size_t(*k)] + packs[size_t(*k)],
                            packs[size_t(*k)], true};
    }
}

QString over_order_text(const OverOrder& over)
{
    return QString("Size %1 of Order %2 (Job Card %3) has %4 pieces left to pack for this Ship To party; "
                   "%5 packs %6. Nothing is saved.")
        .arg(size_captions()[over.size], over.po_no, over.job_card, std::max(over.left, Decimal()).text(),
             over.whole_list ? "this list" : "this line", over.packs.text());
}

int rewrite_list_counts(int tran_no)
{
    const int cartons =
        db_value("SELECT COALESCE(SUM(total_cartoon), 0) FROM pack_det WHERE tran_no = ?", {tran_no}).toInt();
    db_exec("UPDATE pack_det SET tot_no = ? WHERE tran_no = ?", {cartons, tran_no});
    db_exec("UPDATE pack_master SET no_cartons = ? WHERE tran_no = ?", {QString::number(cartons), tran_no});
    return cartons;
}
