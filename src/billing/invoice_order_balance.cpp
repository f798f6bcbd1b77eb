#include "billing/invoice_order_balance.h"

#include "core/data/db.h"
#include "core/kit/sizes.h"

#include <QStringList>
#include <algorithm>

namespace {

QString key(const QString& text)
{
    return text.trimmed().toUpper();
}

// The eight sizes ordered on the job card's lines in the colour, of the PO
// (every order without one).
QList<Decimal> ordered(const QString& job, const QString& colour, const QString& po)
{
    QStringList sums;
    for (const QString& size : size_columns())
        sums << "COALESCE(SUM(d." + size + "), 0)";
    const auto r = db_first("SELECT " + sums.join(", ") + " FROM po_det d LEFT JOIN po_master m ON m.tran_no = d.tran_no "
                                "WHERE d.track_key = ? AND UPPER(TRIM(d.color)) = ? "
                                "AND (? = '' OR UPPER(TRIM(COALESCE(m.party_no, d.party_no))) = ?)",
                            {job, colour, po, po});
    QList<Decimal> pieces;
    for (int i = 0; i < SIZE_COUNT; ++i)
        pieces << (r ? r->decimal(i) : Decimal());
    return pieces;
}

// The eight sizes invoiced on the job card's lines in the colour, of the PO
// or of no known PO (every line without one).
QList<Decimal> invoiced(const QString& job, const QString& colour, const QString& po)
{
    QStringList none;
    for (const QString& size : size_columns())
        none << "i." + size + " = 0";
    QStringList sums;
    for (int k = 0; k < SIZE_COUNT; ++k)
        sums << "COALESCE(SUM(i." + size_columns()[k] + " + CASE WHEN " + none.join(" AND ") +
                    " AND UPPER(TRIM(i.size)) = '" + size_captions()[k] + "' THEN i.tot_pc ELSE 0 END), 0)";
    const auto r = db_first("SELECT " + sums.join(", ") + " FROM inv_det i "
                            "WHERE i.track_key = ? AND UPPER(TRIM(i.color)) = ? "
                            "AND (? = '' OR UPPER(TRIM(i.party_no)) IN (?, ''))",
                            {job, colour, po, po});
    QList<Decimal> pieces;
    for (int i = 0; i < SIZE_COUNT; ++i)
        pieces << (r ? r->decimal(i) : Decimal());
    return pieces;
}

} // namespace

std::optional<BeyondOrder> invoiced_beyond_order(const QString& job_card, const QString& colour,
                                                 const QString& po_no, const QList<Decimal>& added)
{
    const QString job = key(job_card), po = key(po_no);
    const QList<Decimal> order = ordered(job, key(colour), po);
    const QList<Decimal> billed = invoiced(job, key(colour), po);
    for (int k = 0; k < SIZE_COUNT; ++k) {
        const Decimal adding = added.value(k);
        if (adding <= Decimal() || billed[k] <= order[k])
            continue;
        const Decimal before = billed[k] - adding;
        const Decimal left = std::max(Decimal(), order[k] - before);
        QString which = "Job Card " + job_card.trimmed() + " Color " + colour.trimmed();
        if (!po.isEmpty())
            which += " in Order " + po_no.trimmed();
        return BeyondOrder{QString("Size %1 of %2: %3 ordered, %4 invoiced, %5 left. %6 cannot be invoiced. "
                                   "Nothing is saved.")
                               .arg(size_captions()[k], which, order[k].text(), before.text(), left.text(),
                                    adding.text()),
                           "Beyond the Order"};
    }
    return std::nullopt;
}
