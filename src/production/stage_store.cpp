/*
 * Reads and writes the production stage tables. Every statement gets its table from stage_table,
 * which accepts only tables in the stage list, and picks a job card by track_key, adding the job
 * type in the job stage. Writes for one job card run under StageGuard, a named lock on the stage
 * and job card together with a transaction. Because of that lock, a receive is checked against the
 * live balance, an issue's delete is checked against what remains, and balance rows are replaced,
 * all without another workstation saving the same job card in between. A return before commit()
 * does not commit the guard.
 */
#include "production/stage_store.h"

#include "core/data/doc_save.h"
#include "core/data/identifier.h"
#include "core/data/sizes.h"
#include "shared_store/production_stages.h"


namespace {

// These are the nine figure columns in StageFigures order. store_balance_row splits this text on
// ", " to name its columns, so both the order and the separators matter.
const char* const FIGURE_COLUMNS = "xs, s, m, l, xl, xxl, xxxl, fs, tot_pc";

// The job card condition of every statement here, and the job type's in the job stage.
QString job_card_condition(const QString& stage, const QString& job_type, QVariantList& values,
                           const QString& job_card)
{
    // The job card is compared trimmed and upper-cased against track_key. values gets the job card
    // and then the job type, in placeholder order, so a caller adds its own values after this
    // call.
    QString where = "track_key = UPPER(TRIM(?))";
    values << job_card;
    if (is_job_stage(stage)) {
        where += " AND UPPER(TRIM(type)) = UPPER(TRIM(?))";
        values << job_type;
    }
    return where;
}

// The issue ('I') or receive ('R') rows of a job card summed, size by size.
StageFigures figures_of(const QString& stage, const QString& job_card, const QString& job_type, QChar mode)
{
    QVariantList values;
    const QString where = job_card_condition(stage, job_type, values, job_card);
    values << QString(mode);
    QStringList sums;
    for (const char* column : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc"})
        sums << "COALESCE(SUM(" + QString(column) + "), 0)";
    const auto row = db_first("SELECT " + sums.join(", ") + " FROM " + stage_table(stage) + " WHERE " + where +
                                  " AND mode = ?",
                              values);
    StageFigures f{};
    // With no row, all nine figures stay at their default.
    for (int k = 0; row && k < 9; ++k)
        f[size_t(k)] = row->decimal(k);
    return f;
}

} // namespace

const QStringList& stage_tables()
{
    // Built once on first use from the stage list, in that list's order.
    static const QStringList tables = [] {
        QStringList out;
        for (const ProductionStage& s : production_stages())
            out << s.table;
        return out;
    }();
    return tables;
}

QString stage_table(const QString& stage)
{
    // The given name is trimmed and compared case-insensitively. The list's entry, not the
    // argument, goes to table_name. A name that matches no stage throws DbError, which
    // prod_register::load relies on to refuse it.
    for (const QString& t : stage_tables())
        if (t.compare(stage.trimmed(), Qt::CaseInsensitive) == 0)
            return table_name(t);
    throw DbError(QString("%1 is no production stage").arg(stage));
}

QString stage_lock_name(const QString& stage, const QString& job_card)
{
    // The stage and the job card as compared.
    return company_lock_name("gerp_stage", stage_table(stage) + "|" + job_card.trimmed().toUpper());
}

StageGuard::StageGuard(const QString& stage, const QString& job_card)
    : lock_(stage_lock_name(stage, job_card))
{
    transaction_.names("The entries of job card " + job_card.trimmed());
}

Rows stage_rows(const QString& stage, const QString& job_card, QChar mode, const QString& job_type)
{
    QVariantList values;
    const QString where = job_card_condition(stage, job_type, values, job_card);
    values << QString(mode);
    // Rows come in id order, the order of entry.
    return db_select("SELECT id, date, party, party_id, mode, " + QString(FIGURE_COLUMNS) +
                         ", remark, rej, challan_no, bill_no FROM " + stage_table(stage) + " WHERE " + where +
                         " AND mode = ? ORDER BY id",
                     values);
}

StageFigures row_figures(const Row& row)
{
    // Same order as FIGURE_COLUMNS and StageFigures.
    static const char* const names[] = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc"};
    StageFigures f{};
    for (int k = 0; k < 9; ++k)
        f[k] = row.decimal(names[k]);
    return f;
}

std::optional<StageFigures> received_in(const QString& stage, const QString& job_card)
{
    QStringList sums;
    for (const char* column : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc"})
        sums << "SUM(IF(rej = 0, " + QString(column) + ", 0))";
    const auto row = db_first("SELECT COUNT(*), " + sums.join(", ") + " FROM " + stage_table(stage) +
                                  " WHERE track_key = UPPER(TRIM(?)) AND mode = 'R'",
                              {job_card});
    // COUNT(*) tells no receive row from receives that sum to zero. With no receive row at all,
    // the result is empty rather than nine zeros.
    if (!row || row->integer(0) == 0)
        return std::nullopt;
    StageFigures f{};
    for (int k = 0; k < 9; ++k)
        f[k] = row->decimal(1 + k);
    return f;
}

StageFigures live_balance(const QString& stage, const QString& job_card, const QString& job_type)
{
    QVariantList values;
    const QString where = job_card_condition(stage, job_type, values, job_card);
    // Balance rows (mode 'B') are left out. Each mode with rows gives one summed row, and a mode
    // with none gives no row and adds nothing.
    const Rows sums = db_select("SELECT mode, SUM(xs), SUM(s), SUM(m), SUM(l), SUM(xl), SUM(xxl), SUM(xxxl), "
                                "SUM(fs), SUM(tot_pc) FROM " + stage_table(stage) + " WHERE " + where +
                                    " AND mode IN ('I', 'R') GROUP BY mode",
                                values);
    StageFigures balance{};
    for (const Row& r : sums) {
        // Issues add and receives subtract. For example, XS issued 10 and received 4 leaves 6.
        const bool issued = r.text(0) == "I";
        for (int k = 0; k < 9; ++k) {
            const Decimal figure = r.decimal(1 + k);
            balance[size_t(k)] += issued ? figure : -figure;
        }
    }
    return balance;
}

namespace {

// Replaces the job card's balance rows by one row of these figures.
void store_balance_row(const BalanceRow& row, const StageFigures& figures)
{
    const QString table = stage_table(row.stage);
    StageGuard guard(row.stage, row.job_card);
    // The old rows are deleted by id: a DELETE by job card locks the ranges of
    // the job card index (or the whole table) it scans, where rows of other
    // job cards go, and two workstations saving different job cards of the
    // stage at once would deadlock. The stage lock keeps the ids current.
    QVariantList old_rows;
    for (const Row& r :
         db_select("SELECT id FROM " + table + " WHERE mode = 'B' AND track_key = UPPER(TRIM(?))", {row.job_card}))
        old_rows << r.integer(0);
    // With no old balance row, nothing is deleted and only the insert runs.
    if (!old_rows.isEmpty())
        db_exec("DELETE FROM " + table + " WHERE id IN (" + placeholders(old_rows.size()) + ")", old_rows);
    // The new row has mode 'B' and the date, party and party id the caller gives. Its figures are
    // stored as decimal text in FIGURE_COLUMNS order.
    Columns values = {{"track_code", row.job_card}, {"date", row.date},   {"party", row.party},
                      {"party_id", row.party_id},   {"mode", "B"}};
    const QStringList columns = QString(FIGURE_COLUMNS).split(", ");
    for (int k = 0; k < columns.size(); ++k)
        values.push_back({columns[k], figures[size_t(k)].text()});
    // Only the job stage's tables get the type and type id columns.
    if (is_job_stage(row.stage))
        values.insert(values.end(), {{"type", row.job_type}, {"type_id", row.job_type_id}});
    insert_row(table, values);
    guard.commit();
}

} // namespace

StageFigures write_balance_row(const BalanceRow& row, const StageFigures& issued, const StageFigures& received)
{
    // The balance that was stored is returned, so the caller can show exactly what was written.
    const StageFigures balance = balance_of(issued, received);
    store_balance_row(row, balance);
    return balance;
}

StageFigures write_balance_row(const BalanceRow& row, const Rows& issues, const Rows& receives)
{
    // Every row's figures are summed, rejected ones included, unlike received_in.
    StageFigures issued{}, received{};
    for (const Row& r : issues)
        add_figures(issued, row_figures(r));
    for (const Row& r : receives)
        add_figures(received, row_figures(r));
    return write_balance_row(row, issued, received);
}

EntryResult save_stage_entry(const StageEntry& e)
{
    const QString table = stage_table(e.stage);
    StageGuard guard(e.stage, e.job_card);
    // Only a receive in a stage that limits receives is checked. Issues, and receives in cutting
    // and embroidery, are saved as given.
    if (e.mode == 'R' && stage_limits_receive(e.stage)) {
        QList<Decimal> sizes;
        // Each size takes the value of the last entry column whose name matches it
        // case-insensitively. A size the entry lacks stays a default Decimal.
        for (const QString& size : size_columns()) {
            Decimal figure;
            for (const auto& [column, value] : e.columns)
                if (column.compare(size, Qt::CaseInsensitive) == 0)
                    figure = Decimal::from_stored(value.toString());
            sizes << figure;
        }
        // The balance is read while the stage lock is held, so receives saved meanwhile for this
        // job card are already counted. A figure equal to its balance passes.
        if (first_size_over_balance(sizes, live_balance(e.stage, e.job_card, e.job_type)) >= 0)
            return EntryResult::OverBalance;
    }

    // The entry's own columns follow track_code and mode, and the job stage adds type and type id.
    Columns values = {{"track_code", e.job_card}, {"mode", QString(e.mode)}};
    values.insert(values.end(), e.columns.begin(), e.columns.end());
    if (is_job_stage(e.stage))
        values.insert(values.end(), {{"type", e.job_type}, {"type_id", e.job_type_id}});
    insert_row(table, values);
    guard.commit();
    return EntryResult::Saved;
}

StageRowDelete delete_stage_row(const QString& stage, qlonglong id)
{
    const QString table = stage_table(stage);
    const QString read = "SELECT track_code, mode, type, " + QString(FIGURE_COLUMNS) + " FROM " + table +
                         " WHERE id = ? AND mode IN ('I', 'R')";
    // The read finds only issue and receive rows, so a balance row's id, or a missing id, returns
    // the default StageRowDelete.
    const auto seen = db_first(read, {id});
    if (!seen)
        return {};
    // The lock name needs the job card, so the row is read first without the lock and again once
    // it is held, in case it was deleted or changed in between.
    StageGuard guard(stage, seen->text("track_code"));
    // The row as it is now that no entry of its job card is being saved.
    const auto row = db_first(read, {id});
    if (!row)
        return {};
    StageRowDelete done;
    // The row is deleted before the sums below, so they leave it out. If that delete is refused,
    // the return comes before commit().
    done.deleted = db_exec("DELETE FROM " + table + " WHERE id = ?", {id}) > 0;
    // Deleting an issue is held when a size of this row would end with more received than issued.
    // For example, M issued in rows of 6 and 4 with 7 received: deleting the 6 leaves 4 issued
    // against 7, so it is held.
    if (row->text("mode") == "I" && stage_limits_receive(stage)) {
        const QString job_card = row->text("track_code").trimmed();
        const QString job_type = is_job_stage(stage) ? row->text("type") : QString();
        const StageFigures issued = figures_of(stage, job_card, job_type, 'I');
        const StageFigures received = figures_of(stage, job_card, job_type, 'R');
        for (int k = 0; k < SIZE_COUNT; ++k)
            if (row->decimal(3 + k) > Decimal() && received[size_t(k)] > issued[size_t(k)]) {
                const Decimal left = issued[size_t(k)];
                done.deleted = false;
                done.held = held_line("Size " + size_captions()[k] + " of Job Card " + job_card,
                                      received[size_t(k)].text() + " received", left.text(), "issued", "issue")
                                .text;
                return done;
            }
    }
    guard.commit();
    return done;
}

RowStamp stage_row_stamp(const QString& stage, qlonglong id)
{
    // The stamp taken here is what set_bill_details later compares the row against.
    return RowStamp::of(stage_table(stage), "id", id);
}

bool set_bill_details(const QString& stage, qlonglong id, const Columns& bill, const RowStamp& loaded)
{
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : bill) {
        // Column names are quoted as identifiers, and every value is bound to a placeholder.
        sets << quoted_identifier(column) + " = ?";
        values << value;
    }
    // With no column to set, nothing is written and no transaction is begun.
    if (sets.isEmpty())
        return false;
    values << id;
    Transaction transaction;
    const QString receive = "The receive of job card " + loaded.text("track_code").trimmed() + " (bill " +
                            loaded.text("bill_no").trimmed() + ")";
    transaction.names(receive);
    // Inside the transaction, refuse_if_changed compares the row as it is now with the stamp taken
    // when the bill panel opened.
    refuse_if_changed(loaded, receive);
    const bool written =
        db_exec("UPDATE " + stage_table(stage) + " SET " + sets.join(", ") + " WHERE id = ? AND mode = 'R'", values) >
        0;
    transaction.commit();
    return written;
}

std::optional<Row> job_card_style(const QString& job_card)
{
    return db_first("SELECT name, color, detail FROM sku WHERE track_key = UPPER(TRIM(?))", {job_card});
}

Rows job_types(bool as_written)
{
    // as_written keeps the names as entered. Otherwise they come back trimmed and upper-cased, for
    // comparison.
    return db_select(as_written ? "SELECT id, name FROM job_type ORDER BY name"
                                : "SELECT id, UPPER(TRIM(name)) AS name FROM job_type ORDER BY name");
}

RowSet register_rows(const StageRegisterFilter& filter)
{
    const QString table = stage_table(filter.stage);
    // id > 0 starts the condition, so every later test can begin with AND.
    QString where = " WHERE id > 0";
    QVariantList values;
    // No mode chosen lists issues and receives together, leaving out balance rows.
    if (filter.mode)
        where += *filter.mode == 'I' ? " AND mode = 'I'" : " AND mode = 'R'";
    else
        where += " AND mode <> 'B'";
    if (filter.party_id) {
        where += " AND party_id = ?";
        values << *filter.party_id;
    }
    if (filter.job_card) {
        where += " AND track_key = UPPER(TRIM(?))";
        values << *filter.job_card;
    }
    if (is_job_stage(filter.stage)) {
        where += " AND UPPER(TRIM(type)) = UPPER(TRIM(?))";
        values << filter.job_type;
    }
    // date_key is the stored date as a number (yyyymmdd); rows of one date
    // keep the order they were entered in. Each list is read along an index
    // already in that order (the job card's, the job worker's, the mode's or
    // the stage's), so the server sorts none of the stage's rows.
    const QString index = filter.job_card ? "track_date" : filter.party_id ? "party_date" : filter.mode ? "mode_date" : "date";
    // Every stage table has the keys of one layout, by the same names.
    const QString hint = " FORCE INDEX (stage_" + index + ")";
    const QString columns = "id, track_code, date, party, mode, " + size_columns().join(", ") +
                            ", tot_pc, remark, challan_no, bill_no";
    // db_rows keeps the rows as the server sent them, and prod_register streams that set into its
    // grid.
    return db_rows("SELECT " + columns + " FROM " + table + hint + where + " ORDER BY date_key, id", values);
}

Rows cloth_issue_lines(const QString& job_card, bool embroidery)
{
    // One query serves both cutting and embroidery cloth issues, differing only in the master and
    // detail tables it reads.
    const QString master = table_name(embroidery ? "emb_iss_master" : "cut_iss_master");
    const QString detail = table_name(embroidery ? "emb_iss_det" : "cut_iss_det");
    // Each line is joined to its issue header by tran_no. It is also joined to at most one bill of
    // material row: the lowest id of the job card whose grey item matches the line's item, both
    // trimmed and upper-cased. bom_id is 0 where none matches, and the job card is bound twice,
    // first for the bill of material lookup and then for the lines.
    return db_select(
        "SELECT d.id, d.tran_no, h.tran_date, d.item, d.qty, d.unit, COALESCE(b.id, 0) AS bom_id, b.grey_qty FROM " +
            detail + " d JOIN " + master +
            " h ON h.tran_no = d.tran_no "
            "LEFT JOIN bomm b ON b.id = (SELECT MIN(f.id) FROM bomm f WHERE f.track_key = UPPER(TRIM(?)) "
            "  AND f.grey <> '' AND UPPER(TRIM(f.grey)) = UPPER(TRIM(d.item))) "
            "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id",
        {job_card, job_card});
}
