#include "core/kit/combo_fill.h"

#include "core/kit/dialogs.h"
#include "core/kit/item_combo.h"

#include <QComboBox>

void size_combo_by_length(QComboBox* combo, int chars)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(chars);
}

int fill_combo_with(ItemCombo* combo, const Rows& rows, const std::function<QString(const Row&)>& text_of,
                    const QString& id_column, const std::optional<ComboEntry>& first)
{
    combo->clear_items();
    QStringList texts;
    QList<int> ids;
    texts.reserve(qsizetype(rows.size()) + 1);
    ids.reserve(qsizetype(rows.size()) + 1);
    if (first) {
        texts << first->text;
        ids << first->id;
    }
    for (const Row& r : rows) {
        texts << text_of(r);
        ids << (id_column.isEmpty() ? 0 : int(r.integer(id_column)));
    }
    combo->add_items(texts, ids);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
    return int(rows.size());
}

int fill_combo(ItemCombo* combo, const Rows& rows, const QString& text_column, const QString& id_column,
               const std::optional<ComboEntry>& first)
{
    return fill_combo_with(
        combo, rows, [&](const Row& r) { return r.text(text_column); }, id_column, first);
}

int fill_combo_from(ItemCombo* combo, const QString& sql, const QVariantList& values, const QString& text_column,
                    const QString& id_column, const std::optional<ComboEntry>& first)
{
    return fill_combo(combo, db_select(sql, values), text_column, id_column, first);
}

bool fill_job_card_list(ItemCombo* combo, const QString& only_track_code)
{
    const int cards = only_track_code.isEmpty()
        ? fill_combo_from(combo, "SELECT id, track_code FROM sku WHERE track_code <> '' ORDER BY track_code", {},
                          "track_code")
        : fill_combo_from(combo,
                          "SELECT id, track_code FROM sku WHERE track_code <> '' AND track_key = UPPER(TRIM(?)) "
                          "ORDER BY track_code",
                          {only_track_code}, "track_code");
    if (cards == 0) {
        message_box("Sku not Found", "SKU Not Defined", Icon::Information);
        return false;
    }
    return true;
}
