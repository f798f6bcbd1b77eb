/*
 * Reads and writes the cartons, carton counts and headers of packing lists, and stages a stored
 * list for its prints. The two save functions wrap store_document and hang their order checks on
 * its callback, which runs inside the save's transaction: a check that finds pieces beyond an
 * order throws OverOrder, and the catch turns it into the refusal in PackingSave. The checks read
 * lines that are already stored. The carton count is rewritten only after every check has passed.
 */
#include "packing/packing_list_store.h"

#include "core/app/globals.h"
#include "core/print/staging.h"
#include "shared_store/stage_carton_lines.h"
#include "shared_store/stage_po_distribution.h"
#include "shared_store/stagers.h"
#include "packing/packing_figures.h"

#include <QStringList>

std::optional<Row> packing_list_header(int number)
{
    return read_doc_header("pack_master", number);
}

bool carton_on_list(int number, const QString& label)
{
    return db_value("SELECT COUNT(*) FROM pack_det WHERE tran_no = ? AND carton_no = ?", {number, label}).toInt() > 0;
}

bool cartons_on_list(int number, int first, int last)
{
    // Two ranges overlap when a line starts no later than `last` and ends no earlier than `first`:
    // a line of cartons 5..9 against 8..12 gives 5 <= 12 and 9 >= 8, so it overlaps.
    return db_value("SELECT COUNT(*) FROM pack_det WHERE tran_no = ? AND st_no <= ? AND fin_no >= ?",
                    {number, last, first})
               .toInt() > 0;
}

int next_carton_of_list(int number)
{
    const QVariant last = db_value("SELECT MAX(fin_no) FROM pack_det WHERE tran_no = ?", {number});
    // MAX is NULL for a list with no line, which gives 1; a last fin_no of 12 gives 13.
    return last.isNull() ? 1 : last.toInt() + 1;
}

void write_list_carton_count(int number, int cartons)
{
    db_exec("UPDATE pack_det SET tot_no = ? WHERE tran_no = ?", {cartons, number});
}

void hold_line_to_order(const OrderLineOf& line, const SizePieces& packs)
{
    // The line is stored already: what the lists hold counts it.
    if (auto over = beyond_order_line(OrderStage::Pack, line, packs))
        throw OverOrder{*over};
}

void hold_list_to_order(int tran_no, int ship_id, const QString& po_no)
{
    QStringList sums;
    // Each size is weighted by the line's carton count: a line of 3 cartons with 10 M each adds 30
    // M.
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
    // COALESCE gives 0 for a list with no line, so the count is cleared rather than left NULL.
    const int cartons =
        db_value("SELECT COALESCE(SUM(total_cartoon), 0) FROM pack_det WHERE tran_no = ?", {tran_no}).toInt();
    write_list_carton_count(tran_no, cartons);
    db_exec("UPDATE pack_master SET no_cartons = ? WHERE tran_no = ?", {QString::number(cartons), tran_no});
    return cartons;
}

QString invoice_prefix()
{
    return db_value("SELECT ser_Tax_no FROM company ORDER BY id LIMIT 1").toString();
}

bool list_moves(int number, int ship_id, const QString& po_no)
{
    const std::optional<Row> stored = read_doc_header("pack_master", number);
    // A number with no stored header never moves, so a new list skips the whole-list check.
    return stored && (stored->integer("ship_id") != ship_id ||
                      stored->text("party_no").trimmed().toUpper() != po_no.trimmed().toUpper());
}

PackingSave store_list_header(DocNumber& doc, int number, const Columns& header, bool moves, int ship_id,
                              const QString& po_no, const std::function<void(const NumberClaim&)>& also)
{
    PackingSave out;
    try {
        // The detail table and line are empty, so only the header is written. The whole-list check
        // runs before `also`, and a refusal rolls back whatever `also` wrote.
        out.claim = store_document(doc, number, header, {}, {}, [&](const NumberClaim& c) {
            if (moves)
                hold_list_to_order(c.number, ship_id, po_no);
            if (also)
                also(c);
        });
    } catch (const OverOrder& over) {
        // Thrown inside the save: its transaction rolled back and its lock is released.
        out.over = over.refusal;
    }
    return out;
}

PackingSave store_list_line(DocNumber& doc, int number, const Columns& header, const Columns& line, bool moves,
                            const OrderLineOf& order, const SizePieces& packs)
{
    PackingSave out;
    try {
        out.claim = store_document(doc, number, header, "pack_det", line, [&](const NumberClaim& c) {
            // A list moved to another party is held whole (this line counted), then the line.
            if (moves)
                hold_list_to_order(c.number, order.ship_id, order.po_no);
            hold_line_to_order(order, packs);
            // This line is reached only when both checks have passed, so a refused line leaves the
            // counts as they were.
            rewrite_list_counts(c.number);
        });
    } catch (const OverOrder& over) {
        out.over = over.refusal;
    }
    return out;
}

Rows staged_slip_rows()
{
    return db_select("SELECT * FROM " + ensure_private_staging("bill") + " ORDER BY row_id");
}

int stage_packing_rows(int tran_no, int ship_id, const QString& po_no, bool with_article_codes)
{
    // The staging is cleared first, so no row from an earlier print mixes into this one.
    clear_staging();
    const int rows = stage_carton_lines(g_company_code, tran_no, "pack_master", "pack_det");
    stage_consignee_header(ship_id);
    stage_po_distribution(po_no, ship_id);
    stage_doc_name("Packing List");
    if (with_article_codes)
        stage_article_codes();
    return rows;
}

void stage_article_codes()
{
    // Rows are matched on the trimmed, upper-cased job card of each staged row; only the six sizes
    // XS to XXL get codes.
    db_exec("UPDATE " + ensure_private_staging("bill") +
            " b JOIN bomm_sku a ON a.track_key = UPPER(TRIM(b.track_code))"
            " SET b.art_xs = a.xs, b.art_s = a.s, b.art_m = a.m, b.art_l = a.l, b.art_xl = a.xl,"
            " b.art_xxl = a.xxl");
}
