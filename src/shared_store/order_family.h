#pragma once
#include "core/data/db.h"

#include <QString>
#include <vector>

// The order and challan tables: fourteen pairs of a header table
// `<stem>_master` and a line table `<stem>_det`, in four groups that share one
// header layout and one base line layout (schema/order_family.sql). The generic
// document screens get their two table names from the opener; they reach SQL
// only through family_table() / family_member().

enum class FamilyGroup { Order, Receipt, Opening, MaterialIssue };

struct FamilyMember {
    QString stem;         // "grey_po"
    QString header;       // "grey_po_master"
    QString lines;        // "grey_po_det"
    FamilyGroup group;
    QString item_master;  // "fabric" or "trim": where the lines' item_id points
};

// All fourteen members, in a fixed order (orders, receipts, opening, issues).
const std::vector<FamilyMember>& family_members();

// Registers every member's line table with its item master (doc_save.h), so
// a line saved with an item name gets its item_id. Run once at start-up.
void register_order_family();

// The member whose stem, header or line table is `name` (any letter case,
// surrounding blanks ignored); nullptr when it is none of them.
const FamilyMember* family_member(const QString& name);

// The member of `name` as above; a DbError ("Unknown table: ...") otherwise.
const FamilyMember& family_member_of(const QString& name);

// The schema's spelling of a header or line table of the family given in any
// letter case; any other name is refused with a DbError.
QString family_table(const QString& name);

// Filters of the joined read; an empty / zero field does not filter.
struct FamilyFilter {
    int party_id = 0;        // a.party_id
    QString track_code;      // the line's job card, compared trimmed and upper-cased
    int item_id = 0;         // b.item_id
    int tran_no = 0;         // one document
    bool numbered_only = true;  // a.tran_no > 0, as registers and reports list
};

// Header a and lines b of `member` joined on tran_no: every header column
// first, then every line column, so a name in both layouts (id, tran_no) reads
// as the header's. `order_by` is a fixed clause of the calling screen (never
// user text); the default lists documents by number and lines in entry order.
Rows read_family_joined(const FamilyMember& member, const FamilyFilter& filter = {},
                        const QString& order_by = "a.tran_no, b.id");
