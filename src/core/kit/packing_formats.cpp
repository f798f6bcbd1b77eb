#include "core/kit/packing_formats.h"

#include "core/kit/item_combo.h"

void offer_packing_formats(ItemCombo* box)
{
    const QString shown = box->currentText();
    box->clear_items();
    box->add_items({"Carton Pack", "Ratio Pack"}, {});
    box->setEditText(shown);
}
