#include "packing/packing_list_store.h"

#include "core/print/staging.h"
#include "packing/packing_balance.h"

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
    return db_value("SELECT COUNT(*) FROM pack_det WHERE tran_no = ? AND st_no <= ? AND fin_no >= ?",
                    {number, last, first})
               .toInt() > 0;
}

int next_carton_of_list(int number)
{
    const QVariant last = db_value("SELECT MAX(fin_no) FROM pack_det WHERE tran_no = ?", {number});
    return last.isNull() ? 1 : last.toInt() + 1;
}

void write_list_carton_count(int number, int cartons)
{
    db_exec("UPDATE pack_det SET tot_no = ? WHERE tran_no = ?", {cartons, number});
}

QString invoice_prefix()
{
    return db_value("SELECT ser_Tax_no FROM company ORDER BY id LIMIT 1").toString();
}

bool list_moves(int number, int ship_id, const QString& po_no)
{
    const std::optional<Row> stored = read_doc_header("pack_master", number);
    return stored && (stored->integer("ship_id") != ship_id ||
                      stored->text("party_no").trimmed().toUpper() != po_no.trimmed().toUpper());
}

PackingSave store_list_header(DocNumber& doc, int number, const Columns& header, bool moves, int ship_id,
                              const QString& po_no, const std::function<void(const NumberClaim&)>& also)
{
    PackingSave out;
    try {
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
