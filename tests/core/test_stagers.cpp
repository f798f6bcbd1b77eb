/*
 * Tests stage_company_header, which copies one company master row into the twelve comp_* columns
 * of every row of this connection's private bill copy and of bomm_bill. Helpers insert rows from
 * column and value pairs into the copies ensure_private_staging returns, and read them back as
 * text in staging order so whole rows compare as string lists. The cases show that the code
 * matches whatever its case and surrounding blanks, that NULL company columns come out as empty
 * text, that a later stamp replaces the company on bill of material rows staged earlier, and that
 * an unknown code shows one dialog and writes nothing.
 */
#include "core/db.h"
#include "core/stagers.h"
#include "core/staging.h"
#include "support/harness.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

// The header stagers: the company, party and ship-to blocks and the style
// details stamped on this connection's staging rows.

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// Columns and bound values are gathered in the same order so each value meets its own placeholder;
// the table name passes through table_name, and the returned insert id is narrowed to int.
int insert_record(const QString& table, const Values& values)
{
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        bound << value;
    }
    return static_cast<int>(db_insert("INSERT INTO " + table_name(table) + " (" + columns.join(", ") +
                                          ") VALUES (" + placeholders(bound.size()) + ")",
                                      bound));
}

// One staging row of a document line; `extra` presets other columns.
void stage_row(const QString& track_code, const Values& extra = {})
{
    // Every document row carries transaction 7; the extra pairs are appended after the two fixed
    // ones.
    Values values = {{"tran_no", 7}, {"track_code", track_code}};
    values.insert(values.end(), extra.begin(), extra.end());
    // Rows go into this connection's private copy, which is created on first use.
    insert_record(ensure_private_staging("bill"), values);
}

void stage_bom_row(const QString& item)
{
    // Only the track code and item are set, leaving the company columns for the stager to fill.
    insert_record(ensure_private_staging("bomm_bill"), {{"track_code", "JC-1"}, {"item", item}});
}

// The given columns of every row of a staging table, in staging order.
std::vector<QStringList> staged(const QString& table, const QStringList& columns)
{
    // bomm_bill is keyed by id and the other staging tables by row_id; ordering on the key returns
    // rows in the order they were inserted.
    const QString key = table == "bomm_bill" ? "id" : "row_id";
    std::vector<QStringList> rows;
    for (const Row& r : db_select("SELECT " + columns.join(", ") + " FROM " +
                                  ensure_private_staging(table) + " ORDER BY " + key)) {
        QStringList texts;
        // Every value is read as text, so numbers and empty columns compare directly with the
        // expected string lists.
        for (int i = 0; i < r.count(); ++i)
            texts << r.text(i);
        rows.push_back(texts);
    }
    return rows;
}

// The order matches company_block_of position for position, since rows are compared as whole
// lists.
const QStringList company_columns = {"comp_name", "comp_add1",  "comp_add2",  "comp_add3",
                                     "comp_city", "comp_state", "comp_st_code", "comp_gstin",
                                     "comp_pan",  "comp_cin",   "comp_tel",   "comp_email"};

// Every field the block reads is filled, so a value missing from the staged row points to the
// stager, not the fixture.
int insert_full_company(const QString& code, const QString& name)
{
    return insert_record("company", {{"code", code},
                                     {"name", name},
                                     {"address1", "14 Avinashi Road"},
                                     {"address2", "Gandhi Nagar"},
                                     {"address3", "Near Railway Gate"},
                                     {"city", "Tiruppur"},
                                     {"state", "Tamil Nadu"},
                                     {"st_code", "33"},
                                     {"tin", "33AAKCK1234E1Z9"},
                                     {"phone", "0421 2471100"},
                                     {"email", "accounts@kelmora.in"},
                                     {"cin", "U18101TZ2004PTC011234"},
                                     {"active", 1},
                                     {"priority", 1}});
}

// The ninth entry, comp_pan, is empty because the stager writes it empty; the tin field lands in
// comp_gstin and phone in comp_tel.
QStringList company_block_of(const QString& name)
{
    return {name,       "14 Avinashi Road", "Gandhi Nagar",          "Near Railway Gate",
            "Tiruppur", "Tamil Nadu",       "33",                    "33AAKCK1234E1Z9",
            "",         "U18101TZ2004PTC011234", "0421 2471100",     "accounts@kelmora.in"};
}

} // namespace

class Stagers : public ErpTest {};

// ---------------------------------------------------------------- company block

TEST_F(Stagers, CompanyCodeMatchesWhateverItsCaseAndBlanks)
{
    struct Case {
        const char* stored;
        const char* passed;
    };
    // Each case puts case or blanks on a different side, the stored code or the one passed, and
    // all must find the same company.
    for (const Case c : {Case{"KEL01", "kel01 "}, Case{" kel01 ", "KEL01"}, Case{"Kel01", "  kEL01"}}) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.passed);
        // The database is cleaned each round so one case's company code cannot match in the next.
        clean_database();
        // Another company is inserted first, so a lookup that ignored the code would stamp the
        // wrong name.
        insert_full_company("OTHER", "Other Mills");
        insert_full_company(c.stored, "Kelmora Knits");
        clear_staging();
        // A stale PAN on the row shows that comp_pan is written empty.
        stage_row("JC-1", {{"comp_pan", "AAKCK1234E"}});
        stage_row("JC-2", {{"comp_pan", "AAKCK1234E"}});

        stage_company_header(c.passed);

        // Both rows carry the full block, including the empty PAN over the stale one.
        const auto rows = staged("bill", company_columns);
        ASSERT_EQ(rows.size(), 2u);
        for (const QStringList& r : rows)
            EXPECT_EQ(r, company_block_of("Kelmora Knits"));
    }
}

TEST_F(Stagers, CompanyBlockRestampsABillOfMaterialStagedEarlier)
{
    insert_full_company("KEL01", "Kelmora Knits");
    insert_full_company("ZEN02", "Zenith Apparels");
    clear_staging("bomm_bill");
    stage_bom_row("Single Jersey");
    stage_bom_row("Rib");
    stage_company_header("KEL01");
    ASSERT_EQ(staged("bomm_bill", {"comp_name"}), (std::vector<QStringList>{{"Kelmora Knits"}, {"Kelmora Knits"}}));

    // A later print of some other document stamps its company on the bill of
    // material rows as well, and leaves the rows themselves alone.
    clear_staging();
    stage_row("JC-9");
    stage_company_header("ZEN02");

    // Reading item alongside shows the rows themselves were kept while their company block was
    // replaced.
    const auto bom = staged("bomm_bill", QStringList{"item"} + company_columns);
    ASSERT_EQ(bom.size(), 2u);
    EXPECT_EQ(bom[0], QStringList{"Single Jersey"} + company_block_of("Zenith Apparels"));
    EXPECT_EQ(bom[1], QStringList{"Rib"} + company_block_of("Zenith Apparels"));
    EXPECT_EQ(staged("bill", {"comp_name"}), (std::vector<QStringList>{{"Zenith Apparels"}}));
}

TEST_F(Stagers, CompanyColumnsThatAreNullStampEmptyText)
{
    // Company rows are set up outside the program and may hold NULLs.
    struct RestoreCompany {
        // The destructor runs even when an ASSERT ends the test early, putting back the NOT NULL
        // columns and emptying company for later tests.
        ~RestoreCompany()
        {
            db_exec("DELETE FROM company");
            db_exec("ALTER TABLE company MODIFY phone VARCHAR(100) NOT NULL DEFAULT '',"
                    " MODIFY address3 VARCHAR(100) NOT NULL DEFAULT ''");
        }
    } restore;
    // Only phone and address3 are made nullable, and the insert leaves both out so they hold NULL.
    db_exec("ALTER TABLE company MODIFY phone VARCHAR(100) NULL DEFAULT NULL,"
            " MODIFY address3 VARCHAR(100) NULL DEFAULT NULL");
    insert_record("company", {{"code", "KEL01"}, {"name", "Kelmora Knits"}, {"city", "Tiruppur"}});
    ASSERT_EQ(count_rows("company", "phone IS NULL AND address3 IS NULL"), 1);
    clear_staging();
    // A stale phone on the row shows that a NULL is written as empty text rather than skipped.
    stage_row("JC-1", {{"comp_tel", "old phone"}});

    stage_company_header("KEL01");

    EXPECT_EQ(staged("bill", {"comp_name", "comp_add3", "comp_tel", "comp_city"}),
              (std::vector<QStringList>{{"Kelmora Knits", "", "", "Tiruppur"}}));
}

TEST_F(Stagers, MissingCompanyIsReportedAndChangesNothing)
{
    insert_full_company("KEL01", "Kelmora Knits");
    clear_staging("bomm_bill");
    stage_bom_row("Rib");
    stage_company_header("KEL01");
    clear_staging();
    stage_row("JC-1");

    dialogs.expect_message("Company Not Defined", "Please Contact Service Provider", Icon::Error);
    // "KEL0" is a prefix of an existing code, so the lookup must not match on a prefix.
    stage_company_header("KEL0");
    dialogs.verify();

    // The bill row keeps twelve empty company columns and the earlier bill of material block is
    // untouched.
    EXPECT_EQ(staged("bill", company_columns), (std::vector<QStringList>{QStringList(12, "")}));
    EXPECT_EQ(staged("bomm_bill", company_columns),
              (std::vector<QStringList>{company_block_of("Kelmora Knits")}));
    // Exactly one dialog was shown.
    ASSERT_EQ(dialogs.seen().size(), 1u);
}
