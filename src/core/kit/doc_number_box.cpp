/*
 * Connects a document screen's number box to its DocNumber: number_box_opens reads and clears the
 * box's modified flag and passes the typed whole number to may_open. number_box_left_for moves the
 * focus onto a pressed button so the box's leaving runs before the button acts.
 */
#include "core/kit/doc_number_box.h"

#include "core/data/doc_number.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/numbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

bool number_box_opens(const Field& box, const DocNumber& doc)
{
    auto* line = box.widget<QLineEdit>();
    const bool typed = line->isModified();
    // Cleared at once, so a later leaving without new typing counts as not typed.
    line->setModified(false);
    // A text that is no whole number ("1,2") opens nothing.
    const Decimal n = typed_decimal(box.text()).value_or(Decimal());
    // Only whole numbers strictly inside ±1000000000 reach toInt, so it cannot overflow; "12.5"
    // gives 0.
    const bool whole = n.is_whole() && n < Decimal(1000000000) && n > Decimal(-1000000000);
    return doc.may_open(whole ? n.text().toInt() : 0, typed);
}

bool number_box_left_for(QAbstractButton* button)
{
    QWidget* focus = QApplication::focusWidget();
    if (!button || !focus || focus == button || focus->window() != button->window() || is_exit_button(button))
        return true;
    const QList<Field*> fields = fields_of(button->window());
    const bool on_number = std::any_of(fields.cbegin(), fields.cend(), [focus](const Field* f) {
        return f->box() == focus && f->role() == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber;
    });
    if (!on_number)
        return true;
    const QPointer<QAbstractButton> live = button;
    // As a click does: the button takes the focus, and the box's leaving runs.
    button->setFocus(Qt::ShortcutFocusReason);
    return live && live->isEnabled() && live->isVisible() && QApplication::focusWidget() == live.data();
}
