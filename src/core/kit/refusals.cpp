#include "core/kit/refusals.h"

#include "core/kit/dialogs.h"

#include <QLineEdit>

bool refused(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return false;
    message_box(refusal->text, refusal->title, Icon::Information);
    if (refusal->box)
        refusal->box->setFocus(Qt::OtherFocusReason);
    return true;
}
