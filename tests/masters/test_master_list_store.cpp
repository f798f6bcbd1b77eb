// The statements of the list masters (name master, item master,
// time-and-action steps), without their screens.

#include "masters/master_list_store.h"
#include "support/harness.h"
#include "support/row_texts.h"

namespace {

// The table name is pasted into the statement inside backticks and the name is bound. The function
// returns the new row's id as an int.
int add(const QString& table, const QString& name)
{
    return int(db_insert("INSERT INTO `" + table + "` (name) VALUES (?)", {name}));
}

using MasterListStore = ErpTest;

} // namespace

TEST_F(MasterListStore, NameListIsEveryRecordByName)
{
    struct Case {
        const char* table;
        QStringList names;
        QStringList listed;
    };
    // The rows are listed ordered by name. "blue" before "Red" shows that case is ignored, since
    // in plain byte order "R" would sort before "b". An empty unit table gives an empty list.
    for (const Case& c : {Case{"brand", {"Puma", "Adidas", "Nike"}, {"Adidas", "Nike", "Puma"}},
                          Case{"color", {"Red", "blue"}, {"blue", "Red"}}, Case{"unit", {}, {}}}) {
        for (const QString& name : c.names)
            add(c.table, name);
        const RowSet rows = name_list(c.table);
        EXPECT_EQ(texts(rows, "name"), c.listed) << c.table;
        // Each listed name is read again by the row's id, which checks that the id and the name
        // come from the same record.
        for (int r = 0; r < rows.count(); ++r)
            EXPECT_EQ(first_text("SELECT name FROM `" + QString(c.table) + "` WHERE id = ?",
                                 {rows.text(r, rows.position("id"))}),
                      rows.text(r, rows.position("name")))
                << c.table << ": each row keeps its own id";
    }
}

TEST_F(MasterListStore, DeleteListedRemovesOnlyThatRecord)
{
    const int red = add("color", "Red");
    const int blue = add("color", "Blue");
    // delete_listed returns the number of rows removed: 1 the first time, 0 once the row is gone.
    EXPECT_EQ(delete_listed("color", red), 1);
    EXPECT_EQ(delete_listed("color", red), 0) << "already gone";
    EXPECT_EQ(count_rows("color"), 1);
    EXPECT_EQ(count_rows("color", "id = ?", {blue}), 1);
}

TEST_F(MasterListStore, UnitsAndGroupsAreListedByName)
{
    add("unit", "PCS");
    add("unit", "MTR");
    // "  Knits " is stored with blanks, listed as "Knits" and sorted after "Denim".
    add("fabric_group", "  Knits ");
    add("fabric_group", "Denim");
    add("trim_group", "Zips");
    EXPECT_EQ(texts(unit_entries(), "name"), (QStringList{"MTR", "PCS"}));
    EXPECT_EQ(texts(group_entries("fabric_group"), "name"), (QStringList{"Denim", "Knits"})) << "names trimmed";
    EXPECT_EQ(texts(group_entries("trim_group"), "name"), (QStringList{"Zips"}));
}

TEST_F(MasterListStore, ItemListReadsEveryColumnTheScreenShowsByTrimmedName)
{
    // The fabric " Jersey" is stored with a leading blank, and it comes back with that blank in
    // the list.
    db_exec("INSERT INTO fabric (name, unit, unit_id, width, categ, ocp) VALUES "
            "('Twill', 'MTR', 4, '58in', 'Woven', 1), (' Jersey', 'KG', 5, '', 'Knits', 0)");
    db_exec("INSERT INTO `trim` (name, unit, unit_id, width, categ, ocp) VALUES ('Zip', 'PCS', 6, '7in', 'Zips', 0)");
    const RowSet fabrics = item_list("fabric");
    EXPECT_EQ(texts(fabrics, "name"), (QStringList{" Jersey", "Twill"}));
    EXPECT_EQ(texts(fabrics, "unit"), (QStringList{"KG", "MTR"}));
    // Every column follows the same row order. For example, unit_id 5 and width "" belong to "
    // Jersey", and 4 and "58in" belong to "Twill".
    EXPECT_EQ(texts(fabrics, "unit_id"), (QStringList{"5", "4"}));
    EXPECT_EQ(texts(fabrics, "width"), (QStringList{"", "58in"}));
    EXPECT_EQ(texts(fabrics, "categ"), (QStringList{"Knits", "Woven"}));
    EXPECT_EQ(texts(fabrics, "ocp"), (QStringList{"0", "1"}));
    EXPECT_EQ(texts(item_list("trim"), "name"), (QStringList{"Zip"}));
}

TEST_F(MasterListStore, StepsOfOneBuyerInSequenceWithTheirDocumentGroup)
{
    db_exec("INSERT INTO doc_group (code, name) VALUES ('QC', 'Quality Check'), ('PP', 'Pre Production')");
    const int qc = first_text("SELECT id FROM doc_group WHERE code = 'QC'").toInt();
    // Buyer 7 has three steps with seq 2, 1 and 3. " QC " with blanks still finds the QC group,
    // while "XX" and "" find none. The Acme step belongs to buyer 8 and must not appear.
    db_exec("INSERT INTO tna (name, days, duration, seq, buyer_id, buyer_name, type) VALUES "
            "('Cutting', 5, 2, 2, 7, 'Zara', ' QC '), ('Fabric', -3, 4, 1, 7, 'Zara', ''), "
            "('Packing', 9, 1, 3, 7, 'Zara', 'XX'), ('Other', 1, 1, 1, 8, 'Acme', 'QC')");
    const RowSet steps = buyer_steps(7);
    // The steps are ordered by seq (Fabric 1, Cutting 2, Packing 3), and the negative days of
    // Fabric are kept.
    EXPECT_EQ(texts(steps, "name"), (QStringList{"Fabric", "Cutting", "Packing"}));
    EXPECT_EQ(texts(steps, "days"), (QStringList{"-3", "5", "9"}));
    EXPECT_EQ(texts(steps, "grp_name"), (QStringList{"", "Quality Check", ""})) << "an unknown code is no group";
    // A step with no group gets grp_id 0 and an empty grp_name.
    EXPECT_EQ(texts(steps, "grp_id"), (QStringList{"0", QString::number(qc), "0"}));
    EXPECT_EQ(buyer_steps(99).count(), 0);

    const int cutting = first_text("SELECT id FROM tna WHERE name = 'Cutting'").toInt();
    EXPECT_EQ(step_buyer(cutting), 7);
    // An id with no step gives an empty optional, not 0.
    EXPECT_EQ(step_buyer(cutting + 1000), std::nullopt) << "a step that is gone";

    EXPECT_EQ(texts(step_document_groups(), "name"), (QStringList{"Pre Production", "Quality Check"}));
    EXPECT_EQ(document_group_code(qc), "QC");
    // Both 0 and an unknown id give an empty code.
    EXPECT_EQ(document_group_code(0), "");
    EXPECT_EQ(document_group_code(qc + 1000), "");
}
