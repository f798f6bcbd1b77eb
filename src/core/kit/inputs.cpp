/*
 * Declares a window's inputs as fields in their roles, finds the editable widgets that no field
 * declares, and turns two server refusals into a message aimed at a box: a removed master entry
 * and a value its column cannot hold. written_table names the table a statement writes, so
 * column_refusal_shown can match the server's column to a declared field of that table.
 */
#include "core/kit/inputs.h"

#include "core/data/db.h"
#include "core/kit/columns.h"
#include "core/kit/dialogs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_names.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

// The length a text box's column holds; 0 when the column sets none.
int chars_of(const Field& f)
{
    return f.column().isEmpty() ? 0 : column_shape(f.column()).max_chars;
}

// Declares the box in a role, with its caption when one is given.
Field& declare_as(QWidget* box, InputRole role, const QString& caption = {})
{
    Field& f = declare_field(box);
    f.set_role(role);
    if (!caption.isEmpty())
        f.set_caption(caption);
    return f;
}

// A widget that is a part of another input or of the kit's pop-ups and grids.
bool part_of_another(const QWidget* w, const QWidget* window)
{
    // Walks up to, but not including, the window: the line edit inside a combo or spin box, or a
    // calendar's or view's children, count as part of that input.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// A combo box counts as editable whether or not its text can be typed; line edits, text edits and
// spin boxes count only when not read-only.
bool editable(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (qobject_cast<const QComboBox*>(w))
        return true;
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<const QTextEdit*>(w))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return false;
}

} // namespace

Field& declare_text(QWidget* box, const QString& column, const QString& caption,
                    const QList<QAbstractButton*>& stored_by)
{
    Field& f = declare_as(box, InputRole::Text, caption);
    if (!column.isEmpty())
        f.set_column(column);
    f.add_buttons(stored_by);
    return f;
}

Field& declare_date(QLineEdit* box, const QString& caption, const QList<QAbstractButton*>& stored_by)
{
    Field& f = declare_as(box, InputRole::Date, caption);
    f.add_buttons(stored_by);
    return f;
}

Field& declare_master(QComboBox* list)
{
    return declare_as(list, InputRole::MasterList);
}

Field& declare_fixed_list(QComboBox* list, const QString& caption, const QList<QAbstractButton*>& stored_by)
{
    Field& f = declare_as(list, InputRole::FixedList, caption);
    f.add_buttons(stored_by);
    return f;
}

Field& declare_filter(QWidget* box)
{
    return declare_as(box, InputRole::Filter);
}

// Only a nonempty column's shape can shorten a line edit's length, never lengthen it: with
// max_chars 40 a box of 32767 drops to 40, while one of 20 stays 20.
void declare_column(Field& number_box, const QString& column)
{
    number_box.set_column(column);
    if (column.isEmpty())
        return;
    const ColumnShape c = column_shape(column);
    auto* line = number_box.widget<QLineEdit>();
    if (line && c.max_chars > 0 && line->maxLength() > c.max_chars)
        line->setMaxLength(c.max_chars);
}

// Keeps only widgets in the same top-level window, so widgets of a separate dialog or pop-up
// parented here are left out.
QList<QWidget*> editable_inputs(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window->window() && editable(w) && !part_of_another(w, window))
            out << w;
    return out;
}

QList<QWidget*> undeclared_inputs(QWidget* window)
{
    QSet<const QWidget*> declared;
    for (const Field* f : fields_of(window))
        if (f->role() != InputRole::None)
            declared << f->box();
    QList<QWidget*> out;
    for (QWidget* w : editable_inputs(window))
        if (!declared.contains(w))
            out << w;
    return out;
}

QString written_table(const QString& statement)
{
    // Captures the first table after INSERT [IGNORE] INTO, REPLACE INTO or UPDATE, with or without
    // backticks: "UPDATE `styles` SET ..." gives styles.
    static const QRegularExpression writes(
        "^\\s*(?:INSERT\\s+(?:IGNORE\\s+)?INTO|REPLACE\\s+INTO|UPDATE)\\s+`?([A-Za-z0-9_]+)`?",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = writes.match(statement);
    if (!m.hasMatch())
        return {};
    // An UPDATE of several tables (joined or listed) does not say whose column it was.
    if (statement.trimmed().startsWith("UPDATE", Qt::CaseInsensitive)) {
        // The text before the first SET with whitespace around it: "UPDATE a JOIN b ON ... SET
        // x=1" leaves "UPDATE a JOIN b ON ...", which holds JOIN, so no table is named.
        const QString tables = statement.section(QRegularExpression("\\sSET\\s", QRegularExpression::CaseInsensitiveOption), 0, 0);
        if (tables.contains(',') || tables.contains(QRegularExpression("\\bJOIN\\b", QRegularExpression::CaseInsensitiveOption)))
            return {};
    }
    return m.captured(1);
}

bool removed_entry_shown(const DbError& e)
{
    const auto* removed = dynamic_cast<const EntryRemoved*>(&e);
    if (!removed)
        return false;
    const ChosenEntry& entry = removed->entry;
    // The entry is forgotten from the held master names even when no box in front shows it.
    forget_master_entry(entry.source.table, entry.id);
    QWidget* box = nullptr;
    if (QWidget* front = dialog_parent()) {
        // Takes the first master list of the front window that reads the same table, in any letter
        // case, and whose box caption matches the entry's; that box goes with the refusal.
        for (const Field* f : fields_of(front->window())) {
            ItemCombo* list = f->list();
            if (!list || f->role() != InputRole::MasterList || !list->entry_source() ||
                list->entry_source()->table.compare(entry.source.table, Qt::CaseInsensitive) != 0 ||
                box_caption(f->box()) != entry.caption)
                continue;
            box = f->box();
            // Its entry leaves the list; what the box shows stays, to be chosen again.
            for (int i = list->count() - 1; i >= 0; --i) {
                if (list->id_at(i) != entry.id)
                    continue;
                const QString shown = list->current_text();
                if (list->currentIndex() == i)
                    list->setCurrentIndex(-1);
                list->removeItem(i);
                if (list->isEditable())
                    list->setEditText(shown);
            }
            break;
        }
    }
    return refused(Refusal{removed->server_message, removed->title, box});
}

bool column_refusal_shown(const DbError& e)
{
    // Group 1 is the server's wording, group 2 the column name in backticks or single quotes.
    static const QRegularExpression said(
        "(Out of range value|Data too long|Data truncated) for column [`']([^`']+)[`']");
    // The server's words stand alone or in brackets after the plain text.
    const QRegularExpressionMatch m = said.match(e.server_message);
    if (!m.hasMatch())
        return false;
    const QString column = m.captured(2);
    const QString table = written_table(e.statement);
    QWidget* front = dialog_parent();
    // Without a table or a window in front, show_db_error falls back to its own boxes.
    if (table.isEmpty() || !front)
        return false;
    // The window whose action ran: the user pressed its button, so it is in front.
    QWidget* window = front->window();
    // Only a field of the written table and column whose box would be visible in the window takes
    // the refusal; the first such field wins.
    for (const Field* f : fields_of(window)) {
        if (f->table().compare(table, Qt::CaseInsensitive) != 0 ||
            f->column_name().compare(column, Qt::CaseInsensitive) != 0 || !f->box()->isVisibleTo(window))
            continue;
        const QString caption = box_caption(f->box());
        const int chars = chars_of(*f);
        // Out-of-range and truncated values read "is too large"; too-long data names the column's
        // length when it sets one, so a 40-character column gives " takes at most 40 characters".
        const QString what = m.captured(1) != "Data too long" ? QString(" is too large to be stored")
                             : chars > 0 ? QString(" takes at most %1 characters").arg(chars)
                                         : QString(" is too long to be stored");
        return refused(Refusal{caption + what, "Invalid " + caption, f->box()});
    }
    return false;
}
