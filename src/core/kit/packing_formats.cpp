#include "core/kit/packing_formats.h"

#include "core/kit/fields.h"
#include "core/kit/item_combo.h"

void offer_packing_formats(const Field& box)
{
    ItemCombo* list = box.list();
    const QString shown = list->currentText();
    list->clear_items();
    list->add_items({"Carton Pack", "Ratio Pack"}, {});
    list->setEditText(shown);
}
