/*
 * Holds the statements of the style screens on sku and its master tables. style_rows quotes each
 * column and maps a sort index onto a fixed ORDER BY. write_style checks the job card before
 * writing. Both writers update inside a Transaction, after refuse_if_changed compares the row with
 * the stamp taken when it was opened; inserts use neither stamp nor transaction.
 */
#include "masters/style_store.h"

#include "core/data/identifier.h"

namespace {

struct SortChoice {
    const char* caption;
    const char* order;
};

const SortChoice sort_choices[] = {
    {"ID", "id DESC"},
    {"Sku", "name, id"},
    {"Job Card", "track_code, id"},
    {"Buyer", "buyer, id"},
    {"Brand", "brand, id"},
    {"Color", "color, id"},
};

// A statement refused by the unique key on the job card number.
bool is_job_card_clash(const DbError& e)
{
    // Recognised by the constraint's name in the server's message; write_style rethrows any other
    // DbError.
    return e.server_message.contains("sku_track_key");
}

bool job_card_taken(const QString& job_card, int own_id)
{
    // Counts other styles whose track_key equals the trimmed, upper-cased job card, so " ab-1 "
    // matches "AB-1". own_id leaves the style itself out; with id 0 on an insert every style
    // counts.
    return db_value("SELECT COUNT(*) FROM sku WHERE track_key = UPPER(TRIM(?)) AND id <> ?", {job_card, own_id})
               .toInt() > 0;
}

// A style as the user knows it: by its job card, as it was opened.
QString style_name(const RowStamp& loaded)
{
    return "Style " + loaded.text("name").trimmed() + " (job card " + loaded.text("track_code").trimmed() + ")";
}

} // namespace

const QStringList& style_sort_choices()
{
    static const QStringList captions = [] {
        QStringList out;
        for (const SortChoice& c : sort_choices)
            out << c.caption;
        return out;
    }();
    return captions;
}

RowSet style_rows(const QStringList& columns, int sort)
{
    QStringList read;
    for (const QString& c : columns)
        read << quoted_identifier(c);
    const QString order =
        sort >= 0 && sort < int(std::size(sort_choices)) ? QString(" ORDER BY ") + sort_choices[sort].order : QString();
    return db_rows("SELECT " + read.join(", ") + " FROM sku" + order);
}

Rows style_categories()
{
    return db_select("SELECT id, name FROM sku_group ORDER BY name");
}

Rows style_buyers()
{
    return db_select("SELECT id, name FROM buyer WHERE type = 0 ORDER BY name");
}

Rows style_brands()
{
    return db_select("SELECT id, name FROM brand ORDER BY name");
}

StyleWrite write_style(int id, const Columns& values, const QString& job_card, const RowStamp& loaded)
{
    // Another workstation can store the same job card after this lookup; the catch below gives
    // that clash the same result.
    if (job_card_taken(job_card, id))
        return StyleWrite::JobCardTaken;
    try {
        // An id of 0 or below inserts. For an update, matched is the number of rows updated, and 0
        // means the style was deleted, giving Gone.
        if (id <= 0) {
            insert_row("sku", values);
            return StyleWrite::Written;
        }
        Transaction transaction;
        transaction.names(style_name(loaded));
        refuse_if_changed(loaded, style_name(loaded));
        const int matched = update_row("sku", id, values);
        transaction.commit();
        return matched > 0 ? StyleWrite::Written : StyleWrite::Gone;
    } catch (const DbError& e) {
        if (!is_job_card_clash(e))
            throw;
        return StyleWrite::JobCardTaken;
    }
}

bool write_style_rates(int id, const Columns& values, const RowStamp& loaded)
{
    Transaction transaction;
    transaction.names(style_name(loaded));
    refuse_if_changed(loaded, style_name(loaded));
    const int matched = update_row("sku", id, values);
    transaction.commit();
    return matched > 0;
}

int delete_style(int id)
{
    return db_exec("DELETE FROM sku WHERE id = ?", {id});
}
