#pragma once
#include "core/app/screen.h"

class Field;
class RegisterScreen;

// "Inventory Register" of buyer orders: one row per order line with the date,
// number and buyer of its order, for every main buyer or one, sorted by order
// number, order date or job card. The opener sets the title and the two table
// names. Read-only: nothing is opened, deleted or exported from here.
class buyer_po_regi : public Screen {
    Q_OBJECT
public:
    buyer_po_regi();

    bool load() override;

    RegisterScreen* view() const { return view_; }

private:
    void show_lines();

    RegisterScreen* view_;
    Field* party_;
    Field* sort_;
};
