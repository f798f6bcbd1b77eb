/*
 * Reads what buyer orders (po_det lines under po_master headers) ask for by job card, colour and
 * PO, and holds despatch rows, packing lists and invoices to those amounts. The lookups build SQL
 * around keys that are trimmed and upper-cased. OrderRates loads a batch of lines once and answers
 * rate queries from memory. The size checks share one path: keys_of normalises an order line,
 * ordered_pieces and taken_of_line sum the matching rows, and sent_to and taken_for_ship_to add
 * the ship-to limit for packing and invoicing.
 */
#include "shared_store/order_lines.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

const QStringList SUMMED = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "xxxs", "xxs", "tot_pc"};

// Normalises a job card, colour or PO the way the SQL does with UPPER(TRIM()): " jc12 " becomes
// "JC12".
QString key(const QString& text)
{
    return text.trimmed().toUpper();
}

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
    return "SUBSTRING_INDEX(GROUP_CONCAT(" + column + " ORDER BY d.id SEPARATOR '\\n'), '\\n', 1)";
}

// Decimal texts compared as the exact numbers they write ("250.0000" equals
// "250"; 1234567890123.4567 and 1234567890123.4568 are two rates).
bool same_rate(const QString& a, const QString& b)
{
    // Comparing Decimal values instead of texts stops equal rates written with different trailing
    // zeros from reading as a conflict in OrderRates::of.
    return Decimal::from_stored(a) == Decimal::from_stored(b);
}

} // namespace

std::optional<Row> first_order_line(const QString& job_card)
{
    // A blank job card would match lines whose track_key is empty, so nothing is returned instead.
    if (job_card.trimmed().isEmpty())
        return std::nullopt;
    // The inner join never returns a line without a header, and the lowest id gives the job card's
    // first entered line with its header's PO number and dates.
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
    // Both arguments are SQL expressions spliced in as they stand, such as p.track_key. The first
    // subquery takes the job card's lowest line id under a header whose PO number matches once
    // trimmed and upper-cased. When no header matches, that subquery gives NULL and COALESCE falls
    // back to the job card's lowest line id under any order.
    return "COALESCE((SELECT MIN(ol.id) FROM po_det ol JOIN po_master om ON om.tran_no = ol.tran_no"
           " WHERE ol.track_key = " + job_key + " AND UPPER(TRIM(om.party_no)) = UPPER(TRIM(" + po_no +
           "))), (SELECT MIN(ol.id) FROM po_det ol WHERE ol.track_key = " + job_key + "))";
}

QString ordered_sizes_table()
{
    // A derived table with one row per non-blank job card: its summed sizes, tot_pc and
    // line_count. Blank track_keys are left out so they never pool into one group.
    return "(SELECT track_key, " + sums("") + ", COUNT(*) AS line_count FROM po_det"
           " WHERE track_key <> '' GROUP BY track_key)";
}

std::optional<Row> ordered_sizes(const QString& job_card)
{
    if (job_card.trimmed().isEmpty())
        return std::nullopt;
    // Gives the same sums for one job card, and nullopt when it has no lines, because GROUP BY
    // then yields no row.
    return db_first("SELECT track_key, " + sums("") + ", COUNT(*) AS line_count FROM po_det"
                        " WHERE track_key = UPPER(TRIM(?)) GROUP BY track_key",
                    {job_card});
}

Rows order_job_cards(const QString& condition, const QVariantList& values)
{
    // Gives one row per job card: its lowest line id, the track_code and sku as spelled on that
    // line, and its total pieces. The LEFT JOIN lets condition name m columns while lines without
    // a header still group in. The parentheses keep an OR inside condition from escaping the
    // track_key test.
    return db_select("SELECT MIN(d.id) AS id, " + of_first_line("d.track_code") + " AS track_code, " +
                         of_first_line("d.sku") + " AS sku, SUM(d.tot_pc) AS tot_pc FROM po_det d LEFT JOIN "
                         "po_master m ON m.tran_no = d.tran_no WHERE d.track_key <> ''" +
                         (condition.isEmpty() ? QString() : " AND (" + condition + ")") +
                         " GROUP BY d.track_key ORDER BY d.track_key, MIN(d.id)",
                     values);
}

QString first_order_lines_table(bool each_order)
{
    // Gives the first line id of each job card, or with each_order the first line of each job card
    // within each order.
    return QString("(SELECT MIN(id) AS id FROM po_det WHERE track_key <> '' GROUP BY ") +
           (each_order ? "tran_no, track_key)" : "track_key)");
}

QStringList order_colours(const QString& job_card)
{
    QStringList colours;
    // Colours are grouped trimmed and upper-cased, so "RED" and " red " count once. They are
    // listed in the order of the first line naming each, spelled as on that line, and blank
    // colours are skipped.
    for (const Row& r : db_select("SELECT MIN(d.id) AS first_id, " + of_first_line("d.color") + " AS color FROM "
                                      "po_det d WHERE track_key = UPPER(TRIM(?)) AND TRIM(color) <> '' "
                                      "GROUP BY UPPER(TRIM(color)) ORDER BY first_id",
                                  {job_card}))
        colours << r.text("color");
    return colours;
}

OrderRates::OrderRates(const QStringList& job_cards)
{
    // The set drops repeated and blank job cards so each key binds once. An empty set returns
    // early, which leaves lines_ empty and never builds an empty IN ().
    QSet<QString> keys;
    for (const QString& j : job_cards)
        if (!key(j).isEmpty())
            keys.insert(key(j));
    if (keys.isEmpty())
        return;
    QVariantList values;
    for (const QString& k : keys)
        values << k;
    // COALESCE prefers the header's PO number and uses the line's own only for a line without a
    // header. ORDER BY d.id keeps each job card's lines in entry order for of().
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
    const auto lines = lines_.constFind(key(job_card));
    if (lines == lines_.constEnd())
        return {OrderRate::Found::NoLine, {}};
    const QString po = key(po_no);
    std::optional<QString> rate;
    for (const Line& line : *lines) {
        // A line counts when its normalised colour matches exactly and, if a PO is given, its PO
        // matches too. A blank po_no accepts lines of every order.
        if (line.colour != key(colour) || (!po.isEmpty() && line.po != po))
            continue;
        // The first matching rate is kept, and each later one must equal it as a number: rates 250
        // and 250.00 give Rate, while 250 and 260 give RatesDiffer at once.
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
    // Builds the words that name the line, such as "Job Card JC12 Color RED in Order P45"; the
    // order part is dropped when no PO is given.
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
    return std::nullopt;
}

QStringList order_colours_of_po(const QString& job_card, const QString& po_no)
{
    QStringList colours;
    // Works like order_colours but keeps only lines whose header's PO number matches po_no. The
    // inner join leaves out lines without a header.
    for (const Row& r : db_select("SELECT MIN(d.id) AS first_id, " + of_first_line("d.color") + " AS color FROM "
                                      "po_det d JOIN po_master"
                                      " m ON m.tran_no = d.tran_no WHERE d.track_key = UPPER(TRIM(?))"
                                      " AND UPPER(TRIM(m.party_no)) = UPPER(TRIM(?)) AND TRIM(d.color) <> ''"
                                      " GROUP BY UPPER(TRIM(d.color)) ORDER BY first_id",
                                  {job_card, po_no}))
        colours << r.text("color");
    return colours;
}

// ---------------------------------------------------------------- held by the order line

QString invoice_line_pieces(const QString& size_column)
{
    // An invoice line that fills no size column but names a size in i.size counts its tot_pc under
    // that size. With every size at 0, size " m " and tot_pc 40, the expression for m gives 0 + 40
    // when m's caption, found by its position in size_columns(), equals "M".
    QStringList none;
    for (const QString& c : size_columns())
        none << "i." + c + " = 0";
    return "i." + size_column + " + CASE WHEN " + none.join(" AND ") + " AND UPPER(TRIM(i.size)) = '" +
           size_captions().value(int(size_columns().indexOf(size_column))) + "' THEN i.tot_pc ELSE 0 END";
}

QString size_sums(const std::function<QString(const QString&)>& of_size)
{
    QStringList parts;
    // COALESCE turns the NULL that SUM gives over no rows into 0, so a job card with no rows reads
    // as all zeros.
    for (const QString& c : size_columns())
        parts << "COALESCE(SUM(" + of_size(c) + "), 0)";
    return parts.join(", ");
}

namespace {

// The keys of an order line as the statements compare them.
struct LineKeys {
    QString job;
    QString colour;
    QString po;
};

// The eight figures of a row from position `first` on (all 0 without a row).
SizePieces pieces_of(const std::optional<Row>& row, int first = 0)
{
    // Reads SIZE_COUNT figures in order from column first; sent_to passes 1 to skip its leading
    // COUNT(*).
    SizePieces pieces;
    for (int k = 0; k < SIZE_COUNT; ++k)
        pieces[size_t(k)] = row ? row->decimal(first + k) : Decimal();
    return pieces;
}

// What the order lines of the job card (in the colour) under the PO order.
SizePieces ordered_pieces(const LineKeys& k)
{
    // Each optional key binds twice, and the `? = ''` test lets an empty colour or PO switch its
    // filter off. The PO is the header's when there is one and the line's own otherwise. k.job is
    // compared as given, so it must already be keyed, as keys_of does.
    return pieces_of(db_first("SELECT " + size_sums([](const QString& c) { return "d." + c; }) +
                                  " FROM po_det d LEFT JOIN po_master m ON m.tran_no = d.tran_no"
                                  " WHERE d.track_key = ? AND (? = '' OR UPPER(TRIM(d.color)) = ?)"
                                  " AND (? = '' OR UPPER(TRIM(COALESCE(m.party_no, d.party_no))) = ?)",
                              {k.job, k.colour, k.colour, k.po, k.po}));
}

// What the stage's documents hold of the order line. A despatch line names
// no colour; an invoice line that names no PO (stored before lines kept it)
// counts against every order of its job card.
SizePieces taken_of_line(OrderStage stage, const LineKeys& k)
{
    switch (stage) {
    case OrderStage::Despatch:
        return pieces_of(db_first("SELECT " + size_sums([](const QString& c) { return c; }) +
                                      " FROM po_distribution WHERE track_key = ?"
                                      " AND (? = '' OR UPPER(TRIM(po_no)) = ?)",
                                  {k.job, k.po, k.po}));
    case OrderStage::Pack:
        // A packing line's sizes are per carton, so each is multiplied by its carton count: 12 of
        // M per carton over 5 cartons counts 60.
        return pieces_of(db_first("SELECT " + size_sums([](const QString& c) { return "d." + c + " * d.total_cartoon"; }) +
                                      " FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no"
                                      " WHERE d.track_key = ? AND (? = '' OR UPPER(TRIM(d.color)) = ?)"
                                      " AND (? = '' OR UPPER(TRIM(h.party_no)) = ?)",
                                  {k.job, k.colour, k.colour, k.po, k.po}));
    case OrderStage::Invoice:
        // When a PO is given, an invoice line with a blank party_no still matches through IN (?,
        // ''); with no PO, the `? = ''` test accepts every line.
        return pieces_of(db_first("SELECT " + size_sums(invoice_line_pieces) +
                                      " FROM inv_det i WHERE i.track_key = ? AND (? = '' OR UPPER(TRIM(i.color)) = ?)"
                                      " AND (? = '' OR UPPER(TRIM(i.party_no)) IN (?, ''))",
                                  {k.job, k.colour, k.colour, k.po, k.po}));
    }
    return {};
}

// What the despatch instructions of the job card under the PO send the
// ship-to party; nullopt where they send the job card nowhere under it.
std::optional<SizePieces> sent_to(const LineKeys& k, int ship_id)
{
    // COUNT(*) counts the job card's despatch rows under the PO for every party, while each IF
    // sums only the ship-to party's sizes. Rows for other parties alone therefore give zeros, a
    // limit of nothing, and no rows at all give nullopt. The ship_id values are bound first
    // because the IF placeholders come before the WHERE ones.
    const auto row = db_first("SELECT COUNT(*), " +
                                  size_sums([](const QString& c) { return "IF(party_id = ?, " + c + ", 0)"; }) +
                                  " FROM po_distribution WHERE track_key = ? AND (? = '' OR UPPER(TRIM(po_no)) = ?)",
                              QVariantList(SIZE_COUNT, QVariant(ship_id)) + QVariantList{k.job, k.po, k.po});
    if (!row || row->integer(0) == 0)
        return std::nullopt;
    return pieces_of(row, 1);
}

// What the stage's documents for the ship-to party hold of the job card under
// the PO, every colour.
SizePieces taken_for_ship_to(OrderStage stage, const LineKeys& k, int ship_id)
{
    // Matches on the header's ship_id and ignores colour, because the ship-to limit covers every
    // colour.
    if (stage == OrderStage::Pack)
        return pieces_of(db_first("SELECT " + size_sums([](const QString& c) { return "d." + c + " * d.total_cartoon"; }) +
                                      " FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no"
                                      " WHERE d.track_key = ? AND h.ship_id = ? AND (? = '' OR UPPER(TRIM(h.party_no)) = ?)",
                                  {k.job, ship_id, k.po, k.po}));
    if (stage == OrderStage::Invoice)
        return pieces_of(db_first("SELECT " + size_sums(invoice_line_pieces) +
                                      " FROM inv_det i JOIN inv_master h ON h.tran_no = i.tran_no"
                                      " WHERE i.track_key = ? AND h.ship_id = ? AND (? = '' OR UPPER(TRIM(i.party_no)) IN (?, ''))",
                                  {k.job, ship_id, k.po, k.po}));
    return {};
}

// The first size `adding` brings that takes `taken` beyond `limit`.
std::optional<int> size_beyond(const SizePieces& limit, const SizePieces& taken, const SizePieces& adding)
{
    // Callers pass taken with the added pieces already in it, and beyond_order_line subtracts them
    // back for its message. Only sizes this line adds are checked: with limit 100, taken 105 and
    // 15 adding for M, M is returned.
    for (int k = 0; k < SIZE_COUNT; ++k)
        if (adding[size_t(k)] > Decimal() && taken[size_t(k)] > limit[size_t(k)])
            return k;
    return std::nullopt;
}

// "Color RED"; for a despatch line, which names none, the colours whose order
// lines order the size ("Colors NAVY, RED"), nothing when none does.
QString colour_words(const OrderLineOf& line, const LineKeys& k, int size)
{
    if (!line.colour.trimmed().isEmpty())
        return " Color " + line.colour.trimmed();
    QStringList colours;
    const QString column = "d." + size_columns()[size];
    for (const Row& r : db_select("SELECT MIN(d.id) AS first_id, " + of_first_line("TRIM(d.color)") + " FROM po_det d"
                                      " LEFT JOIN po_master m ON m.tran_no = d.tran_no WHERE d.track_key = ? AND " +
                                      column + " > 0 AND TRIM(d.color) <> ''"
                                      " AND (? = '' OR UPPER(TRIM(COALESCE(m.party_no, d.party_no))) = ?)"
                                      " GROUP BY UPPER(TRIM(d.color)) ORDER BY first_id",
                                  {k.job, k.po, k.po}))
        colours << r.text(1);
    if (colours.isEmpty())
        return {};
    return (colours.size() == 1 ? " Color " : " Colors ") + colours.join(", ");
}

QString ship_to_words(int ship_id)
{
    const auto row = db_first("SELECT TRIM(name), TRIM(loc_name) FROM buyer WHERE id = ?", {ship_id});
    return row ? row->text(0) + " ( " + row->text(1) + " )" : QString::number(ship_id);
}

const char* stage_verb(OrderStage stage)
{
    switch (stage) {
    case OrderStage::Despatch:
        return "despatched";
    case OrderStage::Pack:
        return "packed";
    case OrderStage::Invoice:
        return "invoiced";
    }
    return "";
}

const char* stage_title(OrderStage stage)
{
    return stage == OrderStage::Invoice ? "Beyond the Order" : "Balance Limit Crossed";
}

} // namespace

namespace {

LineKeys keys_of(OrderStage stage, const OrderLineOf& line)
{
    // A despatch's keys drop the colour, so its order and despatch sums cover every colour of the
    // job card under the PO.
    return {key(line.job_card), stage == OrderStage::Despatch ? QString() : key(line.colour), key(line.po_no)};
}

} // namespace

SizePieces ordered_by_order_line(const OrderLineOf& line)
{
    // Pack is used here because its keys keep the colour, giving what the line's own colour
    // orders.
    return ordered_pieces(keys_of(OrderStage::Pack, line));
}

SizePieces left_of_order_line(OrderStage stage, const OrderLineOf& line)
{
    const LineKeys k = keys_of(stage, line);
    const SizePieces ordered = ordered_pieces(k);
    const SizePieces taken = taken_of_line(stage, k);
    SizePieces left;
    // Nothing clamps the result, so a size already taken beyond its order comes out negative: 100
    // ordered and 110 packed gives -10.
    for (int s = 0; s < SIZE_COUNT; ++s)
        left[size_t(s)] = ordered[size_t(s)] - taken[size_t(s)];
    // The ship-to party's limit, as beyond_order_line holds a line to it.
    if (line.ship_id <= 0 || stage == OrderStage::Despatch)
        return left;
    // Packing and invoicing are also held to what the despatch rows send the ship-to party, and
    // the smaller limit wins. With 40 left on the order, 30 sent there and 25 invoiced there, 5 is
    // left.
    const std::optional<SizePieces> sent = sent_to(k, line.ship_id);
    if (!sent)
        return left;
    const SizePieces taken_there = taken_for_ship_to(stage, k, line.ship_id);
    for (int s = 0; s < SIZE_COUNT; ++s)
        left[size_t(s)] = std::min(left[size_t(s)], (*sent)[size_t(s)] - taken_there[size_t(s)]);
    return left;
}

std::optional<BeyondOrderLine> beyond_order_line(OrderStage stage, const OrderLineOf& line, const SizePieces& adding)
{
    const LineKeys k = keys_of(stage, line);
    const QString order = k.po.isEmpty() ? QString() : " in Order " + line.po_no.trimmed();
    const auto refusal = [&](int size, const Decimal& limit, const Decimal& taken, const QString& which,
                             const char* limit_words, const QString& colour) {
        // before is what was taken without this line, and left is clamped at zero, so an order
        // already overrun reads 0 left.
        const Decimal before = taken - adding[size_t(size)];
        const Decimal left = std::max(Decimal(), limit - before);
        // %6 appears twice and takes the stage verb both times, as in "Size M of Job Card JC12
        // Color RED in Order P45: 100 ordered, 90 packed, 10 left. 15 cannot be packed. Nothing is
        // saved."
        return BeyondOrderLine{QString("Size %1 of Job Card %2: %3 %4, %5 %6, %7 left. %8 cannot be %6. "
                                       "Nothing is saved.")
                                   .arg(size_captions()[size], line.job_card.trimmed() + which, limit.text(),
                                        QString(limit_words), before.text(), QString(stage_verb(stage)),
                                        left.text(), adding[size_t(size)].text() + colour),
                               stage_title(stage)};
    };

    // The order line: its job card in its colour under its PO.
    const SizePieces ordered = ordered_pieces(k);
    const SizePieces taken = taken_of_line(stage, k);
    if (const auto size = size_beyond(ordered, taken, adding))
        return refusal(*size, ordered[size_t(*size)], taken[size_t(*size)], colour_words(line, k, *size) + order,
                       "ordered", {});

    // The despatch instructions to its ship-to party, every colour.
    if (line.ship_id <= 0 || stage == OrderStage::Despatch)
        return std::nullopt;
    // With no despatch rows for the job card under the PO there is no ship-to limit, and the line
    // passes.
    const std::optional<SizePieces> sent = sent_to(k, line.ship_id);
    if (!sent)
        return std::nullopt;
    const SizePieces taken_there = taken_for_ship_to(stage, k, line.ship_id);
    // Here the colour goes after the added amount, because the ship-to figures cover every colour.
    if (const auto size = size_beyond(*sent, taken_there, adding))
        return refusal(*size, (*sent)[size_t(*size)], taken_there[size_t(*size)],
                       order + " for Ship To " + ship_to_words(line.ship_id), "to despatch there",
                       line.colour.trimmed().isEmpty() ? QString() : " " + line.colour.trimmed());
    return std::nullopt;
}

QString size_of_order_line(int size, const QString& job_card, const QString& colour, const QString& po_no)
{
    return QString("Size %1 of Job Card %2").arg(size_captions()[size], job_card.trimmed()) +
           (colour.trimmed().isEmpty() ? QString() : " Color " + colour.trimmed()) +
           (po_no.trimmed().isEmpty() ? QString() : " in Order " + po_no.trimmed());
}

std::optional<HeldLine> held_by_later_documents(const Row& gone)
{
    const QString job_card = gone.text("track_code").trimmed();
    if (key(job_card).isEmpty())
        return std::nullopt;
    // A line with a blank PO number takes its header's, so the first pass checks the order the
    // line belonged to.
    QString po_no = gone.text("party_no").trimmed();
    if (po_no.isEmpty())
        po_no = db_value("SELECT TRIM(party_no) FROM po_master WHERE tran_no = ?", {gone.integer("tran_no")})
                    .toString();
    const QString colour = gone.text("color").trimmed();
    const OrderStage stages[] = {OrderStage::Despatch, OrderStage::Pack, OrderStage::Invoice};
    // Under the line's own PO first, then every order of the job card.
    QStringList orders{QString()};
    // The empty entry stays last and means every order of the job card, so a line without any PO
    // gets only that pass.
    if (!po_no.isEmpty())
        orders.prepend(po_no);
    for (const QString& order : orders) {
        SizePieces ordered[3];
        SizePieces taken[3];
        for (int st = 0; st < 3; ++st) {
            // ordered differs by stage: despatch keys drop the colour, so the despatch limit is
            // what every colour orders.
            const LineKeys k = keys_of(stages[st], {job_card, colour, order});
            ordered[st] = ordered_pieces(k);
            taken[st] = taken_of_line(stages[st], k);
        }
        for (int s = 0; s < SIZE_COUNT; ++s) {
            if (gone.decimal(size_columns()[s]) <= Decimal())
                continue;
            int beyond = -1;  // the first stage that holds more than the lines left order
            // Walking from invoice down to despatch leaves beyond at the earliest stage over its
            // order. With 50 ordered, 60 despatched and 55 invoiced, beyond is despatch.
            for (int st = 2; st >= 0; --st)
                if (taken[st][size_t(s)] > ordered[st][size_t(s)])
                    beyond = st;
            if (beyond < 0)
                continue;
            QStringList held;
            for (int st = 0; st < 3; ++st)
                held << taken[st][size_t(s)].text() + " " + stage_verb(stages[st]);
            // What the lines left order where that stage counts (a despatch every colour).
            return held_line(size_of_order_line(s, job_card, colour, order), held.join(", "),
                             ordered[beyond][size_t(s)].text(), "ordered");
        }
    }
    return std::nullopt;
}

std::optional<HeldLine> despatch_held_by_later_documents(const Row& gone)
{
    const QString job_card = gone.text("track_code").trimmed();
    const int ship_id = int(gone.integer("party_id"));
    // A row without a job card or a positive party holds nothing, because ship-to limits apply
    // only to a positive ship_id.
    if (key(job_card).isEmpty() || ship_id <= 0)
        return std::nullopt;
    const QString po_no = gone.text("po_no").trimmed();
    const OrderStage stages[] = {OrderStage::Pack, OrderStage::Invoice};
    // Under the line's own PO first, then every order of the job card, as
    // packing lists and invoices are held to what is sent there.
    QStringList orders{QString()};
    if (!po_no.isEmpty())
        orders.prepend(po_no);
    for (const QString& order : orders) {
        const LineKeys k{key(job_card), {}, key(order)};
        // Sent nowhere under the order any more: nothing is held to it.
        const std::optional<SizePieces> sent = sent_to(k, ship_id);
        if (!sent)
            continue;
        SizePieces taken[2];
        for (int st = 0; st < 2; ++st)
            taken[st] = taken_for_ship_to(stages[st], k, ship_id);
        for (int s = 0; s < SIZE_COUNT; ++s) {
            if (gone.decimal(size_columns()[s]) <= Decimal())
                continue;
            // The row is held when packing or invoicing there now exceeds what the remaining
            // despatch rows send: 30 sent and 35 packed holds it.
            if (taken[0][size_t(s)] <= (*sent)[size_t(s)] && taken[1][size_t(s)] <= (*sent)[size_t(s)])
                continue;
            QStringList held;
            for (int st = 0; st < 2; ++st)
                held << taken[st][size_t(s)].text() + " " + stage_verb(stages[st]);
            return held_line(size_of_order_line(s, job_card, {}, order) + " for Ship To " + ship_to_words(ship_id),
                             held.join(", "), (*sent)[size_t(s)].text(), "despatched there");
        }
    }
    return std::nullopt;
}
