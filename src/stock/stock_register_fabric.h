#pragma once
#include "stock/stock_register_screen.h"

// "Stock Register": the register of one fabric, with the job card and remark
// of every movement. It offers no print.
class stock_register_fabric : public StockRegisterScreen {
    Q_OBJECT
public:
    stock_register_fabric();

    // Refills stock_register with the fabric in the item box and lists it.
    void show_fabric_stock_register() { show_register(); }
};
