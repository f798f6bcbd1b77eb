#include "core/kit/refusals.h"

#include "core/kit/dialogs.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

std::optional<Refusal> refuse_unlisted(const ItemCombo* list)
{
    if (!list->unlisted())
        return std::nullopt;
    return Refusal{list->refusal_text(), list->refusal_title(), const_cast<ItemCombo*>(list)};
}

std::optional<Refusal> refuse_blank(QWidget* box)
{
    // Every box a save needs is declared; an undeclared one shows its text.
    const Field* f = field_of(box);
    QString shown;
    if (f)
        shown = f->text();
    else if (auto* line = qobject_cast<const QLineEdit*>(box))
        shown = line->text();
    else if (auto* list = qobject_cast<const QComboBox*>(box))
        shown = list->currentText();
    else if (auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        shown = edit->toPlainText();
    if (!shown.trimmed().isEmpty())
        return std::nullopt;
    const QString caption = box_caption(box);
    return Refusal{caption + " is blank", "Invalid " + caption, box};
}

std::optional<Refusal> refuse_unchosen(const ItemCombo* list)
{
    if (list->chosen_index() >= 0)
        return std::nullopt;
    const QString caption = box_caption(list);
    return Refusal{"Choose the " + caption, "Invalid " + caption, const_cast<ItemCombo*>(list)};
}

std::optional<Refusal> refuse_unlisted_lists(const QWidget* screen)
{
    // Focus order: the first box the user meets is named first.
    const QList<ItemCombo*> lists = screen->findChildren<ItemCombo*>();
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        auto* list = qobject_cast<ItemCombo*>(w);
        if (list && lists.contains(list) && list->isEnabled() && list->isVisibleTo(screen->window()))
            if (auto r = refuse_unlisted(list))
                return r;
    }
    return std::nullopt;
}

std::optional<Refusal> refuse_unlisted_among(std::initializer_list<const ItemCombo*> lists)
{
    for (const ItemCombo* list : lists)
        if (auto r = refuse_unlisted(list))
            return r;
    return std::nullopt;
}

bool refused(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return false;
    message_box(refusal->text, refusal->title, Icon::Information);
    if (QWidget* box = refusal->box) {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* text = qobject_cast<QLineEdit*>(box))
            text->selectAll();
        else if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
            list->lineEdit()->selectAll();
    }
    return true;
}
