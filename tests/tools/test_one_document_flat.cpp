// A screen that shows one document or one job card reads the same whatever
// else the company holds: on a company of 500 job cards and on the same
// company cut down to 46 of them (the shown documents and job cards kept), it
// sends the same statements, and each statement reads the same rows. Every
// such screen is opened by its menu command (or the opener a user goes
// through) and shown as the screen benchmark shows it. The bigger company
// also holds entries of every master no document names (colours, units,
// groups, TNA steps of a buyer of no order ...), so every table a
// one-document statement reads differs in size between the two (or is
// named with the reason), and a statement scanning one reads more on the
// bigger. Every one-document case of the benchmark is named here; a case
// whose screen does not open fails alone and the others are compared. The
// registers, which list the year on Show, are compared as they open, their
// master lists typed into.

#include "core/data/column_kinds.h"
#include "core/kit/columns.h"
#include "core/app/screen_host.h"
#include "support/harness.h"
#include "tools/bench_cases.h"
#include "tools/bench_floor.h"
#include "tools/year_data.h"
#include "support/row_texts.h"

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// One statement a screen sent: its text (values left out: a proposed number
// differs between the two companies), the rows it returned and the rows the
// server read for it.
//
// Rows read are the server's handler reads (SHOW SESSION STATUS
// 'Handler_read%': every index entry and table row the SQL layer asked the
// storage engine for, by key, by range step, by scan, temporary tables
// included), taken before and after the statement is sent again on this
// connection, as the program sends it (prepared, values bound). They count
// what the server walked, whatever it returned: a list that reads 500 rows
// to return 20 shows as 500.
//
// Temporary tables that went to disk are the server's own count
// (Created_tmp_disk_tables), taken the same way.
struct Heard {
    QString sql;
    qlonglong rows = 0;  // returned
    qlonglong read = 0;  // handler reads
    qlonglong disk_tables = 0;  // temporary tables written to disk
};

void PrintTo(const Heard& h, std::ostream* os)
{
    *os << h.rows << " row(s) returned, " << h.read << " read, " << h.disk_tables
        << " temporary table(s) on disk: " << h.sql.simplified().toStdString();
}

// The n of a list of the matches of what is typed (a statement ending in
// LIMIT n, n > 1), else -1. A statement ending in LIMIT 1 takes the first of
// a lookup and is compared as any other.
int list_limit(const QString& sql)
{
    static const QRegularExpression bounded("\\bLIMIT\\s+(\\d+)\\s*$", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bounded.match(sql);
    return m.hasMatch() && m.captured(1).toInt() > 1 ? m.captured(1).toInt() : -1;
}

// A read of a master list's entries (master_names.h): the whole source the
// first time in a run, then the entries added since, an entry by its id, or
// those beginning with a text typed that no entry held begins with. Each
// walks an index in order and reads what it returns.
bool master_list_read(const QString& sql)
{
    return sql.contains(" AS list_name");
}

// What the server's handlers have read on this connection so far, and the
// temporary tables it wrote to disk.
struct Counted {
    qlonglong reads = 0, disk_tables = 0;
    Counted operator-(const Counted& o) const { return {reads - o.reads, disk_tables - o.disk_tables}; }
};

Counted server_counts()
{
    Counted n;
    for (const Row& r : db_select("SHOW SESSION STATUS WHERE Variable_name LIKE 'Handler\\_read\\_%' "
                                  "OR Variable_name = 'Created_tmp_disk_tables'")) {
        if (r.text(0).compare("Created_tmp_disk_tables", Qt::CaseInsensitive) == 0)
            n.disk_tables += r.integer(1);
        else
            n.reads += r.integer(1);
    }
    return n;
}

// What one SHOW SESSION STATUS counts itself (it reads its own list of
// values), taken out of every statement's count.
Counted status_overhead()
{
    static const Counted overhead = [] {
        const Counted before = server_counts();
        return server_counts() - before;
    }();
    return overhead;
}

// The statements a case sends with the rows each returned and read; none,
// with the case's failure reported, when its screen does not open or show.
std::optional<std::vector<Heard>> statements_of(const BenchCase& c)
{
    close_all_screens();
    StatementTally tally;
    tally.start();
    Shown shown;
    try {
        Screen* s = c.setup ? c.setup() : nullptr;
        if (!c.setup)
            s = c.open();
        shown = c.show(s);
    } catch (const std::exception& e) {
        tally.stop();
        close_all_screens();
        ADD_FAILURE() << c.screen.toStdString() << ": " << e.what();
        return std::nullopt;
    }
    tally.stop();
    EXPECT_GT(shown.count(), 0) << "the case shows nothing";
    std::vector<Fetched> fetched;
    tally.replay_plainly(&fetched);
    std::vector<Heard> heard;
    for (size_t i = 0; i < fetched.size(); ++i) {
        const auto& [sql, values] = tally.selects()[i];
        const Counted overhead = status_overhead();
        const Counted before = server_counts();
        db_select(sql, values);
        const Counted used = server_counts() - before - overhead;
        heard.push_back({sql, fetched[i].rows, used.reads, used.disk_tables});
    }
    close_all_screens();
    return heard;
}

QSet<QString> tables_read(const QString& sql);

// A list of every entry of one master table: one table, no condition, no join.
bool whole_master_list(const QString& sql)
{
    static const QRegularExpression condition("\\b(WHERE|JOIN|GROUP\\s+BY|UNION)\\b",
                                              QRegularExpression::CaseInsensitiveOption);
    return tables_read(sql).size() == 1 && !condition.match(sql).hasMatch();
}

// What is wrong with one statement heard on the company of 46 job cards
// (`small`) and of 500 (`big`), or nothing. Both send the same text. A
// statement returns and reads the same rows on both; a list (LIMIT n)
// returns as many entries as match what is typed, at most n, and reads at
// most one row more than it returns on either company: it walks a key range
// in order and stops at its n-th entry or the end of the range.
QString difference(const Heard& small, const Heard& big)
{
    if (small.sql != big.sql)
        return "another statement";
    const int limit = list_limit(big.sql);
    if (limit < 0 && whole_master_list(big.sql)) {
        // Every entry of a master, for a list to choose from: it returns
        // what the master holds and reads at most one row more.
        for (const Heard* h : {&small, &big})
            if (h->read > h->rows + 1)
                return "a list of every entry reads more than it shows";
        return {};
    }
    if (limit < 0) {
        if (small.rows != big.rows)
            return "other rows returned";
        if (small.read != big.read)
            return "more rows read";
        return {};
    }
    for (const Heard* h : {&small, &big})
        if (h->read > h->rows + 1)
            return QString("a list of %1 entries reads more than it shows").arg(limit);
    if (small.rows == big.rows && small.read != big.read)
        return "more rows read";
    return {};
}

// The tables a statement names (after FROM or JOIN).
QSet<QString> tables_read(const QString& sql)
{
    static const QRegularExpression named("\\b(?:FROM|JOIN)\\s+`?([A-Za-z_][A-Za-z0-9_]*)`?",
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    for (auto it = named.globalMatch(sql); it.hasNext();)
        tables << it.next().captured(1).toLower();
    return tables;
}

// The rows of every table of the company.
QMap<QString, qlonglong> table_sizes()
{
    QMap<QString, qlonglong> sizes;
    for (const Row& t : db_select("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
                                  "AND table_type = 'BASE TABLE'"))
        sizes[t.text(0).toLower()] = db_value("SELECT COUNT(*) FROM `" + t.text(0) + "`").toLongLong();
    return sizes;
}

// The bench cases of a screen that shows one document or one job card (by
// the case's name): each is held to the one-document figure and compared,
// unless NOT_COMPARED names it with the reason.
const QSet<QString> ONE_DOCUMENT_CASES = {
    "sku_group (colours)",
    "tna",
    "bomm",
    "poform",
    "po_dist",
    "job_card (sheet)",
    "pend_regi (dye, one job card)",
    "grey_poform (fabric PO)",
    "grey_poform (trims PO)",
    "grey_poform (dye order)",
    "goods_rcv (fabric)",
    "Opening_stock (fabric)",
    "cut_iss",
    "emb_cut_iss",
    "prod_process (cutting)",
    "prod_process (stich)",
    "prod_process (checking)",
    "prod_process (press)",
    "prod_process (packing)",
    "prod_process (job)",
    "prod_process (EMBROIDERY)",
    "packing2",
    "pack_Excel",
    "packing1",
    "invoice",
    "grn_form",
    "Job_card_summary",
    "setup",
    "doc_master",
    "tna_view",
};

// One-document cases left out of the comparison, with the reason.
const std::map<QString, QString> NOT_COMPARED = {
};

// The tables one-document statements read that are the same size on both
// companies, with the reason.
const std::map<QString, QString> SAME_ON_BOTH = {
    {"company", "the company set-up: one row in every database"},
    {"bill", "the print's staging table: a print writes its own document's rows there, the same on both"},
};

// Cuts the company down to the job cards kept: every row of another job card
// goes, then the documents left without lines, the buyers without orders or
// invoices, the suppliers no document or stage row names, and the fabrics and
// trims no bill of material or job card's line names.
void keep_only(const QSet<QString>& kept)
{
    QString list;
    for (const QString& key : kept)
        list += (list.isEmpty() ? "'" : ", '") + QString(key).replace("'", "''") + "'";
    for (const Row& t : db_select("SELECT table_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                  "AND column_name = 'track_key'"))
        db_exec("DELETE FROM `" + t.text(0) + "` WHERE track_key <> '' AND track_key NOT IN (" + list + ")");
    for (const Row& t : db_select("SELECT m.table_name FROM information_schema.tables m JOIN information_schema.tables d "
                                  "ON d.table_schema = m.table_schema AND d.table_name = CONCAT(LEFT(m.table_name, "
                                  "CHAR_LENGTH(m.table_name) - 7), '_det') WHERE m.table_schema = DATABASE() "
                                  "AND m.table_name LIKE '%\\_master'")) {
        const QString master = t.text(0);
        const QString det = master.left(master.size() - 7) + "_det";
        db_exec("DELETE FROM `" + master + "` WHERE tran_no NOT IN (SELECT tran_no FROM `" + det + "`)");
    }
    const QString used_buyers = "SELECT party_id FROM po_master UNION SELECT party_id FROM inv_master "
                                "UNION SELECT ship_id FROM inv_master";
    db_exec("DELETE FROM buyer WHERE id NOT IN (" + used_buyers + ") AND type NOT IN (" + used_buyers + ")");
    // Every party_id names a supplier, but those of the buyer's documents.
    QStringList used_suppliers;
    for (const Row& t : db_select("SELECT table_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                  "AND column_name = 'party_id' AND table_name NOT IN ('po_master', 'po_det', "
                                  "'po_distribution', 'inv_master', 't_master', 'pack_master')"))
        used_suppliers << "SELECT party_id FROM `" + t.text(0) + "`";
    db_exec("DELETE FROM supplier WHERE id NOT IN (" + used_suppliers.join(" UNION ") + ")");
    for (const char* item : {"fabric", "trim"}) {
        QString used = QString("SELECT %1_id FROM bomm").arg(item == QString("fabric") ? "grey" : "trim");
        for (const Row& t : db_select("SELECT i.table_name FROM information_schema.columns i JOIN "
                                      "information_schema.columns k ON k.table_schema = i.table_schema AND "
                                      "k.table_name = i.table_name AND k.column_name = 'track_key' WHERE "
                                      "i.table_schema = DATABASE() AND i.column_name = 'item_id'"))
            used += " UNION SELECT item_id FROM `" + t.text(0) + "`";
        db_exec(QString("DELETE FROM `%1` WHERE id NOT IN (%2)").arg(item, used));
    }
}

// The masters the bigger company gets entries of that no document names
// (each "Unused <table> <n>"), with the columns given besides the name.
const std::vector<std::pair<QString, QString>> UNUSED_ENTRIES = {
    {"color", ""},      {"unit", ""},        {"fabric_group", ""}, {"trim_group", ""}, {"sku_group", ""},
    {"brand", ""},      {"sup_group", ""},   {"job_type", ""},     {"print_type", ""}, {"ins_type", ""},
    {"tna", "buyer_id"}, {"doc_group", "code"},
};

// The values of those columns for entry `i` of `table`: the TNA steps go to
// a buyer of no order.
QVariantList unused_values(const QString& table, int i)
{
    if (table == "tna")
        return {-1};
    if (table == "doc_group")
        return {QString("U%1").arg(i)};
    return {};
}

class OneDocumentFlat : public ErpTest {};

TEST_F(OneDocumentFlat, SameStatementsAndRowsOnACompanyOf46JobCardsAndOf500)
{
    generate_year(0.1);
    ASSERT_EQ(count_rows("sku"), 500);
    install_fixed_templates();
    dialogs.answer_any();
    main_window();

    const BenchSubjects subjects = find_subjects();
    // The one-document cases, each in the comparison or named with its reason.
    std::vector<BenchCase> cases;
    QSet<QString> named;
    for (const BenchCase& c : bench_cases(subjects)) {
        const bool one_document = ONE_DOCUMENT_CASES.contains(c.screen);
        const bool left_out = NOT_COMPARED.count(c.screen) > 0;
        named << c.screen;
        if (c.limit_ms <= ONE_DOCUMENT_MS && !one_document)
            ADD_FAILURE() << c.screen.toStdString() << " is held to the one-document figure, yet is not named "
                          << "among the one-document cases";
        else if (one_document && c.limit_ms > ONE_DOCUMENT_MS && !left_out)
            ADD_FAILURE() << c.screen.toStdString() << " shows one document, yet is held to " << c.limit_ms
                          << " ms and left out of the comparison with no reason";
        else if (one_document && !left_out)
            cases.push_back(c);
        EXPECT_FALSE(left_out && !one_document) << c.screen.toStdString() << " is left out, yet is no one-document case";
    }
    for (const QString& name : ONE_DOCUMENT_CASES)
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << " is no case of the benchmark";
    // The registers as they open, each of their master lists typed into as
    // the user finds an entry there: the first job cards, parties and items,
    // and the matches of what is typed, whatever the company holds (what
    // Show lists is the year's, and grows with it).
    const std::map<QString, std::vector<std::pair<QString, QString>>> typed_on_opening = {
        {"pend_regi (grey_po)",
         {{"cmb_job", subjects.job_card}, {"cmb_party", subjects.fabric_supplier}, {"Combo1", subjects.fabric}}},
        {"pend_regi (trim_po)",
         {{"cmb_job", subjects.job_card}, {"cmb_party", subjects.trim_supplier}, {"Combo1", subjects.trim}}},
        {"stock_register_fabric", {{"Combo1", subjects.fabric}}},
        {"stock_register_trim", {{"Combo1", subjects.trim}}},
        {"prod_register (stich)", {{"cmb_style", subjects.job_card}, {"Combo1", subjects.fabric_supplier}}},
        {"inven_regi (grey_po)", {{"cmb_party", subjects.fabric_supplier}, {"cmb_job", subjects.job_card}}},
        {"inven_regi (pack)", {{"cmb_party", subjects.big_buyer}, {"cmb_job", subjects.job_card}}},
        {"inven_regi (inv)", {{"cmb_party", subjects.big_buyer}, {"cmb_job", subjects.job_card}}},
    };
    int opened_registers = 0;
    for (const BenchCase& c : bench_cases(subjects)) {
        const auto typed = typed_on_opening.find(c.screen);
        if (typed == typed_on_opening.end())
            continue;
        BenchCase opened = c;
        opened.screen += ", as it opens";
        opened.show = [lists = typed->second](Screen* s) {
            QList<QPointer<QComboBox>> boxes;
            for (const auto& [name, text] : lists) {
                auto* box = control<QComboBox>(s, name);
                if (!box)
                    throw std::runtime_error("no list " + name.toStdString());
                focus_on(box);
                retype(box, text);
                boxes << box;
            }
            return Shown{[boxes] {
                int entries = 0;
                for (const QPointer<QComboBox>& box : boxes)
                    entries += box ? box->count() : 0;
                return entries;
            }};
        };
        cases.push_back(opened);
        ++opened_registers;
    }
    ASSERT_EQ(opened_registers, int(typed_on_opening.size())) << "a register named above is no case of the benchmark";

    // Fabrics, trims and suppliers no job card or document uses: the smaller
    // company has none of them, so a screen listing every item or every
    // supplier (of a group: cutting 4, embroidery 6, fabric 1) reads more on
    // the bigger one.
    for (int i = 0; i < 40; ++i) {
        db_insert("INSERT INTO fabric (name, unit) VALUES (?, 'MTR')", {QString("Unused Fabric %1").arg(i)});
        db_insert("INSERT INTO `trim` (name, unit) VALUES (?, 'PCS')", {QString("Unused Trim %1").arg(i)});
        db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)",
                  {QString("Unused Supplier %1").arg(i), QList<int>{4, 6, 1, 0}[i % 4]});
    }
    // So every other master (colours, units, groups, brands, job and print
    // types, TNA steps of a buyer of no order): entries no document names,
    // which the smaller company has none of.
    for (const auto& [table, columns] : UNUSED_ENTRIES)
        for (int i = 0; i < 40; ++i)
            db_insert("INSERT INTO `" + table + "` (name" + (columns.isEmpty() ? "" : ", " + columns) + ") VALUES (?" +
                          QString(", ?").repeated(columns.count(',') + !columns.isEmpty()) + ")",
                      QVariantList{QString("Unused %1 %2").arg(table).arg(i)} + unused_values(table, i));

    // The column shapes the boxes are held to and the number columns of the
    // table of column kinds are read once per process: read them before
    // either company is heard, so each screen's own statements are compared.
    column_shape("sku.name");
    column_kind("po_det", "xs");
    // So the masters' entries the lists hold: read whole once in a run of the
    // program, the first time a list of the master opens (and again after
    // this workstation rewrote the master, as cutting the company does), and
    // the entries added since each time one opens again (master_names.h).
    // Each case is run once before each company is heard, as in a run where
    // its lists have opened before: what is compared is what a screen reads
    // as it opens then.
    const auto open_every_case = [&cases] {
        for (const BenchCase& c : cases)
            statements_of(c);
    };
    open_every_case();

    std::vector<std::optional<std::vector<Heard>>> big;
    QSet<QString> read_by_cases;
    for (const BenchCase& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        big.push_back(statements_of(c));
        if (big.back())
            for (const Heard& h : *big.back())
                read_by_cases += tables_read(h.sql);
    }
    const QMap<QString, qlonglong> big_sizes = table_sizes();

    // The job cards the cases show, and the first ones.
    QSet<QString> kept;
    for (const QString& card : {subjects.job_card, subjects.dye_job_card, subjects.job_work_card,
                                subjects.embroidery_job_card})
        kept << card.trimmed().toUpper();
    const std::pair<const char*, int> documents[] = {
        {"po_det", subjects.buyer_order},         {"grey_po_det", subjects.fabric_order},
        {"trim_po_det", subjects.trim_order},     {"dye_po_det", subjects.dye_order},
        {"grey_rec_det", subjects.fabric_receipt}, {"cut_iss_det", subjects.cutting_issue},
        {"emb_iss_det", subjects.embroidery_issue}, {"pack_det", subjects.packing_list},
        {"inv_det", subjects.invoice},            {"grey_open_det", 1}};
    for (const auto& [lines, number] : documents)
        for (const QString& key : query_texts(QString("SELECT DISTINCT track_key FROM `%1` WHERE tran_no = ? AND "
                                                       "track_key <> ''").arg(lines),
                                               {number}))
            kept << key;
    // (the buyer whose steps are shown keeps an order)
    kept << query_texts("SELECT MIN(d.track_key) FROM po_det d JOIN po_master m ON m.tran_no = d.tran_no "
                         "WHERE m.party = ?",
                         {subjects.big_buyer})
                .value(0);
    const QStringList styles = query_texts("SELECT track_key FROM sku ORDER BY track_key");
    const auto kept_styles = [&] { return (kept & QSet<QString>(styles.begin(), styles.end())).size(); };
    ASSERT_LE(kept_styles(), 46) << "the shown documents and job cards need more than 46 job cards";
    for (const QString& key : styles)
        if (kept_styles() < 46)
            kept << key;
    const int buyers = count_rows("buyer"), documents_filed = count_rows("doc_master");
    const int fabrics = count_rows("fabric"), trims = count_rows("trim"), suppliers = count_rows("supplier");
    // Opening stock names no job card: the documents but the one shown go.
    db_exec("DELETE FROM grey_open_det WHERE tran_no <> 1");
    keep_only(kept);
    for (const auto& [table, columns] : UNUSED_ENTRIES)
        db_exec("DELETE FROM `" + table + "` WHERE name LIKE 'Unused %'");
    ASSERT_EQ(count_rows("sku"), 46);
    // The rest of the company shrank with its job cards.
    EXPECT_LT(count_rows("buyer"), buyers);
    EXPECT_LT(count_rows("doc_master"), documents_filed);
    EXPECT_LE(count_rows("fabric"), fabrics - 40);
    EXPECT_LE(count_rows("trim"), trims - 40);
    EXPECT_LE(count_rows("supplier"), suppliers - 40);
    // Every table a one-document statement reads is smaller: one that scans
    // it reads fewer rows.
    const QMap<QString, qlonglong> small_sizes = table_sizes();
    for (const QString& table : read_by_cases) {
        if (!big_sizes.contains(table))
            continue;  // a derived table or a name the pattern took for one
        const bool same = small_sizes.value(table) == big_sizes.value(table);
        EXPECT_EQ(same, SAME_ON_BOTH.count(table) > 0)
            << table.toStdString() << (same ? QString(" holds %1 rows on both companies").arg(big_sizes.value(table))
                                            : QString(" differs, yet is named as the same on both"))
                                                  .toStdString();
    }
    for (const auto& [table, reason] : SAME_ON_BOTH)
        EXPECT_TRUE(read_by_cases.contains(table)) << table.toStdString() << " is read by no one-document statement";

    open_every_case();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].screen.toStdString());
        const std::optional<std::vector<Heard>> small = statements_of(cases[i]);
        if (!small || !big[i])
            continue;  // its failure is reported
        EXPECT_EQ(small->size(), big[i]->size()) << "statements sent";
        // Each case is compared on what its statements read, not on nothing.
        qlonglong read = 0;
        for (const Heard& h : *big[i])
            read += h.read;
        EXPECT_GT(read, 0) << "the case's statements read no row";
        for (size_t k = 0; k < std::min(small->size(), big[i]->size()); ++k)
            if (const QString wrong = difference((*small)[k], (*big[i])[k]); !wrong.isEmpty())
                ADD_FAILURE() << "statement " << k + 1 << ": " << wrong.toStdString() << "\non 46 job cards: "
                              << testing::PrintToString((*small)[k])
                              << "\non 500: " << testing::PrintToString((*big[i])[k]);
    }
}

// A list of the matches of what is typed reads what it shows on every screen
// the benchmark opens, registers and prints included: each list statement,
// and each read of a master list's entries (whole, added since, by id, or
// beginning with a text), reads at most one row more than it returns. And no statement of any of them
// writes a temporary table to disk on a company of two years.
TEST_F(OneDocumentFlat, EveryListOfEveryScreenReadsAtMostWhatItShowsAndNothingSpillsToDisk)
{
    generate_year(0.1);
    install_fixed_templates();
    dialogs.answer_any();
    main_window();
    column_shape("sku.name");
    column_kind("po_det", "xs");
    // The server keeps a temporary table in memory up to the least of
    // tmp_table_size and max_heap_table_size, and writes a larger one to disk.
    // This company holds 500 job cards, two years 10,000: with a twentieth of
    // the memory, a temporary table that grows with the year goes to disk
    // here when it would on two years.
    const qlonglong memory = std::min(db_value("SELECT @@tmp_table_size").toLongLong(),
                                      db_value("SELECT @@max_heap_table_size").toLongLong());
    db_exec(QString("SET SESSION tmp_table_size = %1, max_heap_table_size = %1")
                .arg(std::max<qlonglong>(16384, memory / 20 / 16384 * 16384)));  // the server takes steps of 16 KB

    // The screens with a statement that still writes a temporary table to
    // disk, and why. Each must still do so: one that no longer does leaves the table.
    const QHash<QString, QString> known_spills = {
        {"job_card (sheet)", "a job card's first colour taken with GROUP_CONCAT (a few lines, on disk at any size)"},
        {"packing2", "a job card's first colour taken with GROUP_CONCAT (a few lines, on disk at any size)"},
        {"pack_Excel", "a job card's first colour taken with GROUP_CONCAT (a few lines, on disk at any size)"},
        {"cut_iss (job card list)", "the job cards of the order lines taken with GROUP_CONCAT"},
        {"order_dashboard", "the buyer's job cards taken with GROUP_CONCAT"},
        {"buyer_po_regi", "the year's order lines sorted in a temporary table"},
        {"inven_regi (grey_po)", "the year's lines sorted in a temporary table"},
        {"inven_regi (pack)", "the year's lines numbered in a temporary table (window functions)"},
        {"inven_regi (inv)", "the year's lines numbered in a temporary table (window functions)"},
        {"Store_summary", "the movements of every item grouped by item over the dates asked for"},
    };
    // The cases whose statements another case sends, with the reason.
    const QHash<QString, QString> heard_elsewhere = {
        {"Invoice print preview", "the statements of \"Invoice print to PDF\"; the case times the preview window"},
        {"Invoice preview to PDF", "the statements of \"Invoice print to PDF\"; the case times the preview's save"},
    };
    QSet<QString> spilled;
    int lists = 0;
    QSet<QString> screens_with_lists;
    QSet<QString> passed_over;
    for (const BenchCase& c : bench_cases(find_subjects())) {
        SCOPED_TRACE(c.screen.toStdString());
        if (heard_elsewhere.contains(c.screen)) {
            passed_over << c.screen;
            continue;
        }
        const std::optional<std::vector<Heard>> heard = statements_of(c);
        if (!heard)
            continue;  // its failure is reported
        for (const Heard& h : *heard) {
            if (h.disk_tables > 0)
                spilled << c.screen;
            if (!known_spills.contains(c.screen))
                EXPECT_EQ(h.disk_tables, 0) << "a temporary table on disk: " << testing::PrintToString(h);
            if (list_limit(h.sql) < 0 && !master_list_read(h.sql))
                continue;
            ++lists;
            screens_with_lists << c.screen;
            EXPECT_LE(h.read, h.rows + 1) << testing::PrintToString(h);
        }
    }
    // A list asks once the typing pauses, not once a key: one statement per text typed.
    EXPECT_GE(lists, 70);
    for (const QString screen : {"stock_register_fabric", "stock_register_trim", "pend_regi (grey_po)"})
        EXPECT_TRUE(screens_with_lists.contains(screen)) << screen.toStdString() << " lists its items as typed";
    for (auto k = heard_elsewhere.begin(); k != heard_elsewhere.end(); ++k)
        EXPECT_TRUE(passed_over.contains(k.key())) << k.key().toStdString() << " is no case of the benchmark";
    for (auto k = known_spills.begin(); k != known_spills.end(); ++k)
        EXPECT_TRUE(spilled.contains(k.key())) << k.key().toStdString() << " no longer writes to disk ("
                                               << k.value().toStdString() << "): take it out of known_spills";
}

// The look-ahead reads the order lines falling due on the days it shows,
// whatever else the buyer ordered: with every other order of the buyer gone
// it sends the same statements, and each returns and reads the same rows.
TEST_F(OneDocumentFlat, TheLookAheadReadsTheSameRowsWithoutTheBuyersOrdersOutsideItsDays)
{
    generate_year(0.1);
    install_fixed_templates();
    dialogs.answer_any();
    main_window();
    const BenchSubjects subjects = find_subjects();
    std::optional<BenchCase> look_ahead;
    for (const BenchCase& c : bench_cases(subjects))
        if (c.screen == "tna_view")
            look_ahead = c;
    ASSERT_TRUE(look_ahead);

    // For each step of the buyer, an order with a line due today and one
    // with a line due on the last of the four days the case shows.
    const int buyer = db_value("SELECT id FROM buyer WHERE name = ? AND type = 0", {subjects.big_buyer}).toInt();
    const QStringList job_cards = query_texts("SELECT DISTINCT d.track_code FROM po_det d JOIN po_master m "
                                               "ON m.tran_no = d.tran_no WHERE m.party_id = ? ORDER BY 1",
                                               {buyer});
    ASSERT_FALSE(job_cards.isEmpty());
    int number = db_value("SELECT MAX(tran_no) FROM po_master").toInt();
    const int first_due = number + 1;
    const Rows steps = db_select("SELECT duration FROM tna WHERE buyer_id = ?", {buyer});
    ASSERT_FALSE(steps.empty());
    for (const Row& step : steps)
        for (int day : {0, 3}) {
            const QString po_date = QDate::currentDate().addDays(day - step.integer(0)).toString("dd/MM/yyyy");
            db_insert("INSERT INTO po_master (tran_no, party_date, party, party_id) VALUES (?, ?, ?, ?)",
                      {++number, po_date, subjects.big_buyer, buyer});
            db_insert("INSERT INTO po_det (tran_no, sku, track_code, po_date) VALUES (?, 'Style', ?, ?)",
                      {number, job_cards[number % job_cards.size()], po_date});
        }

    statements_of(*look_ahead);  // its buyer list has opened before (master_names.h)
    const std::vector<Heard> with_all = statements_of(*look_ahead).value_or(std::vector<Heard>{});
    const int others = db_exec("DELETE m, d FROM po_master m JOIN po_det d ON d.tran_no = m.tran_no "
                               "WHERE m.party_id = ? AND m.tran_no < ?",
                               {buyer, first_due});
    ASSERT_GT(others, 50) << "the buyer's other orders and their lines";
    const std::vector<Heard> due_only = statements_of(*look_ahead).value_or(std::vector<Heard>{});

    ASSERT_EQ(due_only.size(), with_all.size()) << "statements sent";
    bool lines_shown = false;
    for (size_t k = 0; k < with_all.size(); ++k) {
        SCOPED_TRACE(with_all[k].sql.simplified().toStdString());
        EXPECT_EQ(due_only[k].sql, with_all[k].sql);
        EXPECT_EQ(due_only[k].rows, with_all[k].rows) << "rows returned";
        EXPECT_EQ(due_only[k].read, with_all[k].read) << "rows read";
        if (with_all[k].sql.contains("po_det") && with_all[k].rows == 2 * qlonglong(steps.size()))
            lines_shown = true;
    }
    EXPECT_TRUE(lines_shown) << "the lines due are listed";
}

} // namespace
