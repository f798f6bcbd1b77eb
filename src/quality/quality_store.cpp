/*
 * Runs the SQL behind the quality document screens: the group and inspection type lists, the
 * doc_master records of one job card or of every document, one record with its group code, and the
 * doc_issue log of a document. Queries with an optional group name build their WHERE text and
 * their bound values side by side, and of_group appends a clause and its value together so
 * placeholders and values stay in step. The save statements expect the caller's transaction around
 * them. The location lookups tell which stored files a record still names.
 */
#include "quality/quality_store.h"

#include "shared_store/order_lines.h"

namespace {

// Narrows a documents query to one group by name, when one is given.
void of_group(QString& sql, QVariantList& values, const QString& group_name)
{
    // A blank or all-space name adds no clause, so the query covers every group.
    if (group_name.trimmed().isEmpty())
        return;
    // Both sides are trimmed and upper-cased, so " quality " matches a stored "Quality". The value
    // is appended right after, binding it to this placeholder, which follows the job card's in
    // job_card_documents.
    sql += " AND UPPER(TRIM(grp_name)) = UPPER(TRIM(?))";
    values << group_name;
}

} // namespace

Rows document_groups()
{
    return db_select("SELECT id, name, code FROM doc_group ORDER BY name");
}

QStringList document_group_codes()
{
    QStringList codes;
    // DISTINCT runs on the trimmed code, so "A1" and " A1 " give one entry.
    for (const Row& group : db_select("SELECT DISTINCT TRIM(code) AS code FROM doc_group WHERE TRIM(code) <> ''"))
        codes << group.text("code");
    return codes;
}

Rows inspection_types()
{
    return db_select("SELECT id, name FROM ins_type ORDER BY id");
}

std::optional<JobCardBuyer> job_card_buyer(const QString& job_card)
{
    // Without an order line the style master is not queried at all.
    const std::optional<Row> line = first_order_line(job_card);
    if (!line)
        return std::nullopt;
    // A job card the style master lacks leaves job_card_id at 0; sku rows with a blank track_code
    // never match.
    const int job_card_id =
        db_value("SELECT id FROM sku WHERE track_key = UPPER(TRIM(?)) AND track_code <> ''", {job_card}).toInt();
    // The job card comes from the order line's track_code, spelled as the order stores it rather
    // than as the caller typed it.
    return JobCardBuyer{line->text("track_code"), line->text("party"), job_card_id,
                        static_cast<int>(line->integer("party_id"))};
}

Rows job_card_documents(const QString& job_card, const QString& group_name)
{
    QString sql = "SELECT id, doc_no, doc_name, st_date, created_by, verified_by, grp_name, doc_location, doc_type, "
                  "last_rev_date, tot_rev, buyer, brand, track_code, status FROM doc_master "
                  "WHERE track_key = UPPER(TRIM(?)) AND id > 0";
    QVariantList values = {job_card};
    of_group(sql, values, group_name);
    // ORDER BY goes on after of_group so the group clause stays inside the WHERE.
    return db_select(sql + " ORDER BY id", values);
}

std::shared_ptr<const RowSet> all_documents(const QString& group_name)
{
    QString sql = "SELECT id, doc_no, doc_name, st_date, created_by, verified_by, grp_name, doc_location, doc_type, "
                  "last_rev_date, tot_rev, change_req FROM doc_master WHERE id > 0";
    QVariantList values;
    of_group(sql, values, group_name);
    // The rows are held in a shared, read-only set that the screen can keep as long as it needs
    // them.
    return std::make_shared<const RowSet>(db_rows(sql + " ORDER BY id", values));
}

std::optional<Row> document_record(int id)
{
    // The LEFT JOIN keeps a record whose group row is gone; COALESCE then falls back to the
    // grp_code stored on the record.
    return db_first("SELECT m.*, COALESCE(g.code, m.grp_code) AS group_code FROM doc_master m "
                    "LEFT JOIN doc_group g ON g.id = m.grp_id WHERE m.id = ?",
                    {id});
}

RowStamp document_stamp(int id)
{
    return RowStamp::of("doc_master", "id", id);
}

int insert_document(const Columns& values)
{
    return static_cast<int>(insert_row("doc_master", values));
}

void update_document(int id, const Columns& values)
{
    update_row("doc_master", id, values);
}

std::optional<Row> document_file_of(int id)
{
    return db_first("SELECT doc_location, doc_type FROM doc_master WHERE id = ?", {id});
}

void set_document_file(int id, const QString& stored_name)
{
    // Both columns get the same name, so doc_location, which document_file_of and the location
    // lookups read, names the new file.
    db_exec("UPDATE doc_master SET doc_file_name = ?, doc_location = ? WHERE id = ?", {stored_name, stored_name, id});
}

bool location_named_elsewhere(int id, const QString& location)
{
    // doc_location is compared exactly, with no trimming or case folding, unlike group names and
    // job cards.
    return db_value("SELECT COUNT(*) FROM doc_master WHERE id <> ? AND doc_location = ?", {id, location}).toInt() > 0;
}

QHash<int, QString> document_locations(const QList<int>& ids)
{
    QHash<int, QString> named;
    // An empty list returns before querying, since "IN ()" is not valid SQL.
    if (ids.isEmpty())
        return named;
    QVariantList values;
    for (const int id : ids)
        values << id;
    // The ids are bound in list order, one per placeholder; an id given twice still yields one
    // entry.
    for (const Row& r : db_select("SELECT id, doc_location FROM doc_master WHERE id IN (" +
                                      placeholders(int(values.size())) + ")",
                                  values))
        named.insert(int(r.integer("id")), r.text("doc_location"));
    return named;
}

QSet<QString> named_locations(const QStringList& locations)
{
    QSet<QString> named;
    if (locations.isEmpty())
        return named;
    QVariantList values;
    for (const QString& location : locations)
        values << location;
    for (const Row& r : db_select("SELECT DISTINCT doc_location FROM doc_master WHERE doc_location IN (" +
                                      placeholders(int(values.size())) + ")",
                                  values))
        named.insert(r.text("doc_location"));
    return named;
}

Rows document_issues(int document_id)
{
    return db_select("SELECT id, issue_date, issuer_name, rec_name, rec_department FROM doc_issue "
                     "WHERE doc_id = ? ORDER BY id",
                     {document_id});
}

int insert_issue(int document_id, const Columns& values)
{
    Columns issue = values;
    // doc_id is added to a copy, so the caller's columns stay as passed.
    issue.push_back({"doc_id", document_id});
    return static_cast<int>(insert_row("doc_issue", issue));
}

int delete_issue(qlonglong id)
{
    return db_exec("DELETE FROM doc_issue WHERE id = ?", {id});
}
