#include "packing/packing_lookup_store.h"

#include "packing/packing_figures.h"

namespace {

// The rows as the server streams them (db_rows), each value kept as its text
// (a number as the server writes it, NULL as empty text), after the
// placeholder row `first` (one text per column): the driver neither stores
// the whole result nor converts every number of the year's job cards.
Rows streamed_rows(const QString& sql, const QVariantList& values, const QStringList& first)
{
    const RowSet set = db_rows(sql, values);
    Rows rows;
    rows.reserve(size_t(set.count()) + 1);
    rows.emplace_back(set.names(), QVector<QVariant>(first.begin(), first.end()));
    for (int r = 0; r < set.count(); ++r) {
        QVector<QVariant> texts(set.columns());
        for (int c = 0; c < set.columns(); ++c)
            texts[c] = set.text(r, c);
        rows.emplace_back(set.names(), std::move(texts));
    }
    return rows;
}

} // namespace

Rows bom_job_card_rows(bool style_detail_and_article, const std::optional<QString>& only)
{
    // A job card names at most one style (the style master keeps it unique).
    // A colour the bill of material row holds is its own: only an empty one
    // shows the style's.
    const QString colour = "IF(TRIM(b.color) = '' AND s.id IS NOT NULL, s.color, b.color)";
    const QString article = style_detail_and_article ? "COALESCE(s.pcode, b.article)" : "b.article";
    const QString detail = style_detail_and_article ? "COALESCE(s.detail, b.detail)" : "b.detail";
    // Every job card of the year: thousands of rows, read along the job card
    // index in its order and streamed as the server sends them, with no
    // temporary table to sort them in (one that held the year's rows beside
    // the placeholder went to disk on two years).
    return streamed_rows("SELECT b.id, b.track_code, b.sku AS name, " + colour + " AS color, b.avg_wt,"
                         " b.carton_wt_empty, " + article + " AS article, " + detail +
                             " AS detail FROM bomm_sku b FORCE INDEX (bomm_sku_track_key)"
                             " LEFT JOIN sku s ON s.track_key = b.track_key WHERE b.track_key > ''" +
                             (only ? QString(" AND b.track_key = UPPER(TRIM(?))") : QString()) +
                             // each job card once, as its first row
                             " AND b.id = (SELECT MIN(f.id) FROM bomm_sku f FORCE INDEX (bomm_sku_track_key)"
                             " WHERE f.track_key = b.track_key AND f.id > 0)"
                             " ORDER BY b.track_key, b.id",
                         only ? QVariantList{*only} : QVariantList{},
                         {"0", "<Select Job>", "<Select Style>", "<Select Color>", "0", "0", "", ""});
}

QString party_entry_text(const QString& name, const QString& loc_name)
{
    return master_entry_text(JOB_PARTY_SOURCE, name, loc_name);
}

std::vector<PartyEntry> job_parties(const QString& job_card)
{
    std::vector<PartyEntry> parties;
    const Rows rows = db_select("SELECT b.id, b.name, b.loc_name FROM buyer b WHERE b.id IN "
                                "(SELECT party_id FROM po_distribution WHERE track_key = UPPER(TRIM(?))) "
                                "ORDER BY b.name, b.id",
                                {job_card});
    parties.reserve(rows.size());
    for (const Row& r : rows)
        parties.push_back({static_cast<int>(r.integer(0)), party_entry_text(r.text(1), r.text(2))});
    return parties;
}

QStringList party_po_numbers(int party_id, const std::optional<QString>& job_card)
{
    // Each order once, as its first despatch row writes it.
    QString of_rows = " WHERE party_id = ?";
    QVariantList values{party_id};
    if (job_card) {
        of_rows += " AND track_key = UPPER(TRIM(?))";
        values << *job_card;
    }
    QStringList numbers;
    for (const Row& r : db_select("SELECT po_no FROM po_distribution WHERE id IN (SELECT MIN(id) FROM po_distribution" +
                                      of_rows + " GROUP BY UPPER(TRIM(po_no))) ORDER BY id",
                                  values))
        numbers << r.text(0);
    return numbers;
}

std::optional<SizePieces> ordered_quantities(const QString& job_card, int ship_id, const QString& po_no)
{
    // Every despatch row of the order to the party, added up.
    QStringList sums;
    for (const QString& c : size_columns())
        sums << "SUM(" + c + ") AS " + c;
    const auto row = db_first("SELECT COUNT(*), " + sums.join(", ") +
                                  " FROM po_distribution WHERE track_key = UPPER(TRIM(?)) AND party_id = ?"
                                  " AND UPPER(TRIM(po_no)) = UPPER(TRIM(?))",
                              {job_card, ship_id, po_no});
    if (!row || row->integer(0) == 0)
        return std::nullopt;
    return size_pieces(*row);
}

std::optional<DcOfParty> party_dc(int buyer_id)
{
    const auto row = db_first("SELECT detail_3, detail_4 FROM buyer WHERE id = ?", {buyer_id});
    if (!row)
        return std::nullopt;
    return DcOfParty{row->text(0), row->text(1)};
}
