/*
 * Reads and saves invoices: headers in inv_master, lines in inv_det, and the job cards, styles,
 * bomm_sku sizes and State codes the entry screens offer. Both saves go through store_invoice,
 * which hands store_document an `also` check. When that check finds a size beyond its buyer order
 * it throws LineBeyondOrder; store_invoice catches it and returns the refusal in InvoiceSave
 * instead of a claim. Recording accepted pieces is a separate locked transaction that refuses a
 * line changed since it was loaded.
 */
#include "billing/invoice_store.h"

#include "core/data/sizes.h"

#include <QStringList>

namespace {

// Thrown inside a save to roll back what takes a size beyond its order line.
struct LineBeyondOrder {
    // The first order line found over its limit, carried out of store_document to the caller.
    BeyondOrderLine refusal;
};

// store_document, the refusal of `also` rolling everything back.
InvoiceSave store_invoice(DocNumber& doc, int number, const Columns& header, const Columns& line,
                          const std::function<void(const NumberClaim&)>& also)
{
    // On a refusal `claim` stays default-constructed, so the caller must check `beyond` first.
    InvoiceSave out;
    try {
        // An empty line passes an empty table name, so a header-only save stores no inv_det row.
        out.claim = store_document(doc, number, header, line.empty() ? QString() : QString("inv_det"), line, also);
    } catch (const LineBeyondOrder& e) {
        // Only this refusal is caught; any other exception from the save propagates to the caller.
        out.beyond = e.refusal;
    }
    return out;
}

} // namespace

std::optional<Row> invoice_header(int number)
{
    return db_first("SELECT * FROM inv_master WHERE tran_no = ?", {number});
}

QString last_invoice_date()
{
    // The highest tran_no wins; among headers of the same number, the highest id.
    const std::optional<Row> last = db_first("SELECT tran_date FROM inv_master ORDER BY tran_no DESC, id DESC LIMIT 1");
    return last ? last->text("tran_date") : QString();
}

QStringList invoice_orders(int number)
{
    QStringList out;
    // Grouping is case-blind and trimmed, and the order follows each PO's first line. Lines "po1
    // ", "PO1", "PO2" give ["PO1", "PO2"].
    for (const Row& r : db_select("SELECT UPPER(TRIM(party_no)) AS po FROM inv_det "
                                  "WHERE tran_no = ? AND TRIM(party_no) <> '' "
                                  "GROUP BY UPPER(TRIM(party_no)) ORDER BY MIN(id)",
                                  {number}))
        out << r.text("po");
    return out;
}

Rows invoice_lines(int number)
{
    return db_select("SELECT id, sku, color, detail, size, hsn, article, tot_pc, gst, rate, cgst_p, sgst_p "
                     "FROM inv_det FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                     {number});
}

Rows received_lines(int number)
{
    return db_select("SELECT id, sku, color, detail, size, tot_pc, xxxs FROM inv_det "
                     "FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                     {number});
}

Rows po_job_cards(const QString& po_no)
{
    // The condition and its placeholder are handed to order_job_cards, which binds `po_no`.
    return order_job_cards("UPPER(TRIM(m.party_no)) = UPPER(TRIM(?))", {po_no});
}

std::optional<Row> style_of_job_card(const QString& job)
{
    return db_first("SELECT hsncode, detail, gst_p FROM sku WHERE track_key = ?", {job});
}

Rows job_card_sizes(const QString& job)
{
    // The size columns come first, in size_column_list's order, followed by avg_wt and
    // carton_wt_empty.
    return db_select("SELECT " + size_column_list() + ", avg_wt, carton_wt_empty FROM bomm_sku "
                     "WHERE track_key = UPPER(TRIM(?)) ORDER BY id",
                     {job});
}

InvoiceSave store_invoice_header(DocNumber& doc, int number, const Columns& header)
{
    // A header without a ship_id column counts as ship 0; when the column repeats, its last value
    // wins.
    int ship_id = 0;
    for (const auto& [column, value] : header)
        if (column == "ship_id")
            ship_id = value.toInt();
    const std::optional<Row> stored = read_doc_header("inv_master", number);
    // The check runs only for a stored invoice this screen owns whose ship-to changes. A new
    // invoice, or one with the same ship_id, is saved unchecked.
    const bool moves = stored && doc.owns(number) && stored->integer("ship_id") != ship_id;
    return store_invoice(doc, number, header, {}, [&](const NumberClaim& c) {
        if (!moves)
            return;
        // The check reads the invoice under its claimed number, as the save has just stored it, so
        // a refusal thrown here undoes that save.
        if (auto over = invoice_beyond_its_orders(c.number))
            throw LineBeyondOrder{*over};
    });
}

InvoiceSave store_invoice_line(DocNumber& doc, int number, const Columns& header, const Columns& line,
                              const OrderLineOf& order_line, const SizePieces& added)
{
    return store_invoice(doc, number, header, line, [&](const NumberClaim&) {
        // `added` is checked against the order line inside the save's transaction, after the
        // number lock is taken.
        if (auto over = beyond_order_line(OrderStage::Invoice, order_line, added))
            throw LineBeyondOrder{*over};
    });
}

std::optional<Decimal> despatched_pieces(int line_id)
{
    // No row gives nullopt, not zero, so a missing line can be told apart from one that despatched
    // nothing.
    const auto line = db_first("SELECT tot_pc FROM inv_det WHERE id = ?", {line_id});
    if (!line)
        return std::nullopt;
    return line->decimal("tot_pc");
}

RowStamp invoice_line_stamp(int line_id)
{
    return RowStamp::of("inv_det", "id", line_id);
}

void record_accepted_pieces(int line_id, const Decimal& accepted, const RowStamp& loaded)
{
    // This text, for example "JC12 RED M" with "Document No. 7", names the line in the transaction
    // and in a RecordChanged refusal.
    const QString line = document_line(
        {}, loaded.text("track_code") + " " + loaded.text("color") + " " + loaded.text("size"),
        "Document No. " + loaded.text("tran_no"));
    Transaction transaction;
    transaction.names(line);
    // The stamp is compared before the update, so a changed line leaves xxxs untouched and the
    // transaction is never committed.
    refuse_if_changed(loaded, line);
    update_doc_line("inv_det", line_id, {{"xxxs", accepted.text()}});
    transaction.commit();
}

std::optional<Row> party_state_code(int party_id)
{
    return db_first("SELECT TRIM(st_code) AS code, name, loc_name FROM buyer WHERE id = ?", {party_id});
}

QString company_state_code(const QString& company_code)
{
    return db_value("SELECT st_code FROM company WHERE UPPER(TRIM(code)) = UPPER(TRIM(?)) ORDER BY id LIMIT 1",
                    {company_code})
        .toString();
}

std::optional<BeyondOrderLine> invoice_beyond_its_orders(int tran_no)
{
    QStringList sums;
    // Each size column gets one SUM over invoice_line_pieces, so column 4 + k holds size k's total
    // for its group.
    for (const QString& c : size_columns())
        sums << "SUM(" + invoice_line_pieces(c) + ")";
    // Columns: 0 PO, 1 job card, 2 colour, 3 ship_id (0 when the invoice has no header), then the
    // per-size sums. PO and colour are grouped trimmed and case-blind.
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
        // OrderLineOf takes, in order: job card, colour, PO, ship_id.
        const OrderLineOf line{g.text(1), g.text(2), g.text(0), int(g.integer(3))};
        // Groups are checked in the order of their first line; the first one refused is returned
        // and the rest are not checked.
        if (auto over = beyond_order_line(OrderStage::Invoice, line, pieces))
            return over;
    }
    return std::nullopt;
}
