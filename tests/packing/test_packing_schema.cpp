// The packing list tables: their columns in order, the '' / 0 defaults, the
// unique list number, the indexes the readers need, and the header layout the
// invoice headers copy whole.
#include "packing_fixture.h"

#include <QRegularExpression>

using namespace packing_test;

namespace {

// Expected pack_master column names in ordinal order; names_of is compared to the whole list, so a
// column added, dropped or moved must change it, and the copy test below builds a value for every
// entry after id.
const QStringList kHeaderColumns = {
    "id",          "tran_no",   "tran_date", "party_no", "party_date", "party_exp", "party_comp", "party",
    "party_id",    "source",    "destination", "terms",  "inv_no",     "inv_date",  "carton_size", "no_cartons",
    "transport",   "asn",       "dc_code",   "dc_name",  "ship_name",  "ship_id",   "pack_format", "style",
    "tmode",       "document",  "lr_no",     "lr_date",  "e_way"};

// Expected pack_det column names in ordinal order, compared whole in the same way as the header
// list.
const QStringList kLineColumns = {
    "id",     "tran_no", "sku",    "track_code", "color",         "xs",     "s",      "m",
    "l",      "xl",      "xxl",    "xxxl",       "fs",            "xxxs",   "tot_pc", "total_cartoon",
    "st_no",  "fin_no",  "carton_no", "tot_no",  "carton_size",   "avg_wt", "rate",   "net_wt",
    "gross_wt", "empty_wt", "article", "detail", "size", "track_key"};

// One row of information_schema.columns, with name and type lowercased; nullable is true only when
// is_nullable reads "YES", and default_value is a null QVariant when the column has no default.
struct Column {
    QString name;
    QString type;
    bool nullable;
    QVariant default_value;
};

// Reads the current database's columns of one table in ordinal_position order; BINARY makes the
// table name match case-sensitively.
std::vector<Column> columns_of(const QString& table)
{
    std::vector<Column> out;
    for (const Row& r : db_select("SELECT column_name, data_type, is_nullable, column_default "
                                  "FROM information_schema.columns WHERE table_schema = DATABASE() "
                                  "AND BINARY table_name = ? ORDER BY ordinal_position",
                                  {table}))
        out.push_back({r.text(0).toLower(), r.text(1).toLower(), r.text(2) == "YES", r.value(3)});
    return out;
}

QStringList names_of(const QString& table)
{
    QStringList names;
    for (const Column& c : columns_of(table))
        names << c.name;
    return names;
}

// The first column of each index of a table.
QStringList indexed_first_columns(const QString& table, bool unique_only = false)
{
    QStringList cols;
    // seq_in_index = 1 keeps only the leading column of each index, and the "? = 0 OR non_unique =
    // 0" clause turns unique_only into a filter: 0 lists every index, 1 only the unique ones;
    // PRIMARY is left out so id never counts.
    for (const Row& r : db_select("SELECT column_name FROM information_schema.statistics "
                                  "WHERE table_schema = DATABASE() AND BINARY table_name = ? AND seq_in_index = 1 "
                                  "AND (? = 0 OR non_unique = 0) AND index_name <> 'PRIMARY'",
                                  {table, unique_only ? 1 : 0}))
        cols << r.text(0).toLower();
    return cols;
}

} // namespace

class PackingSchemaTest : public ErpTest {};

TEST_F(PackingSchemaTest, HeaderAndLinesHaveTheirColumnsInOrder)
{
    EXPECT_EQ(names_of("pack_master"), kHeaderColumns);
    EXPECT_EQ(names_of("pack_det"), kLineColumns);
}

TEST_F(PackingSchemaTest, EveryColumnIsNotNullAndReadsEmptyOrZero)
{
    // Matches "0" and "0.0000" but not "0." or "00", so a number column must read plain zero.
    static const QRegularExpression zero("^0(\\.0+)?$");
    for (const QString& table : {QString("pack_master"), QString("pack_det")}) {
        SCOPED_TRACE(table.toStdString());
        // An insert naming no column lets each column take its default, so the row shows what a
        // record written without that value reads back.
        const qlonglong id = db_insert("INSERT INTO " + table + " () VALUES ()");
        const Row row = db_select("SELECT * FROM " + table + " WHERE id = ?", {id}).front();
        for (const Column& c : columns_of(table)) {
            SCOPED_TRACE(c.name.toStdString());
            // track_key is held only to reading empty; the NOT NULL and default checks below skip
            // it.
            if (c.name == "track_key") {  // worked out from track_code
                EXPECT_EQ(row.text(c.name), "");
                continue;
            }
            EXPECT_FALSE(c.nullable);
            // id is held to NOT NULL only; the default and empty-or-zero checks skip it.
            if (c.name == "id")
                continue;
            EXPECT_FALSE(c.default_value.isNull()) << "no default";
            // A varchar must read "", and any other type must match the zero pattern, e.g. a
            // decimal default reading "0.0000".
            if (c.type == "varchar")
                EXPECT_EQ(row.text(c.name), "");
            else
                EXPECT_TRUE(zero.match(row.text(c.name)).hasMatch()) << row.text(c.name).toStdString();
        }
    }
}

TEST_F(PackingSchemaTest, WholeNumbersAndWeightsHaveNumberTypes)
{
    // Line columns that must be int; any pack_det column in neither this nor the weights list must
    // be varchar.
    const QStringList whole = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "xxxs", "tot_pc",
                               "total_cartoon", "st_no", "fin_no", "tot_no", "tran_no", "id"};
    const QStringList weights = {"avg_wt", "rate", "net_wt", "gross_wt", "empty_wt"};
    for (const Column& c : columns_of("pack_det")) {
        if (whole.contains(c.name))
            EXPECT_EQ(c.type, "int") << c.name.toStdString();
        else if (weights.contains(c.name))
            EXPECT_EQ(c.type, "decimal") << c.name.toStdString();
        else
            EXPECT_EQ(c.type, "varchar") << c.name.toStdString();
    }
    for (const Column& c : columns_of("pack_master")) {
        // Only these five header columns are int; every other header column, dates and no_cartons
        // included, must be varchar.
        const bool number = c.name == "id" || c.name == "tran_no" || c.name == "party_id" || c.name == "ship_id" ||
                            c.name == "style";
        EXPECT_EQ(c.type, number ? "int" : "varchar") << c.name.toStdString();
    }

    // A weight keeps its decimals.
    insert_record("pack_det", {{"tran_no", 1}, {"avg_wt", "0.2375"}, {"gross_wt", "27.2"}});
    // Both weights read back with four decimals: 0.2375 unchanged and 27.2 as "27.2000".
    EXPECT_EQ(first_text("SELECT avg_wt FROM pack_det"), "0.2375");
    EXPECT_EQ(first_text("SELECT gross_wt FROM pack_det"), "27.2000");
}

TEST_F(PackingSchemaTest, ListNumberIsUniqueAndReadersHaveIndexes)
{
    // tran_no must lead a unique index; the others only need some index leading with the column a
    // reader filters on.
    EXPECT_TRUE(indexed_first_columns("pack_master", true).contains("tran_no"));
    EXPECT_TRUE(indexed_first_columns("pack_master").contains("inv_no"));
    EXPECT_TRUE(indexed_first_columns("pack_det").contains("tran_no"));
    EXPECT_TRUE(indexed_first_columns("pack_det").contains("track_code"));

    insert_pack_header(5, 1, 1);
    // A second header under list number 5 is refused with DbError and leaves the first as the only
    // row.
    EXPECT_THROW(insert_pack_header(5, 2, 2), DbError);
    EXPECT_EQ(count_rows("pack_master"), 1);
}

// The invoice import copies header rows whole, with id 0 for a new id.
TEST_F(PackingSchemaTest, HeaderRowCopiedWithIdZeroGetsANewIdAndKeepsEveryValue)
{
    Values values;
    // Starts at 1 to skip id; the four int columns get 100 + their index (tran_no at index 1 gets
    // 101), every other column "v-" plus its name.
    for (int i = 1; i < kHeaderColumns.size(); ++i) {
        const QString& c = kHeaderColumns[i];
        const bool number = c == "tran_no" || c == "party_id" || c == "ship_id" || c == "style";
        values.push_back({c, number ? QVariant(100 + i) : QVariant("v-" + c)});
    }
    const int first = insert_record("pack_master", values);
    db_exec("CREATE TEMPORARY TABLE pack_copy LIKE pack_master");
    db_exec("ALTER TABLE pack_copy DROP INDEX pack_master_tran_no");
    db_exec("INSERT INTO pack_copy SELECT * FROM pack_master");
    // id 0 in the copy is what the checks below expect to be replaced by a fresh id on the way
    // back.
    db_exec("UPDATE pack_copy SET id = 0");
    // Emptying pack_master first keeps the copied row from clashing with the original on the
    // unique tran_no.
    db_exec("DELETE FROM pack_master");
    db_exec("INSERT INTO pack_master SELECT * FROM pack_copy");
    const Row row = db_select("SELECT * FROM pack_master").front();
    EXPECT_GT(row.integer("id"), 0);
    EXPECT_NE(row.integer("id"), first);
    // Each value is compared as text, so 101 must read back as "101".
    for (const auto& [column, value] : values)
        EXPECT_EQ(row.text(column), value.toString()) << column.toStdString();
    db_exec("DROP TEMPORARY TABLE pack_copy");
}
