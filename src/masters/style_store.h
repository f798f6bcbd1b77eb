#pragma once
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"

#include <QString>
#include <QStringList>

// The reads and writes of the style screens: the style master (skumaster)
// and the piece-rate screen (skurate), both on the sku table. Job card
// numbers are compared trimmed and upper-cased (sku.track_key).

// The sort choices of the style lists, in the list's order: "ID", "Sku",
// "Job Card", "Buyer", "Brand", "Color".
const QStringList& style_sort_choices();
// Every style: the columns named (columns of sku, in their order), in the
// order of sort choice `sort` (an index of style_sort_choices; the server's
// own order for any other).
RowSet style_rows(const QStringList& columns, int sort);

// The entries (id, name) of the style's masters, by name: categories
// (sku_group), main buyers and brands (the colours are master_lists.h's).
Rows style_categories();
Rows style_buyers();
Rows style_brands();

// How a write of a style ended.
enum class StyleWrite {
    Written,
    Gone,          // the style was deleted meanwhile: nothing written
    JobCardTaken,  // another style has the job card number: nothing written
};
// Adds a style (id 0) or writes `values` over style `id`. The job card
// `job_card` must be no other style's: it is looked up first, and a clash on
// the table's unique key (another workstation stored it meanwhile) ends the
// same way.
// An update is refused when another workstation changed the style since
// `loaded` was stamped (RecordChanged, nothing written).
StyleWrite write_style(int id, const Columns& values, const QString& job_card, const RowStamp& loaded = {});
// Writes `values` (the piece rates) over style `id`; false when it is gone.
// Refused as write_style is when the style changed since `loaded`.
bool write_style_rates(int id, const Columns& values, const RowStamp& loaded = {});
// Deletes style `id`; the rows deleted.
int delete_style(int id);
