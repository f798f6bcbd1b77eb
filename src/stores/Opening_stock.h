#pragma once
#include "stores/stock_entry.h"

// "Opening Stock Entry": what the fabric store or the trim store holds when
// the system is taken into use, entered line by line under a numbered entry
// with its date and store. The menu command chooses the store (its table
// pair) for as long as the screen is open.
class Opening_stock : public StockEntry {
    Q_OBJECT
public:
    explicit Opening_stock(const HandOver& set);

protected:
    bool tables_fit() const override;
    QString mode_caption() const override;
    void more_line_columns(Columns& line) override;
};
