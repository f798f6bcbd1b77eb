#pragma once
#include "core/app/screen.h"

class Field;
class RegisterScreen;

// "Stock Summary Finished Goods": the opening, received, sent-out and balance
// quantities of every fabric in one grid with a totals row, narrowed to one
// item or one fabric group. Every Show works the summary out afresh.
class Store_summary : public Screen {
    Q_OBJECT
public:
    Store_summary();
    bool load() override;

    RegisterScreen* view() const { return view_; }

private:
    void show_summary();

    RegisterScreen* view_;
    Field* item_;      // "< All Items > ", then the fabric and trim names
    Field* group_;     // "< All Category> ", then the fabric and trim groups
    Field* from_;
    Field* to_;
};
