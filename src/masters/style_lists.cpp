#include "masters/style_lists.h"

#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"

#include <QLabel>

namespace {

struct SortChoice {
    const char* caption;
    const char* order;
};

const SortChoice sort_choices[] = {
    {"ID", "id DESC"},
    {"Sku", "name, id"},
    {"Job Card", "track_code, id"},
    {"Buyer", "buyer, id"},
    {"Brand", "brand, id"},
    {"Color", "color, id"},
};

} // namespace

void fill_style_sort_list(ItemCombo* cmb_sort)
{
    cmb_sort->clear_items();
    for (const SortChoice& c : sort_choices)
        cmb_sort->add_item(c.caption);
    cmb_sort->setCurrentIndex(0);
}

QString style_sort_order(const ItemCombo* cmb_sort)
{
    const int i = cmb_sort->chosen_index();
    if (i < 0 || i >= int(std::size(sort_choices)))
        return {};
    return QString(" ORDER BY ") + sort_choices[i].order;
}

QLabel* make_picture_box(QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setObjectName("Image1");
    box->setFixedSize(220, 220);
    box->setFrameShape(QFrame::Box);
    box->setScaledContents(true);
    return box;
}
