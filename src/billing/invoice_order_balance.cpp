#include "billing/invoice_order_balance.h"

#include "billing/invoice_amounts.h"
#include "core/data/db.h"
#include "core/kit/sizes.h"

#include <QStringList>

namespace {

QString key(const QString& text)
{
    return text.trimmed().toUpper();
}

// The eight sizes ordered on the job card's lines in the colour, of the PO
// (every order without one).
QList<qint64> ordered(const QString& job, const QString& colour, const QString& po)
{
    QStringList sums;
    for (const QString& size : size_columns())
        sums << "COALESCE(SUM(d." + size + "), 0)";
    const auto r = db_first("SELECT " + sums.join(", ") + " FROM " + table_name("po_det") + " d LEFT JOIN " +
                                table_name("po_master") + " m ON m.tran_no = d.tran_no "
                                "WHERE d.track_key = ? AND UPPER(TRIM(d.color)) = ? "
                                "AND (? = '' OR UPPER(TRIM(COALESCE(m.party_no, d.party_no))) = ?)",
                            {job, colour, po, po});
    QList<qint64> pieces;
    for (int i = 0; i < SIZE_COUNT; ++i)
        pieces << (r ? read_fixed4(r->text(i)) : 0);
    return pieces;
}

// The eight sizes invoiced on the job card's lines in the colour, of the PO
// or of no known PO (every line without one).
QList<qint64> invoiced(const QString& job, const QString& colour, const QString& po)
{
    QStringList none;
    for (const QString& size : size_columns())
        none << "i." + size + " = 0";
    QStringList sums;
    for (int k = 0; k < SIZE_COUNT; ++k)
        sums << QString("COALESCE(SUM(i.%1 + CASE WHEN %2 AND UPPER(TRIM(i.size)) = '%3' THEN i.tot_pc ELSE 0 END), 0)")
                    .arg(size_columns()[k], none.join(" AND "), size_captions()[k]);
    const auto r = db_first("SELECT " + sums.join(", ") + " FROM " + table_name("inv_det") + " i "
                            "WHERE i.track_key = ? AND UPPER(TRIM(i.color)) = ? "
                            "AND (? = '' OR UPPER(TRIM(i.party_no)) IN (?, ''))",
                            {job, colour, po, po});
    QList<qint64> pieces;
    for (int i = 0; i < SIZE_COUNT; ++i)
        pieces << (r ? read_fixed4(r->text(i)) : 0);
    return pieces;
}

} // namespace

std::optional<BeyondOrder> invoiced_beyond_order(const QString& job_card, const QString& colour,
                                                 const QString& po_no, const QList<qint64>& added)
{
    const QString job = key(job_card), po = key(po_no);
    const QList<qint64> order = ordered(job, key(colour), po);
    const QList<qint64> billed = invoiced(job, key(colour), po);
    for (int k = 0; k < SIZE_COUNT; ++k) {
        const qint64 adding = added.value(k);
        if (adding <= 0 || billed[k] <= order[k])
            continue;
        const qint64 before = billed[k] - adding;
        const qint64 left = std::max<qint64>(0, order[k] - before);
        QString which = "Job Card " + job_card.trimmed() + " Color " + colour.trimmed();
        if (!po.isEmpty())
            which += " in Order " + po_no.trimmed();
        return BeyondOrder{QString("Size %1 of %2: %3 ordered, %4 invoiced, %5 left. %6 cannot be invoiced. "
                                   "Nothing is saved.")
                               .arg(size_captions()[k], which, fixed4_text(order[k]), fixed4_text(before),
                                    fixed4_text(left), fixed4_text(adding)),
                           "Beyond the Order"};
    }
    return std::nullopt;
}
