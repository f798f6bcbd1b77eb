#include "core/kit/number_box.h"

#include "core/kit/numbers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

using NumberButtons = QList<QPointer<QAbstractButton>>;
Q_DECLARE_METATYPE(NumberButtons)

namespace {

const char* const KIND = "number_kind";
const char* const CAPTION = "number_caption";
const char* const NEGATIVE = "number_negative";
const char* const BUTTONS = "number_buttons";

NumberButtons buttons_of(const QLineEdit* box)
{
    return box->property(BUTTONS).value<NumberButtons>();
}

bool whole_kind(NumberKind kind)
{
    return kind == NumberKind::CartonNumber || kind == NumberKind::DocumentNumber;
}

// A box the user can type into now.
bool in_use(const QLineEdit* box)
{
    return box->isVisibleTo(box->window()) && box->isEnabled() && !box->isReadOnly();
}

} // namespace

void declare_number(QLineEdit* box, NumberKind kind, const QString& caption,
                    const QList<QAbstractButton*>& checked_by, Negative negative)
{
    NumberButtons buttons = buttons_of(box);
    for (QAbstractButton* b : checked_by)
        if (b && !buttons.contains(b))
            buttons << b;
    box->setProperty(KIND, int(kind));
    box->setProperty(CAPTION, caption);
    box->setProperty(NEGATIVE, negative == Negative::Allowed);
    box->setProperty(BUTTONS, QVariant::fromValue(buttons));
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
    QList<QAbstractButton*> out;
    for (const QPointer<QAbstractButton>& b : buttons_of(box))
        if (b)
            out << b.data();
    return out;
}

bool checked_by(const QLineEdit* box, const QAbstractButton* button)
{
    for (const QPointer<QAbstractButton>& b : buttons_of(box))
        if (b == button)
            return true;
    return false;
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
    if (kind == NumberKind::Percentage && (*n < 0 || *n > 100))
        return refusal(" must be between 0 and 100");
    if (*n < 0 && !negative_allowed(box))
        return refusal(" cannot be negative");
    if (whole_kind(kind) && *n != std::trunc(*n))
        return refusal(" must be a whole number");
    return std::nullopt;
}

bool numbers_refused(const QList<QLineEdit*>& boxes)
{
    for (QLineEdit* box : boxes)
        if (in_use(box))
            if (auto r = number_refusal(box)) {
                refused(r);
                box->selectAll();
                return true;
            }
    return false;
}

bool numbers_refused(const QAbstractButton* button)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : number_boxes(button->window()))
        if (checked_by(box, button))
            boxes << box;
    return numbers_refused(boxes);
}
