/*
 * Serves the buyer order screen's reads and its after-save and start-up upkeep. Style lookups run
 * in two passes against one forced index, and an order's lines and header are read by its number.
 * keep_order_copies hands the saved number on to the shared copy refresh. The start-up
 * registration ties both line tables to the locks that the packing list, invoice and despatch
 * saves take.
 */
#include "orders/buyer_order_store.h"

#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "orders/despatch_store.h"
#include "shared_store/order_copies.h"
#include "shared_store/order_lines.h"
#include "core/data/identifier.h"
#include "core/data/sizes.h"

Rows buyer_styles_matching(const QString& buyer, const QString& typed, bool on_job_card, int limit)
{
    // Escaped so that a typed % or _ matches only itself inside the LIKE patterns below.
    const QString prefix = like_escaped(typed.trimmed());
    const QString key = on_job_card ? "track_key" : "name_key";
    // The forced index matches the key chosen, so each pass reads the buyer's styles along that
    // key.
    const QString from = "SELECT id, name, track_code, detail, color FROM sku FORCE INDEX (" +
                         QString(on_job_card ? "sku_buyer_job" : "sku_buyer_name") + ") WHERE buyer_key = UPPER(TRIM(?)) AND ";
    Rows styles = db_select(from + key + " LIKE CONCAT(UPPER(?), '%') ORDER BY " + key + ", id LIMIT " +
                                QString::number(limit),
                            {buyer, prefix});
    // Then the buyer's styles that contain the text but do not begin with it.
    if (const int more = limit - int(styles.size()); !prefix.isEmpty() && more > 0)
        for (Row& r : db_select(from + key + " LIKE CONCAT('%', UPPER(?), '%') AND " + key +
                                    " NOT LIKE CONCAT(UPPER(?), '%') ORDER BY " + key + ", id LIMIT " +
                                    QString::number(more),
                                {buyer, prefix, prefix}))
            styles.push_back(std::move(r));
    return styles;
}

Rows buyer_order_lines(int number)
{
    return db_select("SELECT id, sku, color, " + size_column_list() +
                         ", tot_pc, rate, track_code FROM po_det FORCE INDEX (po_det_tran_no) WHERE tran_no = ? "
                         "ORDER BY id",
                     {number});
}

std::optional<Row> buyer_order_header(int number)
{
    return db_first("SELECT tran_date, party, party_id, party_no, party_date, party_exp, party_comp "
                    "FROM po_master WHERE tran_no = ? ORDER BY id LIMIT 1",
                    {number});
}

void keep_order_copies(int number)
{
    refresh_order_copies(number);
}

void register_buyer_order_line_holds()
{
    // The locks of every save that counts the lines: the packing lists', the
    // invoices' and the job card's despatch lock, always in this order.
    const auto later_locks = [](const Row& line) {
        // Lock names per line, in the stated order; the third depends on the line's own job card.
        return QStringList{DocNumber("pack_master").lock_name(), DocNumber("inv_master").lock_name(),
                           despatch_lock_name(line.text("track_code"))};
    };
    register_line_hold("po_det", LineHold{later_locks, held_by_later_documents});
    // Despatch lines share the same locks but are checked by the despatch rule.
    register_line_hold("po_distribution", LineHold{later_locks, despatch_held_by_later_documents});
}
