#include "procurement/fabric_order_store.h"

#include "core/data/doc_save.h"
#include "core/data/identifier.h"
#include "shared_store/order_family.h"
#include "shared_store/order_lines.h"

namespace {

// The bill of material's item and consumption columns of a fabric or trim line.
QString bom_item(bool trims)
{
    return trims ? "`trim`" : "grey";
}

QString bom_consumption(bool trims)
{
    return trims ? "trim_qty" : "grey_qty";
}

} // namespace

Rows order_master_items(bool trims)
{
    const QString master = trims ? "`trim`" : "fabric";
    return db_select("SELECT id, TRIM(name) AS name, unit FROM " + master + " WHERE name <> '' ORDER BY name");
}

Rows order_bom_items(const QString& job_card, bool trims)
{
    const QString name = bom_item(trims);
    return db_select("SELECT grey_id, " + name + " AS name, " + bom_consumption(trims) +
                         " AS consumption, uom FROM bomm WHERE track_key = UPPER(TRIM(?)) AND " + name +
                         " <> '' ORDER BY grey_id, id",
                     {job_card});
}

Decimal order_job_card_pieces(const QString& job_card)
{
    const auto ordered = ordered_sizes(job_card);
    return ordered ? ordered->decimal("tot_pc") : Decimal();
}

std::optional<Row> order_header(const QString& header_table, int number)
{
    return read_doc_header(header_table, number);
}

Rows order_lines(const QString& line_table, int number)
{
    return read_doc_lines(line_table, number);
}

bool order_has_lines(const QString& line_table, int number)
{
    return document_has_lines(line_table, number);
}

Rows previous_order_lines(const QString& header_table, const QString& job_card)
{
    FamilyFilter filter;
    filter.track_code = job_card;
    return read_family_joined(family_member_of(header_table), filter, "a.id, b.id");
}

int refresh_bom_fabric_units(const QString& line_table, int number)
{
    // Names compare trimmed and upper-cased through the indexed keys; the
    // document's own items lead, so only their lines of the bills are read.
    return db_exec("UPDATE (SELECT DISTINCT UPPER(TRIM(d.item)) AS item_key FROM " + table_name(line_table) +
                       " d WHERE d.tran_no = ?) i "
                       "JOIN bomm b ON b.grey_key = i.item_key JOIN fabric f ON f.name_key = b.grey_key "
                       "SET b.uom = f.unit, b.width = f.width "
                       "WHERE b.grey <> '' AND (b.uom <> f.unit OR b.width <> f.width)",
                   {number});
}

namespace {

// The sum of `column` over the lines of `member` from one supplier for one job
// card and item; `keys` holds the supplier's id, the job card and the item.
Decimal supplier_total(const FamilyMember& member, const char* column, const QVariantList& keys)
{
    return Decimal::from_stored(db_value("SELECT COALESCE(SUM(d." + QString(column) + "), 0) FROM " +
                                             quoted_identifier(member.lines) + " d JOIN " +
                                             quoted_identifier(member.header) +
                                             " h ON h.tran_no = d.tran_no WHERE h.party_id = ? AND "
                                             "d.track_key = UPPER(TRIM(?)) AND d.item_key = UPPER(TRIM(?))",
                                         keys)
                                    .toString());
}

// What the receipts of `receipts` from the order's supplier hold of the job
// card and item of the order line `gone` of `orders`, beyond what the
// supplier's order lines left order of them: the refusal, or nullopt.
std::optional<HeldLine> held_by_receipts(const FamilyMember& orders, const FamilyMember& receipts, const Row& gone)
{
    if (gone.decimal("tot_qty") <= Decimal())
        return std::nullopt;
    const auto header = db_first("SELECT party_id, TRIM(party) FROM " + quoted_identifier(orders.header) +
                                     " WHERE tran_no = ?",
                                 {gone.integer("tran_no")});
    if (!header)
        return std::nullopt;
    const QVariantList keys{header->integer(0), gone.text("track_code"), gone.text("item")};
    const Decimal ordered = supplier_total(orders, "tot_qty", keys);
    const Decimal received = supplier_total(receipts, "qty", keys);
    if (received <= ordered)
        return std::nullopt;
    const QString job_card = gone.text("track_code").trimmed();
    return held_line((job_card.isEmpty() ? QString() : "Job Card " + job_card + " ") + "Item " +
                         gone.text("item").trimmed() + " of " + header->text(1),
                     received.text() + " received", ordered.text(), "ordered");
}

} // namespace

void register_order_line_holds()
{
    for (const char* stem : {"grey", "trim", "dye", "print"}) {
        const FamilyMember& orders = family_member_of(QString(stem) + "_po");
        const FamilyMember& receipts = family_member_of(QString(stem) + "_rec");
        register_line_hold(orders.lines,
                           LineHold{[&receipts](const Row&) { return QStringList{DocNumber(receipts.header).lock_name()}; },
                                    [&orders, &receipts](const Row& line) { return held_by_receipts(orders, receipts, line); }});
    }
}
