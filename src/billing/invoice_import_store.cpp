#include "billing/invoice_import_store.h"

#include "billing/invoice_amounts.h"
#include "billing/place_of_supply.h"
#include "core/data/doc_number.h"
#include "core/data/sizes.h"

#include <utility>

namespace {

// The size names an imported line carries, in the order of size_columns().
const QStringList LINE_SIZE_NAMES = {"XS", "S", "M", "L", "Xl", "XXL", "XXXL", "FS"};

// The header columns copied from the packing list, all but id and tran_no
// (pack_master and inv_master share them, column for column).
const QStringList HEADER_COLUMNS = {
    "tran_date", "party_no",  "party_date", "party_exp",   "party_comp", "party",     "party_id",
    "source",    "destination", "terms",    "inv_no",      "inv_date",   "carton_size", "no_cartons",
    "transport", "asn",       "dc_code",    "dc_name",     "ship_name",  "ship_id",   "pack_format",
    "style",     "tmode",     "document",   "lr_no",       "lr_date",    "e_way",
};

const QString LISTS_OF_INVOICE = packing_lists_of_invoice();

// The tax heads of the invoice: by the place of supply of its one ship-to party.
TaxHeads invoice_tax_heads(const Rows& lists)
{
    return supply_tax_heads(lists.front().integer("ship_id"), lists.front().integer("party_id"));
}

// Every line of the invoice in one multi-row insert: a line per job card,
// colour and size with pieces, taxed under `heads`.
void insert_lines(int invoice_no, const Rows& groups, const QStringList& rates, TaxHeads heads)
{
    QStringList rows;
    QVariantList values;
    for (size_t k = 0; k < groups.size(); ++k) {
        const Row& g = groups[k];
        for (int i = 0; i < SIZE_COUNT; ++i) {
            const Decimal pieces = g.decimal(size_columns()[i]);
            if (pieces <= Decimal())
                continue;
            const Decimal rate = Decimal::from_stored(rates[int(k)]);
            const Decimal gst = g.decimal("gst");
            const LineAmounts a = line_amounts(pieces, rate, gst, heads);
            const HeadRates r = head_rates(gst, heads);
            rows << "(" + placeholders(19) + ")";
            values << invoice_no << g.text("po") << LINE_SIZE_NAMES[i] << pieces.text() << g.text("color")
                   << g.text("track_code").trimmed().toUpper() << g.text("style_no") << g.text("hsn")
                   << g.text("detail") << gst.text() << rate.text() << r.cgst.text() << r.sgst.text()
                   << r.igst.text() << a.amount.text(2) << a.cgst.text(2) << a.sgst.text(2) << a.igst.text(2)
                   << a.total.text(2);
        }
    }
    if (rows.isEmpty())
        return;
    db_exec("INSERT INTO inv_det (tran_no, party_no, size, tot_pc, color, track_code, sku, hsn, "
            "detail, gst, rate, cgst_p, sgst_p, igst_p, amt, cgst_amt, sgst_amt, igst_amt, total_amt) VALUES " +
                rows.join(", "),
            values);
}

// The buyer PO the lines of the invoice come from, with the PO date of its
// order; both '' when they come from several orders (or none).
std::pair<QString, QString> order_of_lines(const Rows& groups)
{
    QStringList orders;
    for (const Row& g : groups)
        if (group_has_pieces(g) && !orders.contains(g.text("po")))
            orders << g.text("po");
    if (orders.size() != 1 || orders.front().isEmpty())
        return {};
    const QVariant date = db_value("SELECT party_date FROM po_master WHERE UPPER(TRIM(party_no)) = ? "
                                   "ORDER BY tran_no LIMIT 1",
                                   {orders.front()});
    return {orders.front(), date.toString()};
}

// One header: the lowest-numbered packing list's, with the cartons of all of
// them and the buyer PO of the lines (none when they come from several orders).
void insert_header(int invoice_no, const Rows& groups)
{
    const Rows lists =
        db_select("SELECT h.* FROM pack_master h WHERE " + LISTS_OF_INVOICE + " ORDER BY h.tran_no", {invoice_no});
    // The cartons of a list are a text: its leading number counts.
    Decimal cartons;
    for (const Row& list : lists)
        cartons += leading_figure(list.text("no_cartons"));
    const Row& first = lists.front();
    const auto [po, po_date] = order_of_lines(groups);
    QVariantList values{invoice_no};
    for (const QString& column : HEADER_COLUMNS) {
        if (column == "no_cartons")
            values << cartons.text();
        else if (column == "party_no")
            values << po;
        else if (column == "party_date")
            values << po_date;
        else
            values << first.value(column);
    }
    db_insert("INSERT INTO inv_master (tran_no, " + HEADER_COLUMNS.join(", ") + ") VALUES (" +
                  placeholders(values.size()) + ")",
              values);
}

// Every value of the packed groups, to see whether the packing lists changed.
QString rows_text(const Rows& rows)
{
    QStringList texts;
    for (const Row& g : rows)
        for (int c = 0; c < g.count(); ++c)
            texts << g.text(c);
    return texts.join('\x1f');
}

} // namespace

QString packing_lists_of_invoice(const QString& number)
{
    return "h.inv_no REGEXP '^ *[0-9]+ *$' AND CAST(TRIM(h.inv_no) AS UNSIGNED) = " + number;
}

// One row per buyer PO, job card and colour of the invoice's packing lists, in
// the order of their first packing line, with the pieces of each size and the
// style data. A piece keeps the PO of the list it was packed on (po, trimmed
// and upper-cased), so a job card repeated on two orders is billed per order.
Rows packed_groups(int invoice_no)
{
    QStringList sums;
    for (const QString& size : size_columns())
        sums << "SUM(d." + size + " * d.total_cartoon) AS " + size;
    return db_select(
        "SELECT g.*, COALESCE(s.name, '') AS style_no, COALESCE(s.hsncode, '') AS hsn, "
        "COALESCE(s.detail, '') AS detail, COALESCE(s.gst_p, 0) AS gst "
        "FROM (SELECT UPPER(TRIM(h.party_no)) AS po, d.track_code, d.color, MIN(d.id) AS first_id, " + sums.join(", ") +
        "      FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no "
        "      WHERE " + LISTS_OF_INVOICE + " GROUP BY UPPER(TRIM(h.party_no)), d.track_code, d.color) g "
        "LEFT JOIN sku s ON s.track_key = UPPER(TRIM(g.track_code)) "
        "ORDER BY g.first_id",
        {invoice_no});
}

bool group_has_pieces(const Row& group)
{
    for (const QString& size : size_columns())
        if (group.decimal(size) > Decimal())
            return true;
    return false;
}

// The packing lists of the invoice, lowest number first, with their parties.
Rows invoice_lists(int invoice_no)
{
    return db_select("SELECT h.tran_no, h.ship_id, h.ship_name, h.party_id FROM pack_master h WHERE " +
                         LISTS_OF_INVOICE + " ORDER BY h.tran_no",
                     {invoice_no});
}

StoredInvoice stored_invoice(int invoice_no)
{
    const Row r = *db_first("SELECT COALESCE((SELECT MAX(id) FROM inv_master WHERE tran_no = ?), 0), "
                            "COALESCE((SELECT MAX(id) FROM inv_det WHERE tran_no = ?), 0), "
                            "(SELECT COUNT(*) FROM inv_det WHERE tran_no = ? AND xxxs > 0)",
                            {invoice_no, invoice_no, invoice_no});
    return {r.integer(0), r.integer(1), r.integer(2) > 0};
}

// The packed groups and the lists' parties, as the user was told of them.
QString packing_text(int invoice_no, const Rows& groups)
{
    return rows_text(groups) + '\x1e' + rows_text(invoice_lists(invoice_no));
}

PackingImport replace_invoice_from_packing(int invoice_no, const StoredInvoice& agreed, const QString& seen,
                                           const Rows& groups, const QStringList& rates, const Rows& lists)
{
    PackingImport out;
    NamedLock lock(DocNumber("inv_master").lock_name());
    // Read after the lock is taken: everything another workstation
    // imported or billed under it is committed and seen.
    Transaction transaction;
    transaction.names(QString("Invoice No. %1").arg(invoice_no));
    out.now = stored_invoice(invoice_no);
    if (out.now == agreed && packing_text(invoice_no, packed_groups(invoice_no)) == seen) {
        db_exec("DELETE FROM inv_det WHERE tran_no = ?", {invoice_no});
        db_exec("DELETE FROM inv_master WHERE tran_no = ?", {invoice_no});
        insert_lines(invoice_no, groups, rates, invoice_tax_heads(lists));
        insert_header(invoice_no, groups);
        // Each piece billed is held by its order line: what the other
        // invoices bill of it counts, the one replaced does not.
        out.beyond = invoice_beyond_its_orders(invoice_no);
        if (!out.beyond) {
            transaction.commit();
            out.imported = true;
        }
    }
    return out;
}

namespace {

// What the packing line `gone` leaves its list's invoice billing beyond what
// the invoice's packing lists pack: the refusal, or nullopt.
std::optional<HeldLine> held_by_invoice(const Row& gone)
{
    const auto invoice = db_first("SELECT i.tran_no, TRIM(h.party_no) FROM pack_master h JOIN inv_master i ON " +
                                      packing_lists_of_invoice("i.tran_no") + " WHERE h.tran_no = ?",
                                  {gone.integer("tran_no")});
    if (!invoice)
        return std::nullopt;
    const int invoice_no = int(invoice->integer(0));
    const QString po = invoice->text(1);
    const QString job_key = gone.text("track_code").trimmed().toUpper();
    const QString colour = gone.text("color").trimmed().toUpper();
    // A line of the invoice that names no PO counts against every order, as
    // every invoice line does.
    const auto invoiced = *db_first("SELECT " + size_sums(invoice_line_pieces) +
                                        " FROM inv_det i WHERE i.tran_no = ? AND i.track_key = ?"
                                        " AND UPPER(TRIM(i.color)) = ? AND UPPER(TRIM(i.party_no)) IN (UPPER(?), '')",
                                    {invoice_no, job_key, colour, po});
    const auto packed = *db_first("SELECT " + size_sums([](const QString& c) { return "d." + c + " * d.total_cartoon"; }) +
                                      " FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no WHERE " +
                                      packing_lists_of_invoice() +
                                      " AND UPPER(TRIM(h.party_no)) = UPPER(?) AND d.track_key = ? AND UPPER(TRIM(d.color)) = ?",
                                  {invoice_no, po, job_key, colour});
    for (int s = 0; s < SIZE_COUNT; ++s) {
        if (gone.decimal(size_columns()[s]) <= Decimal() || invoiced.decimal(s) <= packed.decimal(s))
            continue;
        return held_line(size_of_order_line(s, gone.text("track_code"), gone.text("color"), po),
                         invoiced.decimal(s).text() + " invoiced on Invoice No. " + QString::number(invoice_no),
                         packed.decimal(s).text(), "packed for that invoice");
    }
    return std::nullopt;
}

} // namespace

void register_packing_line_hold()
{
    register_line_hold("pack_det", LineHold{[](const Row&) { return QStringList{DocNumber("inv_master").lock_name()}; },
                                            held_by_invoice});
}
