/*
 * Builds the family's member table once from a fixed list of stems and derives each header and
 * line table name by suffix. It answers lookups of a member, or of its table, by any of the
 * member's three names. Start-up registration links each line table to its item master.
 * read_family_joined composes a filtered join of one member's header and lines from fixed SQL
 * fragments and binds every filter value as a parameter.
 */
#include "shared_store/order_family.h"

#include "core/data/doc_save.h"
#include "core/data/identifier.h"

const std::vector<FamilyMember>& family_members()
{
    // The lambda builds the list on the first call and the static keeps it for the program's life,
    // so the references and pointers that family_member hands out stay valid.
    static const std::vector<FamilyMember> members = [] {
        struct Entry {
            const char* stem;
            FamilyGroup group;
            const char* item_master;
        };
        const Entry entries[] = {
            {"grey_po", FamilyGroup::Order, "fabric"},
            {"trim_po", FamilyGroup::Order, "trim"},
            {"dye_po", FamilyGroup::Order, "fabric"},
            {"print_po", FamilyGroup::Order, "fabric"},
            {"grey_iss", FamilyGroup::Order, "fabric"},
            {"trim_iss", FamilyGroup::Order, "trim"},
            {"grey_rec", FamilyGroup::Receipt, "fabric"},
            {"trim_rec", FamilyGroup::Receipt, "trim"},
            {"dye_rec", FamilyGroup::Receipt, "fabric"},
            {"print_rec", FamilyGroup::Receipt, "fabric"},
            {"grey_open", FamilyGroup::Opening, "fabric"},
            {"trim_open", FamilyGroup::Opening, "trim"},
            {"cut_iss", FamilyGroup::MaterialIssue, "fabric"},
            {"emb_iss", FamilyGroup::MaterialIssue, "fabric"},
        };
        std::vector<FamilyMember> list;
        for (const Entry& e : entries) {
            const QString stem(e.stem);
            list.push_back({stem, stem + "_master", stem + "_det", e.group, e.item_master});
        }
        return list;
    }();
    return members;
}

void register_order_family()
{
    for (const FamilyMember& m : family_members())
        register_item_master(m.lines, m.item_master);
}

const FamilyMember* family_member(const QString& name)
{
    // The name is compared case-insensitively with the stem, header and lines of each member in
    // turn, and the first match wins: " GREY_PO_DET " yields grey_po.
    const QString key = name.trimmed();
    for (const FamilyMember& m : family_members()) {
        if (m.stem.compare(key, Qt::CaseInsensitive) == 0 ||
            m.header.compare(key, Qt::CaseInsensitive) == 0 ||
            m.lines.compare(key, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

const FamilyMember& family_member_of(const QString& name)
{
    const FamilyMember* m = family_member(name);
    if (!m)
        throw DbError(QString("Unknown table: %1").arg(name));
    return *m;
}

QString family_table(const QString& name)
{
    const FamilyMember& m = family_member_of(name);
    const QString key = name.trimmed();
    // table_name receives the member's own spelling rather than the caller's text.
    if (m.header.compare(key, Qt::CaseInsensitive) == 0)
        return table_name(m.header);
    if (m.lines.compare(key, Qt::CaseInsensitive) == 0)
        return table_name(m.lines);
    // A bare stem names no table.
    throw DbError(QString("Unknown table: %1").arg(name));
}

Rows read_family_joined(const FamilyMember& member, const FamilyFilter& filter,
                        const QString& order_by)
{
    // WHERE 1 = 1 lets each filter below append an AND clause without tracking whether it is the
    // first.
    QString sql = "SELECT a.*, b.* FROM " + quoted_identifier(table_name(member.header)) + " a JOIN " +
                  quoted_identifier(table_name(member.lines)) + " b ON a.tran_no = b.tran_no WHERE 1 = 1";
    QVariantList values;
    if (filter.numbered_only)
        sql += " AND a.tran_no > 0";
    // Any nonzero tran_no filters, negative ones included, while party_id and item_id filter only
    // when they are positive.
    if (filter.tran_no != 0) {
        sql += " AND a.tran_no = ?";
        values << filter.tran_no;
    }
    if (filter.party_id > 0) {
        sql += " AND a.party_id = ?";
        values << filter.party_id;
    }
    if (!filter.track_code.trimmed().isEmpty()) {
        sql += " AND b.track_key = UPPER(TRIM(?))";
        values << filter.track_code;
    }
    if (filter.item_id > 0) {
        sql += " AND b.item_id = ?";
        values << filter.item_id;
    }
    if (!order_by.isEmpty())
        sql += " ORDER BY " + order_by;
    return db_select(sql, values);
}
