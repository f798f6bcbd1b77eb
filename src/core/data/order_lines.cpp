/*
 * Reads the order lines of a job card from po_det, joined to their po_master headers, matching the
 * stored track_key against the job card text upper-cased and trimmed. Some functions run a query
 * and return rows; others return SQL fragments (an expression, a derived table) that callers
 * splice into their own statements. OrderRates reads the lines of several job cards in one query
 * up front and then answers rate lookups by colour and order from memory. rate_problem turns the
 * outcome of such a lookup into the texts of a RateProblem.
 */
#include "core/data/order_lines.h"

#include <QSet>

namespace {

// The size columns and the piece count that sums() adds up for each job card; each one comes out
// under its own name.
const QStringList SUMMED = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "xxxs", "xxs", "tot_pc"};

// Normalises job cards, colours and order numbers before OrderRates stores or compares them, so "
// ab1 " and "AB1" are the same key.
QString key(const QString& text)
{
    return text.trimmed().toUpper();
}

// Builds "SUM(<prefix>xs) AS xs, SUM(<prefix>s) AS s, ...". With prefix "d." this gives SUM(d.xs)
// AS xs, so the result columns keep their plain names whatever the table alias is.
QString sums(const QString& prefix)
{
    QStringList parts;
    for (const QString& c : SUMMED)
        parts << "SUM(" + prefix + c + ") AS " + c;
    return parts.join(", ");
}

// A column of the group's first line (lowest id).
QString of_first_line(const QString& column)
{
    // GROUP_CONCAT joins the group's values in line id order, separated by newlines, and
    // SUBSTRING_INDEX keeps the part before the first newline.
    return "SUBSTRING_INDEX(GROUP_CONCAT(" + column + " ORDER BY d.id SEPARATOR '\\n'), '\\n', 1)";
}

// Decimal texts compared as numbers ("250.0000" equals "250").
bool same_rate(const QString& a, const QString& b)
{
    // Text that does not parse reads as 0, so an empty rate and "0" count as the same rate.
    return a.toDouble() == b.toDouble();
}

} // namespace

std::optional<Row> first_order_line(const QString& job_card)
{
    // A blank job card returns nothing and runs no query.
    if (job_card.trimmed().isEmpty())
        return std::nullopt;
    // The inner join leaves out lines that have no header. Of the remaining lines, the one with
    // the lowest id is returned, together with its header's party and dates.
    return db_first("SELECT d.id, d.sku, d.tran_no, d.color, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, "
                    "d.xxxs, d.rate, d.tot_pc, d.amt, d.track_code, d.po_date, m.tran_date, m.party_no, "
                    "m.party_date, m.party_exp, m.party_comp, m.party, m.party_id "
                    "FROM po_det d JOIN po_master"
                        " m ON m.tran_no = d.tran_no "
                        "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id LIMIT 1",
                    {job_card});
}

QString order_line_of_po(const QString& job_key, const QString& po_no)
{
    // job_key and po_no are SQL expressions spliced into the text, not bound values. The
    // expression gives the lowest line id of the job card among orders whose party_no matches
    // po_no. When no such order exists, COALESCE falls back to the job card's lowest line id in
    // any order, and the result is NULL when the job card has no lines.
    return "COALESCE((SELECT MIN(ol.id) FROM po_det ol JOIN po_master om ON om.tran_no = ol.tran_no"
           " WHERE ol.track_key = " + job_key + " AND UPPER(TRIM(om.party_no)) = UPPER(TRIM(" + po_no +
           "))), (SELECT MIN(ol.id) FROM po_det ol WHERE ol.track_key = " + job_key + "))";
}

QString ordered_sizes_table()
{
    // A derived table with one row for each non-blank track_key: the summed sizes and line_count.
    // Callers join it to their own query by track_key.
    return "(SELECT track_key, " + sums("") + ", COUNT(*) AS line_count FROM po_det"
           " WHERE track_key <> '' GROUP BY track_key)";
}

std::optional<Row> ordered_sizes(const QString& job_card)
{
    if (job_card.trimmed().isEmpty())
        return std::nullopt;
    // The same sums for a single job card. Nothing is returned when the job card is blank or has
    // no lines.
    return db_first("SELECT track_key, " + sums("") + ", COUNT(*) AS line_count FROM po_det"
                        " WHERE track_key = UPPER(TRIM(?)) GROUP BY track_key",
                    {job_card});
}

Rows order_job_cards(const QString& condition, const QVariantList& values)
{
    // `condition` is raw SQL wrapped in parentheses, so an OR inside it stays within the filter;
    // `values` bind its placeholders. Each job card gives one row: the lowest line id, the
    // track_code and sku of that line, and the summed tot_pc. The LEFT JOIN keeps lines that have
    // no header and lets the condition refer to m.
    return db_select("SELECT MIN(d.id) AS id, " + of_first_line("d.track_code") + " AS track_code, " +
                         of_first_line("d.sku") + " AS sku, SUM(d.tot_pc) AS tot_pc FROM po_det d LEFT JOIN "
                         "po_master m ON m.tran_no = d.tran_no WHERE d.track_key <> ''" +
                         (condition.isEmpty() ? QString() : " AND (" + condition + ")") +
                         " GROUP BY d.track_key ORDER BY d.track_key, MIN(d.id)",
                     values);
}

QString first_order_lines_table(bool each_order)
{
    // With each_order true, the table has one row per order and job card pair, holding the lowest
    // line id; with each_order false, it has one row per job card.
    return QString("(SELECT MIN(id) AS id FROM po_det WHERE track_key <> '' GROUP BY ") +
           (each_order ? "tran_no, track_key)" : "track_key)");
}

QStringList order_colours(const QString& job_card)
{
    QStringList colours;
    // Grouping by UPPER(TRIM(color)) merges spellings such as "Red" and " RED" into one colour and
    // keeps the spelling of its first line. Colours come out in the order they first appear, and
    // blank colours are dropped.
    for (const Row& r : db_select("SELECT MIN(d.id) AS first_id, " + of_first_line("d.color") + " AS color FROM "
                                      "po_det d WHERE track_key = UPPER(TRIM(?)) AND TRIM(color) <> '' "
                                      "GROUP BY UPPER(TRIM(color)) ORDER BY first_id",
                                  {job_card}))
        colours << r.text("color");
    return colours;
}

OrderRates::OrderRates(const QStringList& job_cards)
{
    // The set removes blank and repeated job cards, so each key appears once in the IN list. With
    // no key left, no query runs and every of() lookup gives NoLine.
    QSet<QString> keys;
    for (const QString& j : job_cards)
        if (!key(j).isEmpty())
            keys.insert(key(j));
    if (keys.isEmpty())
        return;
    QVariantList values;
    for (const QString& k : keys)
        values << k;
    // COALESCE takes the line's own party_no when the header is missing or its party_no is NULL.
    // Ordering by id keeps each list in lines_ in line order.
    const Rows rows = db_select("SELECT d.track_key, d.color, COALESCE(m.party_no, d.party_no) AS po, d.rate FROM "
                                    "po_det d LEFT JOIN po_master"
                                    " m ON m.tran_no = d.tran_no WHERE d.track_key IN (" +
                                    placeholders(values.size()) + ") ORDER BY d.id",
                                values);
    for (const Row& r : rows)
        lines_[r.text("track_key")].push_back({key(r.text("color")), key(r.text("po")), r.text("rate")});
}

OrderRate OrderRates::of(const QString& job_card, const QString& colour, const QString& po_no) const
{
    // Gives a rate only when every matching line agrees, where a matching line has the same colour
    // and, if po_no is given, the same order. For example, lines rated "250.0000" and "250" give
    // Rate with the first line's text, 250 and 260 give RatesDiffer, and no matching line gives
    // NoLine.
    const auto lines = lines_.constFind(key(job_card));
    if (lines == lines_.constEnd())
        return {OrderRate::Found::NoLine, {}};
    const QString po = key(po_no);
    std::optional<QString> rate;
    for (const Line& line : *lines) {
        // A blank po_no matches lines of every order.
        if (line.colour != key(colour) || (!po.isEmpty() && line.po != po))
            continue;
        if (rate && !same_rate(line.rate, *rate))
            return {OrderRate::Found::RatesDiffer, {}};
        if (!rate)
            rate = line.rate;
    }
    if (!rate)
        return {OrderRate::Found::NoLine, {}};
    return {OrderRate::Found::Rate, *rate};
}

std::optional<RateProblem> rate_problem(const OrderRate& rate, const QString& job_card, const QString& colour,
                                        const QString& po_no)
{
    // For example "Job Card J1 Color RED in Order PO7"; the order part is added only when po_no is
    // not blank.
    QString which = "Job Card " + job_card.trimmed() + " Color " + colour.trimmed();
    if (!po_no.trimmed().isEmpty())
        which += " in Order " + po_no.trimmed();
    switch (rate.found) {
    case OrderRate::Found::Rate:
        return std::nullopt;
    case OrderRate::Found::NoLine:
        return RateProblem{"No Order Line Found for " + which + ". Nothing is saved.", "Rate not Defined"};
    case OrderRate::Found::RatesDiffer:
        return RateProblem{"Order Lines of " + which + " have different Rates. Nothing is saved.",
                           "Rate not Defined"};
    }
    // Reached only when `found` holds a value that none of the cases above covers; it reports no
    // problem.
    return std::nullopt;
}

QStringList order_colours_of_po(const QString& job_card, const QString& po_no)
{
    QStringList colours;
    // Works like order_colours but keeps only lines whose header's party_no matches po_no. The
    // inner join leaves out lines that have no header.
    for (const Row& r : db_select("SELECT MIN(d.id) AS first_id, " + of_first_line("d.color") + " AS color FROM "
                                      "po_det d JOIN po_master"
                                      " m ON m.tran_no = d.tran_no WHERE d.track_key = UPPER(TRIM(?))"
                                      " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?)) AND TRIM(d.color) <> ''"
                                      " GROUP BY UPPER(TRIM(d.color)) ORDER BY first_id",
                                  {job_card, po_no}))
        colours << r.text("color");
    return colours;
}
