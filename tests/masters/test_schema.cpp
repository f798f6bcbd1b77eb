// The master data and buyer order tables: their presence, the '' / 0 defaults
// of every column, the fixed column positions that screens read, the indexes
// the lookups need and the unique job card of the style master.
#include "support/harness.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace {

const QStringList kTables = {
    // name masters
    "sup_group", "sku_group", "brand", "color", "unit", "job_type", "print_type", "ins_type",
    "fabric_group", "trim_group",
    // parties, items, styles, bills of material, time and action
    "buyer", "supplier", "fabric", "trim", "sku", "bomm", "bomm_det", "bomm_sku", "bomm_bill", "tna",
    // buyer orders
    "po_master", "po_det", "po_distribution"};

const QStringList kPartyColumns = {
    "id",       "code",     "name",     "add1",     "add2",      "add3",     "city",
    "pin",      "state",    "st_code",  "tel",      "mobile",    "email",    "cont_pers",
    "whatsapp", "detail_1", "detail_2", "detail_3", "detail_4",  "detail_5", "detail_6",
    "pan",      "gstin",    "cin",      "type",     "loc_name",  "sn"};

const QStringList kSizes = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};

struct ColumnInfo {
    QString name;
    QString data_type;
    bool nullable;
    QVariant column_default;
    QString extra;
    bool generated;
    int max_length;
};

std::vector<ColumnInfo> columns_of(const QString& table)
{
    std::vector<ColumnInfo> out;
    const Rows rows = db_select(
        "SELECT column_name, data_type, is_nullable, column_default, extra, is_generated, "
        "character_maximum_length FROM information_schema.columns "
        "WHERE table_schema = DATABASE() AND BINARY table_name = ? ORDER BY ordinal_position",
        {table});
    for (const Row& r : rows)
        out.push_back({r.text(0), r.text(1).toLower(), r.text(2) == "YES", r.value(3), r.text(4),
                       r.text(5) == "ALWAYS", static_cast<int>(r.integer(6))});
    return out;
}

QStringList column_names(const QString& table)
{
    QStringList names;
    for (const ColumnInfo& c : columns_of(table))
        names << c.name.toLower();
    return names;
}

bool is_zero(const QVariant& v)
{
    static const QRegularExpression zero("^0(\\.0+)?$");
    return zero.match(v.toString()).hasMatch();
}

} // namespace

class SchemaTest : public ErpTest {};

TEST_F(SchemaTest, EveryTableExistsAsInnoDbInUtf8mb4)
{
    for (const QString& t : kTables) {
        const auto row = db_first("SELECT engine, table_collation FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND BINARY table_name = ?",
                                  {t});
        ASSERT_TRUE(row.has_value()) << "missing table " << t.toStdString();
        EXPECT_EQ(row->text(0), "InnoDB") << t.toStdString();
        EXPECT_TRUE(row->text(1).startsWith("utf8mb4")) << t.toStdString() << " " << row->text(1).toStdString();
    }
}

// A row inserted without any column reads '' or 0 in every column but its id;
// a column that could hold NULL, or that has no default, fails here.
TEST_F(SchemaTest, RowInsertedWithoutColumnsReadsEmptyOrZeroEverywhere)
{
    for (const QString& t : kTables) {
        SCOPED_TRACE(t.toStdString());
        const std::vector<ColumnInfo> cols = columns_of(t);
        ASSERT_FALSE(cols.empty());

        const qlonglong id = db_insert("INSERT INTO `" + t + "` () VALUES ()");
        ASSERT_GT(id, 0);
        const Rows rows = db_select("SELECT * FROM `" + t + "` WHERE id = ?", {id});
        ASSERT_EQ(rows.size(), 1u);
        const Row& row = rows.front();

        for (const ColumnInfo& c : cols) {
            SCOPED_TRACE(c.name.toStdString());
            if (c.extra.contains("auto_increment"))
                continue;
            if (!c.generated) {
                EXPECT_FALSE(c.nullable) << "column allows NULL";
                EXPECT_FALSE(c.column_default.isNull()) << "column has no default";
            }
            const QVariant v = row.value(c.name);
            if (c.generated && c.data_type == "date") {
                // a date worked out from a text: none for the empty text
                EXPECT_TRUE(v.isNull()) << "reads " << v.toString().toStdString();
                continue;
            }
            ASSERT_FALSE(v.isNull()) << "reads NULL";
            if (c.data_type == "varchar") {
                EXPECT_EQ(v.toString(), "");
            } else {
                EXPECT_TRUE(c.data_type == "int" || c.data_type == "decimal")
                    << "unexpected type " << c.data_type.toStdString();
                EXPECT_TRUE(is_zero(v)) << "reads " << v.toString().toStdString();
            }
        }
    }
}

TEST_F(SchemaTest, PartyTablesHaveExactlyThe27ColumnsInOrder)
{
    for (const QString& t : {QString("buyer"), QString("supplier")}) {
        EXPECT_EQ(column_names(t), kPartyColumns) << t.toStdString();
        for (const ColumnInfo& c : columns_of(t)) {
            const bool whole = c.name == "id" || c.name == "type" || c.name == "sn";
            EXPECT_EQ(c.data_type, whole ? "int" : "varchar") << t.toStdString() << "." << c.name.toStdString();
        }
    }
}

// The party screens take 50 characters in every text box and any length of
// PAN and GST number; the values must come back as typed, accents included.
TEST_F(SchemaTest, PartyTextColumnsKeepWhatTheScreensAllow)
{
    const QString fifty = QString("Ünïcödé ").repeated(7).left(50);
    const QString wide = QString("27ABCDE1234F1Z5 ").repeated(16).left(255);
    for (const QString& t : {QString("buyer"), QString("supplier")}) {
        SCOPED_TRACE(t.toStdString());
        QStringList names;
        QVariantList values;
        for (int pos = 2; pos <= 23; ++pos) {
            names << kPartyColumns[pos];
            values << ((kPartyColumns[pos] == "pan" || kPartyColumns[pos] == "gstin") ? wide : fifty);
        }
        names << "loc_name";
        values << fifty;
        const qlonglong id = db_insert("INSERT INTO `" + t + "` (" + names.join(',') + ") VALUES (" +
                                           placeholders(names.size()) + ")",
                                       values);
        const Row row = db_select("SELECT * FROM `" + t + "` WHERE id = ?", {id}).front();
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(row.text(names[i]), values[i].toString()) << names[i].toStdString();
    }
}

// Screens read these columns by position (counted from 0).
TEST_F(SchemaTest, ColumnsReadByPositionStandAtTheirPositions)
{
    const std::map<QString, std::map<int, QString>> fixed = {
        {"bomm_det", {{0, "id"}, {1, "sku"}, {2, "track_code"}, {3, "bomm_seq"}}},
        {"bomm_sku", {{0, "id"}, {1, "sku"}, {2, "track_code"}}},
        {"po_det", {{0, "id"}, {1, "sku"}, {2, "tran_no"}, {3, "color"}, {12, "xxxs"}}},
        {"po_distribution", {{0, "id"}}},
    };
    for (const auto& [table, expected] : fixed) {
        SCOPED_TRACE(table.toStdString());
        const QStringList names = column_names(table);
        ASSERT_GE(names.size(), 12);
        for (const auto& [pos, name] : expected)
            EXPECT_EQ(names[pos], name) << "position " << pos;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(names[4 + i], kSizes[i]) << "position " << 4 + i;

        // Written by name, read back by position as the screens do.
        const bool text_sizes = table == "bomm_sku";
        QVariantList values;
        for (int i = 0; i < 8; ++i)
            values << (text_sizes ? QVariant(QString("ART-%1").arg(i)) : QVariant(10 + i));
        const qlonglong id = db_insert("INSERT INTO `" + table + "` (" + kSizes.join(',') + ") VALUES (" +
                                           placeholders(8) + ")",
                                       values);
        const Row row = db_select("SELECT * FROM `" + table + "` WHERE id = ?", {id}).front();
        for (int i = 0; i < 8; ++i) {
            if (text_sizes)
                EXPECT_EQ(row.text(4 + i), values[i].toString());
            else
                EXPECT_EQ(row.decimal(4 + i), Decimal(10 + i)) << row.text(4 + i).toStdString();
        }
    }
}

// bomm_det has a thirteenth column that the job card sheet reads by position
// into its total column and that nobody writes: it must exist and read 0.
TEST_F(SchemaTest, BommDetThirteenthColumnExistsAndKeepsItsDefault)
{
    const std::vector<ColumnInfo> cols = columns_of("bomm_det");
    ASSERT_GE(cols.size(), 13u);
    EXPECT_FALSE(cols[12].generated);
    db_insert("INSERT INTO bomm_det (sku, track_code, bomm_seq, xs, fs) VALUES ('S1', 'JC1', 0, 4, 2)");
    const Row row = db_select("SELECT * FROM bomm_det").front();
    ASSERT_GE(row.count(), 13);
    EXPECT_EQ(row.decimal(4).text(), "4");
    EXPECT_EQ(row.decimal(11).text(), "2");
    EXPECT_TRUE(is_zero(row.value(12))) << row.text(12).toStdString();

    // bomm_sku's fourth column is likewise a placeholder that nobody writes.
    db_insert("INSERT INTO bomm_sku (sku, track_code, xs) VALUES ('S1', 'JC1', 'A1')");
    const Row sku_row = db_select("SELECT * FROM bomm_sku").front();
    EXPECT_EQ(sku_row.text(3), "");
    EXPECT_EQ(sku_row.text(4), "A1");
}

// The style master keeps job card numbers unique as lookups compare them,
// trimmed and upper-cased, whichever workstation saves them.
TEST_F(SchemaTest, StyleJobCardIsUniqueTrimmedAndUpperCased)
{
    QSqlDatabase other = open_workstation("schema_ws2");
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("INSERT INTO sku (name, track_code) VALUES ('ST-1', 'AB1')")) << q.lastError().text().toStdString();
    }
    struct Case {
        const char* track_code;
        bool accepted;
    };
    const Case cases[] = {{" ab1 ", false}, {"ab1", false}, {"AB1  ", false}, {"  Ab1", false},
                          {"AB12", true},   {" ab2 ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track_code);
        if (c.accepted)
            EXPECT_NO_THROW(db_insert("INSERT INTO sku (name, track_code) VALUES ('ST-2', ?)", {c.track_code}));
        else
            EXPECT_THROW(db_insert("INSERT INTO sku (name, track_code) VALUES ('ST-2', ?)", {c.track_code}),
                         DbError);
    }
    EXPECT_EQ(count_rows("sku"), 3);
    // Stored exactly as typed, looked up by its normalised form.
    EXPECT_EQ(first_text("SELECT track_code FROM sku WHERE track_key = UPPER(TRIM(?))", {"ab2"}), " ab2 ");
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("schema_ws2");
}

// Lookups by name, id, party group, document number and job card have an
// index that starts with the column they compare.
TEST_F(SchemaTest, LookupColumnsAreIndexed)
{
    QStringList expected;
    for (const QString& t : {"sup_group", "sku_group", "brand", "color", "unit", "job_type", "print_type",
                             "ins_type", "fabric_group", "trim_group", "fabric", "trim", "sku"})
        expected << t + ".name";
    expected << "buyer.name" << "buyer.type" << "supplier.name" << "supplier.type" << "tna.buyer_id"
             << "po_master.tran_no" << "po_master.party_id" << "po_det.tran_no";
    for (const QString& t : {"sku", "bomm", "bomm_det", "bomm_sku", "po_det", "po_distribution", "pack_det", "inv_det"})
        expected << t + ".track_key";
    // Fabric names as the unit refresh of a printed order or receipt compares them.
    expected << "bomm.grey_key" << "fabric.name_key" << "trim.name_key";
    // The job card as prints join staged lines to the style; the style, job
    // card and buyer as the order dashboard compares them.
    expected << "sku.track_code" << "bomm.sku_key" << "doc_master.track_key" << "po_master.party_key";
    // A buyer's styles as the buyer order lists them.
    expected << "sku.buyer_key";
    for (const QString& t : kTables)
        expected << t + ".id";

    for (const QString& e : expected) {
        const QStringList parts = e.split('.');
        EXPECT_GT(db_value("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE() "
                           "AND BINARY table_name = ? AND column_name = ? AND seq_in_index = 1",
                           {parts[0], parts[1]})
                      .toInt(),
                  0)
            << "no index starts with " << e.toStdString();
    }
}

// Every table read by job card finds a row stored with other letter case and
// surrounding blanks through its normalised job card column.
TEST_F(SchemaTest, JobCardColumnFollowsTrackCode)
{
    for (const QString& t : {"sku", "bomm", "bomm_det", "bomm_sku", "po_det", "po_distribution", "pack_det", "inv_det"}) {
        SCOPED_TRACE(t.toStdString());
        db_insert("INSERT INTO `" + t + "` (track_code) VALUES (?)", {"  jc-7a "});
        EXPECT_EQ(first_text("SELECT track_key FROM `" + t + "`"), "JC-7A");
        db_exec("UPDATE `" + t + "` SET track_code = ?", {"Jc-8 "});
        EXPECT_EQ(count_rows(t, "track_key = UPPER(TRIM(?))", {" jc-8"}), 1);
        EXPECT_EQ(count_rows(t, "track_key = UPPER(TRIM(?))", {"jc-7a"}), 0);
        EXPECT_EQ(first_text("SELECT track_code FROM `" + t + "`"), "Jc-8 ");
    }
}

// Numbers keep what users type: decimals of rates, quantities and weights
// come back unchanged.
TEST_F(SchemaTest, DecimalColumnsKeepTypedFigures)
{
    struct Case {
        const char* table;
        const char* column;
        const char* typed;
    };
    const Case cases[] = {{"sku", "gst_p", "12.5"},        {"sku", "cut_rate", "3.75"},
                          {"bomm", "grey_qty", "1.2345"},  {"bomm", "total_cost", "175.5"},
                          {"bomm_sku", "avg_wt", "0.185"}, {"po_det", "rate", "123456789.99"},
                          {"po_det", "xs", "1200"},        {"po_distribution", "tot_pc", "37"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // Each row gets its own job card, since styles may not share one.
        const QString table = c.table;
        const QString column = c.column;
        const qlonglong id = db_insert("INSERT INTO `" + table + "` (track_code, " + column + ") VALUES (?, ?)",
                                       {QString("JC-%1").arg(++n), c.typed});
        const QString stored = first_text("SELECT " + column + " FROM `" + table + "` WHERE id = ?", {id});
        EXPECT_EQ(Decimal::from_stored(stored), Decimal::from_stored(c.typed)) << stored.toStdString();
        EXPECT_TRUE(stored.startsWith(c.typed)) << stored.toStdString();
    }
}
