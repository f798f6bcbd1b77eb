#pragma once
#include "stores/stock_entry.h"

// "Goods Issue Module": the fabric issue challan, fabric handed out of the
// store to a supplier of group 1, each line with the job card it is for, and
// its printed challan. Built like the opening stock screen.
class goods_iss : public StockEntry {
    Q_OBJECT
public:
    explicit goods_iss(const HandOver& set);

protected:
    bool tables_fit() const override;
    QString mode_caption() const override;
    void more_line_columns(Columns& line) override;

private:
    void print();
};

// The menu keeps "Grey Issue Challan" hidden; this opens the screen with the
// table pair that entry hands over.
void open_goods_issue_challan();
