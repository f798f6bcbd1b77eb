#pragma once
#include "stock/stock_register_screen.h"

class QPushButton;

// "Stock Register Trims": the register of one trim, and its print through
// the template c:\tobrin\stock_regi.rpt, which reads stock_register.
class stock_register_trim : public StockRegisterScreen {
    Q_OBJECT
public:
    stock_register_trim();

    QPushButton* print_all_button;  // refill, list, blank the grid, print
    QPushButton* print_button;      // in the register frame: print what stock_register holds

    static const QString TEMPLATE;

    // Refills stock_register with the trim in the item box and lists it.
    void show_trim_stock_register() { show_register(); }

private:
    void print_all();
    void print();
};
