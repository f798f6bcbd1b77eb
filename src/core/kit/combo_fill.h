#pragma once
#include "core/data/db.h"

#include <QString>
#include <functional>
#include <optional>

class ItemCombo;
class QComboBox;

// An entry put before the rows of a query, such as "< All> " or "<Main>".
struct ComboEntry {
    QString text;
    int id = 0;
};

// The first entry of an item list that means every item.
inline const QString ALL_ITEMS = QStringLiteral("< All Items > ");

// How many characters wide a list is made when nothing else is said.
constexpr int COMBO_MIN_CHARS = 12;

// Sizes a combo box by a number of characters instead of measuring its
// entries, so a list of thousands of entries opens as fast as an empty one.
void size_combo_by_length(QComboBox* combo, int chars = COMBO_MIN_CHARS);

// Refills a list from query rows: the optional first entry, then one entry per
// row showing its `text_column` and keeping its `id_column` as the entry's id.
// The first entry is chosen afterwards (none when the list is empty); no
// "picked" is sent. Returns the count of rows added (the first entry not counted).
int fill_combo(ItemCombo* combo, const Rows& rows, const QString& text_column = "name",
               const QString& id_column = "id", const std::optional<ComboEntry>& first = std::nullopt);

// The same with each entry's text made from its row, e.g. "name (location)".
int fill_combo_with(ItemCombo* combo, const Rows& rows, const std::function<QString(const Row&)>& text_of,
                    const QString& id_column = "id", const std::optional<ComboEntry>& first = std::nullopt);

// Runs the query (bound values only) and fills the list from its rows.
int fill_combo_from(ItemCombo* combo, const QString& sql, const QVariantList& values = {},
                    const QString& text_column = "name", const QString& id_column = "id",
                    const std::optional<ComboEntry>& first = std::nullopt);

// Fills a job card list with the job cards of the style master, or with only
// `only_track_code` (compared trimmed and upper-cased) when a drill-down names
// one. With no job card it says "Sku not Found" / "SKU Not Defined" and returns false.
bool fill_job_card_list(ItemCombo* combo, const QString& only_track_code = {});
