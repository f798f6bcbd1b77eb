#include "core/kit/number_box.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/numbers.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <stdexcept>

Field& declare_number(QLineEdit* box, NumberKind kind, const QString& caption,
                      const QList<QAbstractButton*>& checked_by, Negative negative)
{
    Field& f = declare_field(box);
    f.set_number(kind, negative);
    f.set_caption(caption);
    f.add_buttons(checked_by);
    return f;
}

Field& declare_number(QLineEdit* box, NumberKind kind, const QString& caption, const QString& column,
                      const QList<QAbstractButton*>& checked_by, Negative negative)
{
    Field& f = declare_number(box, kind, caption, checked_by, negative);
    declare_column(f, column);
    return f;
}

void show_worked_out(Field& box, const std::function<Decimal()>& figure)
{
    if (box.number_kind() != NumberKind::Money) {
        box.set_text(worked_out_text(figure, box.column()));
        return;
    }
    try {
        box.set_text(to_paise(figure()).text());
    } catch (const std::overflow_error&) {
        box.set_text({});
    }
}

QList<QLineEdit*> number_boxes(QWidget* window)
{
    QList<QLineEdit*> boxes;
    for (const Field* f : fields_of(window))
        if (auto* line = qobject_cast<QLineEdit*>(f->box()); line && f->role() == InputRole::Number)
            boxes << line;
    return boxes;
}

namespace {

bool first_refused(const QList<Field*>& fields)
{
    for (const Field* f : fields)
        if (f->in_use())
            if (auto r = f->refusal()) {
                refused(r);
                if (auto* line = qobject_cast<QLineEdit*>(f->box()))
                    line->selectAll();
                return true;
            }
    return false;
}

} // namespace

bool numbers_refused(const QList<Field*>& boxes)
{
    QList<Field*> numbers;
    for (Field* f : boxes)
        if (f->role() == InputRole::Number)
            numbers << f;
    return first_refused(numbers);
}

bool numbers_refused(const QAbstractButton* button)
{
    return first_refused(fields_stored_by(button));
}
