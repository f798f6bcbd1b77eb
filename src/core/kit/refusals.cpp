#include "core/kit/refusals.h"

#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

std::optional<Refusal> unlisted_refusal(const ItemCombo* list)
{
    if (!list || !list->unlisted())
        return std::nullopt;
    return Refusal{list->refusal_text(), list->refusal_title(), const_cast<ItemCombo*>(list)};
}

QString caption_of(const Field& f)
{
    return f.caption().trimmed().isEmpty() ? box_caption(f.box()) : f.caption().trimmed();
}

} // namespace

std::optional<Refusal> refuse_unlisted(const Field& list)
{
    return unlisted_refusal(list.list());
}

std::optional<Refusal> refuse_blank(const Field& box)
{
    if (!box.text().trimmed().isEmpty())
        return std::nullopt;
    const QString caption = caption_of(box);
    return Refusal{caption + " is blank", "Invalid " + caption, box.box()};
}

std::optional<Refusal> refuse_unchosen(const Field& list)
{
    if (const ItemCombo* entries = list.list(); !entries || entries->chosen_index() >= 0)
        return std::nullopt;
    const QString caption = caption_of(list);
    return Refusal{"Choose the " + caption, "Invalid " + caption, list.box()};
}

std::optional<Refusal> refuse_unlisted_lists(const QWidget* screen)
{
    // Focus order: the first box the user meets is named first.
    const QList<ItemCombo*> lists = screen->findChildren<ItemCombo*>();
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        auto* list = qobject_cast<ItemCombo*>(w);
        if (list && lists.contains(list) && list->isEnabled() && list->isVisibleTo(screen->window()))
            if (auto r = unlisted_refusal(list))
                return r;
    }
    return std::nullopt;
}

std::optional<Refusal> refuse_unlisted_among(std::initializer_list<const Field*> lists)
{
    for (const Field* list : lists)
        if (auto r = refuse_unlisted(*list))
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
