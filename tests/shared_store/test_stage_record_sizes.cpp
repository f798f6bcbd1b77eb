// The production record stager: one stage row as the one staging row of a
// challan, with the company, job worker and style stamped on it.

#include "core/app/globals.h"
#include "core/data/db.h"
#include "shared_store/stage_record_sizes.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/row_texts.h"

namespace {

// Adds one record to the named stage table and returns its id. Sizes 1, 2, 3.5 and 4 sum to the
// tot_pc of 10.5, and 10.5 at rate 2.25 gives the amt of 23.625. The remark is expected not to be
// staged.
int insert_stage_row(const QString& table, const QString& job_card, int party_id, const QString& sku = {},
                     const QString& challan_no = {})
{
    return static_cast<int>(db_insert("INSERT INTO " + table_name(table) +
                                          " (sku, track_code, date, challan_no, party_id, mode, xs, s, m, l, xl, "
                                          "xxl, xxxl, fs, tot_pc, rate, amt, remark) "
                                          "VALUES (?, ?, '06/04/2017', ?, ?, 'R', 1, 2, 3.5, 0, 0, 0, 0, 4, 10.5, "
                                          "2.25, 23.625, 'not staged')",
                                      {sku, job_card, challan_no, party_id}));
}

class RecordStager : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // The company is stored as KK, so the lower-case code checks a loose match. The worker has
        // no city.
        g_company_code = "kk";
        db_insert("INSERT INTO company (code, name, city, active) VALUES ('KK', 'Kelmora Knits', 'Tiruppur', 1)");
        worker = static_cast<int>(db_insert("INSERT INTO supplier (name, add1, gstin) "
                                            "VALUES ('RAVI TAILORS', '7 Loom Street', '33ABC')"));
        db_insert("INSERT INTO sku (name, track_code, detail, hsncode, eancode) "
                  "VALUES ('ST-1', 'JC1', 'Round neck tee', '6109', '8901')");
        clear_staging();
    }
    int worker = 0;
};

} // namespace

TEST_F(RecordStager, StagesTheRecordAsStoredWithItsBlocks)
{
    // Fixing the next id makes tran_no checkable: the staged tran_no is the record id 57, not the
    // challan number CH-9.
    db_exec("ALTER TABLE stich AUTO_INCREMENT = 57");
    const int id = insert_stage_row("stich", "JC1", worker, "", "CH-9");
    ASSERT_EQ(id, 57);
    EXPECT_TRUE(stage_record_sizes(g_company_code, id, "stich"));
    // qty is taken from tot_pc, decimals read back with four places, and remark and doc_name stage
    // empty.
    EXPECT_EQ(staged({"tran_no, tran_date, sku, track_code, xs, s, m, l, xl, xxl, xxxl, fs, rate, qty, amt, remark, "
                     "comp_name, comp_city, name, add1, gstin, description, hsn, eancode, doc_name"}),
              (std::vector<QStringList>{{"57", "06/04/2017", "", "JC1", "1.0000", "2.0000", "3.5000", "0.0000",
                                         "0.0000", "0.0000", "0.0000", "4.0000", "2.2500", "10.5000", "23.6250",
                                         "", "Kelmora Knits", "Tiruppur", "RAVI TAILORS", "7 Loom Street", "33ABC",
                                         "Round neck tee", "6109", "8901", ""}}));
}

TEST_F(RecordStager, EdgeCases)
{
    struct Case {
        const char* name;
        QString row_table;    // where the record is
        QString print_table;  // the table the caller names
        QString job_card;
        bool party_exists;
        bool staged;
        QString party_name, description;
    };
    const Case cases[] = {
        {"embroidery by its schema spelling", "EMBROIDERY", "EMBROIDERY", "JC1", true, true, "RAVI TAILORS",
         "Round neck tee"},
        {"stage table named in other letter case", "EMBROIDERY", "embroidery", "JC1", true, true, "RAVI TAILORS",
         "Round neck tee"},
        {"record of another stage", "stich", "press", "JC1", true, false, "", ""},
        {"job worker no longer a supplier", "packing", "packing", "JC1", false, true, "", "Round neck tee"},
        {"job card of no style", "job", "job", "JC9", true, true, "RAVI TAILORS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_staging();
        // The press table is emptied so that the id of a stich record names no press row. The
        // 'record of another stage' case then finds nothing and returns false.
        db_exec("DELETE FROM press");
        const int id = insert_stage_row(c.row_table, c.job_card, c.party_exists ? worker : 0);
        // A missing job worker is reported only when the record itself is found and staged.
        if (c.staged && !c.party_exists)
            dialogs.expect_message("Ledger Not Defined", "Please Contact Service Provider", Icon::Error);
        EXPECT_EQ(stage_record_sizes(g_company_code, id, c.print_table), c.staged);
        dialogs.verify();
        const auto rows = staged({"tran_no, comp_name, name, description"});
        if (!c.staged) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (QStringList{QString::number(id), "Kelmora Knits", c.party_name, c.description}));
    }
}

TEST_F(RecordStager, TwoChallansInARowShowTheSecondOnly)
{
    const int first = insert_stage_row("stich", "JC1", worker);
    const int second = insert_stage_row("stich", "JC1", worker);
    stage_record_sizes(g_company_code, first, "stich");
    // Staging is cleared between the two prints, so only the second record's row remains.
    clear_staging();
    stage_record_sizes(g_company_code, second, "stich");
    EXPECT_EQ(staged({"tran_no"}), (std::vector<QStringList>{{QString::number(second)}}));
}

TEST_F(RecordStager, OnlyTablesOfTheDatabaseReachTheStatement)
{
    // A table name that is not a table of the database is refused with DbError before any staging
    // row is written.
    EXPECT_THROW(stage_record_sizes(g_company_code, 1, "stich WHERE 1=1; --"), DbError);
    EXPECT_TRUE(staged({"tran_no"}).empty());
}
