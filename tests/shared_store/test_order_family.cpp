/*
 * Checks the fourteen order and challan table pairs against the live schema and the store code
 * that uses them. The helpers read information_schema so each test can compare a pair's column
 * names, types and defaults, and its indexes, with expected lists built here. Further tests write
 * rows straight into the tables to see what the database itself keeps: defaults, derived keys, the
 * unique document number and the header's party copied onto order lines. The rest cover the
 * case-insensitive table-name lookup, the joined header-and-lines read with its filters, and
 * rerunning the schema over existing data.
 */
#include "core/data/doc_number.h"
#include "core/kit/doc_tell.h"
#include "core/data/doc_save.h"
#include "shared_store/order_family.h"
#include "support/harness.h"

#include <QRegularExpression>

// The order and challan tables: the fourteen pairs, their columns in order,
// the '' / 0 defaults, keys and indexes, the table whitelist and the joined read.

namespace {

class OrderFamily : public ErpTest {};

// Header columns in declared order; names_of output must equal this list exactly, so an extra or
// reordered column fails.
const QStringList kHeaderColumns = {"id", "tran_no", "tran_date", "party_no", "party", "party_id", "user_time"};

const QStringList kBase = {"id", "tran_no", "sku", "track_code", "item", "item_id", "unit", "qty"};
const QStringList kLShort = {"lshort", "shrinkage", "net_qty"};
const QStringList kOrderOnly = {"ext_perc", "tot_qty", "balance"};
const QStringList kTail = {"rate", "amt", "date", "remark", "color", "track_key", "item_key"};

// Builds a group's line columns from the fragments: Order gives 8 + 3 + 3 + 7 + 1 = 22 columns
// ending in party_id, Receipt gives 8 + 3 + 7 = 18, and every other group 8 + 7 = 15.
QStringList expected_line_columns(FamilyGroup group)
{
    QStringList c = kBase;
    if (group == FamilyGroup::Order || group == FamilyGroup::Receipt)
        c += kLShort;
    if (group == FamilyGroup::Order)
        c += kOrderOnly;
    c += kTail;
    if (group == FamilyGroup::Order)
        c << "party_id";  // the header's, kept by the database
    return c;
}

// One row of information_schema.columns; name and type are lower-cased, nullable is true only for
// "YES" and generated only for "ALWAYS".
struct Column {
    QString name;
    QString type;
    bool nullable;
    QString default_value;
    bool generated;
};

std::vector<Column> columns_of(const QString& table)
{
    std::vector<Column> out;
    // BINARY makes the table name match case-sensitively, and ordering by ordinal_position keeps
    // the declared column order the tests compare against.
    for (const Row& r : db_select("SELECT column_name, column_type, is_nullable, column_default, is_generated "
                                  "FROM information_schema.columns WHERE table_schema = DATABASE() "
                                  "AND BINARY table_name = ? ORDER BY ordinal_position",
                                  {table}))
        out.push_back({r.text(0).toLower(), r.text(1).toLower(), r.text(2) == "YES", r.text(3),
                       r.text(4) == "ALWAYS"});
    return out;
}

QStringList names_of(const std::vector<Column>& columns)
{
    QStringList n;
    for (const Column& c : columns)
        n << c.name;
    return n;
}

// Indexes of a table: index name -> its columns in order, and whether unique.
std::map<QString, std::pair<QStringList, bool>> indexes_of(const QString& table)
{
    std::map<QString, std::pair<QStringList, bool>> out;
    // Rows come sorted by index and then by position within it, so appending builds each index's
    // column list in order; non_unique is the same on every row of one index, so overwriting the
    // flag is harmless.
    for (const Row& r : db_select("SELECT index_name, column_name, non_unique FROM information_schema.statistics "
                                  "WHERE table_schema = DATABASE() AND BINARY table_name = ? "
                                  "ORDER BY index_name, seq_in_index",
                                  {table})) {
        auto& entry = out[r.text(0)];
        entry.first << r.text(1).toLower();
        entry.second = r.integer(2) == 0;
    }
    return out;
}

bool has_index(const QString& table, const QStringList& columns, bool unique)
{
    // The whole column list must match in order, so an index that only starts with these columns
    // does not count; with unique false, a unique index is also accepted.
    for (const auto& [name, index] : indexes_of(table))
        if (index.first == columns && (!unique || index.second))
            return true;
    return false;
}

} // namespace

TEST_F(OrderFamily, FourteenPairsInFourGroups)
{
    const auto& members = family_members();
    ASSERT_EQ(members.size(), 14u);
    const QStringList stems = {"grey_po", "trim_po", "dye_po", "print_po", "grey_iss", "trim_iss",
                               "grey_rec", "trim_rec", "dye_rec", "print_rec", "grey_open", "trim_open",
                               "cut_iss", "emb_iss"};
    const std::map<QString, FamilyGroup> groups = {
        {"grey_iss", FamilyGroup::Order},   {"trim_iss", FamilyGroup::Order},
        {"dye_rec", FamilyGroup::Receipt},  {"trim_open", FamilyGroup::Opening},
        {"emb_iss", FamilyGroup::MaterialIssue}, {"cut_iss", FamilyGroup::MaterialIssue}};
    // Stems are checked position by position, so the order of family_members matters; groups are
    // checked only for the stems in the map.
    for (size_t i = 0; i < members.size(); ++i) {
        const FamilyMember& m = members[i];
        EXPECT_EQ(m.stem, stems[int(i)]);
        EXPECT_EQ(m.header, m.stem + "_master");
        EXPECT_EQ(m.lines, m.stem + "_det");
        EXPECT_EQ(m.item_master, m.stem.startsWith("trim_") ? "trim" : "fabric") << m.stem.toStdString();
        if (groups.count(m.stem))
            EXPECT_EQ(m.group, groups.at(m.stem)) << m.stem.toStdString();
    }
}

TEST_F(OrderFamily, EveryColumnInOrderNotNullWithEmptyOrZeroDefault)
{
    // Accepts "0" or "0" followed by zeros after a point, such as "0.00", but not "0.5" or "00".
    static const QRegularExpression zero("^0(\\.0+)?$");
    for (const FamilyMember& m : family_members()) {
        SCOPED_TRACE(m.stem.toStdString());
        const auto header = columns_of(m.header);
        const auto lines = columns_of(m.lines);
        EXPECT_EQ(names_of(header), kHeaderColumns);
        EXPECT_EQ(names_of(lines), expected_line_columns(m.group));
        for (const auto* table : {&header, &lines}) {
            for (const Column& c : *table) {
                SCOPED_TRACE(c.name.toStdString());
                // The id column and generated columns carry no plain default, so only the others
                // must be NOT NULL with an empty or zero default.
                if (c.name == "id" || c.generated)
                    continue;
                EXPECT_FALSE(c.nullable);
                // information_schema reports a text default with its quotes, so an empty-string
                // default reads as two single quotes.
                if (c.type.startsWith("varchar"))
                    EXPECT_EQ(c.default_value, "''");
                else
                    EXPECT_TRUE(zero.match(c.default_value).hasMatch()) << c.default_value.toStdString();
            }
        }
        for (const Column& c : lines) {
            if (kLShort.contains(c.name))
                EXPECT_EQ(c.type, "decimal(20,2)") << c.name.toStdString();
            if (c.name == "item_id")
                EXPECT_EQ(c.type, "int(10)");
        }
    }
}

TEST_F(OrderFamily, ALineInsertedWithTranNoAloneReadsEmptyAndZero)
{
    for (const FamilyMember& m : family_members()) {
        SCOPED_TRACE(m.stem.toStdString());
        // Only tran_no is given, so every other column must come from its default; none may read
        // as NULL.
        db_exec("INSERT INTO `" + m.header + "` (tran_no) VALUES (5)");
        db_exec("INSERT INTO `" + m.lines + "` (tran_no) VALUES (5)");
        for (const QString& table : {m.header, m.lines}) {
            const Row r = db_select("SELECT * FROM `" + table + "`").at(0);
            for (int i = 0; i < r.count(); ++i) {
                SCOPED_TRACE(r.name(i).toStdString());
                EXPECT_FALSE(r.value(i).isNull());
                // id and tran_no hold real values, so only the remaining columns must be empty
                // text or zero.
                if (r.name(i) != "id" && r.name(i) != "tran_no")
                    EXPECT_TRUE(r.text(i).isEmpty() || r.decimal(i).is_zero()) << r.text(i).toStdString();
            }
        }
    }
}

TEST_F(OrderFamily, KeysAndIndexesTheReadersNeed)
{
    for (const FamilyMember& m : family_members()) {
        SCOPED_TRACE(m.stem.toStdString());
        EXPECT_TRUE(has_index(m.header, {"tran_no"}, true));
        EXPECT_TRUE(has_index(m.header, {"party_id"}, false));
        EXPECT_TRUE(has_index(m.lines, {"tran_no"}, false));
        EXPECT_TRUE(has_index(m.lines, {"track_key"}, false));
        EXPECT_TRUE(has_index(m.lines, {"item_id"}, false));
        db_exec("INSERT INTO `" + m.header + "` (tran_no) VALUES (9)");
        // The header's unique key on tran_no makes a second document numbered 9 fail with DbError.
        EXPECT_THROW(db_exec("INSERT INTO `" + m.header + "` (tran_no) VALUES (9)"), DbError);
        EXPECT_TRUE(has_index(m.lines, {"item_key", "tran_no"}, false));
        // The database derives the keys from the raw text: '  jc-7 ' is trimmed and upper-cased to
        // 'JC-7', and ' Cotton twill ' to 'COTTON TWILL'.
        db_exec("INSERT INTO `" + m.lines + "` (tran_no, track_code, item) VALUES (9, '  jc-7 ', ' Cotton twill ')");
        EXPECT_EQ(first_text("SELECT track_key FROM `" + m.lines + "`"), "JC-7");
        EXPECT_EQ(first_text("SELECT item_key FROM `" + m.lines + "`"), "COTTON TWILL");
    }
    // Every document header of the schema, in this family or not, has its number as a unique key.
    const Rows headers = db_select("SELECT table_name FROM information_schema.columns "
                                   "WHERE table_schema = DATABASE() AND column_name = 'tran_no' "
                                   "AND table_name LIKE '%\\_master'");
    EXPECT_GE(headers.size(), 15u);
    for (const Row& h : headers)
        EXPECT_TRUE(has_index(h.text(0), {"tran_no"}, true)) << h.text(0).toStdString();
}

// The lines of an order or challan carry their header's party, kept by the
// database whoever writes them: a line inserted under a header takes its
// party, a header whose party changes passes it on to its lines and to no
// other document's, and the lines are read by party and job card along one index.
TEST_F(OrderFamily, OrderLinesCarryTheirHeadersParty)
{
    int orders = 0;
    for (const FamilyMember& m : family_members()) {
        SCOPED_TRACE(m.stem.toStdString());
        // Only Order lines carry party_id; for every other group its absence is checked and the
        // pair is skipped.
        if (m.group != FamilyGroup::Order) {
            EXPECT_FALSE(names_of(columns_of(m.lines)).contains("party_id"));
            continue;
        }
        ++orders;
        EXPECT_TRUE(has_index(m.lines, {"party_id", "track_key"}, false));
        db_exec("INSERT INTO `" + m.header + "` (tran_no, party, party_id) VALUES (1, 'Anand', 11), (2, 'Bharat', 12)");
        const auto line = [&](int tran_no, const QString& job) {
            db_exec("INSERT INTO `" + m.lines + "` (tran_no, track_code) VALUES (?, ?)", {tran_no, job});
        };
        line(1, "JC1");
        line(2, "JC2");
        line(1, "JC3");
        // Document 3 has no header, so its line keeps the default party 0.
        line(3, "JC4");  // no header: no party
        const auto parties = [&] {
            QStringList out;
            for (const Row& r : db_select("SELECT track_code, party_id FROM `" + m.lines + "` ORDER BY id"))
                out << r.text(0) + ":" + r.text(1);
            return out;
        };
        EXPECT_EQ(parties(), (QStringList{"JC1:11", "JC2:12", "JC3:11", "JC4:0"}));

        // Changing document 1's party moves its two lines, JC1 and JC3, to 13 and leaves document
        // 2's line at 12.
        db_exec("UPDATE `" + m.header + "` SET party = 'Chitra', party_id = 13 WHERE tran_no = 1");
        EXPECT_EQ(parties(), (QStringList{"JC1:13", "JC2:12", "JC3:13", "JC4:0"}));
        // An update that leaves the party alone must not alter any line's party.
        db_exec("UPDATE `" + m.header + "` SET user_time = 'Knitted' WHERE tran_no = 2");
        EXPECT_EQ(parties(), (QStringList{"JC1:13", "JC2:12", "JC3:13", "JC4:0"}));
        // A line given another party takes its header's.
        db_exec("INSERT INTO `" + m.lines + "` (tran_no, track_code, party_id) VALUES (2, 'JC5', 99)");
        EXPECT_EQ(parties().last(), "JC5:12");

        // Both tables are emptied before the loop moves on to the next pair.
        db_exec("DELETE FROM `" + m.lines + "`");
        db_exec("DELETE FROM `" + m.header + "`");
    }
    // Six of the fourteen pairs are in the Order group.
    EXPECT_EQ(orders, 6);
}

TEST_F(OrderFamily, TableNamesInAnyLetterCaseMapToTheSchema)
{
    struct Case {
        const char* given;
        const char* table;  // nullptr: refused
    };
    // Letter case and surrounding blanks are forgiven; a bare stem, a partial name, a name with
    // trailing SQL and an empty string are all refused with DbError.
    const Case cases[] = {
        {"GREY_PO_DET", "grey_po_det"},   {" Trim_Rec_Master ", "trim_rec_master"},
        {"grey_rec_DET", "grey_rec_det"}, {"emb_iss_master", "emb_iss_master"},
        {"grey_po", nullptr},             {"po_det", nullptr},
        {"grey_po_det; DROP TABLE x", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        if (c.table)
            EXPECT_EQ(family_table(c.given), c.table);
        else
            EXPECT_THROW(family_table(c.given), DbError);
    }
    // family_member reports an unknown name with nullptr, while family_member_of throws DbError.
    ASSERT_NE(family_member("PRINT_REC_det"), nullptr);
    EXPECT_EQ(family_member("PRINT_REC_det")->header, "print_rec_master");
    EXPECT_EQ(family_member("po_master"), nullptr);
    EXPECT_THROW(family_member_of("bill"), DbError);
}

TEST_F(OrderFamily, JoinedReadPutsTheHeaderFirstAndFilters)
{
    const int fabric = static_cast<int>(db_insert("INSERT INTO fabric (name) VALUES ('Rib')"));
    DocNumber doc("grey_po_master");
    // Each call saves one line under the given document number, so the two calls for number 1
    // leave document 1 with two lines.
    auto add = [&](int number, int party, const QString& job_card, const QString& item) {
        save_document(doc, number, {{"party", QString("Party %1").arg(party)}, {"party_id", party}},
                      "grey_po_det", {{"sku", job_card}, {"track_code", job_card}, {"item", item}});
    };
    add(1, 11, "JC-1", "Rib");
    add(1, 11, "jc-2", "Lycra");
    add(2, 12, "JC-1 ", "Lycra");
    // A header and line numbered 0 are written directly; the default read leaves them out, so only
    // three rows come back.
    db_exec("INSERT INTO grey_po_master (tran_no, party_id) VALUES (0, 11)");
    db_exec("INSERT INTO grey_po_det (tran_no, track_code, item) VALUES (0, 'JC-1', 'Rib')");

    const FamilyMember& m = family_member_of("GREY_PO_DET");
    const Rows all = read_family_joined(m);
    ASSERT_EQ(all.size(), 3u);
    // The header's columns come first in their declared order, and the line's own columns begin at
    // position 7 with its id.
    for (int i = 0; i < kHeaderColumns.size(); ++i)
        EXPECT_EQ(all[0].name(i).toLower(), kHeaderColumns[i]);
    EXPECT_EQ(all[0].name(kHeaderColumns.size()).toLower(), "id");
    // The header's id under the name id.
    EXPECT_EQ(all[0].integer("id"), db_value("SELECT id FROM grey_po_master WHERE tran_no = 1").toInt());

    struct Case {
        FamilyFilter filter;
        QStringList items;  // "<tran_no>:<item>"
    };
    FamilyFilter by_party;
    by_party.party_id = 11;
    FamilyFilter by_job;
    // Blanks and letter case in the filter are ignored: " jc-1" finds the stored "JC-1" and "JC-1
    // " lines but not "jc-2".
    by_job.track_code = " jc-1";
    FamilyFilter by_item;
    // Of the numbered lines, only document 1's Rib line is expected to carry the new fabric's id.
    by_item.item_id = fabric;
    FamilyFilter with_zero;
    // Turning off numbered_only brings document 0's line back, so the job card filter now yields
    // three rows.
    with_zero.numbered_only = false;
    with_zero.track_code = "JC-1";
    FamilyFilter one;
    one.tran_no = 2;
    // Each expected list also fixes the order in which the rows come back.
    const Case cases[] = {
        {by_party, {"1:Rib", "1:Lycra"}},
        {by_job, {"1:Rib", "2:Lycra"}},
        {by_item, {"1:Rib"}},
        {with_zero, {"0:Rib", "1:Rib", "2:Lycra"}},
        {one, {"2:Lycra"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const Row& r : read_family_joined(m, c.filter))
            got << QString("%1:%2").arg(r.integer("tran_no")).arg(r.text("item"));
        EXPECT_EQ(got, c.items);
    }
}

TEST_F(OrderFamily, TheSchemaFileRunsAgainOnAFilledDatabase)
{
    db_exec("INSERT INTO trim_po_master (tran_no, party) VALUES (3, 'kept')");
    // A database of a build before the stored item key: its lines get the key.
    db_exec("ALTER TABLE cut_iss_det DROP KEY cut_iss_det_item_key, DROP COLUMN item_key");
    db_exec("INSERT INTO cut_iss_det (tran_no, item) VALUES (3, ' jersey ')");
    load_schema();
    EXPECT_EQ(first_text("SELECT party FROM trim_po_master WHERE tran_no = 3"), "kept");
    EXPECT_EQ(first_text("SELECT item_key FROM cut_iss_det WHERE tran_no = 3"), "JERSEY");
    EXPECT_TRUE(has_index("cut_iss_det", {"item_key", "tran_no"}, false));
}
