#include "monitoring/order_status_store.h"

#include "core/data/db.h"
#include "shared_store/production_stages.h"

namespace {

// Column 16 onwards; each document column names its group code. A stage's
// column (caption nullptr here) is the stage's: its caption and its flag come
// from the stage table.
struct StatusColumn {
    const char* caption;
    const char* document_group;  // nullptr: no document column
};

const StatusColumn STATUS_COLUMNS[STATUS_COLUMN_COUNT] = {
    {"BOM", nullptr},      {"FIT", "FIT"},      {"PP", "PP"},      {"SZS", "SZ"},    {"TOP", "SS"},
    {"FTR", "FTR"},        {"GTR", "GTR"},      {"HLP", "HLP"},    {"Grey O", nullptr}, {"Grey P", nullptr},
    {"Dye", nullptr},      {"Print", nullptr},  {"Trims", nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr},    {"Insp.", "INS"},    {nullptr, nullptr}, {"Despatch", nullptr}, {"Inv", nullptr},
};

// A table whose lines of a job card make a flag true: any line at all, or
// (with a condition) a line with pieces. `key` is the job card as compared.
struct FlagSource {
    const char* table;
    const char* key;
    const char* condition;
};

const FlagSource FLAG_SOURCES[] = {
    {"grey_open_det", "track_key", nullptr},
    {"grey_po_det", "track_key", nullptr},
    {"grey_rec_det", "track_key", nullptr},
    {"dye_po_det", "track_key", nullptr},
    {"dye_rec_det", "track_key", nullptr},
    {"print_po_det", "track_key", nullptr},
    {"print_rec_det", "track_key", nullptr},
    {"trim_po_det", "track_key", nullptr},
    {"trim_rec_det", "track_key", nullptr},
    {"cut_iss_det", "track_key", nullptr},
    // (then each stage with a status column: its lines with pieces)
    // Stored trimmed and upper-cased by every writer, and indexed.
    {"pack_det", "track_code", "tot_pc > 0"},
    {"inv_det", "track_code", "tot_pc > 0"},
};

// Keys per statement, well below the server's limit of bound values.
constexpr int KEYS_PER_STATEMENT = 5000;

QString key_of(const QString& text)
{
    return text.trimmed().toUpper();
}

QStringList distinct_keys(const QStringList& texts)
{
    QStringList keys;
    QSet<QString> seen;
    for (const QString& t : texts) {
        const QString k = key_of(t);
        if (!k.isEmpty() && !seen.contains(k)) {
            seen.insert(k);
            keys << k;
        }
    }
    return keys;
}

// Runs `sql_before_list` + "(?, ...)" + `sql_after_list` over the keys (in
// slices when there are very many) and hands each result row to `take`, as
// the server streams them.
template <class Take>
void select_for_keys(const QString& sql_before_list, const QString& sql_after_list, const QStringList& keys,
                     const QVariantList& more_values, Take take)
{
    for (int from = 0; from < keys.size(); from += KEYS_PER_STATEMENT) {
        const QStringList slice = keys.mid(from, KEYS_PER_STATEMENT);
        QVariantList values;
        values.reserve(slice.size() + more_values.size());
        for (const QString& k : slice)
            values << k;
        values << more_values;
        const RowSet rows = db_rows(sql_before_list + "(" + placeholders(slice.size()) + ")" + sql_after_list, values);
        for (int r = 0; r < rows.count(); ++r)
            take(rows, r);
    }
}

// The stage whose status column this is; nullptr for another column.
const ProductionStage* stage_of_column(int column)
{
    for (const ProductionStage& s : production_stages())
        if (s.status_column == column)
            return &s;
    return nullptr;
}

// The tables a status reads, with the stage tables of the status columns.
std::vector<FlagSource> flag_sources()
{
    std::vector<FlagSource> sources(std::begin(FLAG_SOURCES), std::end(FLAG_SOURCES));
    for (const ProductionStage& s : production_stages())
        if (s.status_column)
            sources.push_back({s.table, "track_key", "tot_pc > 0"});
    return sources;
}

QString yn(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

const QStringList& status_captions()
{
    static const QStringList captions = [] {
        QStringList out;
        for (int column = FIRST_STATUS_COLUMN; column <= LAST_STATUS_COLUMN; ++column)
            out << status_caption(column);
        return out;
    }();
    return captions;
}

QString status_caption(int column)
{
    if (column < FIRST_STATUS_COLUMN || column > LAST_STATUS_COLUMN)
        return {};
    if (const ProductionStage* stage = stage_of_column(column))
        return stage->status_caption;
    return STATUS_COLUMNS[column - FIRST_STATUS_COLUMN].caption;
}

QString document_group_of(int column)
{
    if (column < FIRST_STATUS_COLUMN || column > LAST_STATUS_COLUMN)
        return {};
    const char* group = STATUS_COLUMNS[column - FIRST_STATUS_COLUMN].document_group;
    return group ? QString(group) : QString();
}

OrderStatus OrderStatus::look_up(const QStringList& styles, const QStringList& job_cards)
{
    OrderStatus status;
    const QStringList style_keys = distinct_keys(styles);
    const QStringList job_keys = distinct_keys(job_cards);

    // Bill of material: any line of the style, whichever job card it was made for.
    select_for_keys("SELECT DISTINCT sku_key AS k FROM bomm WHERE sku_key IN ",
                    {}, style_keys, {},
                    [&](const RowSet& rows, int r) { status.bom_styles_.insert(key_of(rows.text(r, 0))); });

    if (job_keys.isEmpty())
        return status;

    // Quality documents: the status of the newest document (highest id) of
    // each group and job card.
    QStringList groups;
    QVariantList group_values;
    for (const StatusColumn& c : STATUS_COLUMNS)
        if (c.document_group) {
            groups << c.document_group;
            group_values << c.document_group;
        }
    // A document counts under its group's code of today (grp_id), or its own
    // stored code when its group is gone; nothing is written.
    const QString code = "UPPER(TRIM(COALESCE(g.code, m.grp_code)))";
    select_for_keys("SELECT " + code + " AS grp, m.track_key AS k, m.status FROM doc_master m "
                        "LEFT JOIN doc_group g ON g.id = m.grp_id JOIN (SELECT MAX(m.id) AS id FROM doc_master m "
                        "LEFT JOIN doc_group g ON g.id = m.grp_id WHERE m.track_key IN ",
                    " AND " + code + " IN (" + placeholders(groups.size()) + ") GROUP BY m.track_key, " + code +
                        ") newest ON newest.id = m.id",
                    job_keys, group_values, [&](const RowSet& rows, int r) {
                        status.documents_.insert(key_of(rows.text(r, 0)) + '\n' + key_of(rows.text(r, 1)),
                                                 rows.text(r, 2));
                    });

    // Ordered, received, recorded: which job cards have lines in each table.
    for (const FlagSource& source : flag_sources()) {
        QSet<QString>& found = status.found_[source.table];
        const QString key = source.key;
        const QString condition = source.condition ? QString(" AND ") + source.condition : QString();
        select_for_keys("SELECT DISTINCT " + key + " AS k FROM " + QString(source.table) + " WHERE " + key + " IN ",
                        condition, job_keys, {},
                        [&](const RowSet& rows, int r) { found.insert(key_of(rows.text(r, 0))); });
    }
    return status;
}

QString OrderStatus::cell(int column, const QString& style, const QString& job_card) const
{
    const QString job = key_of(job_card);
    auto has = [&](const char* table) { return found_.value(table).contains(job); };
    auto ordered_received = [&](const char* order_table, const char* receipt_table) {
        return yn(has(order_table)) + "/" + yn(has(receipt_table));
    };

    const QString group = document_group_of(column);
    if (!group.isEmpty()) {
        const auto doc = documents_.constFind(group + '\n' + job);
        return doc == documents_.constEnd() ? QStringLiteral("No") : doc.value();
    }
    switch (column) {
    case 16: return bom_styles_.contains(key_of(style)) ? "Yes" : "No";
    case 24: return yn(has("grey_open_det")) + "/";
    case 25: return ordered_received("grey_po_det", "grey_rec_det");
    case 26: return ordered_received("dye_po_det", "dye_rec_det");
    case 27: return ordered_received("print_po_det", "print_rec_det");
    case 28: return ordered_received("trim_po_det", "trim_rec_det");
    case 34: return yn(has("pack_det"));
    case 35: return yn(has("inv_det"));
    default: break;
    }
    // A stage's column; where cloth is issued to the stage, pieces without any
    // cloth issued show apart.
    const ProductionStage* stage = stage_of_column(column);
    if (!stage)
        return {};
    if (!stage->cloth_detail || !has(stage->table))
        return yn(has(stage->table));
    return has(stage->cloth_detail) ? QStringLiteral("Y") : QString(CUTTING_WITHOUT_ISSUE);
}

QStringList OrderStatus::cells(const QString& style, const QString& job_card) const
{
    QStringList out;
    for (int column = FIRST_STATUS_COLUMN; column <= LAST_STATUS_COLUMN; ++column)
        out << cell(column, style, job_card);
    return out;
}
