#include "core/kit/number_box.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/numbers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace {

const char* const KIND = "number_kind";
const char* const CAPTION = "number_caption";
const char* const NEGATIVE = "number_negative";
bool whole_kind(NumberKind kind)
{
    return kind == NumberKind::CartonNumber || kind == NumberKind::DocumentNumber;
}

// A box the user can type into now.
bool in_use(const QWidget* box)
{
    if (!box->isVisibleTo(box->window()) || !box->isEnabled())
        return false;
    auto* line = qobject_cast<const QLineEdit*>(box);
    return !line || !line->isReadOnly();
}

} // namespace

void declare_number(QLineEdit* box, NumberKind kind, const QString& caption,
                    const QList<QAbstractButton*>& checked_by, Negative negative)
{
    add_input_buttons(box, checked_by);
    box->setProperty(KIND, int(kind));
    box->setProperty(CAPTION, caption);
    box->setProperty(NEGATIVE, negative == Negative::Allowed);
}

void declare_number(QLineEdit* box, NumberKind kind, const QString& caption, const QString& column,
                    const QList<QAbstractButton*>& checked_by, Negative negative)
{
    declare_number(box, kind, caption, checked_by, negative);
    declare_column(box, column);
}

bool is_number_box(const QLineEdit* box)
{
    return box->property(KIND).isValid();
}

NumberKind number_kind(const QLineEdit* box)
{
    return NumberKind(box->property(KIND).toInt());
}

QString number_caption(const QLineEdit* box)
{
    return box->property(CAPTION).toString();
}

bool negative_allowed(const QLineEdit* box)
{
    return box->property(NEGATIVE).toBool();
}

QList<QAbstractButton*> number_buttons(const QLineEdit* box)
{
    return input_buttons(box);
}

bool checked_by(const QLineEdit* box, const QAbstractButton* button)
{
    return input_buttons(box).contains(const_cast<QAbstractButton*>(button));
}

QList<QLineEdit*> number_boxes(QWidget* window)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (is_number_box(box))
            boxes << box;
    return boxes;
}

double number_in(const QLineEdit* box)
{
    return typed_number(box->text()).value_or(0);
}

std::optional<Refusal> number_refusal(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    const QString caption = number_caption(box);
    auto* target = const_cast<QLineEdit*>(box);
    const auto refusal = [&](const QString& text) {
        return Refusal{caption + text, "Invalid " + caption, target};
    };
    const std::optional<double> n = typed_number(box->text());
    const NumberKind kind = number_kind(box);
    if (!n)
        return refusal(" is not a number");
    if (kind == NumberKind::Percentage && negative_allowed(box)) {
        if (*n < -100 || *n > 100)
            return refusal(" must be between -100 and 100");
    } else if (kind == NumberKind::Percentage && (*n < 0 || *n > 100)) {
        return refusal(" must be between 0 and 100");
    }
    if (*n < 0 && !negative_allowed(box))
        return refusal(" cannot be negative");
    if (whole_kind(kind) && *n != std::trunc(*n))
        return refusal(" must be a whole number");
    const QString column = input_column(box);
    if (!column.isEmpty())
        if (auto said = column_refuses_number(box->text(), column_shape(column)))
            return refusal(*said);
    return std::nullopt;
}

namespace {

bool first_refused(const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes)
        if (in_use(box))
            if (auto r = input_refusal(box)) {
                refused(r);
                if (auto* line = qobject_cast<QLineEdit*>(box))
                    line->selectAll();
                return true;
            }
    return false;
}

} // namespace

bool numbers_refused(const QList<QLineEdit*>& boxes)
{
    return first_refused(QList<QWidget*>(boxes.begin(), boxes.end()));
}

bool numbers_refused(const QAbstractButton* button)
{
    QList<QWidget*> boxes;
    for (QWidget* box : button->window()->findChildren<QWidget*>())
        if (input_buttons(box).contains(const_cast<QAbstractButton*>(button)))
            boxes << box;
    return first_refused(boxes);
}
