#include "core/kit/refusals.h"

#include "core/kit/dialogs.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"

#include <QLineEdit>

std::optional<Refusal> refuse_negative(QLineEdit* box, const QString& what)
{
    if (typed_number(box->text()) >= 0)
        return std::nullopt;
    return Refusal{what + " cannot be negative", "Invalid " + what, box};
}

std::optional<Refusal> refuse_negative_any(const QList<QLineEdit*>& boxes, const QString& what)
{
    for (QLineEdit* box : boxes)
        if (auto r = refuse_negative(box, what))
            return r;
    return std::nullopt;
}

std::optional<Refusal> refuse_negative_sizes(const SizeRow* sizes)
{
    return refuse_negative_any(sizes->boxes(), "Qty");
}

std::optional<Refusal> refuse_outside_percent(QLineEdit* box, const QString& what)
{
    const double p = typed_number(box->text());
    if (p >= 0 && p <= 100)
        return std::nullopt;
    return Refusal{what + " must be between 0 and 100", "Invalid " + what, box};
}

std::optional<Refusal> first_refusal(std::initializer_list<std::optional<Refusal>> checks)
{
    for (const auto& c : checks)
        if (c)
            return c;
    return std::nullopt;
}

bool refused(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return false;
    message_box(refusal->text, refusal->title, Icon::Information);
    if (refusal->box)
        refusal->box->setFocus(Qt::OtherFocusReason);
    return true;
}
