#pragma once
#include <QString>

class ItemCombo;
class QLabel;
class QWidget;

// What the style master and the piece-rate screen share.

// The sort list of the style grids: "ID", "Sku", "Job Card", "Buyer", "Brand",
// "Color", with the first entry chosen.
void fill_style_sort_list(ItemCombo* cmb_sort);

// " ORDER BY ..." for the sort choice; the choice picks one of a fixed set of
// columns, so nothing typed into the list reaches the statement. Empty when no
// entry is chosen (text typed into the list).
QString style_sort_order(const ItemCombo* cmb_sort);

// The square picture box of a style screen, its picture stretched to fill it.
QLabel* make_picture_box(QWidget* parent);
