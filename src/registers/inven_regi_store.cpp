/*
 * Turns the table pair an opener names into a checked RegisterTables, builds the register query
 * for that pair's kind, and deletes a whole document. register_tables is the gate: only invoices,
 * packing lists and pairs of the order family come out, with names taken from fixed literals or
 * from the family's own tables, and those are the names later concatenated into statements.
 * read_inventory_register chooses columns, filters and sort by kind and passes the query to
 * read_register. delete_register_document removes header and lines under one Transaction.
 */
#include "registers/inven_regi_store.h"

#include "shared_store/order_family.h"
#include "shared_store/register_query.h"

#include <QStringList>

RegisterTables register_tables(const QString& header, const QString& lines)
{
    // Trimmed and upper-cased, so " inv_master " with "Inv_Det" gives the invoice pair.
    const QString header_key = header.trimmed().toUpper();
    const QString lines_key = lines.trimmed().toUpper();
    if (header_key == "INV_MASTER" && lines_key == "INV_DET")
        return {"inv_master", "inv_det", RegisterKind::Invoice};
    if (header_key == "PACK_MASTER" && lines_key == "PACK_DET")
        return {"pack_master", "pack_det", RegisterKind::Packing};
    const FamilyMember& member = family_member_of(header);
    // The family member is found by the header alone; a header paired with another member's line
    // table is refused here.
    if (member.header.toUpper() != header_key || member.lines.toUpper() != lines_key)
        throw DbError("Unknown table pair: " + header + " / " + lines);
    // Only these four line tables give the Order kind, with ext_perc and tot_qty; every other
    // family member is Line.
    static const QStringList order_lines = {"GREY_PO_DET", "TRIM_PO_DET", "DYE_PO_DET", "PRINT_PO_DET"};
    return {family_table(member.header), family_table(member.lines),
            order_lines.contains(lines_key) ? RegisterKind::Order : RegisterKind::Line};
}

bool is_buyer_document(const QString& header)
{
    const QString h = header.trimmed().toUpper();
    // A prefix test: any header starting with INV or PACK counts as a buyer's document.
    return h.startsWith("INV") || h.startsWith("PACK");
}

bool is_opening_stock(const QString& header)
{
    const QString h = header.trimmed().toUpper();
    return h == "GREY_OPEN_MASTER" || h == "TRIM_OPEN_MASTER";
}

std::shared_ptr<const RowSet> read_inventory_register(const RegisterTables& tables, const RegisterChoice& choice)
{
    const RegisterKind kind = tables.kind;
    const bool has_item = kind == RegisterKind::Order || kind == RegisterKind::Line;
    RegisterQuery q{.header = tables.header, .lines = tables.lines,
                    // Each row keeps its document's record (id): Delete works on it.
                    .columns = "a.id, a.tran_no, a.tran_date, a.party, b.id AS line_id, b.track_code"};
    if (has_item)
        q.columns += ", a.user_time, b.item, b.unit, b.qty, b.rate, b.amt, b.remark, b.color";
    if (kind == RegisterKind::Order)
        q.columns += ", b.ext_perc, b.tot_qty";
    if (kind == RegisterKind::Packing)
        q.columns += ", a.inv_no, a.inv_date";
    // The xxxs filter applies only to the invoice register of the goods received note.
    if (kind == RegisterKind::Invoice && choice.goods_received)
        q.conditions << "b.xxxs > 0";
    q.party_id = choice.party_id;
    q.job_card = choice.job_card;
    // Without items, one row per document: consecutive lines of one number
    // share a row, which shows the last of them.
    q.last_line_of_each_run = !has_item;
    switch (choice.order) {
    case RegisterOrder::EntryNo: q.sort = RegisterSort::EntryNo; break;
    case RegisterOrder::Date: q.sort = RegisterSort::Date; break;
    case RegisterOrder::Party: q.sort = RegisterSort::Party; break;
    // Invoice and packing rows carry no item, so the Item order falls back to entry order.
    case RegisterOrder::Item: q.sort = has_item ? RegisterSort::Item : RegisterSort::EntryNo; break;
    case RegisterOrder::JobCard: q.sort = RegisterSort::JobCard; break;
    }
    return read_register(q);
}

Rows job_card_entries(const QString& track_code)
{
    return db_select("SELECT id, track_code FROM sku WHERE track_code <> '' AND track_key = UPPER(TRIM(?)) "
                     "ORDER BY track_code",
                     {track_code});
}

bool delete_register_document(const RegisterTables& tables, qlonglong id, const QString& register_title)
{
    Transaction t;
    // A document another workstation deleted meanwhile leaves nothing to delete.
    const QVariant tran_no = db_value("SELECT tran_no FROM " + tables.header + " WHERE id = ?", {id});
    // A header record already gone gives an invalid value, and nothing is named or deleted.
    if (!tran_no.isValid())
        return false;
    t.names("Document No. " + tran_no.toString() + " of the " + register_title + ", with its lines", Change::Deleted);
    // Deletion goes by tran_no, not id: every header record of that number and every line of it
    // go, header first, committed together.
    db_exec("DELETE FROM " + tables.header + " WHERE tran_no = ?", {tran_no});
    db_exec("DELETE FROM " + tables.lines + " WHERE tran_no = ?", {tran_no});
    t.commit();
    return true;
}
