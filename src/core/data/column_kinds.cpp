#include "core/data/column_kinds.h"

#include "core/data/db.h"

#include <QHash>
#include <QSet>

namespace {

// The columns of codes and reference numbers in every table.
const QSet<QString>& code_columns()
{
    static const QSet<QString> codes = {
        "code",       "track_code",  "party_no",   "party_po_no", "po_no",     "challan_no",  "bill_no",
        "inv_no",     "lr_no",       "doc_no",     "tran_no",     "carton_no", "dc_code",     "asn",
        "st_code",    "desp_st_code", "gstin",     "desp_gstin",  "pan",       "cin",         "tin",
        "pin",        "desp_pin",    "hsn",        "hsncode",     "pcode",     "eancode",     "vendor_code",
        "grp_code",   "bcode",       "article",    "art_xs",      "art_s",     "art_m",       "art_l",
        "art_xl",     "art_xxl",     "e_way",      "email",       "comp_email", "comp_gstin", "comp_pan",
        "comp_cin",   "comp_st_code"};
    return codes;
}

// The columns of names, and of masters' names kept on documents, in every
// table (`name` itself is one, but in sku, where it is the style number).
const QSet<QString>& name_columns()
{
    static const QSet<QString> names = {
        "name",      "party",      "ship_name",  "buyer_name",  "loc_name",       "dc_name",    "buyer",
        "item",      "grey",       "trim",       "color",       "unit",           "uom",        "categ",
        "brand",     "grp_name",   "doc_name",   "issuer_name", "rec_name",       "rec_department",
        "created_by", "verified_by", "cont_pers", "city",       "state"};
    return names;
}

// The columns of "dd/mm/yyyy" texts.
const QSet<QString>& date_columns()
{
    static const QSet<QString> dates = {
        "date",      "tran_date", "party_date", "party_exp",     "party_comp", "po_date",   "party_po_date",
        "lr_date",   "inv_date",  "st_date",    "last_rev_date", "issue_date", "desp_date", "comp_date"};
    return dates;
}

// Where one table gives a column a kind of its own: "table.column".
const QHash<QString, ColumnKind>& table_kinds()
{
    static const QHash<QString, ColumnKind> kinds = {
        {"sku.name", ColumnKind::Text},         // the style number, stored as typed
        {"buyer.detail_3", ColumnKind::Code},   // DC Code, copied onto packing lists
        {"buyer.detail_5", ColumnKind::Code},   // Vendor Code
        {"buyer.detail_6", ColumnKind::Code},   // Job Card Prefix
        {"supplier.detail_6", ColumnKind::Code},  // Vendor Code
    };
    return kinds;
}

// The numeric columns of the schema: "table.column" and the bare column
// names, read once per database.
struct NumericColumns {
    QSet<QString> in_table;
    QSet<QString> anywhere;
};

const NumericColumns* numeric_columns()
{
    static QHash<QString, NumericColumns> by_database;
    const QString database = g_connection.databaseName();
    auto it = by_database.constFind(database);
    if (it != by_database.constEnd())
        return &it.value();
    NumericColumns numeric;
    try {
        const Rows rows = db_select(
            "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = DATABASE() "
            "AND data_type IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint', 'decimal', 'double', 'float')");
        for (const Row& r : rows) {
            numeric.in_table.insert((r.text(0) + "." + r.text(1)).toLower());
            numeric.anywhere.insert(r.text(1).toLower());
        }
    } catch (const DbError&) {
        return nullptr;  // no connection: nothing is known to be numeric, and it is asked again later
    }
    return &by_database.insert(database, numeric).value();
}

} // namespace

ColumnKind column_kind(const QString& table, const QString& column)
{
    const QString c = column.trimmed().toLower();
    const QString t = table.trimmed().toLower();
    if (!t.isEmpty()) {
        const auto own = table_kinds().constFind(t + "." + c);
        if (own != table_kinds().constEnd())
            return own.value();
    }
    if (code_columns().contains(c))
        return ColumnKind::Code;
    if (name_columns().contains(c))
        return ColumnKind::Name;
    if (date_columns().contains(c))
        return ColumnKind::Date;
    if (const NumericColumns* numeric = numeric_columns())
        if (t.isEmpty() ? numeric->anywhere.contains(c) : numeric->in_table.contains(t + "." + c))
            return ColumnKind::Number;
    return ColumnKind::Text;
}

namespace {

bool holds_line_break(const QString& text)
{
    return text.contains('\n') || text.contains('\r');
}

// Free text as typed, but for a line break at either end (a pasted line's
// own newline), which goes with the blanks and tabs beside it.
QString free_text_stored(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin].isSpace())
        ++begin;
    if (!holds_line_break(text.left(begin)))
        begin = 0;
    qsizetype end = text.size();
    while (end > begin && text[end - 1].isSpace())
        --end;
    if (!holds_line_break(text.mid(end)))
        end = text.size();
    return text.mid(begin, end - begin);
}

} // namespace

QVariant stored_as(ColumnKind kind, const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    if (kind == ColumnKind::Text) {
        const QString text = value.toString();
        return text.isNull() ? value : QVariant(free_text_stored(text));
    }
    const QString trimmed = value.toString().trimmed();
    return trimmed.isNull() ? QString("") : trimmed;  // a null text would be bound as NULL
}
