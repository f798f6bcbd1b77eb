#include "core/kit/inputs.h"

#include "core/data/db.h"
#include "core/kit/columns.h"
#include "core/kit/dialogs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>

using InputButtons = QList<QPointer<QAbstractButton>>;
Q_DECLARE_METATYPE(InputButtons)

namespace {

const char* const BUTTONS = "input_buttons";
const char* const ROLE = "input_role";
const char* const COLUMN = "input_column";
const char* const CAPTION = "input_caption";

void set_declared(QWidget* box, InputRole role, const QString& column = {}, const QString& caption = {})
{
    box->setProperty(ROLE, int(role));
    if (!column.isEmpty())
        box->setProperty(COLUMN, column);
    if (!caption.isEmpty())
        box->setProperty(CAPTION, caption);
}

// The length a text box's column holds; 0 when the column sets none.
int chars_of(const QWidget* box)
{
    const QString column = input_column(box);
    return column.isEmpty() ? 0 : column_shape(column).max_chars;
}

// A widget that is a part of another input or of the kit's pop-ups and grids.
bool part_of_another(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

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

void declare_text(QWidget* box, const QString& column, const QString& caption,
                  const QList<QAbstractButton*>& stored_by)
{
    set_declared(box, InputRole::Text, column, caption);
    add_input_buttons(box, stored_by);
    const int chars = chars_of(box);
    if (chars <= 0)
        return;
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (auto* list = qobject_cast<QComboBox*>(box))
        line = list->lineEdit();
    if (line && (line->maxLength() > chars))
        line->setMaxLength(chars);
}

void add_input_buttons(QWidget* box, const QList<QAbstractButton*>& buttons)
{
    InputButtons all = box->property(BUTTONS).value<InputButtons>();
    for (QAbstractButton* b : buttons)
        if (b && !all.contains(b))
            all << b;
    box->setProperty(BUTTONS, QVariant::fromValue(all));
}

QList<QAbstractButton*> input_buttons(const QWidget* box)
{
    QList<QAbstractButton*> out;
    for (const QPointer<QAbstractButton>& b : box->property(BUTTONS).value<InputButtons>())
        if (b)
            out << b.data();
    return out;
}

void declare_date(QLineEdit* box, const QString& caption, const QList<QAbstractButton*>& stored_by)
{
    set_declared(box, InputRole::Date, {}, caption);
    add_input_buttons(box, stored_by);
}

void declare_master(QComboBox* list)
{
    set_declared(list, InputRole::MasterList);
}

void declare_fixed_list(QComboBox* list)
{
    set_declared(list, InputRole::FixedList);
}

void declare_filter(QWidget* box)
{
    set_declared(box, InputRole::Filter);
}

void declare_column(QLineEdit* number_box, const QString& column)
{
    number_box->setProperty(COLUMN, column);
    if (column.isEmpty())
        return;
    const ColumnShape c = column_shape(column);
    if (c.max_chars > 0 && number_box->maxLength() > c.max_chars)
        number_box->setMaxLength(c.max_chars);
}

InputRole input_role(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box); line && is_number_box(line))
        return InputRole::Number;
    if (auto* list = qobject_cast<const ItemCombo*>(box); list && list->is_master())
        return InputRole::MasterList;
    const QVariant role = box->property(ROLE);
    return role.isValid() ? InputRole(role.toInt()) : InputRole::None;
}

bool column_declared(const QWidget* box)
{
    return box->property(COLUMN).isValid();
}

QString input_column(const QWidget* box)
{
    return box->property(COLUMN).toString();
}

QString input_caption(const QWidget* box)
{
    switch (input_role(box)) {
    case InputRole::Number:
        return number_caption(static_cast<const QLineEdit*>(box));
    case InputRole::MasterList:
        return static_cast<const ItemCombo*>(box)->master_caption();
    default:
        return box->property(CAPTION).toString();
    }
}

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
    QList<QWidget*> out;
    for (QWidget* w : editable_inputs(window))
        if (input_role(w) == InputRole::None)
            out << w;
    return out;
}

QString input_text(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(box))
        return edit->toPlainText();
    return {};
}

std::optional<Refusal> input_refusal(const QWidget* box)
{
    auto* target = const_cast<QWidget*>(box);
    const QString caption = input_caption(box);
    switch (input_role(box)) {
    case InputRole::Number:
        return number_refusal(static_cast<const QLineEdit*>(box));
    case InputRole::Text: {
        const int chars = chars_of(box);
        if (chars > 0 && input_text(box).size() > chars)
            return Refusal{caption + QString(" takes at most %1 characters").arg(chars), "Invalid " + caption, target};
        return std::nullopt;
    }
    case InputRole::Date: {
        const QString text = input_text(box);
        if (!text.trimmed().isEmpty() && !is_valid_date(text))
            return Refusal{"Invalid " + caption + " in format DD/MM/YYYY", "Date not valid", target};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool column_refusal_shown(const DbError& e)
{
    static const QRegularExpression said(
        "(Out of range value|Data too long|Data truncated) for column [`']([^`']+)[`']");
    // The server's words stand alone or in brackets after the plain text.
    const QRegularExpressionMatch m = said.match(e.server_message);
    if (!m.hasMatch())
        return false;
    const QString column = m.captured(2).toLower();
    QList<QWidget*> windows;
    if (QWidget* front = dialog_parent())
        windows << front->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !windows.contains(w))
            windows << w;
    for (QWidget* window : windows)
        for (QWidget* box : editable_inputs(window)) {
            const QString declared = input_column(box).toLower();
            if (declared.isEmpty() || declared.section('.', -1) != column || !box->isVisibleTo(window))
                continue;
            const QString caption = input_caption(box);
            const QString what = m.captured(1) == "Data too long" ? " is too long to be stored"
                                                                  : " is too large to be stored";
            return refused(Refusal{caption + what, "Invalid " + caption, box});
        }
    return false;
}
