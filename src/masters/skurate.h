#pragma once
#include "masters/style_screen.h"

class Field;

// The piece rates of the styles: pick a style in the grid (double-click or
// Enter) and save its cutting, stitching, pressing and packing rates.
class skurate : public StyleScreen {
    Q_OBJECT
public:
    skurate();

    void fill_rate_grid();
    // Stores the four rates of the picked style.
    void update_style_rates();

protected:
    void refresh() override { fill_rate_grid(); }
    void show_style(const Row& style) override;

private:
    // No style is picked any more: none of its values stays on screen.
    void clear_style();

    // The picked style's own values, shown and never stored here.
    Field* name_ = nullptr;
    Field* description_ = nullptr;
    Field* buyer_ = nullptr;
    Field* brand_ = nullptr;
    Field* color_ = nullptr;
    Field* category_ = nullptr;
    Field* job_card_ = nullptr;
    // The rates Save stores.
    Field* cutting_rate_ = nullptr;
    Field* stitching_rate_ = nullptr;
    Field* pressing_rate_ = nullptr;
    Field* packing_rate_ = nullptr;
};
