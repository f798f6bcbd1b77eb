/*
 * Fills ItemCombo lists from query rows, keeps the user's choice across a refill, and gives job
 * card boxes a source built from a style master table registered at start-up. A fill builds
 * parallel lists of texts and ids, adds them in one call, and leaves no entry chosen unless a
 * first entry was given. Job card lookups go through master_names with job_card_source, matching
 * on track_code or on name.
 */
#include "core/kit/combo_fill.h"

#include "core/data/identifier.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"

#include <QComboBox>

void size_combo_by_length(QComboBox* combo, int chars)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(chars);
}

int fill_combo_with(const Field& list, const Rows& rows, const std::function<QString(const Row&)>& text_of,
                    const QString& id_column, const std::optional<ComboEntry>& first)
{
    ItemCombo* combo = list.list();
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
        // With no id column every entry's id is 0, which refill_keeping_choice treats as no id,
        // matching by text instead.
        ids << (id_column.isEmpty() ? 0 : int(r.integer(id_column)));
    }
    combo->add_items(texts, ids);
    // Nothing is chosen for the user; a first entry such as "< All> " is a
    // whole choice of its own and is shown.
    combo->setCurrentIndex(first ? 0 : -1);
    return int(rows.size());
}

int fill_combo(const Field& list, const Rows& rows, const QString& text_column, const QString& id_column,
               const std::optional<ComboEntry>& first)
{
    return fill_combo_with(
        list, rows, [&](const Row& r) { return r.text(text_column); }, id_column, first);
}

int fill_combo_from(const Field& list, const QString& sql, const QVariantList& values, const QString& text_column,
                    const QString& id_column, const std::optional<ComboEntry>& first)
{
    return fill_combo(list, db_select(sql, values), text_column, id_column, first);
}

void refill_keeping_choice(const Field& field, const std::function<void()>& refill)
{
    ItemCombo* list = field.list();
    // The choice is read before the refill, which clears the entries. Typed text is kept only for
    // an editable list showing no entry.
    const int chosen = list->chosen_index();
    const int id = list->id_at(chosen);
    const QString text = chosen >= 0 ? list->itemText(chosen) : QString();
    const QString typed = list->isEditable() && chosen < 0 ? list->currentText() : QString();
    refill();
    // An id of 0 means the entries carry no ids, so the text is looked for instead. A list that
    // had no choice is never given one.
    const bool kept = chosen >= 0 && (id != 0 ? list->select_id(id) : list->select_text(text));
    if (kept)
        return;
    // Whatever the refill chose is undone, and the text typed before is put back.
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->setEditText(typed);
}

namespace {
QString& job_card_table()
{
    static QString table;
    return table;
}
} // namespace

void register_job_card_master(const QString& table)
{
    // The name is trimmed because it later goes into statements through table_name and
    // quoted_identifier.
    job_card_table() = table.trimmed();
}

MasterSource job_card_source(MatchOn on)
{
    // Read along the master's track_code or name index; a job card is `> ''`.
    MasterSource source{job_card_table(), "name, track_code"};
    // The name column decides what entries are matched and ordered by: track_code for job cards,
    // name for styles.
    source.name = on == MatchOn::JobCard ? "track_code" : "name";
    return source;
}

MasterSource stored_job_card_source()
{
    MasterSource source{job_card_table()};
    source.name = "track_key";
    return source;
}

Rows job_card_matches(const QString& typed, MatchOn on)
{
    return held_master_names(job_card_source(on)).matches(typed, JOB_CARD_MATCHES);
}

Rows first_job_cards(MatchOn on)
{
    return master_names(job_card_source(on)).first(JOB_CARD_MATCHES);
}

void refill_as_typed(const Field& list, const std::function<void(const QString& typed)>& refill)
{
    list.list()->set_refill(refill);
}

void keep_entries_as_typed(const Field& list)
{
    list.list()->set_refill({});
}

bool fill_job_card_box(const Field& list, const QString& only_track_code)
{
    int cards = 0;
    if (!only_track_code.isEmpty()) {
        // With a named job card, only rows whose track_code is not empty and whose track_key
        // equals the name, trimmed and upper-cased, are listed. The box still gets job_card_source
        // as its entry source.
        cards = fill_combo_from(list,
                                "SELECT id, track_code FROM " + quoted_identifier(table_name(job_card_table())) +
                                    " WHERE track_code <> '' AND track_key = UPPER(TRIM(?)) ORDER BY track_code",
                                {only_track_code}, "track_code");
        list.list()->set_entry_source(job_card_source());
    } else {
        cards = fill_master_box(list, job_card_source());
    }
    // Zero rows from either branch tells the user and returns false.
    if (cards == 0) {
        message_box("Sku not Found", "SKU Not Defined", Icon::Information);
        return false;
    }
    return true;
}

QString typed_or_entry_value(const Field& box, const Field& list, const QStringList& entry_values)
{
    const QString typed = box.text().trimmed();
    // When chosen_index is -1 or past the end of entry_values, QStringList::value gives an empty
    // string, so the result is empty.
    return typed.isEmpty() ? entry_values.value(list.list()->chosen_index()).trimmed() : typed;
}
