// The store keeps each document number, each job card's style and each
// document group once, whatever a workstation sends: a second row with a
// number, job card, group name or group code already stored is refused by
// the server, and the first row stays as it was.

#include "support/harness.h"

#include "core/data/db.h"

namespace {

// A key the store holds once: its table, the column and two rows that
// differ in everything but the key.
struct UniqueKey {
    QString table;
    QString column;
    QString first;   // the columns and values of the first row, as SQL
    QString second;  // of the second row, the key's value the same
};

std::vector<UniqueKey> unique_keys()
{
    std::vector<UniqueKey> keys;
    for (const char* stem : {"grey_po", "trim_po", "dye_po", "print_po", "grey_iss", "trim_iss", "grey_rec", "trim_rec",
                             "dye_rec", "print_rec", "grey_open", "trim_open", "cut_iss", "emb_iss"})
        keys.push_back({QString(stem) + "_master", "tran_no", "(tran_no, party) VALUES (7, 'First')",
                        "(tran_no, party) VALUES (7, 'Second')"});
    for (const char* header : {"po_master", "pack_master", "inv_master"})
        keys.push_back({header, "tran_no", "(tran_no, party) VALUES (7, 'First')",
                        "(tran_no, party) VALUES (7, 'Second')"});
    keys.push_back({"t_master", "tran_no", "(tran_no) VALUES (7)", "(tran_no) VALUES (7)"});
    keys.push_back({"sku", "track_key", "(name, track_code) VALUES ('TS-1', 'JC-7')",
                    "(name, track_code) VALUES ('TS-2', ' jc-7 ')"});
    keys.push_back({"doc_group", "name", "(name, code) VALUES ('Fit', 'FIT')", "(name, code) VALUES ('Fit', 'FT2')"});
    keys.push_back({"doc_group", "code", "(name, code) VALUES ('Fit', 'FIT')", "(name, code) VALUES ('Fit 2', 'FIT')"});
    return keys;
}

TEST_F(ErpTest, EachUniqueKeyRefusesASecondRow)
{
    for (const UniqueKey& k : unique_keys()) {
        SCOPED_TRACE((k.table + "." + k.column).toStdString());
        db_exec("DELETE FROM `" + k.table + "`");
        db_insert("INSERT INTO `" + k.table + "` " + k.first);
        bool refused = false;
        try {
            db_insert("INSERT INTO `" + k.table + "` " + k.second);
        } catch (const DbError&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << "a second row of the same " << k.column.toStdString() << " was stored";
        EXPECT_EQ(count_rows(k.table), 1);
    }
}

// Every unique key of the schema is in the table above.
TEST_F(ErpTest, TheTableNamesEveryUniqueKeyOfTheSchema)
{
    QStringList in_schema, in_table;
    for (const Row& r : db_select("SELECT DISTINCT s.TABLE_NAME, s.COLUMN_NAME FROM information_schema.STATISTICS s "
                                  "WHERE s.TABLE_SCHEMA = DATABASE() AND s.NON_UNIQUE = 0 AND s.INDEX_NAME <> 'PRIMARY' "
                                  "ORDER BY 1, 2"))
        in_schema << r.text(0).toLower() + "." + r.text(1).toLower();
    for (const UniqueKey& k : unique_keys())
        in_table << k.table.toLower() + "." + k.column.toLower();
    in_table.removeDuplicates();
    in_table.sort();
    in_schema.sort();
    EXPECT_EQ(in_table, in_schema);
}

} // namespace
