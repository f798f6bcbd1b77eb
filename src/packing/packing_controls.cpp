#include "packing/packing_controls.h"

#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

void colour_on_focus(QWidget* w)
{
    on_focus_in(w, [w] { w->setStyleSheet("background-color: yellow;"); });
    on_focus_out(w, [w] { w->setStyleSheet(qobject_cast<QPushButton*>(w) ? QString() : "background-color: white;"); });
}

QLabel* figure(const QString& name)
{
    QLabel* l = make_label(name, {});
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* caption_for(const QString& name, const QString& caption, QWidget* buddy)
{
    QLabel* l = make_label(name, caption);
    l->setBuddy(buddy);
    return l;
}

bool packing_header_acceptable(const ItemCombo* bill_to, const ItemCombo* ship_to, const QString& inv_no,
                               const DateBox* date)
{
    if (bill_to->chosen_index() < 0 || ship_to->chosen_index() < 0) {
        message_box("Please Select Party Names", {});
        return false;
    }
    static const QRegularExpression digits("^[0-9]+$");
    const QString invoice = inv_no.trimmed();
    if (!invoice.isEmpty() && !digits.match(invoice).hasMatch()) {
        message_box("Invoice No must be a number", "Invalid Invoice No", Icon::Information);
        return false;
    }
    if (!date->is_valid()) {
        message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
        return false;
    }
    return true;
}
